/*
 * Keeps a copy of a document's unsaved text on disk while it is edited, and finds the copies that
 * ended processes left behind. Each change starts timers that lead to writeNow(); from there a
 * snapshot is copied in slices between events, a worker thread writes it, and finishWrite() runs
 * back on the object's thread. The state goes from Idle through Allocating (long texts only) and
 * Copying to Writing and back. A lock held on a file beside the journal marks it as in use, and
 * orphans() offers only journals whose lock it can take.
 */
#include "document/UnsavedJournal.h"

#include "base/AppError.h"
#include "base/SafeWrite.h"
#include "base/UserData.h"
#include "document/Document.h"
#include "document/DocumentText.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray kMagic = "Veltrano unsaved text 1\n";

QByteArray breakName(LineBreakStyle style)
{
    // parseHeader() has no case for CRLF, nor for utf8: those leave the orphan's fields as they
    // were.
    return style == LineBreakStyle::LF ? "LF" : style == LineBreakStyle::CR ? "CR" : "CRLF";
}

QString newId()
{
    // The counter keeps two ids made in the same millisecond apart. An id holds no dot, so
    // completeBaseName() leads from a journal to its lock.
    static int counter = 0;
    return QStringLiteral("%1-%2-%3").arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch()).arg(++counter);
}

} // namespace

UnsavedJournal::UnsavedJournal(DocumentText *text, const Document *document, QObject *parent)
    : QObject(parent), m_text(text), m_document(document)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &UnsavedJournal::writeNow);
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(kMaxBehindMs);
    connect(&m_deadline, &QTimer::timeout, this, &UnsavedJournal::writeNow);
}

UnsavedJournal::~UnsavedJournal()
{
    // The worker uses this object, and destroying a joinable std::thread would end the program.
    // The finishWrite() it queued will no longer run, so the state is set to Idle by hand;
    // otherwise remove() would return early and leave the files.
    joinWorker();
    m_state = State::Idle;
    remove();
}

QString UnsavedJournal::folder()
{
    return UserData::dir() + QStringLiteral("/unsaved");
}

void UnsavedJournal::noteChange()
{
    // Restarts a running timer, so the write waits for a pause in typing; the deadline bounds that
    // wait.
    m_quiet.start();
    // Started by the first change since the last snapshot began, never restarted by later ones.
    if (!m_deadline.isActive() && !busy())
        m_deadline.start();
}

void UnsavedJournal::joinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void UnsavedJournal::writeNow()
{
    if (busy()) {
        m_again = true;
        return;
    }
    m_deadline.stop();
    QsciScintilla *view = m_text->view();
    // Text that was saved or undone to its saved state needs no journal.
    if (!view->isModified()) {
        remove();
        return;
    }
    if (m_written && m_text->changeSerial() == m_writtenSerial)
        return;
    startSnapshot();
}

void UnsavedJournal::startSnapshot()
{
    // Serial and length identify the text being copied; copySlice() compares them before each
    // slice, since edits can come in between.
    m_serial = m_text->changeSerial();
    m_length = m_text->length();
    m_copied = 0;
    const bool eightBit = m_text->fileEncoding() == DocumentText::FileEncoding::EightBit;
    m_header = format(m_document->FileName(), m_text->lineBreakStyle(), eightBit, QByteArray());
    if (m_length <= kCopySlice) {
        m_buffer = QByteArray(m_length, Qt::Uninitialized);
        m_state = State::Copying;
        copySlice();
        return;
    }
    // Fresh memory costs a page fault per page on first touch, which for 100 MB is longer than
    // the copy itself: the worker allocates and touches it.
    m_state = State::Allocating;
    // The old thread must be joined even when it has finished: assigning to a joinable std::thread
    // ends the program.
    joinWorker();
    const qint64 length = m_length;
    m_worker = std::thread([this, length] {
        QByteArray buffer(length, '\0');
        // Moved, never shared: a shared buffer would be copied again on its first write.
        QMetaObject::invokeMethod(this, [this, buffer = std::move(buffer)]() mutable {
            m_buffer = std::move(buffer);
            m_state = State::Copying;
            copySlice();
        }, Qt::QueuedConnection);
    });
}

