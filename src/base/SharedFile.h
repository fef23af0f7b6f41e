#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>
#include <optional>

// A file that every running instance of the program reads and writes (the to-do list, the user
// dictionary and skip list, the settings). Each instance keeps the bytes it last read or wrote,
// its base. A write takes the lock file beside it (QLockFile: a lock whose process is gone is
// taken over), reads the file as it is now and lets the caller merge: what another instance wrote
// since is then kept beside this instance's own changes instead of being overwritten. The result
// goes through SafeWrite with RefuseLinks and becomes the new base.
//
// Errors (the lock held too long, the file unreadable or a link) throw AppError naming the file.
class SharedFile
{
public:
    explicit SharedFile(const QString &path = QString());

    QString path() const { return m_path; }
    // Reads the file (empty when there is none) and takes it as the base.
    QByteArray read();
    const QByteArray &base() const { return m_base; }
    // Takes bytes as the base, for a file read by other means.
    void setBase(const QByteArray &bytes) { m_base = bytes; }

    // The file's bytes as they are now, nullopt when there is none; a link at its name is refused.
    std::optional<QByteArray> current() const;

    // What to write, given the base and the file as it is now (equal when no one else wrote it, and
    // when there is no file: creating it loses nothing); nullopt writes nothing.
    using Merge = std::function<std::optional<QByteArray>(const QByteArray &base, const QByteArray &onDisk)>;
    // Under the lock: reads, merges and writes. Returns what the file now holds.
    QByteArray update(const Merge &merge);
    // update() writing bytes when nobody else changed the file, their three-way line merge otherwise.
    QByteArray writeLines(const QByteArray &bytes);
    // The three-way line merge of bytes, with mine's line breaks.
    static QByteArray mergeText(const QByteArray &base, const QByteArray &mine, const QByteArray &theirs);

    // A three-way merge of lists: the lines of theirs, less those this side removed from base, with
    // this side's new lines among them after the line they follow in mine. Nothing either side added
    // is lost; a line both removed stays removed.
    static QByteArrayList mergeLines(const QByteArrayList &base, const QByteArrayList &mine,
                                     const QByteArrayList &theirs);

    // How long a write waits for another instance's lock.
    static constexpr int kLockWait = 5000;

private:
    QString m_path;
    QByteArray m_base;
};
