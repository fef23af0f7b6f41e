/*
 * Answers a screen reader's questions about the editor and, the other way round, reports edits,
 * caret moves and selections to it. A query turns UTF-16 offsets into Scintilla byte positions
 * through a Utf16Offsets made for that call, asks Scintilla, and turns the answer back into
 * offsets. Edits all end in replaceText, and the before, at and after queries all rest on
 * segmentAt. Reports start from Scintilla's notifications: one change at a time is held back and
 * sent by flush, which has to run before the next change is recorded and before the caret is
 * reported.
 */
#include "editing/EditorAccessible.h"

#include "editing/Editor.h"
#include "editing/Utf16Offsets.h"

#include <QTextBoundaryFinder>

#include <algorithm>

using Sci = QsciScintillaBase;

namespace {

// Takes byte positions, not offsets. An empty or reversed range gives an empty string, which also
// keeps the array size below positive.
QString textOfRange(const Editor &editor, qint64 start, qint64 end)
{
    if (end <= start)
        return QString();
    // For 10 to 14 this is five bytes: four of text and one for the NUL, which is chopped off
    // again before decoding.
    QByteArray bytes(end - start + 1, Qt::Uninitialized);   // Scintilla adds a NUL
    editor.SendScintilla(Sci::SCI_GETTEXTRANGE, static_cast<long>(start), static_cast<long>(end), bytes.data());
    bytes.chop(1);
    return editor.fromDocumentBytes(bytes);
}

// The word segment of line holding index: words and the runs between them alternate, as
// QTextBoundaryFinder cuts them (the rule Qt's own text widgets follow).
void wordSegment(const QString &line, qsizetype index, qsizetype *start, qsizetype *end)
{
    // Boundaries that neither start nor end a word are passed over, so blanks and punctuation
    // between two words form one run. In "foo = bar", index 4 gives 3 to 6: the boundaries at 4
    // and 5 touch no word.
    const auto items = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, line);
    finder.setPosition(index);
    qsizetype from = index;
    while (from > 0 && !(finder.isAtBoundary() && (finder.boundaryReasons() & items)))
        from = finder.toPreviousBoundary();
    // The walk back has moved the finder, so the search forward must start from index again.
    finder.setPosition(index);
    qsizetype to = index;
    // Steps at least once, so that a boundary at index itself is not taken for the end and the
    // segment is not empty. The finder answers -1 when it runs out of boundaries, which becomes
    // the line's end below.
    do {
        to = finder.toNextBoundary();
    } while (to >= 0 && to < line.size() && !(finder.boundaryReasons() & items));
    *start = std::max<qsizetype>(from, 0);
    *end = to < 0 ? line.size() : to;
}

// Scintilla reports a change before it is made (SC_MOD_BEFOREINSERT, SC_MOD_BEFOREDELETE) and,
// under the editor's event mask, not after: the announcement waits for the next change, the next
// UI update (before the caret event that follows the change) or the end of the event loop's turn,
// whichever comes first. A turn announces at most kTurnEvents changes and kTurnBytes of changed
// text; beyond that (Replace All, a paste of megabytes, a line-break conversion) a screen reader
// is better served by the caret event than by a flood, and the document is never copied whole.
class ChangeAnnouncer : public QObject
{
public:
    // The editor is the parent and deletes the announcer with itself, so m_editor needs no check.
    explicit ChangeAnnouncer(Editor *editor)
        : QObject(editor)
        , m_editor(editor)
    {
        connect(editor, &Sci::SCN_MODIFIED, this, [this](int pos, int type, const char *, int length) {
            onModified(pos, type, length);
        });
        connect(editor, &Sci::SCN_UPDATEUI, this, [this](int updated) { onUpdateUi(updated); });
    }

private:
    static constexpr int kTurnEvents = 64;
    static constexpr qint64 kTurnBytes = 1 << 20;

    enum class Pending { None, Insert, Remove };

    // Used as an identity to compare, to notice that another document has been put into the
    // editor.
    void *document() const { return reinterpret_cast<void *>(m_editor->SendScintilla(Sci::SCI_GETDOCPOINTER)); }

