#include "base/RecoveryStore.h"

#include "base/AppError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SafeWrite", text);
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Closes a descriptor keeping errno, which the caller is about to report.
void closeKeepingErrno(int fd)
{
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    errno = error;
}

bool writeAll(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

// Copies the bytes of from, from its start, over the start of to; the number copied, -1 with errno.
qint64 copyBytes(int from, int to)
{
    QByteArray buffer(1 << 18, Qt::Uninitialized);
    qint64 offset = 0;
    for (;;) {
        const ssize_t n = ::pread(from, buffer.data(), size_t(buffer.size()), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            return offset;
        if (!writeAll(to, buffer.constData(), n, offset))
            return -1;
        offset += n;
    }
}

// The old bytes over the file, nothing after them, on disk.
bool copyBack(int data, qint64 size, int file)
{
    const qint64 copied = copyBytes(data, file);
    if (copied < 0)
        return false;
    if (copied != size) {
        errno = EIO;
        return false;
    }
    return ::ftruncate(file, off_t(size)) == 0 && ::fsync(file) == 0;
}

void syncFolder(int folderFd)
{
    // Some file systems refuse to flush a folder; the entries are then as durable as they get.
    ::fsync(folderFd);
}

// The folder, opened for locking and for the *at() calls; -1 with errno.
int openFolder(const QString &folder)
{
    return ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool ensureFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return false;
    // The copies hold whatever the user edits: the folder is the user's alone.
    return ::mkdir(encoded(folder).constData(), 0700) == 0 || errno == EEXIST;
}

QString newId()
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("%1-%2-%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(counter++);
}

struct Abandoned
{
    QMutex mutex;
    QHash<QString, std::shared_ptr<RecoveryStore::Entry>> entries;
};

Abandoned &abandoned()
{
    static Abandoned instance;
    return instance;
}

} // namespace

RecoveryStore::Entry::~Entry()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RecoveryStore::Entry::restoreInto(int fd) const
{
    return copyBack(m_fd, m_size, fd);
}

QString RecoveryStore::Entry::dataPath() const
{
    return folder() + QLatin1Char('/') + m_id + QStringLiteral(".data");
}

void RecoveryStore::Entry::discard()
{
    if (m_fd < 0)
        return;
    const QString dir = folder();
    // The record goes first, and for good: one left behind would bring the old bytes back over
    // the file at the next start.
    ::unlink(encoded(dir + QLatin1Char('/') + m_id + QStringLiteral(".record")).constData());
    const int folderFd = openFolder(dir);
    if (folderFd >= 0) {
        syncFolder(folderFd);
        ::close(folderFd);
    }
    ::unlink(encoded(dataPath()).constData());
    ::close(m_fd);
    m_fd = -1;
}

QString RecoveryStore::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Veltrano/recovery");
}