void UnsavedJournal::copySlice()
{
    if (m_text->changeSerial() != m_serial || m_text->length() != m_length) {
        // The text changed under the copy: the journal is as overdue as it was, so it starts over
        // at once rather than after another quiet time.
        m_buffer.clear();
        m_state = State::Idle;
        m_again = false;
        QTimer::singleShot(0, this, &UnsavedJournal::writeNow);
        return;
    }
    const qint64 sliceEnd = std::min(m_length, m_copied + kCopySlice);
    while (m_copied < sliceEnd) {
        // A range on one side of the gap is read where it lies; one across it would move the gap.
        const qint64 gap = m_text->gapPosition();
        // With the gap at 400, a slice from 0 to 1000 is copied as 0 to 400, then 400 to 1000.
        qint64 end = sliceEnd;
        if (m_copied < gap && end > gap)
            end = gap;
        std::memcpy(m_buffer.data() + m_copied, m_text->rangePointer(m_copied, end - m_copied), size_t(end - m_copied));
        m_copied = end;
    }
    if (m_copied < m_length) {
        // Going back to the event loop between slices keeps the editor responsive during a long
        // copy.
        QTimer::singleShot(0, this, &UnsavedJournal::copySlice);
        return;
    }
    startWrite();
}

void UnsavedJournal::ensureLock()
{
    if (m_lockFd >= 0)
        return;
    QDir().mkpath(folder());
    // Lock and paths last until remove(), so later snapshots replace the same journal; after that
    // a new id is made.
    const QString id = newId();
    m_journalPath = folder() + QLatin1Char('/') + id + QStringLiteral(".journal");
    m_lockPath = folder() + QLatin1Char('/') + id + QStringLiteral(".lock");
    const int fd = ::open(QFile::encodeName(m_lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    // Still -1 when the open failed, which startWrite() tests for.
    m_lockFd = fd;
}

void UnsavedJournal::startWrite()
{
    ensureLock();
    m_state = State::Writing;
    joinWorker();
    // No journal is written without the lock: another process could take it for an orphan while
    // this one still uses it.
    if (m_lockFd < 0) {
        finishWrite(m_serial, tr("Cannot create the journal's lock file in \"%1\".").arg(folder()));
        return;
    }
    // The worker gets its own copies, so it reads no members that this thread may change
    // meanwhile.
    const QByteArray header = m_header;
    const QByteArray buffer = std::exchange(m_buffer, QByteArray());
    const QString path = m_journalPath;
    const quint64 serial = m_serial;
    m_worker = std::thread([this, header, buffer, path, serial] {
        QString error;
        // The text may be private: only its owner reads the journal.
        SafeWrite file(path, SafeWrite::RefuseLinks, 0600);
        try {
            file.open();
            file.writeAll(header);
            file.writeAll(buffer);
            file.commit();
        } catch (const AppError &e) {
            error = e.message();
        }
        QMetaObject::invokeMethod(this, [this, serial, error] { finishWrite(serial, error); }, Qt::QueuedConnection);
    });
}

void UnsavedJournal::finishWrite(quint64 serial, const QString &error)
{
    m_state = State::Idle;
    // After a failure the serial of the last good write stays, so writeNow() does not take the
    // failed text as held.
    if (error.isEmpty()) {
        m_written = true;
        m_writtenSerial = serial;
    }
    emit written(error);
    // Saved while the journal was written, or changed again: bring the journal up to date.
    if (!m_text->view()->isModified() || std::exchange(m_again, false))
        writeNow();
    else if (!busy() && m_text->changeSerial() != m_writtenSerial && !m_deadline.isActive())
        m_deadline.start();   // changes typed during the snapshot: they are not held yet
}

void UnsavedJournal::remove()
{
    // The worker may still be writing the journal. finishWrite() calls writeNow() for unmodified
    // text, which comes back here.
    if (busy())
        return;
    m_written = false;
    if (m_lockFd >= 0) {
        // The journal goes first and the lock is released last; the other way round, orphans() in
        // another process could claim a journal about to vanish.
        QFile::remove(m_journalPath);
        QFile::remove(m_lockPath);
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

QByteArray UnsavedJournal::format(const QString &fileName, LineBreakStyle breaks, bool eightBit, const QByteArray &text)
{
    QByteArray out = kMagic;
    // Percent encoding keeps a line break in a path from ending the header line: it becomes %0A.
    out += "file: " + QUrl::toPercentEncoding(fileName) + "\n";
    out += "breaks: " + breakName(breaks) + "\n";
    out += QByteArray("encoding: ") + (eightBit ? "8bit" : "utf8") + "\n";
    out += "\n";
    out += text;
    return out;
}

bool UnsavedJournal::parseHeader(const QByteArray &bytes, Orphan &orphan)
{
    if (!bytes.startsWith(kMagic))
        return false;
    // The search starts at the magic's own line break, so a header without lines is found too.
    // There end - size is -1, which mid() would read as "to the end"; the + 1 below makes it 0.
    const qsizetype end = bytes.indexOf("\n\n", kMagic.size() - 1);
    if (end < 0)
        return false;
    bool hasFile = false;
    for (const QByteArray &line : bytes.mid(kMagic.size(), end - kMagic.size() + 1).split('\n')) {
        if (line.startsWith("file: ")) {
            orphan.fileName = QUrl::fromPercentEncoding(line.mid(6));
            hasFile = true;
        } else if (line == "breaks: LF") {
            orphan.breaks = LineBreakStyle::LF;
        } else if (line == "breaks: CR") {
            orphan.breaks = LineBreakStyle::CR;
        } else if (line == "encoding: 8bit") {
            orphan.eightBit = true;
        }
    }
    // Skips both line breaks. The header has no empty line before this one, so text that itself
    // starts with line breaks stays whole.
    orphan.textOffset = end + 2;
    return hasFile && !orphan.fileName.isEmpty();
}

std::vector<UnsavedJournal::Orphan> UnsavedJournal::orphans()
{
    // A lock without its journal is what a process left that died before it wrote one.
    const QFileInfoList locks = QDir(folder()).entryInfoList({QStringLiteral("*.lock")}, QDir::Files);
    for (const QFileInfo &lock : locks) {
        if (QFileInfo::exists(lock.absolutePath() + QLatin1Char('/') + lock.completeBaseName() + QStringLiteral(".journal")))
            continue;
        const int fd = ::open(QFile::encodeName(lock.absoluteFilePath()).constData(), O_RDWR | O_CLOEXEC);
        // A live process creates its lock before its journal, so a lone lock file is deleted only
        // if nobody holds it.
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QFile::remove(lock.absoluteFilePath());
        if (fd >= 0)
            ::close(fd);
    }
    std::vector<Orphan> found;
    // QDir::Time puts the newest first; reversed, the oldest journal comes first.
    const QFileInfoList journals = QDir(folder()).entryInfoList({QStringLiteral("*.journal")}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &info : journals) {
        Orphan orphan;
        orphan.journalPath = info.absoluteFilePath();
        orphan.lockPath = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".lock");
        // O_CREAT lets a journal whose lock file is gone still be claimed.
        const int fd = ::open(QFile::encodeName(orphan.lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            continue;
        // flock also conflicts between two opens in one process, so this process's own journals
        // are passed over as well.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);   // its process is alive
            continue;
        }
        // Copies of an Orphan share the descriptor; the last one to go closes it and so frees the
        // lock. A journal skipped below is released that way, its files untouched.
        orphan.lock = std::shared_ptr<int>(new int(fd), [](int *d) {
            ::close(*d);
            delete d;
        });
        QFile file(orphan.journalPath);
        // A header holds a path and three short lines.
        constexpr qint64 kHeaderLimit = 64 * 1024;
        if (!file.open(QIODevice::ReadOnly) || !parseHeader(file.read(kHeaderLimit), orphan))
            continue;
        found.push_back(std::move(orphan));
    }
    return found;
}

QByteArray UnsavedJournal::text(const Orphan &orphan)
{
    QFile file(orphan.journalPath);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.seek(orphan.textOffset))
        bytes = file.readAll();
    // Catches a failed open as well as a failed read, so an empty result means the journal held no
    // text.
    if (file.error() != QFileDevice::NoError)
        throw AppError(tr("Cannot read the unsaved changes in \"%1\". %2")
                           .arg(QDir::toNativeSeparators(orphan.journalPath), file.errorString()));
    return bytes;
}

void UnsavedJournal::drop(Orphan &orphan)
{
    // Files go before the lock, as in remove().
    QFile::remove(orphan.journalPath);
    QFile::remove(orphan.lockPath);
    orphan.lock.reset();
}

void UnsavedJournal::keep(Orphan &orphan)
{
    // Only the claim is given up; the files stay for a later orphans() to find.
    orphan.lock.reset();
}
