#include "base/SafeWrite.h"

#include "base/AppError.h"
#include "base/NativeName.h"
#include "base/FileAttributes.h"
#include "base/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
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

QByteArray encoded(const QString &path)
{
    return NativeName::toNative(path);
}

bool mayWrite(const QByteArray &path)
{
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
}

QString journalFolder()
{
    return QFileInfo(RecoveryStore::folder()).absolutePath() + QStringLiteral("/temporaries");
}

// The temporary files this process has made beside their files and not yet renamed or removed,
// one line each ("+path" made, "-path" gone) in a journal of its own beside the recovery folder, locked
// while the process lives. A process killed during a save leaves its temporary file behind; the
// next start finds the journal unlocked and removes what it lists (recoverTemporaries).
class TemporaryJournal
{
public:
    static TemporaryJournal &instance()
    {
        static TemporaryJournal journal;
        return journal;
    }
    void note(char sign, const QString &path)
    {
        const QMutexLocker lock(&m_mutex);
        if (m_fd < 0 && !m_failed)
            open();
        if (m_fd < 0)
            return;
        const QByteArray line = sign + encoded(path) + '\n';
        [[maybe_unused]] const ssize_t n = ::write(m_fd, line.constData(), size_t(line.size()));
    }

private:
    void open()
    {
        const QString folder = journalFolder();
        QDir().mkpath(folder);
        const QString name = folder + QStringLiteral("/temporaries-%1-%2.journal")
                                          .arg(::getpid())
                                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        m_fd = ::open(encoded(name).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (m_fd < 0 || ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = -1;
            m_failed = true;   // saving goes on; only a crash's leftover would stay
        }
    }

    QMutex m_mutex;
    int m_fd = -1;
    bool m_failed = false;
};

// A new file beside the one it stands for, named after it (a leftover tells whose it was).
int createTemporary(const QString &target, mode_t mode, QString *name)
{
    const QFileInfo info(target);
    // Room for the dot and the suffix within the 255 bytes of a file name.
    QByteArray base = encoded(info.fileName());
    if (base.size() > 200)
        base.truncate(200);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray suffix(6, '\0');
        for (char &c : suffix)
            c = letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))];
        const QByteArray path = encoded(info.absolutePath()) + "/." + base + '.' + suffix;
        // Listed before it exists: a kill right after the open leaves nothing unlisted.
        TemporaryJournal::instance().note('+', NativeName::fromNative(path));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            *name = NativeName::fromNative(path);
            return fd;
        }
        TemporaryJournal::instance().note('-', NativeName::fromNative(path));
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// A file this big, replaced by a rename, is let go of by a thread of its own (see publish).
constexpr qint64 kReleaseAsideFrom = 8 << 20;

// Opens the file a rename is about to replace, when dropping its last link would free many
// blocks: on ext4 that waits on the file system for about 60 ms per 100 MB, mostly idle.
int holdReplacedFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_size >= kReleaseAsideFrom)
        return fd;
    ::close(fd);
    return -1;
}

// Closes the last descriptor of a replaced file away from the caller, which goes on at once.
void releaseAside(int fd)
{
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error &) {
        ::close(fd);
    }
}

void syncFolderOf(const QString &path)
{
    const int fd = ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);   // some file systems refuse; the rename is then as durable as they make it
        ::close(fd);
    }
}

