#include "php/PhpRunIndicator.h"

#include "php/PhpEngine.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int kShowAfterMs = 300;

} // namespace

PhpRunIndicator::PhpRunIndicator(QWidget *window, PhpEngine *engine)
    : QObject(engine), m_window(window), m_engine(engine), m_delay(new QTimer(this))
{
    m_delay->setSingleShot(true);
    m_delay->setInterval(kShowAfterMs);
    connect(m_delay, &QTimer::timeout, this, [this] {
        if (!m_dialog) {
            m_dialog = new QProgressDialog(tr("Running the PHP script..."), tr("Cancel"), 0, 0, m_window);
            m_dialog->setObjectName(QStringLiteral("phprunning"));
            m_dialog->setWindowTitle(tr("PHP"));
            m_dialog->setAutoReset(false);
            m_dialog->setAutoClose(false);
            m_dialog->setMinimumDuration(0);
            connect(m_dialog, &QProgressDialog::canceled, m_engine, &PhpEngine::cancel);
        }
        m_dialog->show();
    });
    connect(engine, &PhpEngine::runStarted, this, &PhpRunIndicator::started);
    connect(engine, &PhpEngine::runFinished, this, &PhpRunIndicator::finished);
}

PhpRunIndicator::~PhpRunIndicator()
{
    if (m_active)
        qApp->removeEventFilter(this);
}

void PhpRunIndicator::started()
{
    m_active = true;
    qApp->installEventFilter(this);
    m_delay->start();
}

void PhpRunIndicator::finished()
{
    m_active = false;
    qApp->removeEventFilter(this);
    m_delay->stop();
    if (m_dialog)
        m_dialog->hide();
}

bool PhpRunIndicator::inDialog(QObject *object) const
{
    if (!m_dialog)
        return false;
    if (auto *window = qobject_cast<QWindow *>(object))
        return window == m_dialog->windowHandle();
    for (QObject *o = object; o; o = o->parent()) {
        if (o == m_dialog)
            return true;
    }
    return false;
}

bool PhpRunIndicator::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return !inDialog(watched);
    case QEvent::Close:
        // Closing the main window now would end the program under the waiting command.
        if (watched == m_window || (m_window->windowHandle() && watched == m_window->windowHandle())) {
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}
