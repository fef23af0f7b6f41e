/*
 * Queues prepared replacement files and puts them in place together. add sends a file down one of
 * two paths once it is open: written in place at once, or finished as a temporary and queued.
 * commit goes through the queue twice, first flushing everything, then renaming from the front, so
 * a failed flush leaves the queued targets untouched. m_bytes counts the queued data and returns
 * to zero when the queue is emptied.
 */
#include "search/AtomicFileBatch.h"

#include "base/AppError.h"
#include "base/SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FileReplacer", text);
}

} // namespace

AtomicFileBatch::AtomicFileBatch() = default;

AtomicFileBatch::~AtomicFileBatch()
{
    discard();
}

bool AtomicFileBatch::contains(const QString &path) const
{
    const QString t = SafeWrite::resolvedPath(path);
    // Both sides are resolved paths, so a symbolic link matches a queued entry for its target.
    return std::any_of(m_pending.cbegin(), m_pending.cend(), [&](const auto &p) { return p->targetPath() == t; });
}

void AtomicFileBatch::add(const QString &path, const QByteArray &data)
{
    auto file = std::make_unique<SafeWrite>(path);
    file->open();
    if (file->method() == SafeWrite::InPlace) {
        // The files before it go first, so that a failure still leaves the files done a prefix
        // of the list.
        commit();
        file->writeAll(data);
        file->commit();
        return;
    }
    file->writeAll(data);
    file->finish(false);
    m_pending.push_back(std::move(file));
    m_bytes += data.size();
}

void AtomicFileBatch::commit()
{
    if (m_pending.empty())
        return;
    // The data is on disk before any rename: on Linux one flush per filesystem holding a
    // temporary, elsewhere one per temporary.
    QSet<dev_t> synced;
    for (const auto &p : m_pending) {
        const QByteArray name = QFile::encodeName(p->writtenPath());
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
        // Saved at once, because close may overwrite errno.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (rc != 0) {
            // The name is taken before discard, which destroys the object p refers to.
            const QString shown = QDir::toNativeSeparators(p->targetPath());
            discard();
            throw AppError(tr("Cannot write %1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(error))));
        }
    }
    while (!m_pending.empty()) {
        // Taken out of the queue first: if publish throws for the second of three files, the first
        // stays replaced, this one is destroyed on leaving the scope and discard drops the third.
        const std::unique_ptr<SafeWrite> p = std::move(m_pending.front());
        m_pending.pop_front();
        try {
            p->publish();
        } catch (const AppError &) {
            discard();
            throw;
        }
    }
    m_bytes = 0;
}

void AtomicFileBatch::discard()
{
    // Each removes its temporary.
    m_pending.clear();
    m_bytes = 0;
}
