#pragma once

#include <QString>
#include <QStringConverter>

#include <memory>
#include <optional>

class QFile;
class QIODevice;

// How a document's file is read and written beyond its 8-bit or UTF-8 text: only regular files
// are opened (a FIFO would block the window for ever, a device never ends), the size is checked
// before reading, and a file that starts with a UTF-16 or UTF-32 byte order mark is text in that
// form.
namespace DocumentFile {

// Every surrogate of text is half of a pair: text decoded from a wide form holds no lone one.
bool wellPaired(const QString &text);

// Files larger than this are refused before anything is read.
constexpr qint64 kMaxSize = qint64(1) << 30;

// Opens path for reading without blocking on a FIFO or following it into a device; throws
// AppError with the user's message for anything that is not a regular file or is too large.
std::unique_ptr<QFile> openRegular(const QString &path);

// The UTF-16 or UTF-32 form a byte order mark at the start of the file names, if any.
std::optional<QStringConverter::Encoding> wideEncoding(QFile &file);

// The file's text in UTF-8 (the mark left out); nothing when the bytes after the mark are not text
// in that form (a lone surrogate, a unit cut short).
std::optional<QByteArray> readWide(QFile &file, QStringConverter::Encoding encoding);

// utf8 (the document's bytes) written in the wide form, the mark in front.
QByteArray encodeWide(const QByteArray &utf8, QStringConverter::Encoding encoding);

} // namespace DocumentFile
