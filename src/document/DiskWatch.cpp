/*
 * Notices when the open document's file is changed or deleted by another program and asks the user
 * what to do. Watcher signals and the program's activation lead to noticeChange(), which starts a
 * timer; settle() waits until two samples of the file agree, and checkNow() then compares the file
 * with m_known, the identity recorded by track(). The same baseline lets confirmOverwrite() ask
 * before a save replaces somebody else's version.
 */
#include "document/DiskWatch.h"

#include "base/AppError.h"
#include "base/NativeName.h"
#include "base/SkinMessage.h"
#include "document/DocumentText.h"

#include <Qsci/qsciscintilla.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <sys/stat.h>

// A file that cannot be examined gives the same result as a missing one: an identity whose exists
// was not set.
FileIdentity FileIdentity::of(const QString &path)
{
    FileIdentity identity;
    struct stat st;
    if (path.isEmpty() || ::stat(NativeName::toNative(path).constData(), &st) != 0)
        return identity;
    identity.exists = true;
    // Seconds and nanoseconds are joined into one number, 2 s and 5 ns giving 2000000005, so two
    // writes within one second can still differ.
    identity.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    identity.size = st.st_size;
    identity.inode = st.st_ino;
    identity.device = st.st_dev;
    return identity;
}

DiskWatch::DiskWatch(DocumentText *text, SkinMessage *messages, std::function<void()> reload, QObject *parent)
    : QObject(parent), m_text(text), m_messages(messages), m_reload(std::move(reload))
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &DiskWatch::settle);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskWatch::noticeChange);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::noticeChange);
    // Coming back to the program from another one is when a user expects to hear of its writes.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Goes through the settle timer like a watcher signal, as the other program may still
            // be writing.
            if (state == Qt::ApplicationActive)
                noticeChange();
        });
}

// Takes the file as it is now for the baseline, so it belongs after the text and the file have
// been brought into step. Earlier answers are forgotten and a check still waiting for the previous
// path is dropped.
void DiskWatch::track(const QString &path)
{
    m_path = path;
    m_known = FileIdentity::of(path);
    m_userKeptText = false;
    m_deletedSaid = false;
    m_settle.stop();
    watch();
}

void DiskWatch::watch()
{
    // A file replaced by rename is no longer the one watched, and a deleted one may come back:
    // its folder is watched too, and the file's watch is renewed after every change.
    QStringList wanted;
    if (!m_path.isEmpty()) {
        wanted << QFileInfo(m_path).absolutePath();
        if (QFileInfo::exists(m_path))
            wanted << m_path;
    }
    QStringList stale = m_watcher.files() + m_watcher.directories();
    for (const QString &path : wanted)
        stale.removeAll(path);
    if (!stale.isEmpty())
        m_watcher.removePaths(stale);
    // Qt drops a renamed or removed file from its list, so a file put back under the same name is
    // missing here and gets watched anew.
    const QStringList have = m_watcher.files() + m_watcher.directories();
    for (const QString &path : wanted)
        if (!have.contains(path))
            m_watcher.addPath(path);
}

void DiskWatch::noticeChange()
{
    // Signals arriving while the timer runs are covered by the sample settle() takes, so a burst
    // of writes leads to one check.
    if (m_path.isEmpty() || m_settle.isActive())
        return;
    m_settleStarted = QDateTime::currentMSecsSinceEpoch();
    m_lastSample = FileIdentity::of(m_path);
    m_settle.start(kSettleMs);
}

void DiskWatch::settle()
{
    // Still being written: wait for the writer to finish, within reason.
    const FileIdentity sample = FileIdentity::of(m_path);
    // Past kSettleMaxMs the check goes ahead even if the file is still changing; otherwise a file
    // written without pause would never be reported.
    if (m_lastSample && sample != *m_lastSample
        && QDateTime::currentMSecsSinceEpoch() - m_settleStarted < kSettleMaxMs) {
        m_lastSample = sample;
        m_settle.start(kSettleMs);
        return;
    }
    m_lastSample.reset();
    checkNow();
}

void DiskWatch::checkNow()
{
    // m_asking keeps a change noticed while a question is open from raising a second one.
    if (m_path.isEmpty() || m_asking)
        return;
    // Renewed before the identity is taken, so a write that comes after the sample is still
    // signalled.
    watch();
    const FileIdentity now = FileIdentity::of(m_path);
    // Changes to other files in the watched folder end here.
    if (now == m_known)
        return;
    const QString name = QDir::toNativeSeparators(m_path);
    if (!now.exists) {
        // Makes the absence the new baseline: further checks stay silent, and a file that comes
        // back counts as changed.
        m_known = now;
        if (std::exchange(m_deletedSaid, true))
            return;
        // The text is now the only copy: closing the program must not drop it unasked.
        m_text->markModified();
        m_asking = true;
        m_messages->messageDlg(tr("%1 was deleted on disk.").arg(name), SkinMessage::Warning, SkinMessage::OkOnly);
        m_asking = false;
        return;
    }
    m_deletedSaid = false;
    // After one refusal later changes go unasked until track() is called. m_known keeps the old
    // identity, so confirmOverwrite() still asks.
    if (m_userKeptText)
        return;
    const bool modified = m_text->view()->isModified();
    const QString question = modified
        ? tr("%1 was changed on disk. Reload it? The changes in the editor would be lost.").arg(name)
        : tr("%1 was changed on disk. Reload it?").arg(name);
    m_asking = true;
    const auto answer = m_messages->messageDlg(question, modified ? SkinMessage::Warning : SkinMessage::Confirmation,
                                               SkinMessage::YesNo);
    m_asking = false;
    // m_known is not updated here: unless the reload leads to track(), the next check finds the
    // same difference and asks again.
    if (answer == SkinMessage::Yes) {
        try {
            m_reload();
        } catch (const AppError &e) {
            m_messages->error(e.message());
        }
        return;
    }
    // The editor's text is now the one the user keeps, and it differs from the file's.
    m_userKeptText = true;
    m_text->markModified();
}

bool DiskWatch::confirmOverwrite()
{
    if (m_path.isEmpty())
        return true;
    const FileIdentity now = FileIdentity::of(m_path);
    // A deleted file leaves nothing to overwrite, so saving goes ahead unasked.
    if (!now.exists || now == m_known)
        return true;
    m_asking = true;
    const auto answer = m_messages->messageDlg(
        tr("OK to overwrite %1, which was changed on disk?").arg(QDir::toNativeSeparators(m_path)),
        SkinMessage::Confirmation, SkinMessage::YesNo);
    m_asking = false;
    return answer == SkinMessage::Yes;
}
