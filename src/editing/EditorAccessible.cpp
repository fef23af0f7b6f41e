/*
 * Presents the editor's text to screen readers through Qt's accessibility interfaces. Those count
 * in UTF-16 units while the editor counts in bytes, so requests convert their offsets through
 * Utf16Offsets, work on byte positions and convert the answer back; the interface object keeps no
 * copy of the text. Edits asked for by a client all go through one replace method. In the other
 * direction, an announcer owned by the editor listens to its change and update signals and turns
 * them into accessibility events, holding back at most one change until it can be reported.
 */
#include "editing/EditorAccessible.h"

#include "editing/Editor.h"
#include "editing/Utf16Offsets.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Takes byte positions, not UTF-16 offsets. Decoding is left to the editor, so a document in 8-bit
// mode is read through its code page and not as UTF-8.
QString textOfRange(const Editor &editor, qint64 start, qint64 end)
{
    if (end <= start)
        return QString();
    return editor.fromDocumentBytes(editor.textBytes(start, end));
}

// The word segment of line holding index: words and the runs between them alternate, as
// QTextBoundaryFinder cuts them (the rule Qt's own text widgets follow).
void wordSegment(const QString &line, qsizetype index, qsizetype *start, qsizetype *end)
{
    // Only edges of words count. In "foo  bar" these are 0, 3, 5 and 8, so index 4 yields 3 to 5,
    // the run of spaces, even if the finder also reports a boundary inside it.
    const auto items = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, line);
    finder.setPosition(index);
    qsizetype from = index;
    // An index already on a word edge stays where it is. Without an earlier boundary the finder
    // answers -1, which ends the loop and is raised to 0 below.
    while (from > 0 && !(finder.isAtBoundary() && (finder.boundaryReasons() & items)))
        from = finder.toPreviousBoundary();
    finder.setPosition(index);
    qsizetype to = index;
    // At least one step is taken, so the segment holds the character at index even when index is
    // itself an edge: index 3 in "foo  bar" gives 3 to 5, not an empty 3 to 3.
    do {
        to = finder.toNextBoundary();
    } while (to >= 0 && to < line.size() && !(finder.boundaryReasons() & items));
    *start = std::max<qsizetype>(from, 0);
    *end = to < 0 ? line.size() : to;
}

// The editor tells of a change before it is made (Editor::textChanging) and not after: the
// announcement waits for the next change, the next
// UI update (before the caret event that follows the change) or the end of the event loop's turn,
// whichever comes first. A turn announces at most kTurnEvents changes and kTurnBytes of changed
// text; beyond that (Replace All, a paste of megabytes, a line-break conversion) a screen reader
// is better served by the caret event than by a flood, and the document is never copied whole.
class ChangeAnnouncer : public QObject
{
public:
    // The editor is the parent, so the announcer goes away with it and m_editor needs no null
    // check.
    explicit ChangeAnnouncer(Editor *editor)
        : QObject(editor)
        , m_editor(editor)
    {
        connect(editor, &Editor::textChanging, this, &ChangeAnnouncer::onTextChanging);
        connect(editor, &QsciScintilla::SCN_UPDATEUI, this, [this](int updated) { onUpdateUi(updated); });
    }

private:
    static constexpr int kTurnEvents = 64;
    static constexpr qint64 kTurnBytes = 1 << 20;

    enum class Pending { None, Insert, Remove };

    // Used for its identity alone, to notice that the editor has been given another document.
    const void *document() const { return m_editor->documentPointer(); }

    void onTextChanging(const EditorChange &change)
    {
        if (!QAccessible::isActive())
            return;
        // There is one pending slot, so the earlier change must leave it first. That change has
        // been made by now and this one has not, so an earlier insertion can still be read at its
        // recorded position.
        flush();
        if (!spend(change.length))
            return;
        const qint64 pos = change.position;
        m_pendingDocument = document();
        m_pendingPos = pos;
        m_pendingLength = change.length;
        if (change.inserted) {
            // The new text is not in the document yet; position and length are enough for flush()
            // to read it later.
            m_pending = Pending::Insert;
        } else {
            m_pending = Pending::Remove;
            // Text and offset are taken now because the removed bytes can't be read once the
            // change is made.
            m_pendingOffset = int(Utf16Offsets(*m_editor).fromPosition(pos));
            m_pendingText = textOfRange(*m_editor, pos, pos + change.length);
        }
    }

