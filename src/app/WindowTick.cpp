#include "app/WindowTick.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

// The tick's pace: every 2 ms while anything happens. After 50 ms of quiet it stops: what its
// steps show changes only through input, the editor's and the clipboard's signals, or a step that
// asks to be woken (Host::wakeTick), and the quiet 50 ms let work deferred by a key's handlers land
// first. So an idle program wakes no more often than a bare window, and the end of a burst of
// typing costs no half second of ticks (waking costs the process more than the tick itself).
constexpr int kTickInterval = 2;
constexpr int kTicksBeforeQuiet = 25;

} // namespace

WindowTick::WindowTick(QObject *window, std::function<void()> step) : QObject(window), m_step(std::move(step))
{
    // Parented to the window itself, where the tests and the skins look it up by name.
    m_timer = new QTimer(window);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kTickInterval);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step();
        if (++m_quietTicks >= kTicksBeforeQuiet)
            m_timer->stop();
    });
    qApp->installEventFilter(this);
}

void WindowTick::start()
{
    m_timer->start();
}

void WindowTick::wake()
{
    m_quietTicks = 0;
    // Subsystems made before the tick may already report changes; the tick starts awake.
    if (!m_halted && !m_timer->isActive())
        m_timer->start();
}

void WindowTick::halt()
{
    m_halted = true;
    qApp->removeEventFilter(this);
    m_timer->stop();
}

bool WindowTick::isAwake() const
{
    return m_timer->isActive();
}

bool WindowTick::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Drop:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
    case QEvent::EnabledChange:
        wake();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