    void onModified(qint64 pos, int type, qint64 length)
    {
        if (!(type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) || !QAccessible::isActive())
            return;
        // The change held so far has been made by now and the new one has not, so the text is just
        // as the held change left it. Recording the new one first would overwrite the held one.
        flush();
        // A change beyond the turn's budget leaves nothing pending, as flush has just cleared it.
        if (!spend(length))
            return;
        m_pendingDocument = document();
        m_pendingPos = pos;
        m_pendingLength = length;
        if (type & Sci::SC_MOD_BEFOREINSERT) {
            m_pending = Pending::Insert;
        } else {
            // The text is still there but will be gone when the event is sent, so both it and its
            // offset are taken now. An insertion is the opposite case: its text can be read only
            // afterwards, so position and length suffice.
            m_pending = Pending::Remove;
            m_pendingOffset = int(Utf16Offsets(*m_editor).fromPosition(pos));
            m_pendingText = textOfRange(*m_editor, pos, pos + length);
        }
    }

    // Sends the held change, if there is one. It is cleared before the event goes out, so a flush
    // called during delivery finds nothing and cannot send it twice.
    void flush()
    {
        const Pending pending = std::exchange(m_pending, Pending::None);
        const QString text = std::exchange(m_pendingText, QString());
        // A document loaded meanwhile is announced by the caret event alone.
        if (pending == Pending::None || document() != m_pendingDocument)
            return;
        if (pending == Pending::Remove) {
            QAccessibleTextRemoveEvent event(m_editor, m_pendingOffset, text);
            QAccessible::updateAccessibility(&event);
            return;
        }
        // The text must reach the end of the insertion to be read back: position 10 with length 5
        // needs at least 15 bytes.
        if (m_pendingPos + m_pendingLength > m_editor->length())
            return;
        QAccessibleTextInsertEvent event(m_editor, int(Utf16Offsets(*m_editor).fromPosition(m_pendingPos)),
                                         textOfRange(*m_editor, m_pendingPos, m_pendingPos + m_pendingLength));
        QAccessible::updateAccessibility(&event);
    }

    // Charges a change to the current turn and tells whether it may be announced. The first call
    // in a turn, even a refused one, queues the reset. A refused change costs nothing: with
    // 1,000,000 of the 1,048,576 bytes used, 100,000 more are refused, yet a later 40,000 still
    // pass.
    bool spend(qint64 bytes)
    {
        if (!m_turnQueued) {
            m_turnQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Sends the last change of the turn when no other notification has done so.
                    flush();
                    m_turnEvents = 0;
                    m_turnBytes = 0;
                    m_turnQueued = false;
                },
                Qt::QueuedConnection);
        }
        if (m_turnEvents >= kTurnEvents || m_turnBytes + bytes > kTurnBytes)
            return false;
        ++m_turnEvents;
        m_turnBytes += bytes;
        return true;
    }

    void onUpdateUi(int updated)
    {
        // Comes before the test of the flags, so a held change goes out even when the update is
        // mere scrolling.
        flush();
        if (!(updated & (Sci::SC_UPDATE_SELECTION | Sci::SC_UPDATE_CONTENT)) || !QAccessible::isActive())
            return;
        // Forgetting the old values makes the caret count as moved even if it has the same offset
        // in the new document.
        if (document() != m_lastDocument) {
            m_lastDocument = document();
            m_lastCaret = -1;
            m_lastSelStart = m_lastSelEnd = -1;
        }
        const Utf16Offsets offsets(*m_editor);
        const int caret = int(offsets.fromPosition(m_editor->caretPosition()));
        if (caret != m_lastCaret) {
            m_lastCaret = caret;
            QAccessibleTextCursorEvent event(m_editor, caret);
            QAccessible::updateAccessibility(&event);
        }
        const qint64 selStart = m_editor->SendScintilla(Sci::SCI_GETSELECTIONSTART);
        const qint64 selEnd = m_editor->SendScintilla(Sci::SCI_GETSELECTIONEND);
        if (selStart == m_lastSelStart && selEnd == m_lastSelEnd)
            return;
        // An empty selection is reported only when it replaces one with text, so plain caret moves
        // send no selection event. The initial -1 and -1 count as no selection.
        const bool hadSelection = m_lastSelStart < m_lastSelEnd;
        m_lastSelStart = selStart;
        m_lastSelEnd = selEnd;
        if (selStart == selEnd && !hadSelection)
            return;
        const int start = selStart == selEnd ? caret : int(offsets.fromPosition(selStart));
        const int end = selStart == selEnd ? caret : int(offsets.fromPosition(selEnd));
        QAccessibleTextSelectionEvent event(m_editor, start, end);
        QAccessible::updateAccessibility(&event);
    }

    Editor *m_editor;
    Pending m_pending = Pending::None;
    // The held change: positions and length are in bytes. The offset and text below are filled for
    // removals alone.
    void *m_pendingDocument = nullptr;
    qint64 m_pendingPos = 0;
    qint64 m_pendingLength = 0;
    int m_pendingOffset = 0;
    QString m_pendingText;
    int m_turnEvents = 0;
    qint64 m_turnBytes = 0;
    bool m_turnQueued = false;
    // What was last reported, -1 standing for nothing yet. The caret is a UTF-16 offset, while the
    // selection ends are byte positions, so they can be compared before any conversion.
    void *m_lastDocument = nullptr;
    int m_lastCaret = -1;
    qint64 m_lastSelStart = -1;
    qint64 m_lastSelEnd = -1;
};

} // namespace

