#include "search/AtomicFileBatch.h"

#include "base/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FileReplacer", text);
}

QString target(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

AtomicFileBatch::~AtomicFileBatch()
{
    discard();
}

bool AtomicFileBatch::contains(const QString &path) const
{
    const QString t = target(path);
    return std::any_of(m_pending.cbegin(), m_pending.cend(), [&](const Pending &p) { return p.target == t; });
}

void AtomicFileBatch::add(const QString &path, const QByteArray &data)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString file = target(path);
    const QFileInfo info(file);
    // A rename gets past a read-only file, and the super-user may write any file, so its write
    // bits are looked at too.
    if (!info.isWritable()
        || !(info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        throw AppError(tr("Cannot write %1: the file is read-only.").arg(shown));

    QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw AppError(tr("Cannot write %1: %2").arg(shown, temporary.errorString()));
    if (temporary.write(data) != data.size() || !temporary.flush() || !temporary.setPermissions(info.permissions())) {
        const QString reason = temporary.errorString();
        throw AppError(tr("Cannot write %1: %2").arg(shown, reason));
    }
    temporary.setAutoRemove(false);
    m_pending.append({temporary.fileName(), file, shown});
    m_bytes += data.size();
}

void AtomicFileBatch::commit()
{
    if (m_pending.isEmpty())
        return;
    // The data is on disk before any rename: on Linux one flush per filesystem holding a
    // temporary, elsewhere one per temporary.
    QSet<dev_t> synced;
    for (const Pending &p : std::as_const(m_pending)) {
        const QByteArray name = QFile::encodeName(p.temporary);
        struct stat st;
        if (::stat(name.constData(), &st) == 0 && synced.contains(st.st_dev))
            continue;
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
#ifdef __linux__
        const int rc = fd < 0 ? -1 : ::syncfs(fd);
        synced.insert(st.st_dev);
#else
        const int rc = fd < 0 ? -1 : ::fsync(fd);
#endif
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (rc != 0) {
            const QString shown = p.shownName;
            discard();
            throw AppError(tr("Cannot write %1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(error))));
        }
    }
    while (!m_pending.isEmpty()) {
        const Pending p = m_pending.takeFirst();
        if (::rename(QFile::encodeName(p.temporary).constData(), QFile::encodeName(p.target).constData()) != 0) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            QFile::remove(p.temporary);
            discard();
            throw AppError(tr("Cannot write %1: %2").arg(p.shownName, reason));
        }
    }
    m_bytes = 0;
}

void AtomicFileBatch::discard()
{
    for (const Pending &p : std::as_const(m_pending))
        QFile::remove(p.temporary);
    m_pending.clear();
    m_bytes = 0;
}
