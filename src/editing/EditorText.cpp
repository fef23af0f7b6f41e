#include "editing/Editor.h"

QByteArray Editor::textBytes(qint64 from, qint64 to) const
{
    if (to <= from)
        return QByteArray();
    // Scintilla writes a NUL after the range.
    QByteArray text(to - from + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXTRANGE, sptr(from), sptr(to), text.data());
    text.chop(1);
    return text;
}

void Editor::styledText(qint64 from, qint64 to, char *out) const
{
    SendScintilla(SCI_GETSTYLEDTEXT, sptr(from), sptr(to), out);
}

qint64 Editor::findInTarget(const QByteArray &needle, int flags, qint64 from, qint64 to)
{
    // Everything a search depends on is set at each search: a question's event loop may let other
    // parts of the program search the same editor in between.
    SendScintilla(SCI_SETSEARCHFLAGS, uptr(flags));
    SendScintilla(SCI_SETTARGETSTART, uptr(from));
    SendScintilla(SCI_SETTARGETEND, uptr(to));
    return SendScintilla(SCI_SEARCHINTARGET, uptr(needle.size()), needle.constData());
}

void Editor::replaceRange(qint64 from, qint64 to, const QByteArray &bytes)
{
    SendScintilla(SCI_SETTARGETRANGE, uptr(from), sptr(to));
    replaceTarget(bytes);
}

void Editor::markModified()
{
    // Scintilla has no way to leave the save point without a change: an empty container action on
    // the undo stack does it (undoing it brings the save point back), but Scintilla announces
    // only the way back, so the editor is told here.
    if (isModified())
        return;
    SendScintilla(SCI_ADDUNDOACTION, 0UL, 0L);
    emit SCN_SAVEPOINTLEFT();
}
