/*
 * Registers four menu actions with the host, watches the system clipboard and holds guarded
 * pointers to four accessory windows. The constructor makes no window: each create method fills
 * its own pointer later, and until then that pointer is null. The menu handlers all go through
 * present(), which reports a missing window as an error, while the clipboard watcher and
 * runFirstFile() quietly do without one.
 */
#include "accessories/Accessories.h"

#include "accessories/SmallWindows.h"
#include "accessories/Tclipform.h"
#include "base/AppError.h"
#include "base/Host.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>

// The main window is the QObject parent, so it deletes this object along with its other children.
Accessories::Accessories(Host *host)
    : QObject(host->mainWindow()), m_host(host)
{
    setObjectName(QStringLiteral("Accessories"));
    host->provide<RunFirstSource>(this);
    host->registerAction(QStringLiteral("AdvancedClipboard1"), tr("Advanced Clipboard"), QKeySequence(),
                         QStringLiteral("Edit"), [this] { AdvancedClipboard1Click(); });
    host->registerAction(QStringLiteral("ToDoList1"), tr("&To Do List"), QKeySequence(Qt::CTRL | Qt::Key_D),
                         QStringLiteral("Tools"), [this] { oDoList1Click(); });
    host->registerAction(QStringLiteral("RunFirst1"), tr("&Run First"), QKeySequence(), QStringLiteral("Tools"),
                         [this] { RunFirst1Click(); });
    host->registerAction(QStringLiteral("TipOfTheDay1"), tr("Tip Of The Day"), QKeySequence(), QStringLiteral("Help"),
                         [this] { showadClick(); });
    // QClipboard::dataChanged is the CLIPBOARD selection only: text merely selected somewhere
    // (the PRIMARY selection) is not a copy.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &Accessories::clipitClipboardChanged);
}

void Accessories::createTadviceform()
{
    // With m_advice as the timer's context object, the queued show is dropped if the window is
    // destroyed before the event loop runs it.
    m_advice = new Tadviceform(m_host);
    // Shown at start once the main window is up, when the preferences ask for it.
    if (m_advice->tipcheck()->isChecked())
        QTimer::singleShot(0, m_advice, [advice = m_advice] { advice->show(); });
}

void Accessories::createTwtdform()
{
    m_wtd = new Twtdform(m_host);
}

void Accessories::createTRunfirstform()
{
    m_runFirst = new TRunfirstform(m_host);
}

void Accessories::createTclipform()
{
    m_clip = new Tclipform(m_host);
}

void Accessories::present(QWidget *window)
{
    // Null before the matching create method has run, and again once the window is destroyed,
    // because QPointer clears itself.
    if (!window)
        throw AppError(tr("This window is not available."));
    // show() does nothing for a window already visible, so raising and activating are what bring
    // one forward from behind others.
    window->show();
    window->raise();
    window->activateWindow();
}

void Accessories::AdvancedClipboard1Click()
{
    present(m_clip);
}

void Accessories::oDoList1Click()
{
    present(m_wtd);
}

void Accessories::RunFirst1Click()
{
    present(m_runFirst);
}

void Accessories::showadClick()
{
    present(m_advice);
}

void Accessories::clipitClipboardChanged()
{
    // The signal is connected in the constructor, so copies made before createTclipform() arrive
    // here and go unrecorded.
    if (m_clip)
        m_clip->record(QApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

QString Accessories::runFirstFile() const
{
    return m_runFirst ? m_runFirst->runFirstFile() : QString();
}

Tclipform *Accessories::clipform() const
{
    return m_clip;
}

Twtdform *Accessories::wtdform() const
{
    return m_wtd;
}

Tadviceform *Accessories::adviceform() const
{
    return m_advice;
}

TRunfirstform *Accessories::runfirstform() const
{
    return m_runFirst;
}
