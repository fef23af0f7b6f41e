#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The code page of documents that are not valid UTF-8. Scintilla holds such a document byte for
// byte in its single-byte mode, and QScintilla shows and types its characters as Latin-1: each
// byte is the character U+0000..U+00FF of the same number. Whatever turns such a document's
// bytes into characters or back goes through here, so that a character means the same byte in
// the editor, in its search and in files replaced on disk.
namespace EightBitCodePage {

QString decode(QByteArrayView bytes);
// The position of the first character of text that has no byte in the code page, or -1.
qsizetype firstUnencodable(QStringView text);
// The bytes of text; a character without a byte becomes '?' (see firstUnencodable).
QByteArray encode(QStringView text);

} // namespace EightBitCodePage