    void flush()
    {
        // The slot is emptied before any event goes out, so a flush() entered again from the
        // accessibility call finds nothing to announce twice.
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
        // An insertion that does not lie wholly within the present text is dropped; its range
        // could not be read.
        if (m_pendingPos + m_pendingLength > m_editor->length())
            return;
        QAccessibleTextInsertEvent event(m_editor, int(Utf16Offsets(*m_editor).fromPosition(m_pendingPos)),
                                         textOfRange(*m_editor, m_pendingPos, m_pendingPos + m_pendingLength));
        QAccessible::updateAccessibility(&event);
    }

    // Charges a change to the turn's budget. With 1,000,000 bytes spent, a change of 50,000 would
    // pass 1,048,576 and is refused without being charged, while a later one of 10,000 still fits.
    bool spend(qint64 bytes)
    {
        // The first change of a turn queues the reset, before the limits are tested; the flag
        // keeps further changes from queueing more.
        if (!m_turnQueued) {
            m_turnQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Reports the last change when no other change or UI update has come to push
                    // it out.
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
        flush();
        // An update that is only a scroll has no caret or selection news.
        if (!(updated & (QsciScintilla::SC_UPDATE_SELECTION | QsciScintilla::SC_UPDATE_CONTENT)) || !QAccessible::isActive())
            return;
        // The remembered values belong to another text. Resetting them to -1 gets the caret
        // reported even when it stands at the same offset as before, such as 0 in both documents.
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
        const qint64 selStart = m_editor->selectionStartPosition();
        const qint64 selEnd = m_editor->selectionEndPosition();
        if (selStart == m_lastSelStart && selEnd == m_lastSelEnd)
            return;
        // Must be read before the remembered selection is overwritten just below.
        const bool hadSelection = m_lastSelStart < m_lastSelEnd;
        m_lastSelStart = selStart;
        m_lastSelEnd = selEnd;
        // A bare caret move changes start and end too, but the caret event has told it. Only the
        // collapse of a real selection goes on, reported as an empty range at the caret.
        if (selStart == selEnd && !hadSelection)
            return;
        const int start = selStart == selEnd ? caret : int(offsets.fromPosition(selStart));
        const int end = selStart == selEnd ? caret : int(offsets.fromPosition(selEnd));
        QAccessibleTextSelectionEvent event(m_editor, start, end);
        QAccessible::updateAccessibility(&event);
    }

    Editor *m_editor;
    Pending m_pending = Pending::None;
    const void *m_pendingDocument = nullptr;
    qint64 m_pendingPos = 0;
    qint64 m_pendingLength = 0;
    // UTF-16 offset, set for removals only; an insertion's offset is worked out in flush().
    int m_pendingOffset = 0;
    QString m_pendingText;
    int m_turnEvents = 0;
    qint64 m_turnBytes = 0;
    bool m_turnQueued = false;
    const void *m_lastDocument = nullptr;
    // Counted in UTF-16 units, unlike the two selection ends below, which are byte positions
    // compared only with each other.
    int m_lastCaret = -1;
    qint64 m_lastSelStart = -1;
    qint64 m_lastSelEnd = -1;
};

} // namespace

EditorAccessible::EditorAccessible(Editor *editor)
    : QAccessibleWidget(editor, QAccessible::EditableText)
{
}

// Qt asks once for each class name up the hierarchy, so a subclass of Editor is still matched when
// its turn comes to "Editor". nullptr lets the search go on; a returned interface belongs to Qt's
// accessibility cache.
QAccessibleInterface *EditorAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("Editor"))
        if (auto *editor = qobject_cast<Editor *>(object))
            return new EditorAccessible(editor);
    return nullptr;
}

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
    // Each base interface has its own address within this object, and the caller casts the void
    // pointer straight back to it, so the cast to the exact type must come first.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Scintilla counts a bare caret as a selection, a screen reader does not. With three carets of
