#pragma once

#include "base/CompletionListState.h"
#include "completion/Abbreviations.h"
#include "completion/CompletionLists.h"
#include "completion/CompletionPopup.h"
#include "completion/CssCompletion.h"
#include "completion/ParameterHint.h"

#include <QObject>
#include <QPointer>

class Editor;
class Host;
class PhpContext;
class ProjectNames;
class QKeyEvent;

// Code completion and tag assistance in the editor: the function and variable list (Ctrl+Space)
// and the parameter hint ("(" and Ctrl+Shift+Space) in PHP code, the tag list ("<") elsewhere,
// the attribute list inside an opening tag (a space, Alt+Space), the closing tag on ">", the CSS
// properties and values in CSS (Ctrl+Space and as they are typed, see CssCompletion), and the
// abbreviations (Shift+Space). The keys are the editor's only: another text box keeps its space.
// Desktops take Ctrl+Space (input methods) and Alt+Space (window menus), so each aid also has an
// item in the Tools menu.
class CompletionCommands : public QObject, public CompletionListState
{
    Q_OBJECT

public:
    explicit CompletionCommands(Host *host);
    ~CompletionCommands() override;

    // Creation steps: the abbreviations, and the completion lists (read at their first use).
    void Complete();
    void LoadCP();
    // The tick step: which lists are attached follows `inPHP`, computed only when the caret, the
    // text or the editor's focus changed since the last tick.
    void Timer3Timer();
    bool inPHP();
    QString TagAtCaret();
    bool IsDoubleTag(const QString &name) const;

    // The menu commands.
    void AutoCompletion1Click();
    void UpdateCompletionEngines1Click();
    void showFunctionList();
    void scpParamsExecute();
    void showAttributeList();
    // The CSS property or value list (see CssCompletion); typed 0 for the key.
    bool showCssList(int typed);
    bool expandAbbreviation();

    // What is attached and shown, for the status of the aids.
    bool functionListAttached() const { return m_phpAttached; }
    bool tagListAttached() const { return m_tagsAttached; }
    bool attributeListAttached() const { return m_attributesAttached; }
    List openList() const override;
    CompletionPopup *popup() const { return m_popup; }
    ParameterHint *hint() const { return m_hint; }
    const Abbreviations &abbreviations() const { return m_abbreviations; }
    const CompletionLists &lists();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QKeyEvent *event);
    bool popupKey(QKeyEvent *event);
    // Before the editor puts a typed character in: the key-press handling of the tags.
    void beforeCharacter(QChar c);
    // After it: the lists and the hint that the character opens or filters.
    void characterAdded(int character);
    void EditorKeyPress(QChar c);
    // The members of the class before "->" or "::" at start, when the project knows it.
    bool showMemberList(ProjectNames &names, qint64 start);
    void SynCompletionProposal2CodeCompletion(const QString &value, QChar endCharacter);
    void open(List list, qint64 start, const ProposalItems &items);
    void complete(QChar endCharacter);
    void closeList();
    void refilter();
    bool continuesPrefix(QChar c) const;
    QString textRange(qint64 from, qint64 to) const;
    QPoint belowPosition(qint64 position) const;
    void ensureWidgets();
    Editor &editor() const;

    Host *m_host;
    // The editor the event filter sits on, as a plain object: the filter still sees its events
    // while the main window (and the editor itself) tears down, when neither the host nor the
    // editor may be asked anything.
    QPointer<QObject> m_editor;
    PhpContext *m_context = nullptr;
    CompletionLists m_lists;
    bool m_listsLoaded = false;
    Abbreviations m_abbreviations;
    CssCompletion m_css;
    QPointer<CompletionPopup> m_popup;
    QPointer<ParameterHint> m_hint;
    List m_open = List::None;
    qint64 m_start = 0;         // where the open list's prefix begins
    bool m_moved = false;       // the user moved in the open list
    ProposalItems m_attributes; // the attached attribute list's items
    bool m_phpAttached = false;
    bool m_tagsAttached = true;
    bool m_attributesAttached = false;
    // What the last context decision saw.
    qint64 m_lastCaret = -1;
    quint64 m_lastSerial = ~0ull;
    bool m_lastFocus = false;
    const void *m_lastDocument = nullptr;
};
