#pragma once

#include "base/LineBreaks.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <thread>
#include <vector>

class Document;
class DocumentText;

// The journal of the unsaved document: a copy of the modified text in the user data folder, so
// that a crash, a kill or a power cut loses at most the last few seconds of typing. It is written
// a few seconds after the text last changed, and while the user goes on typing never later than
// kMaxBehindMs after the first change it does not hold yet (only when the text changed since the
// last journal); replaced atomically, and removed when the document is no longer modified or the
// program ends normally.
//
// Each journal has a lock file that its process holds locked while it runs: a journal whose lock
// can be taken belongs to a process that is gone, and only those are offered back at the next
// start (another running instance keeps its own).
//
// A large document is never copied in one go on the user interface thread: the copy's memory is
// allocated and touched on a worker thread, the text is copied into it in slices across turns of
// the event loop (a change of the text in between starts over), and the worker writes the file.
class UnsavedJournal : public QObject
{
    Q_OBJECT

public:
    UnsavedJournal(DocumentText *text, const Document *document, QObject *parent = nullptr);
    // A normal end: the journal goes.
    ~UnsavedJournal() override;

    // $XDG_DATA_HOME/Veltrano/unsaved.
    static QString folder();
    // Quiet time after the last change before the journal is written.
    static constexpr int kQuietMs = 3000;
    // However steadily the user types, a snapshot starts this long after the first change the
    // journal does not hold: with the write it stays within 5 s of the text.
    static constexpr int kMaxBehindMs = 4000;
    // Text copied per turn of the event loop.
    static constexpr qint64 kCopySlice = 4 << 20;

    // The text changed: (re)starts the quiet time.
    void noteChange();
    // Writes the journal now when the text is modified and changed since the last one; removes it
    // when the text is no longer modified.
    void writeNow();
    // A snapshot or a write is under way.
    bool busy() const { return m_state != State::Idle; }
    // The journal file, empty while there is none.
    QString path() const { return m_written ? m_journalPath : QString(); }
    // Removes the journal and its lock file.
    void remove();

    // A journal left by a process that is gone, locked by this process while it is offered.
    struct Orphan
    {
        QString journalPath;
        QString lockPath;
        QString fileName;   // the document's FileName when it was written ("Untitled" included)
        LineBreakStyle breaks = LineBreakStyle::CRLF;
        bool eightBit = false;
        qint64 textOffset = 0;       // where the text starts in the file
        std::shared_ptr<int> lock;   // the lock's descriptor; closing it releases the lock
    };
    // The orphans, oldest first, their headers read; unreadable or damaged journals are skipped.
    static std::vector<Orphan> orphans();
    // The orphan's text (read only when it is recovered: a journal may be as large as its
    // document). Throws AppError when it cannot be read.
    static QByteArray text(const Orphan &orphan);
    // Recovered or discarded: the journal and its lock file go.
    static void drop(Orphan &orphan);
    // Left for the next start: only the lock is released.
    static void keep(Orphan &orphan);

    // The file's content, as written: a header, then the text.
    static QByteArray format(const QString &fileName, LineBreakStyle breaks, bool eightBit, const QByteArray &text);
    // Reads the header at the start of a journal into orphan.
    static bool parseHeader(const QByteArray &start, Orphan &orphan);

signals:
    // A journal was written (or writing it failed: error is then not empty).
    void written(const QString &error);

private:
    enum class State { Idle, Allocating, Copying, Writing };
    void startSnapshot();
    void copySlice();
    void startWrite();
    void finishWrite(quint64 serial, const QString &error);
    void ensureLock();
    void joinWorker();

    DocumentText *m_text;
    const Document *m_document;
    QTimer m_quiet;
    QTimer m_deadline;
    State m_state = State::Idle;
    quint64 m_writtenSerial = 0;
    bool m_written = false;
    bool m_again = false;
    // The snapshot under way.
    quint64 m_serial = 0;
    qint64 m_length = 0;
    qint64 m_copied = 0;
    QByteArray m_header;
    QByteArray m_buffer;
    QString m_journalPath;
    QString m_lockPath;
    int m_lockFd = -1;
    std::thread m_worker;
};
