#include "document/DocumentFile.h"

#include "base/AppError.h"
#include "base/NativeName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Document", text);
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return tr("It is a folder.");
    if (S_ISFIFO(mode))
        return tr("It is a pipe (FIFO), not a file.");
    if (S_ISSOCK(mode))
        return tr("It is a socket, not a file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("It is a device, not a file.");
    return tr("It is not a regular file.");
}

} // namespace

namespace DocumentFile {

// Accepts a high surrogate only with a low one right after it, and steps over both: D83D DE00
// passes, D83D alone or DE00 first does not.
bool wellPaired(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}


std::unique_ptr<QFile> openRegular(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QByteArray name = NativeName::toNative(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw AppError(tr("Cannot open file \"%1\". %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st;
    if (fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        throw AppError(tr("Cannot open file \"%1\". %2").arg(shown, QString::fromLocal8Bit(std::strerror(error))));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw AppError(tr("Cannot open file \"%1\". %2").arg(shown, kindOf(st.st_mode)));
    }
    if (st.st_size > kMaxSize) {
        ::close(fd);
        // Whole megabytes would call a file just over the limit as large as the limit.
        throw AppError(tr("Cannot open file \"%1\". It is too large (%2 MB, %3 bytes); the editor opens files of "
                          "up to %4 MB (%5 bytes).")
                           .arg(shown, QString::number(double(st.st_size) / (1024 * 1024), 'f', 1))
                           .arg(qint64(st.st_size))
                           .arg(kMaxSize / (1024 * 1024))
                           .arg(kMaxSize));
    }
    // A file that tells no size is a kernel's pseudo file (/proc/kmsg) whose read may wait for ever:
    // it stays non-blocking and reads what is there, or fails. An empty ordinary file reads nothing
    // either way.
    if (st.st_size > 0)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw AppError(tr("Cannot open file \"%1\". %2").arg(shown, file->errorString()));
    }
    return file;
}

std::optional<QStringConverter::Encoding> wideEncoding(QFile &file)
{
    // peek leaves the read position at the start. Four bytes are needed because the UTF-32LE mark
    // FF FE 00 00 begins with the UTF-16LE mark FF FE.
    const QByteArray head = file.peek(4);
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(head);
    if (!marked || *marked == QStringConverter::Utf8)
        return std::nullopt;
    return marked;
}

std::optional<QByteArray> readWide(QFile &file, QStringConverter::Encoding encoding)
{
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(file.errorString());
    const qsizetype unit = encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE ? 4 : 2;
    // The mark is itself one whole unit, so the full size can be tested: 7 bytes cannot be UTF-16,
    // nor 6 bytes UTF-32.
    if (bytes.size() % unit != 0)
        return std::nullopt;
    // The decoder drops the mark; it lets a lone surrogate pass, which is not the file's text.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || !wellPaired(text))
        return std::nullopt;
    return text.toUtf8();
}

QByteArray encodeWide(const QByteArray &utf8, QStringConverter::Encoding encoding)
{
    // The mark that readWide dropped is written again, so wideEncoding recognises the file when it
    // is next opened.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

} // namespace DocumentFile
