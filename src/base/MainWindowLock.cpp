/*
 * Keeps a count of the windows holding a main window disabled, stored as a dynamic property on
 * that main window so that separate locks and handovers share it. Show and hide events of a tool
 * window move the count, and the main window is enabled only at zero.
 */
#include "base/MainWindowLock.h"

#include <QEvent>
#include <QWidget>

namespace {

const char *const kLockers = "veltranoLockers";

// The tool windows now shown over this main window.
int lockers(QWidget *mainWindow)
{
    return mainWindow->property(kLockers).toInt();
}

} // namespace

MainWindowLock::MainWindowLock(QWidget *window, QWidget *mainWindow)
    : QObject(window), m_window(window), m_mainWindow(mainWindow)
{
    window->installEventFilter(this);
}

bool MainWindowLock::eventFilter(QObject *watched, QEvent *event)
{
    // Spontaneous events come from the window system, as when a window is minimised, and must not
    // change the count.
    if (watched == m_window && !event->spontaneous()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide) && m_mainWindow) {
        const bool shown = event->type() == QEvent::Show;
        // Read before apply() disables the main window, which can take the focus away.
        if (shown)
            m_mainFocus = m_mainWindow->focusWidget();
        m_mainWindow->setProperty(kLockers, qMax(0, lockers(m_mainWindow) + (shown ? 1 : -1)));
        apply();
        if (!shown && lockers(m_mainWindow) == 0) {
            m_mainWindow->activateWindow();
            if (m_mainFocus)
                m_mainFocus->setFocus();
        }
    }
    return QObject::eventFilter(watched, event);
}

void MainWindowLock::apply()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->setEnabled(lockers(m_mainWindow) == 0);
    if (m_window->isVisible())
        m_window->setEnabled(true);
}

MainWindowLock::Handover::Handover(QWidget *mainWindow)
    : m_mainWindow(mainWindow)
{
    if (!m_mainWindow)
        return;
    // Counts as one more locker: with one window open the count goes 1, 2, then 1 as the old
    // window hides, 2 as the new one shows, and 1 when the handover ends, never reaching zero.
    m_mainWindow->setProperty(kLockers, lockers(m_mainWindow) + 1);
    m_mainWindow->setEnabled(false);
}

MainWindowLock::Handover::~Handover()
{
    if (!m_mainWindow)
        return;
    const int left = qMax(0, lockers(m_mainWindow) - 1);
    m_mainWindow->setProperty(kLockers, left);
    if (left == 0) {
        m_mainWindow->setEnabled(true);
        m_mainWindow->activateWindow();
    }
}
