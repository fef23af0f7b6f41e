#pragma once

// Small fixtures the tests share.

#include "editing/Editor.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace TestSupport {

// Loads bytes into the editor as a file would be: one line-break style, no undo history.
inline void loadBytes(Editor &editor, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    editor.loadFrom(buffer, bytes.size());
}

// Writes a file in dir and returns its path.
inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return f.fileName();
}

// Sets the editor's text from a marked text: "[" the anchor and "]" the caret of a selection, or
// "|" a caret alone. Positions are byte positions (the marked texts are ASCII).
inline void setMarked(Editor &editor, QString marked)
{
    qsizetype anchor = marked.indexOf('[');
    if (anchor >= 0)
        marked.remove(anchor, 1);
    qsizetype caret = marked.indexOf(']');
    if (caret >= 0)
        marked.remove(caret, 1);
    if (anchor < 0) {
        caret = marked.indexOf('|');
        marked.remove(caret, 1);
        anchor = caret;
    } else if (anchor > caret) {
        --anchor;   // the caret marker came first
    }
    editor.setText(marked);
    editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor), long(caret));
}

} // namespace TestSupport
