#pragma once

#include "editing/PlainTextBox.h"
#include "search/EditorSearch.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class Host;

// "Find / Replace": searches the current document for a text or a regular expression and replaces
// matches, asking about each one beside it. Created hidden at start-up; it puts "&Find Replace"
// (Ctrl+F), the tool button and find-next (F3) on the main window.
class TToolForm : public QDialog
{
    Q_OBJECT

public:
    explicit TToolForm(Host *host);

    PlainTextBox *ftext() const { return m_ftext; }
    PlainTextBox *rtext() const { return m_rtext; }
    QCheckBox *casesen() const { return m_casesen; }
    QCheckBox *whole() const { return m_whole; }
    QCheckBox *selected() const { return m_selected; }
    QCheckBox *engine() const { return m_engine; }
    // The "Direction" radio group's index: 0 forward, 1 backward.
    int direction() const;
    void setDirection(int index);
    QPushButton *find() const { return m_find; }
    QPushButton *Replace() const { return m_replace; }
    QPushButton *ReplaceAll() const { return m_replaceAll; }
    // The options the last command handed to the editor.
    SearchOptions lastOptions() const { return m_options; }
    EditorSearch &editorSearch() { return m_search; }

    // The three commands; each first maps the controls to search options.
    void fnextExecute();
    void findClick() { fnextExecute(); }
    void ReplaceClick();
    void ReplaceAllClick();
    // Find-next (F3): Find at once when the search box holds text, else show the window.
    void findNext();
    void Find1Click();
    // The per-match question (the editor's replace-text event).
    TSynReplaceAction EditorReplaceText(const QString &search, const QString &replace, int line, int column);
    // The tick step: the three command buttons only while the search box holds text.
    void updateButtons();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void registerOn(Host *host);
    void mapOptions(SearchOptions start);
    int run(const QString &replace);
    void notFound();

    Host *m_host;
    EditorSearch m_search;
    SearchOptions m_options;
    bool m_placed = false;
    PlainTextBox *m_ftext = nullptr;
    PlainTextBox *m_rtext = nullptr;
    QCheckBox *m_casesen = nullptr;
    QCheckBox *m_whole = nullptr;
    QCheckBox *m_selected = nullptr;
    QCheckBox *m_engine = nullptr;
    QButtonGroup *m_direction = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_replace = nullptr;
    QPushButton *m_replaceAll = nullptr;
};
