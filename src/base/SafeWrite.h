#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;

// Writes a file so that neither a failure (a full disk included) nor a crash leaves it truncated,
// and so that it stays the same file to everything else that knows it: its owner and group, its
// permissions, its ACL and extended attributes, all of its hard links, the symbolic link that
// leads to it. A symbolic link is followed: its target is written and the link stays.
//
// How is decided per file. A new file in the same folder renamed over the old one replaces it
// atomically; that is done when the new file can carry everything listed above (the process may
// give it the owner and group, it has one link, the folder is writable, the attributes copy).
// Otherwise the file is written in place, after its old bytes have been copied into the user data
// folder ("recovery"); a failed write puts them back, and should the program die during the write,
// recoverInterrupted() at the next start does. A file that does not exist yet is created by
// writing a new file under another name and renaming it.
//
// A file the program names itself (a preview, a backup, a list in the user data folder) is
// written with RefuseLinks: a symbolic link at its name, a second hard link to it or anything but
// a regular file there is refused with a message that names it, and nothing is written, so that a
// link planted in a folder (a cloned repository) never leads the write to another file. The
// folders on the way are still followed. A link slipped in after the check is replaced by the
// rename, or found by the check of the opened file, never written through.
//
// Errors throw AppError with the message the user reads; the file is then as it was.
class SafeWrite
{
public:
    enum Method { Create, Replace, InPlace };
    enum Links { FollowLinks, RefuseLinks };

    // newFileMode: the permissions of a file made new (before the umask); an existing file keeps
    // its own.
    explicit SafeWrite(const QString &path, Links links = FollowLinks, unsigned newFileMode = 0666);
    // A write begun and not committed is undone.
    ~SafeWrite();
    SafeWrite(const SafeWrite &) = delete;
    SafeWrite &operator=(const SafeWrite &) = delete;

    // Chooses how to write and opens for writing. A read-only file, a folder, a file that cannot
    // be written safely are refused.
    void open();
    // Where the new content goes, from the start; valid between open() and commit().
    QIODevice &device();
    // Writes all of data to device(); on failure the write is undone and AppError thrown.
    void writeAll(const QByteArray &data);
    Method method() const;
    // The file written: the target of a symbolic link, absolute.
    QString targetPath() const;

    // Finishes the write: the new content is on disk and in place.
    void commit();
    // Undoes the write: the file is as it was.
    void cancel();

    // commit() in two steps for a writer of many files, which makes the data of all of them
    // durable at once between the steps (one syncfs): finish(false) completes the new content
    // without flushing it, publish() renames it over the file. An in-place write is completed
    // and flushed by finish() whatever is asked, publish() has nothing left to do then.
    void finish(bool flush);
    void publish();
    // The file that finish(false) left to be flushed.
    QString writtenPath() const;

    // Creates or replaces path with data.
    static void write(const QString &path, const QByteArray &data, Links links = FollowLinks);
    // The file a write to path reaches: symbolic links resolved, absolute.
    static QString resolvedPath(const QString &path);

    // $XDG_DATA_HOME/Veltrano/recovery: the old bytes of files being written in place.
    static QString recoveryFolder();
    // Puts back the old bytes of every file whose in-place write was cut off (by a crash) and
    // returns one message per file for the user. Writes going on in another instance are left.
    static QStringList recoverInterrupted();
    // Removes the temporary files a process killed during a save left beside their files.
    static void recoverTemporaries();

    struct Private;

private:
    std::unique_ptr<Private> d;
};
