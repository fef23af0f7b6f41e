#pragma once

#include <QByteArray>
#include <QtGlobal>

// Files that are not UTF-8 are read as Latin-1 (one byte, one character) and edited as UTF-8, so
// that any character typed or pasted into them is kept. These turn the bytes one way and back;
// the way back is exact for every text that came in, so such a file round-trips byte for byte.
// Bytes of the editor's text that do not form UTF-8 (rare: raw bytes inserted as they are) are
// written as they are.
namespace EightBitText {

// Appends the UTF-8 form of Latin-1 bytes to out.
void appendAsUtf8(const char *latin1, qint64 size, QByteArray &out);
// True when every character of the UTF-8 text has a Latin-1 byte (U+0000 to U+00FF).
bool fitsLatin1(const char *utf8, qint64 size);
// Writes the Latin-1 bytes of UTF-8 text to out (at least size bytes of room) and returns their
// count. Characters above U+00FF are copied as their UTF-8 bytes: check fitsLatin1 first.
qint64 toLatin1(const char *utf8, qint64 size, char *out);

} // namespace EightBitText
