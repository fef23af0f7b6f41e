/*
 * Shows a progress box for a run that outlasts a short delay and blocks input elsewhere meanwhile.
 * started() arms a single-shot timer and an application-wide event filter; the timer's handler
 * creates or reuses the box, and Cancel there calls the stored callback. finished() takes the
 * filter off and hides the box, which is kept for the next run.
 */
#include "base/RunIndicator.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

RunIndicator::RunIndicator(std::function<void()> cancel, QObject *parent)
    : QObject(parent), m_cancel(std::move(cancel)), m_delay(new QTimer(this))
{
    m_delay->setSingleShot(true);
    m_delay->setInterval(kShowAfterMs);
    connect(m_delay, &QTimer::timeout, this, [this] {
        // Also null when the window that owned an earlier box was destroyed; a new one is then
        // built.
        if (!m_dialog) {
            m_dialog = new QProgressDialog(m_text, tr("Cancel"), 0, 0, m_window);
            m_dialog->setObjectName(m_dialogName);
            m_dialog->setWindowTitle(m_title);
            m_dialog->setAutoReset(false);
            m_dialog->setAutoClose(false);
            m_dialog->setMinimumDuration(0);
            connect(m_dialog, &QProgressDialog::canceled, this, [this] {
                if (m_active && m_cancel)
                    m_cancel();
            });
        }
        m_dialog->show();
        m_dialog->raise();
    });
}

void RunIndicator::setTexts(const QString &title, const QString &text)
{
    m_title = title;
    m_text = text;
    if (m_dialog) {
        m_dialog->setWindowTitle(m_title);
        m_dialog->setLabelText(m_text);
    }
}

RunIndicator::~RunIndicator()
{
    if (m_active)
        qApp->removeEventFilter(this);
    // If the window went first it took the box along, and the QPointer is null, so nothing is
    // deleted twice.
    delete m_dialog;
}

void RunIndicator::started()
{
    m_active = true;
    qApp->installEventFilter(this);
    m_delay->start();
}

void RunIndicator::finished()
{
    m_active = false;
    qApp->removeEventFilter(this);
    // A run that ends after 200 ms stops the timer before its 300 ms are up, so no box appears.
    m_delay->stop();
    if (m_dialog)
        m_dialog->hide();
}

bool RunIndicator::inDialog(QObject *object) const
{
    if (!m_dialog)
        return false;
    // Input reaches the native window before the widgets in it, so blocking that window would
    // leave Cancel dead.
    if (auto *window = qobject_cast<QWindow *>(object))
        return window == m_dialog->windowHandle();
    for (QObject *o = object; o; o = o->parent()) {
        if (o == m_dialog)
            return true;
    }
    return false;
}

bool RunIndicator::eventFilter(QObject *watched, QEvent *event)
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
        // Closing a window now would pull it from under the waiting command.
        if (!inDialog(watched) && (qobject_cast<QWidget *>(watched) || qobject_cast<QWindow *>(watched))) {
            // Only top-level windows are held open; an embedded child widget may still close.
            if (auto *w = qobject_cast<QWidget *>(watched); w && !w->isWindow())
                return false;
            // A close event starts out accepted, so filtering it alone would still let the window
            // close.
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}