EditorAccessible::EditorAccessible(Editor *editor)
    : QAccessibleWidget(editor, QAccessible::EditableText)
{
}

// Qt asks with the class names up the object's inheritance chain, so a subclass of the editor is
// served too. Qt's accessibility cache owns the interface returned.
QAccessibleInterface *EditorAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("Editor"))
        if (auto *editor = qobject_cast<Editor *>(object))
            return new EditorAccessible(editor);
    return nullptr;
}

// The announcer belongs to the editor. A second one would send each event twice.
void EditorAccessible::announceChanges(Editor *editor)
{
    new ChangeAnnouncer(editor);
}

// The cast holds because the constructor accepts nothing but an Editor.
Editor *EditorAccessible::editor() const
{
    return static_cast<Editor *>(widget());
}

QAccessible::State EditorAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const bool readOnly = editor()->isReadOnly();
    s.readOnly = readOnly;
    s.editable = !readOnly;
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

void *EditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The casts matter: with several base classes, each interface lies at its own address within
    // the object, and a plain this would point to the wrong one.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Scintilla has at least one selection, an empty one being just a caret, whereas accessibility
// counts selected text. With three selections of which the second is empty, the result is 0 and 2,
// so index 1 means Scintilla's selection 2.
QList<int> EditorAccessible::nonEmptySelections() const
{
    QList<int> numbers;
    const int n = int(editor()->SendScintilla(Sci::SCI_GETSELECTIONS));
    for (int i = 0; i < n; ++i) {
        if (editor()->SendScintilla(Sci::SCI_GETSELECTIONNSTART, static_cast<unsigned long>(i))
            < editor()->SendScintilla(Sci::SCI_GETSELECTIONNEND, static_cast<unsigned long>(i)))
            numbers.append(i);
    }
    return numbers;
}

void EditorAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    const QList<int> numbers = nonEmptySelections();
    if (selectionIndex < 0 || selectionIndex >= numbers.size())
        return;
    const auto n = static_cast<unsigned long>(numbers[selectionIndex]);
    const Utf16Offsets offsets(*editor());
    *startOffset = int(offsets.fromPosition(editor()->SendScintilla(Sci::SCI_GETSELECTIONNSTART, n)));
    *endOffset = int(offsets.fromPosition(editor()->SendScintilla(Sci::SCI_GETSELECTIONNEND, n)));
}

int EditorAccessible::selectionCount() const
{
    return int(nonEmptySelections().size());
}

