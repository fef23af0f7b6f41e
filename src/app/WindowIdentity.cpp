#include "app/WindowIdentity.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Outside any namespace, as Q_INIT_RESOURCE requires; the resource lives in a static library, so
// nothing would pull it in otherwise.
static void initIconResource()
{
    Q_INIT_RESOURCE(WindowIdentity);
}

namespace {

// Sets WM_CLASS as each top-level window is shown: the native window exists by then and is not
// mapped yet, and window managers read the class when the window is mapped.
//
// The program's icon follows the first frame: decoding its eight sizes, which X11 takes all of,
// would otherwise hold the first window back, and a window manager takes an icon that comes
// after the window as well.
class WindowClassSetter : public QObject
{
public:
    WindowClassSetter(QObject *parent, Display *display) : QObject(parent), m_display(display)
    {
        m_fallback.setSingleShot(true);
        m_fallback.setInterval(1000);
        connect(&m_fallback, &QTimer::timeout, this, &WindowClassSetter::setIcon);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            if (widget->testAttribute(Qt::WA_WState_Created))
                setClass(widget->winId());
            // A window that never paints (minimised from the start) still gets the icon.
            if (!m_iconSet && !m_fallback.isActive())
                m_fallback.start();
        } else if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, &WindowClassSetter::setIcon);
        }
        return false;
    }

private:
    void setClass(WId window)
    {
        char name[] = "veltrano";
        static_assert(sizeof(name) == sizeof(WindowIdentity::kWindowClass));
        XClassHint hint{name, name};
        XSetClassHint(m_display, Window(window), &hint);
        XFlush(m_display);
    }

    void setIcon()
    {
        if (m_iconSet)
            return;
        m_iconSet = true;
        m_fallback.stop();
        QApplication::setWindowIcon(WindowIdentity::programIcon());
    }

    Display *m_display;
    QTimer m_fallback;
    bool m_painted = false;
    bool m_iconSet = false;
};

} // namespace

namespace WindowIdentity {

QIcon programIcon()
{
    initIconResource();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/veltrano/icons/%1x%1/veltrano.png").arg(size), QSize(size, size));
    return icon;
}

void apply(QApplication &app)
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kWindowClass));
    if (auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>())
        app.installEventFilter(new WindowClassSetter(&app, x11->display()));
    else
        QApplication::setWindowIcon(programIcon());
}

} // namespace WindowIdentity
