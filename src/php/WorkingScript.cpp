#include "php/WorkingScript.h"

#include "base/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names are tried until one is free; a clash of 64 random bits means someone is guessing.
constexpr int kAttempts = 8;

QString tr(const char *text)
{
    return QCoreApplication::translate("PhpCommands", text);
}

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray freshName()
{
    return ".__tmp-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0') +
           ".php__";
}

} // namespace

WorkingScript::WorkingScript(const QByteArray &bytes)
{
    // The folder is held open: the file is removed from it even if the current folder changes
    // or the folder is renamed during the run.
    m_folder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    const QString folder = QDir::currentPath();
    if (m_folder < 0)
        throw AppError(tr("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(folder), systemMessage(errno)));
    int fd = -1;
    int error = 0;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        m_name = freshName();
        fd = ::openat(m_folder, m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                      0600);
        error = errno;
        if (fd < 0 && error != EEXIST)
            break;
    }
    // A folder removed under the program has no path left to show.
    const QString file = QFile::decodeName(m_name);
    const QString shown = QDir::toNativeSeparators(folder.isEmpty() ? file : folder + QLatin1Char('/') + file);
    if (fd < 0) {
        ::close(m_folder);
        m_folder = -1;
        throw AppError(tr("Cannot create file \"%1\". %2").arg(shown, systemMessage(error)));
    }
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        m_device = st.st_dev;
        m_inode = st.st_ino;
    }
    auto fail = [&](int code) {
        ::close(fd);
        remove();
        throw AppError(tr("Cannot write file \"%1\". %2").arg(shown, systemMessage(code)));
    };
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
        fail(errno);
    const QString absolute = folder + QLatin1Char('/') + file;
    m_paths << absolute;
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != absolute)
        m_paths << canonical;
}

WorkingScript::~WorkingScript()
{
    remove();
}

void WorkingScript::remove()
{
    if (m_folder < 0)
        return;
    // Only the file created here: if the script put something else under the name, that stays.
    struct stat st;
    if (::fstatat(m_folder, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == m_device &&
        st.st_ino == m_inode)
        ::unlinkat(m_folder, m_name.constData(), 0);
    ::close(m_folder);
    m_folder = -1;
}
