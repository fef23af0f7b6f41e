/*
 * Wraps SendScintilla so that callers pass and get plain numbers and points, while Scintilla keeps
 * the state. Positions are byte offsets in the document; UTF-16 offsets are a second scale, and
 * the line lookups on it need ensureUtf16Index() first. Filling or clearing an indicator acts on
 * Scintilla's current one, so both methods select theirs before touching the range.
 */
#include "editing/Editor.h"

// Typed one-liners over Scintilla's messages: columns, the UTF-16 index, multiple selections,
// key commands, the view's geometry and indicators.

namespace {

unsigned long upos(qint64 pos)
{
    return static_cast<unsigned long>(pos);
}

} // namespace

int Editor::columnAt(qint64 pos) const
{
    return int(SendScintilla(SCI_GETCOLUMN, upos(pos)));
}

char Editor::byteAt(qint64 pos) const
{
    return char(SendScintilla(SCI_GETCHARAT, upos(pos)));
}

// Scintilla counts allocations of an index: the test keeps repeated calls from raising the count,
// so the single release in setUnicodeMode is enough to drop it.
void Editor::ensureUtf16Index() const
{
    // Scintilla keeps the index only while the text is UTF-8 (setUnicodeMode drops it on a change
    // of code page); a newly loaded document has none yet.
    if (!(SendScintilla(SCI_GETLINECHARACTERINDEX) & SC_LINECHARACTERINDEX_UTF16))
        SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
}

qint64 Editor::utf16LineStart(qint64 line) const
{
    return SendScintilla(SCI_INDEXPOSITIONFROMLINE, upos(line), static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
}

qint64 Editor::lineFromUtf16Offset(qint64 offset) const
{
    return SendScintilla(SCI_LINEFROMINDEXPOSITION, upos(offset), static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
}

qint64 Editor::utf16Units(qint64 from, qint64 to) const
{
    return SendScintilla(SCI_COUNTCODEUNITS, upos(from), static_cast<long>(to));
}

int Editor::selectionCount() const
{
    return int(SendScintilla(SCI_GETSELECTIONS));
}

qint64 Editor::selectionNStartPosition(int selection) const
{
    return SendScintilla(SCI_GETSELECTIONNSTART, static_cast<unsigned long>(selection));
}

qint64 Editor::selectionNEndPosition(int selection) const
{
    return SendScintilla(SCI_GETSELECTIONNEND, static_cast<unsigned long>(selection));
}

void Editor::setSelectionN(int selection, qint64 anchor, qint64 caret)
{
    SendScintilla(SCI_SETSELECTIONNANCHOR, static_cast<unsigned long>(selection), static_cast<long>(anchor));
    SendScintilla(SCI_SETSELECTIONNCARET, static_cast<unsigned long>(selection), static_cast<long>(caret));
}

// The message takes the caret first, the reverse of this method's order; swapped, the same text
// would be selected with the caret at its other end.
void Editor::addSelection(qint64 anchor, qint64 caret)
{
    SendScintilla(SCI_ADDSELECTION, upos(caret), static_cast<long>(anchor));
}

// Later selections move down by one number, so a loop that drops several must go from the highest
// down.
void Editor::dropSelectionN(int selection)
{
    SendScintilla(SCI_DROPSELECTIONN, static_cast<unsigned long>(selection));
}

void Editor::runCommand(QsciCommand::Command command)
{
    SendScintilla(static_cast<unsigned int>(command));
}

void Editor::scrollRange(qint64 secondary, qint64 primary)
{
    SendScintilla(SCI_SCROLLRANGE, upos(secondary), static_cast<long>(primary));
}

// Gives -1 when the point is not close to text, where positionNearestPoint still gives a position.
qint64 Editor::positionFromPoint(const QPoint &point) const
{
    return SendScintilla(SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(point.x()), static_cast<long>(point.y()));
}

qint64 Editor::positionNearestPoint(const QPoint &point) const
{
    return SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(point.x()), static_cast<long>(point.y()));
}

// Picks the character under the point, not the nearest gap between characters: over the right half
// of a letter positionFromPoint gives the position after it, this one the position before it.
qint64 Editor::charPositionFromPoint(const QPoint &point) const
{
    return SendScintilla(SCI_CHARPOSITIONFROMPOINTCLOSE, static_cast<unsigned long>(point.x()),
                         static_cast<long>(point.y()));
}

int Editor::textWidth(int style, const QByteArray &text) const
{
    return int(SendScintilla(SCI_TEXTWIDTH, static_cast<uintptr_t>(style), text.constData()));
}

qint64 Editor::lineFromVisibleLine(qint64 visibleLine) const
{
    return SendScintilla(SCI_DOCLINEFROMVISIBLE, upos(visibleLine));
}

void Editor::setIndicatorRange(int indicator, qint64 from, qint64 length, int value)
{
    SendScintilla(SCI_SETINDICATORCURRENT, indicator);
    // The value stays Scintilla's for every later fill: it is set at each.
    SendScintilla(SCI_SETINDICATORVALUE, static_cast<unsigned long>(value));
    SendScintilla(SCI_INDICATORFILLRANGE, upos(from), static_cast<long>(length));
}

void Editor::unsetIndicatorRange(int indicator, qint64 from, qint64 length)
{
    SendScintilla(SCI_SETINDICATORCURRENT, indicator);
    SendScintilla(SCI_INDICATORCLEARRANGE, upos(from), static_cast<long>(length));
}

// Zero means the indicator is not set at pos.
int Editor::indicatorValueAt(int indicator, qint64 pos) const
{
    return int(SendScintilla(SCI_INDICATORVALUEAT, indicator, static_cast<long>(pos)));
}
