#pragma once

#include "prefs/AutoCorrectList.h"

#include <QObject>
#include <functional>

class Editor;

// Auto-correction attached to the editor (`acrAutoCorrect`): the pairs and options of an
// AutoCorrectList, applied as the user types and, on request, to the whole document.
//
// As you type, a word ends with a space, a tab, a line break or one of . , ; : ! ? ) ] } ; the
// text before that character is corrected when a pair's original ends it as a whole word. The
// apostrophe, quotes, hyphen and slash do not end a word ("don't", "e-mail", paths), nor do the
// characters that open something. With CorrectOnMouseDown, pressing a mouse button in the text
// corrects the word before the caret first. Each correction is one undo step.
class AutoCorrect : public QObject
{
    Q_OBJECT

public:
    explicit AutoCorrect(Editor *editor, QObject *parent = nullptr);

    AutoCorrectList &list() { return m_list; }
    const AutoCorrectList &list() const { return m_list; }

    static bool endsWord(int character);

    // Whether a completion list of the program's own that Tab completes is open over the editor:
    // Tab is then the list's, as it is while Scintilla's own list is active.
    void setListOpen(std::function<bool()> listOpen) { m_listOpen = std::move(listOpen); }

    // Applies every pair to the whole document as one undo step; false when nothing changed.
    bool AutoCorrectAll();
    // Corrects the text that ends at byte position end; true when a pair applied.
    bool correctBefore(long end);

signals:
    // A correction was made in the editor (not by AutoCorrectAll).
    void Corrected();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCharAdded(int character);

    bool listOpen() const;

    Editor *m_editor;
    AutoCorrectList m_list;
    std::function<bool()> m_listOpen;
};