void EditorAccessible::addSelection(int startOffset, int endOffset)
{
    // The count is one past the last index, which setSelection takes as a request to add.
    setSelection(selectionCount(), startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex)
{
    const QList<int> numbers = nonEmptySelections();
    if (selectionIndex < 0 || selectionIndex >= numbers.size())
        return;
    // Scintilla does not drop its last selection, so that one is emptied at the caret instead.
    if (editor()->SendScintilla(Sci::SCI_GETSELECTIONS) == 1)
        editor()->SendScintilla(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(editor()->caretPosition()));
    else
        editor()->SendScintilla(Sci::SCI_DROPSELECTIONN, static_cast<unsigned long>(numbers[selectionIndex]));
}

// An index past the last selection adds one (Qt's AT-SPI bridge adds selections that way).
void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex < 0)
        return;
    const Utf16Offsets offsets(*editor());
    // The start becomes the anchor and the end the caret, so a start greater than the end puts the
    // caret in front.
    const auto anchor = static_cast<unsigned long>(offsets.toPosition(startOffset));
    const auto caret = static_cast<long>(offsets.toPosition(endOffset));
    const QList<int> numbers = nonEmptySelections();
    // With no text selected, or a single selection to be replaced, everything is reset to one
    // selection, which also removes extra empty carets. Otherwise the numbered selection is
    // changed and the others stay.
    if (numbers.isEmpty() || (selectionIndex < numbers.size() && editor()->SendScintilla(Sci::SCI_GETSELECTIONS) == 1)) {
        editor()->SendScintilla(Sci::SCI_SETSEL, anchor, caret);
    } else if (selectionIndex < numbers.size()) {
        const auto n = static_cast<unsigned long>(numbers[selectionIndex]);
        editor()->SendScintilla(Sci::SCI_SETSELECTIONNANCHOR, n, static_cast<long>(anchor));
        editor()->SendScintilla(Sci::SCI_SETSELECTIONNCARET, n, caret);
    } else {
        // This message takes the caret first and the anchor second, the reverse of SCI_SETSEL.
        editor()->SendScintilla(Sci::SCI_ADDSELECTION, static_cast<unsigned long>(caret), static_cast<long>(anchor));
    }
}

int EditorAccessible::cursorPosition() const
{
    return int(Utf16Offsets(*editor()).fromPosition(editor()->caretPosition()));
}

// Also clears the selection and scrolls the caret into view.
void EditorAccessible::setCursorPosition(int position)
{
    editor()->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(Utf16Offsets(*editor()).toPosition(position)));
}

QString EditorAccessible::text(int startOffset, int endOffset) const
{
    const Utf16Offsets offsets(*editor());
    const qint64 count = offsets.count();
    // A negative end means the end of the text. In a text of 10 units, 4 and -1 give 4 to 10,
    // while 12 and 20 both become 10 and give an empty string. The end is never negative here, as
    // the clamp below requires.
    const qint64 end = endOffset < 0 ? count : std::min<qint64>(endOffset, count);
    const qint64 start = std::clamp<qint64>(startOffset, 0, end);
    return textOfRange(*editor(), offsets.toPosition(start), offsets.toPosition(end));
}

int EditorAccessible::characterCount() const
{
    return int(Utf16Offsets(*editor()).count());
}

bool EditorAccessible::segmentAt(int offset, QAccessible::TextBoundaryType boundaryType, int *start, int *end) const
{
    const Editor &e = *editor();
    const Utf16Offsets offsets(e);
    const qint64 count = offsets.count();
    // -1 stands for the end of the text. The offset equal to count is valid too, being where the
    // caret stands after the last character.
    if (offset == -1)
        offset = int(count);
    if (offset < 0 || offset > count)
        return false;
    if (boundaryType == QAccessible::NoBoundary) {
        *start = 0;
        *end = int(count);
        return true;
    }
    if (offset == count && boundaryType == QAccessible::CharBoundary) {
        *start = *end = offset;
        return true;
    }
    if (boundaryType == QAccessible::CharBoundary) {
        const qint64 pos = offsets.toPosition(offset);
        // Steps over one whole character, whatever its bytes: a four-byte one at 20 gives 24,
        // which is two units. Scintilla answers 0 when it would pass the end, hence the comparison
        // with pos.
        const qint64 next = e.SendScintilla(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(pos), 1L);
        *start = int(offsets.fromPosition(pos));
        *end = int(next > pos ? offsets.fromPosition(next) : count);
        return true;
    }
    const qint64 line = offsets.lineOf(offset);
    const qint64 lineStart = offsets.lineStart(line);
    const qint64 lineEnd = offsets.lineStart(line + 1);
    if (boundaryType != QAccessible::WordBoundary) {
        // Sentences and paragraphs mean little in source text: they are lines.
        *start = int(lineStart);
        *end = int(lineEnd);
        return true;
    }
    // Without this, an empty last line would reach the code below with an empty string and an
    // index of -1.
    if (offset >= lineEnd) {   // the end of the text
        *start = *end = offset;
        return true;
    }
    // Only this line is copied, and the result is moved by the line's start: for "foo = bar"
    // starting at 100, offset 104 is index 4, and its run 3 to 6 becomes 103 to 106.
    const QString lineText = textOfRange(e, e.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)),
                                         e.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)));
    const qsizetype index = std::min<qsizetype>(offset - lineStart, lineText.size() - 1);
    qsizetype from = 0, to = 0;
    wordSegment(lineText, index, &from, &to);
    *start = int(lineStart + from);
    *end = int(lineStart + to);
    return true;
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                       int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (!segmentAt(offset, boundaryType, startOffset, endOffset))
        return QString();
    return text(*startOffset, *endOffset);
}

