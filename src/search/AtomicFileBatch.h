#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Replaces files atomically, many at a time: each new content goes into a temporary file beside
// the file it replaces (with that file's permissions), and commit() makes all of them durable with
// one flush per filesystem before renaming each over its file. A crash or a failure therefore
// leaves every file either as it was or wholly replaced, while a run over thousands of files pays
// for one flush instead of one per file.
class AtomicFileBatch
{
public:
    AtomicFileBatch() = default;
    AtomicFileBatch(const AtomicFileBatch &) = delete;
    AtomicFileBatch &operator=(const AtomicFileBatch &) = delete;
    // Temporaries not committed are removed.
    ~AtomicFileBatch();

    // Writes the new content of path (a symbolic link stands for its target) into a temporary
    // file. A read-only file is refused. Throws AppError, leaving nothing behind.
    void add(const QString &path, const QByteArray &data);
    // Whether path waits in the batch (it must be committed before it is read again).
    bool contains(const QString &path) const;
    bool isEmpty() const { return m_pending.isEmpty(); }
    qint64 bytes() const { return m_bytes; }
    // Makes the temporaries durable and renames them over their files in the order added. When
    // one fails, the ones before it are in place, it and the rest are removed; throws AppError.
    void commit();
    void discard();

private:
    struct Pending
    {
        QString temporary;
        QString target;
        QString shownName;
    };
    QList<Pending> m_pending;
    qint64 m_bytes = 0;
};
