#pragma once

#include <QtGlobal>

// A change of the editor's text, told as it is about to be made (Editor::textChanging): the
// document still holds the old text, so a removal's bytes and lines can still be read. Typing,
// pasting, Undo and Redo all send one per insertion or removal; loading a file, which swaps in a
// new document, sends none.
struct EditorChange
{
    qint64 position = 0;    // byte position of the insertion or of the first byte removed
    qint64 length = 0;      // bytes inserted or removed
    bool inserted = false;  // else removed
    qint64 firstLine = 0;   // the line holding position, before the change
    // Lines the change adds (an insertion) or removes (a removal): the line count after the
    // change differs from the one before by exactly this, a CR LF counting one break even when
    // the change makes or splits one.
    qint64 lines = 0;

    bool removed() const { return !inserted; }
    // The line count's change, negative for a removal.
    qint64 lineDelta() const { return inserted ? lines : -lines; }
};
