#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of a file's bytes, read as a document is read (Insert File, the snippet library). A
// byte order mark decides first (UTF-8, UTF-16 or UTF-32, little or big endian; the mark itself is
// not text); without one the bytes are UTF-8 when they are valid UTF-8, else in the 8-bit code
// page they declare, else in the chosen one (CodePage::forBytes). Nothing yields when the bytes
// after a UTF-16 or UTF-32 mark are not text in that form (a lone surrogate, a cut last unit).
namespace FileText {
std::optional<QString> decode(const QByteArray &bytes);
// The name of the form the byte order mark at the start of bytes names ("UTF-16LE", ...), or
// an empty text without a mark.
QString markedEncoding(const QByteArray &bytes);
} // namespace FileText
