/*
 * Reports changes in the watched folders through one inotify descriptor, which a socket notifier
 * watches so that readEvents() runs when events wait. watch() stores a folder under its watch
 * descriptor, and readEvents() looks it up there to build the changed path. If the descriptor
 * could not be made, watch() refuses and the map stays empty.
 */
#include "phpintel/PhpTreeWatch.h"

#include <QFile>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// IN_ONLYDIR makes adding a plain file fail.
constexpr uint32_t kEvents = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF
                           | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

PhpTreeWatch::PhpTreeWatch(QObject *parent) : QObject(parent)
{
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &PhpTreeWatch::readEvents);
    }
}

PhpTreeWatch::~PhpTreeWatch()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool PhpTreeWatch::watch(const QString &folder)
{
    if (m_fd < 0)
        return false;
    const int wd = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), kEvents);
    if (wd < 0)
        return false;
    // A folder watched twice gets the same descriptor, so it keeps one entry.
    m_folders.insert(wd, folder);
    return true;
}

void PhpTreeWatch::clear()
{
    for (auto it = m_folders.cbegin(); it != m_folders.cend(); ++it)
        inotify_rm_watch(m_fd, it.key());
    // Events still queued for these watches then find no folder and are skipped.
    m_folders.clear();
}

void PhpTreeWatch::readEvents()
{
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = read(m_fd, buffer, sizeof buffer);
        // The descriptor does not block: read() gives -1 once the queue is drained.
        if (n <= 0)
            return;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // Stepping on before the checks lets every "continue" reach the next event.
            at += ssize_t(sizeof(inotify_event) + event->len);
            const auto folder = m_folders.constFind(event->wd);
            if (folder == m_folders.cend())
                continue;
            if (event->mask & IN_IGNORED) {
                // Copied, as erase() invalidates the iterator.
                const QString gone = *folder;
                m_folders.erase(folder);
                emit changed(gone);
                continue;
            }
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
                emit changed(*folder);
                continue;
            }
            if (event->len > 0)
                emit changed(*folder + u'/' + QFile::decodeName(event->name));
        }
    }
}
