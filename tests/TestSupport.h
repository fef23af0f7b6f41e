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

} // namespace TestSupport