// Writes straight to the file descriptor. QFile loses errno on the way (a full disk reads
// "Unknown error"); the user is told the system's own reason.
class FdDevice : public QIODevice
{
public:
    bool open(int fd)
    {
        m_fd = fd;
        setErrorString(QString());
        return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool flush() { return true; }
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        qint64 done = 0;
        while (done < length) {
            const ssize_t n = ::write(m_fd, data + done, size_t(std::min<qint64>(length - done, 1 << 30)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                setErrorString(reason(errno));
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int m_fd = -1;
};

} // namespace

struct SafeWrite::Private
{
    enum State { Idle, Writing, Finished, Done };

    QString given;
    QString target;
    Links links = FollowLinks;
    mode_t newFileMode = 0666;
    dev_t device = 0;   // of the file found under the name, with RefuseLinks
    ino_t inode = 0;
    Method method = Create;
    State state = Idle;
    int fd = -1;
    QString temporary;
    FdDevice file;
    FileAttributes attributes;
    std::unique_ptr<RecoveryStore::Entry> safety;
    bool flushed = false;

    QString shown() const { return QDir::toNativeSeparators(given); }
    AppError createError(const QString &why) const
    {
        return AppError(tr("Cannot create file \"%1\". %2").arg(shown(), why));
    }
    AppError writeError(const QString &why) const
    {
        return AppError(tr("Cannot write file \"%1\". %2").arg(shown(), why));
    }
    AppError symbolicLinkError() const
    {
        return writeError(tr("It is a symbolic link, and the file it leads to stays as it is. Remove the link "
                             "and try again."));
    }
    AppError hardLinkError() const
    {
        return writeError(tr("The file is also known under another name (a hard link), which would be "
                             "written too. Remove it and try again."));
    }
    int noFollow() const { return links == RefuseLinks ? O_NOFOLLOW : 0; }

    void resolve();
    void checkOpened();

    bool tryReplace(const struct stat &st);
    void openInPlace();
    void closeFile();
    QString undo();
    [[noreturn]] void fail(const QString &why);
};

// Whether a new file renamed over the old one can be the same file to everyone; if so it is open.
bool SafeWrite::Private::tryReplace(const struct stat &st)
{
    // A rename cuts other hard links off; a new file belongs to the process, and only the
    // super-user may give it away; a folder that is not writable takes no new file.
    if (st.st_nlink != 1 || (::geteuid() != 0 && ::geteuid() != st.st_uid)
        || !mayWrite(encoded(QFileInfo(target).absolutePath())))
        return false;
    if (!attributes.read(encoded(target)))
        return false;
    fd = createTemporary(target, 0600, &temporary);
    if (fd < 0)
        return false;
    // Tried now, before anything is written: what the write clears (set-user-ID bits, file
    // capabilities) is given once more after it.
    if (!attributes.applyTo(fd)) {
        ::close(fd);
        fd = -1;
        ::unlink(encoded(temporary).constData());
        temporary.clear();
        return false;
    }
    return true;
}

void SafeWrite::Private::openInPlace()
{
    // Read too: the old bytes are copied before the first new one is written.
    fd = ::open(encoded(target).constData(), O_RDWR | O_CLOEXEC | noFollow() | (links == RefuseLinks ? O_NONBLOCK : 0));
    if (fd < 0) {
        if (errno == ELOOP)
            throw symbolicLinkError();
        throw createError(reason(errno));
    }
    checkOpened();
    // Only for what the write clears; the rest stays with the file.
    if (!attributes.read(encoded(target)))
        attributes = FileAttributes();
    try {
        safety = RecoveryStore::keep(fd, target, given);
    } catch (...) {
        ::close(fd);
        fd = -1;
        throw;
    }
}

void SafeWrite::Private::closeFile()
{
    if (file.isOpen())
        file.close();
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Puts everything back as it was; an empty answer, or what the user must know when the old bytes
// could not be written back.
QString SafeWrite::Private::undo()
{
    const bool begun = state == Writing || state == Finished;
    // QFile writes what it still buffers when it closes: closed first, so that nothing lands after
    // the old bytes are back.
    closeFile();
    QString note;
    if (safety) {
        const int out = begun ? ::open(encoded(target).constData(), O_WRONLY | O_CLOEXEC | noFollow()) : -1;
        if (!begun || (out >= 0 && safety->restoreInto(out))) {
            if (out >= 0 && attributes.clearedByWrite())
                attributes.restoreClearedByWrite(out);
            safety->discard();
        } else {
            const int error = errno;
            note = tr("The file cannot be put back as it was (%1); its content before this save is kept in "
                      "\"%2\" and is put back when the program starts again.")
                       .arg(reason(error), QDir::toNativeSeparators(safety->dataPath()));
            RecoveryStore::abandon(std::move(safety));
        }
        if (out >= 0)
            ::close(out);
        safety.reset();
    }
    if (!temporary.isEmpty()) {
        ::unlink(encoded(temporary).constData());
        TemporaryJournal::instance().note('-', temporary);
        temporary.clear();
    }
    state = Idle;
    return note;
}

void SafeWrite::Private::fail(const QString &why)
{
    const QString note = undo();
    QString message = tr("Cannot write file \"%1\". %2").arg(shown(), why);
    if (!note.isEmpty())
        message += QLatin1Char('\n') + note;
    throw AppError(message);
}

// The file under the name, not where a link there leads: the folder's own links resolved, the name kept.
void SafeWrite::Private::resolve()
{
    if (links == FollowLinks) {
        target = resolvedPath(given);
        return;
    }
    const QFileInfo info(given);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    target = folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

// The file opened in place is the one checked under the name, one of a single name.
void SafeWrite::Private::checkOpened()
{
    if (links != RefuseLinks)
        return;
    struct stat st;
    const bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == device && st.st_ino == inode;
    const bool single = same && st.st_nlink == 1;
    if (single)
        return;
    ::close(fd);
    fd = -1;
    if (same)
        throw hardLinkError();
    throw writeError(tr("It was replaced while being opened. Try again."));
}

SafeWrite::SafeWrite(const QString &path, Links links, unsigned newFileMode) : d(std::make_unique<Private>())
{
    d->given = path;
    d->links = links;
    d->newFileMode = mode_t(newFileMode);
}

SafeWrite::~SafeWrite()
{
    d->undo();
}

QString SafeWrite::resolvedPath(const QString &path)
{
    // Qt's file classes cannot reach a name that is not UTF-8.
    if (NativeName::hasRawBytes(path)) {
        if (char *real = ::realpath(encoded(path).constData(), nullptr)) {
            const QString resolved = NativeName::fromNative(real);
            std::free(real);
            return resolved;
        }
        return path;
    }
    QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // A link to a file not made yet leads to where it will be made.
    for (int depth = 0; info.isSymLink() && depth < 40; ++depth)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

void SafeWrite::open()
{
    if (d->state != Private::Idle)
        return;
    d->resolve();
    const QByteArray target = encoded(d->target);
    struct stat st;
    const bool refuse = d->links == RefuseLinks;
    if ((refuse ? ::lstat(target.constData(), &st) : ::stat(target.constData(), &st)) == 0) {
        if (S_ISLNK(st.st_mode))
            throw d->symbolicLinkError();
        if (refuse && S_ISREG(st.st_mode) && st.st_nlink > 1)
            throw d->hardLinkError();
        d->device = st.st_dev;
        d->inode = st.st_ino;
        if (S_ISDIR(st.st_mode))
            throw d->createError(reason(EISDIR));
        if (!S_ISREG(st.st_mode))
            throw d->createError(tr("It is not a regular file."));
        // The super-user may write any file; one without a write bit is read-only to it too.
        if (!mayWrite(target) || !(st.st_mode & 0222))
            throw AppError(tr("Cannot write file \"%1\". The file is read-only.").arg(d->shown()));
        if (d->tryReplace(st)) {
            d->method = Replace;
        } else {
            d->method = InPlace;
            d->openInPlace();
        }
    } else if (errno == ENOENT) {
        d->method = Create;
        d->fd = createTemporary(d->target, d->newFileMode, &d->temporary);
        if (d->fd < 0)
            throw d->createError(reason(errno));
    } else {
        throw d->createError(reason(errno));
    }
    if (!d->file.open(d->fd)) {
        const QString why = d->file.errorString();
        d->state = Private::Writing;
        d->undo();
        throw d->createError(why);
    }
    d->state = Private::Writing;
}

QIODevice &SafeWrite::device()
{
    return d->file;
}

SafeWrite::Method SafeWrite::method() const
{
    return d->method;
}

QString SafeWrite::targetPath() const
{
    return d->target;
}

QString SafeWrite::writtenPath() const
{
    return d->method == InPlace ? d->target : d->temporary;
}

void SafeWrite::finish(bool flush)
{
    if (d->state != Private::Writing)
        return;
    if (!d->file.flush())
        d->fail(d->file.errorString());
    if (d->method == InPlace) {
        // Over the old bytes from the start, and cut where the new ones end: until then a crash
        // leaves old bytes behind the new, which the copy of the old file puts right.
        if (::ftruncate(d->fd, off_t(d->file.pos())) != 0)
            d->fail(reason(errno));
        if (d->attributes.clearedByWrite())
            d->attributes.restoreClearedByWrite(d->fd);
        if (::fsync(d->fd) != 0)
            d->fail(reason(errno));
        d->closeFile();
        d->safety->discard();
        d->safety.reset();
        d->state = Private::Done;
        RecoveryStore::dropFor(d->target);
        return;
    }
    if ((d->method == Replace && d->attributes.clearedByWrite() && !d->attributes.applyTo(d->fd))
        || (flush && ::fsync(d->fd) != 0))
        d->fail(reason(errno));
    d->flushed = flush;
    d->closeFile();   // a batch holds thousands of these until it renames them
    d->state = Private::Finished;
}

void SafeWrite::publish()
{
    if (d->state != Private::Finished)
        return;
    const QByteArray target = encoded(d->target);
    const int replaced = holdReplacedFile(target);
    if (::rename(encoded(d->temporary).constData(), target.constData()) != 0) {
        const int error = errno;
        if (replaced >= 0)
            ::close(replaced);
        d->fail(reason(error));
    }
    if (replaced >= 0)
        releaseAside(replaced);
    TemporaryJournal::instance().note('-', d->temporary);
    d->temporary.clear();
    d->closeFile();
    if (d->flushed)
        syncFolderOf(d->target);
    d->state = Private::Done;
    RecoveryStore::dropFor(d->target);
}

void SafeWrite::commit()
{
    finish(true);
    publish();
}

void SafeWrite::cancel()
{
    const QString note = d->undo();
    if (!note.isEmpty())
        throw AppError(tr("Cannot write file \"%1\". %2").arg(d->shown(), note));
}

void SafeWrite::writeAll(const QByteArray &data)
{
    if (d->state == Private::Writing && d->file.write(data) != data.size())
        d->fail(d->file.errorString());
}

void SafeWrite::write(const QString &path, const QByteArray &data, Links links)
{
    SafeWrite file(path, links);
    file.open();
    file.writeAll(data);
    file.commit();
}

QString SafeWrite::recoveryFolder()
{
    return RecoveryStore::folder();
}

QStringList SafeWrite::recoverInterrupted()
{
    QStringList messages = RecoveryStore::recoverAll();
    recoverTemporaries();
    return messages;
}

void SafeWrite::recoverTemporaries()
{
    const QDir folder(journalFolder());
    for (const QString &name : folder.entryList({QStringLiteral("temporaries-*.journal")}, QDir::Files)) {
        const QByteArray journal = encoded(folder.filePath(name));
        const int fd = ::open(journal.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Locked: its process still lives, and its files are in use.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QFile file;
        QSet<QByteArray> left;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (line.startsWith('+'))
                    left.insert(line.mid(1));
                else if (line.startsWith('-'))
                    left.remove(line.mid(1));
            }
        }
        for (const QByteArray &path : std::as_const(left)) {
            // Only a name this class makes: ".<name>.<six letters or digits>".
            const QByteArray base = path.mid(path.lastIndexOf('/') + 1);
            if (base.startsWith('.') && base.size() > 8 && base.at(base.size() - 7) == '.')
                ::unlink(path.constData());
        }
        ::unlink(journal.constData());
        ::close(fd);
    }
}