// which only the second has text selected, the list is {1}: outside index 0 stands for Scintilla's
// number 1. Indexes from clients must go through this list.
QList<int> EditorAccessible::nonEmptySelections() const
{
    QList<int> numbers;
    const int n = editor()->selectionCount();
    for (int i = 0; i < n; ++i) {
        if (editor()->selectionNStartPosition(i) < editor()->selectionNEndPosition(i))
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
    const int n = numbers[selectionIndex];
    const Utf16Offsets offsets(*editor());
    *startOffset = int(offsets.fromPosition(editor()->selectionNStartPosition(n)));
    *endOffset = int(offsets.fromPosition(editor()->selectionNEndPosition(n)));
}

int EditorAccessible::selectionCount() const
{
    return int(nonEmptySelections().size());
}

void EditorAccessible::addSelection(int startOffset, int endOffset)
{
    // The count is one past the last index, which setSelection() takes as a request to add.
    setSelection(selectionCount(), startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex)
{
    const QList<int> numbers = nonEmptySelections();
    if (selectionIndex < 0 || selectionIndex >= numbers.size())
        return;
    // Scintilla keeps at least one selection, so the last one is collapsed to the caret instead of
    // dropped.
    if (editor()->selectionCount() == 1)
        editor()->setEmptySelection(editor()->caretPosition());
    else
        editor()->dropSelectionN(numbers[selectionIndex]);
}

// An index past the last selection adds one (Qt's AT-SPI bridge adds selections that way).
void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex < 0)
        return;
    const Utf16Offsets offsets(*editor());
    const qint64 anchor = offsets.toPosition(startOffset);
    const qint64 caret = offsets.toPosition(endOffset);
    const QList<int> numbers = nonEmptySelections();
    // Adding to a bare caret would leave it behind as a second, empty selection, so with no text
    // selected the new range replaces what is there, whatever the index.
    if (numbers.isEmpty() || (selectionIndex < numbers.size() && editor()->selectionCount() == 1))
        editor()->selectPositions(anchor, caret);
    else if (selectionIndex < numbers.size())
        editor()->setSelectionN(numbers[selectionIndex], anchor, caret);
    else
        editor()->addSelection(anchor, caret);
}

int EditorAccessible::cursorPosition() const
{
    return int(Utf16Offsets(*editor()).fromPosition(editor()->caretPosition()));
}

void EditorAccessible::setCursorPosition(int position)
{
    editor()->goToPosition(Utf16Offsets(*editor()).toPosition(position));
}

QString EditorAccessible::text(int startOffset, int endOffset) const
{
    const Utf16Offsets offsets(*editor());
    const qint64 count = offsets.count();
    // A negative end means the end of the text. The end is bounded first because the start is
    // clamped to it: 5 to 3 becomes 3 to 3, an empty string.
    const qint64 end = endOffset < 0 ? count : std::min<qint64>(endOffset, count);
    const qint64 start = std::clamp<qint64>(startOffset, 0, end);
    return textOfRange(*editor(), offsets.toPosition(start), offsets.toPosition(end));
}

int EditorAccessible::characterCount() const
{
    return int(Utf16Offsets(*editor()).count());
}

// Finds the segment holding offset as a half-open range of UTF-16 offsets. It fails only for an
// offset outside the text and then leaves start and end untouched; the three text methods below
// rest on that.
bool EditorAccessible::segmentAt(int offset, QAccessible::TextBoundaryType boundaryType, int *start, int *end) const
{
    const Editor &e = *editor();
    const Utf16Offsets offsets(e);
    const qint64 count = offsets.count();
    // Qt's value for the end of the text.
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
        // The step is one character, which may be two units: an emoji at offset 4 ends at 6. If no
        // later position is found, the end of the text closes the segment.
        const qint64 next = e.positionRelative(pos, 1);
        *start = int(offsets.fromPosition(pos));
        *end = int(next > pos ? offsets.fromPosition(next) : count);
        return true;
    }
    const qint64 line = offsets.lineOf(offset);
    const qint64 lineStart = offsets.lineStart(line);
    // The next line's start serves as the end, so a line's segment includes its line break.
    const qint64 lineEnd = offsets.lineStart(line + 1);
    if (boundaryType != QAccessible::WordBoundary) {
        // Sentences and paragraphs mean little in source text: they are lines.
        *start = int(lineStart);
        *end = int(lineEnd);
        return true;
    }
    if (offset >= lineEnd) {   // the end of the text
        *start = *end = offset;
        return true;
    }
    // Only this line is copied, fetched by byte positions, while lineStart is its UTF-16 offset.
    // If the line starts at offset 100 and reads "foo  bar", offset 104 is index 4, cut as 3 to 5
    // and returned as 103 to 105.
    const QString lineText = textOfRange(e, e.lineStart(line), e.lineStart(line + 1));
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

QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const
{
    *startOffset = *endOffset = -1;
    int start = 0, end = 0;
    // The neighbour is the segment holding the unit just before this one. For words that may be a
    // run of spaces: in "foo bar", offset 4 lies in 4 to 7 and the answer is 3 to 4. At the start
    // of the text both offsets stay -1.
    if (!segmentAt(offset, boundaryType, &start, &end) || start <= 0
        || !segmentAt(start - 1, boundaryType, startOffset, endOffset))
        return QString();
    return text(*startOffset, *endOffset);
}

QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    *startOffset = *endOffset = -1;
    int start = 0, end = 0;
    // A segment reaching the end of the text has nothing after it, and the offsets stay -1.
    if (!segmentAt(offset, boundaryType, &start, &end) || end >= characterCount() || end <= start
        || !segmentAt(end, boundaryType, startOffset, endOffset))
        return QString();
    return text(*startOffset, *endOffset);
}

QRect EditorAccessible::characterRect(int offset) const
{
    const Editor &e = *editor();
    const Utf16Offsets offsets(e);
    // The offset just past the last character is allowed, since the caret can stand there.
    if (offset < 0 || offset > offsets.count())
        return QRect();
    const qint64 pos = offsets.toPosition(offset);
    const QPoint at = e.pointFromPosition(pos);
    const qint64 line = e.lineAt(pos);
    int width = 0;
    // A character is as wide as the distance to the next one. At a line's end the next position is
    // on another line, so the width of a space is used.
    if (pos < e.lineEnd(line))
        width = e.pointFromPosition(e.positionRelative(pos, 1)).x() - at.x();
    else
        width = e.textWidth(QsciScintilla::STYLE_DEFAULT, QByteArrayLiteral(" "));
    const int height = e.textHeight(int(line));
    // The next character may be drawn further left, as on a wrapped row, making the distance
    // negative; the rectangle stays at least 1 wide.
    return QRect(e.viewport()->mapToGlobal(at), QSize(std::max(width, 1), height));
}

int EditorAccessible::offsetAtPoint(const QPoint &point) const
{
    const Editor &e = *editor();
    const QPoint p = e.viewport()->mapFromGlobal(point);
    const qint64 pos = e.charPositionFromPoint(p);
    // -1 from the editor means no character there and must not be converted as if it were a
    // position.
    return pos < 0 ? -1 : int(Utf16Offsets(e).fromPosition(pos));
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const Utf16Offsets offsets(*editor());
    // The start is passed as the primary end, so the beginning is what shows when the range does
    // not fit.
    editor()->scrollRange(offsets.toPosition(endIndex), offsets.toPosition(startIndex));
}

// The styles are syntax colouring, nothing a screen reader reports: the text has no attributes.
QString EditorAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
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

void EditorAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    Editor &e = *editor();
    const Utf16Offsets offsets(e);
    const qint64 start = offsets.toPosition(startOffset);
    // A reversed range removes nothing: 8 to 5 becomes an insertion at 8.
    const qint64 end = std::max(start, offsets.toPosition(endOffset));
    // This also turns the line breaks of the client's text into the document's own style, which
    // the editor's character indexes depend on.
    const QByteArray bytes = e.toDocumentBytes(text);
    // Groups the removal and the insertion, so one Undo takes back both.
    UndoStep step(e);
    e.replaceRange(start, end, bytes);
}
