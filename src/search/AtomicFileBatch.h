#pragma once

#include <QByteArray>
#include <QString>

#include <deque>
#include <memory>

class SafeWrite;

// Replaces files safely, many at a time (SafeWrite: owner, permissions, attributes and links kept,
// never a half-written file). A file that can be replaced by renaming a new file over it waits in
// the batch: its new content goes into a temporary file beside it, and commit() makes all of them
// durable with one flush per filesystem before renaming each over its file, so a run over
// thousands of files pays for one flush instead of one per file. A file that must be written in
// place (it has other hard links, its folder is read-only, its owner cannot be kept) is written at
// once, after the files waiting before it, with a flush of its own.
class AtomicFileBatch
{
public:
    AtomicFileBatch();
    AtomicFileBatch(const AtomicFileBatch &) = delete;
    AtomicFileBatch &operator=(const AtomicFileBatch &) = delete;
    // Temporaries not committed are removed.
    ~AtomicFileBatch();

    // Writes the new content of path (a symbolic link stands for its target). A read-only file is
    // refused. Throws AppError, leaving the file as it was.
    void add(const QString &path, const QByteArray &data);
    // Whether path waits in the batch (it must be committed before it is read again).
    bool contains(const QString &path) const;
    bool isEmpty() const { return m_pending.empty(); }
    qint64 bytes() const { return m_bytes; }
    // Makes the temporaries durable and renames them over their files in the order added. When
    // one fails, the ones before it are in place, it and the rest are removed; throws AppError.
    void commit();
    void discard();

private:
    std::deque<std::unique_ptr<SafeWrite>> m_pending;
    qint64 m_bytes = 0;
};
