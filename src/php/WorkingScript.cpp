#include "php/WorkingScript.h"

#include "base/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PhpCommands", text);
}

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notRegular(const QString &shown)
{
    return tr("The working script \"%1\" is not a regular file. It is not written; remove it to check the document.")
        .arg(shown);
}

} // namespace

namespace WorkingScript {

void write(const QString &name, const QByteArray &bytes)
{
    const QString shown = QDir::toNativeSeparators(name);
    const QByteArray path = QFile::encodeName(name);
    // O_NOFOLLOW: a link under the name fails here instead of leading the write elsewhere;
    // O_NONBLOCK: a FIFO under the name does not hold the window.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        const int error = errno;
        struct stat st;
        if (error == ELOOP || (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)))
            throw AppError(tr("The working script \"%1\" is a symbolic link. It is not written, and the file the "
                              "link leads to stays as it is; remove the link to check the document.")
                               .arg(shown));
        if (::lstat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode))
            throw AppError(notRegular(shown));
        throw AppError(tr("Cannot create file \"%1\". %2").arg(shown, systemMessage(error)));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
        const bool linked = S_ISREG(st.st_mode) && st.st_nlink > 1;
        ::close(fd);
        throw AppError(linked ? tr("The working script \"%1\" is also known under another name (a hard link). It is "
                                   "not written; remove it to check the document.")
                                    .arg(shown)
                              : notRegular(shown));
    }
    auto fail = [&](int error) {
        ::close(fd);
        throw AppError(tr("Cannot write file \"%1\". %2").arg(shown, systemMessage(error)));
    };
    if (::ftruncate(fd, 0) != 0)
        fail(errno);
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
        p += n;
        left -= n;
    }
    if (::close(fd) != 0)
        throw AppError(tr("Cannot write file \"%1\". %2").arg(shown, systemMessage(errno)));
}

} // namespace WorkingScript
