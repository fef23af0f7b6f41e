/*
 * Lets several processes change one file without losing each other's lines. update takes a lock
 * file, reads the disk through current, hands those bytes and the remembered base to a merge
 * function, and writes the result. writeLines uses mergeText as that function: it splits the texts
 * into lines, merges them in mergeLines and joins them again. m_base ties the calls together, as
 * each merge takes it for the common ancestor of both sides.
 */
#include "base/SharedFile.h"

#include "base/AppError.h"
#include "base/SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SafeWrite", text);
}

struct Lines
{
    QByteArrayList lines;
    QByteArray lineBreak = "\r\n";
    bool trailingBreak = false;
};

Lines split(const QByteArray &bytes)
{
    Lines out;
    if (bytes.isEmpty())
        return out;
    // One "\r\n" anywhere decides for CRLF. A text without any break keeps the CRLF default.
    if (!bytes.contains("\r\n") && bytes.contains('\n'))
        out.lineBreak = "\n";
    QByteArray text = bytes;
    text.replace("\r\n", "\n");
    out.trailingBreak = text.endsWith('\n');
    // The final break becomes a flag. Without the chop, "a\nb\n" would split into a third, empty
    // line, which the merge would treat as content.
    if (out.trailingBreak)
        text.chop(1);
    out.lines = text.split('\n');
    return out;
}

QByteArray joined(const QByteArrayList &lines, const Lines &form)
{
    if (lines.isEmpty())
        return QByteArray();
    QByteArray out = lines.join(form.lineBreak);
    if (form.trailingBreak)
        out += form.lineBreak;
    return out;
}

} // namespace

SharedFile::SharedFile(const QString &path) : m_path(path) {}

std::optional<QByteArray> SharedFile::current() const
{
    const QString shown = QDir::toNativeSeparators(m_path);
    const QByteArray name = QFile::encodeName(m_path);
    // O_NONBLOCK: a FIFO under the name does not hold the window.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Only a missing file is an answer. Other failures throw, so that update cannot take an
        // unreadable file for an absent one and write over it.
        if (errno == ENOENT)
            return std::nullopt;
        if (errno == ELOOP)
            throw AppError(tr("Cannot read file \"%1\". It is a symbolic link; remove it and try again.").arg(shown));
        throw AppError(tr("Cannot open file \"%1\". %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno))));
    }
    QFile file;
    struct stat st;
    // The type is checked on the open descriptor, not on the name, so the file tested is the file
    // read. Once opened, the QFile closes the descriptor; on failure it is closed here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw AppError(tr("Cannot read file \"%1\". It is not a regular file.").arg(shown));
    }
    const QByteArray bytes = file.readAll();
    // readAll can return part of a file without saying so, hence the check before the bytes are
    // used.
    if (file.error() != QFileDevice::NoError)
        throw AppError(tr("Cannot read file \"%1\". %2").arg(shown, file.errorString()));
    return bytes;
}

QByteArray SharedFile::read()
{
    m_base = current().value_or(QByteArray());
    return m_base;
}

QByteArray SharedFile::update(const Merge &merge)
{
    // The lock file lies in the same folder, so the folder has to exist before the lock is tried.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWait)) {
        const QString shown = QDir::toNativeSeparators(m_path);
        if (lock.error() == QLockFile::LockFailedError)
            throw AppError(tr("Cannot write file \"%1\". Another instance of the program is writing it; try again.")
                               .arg(shown));
        throw AppError(tr("Cannot write file \"%1\". Its lock file \"%2\" cannot be made.")
                           .arg(shown, QDir::toNativeSeparators(m_path + QStringLiteral(".lock"))));
    }
    // Read under the lock, so no other holder writes between this and the write below. With no
    // file the base stands in for the disk, and mergeText then returns this side's bytes.
    const std::optional<QByteArray> now = current();
    const QByteArray onDisk = now.value_or(m_base);
    const std::optional<QByteArray> next = merge(m_base, onDisk);
    if (!next) {
        m_base = onDisk;
        return onDisk;
    }
    if (!now || *next != *now)
        SafeWrite::write(m_path, *next, SafeWrite::RefuseLinks);
    // Reached only when the write did not throw; after an exception the old base still serves the
    // next try.
    m_base = *next;
    return *next;
}

QByteArray SharedFile::writeLines(const QByteArray &bytes)
{
    return update([&bytes](const QByteArray &base, const QByteArray &onDisk) -> std::optional<QByteArray> {
        return mergeText(base, bytes, onDisk);
    });
}

QByteArray SharedFile::mergeText(const QByteArray &base, const QByteArray &mine, const QByteArray &theirs)
{
    // A change on one side only passes its bytes through untouched, mixed line breaks included.
    if (theirs == base)
        return mine;
    if (mine == base)
        return theirs;
    const Lines form = split(mine);
    return joined(mergeLines(split(base).lines, form.lines, split(theirs).lines), form);
}

QByteArrayList SharedFile::mergeLines(const QByteArrayList &base, const QByteArrayList &mine,
                                      const QByteArrayList &theirs)
{
    if (mine == base)
        return theirs;
    if (theirs == base)
        return mine;
    // Counted, not matched by place: a list is edited anywhere, and a line's text is its identity.
    QHash<QByteArray, int> removed;
    QHash<QByteArray, int> added;
    // Each line of mine uses up one equal line of base; what remains in removed was deleted here.
    // Base a, b, c and mine a, x, c leave b in removed and x in added.
    for (const QByteArray &line : base)
        ++removed[line];
    for (const QByteArray &line : mine) {
        auto kept = removed.find(line);
        if (kept != removed.end() && *kept > 0)
            --*kept;
        else
            ++added[line];
    }
    QByteArrayList result;
    // With theirs a, b, c, d the example gives a, c, d.
    for (const QByteArray &line : theirs) {
        auto gone = removed.find(line);
        if (gone != removed.end() && *gone > 0)
            --*gone;
        else
            result << line;
    }
    // This side's new lines, each run after the line it follows here, or before the one it precedes;
    // a run at the end goes at the end.
    QByteArrayList run;
    qsizetype after = -1;
    qsizetype searchFrom = 0;
    // In the example a sets after to 1, x waits in run, and c, found at 1, puts x in there: a, x,
    // c, d.
    for (const QByteArray &line : mine) {
        auto fresh = added.find(line);
        if (fresh != added.end() && *fresh > 0) {
            --*fresh;
            run << line;
            continue;
        }
        qsizetype at = result.indexOf(line, searchFrom);
        // The other side may have moved the line above the search point, so the search starts
        // again from the top.
        if (at < 0)
            at = result.indexOf(line);
        if (at < 0)
            continue;   // removed on the other side
        if (!run.isEmpty()) {
            const qsizetype where = after >= 0 ? after : at;
            for (qsizetype i = 0; i < run.size(); ++i)
                result.insert(where + i, run.at(i));
            // An insertion at or before the line found pushes it down; after and searchFrom must
            // follow its new place.
            if (where <= at)
                at += run.size();
            run.clear();
        }
        after = at + 1;
        searchFrom = at + 1;
    }
    result << run;
    return result;
}
