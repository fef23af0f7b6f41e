#include "editing/EditorBase.h"

QByteArray EditorBase::textBytes(qint64 from, qint64 to) const
{
    if (to <= from)
        return QByteArray();
    // Scintilla writes a NUL after the range.
    QByteArray text(to - from + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXTRANGE, sptr(from), sptr(to), text.data());
    text.chop(1);
    return text;
}

qint64 EditorBase::findInTarget(const QByteArray &needle, int flags, qint64 from, qint64 to)
{
    // Everything a search depends on is set at each search: a question's event loop may let other
    // parts of the program search the same editor in between.
    SendScintilla(SCI_SETSEARCHFLAGS, uptr(flags));
    SendScintilla(SCI_SETTARGETSTART, uptr(from));
    SendScintilla(SCI_SETTARGETEND, uptr(to));
    return SendScintilla(SCI_SEARCHINTARGET, uptr(needle.size()), needle.constData());
}

void EditorBase::replaceRange(qint64 from, qint64 to, const QByteArray &bytes)
{
    SendScintilla(SCI_SETTARGETRANGE, uptr(from), sptr(to));
    replaceTarget(bytes);
}

void EditorBase::replaceSelection(const char *bytes, qint64 length)
{
    // Scintilla's replace-selection message reads up to the first NUL; adding text with its
    // length keeps NUL bytes and everything after them.
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_REPLACESEL, "");
    SendScintilla(SCI_ADDTEXT, uptr(length), bytes);
    SendScintilla(SCI_ENDUNDOACTION);
}