// Finds the segment at offset, then the one holding the unit just before its start. In "foo =
// bar", offset 7 lies in 6 to 9, so unit 5 leads to the run 3 to 6. In the first segment the
// offsets stay -1.
QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const
{
    *startOffset = *endOffset = -1;
    int start = 0, end = 0;
    if (!segmentAt(offset, boundaryType, &start, &end) || start <= 0
        || !segmentAt(start - 1, boundaryType, startOffset, endOffset))
        return QString();
    return text(*startOffset, *endOffset);
}

// The end of a segment is the first unit of the next, so that is where the second lookup goes.
// Nothing follows a segment that reaches the end of the text or is empty, and then the offsets
// stay -1.
QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    *startOffset = *endOffset = -1;
    int start = 0, end = 0;
    if (!segmentAt(offset, boundaryType, &start, &end) || end >= characterCount() || end <= start
        || !segmentAt(end, boundaryType, startOffset, endOffset))
        return QString();
    return text(*startOffset, *endOffset);
}

QRect EditorAccessible::characterRect(int offset) const
{
    const Editor &e = *editor();
    const Utf16Offsets offsets(e);
    if (offset < 0 || offset > offsets.count())
        return QRect();
    const qint64 pos = offsets.toPosition(offset);
    const auto p = static_cast<long>(pos);
    const int x = int(e.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, p));
    const int y = int(e.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, p));
    const qint64 line = e.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    int width = 0;
    // The width is the distance to the next character. At a line's end the next one is on another
    // line, so a blank's width is used, which also gives the caret position at the end of the text
    // a rectangle.
    if (pos < e.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line))) {
        const long next = e.SendScintilla(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(pos), 1L);
        width = int(e.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, next)) - x;
    } else {
        width = int(e.SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<uintptr_t>(Sci::STYLE_DEFAULT), " "));
    }
    const int height = int(e.SendScintilla(Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    // Screen readers work in screen coordinates. A distance of zero or less, as when wrapping puts
    // the next character on another row, becomes one pixel.
    return QRect(e.viewport()->mapToGlobal(QPoint(x, y)), QSize(std::max(width, 1), height));
}

int EditorAccessible::offsetAtPoint(const QPoint &point) const
{
    const Editor &e = *editor();
    const QPoint p = e.viewport()->mapFromGlobal(point);
    // Gives -1 for a point that is not close to any character, and that is passed on as it is.
    const qint64 pos = e.SendScintilla(Sci::SCI_CHARPOSITIONFROMPOINTCLOSE, static_cast<unsigned long>(p.x()),
                                       static_cast<long>(p.y()));
    return pos < 0 ? -1 : int(Utf16Offsets(e).fromPosition(pos));
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const Utf16Offsets offsets(*editor());
    // The second argument is the one Scintilla favours when the range does not fit the view, so
    // the start stays visible.
    editor()->SendScintilla(Sci::SCI_SCROLLRANGE, static_cast<unsigned long>(offsets.toPosition(endIndex)),
                            static_cast<long>(offsets.toPosition(startIndex)));
}

// The styles are syntax colouring, nothing a screen reader reports: the text has no attributes.
QString EditorAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The whole text is reported as one run, so a reader going from run to run is done after one
    // call.
    const int count = characterCount();
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
    } else {
        *startOffset = 0;
        *endOffset = count;
    }
    return QString();
}

void EditorAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void EditorAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

// Works on Scintilla's target range, so no selection has to be made for the edit. Positions and
// bytes are worked out before the text changes.
void EditorAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    Editor &e = *editor();
    const Utf16Offsets offsets(e);
    const qint64 start = offsets.toPosition(startOffset);
    // An end before the start is raised to it, which turns a reversed range into an insertion at
    // the start.
    const qint64 end = std::max(start, offsets.toPosition(endOffset));
    // Converts line breaks as well, which keeps the document to one style.
    const QByteArray bytes = e.toDocumentBytes(text);
    UndoStep step(e);
    e.SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    e.SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    // The length is passed explicitly, so a NUL within the text does not cut it short.
    e.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), static_cast<const char *>(bytes.constData()));
}
