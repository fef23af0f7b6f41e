#include "prefs/AutoCorrect.h"

#include "editing/Editor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

AutoCorrect::AutoCorrect(Editor *editor, QObject *parent)
    : QObject(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("acrAutoCorrect"));
    connect(editor, &Editor::characterTyped, this, &AutoCorrect::onCharAdded);
    editor->viewport()->installEventFilter(this);
    editor->installEventFilter(this);
}

// The characters listed are all ASCII, one byte each, which onCharAdded relies on: with "teh "
// typed into an empty document the caret is at 4 and the word ends at 3.
bool AutoCorrect::endsWord(int character)
{
    switch (character) {
    case ' ': case '\t': case '\r': case '\n':
    case '.': case ',': case ';': case ':': case '!': case '?': case ')': case ']': case '}':
        return true;
    default:
        return false;
    }
}

void AutoCorrect::onCharAdded(int character)
{
    if (!m_list.enabled || !endsWord(character))
        return;
    long end;
    if (character == '\n' || character == '\r') {
        // Enter in CR LF mode reports both characters: the word is corrected once, on the LF.
        if (character == '\r' && m_editor->eolMode() != QsciScintilla::EolMac)
            return;
        const long line = m_editor->lineAt(m_editor->caretPosition());
        if (line == 0)
            return;
        end = m_editor->lineEnd(line - 1);
    } else {
        end = m_editor->caretPosition() - 1;
    }
    if (correctBefore(end))
        emit Corrected();
}

bool AutoCorrect::correctBefore(long end)
{
    qsizetype longest = 0;
    for (const AutoCorrectList::Pair &pair : m_list.pairs())
        longest = std::max(longest, pair.original.size());
    if (longest == 0 || end <= 0)
        return false;
    const long lineStart = m_editor->lineStartAt(end);
    // The original and the character before it, counted in characters, not bytes.
    const long start = std::max<long>(m_editor->positionRelative(end, -(longest + 1)), lineStart);
    const QString before = m_editor->text(int(start), int(end));
    const std::optional<AutoCorrectList::Match> match = m_list.matchAtEnd(before);
    if (!match)
        return false;
    const QByteArray replaced = m_editor->toDocumentBytes(before.right(match->length));
    const QByteArray replacement = m_editor->toDocumentBytes(match->replacement);
    const long caret = m_editor->caretPosition();
    UndoStep step(*m_editor);
    m_editor->replaceRange(end - replaced.size(), end, replacement);
    // A caret right after the word would stay in front of the replacement: it goes after it.
    if (caret >= end)
        m_editor->setEmptySelection(caret + long(replacement.size()) - long(replaced.size()));
    return true;
}

bool AutoCorrect::AutoCorrectAll()
{
    const QString text = m_editor->text();
    const QString corrected = m_list.applyAll(text);
    if (corrected == text)
        return false;
    const QByteArray bytes = m_editor->toDocumentBytes(corrected);
    const long caret = m_editor->caretPosition();
    const int firstLine = m_editor->firstVisibleLine();
    {
        UndoStep step(*m_editor);
        m_editor->replaceRange(0, m_editor->length(), bytes);
    }
    // The old caret position may fall inside a character of the new text: snap to its start.
    m_editor->goToPosition(m_editor->positionBefore(std::min<long>(caret, long(bytes.size())) + 1));
    m_editor->setFirstVisibleLine(firstLine);
    return true;
}

bool AutoCorrect::listOpen() const
{
    return m_editor->isListActive() || (m_listOpen && m_listOpen());
}

bool AutoCorrect::eventFilter(QObject *watched, QEvent *event)
{
    // Tab is the editor's indent command, not a character it reports as typed: the tab goes in
    // here, then the word before it is corrected, as for any other word end (so Undo takes the
    // correction back first).
    if (watched == m_editor && event->type() == QEvent::KeyPress && m_list.enabled) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && !m_editor->hasSelectedText()
            && !listOpen()) {
            const long end = m_editor->caretPosition();
            m_editor->runCommand(QsciCommand::Tab);
            if (correctBefore(end))
                emit Corrected();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched != m_editor && event->type() == QEvent::MouseButtonPress && m_list.enabled && m_list.correctOnMouseDown) {
        if (correctBefore(m_editor->caretPosition()))
            emit Corrected();
    }
    return QObject::eventFilter(watched, event);
}
