#include "prefs/AutoCorrect.h"

#include "editing/Editor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
using Sci = QsciScintillaBase;
} // namespace

AutoCorrect::AutoCorrect(Editor *editor, QObject *parent)
    : QObject(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("acrAutoCorrect"));
    connect(editor, &QsciScintillaBase::SCN_CHARADDED, this, &AutoCorrect::onCharAdded);
    editor->viewport()->installEventFilter(this);
    editor->installEventFilter(this);
}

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
        const long eolMode = m_editor->SendScintilla(Sci::SCI_GETEOLMODE);
        if (character == '\r' && eolMode != Sci::SC_EOL_CR)
            return;
        const long line = m_editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, m_editor->SendScintilla(Sci::SCI_GETCURRENTPOS));
        if (line == 0)
            return;
        end = m_editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
    } else {
        end = m_editor->SendScintilla(Sci::SCI_GETCURRENTPOS) - 1;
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
    const long line = m_editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
    const long lineStart = m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // The original and the character before it, counted in characters, not bytes.
    long start = m_editor->SendScintilla(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(end),
                                         -static_cast<long>(longest + 1));
    start = std::max(start, lineStart);
    const QString before = m_editor->text(int(start), int(end));
    const std::optional<AutoCorrectList::Match> match = m_list.matchAtEnd(before);
    if (!match)
        return false;
    const QByteArray replaced = m_editor->toDocumentBytes(before.right(match->length));
    const QByteArray replacement = m_editor->toDocumentBytes(match->replacement);
    const long caret = m_editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    UndoStep step(*m_editor);
    m_editor->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(end - replaced.size()), end);
    m_editor->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(replacement.size()),
                            replacement.constData());
    // A caret right after the word would stay in front of the replacement: it goes after it.
    if (caret >= end) {
        const long moved = caret + long(replacement.size()) - long(replaced.size());
        m_editor->SendScintilla(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(moved));
    }
    return true;
}

bool AutoCorrect::AutoCorrectAll()
{
    const QString text = m_editor->text();
    const QString corrected = m_list.applyAll(text);
    if (corrected == text)
        return false;
    const QByteArray bytes = m_editor->toDocumentBytes(corrected);
    const long caret = m_editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long firstLine = m_editor->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    {
        UndoStep step(*m_editor);
        m_editor->SendScintilla(Sci::SCI_SETTARGETRANGE, 0UL, static_cast<long>(m_editor->length()));
        m_editor->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    }
    // The old caret position may fall inside a character of the new text: snap to its start.
    const long pos = m_editor->SendScintilla(Sci::SCI_POSITIONBEFORE,
                                             static_cast<unsigned long>(std::min<long>(caret, long(bytes.size())) + 1));
    m_editor->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(pos));
    m_editor->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstLine));
    return true;
}

bool AutoCorrect::listOpen() const
{
    return m_editor->SendScintilla(Sci::SCI_AUTOCACTIVE) || (m_listOpen && m_listOpen());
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
            const long end = m_editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
            m_editor->SendScintilla(Sci::SCI_TAB);
            if (correctBefore(end))
                emit Corrected();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched != m_editor && event->type() == QEvent::MouseButtonPress && m_list.enabled && m_list.correctOnMouseDown) {
        if (correctBefore(m_editor->SendScintilla(Sci::SCI_GETCURRENTPOS)))
            emit Corrected();
    }
    return QObject::eventFilter(watched, event);
}