std::unique_ptr<RecoveryStore::Entry> RecoveryStore::keep(int fd, const QString &target, const QString &shownName)
{
    const QString dir = folder();
    auto fail = [&](int error) {
        return AppError(tr("Cannot write file \"%1\" safely: no copy of its content can be kept in \"%2\". %3")
                            .arg(shown(shownName), shown(dir), reason(error)));
    };
    if (!ensureFolder(dir))
        throw fail(errno);
    const int folderFd = openFolder(dir);
    if (folderFd < 0)
        throw fail(errno);
    // Shared: entries are made side by side; recoverAll() takes the folder alone, so it never
    // sees a data file not yet locked by its writer.
    ::flock(folderFd, LOCK_SH);
    std::unique_ptr<Entry> entry(new Entry);
    entry->m_target = target;
    QByteArray dataName, recordName, temporaryName;
    auto undo = [&](int error) {
        if (!dataName.isEmpty())
            ::unlinkat(folderFd, dataName.constData(), 0);
        if (!temporaryName.isEmpty())
            ::unlinkat(folderFd, temporaryName.constData(), 0);
        ::close(folderFd);
        return fail(error);
    };
    for (int attempt = 0; entry->m_fd < 0; ++attempt) {
        entry->m_id = newId();
        const QByteArray name = encoded(entry->m_id + QStringLiteral(".data"));
        entry->m_fd = ::openat(folderFd, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (entry->m_fd < 0 && (errno != EEXIST || attempt > 100))
            throw undo(errno);
        if (entry->m_fd >= 0)
            dataName = name;
    }
    ::flock(entry->m_fd, LOCK_EX);
    entry->m_size = copyBytes(fd, entry->m_fd);
    if (entry->m_size < 0 || ::fsync(entry->m_fd) != 0)
        throw undo(errno);

    QJsonObject record;
    record.insert(QStringLiteral("file"), target);
    record.insert(QStringLiteral("size"), entry->m_size);
    const QByteArray text = QJsonDocument(record).toJson();
    temporaryName = encoded(entry->m_id + QStringLiteral(".tmp"));
    recordName = encoded(entry->m_id + QStringLiteral(".record"));
    const int recordFd = ::openat(folderFd, temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (recordFd < 0)
        throw undo(errno);
    if (!writeAll(recordFd, text.constData(), text.size(), 0) || ::fsync(recordFd) != 0) {
        closeKeepingErrno(recordFd);
        throw undo(errno);
    }
    ::close(recordFd);
    if (::renameat(folderFd, temporaryName.constData(), folderFd, recordName.constData()) != 0)
        throw undo(errno);
    syncFolder(folderFd);
    ::close(folderFd);
    return entry;
}

void RecoveryStore::abandon(std::unique_ptr<Entry> entry)
{
    Abandoned &a = abandoned();
    QMutexLocker lock(&a.mutex);
    const QString target = entry->m_target;
    if (auto old = a.entries.take(target))
        old->discard();   // an older failure on the same file: the newer copy is its content now
    a.entries.insert(target, std::shared_ptr<Entry>(std::move(entry)));
}

void RecoveryStore::dropFor(const QString &target)
{
    Abandoned &a = abandoned();
    QMutexLocker lock(&a.mutex);
    if (a.entries.isEmpty())
        return;
    if (auto entry = a.entries.take(target))
        entry->discard();
}

namespace {

// Puts back the file of one entry left by a process that died; the message for the user, or ""
// when the entry is in use.
QString recoverEntry(const QDir &folder, int folderFd, const QString &recordName)
{
    const QString id = recordName.chopped(int(sizeof(".record") - 1));
    const QString dataPath = folder.filePath(id + QStringLiteral(".data"));
    const int dataFd = ::open(encoded(dataPath).constData(), O_RDWR | O_CLOEXEC);
    if (dataFd < 0) {
        ::unlinkat(folderFd, encoded(recordName).constData(), 0);
        return QString();
    }
    if (::flock(dataFd, LOCK_EX | LOCK_NB) != 0) {   // a write going on in another instance
        ::close(dataFd);
        return QString();
    }
    QFile recordFile(folder.filePath(recordName));
    const QJsonObject record = recordFile.open(QIODevice::ReadOnly)
                                   ? QJsonDocument::fromJson(recordFile.readAll()).object()
                                   : QJsonObject();
    const QString target = record.value(QStringLiteral("file")).toString();
    const qint64 size = record.value(QStringLiteral("size")).toInteger(-1);
    struct stat st;
    int error = 0;
    if (target.isEmpty() || ::fstat(dataFd, &st) != 0 || st.st_size != size) {
        error = EINVAL;
    } else {
        const int fd = ::open(encoded(target).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || !copyBack(dataFd, size, fd))
            error = errno;
        if (fd >= 0)
            ::close(fd);
    }
    QString message;
    if (error == 0) {
        ::unlinkat(folderFd, encoded(recordName).constData(), 0);
        syncFolder(folderFd);
        ::unlink(encoded(dataPath).constData());
        message = tr("The program stopped while it was saving \"%1\". The file has been put back as it was before "
                     "that save.").arg(shown(target));
    } else {
        // Kept under another name for the user: it is not tried again at every start.
        ::renameat(folderFd, encoded(recordName).constData(), folderFd,
                   encoded(id + QStringLiteral(".kept")).constData());
        message = tr("The program stopped while it was saving \"%1\", and the file cannot be put back as it was: "
                     "%2. Its content before that save is kept in \"%3\".")
                      .arg(shown(target.isEmpty() ? tr("a file") : target), reason(error), shown(dataPath));
    }
    ::close(dataFd);
    return message;
}

// Removes what a process left when it died while making or removing an entry.
void removeLeftovers(const QDir &folder, int folderFd)
{
    for (const QString &name : folder.entryList({QStringLiteral("*.data"), QStringLiteral("*.tmp")}, QDir::Files)) {
        const QString id = QFileInfo(name).completeBaseName();
        if (name.endsWith(QStringLiteral(".data"))
            && (folder.exists(id + QStringLiteral(".record")) || folder.exists(id + QStringLiteral(".kept"))))
            continue;
        const int fd = ::open(encoded(folder.filePath(name)).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folderFd, encoded(name).constData(), 0);
        if (fd >= 0)
            ::close(fd);
    }
}

} // namespace

QStringList RecoveryStore::recoverAll()
{
    const QString dir = folder();
    if (!QFileInfo(dir).isDir())
        return {};
    const int folderFd = openFolder(dir);
    if (folderFd < 0)
        return {tr("The copies of files kept while saving cannot be read in \"%1\". %2").arg(shown(dir), reason(errno))};
    ::flock(folderFd, LOCK_EX);
    QStringList messages;
    const QDir entries(dir);
    for (const QString &recordName : entries.entryList({QStringLiteral("*.record")}, QDir::Files)) {
        const QString message = recoverEntry(entries, folderFd, recordName);
        if (!message.isEmpty())
            messages << message;
    }
    removeLeftovers(entries, folderFd);
    syncFolder(folderFd);
    ::close(folderFd);
    return messages;
}
