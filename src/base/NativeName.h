#pragma once

#include <QByteArray>
#include <QString>

// File names on Linux are bytes, and most are UTF-8; Qt's file classes turn those that are not
// into U+FFFD and so lose the file. A name given as bytes (the command line) is kept whole in a
// QString the way Python's "surrogateescape" does it: each byte that is not part of valid UTF-8
// becomes the lone surrogate U+DC00 + byte, which no UTF-8 text can hold, and toNative() gives
// the bytes back. The program's own opening and writing of documents go through toNative(), so
// such a file opens and saves as it is named.
namespace NativeName {

QString fromNative(const QByteArray &bytes);
QByteArray toNative(const QString &name);
// A name holding bytes that are not UTF-8, which Qt's own file classes cannot reach.
bool hasRawBytes(const QString &name);
// The name is a regular file (its link followed), whatever bytes it holds.
bool isFile(const QString &name);

} // namespace NativeName
