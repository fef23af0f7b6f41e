/*
 * Passes byte positions and line numbers to Scintilla and hands back its answers, keeping no copy
 * of the selection or the text. Text leaves in two ways: textBytes and styledText copy it, while
 * rangePointer exposes Scintilla's own memory. Edits go through replaceRange, which uses
 * Scintilla's single target range.
 */
#include "editing/Editor.h"

// Positions, lines, the main selection and the text's bytes, as Scintilla answers them.

namespace {

unsigned long upos(qint64 pos)
{
    return static_cast<unsigned long>(pos);
}

long spos(qint64 pos)
{
    return static_cast<long>(pos);
}

} // namespace

qint64 Editor::selectionStartPosition() const
{
    return SendScintilla(SCI_GETSELECTIONSTART);
}

qint64 Editor::selectionEndPosition() const
{
    return SendScintilla(SCI_GETSELECTIONEND);
}

void Editor::selectPositions(qint64 anchor, qint64 caret)
{
    SendScintilla(SCI_SETSEL, upos(anchor), spos(caret));
}

void Editor::setEmptySelection(qint64 pos)
{
    SendScintilla(SCI_SETEMPTYSELECTION, upos(pos));
}

void Editor::goToPosition(qint64 pos)
{
    SendScintilla(SCI_GOTOPOS, upos(pos));
}

qint64 Editor::lineAt(qint64 pos) const
{
    return SendScintilla(SCI_LINEFROMPOSITION, upos(pos));
}

qint64 Editor::lineStart(qint64 line) const
{
    return SendScintilla(SCI_POSITIONFROMLINE, upos(line));
}

qint64 Editor::lineEnd(qint64 line) const
{
    return SendScintilla(SCI_GETLINEENDPOSITION, upos(line));
}

qint64 Editor::lineStartAt(qint64 pos) const
{
    return lineStart(lineAt(pos));
}

qint64 Editor::linesOnScreen() const
{
    return SendScintilla(SCI_LINESONSCREEN);
}

// Steps over whole characters, backwards for a negative count. A step past either end of the
// document gives 0, which a caller must tell from a real arrival at the start.
qint64 Editor::positionRelative(qint64 pos, qint64 characters) const
{
    return SendScintilla(SCI_POSITIONRELATIVE, upos(pos), spos(characters));
}

qint64 Editor::positionBefore(qint64 pos) const
{
    return SendScintilla(SCI_POSITIONBEFORE, upos(pos));
}

QPoint Editor::pointFromPosition(qint64 pos) const
{
    return QPoint(int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, spos(pos))),
                  int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, spos(pos))));
}

// The bytes stay Scintilla's: use the pointer before anything changes the document, and do not
// expect a NUL after the range.
const char *Editor::rangePointer(qint64 position, qint64 length) const
{
    return reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, upos(position), spos(length)));
}

QByteArray Editor::textBytes(qint64 from, qint64 to) const
{
    if (to <= from)
        return QByteArray();
    // Scintilla writes a NUL after the range.
    QByteArray text(to - from + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXTRANGE, spos(from), spos(to), text.data());
    text.chop(1);
    return text;
}

// Each byte of text is followed by its style byte, and two NULs end the run, so out needs 2 * (to
// - from) + 2 bytes: 10 for a range of 4.
void Editor::styledText(qint64 from, qint64 to, char *out) const
{
    SendScintilla(SCI_GETSTYLEDTEXT, spos(from), spos(to), out);
}

const void *Editor::documentPointer() const
{
    return reinterpret_cast<const void *>(SendScintilla(SCI_GETDOCPOINTER));
}

// Replaces the target that findInTarget set. Equal ends insert, and empty bytes delete.
void Editor::replaceRange(qint64 from, qint64 to, const QByteArray &bytes)
{
    SendScintilla(SCI_SETTARGETRANGE, upos(from), spos(to));
    // The explicit size lets the bytes contain NULs.
    SendScintilla(SCI_REPLACETARGET, upos(bytes.size()), bytes.constData());
}
