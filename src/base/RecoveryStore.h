#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Copies of the old bytes of files being written in place, kept in the user data folder until the
// write has succeeded. An entry is a data file and a small record naming the file it belongs to;
// the record appears only once the data is on disk. The process writing holds a lock on the data
// file, so that another instance never takes an entry in use for one left by a crash.
class RecoveryStore
{
public:
    class Entry
    {
    public:
        ~Entry();
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;

        // Writes the old bytes back over the file open as fd and makes them durable. False, errno
        // set, on failure.
        bool restoreInto(int fd) const;
        // The write is over (it succeeded or the old bytes are back): the entry goes.
        void discard();
        QString dataPath() const;

    private:
        friend class RecoveryStore;
        Entry() = default;
        QString m_id;
        QString m_target;
        int m_fd = -1;
        qint64 m_size = 0;
    };

    // $XDG_DATA_HOME/Veltrano/recovery.
    static QString folder();
    // Copies what fd holds (the file target open for reading and writing) into a new entry and
    // makes it durable. Throws AppError naming shownName.
    static std::unique_ptr<Entry> keep(int fd, const QString &target, const QString &shownName);
    // An entry whose old bytes could not be put back stays, locked, until the process ends (the
    // next start restores them) or until the same file is written successfully (dropFor).
    static void abandon(std::unique_ptr<Entry> entry);
    static void dropFor(const QString &target);
    // Restores the files of entries left by a process that died; one message for each.
    static QStringList recoverAll();
};
