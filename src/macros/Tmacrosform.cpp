/*
 * Lists the macro files of two folders and loads, plays or deletes the selected one. Showing and
 * hiding the window both lead to FormShow(), which refills the list and starts or stops the timer
 * that enables the buttons. Load, a double click and Delete run through guarded(), which enables
 * the main window for the command and applies the lock again afterwards. The list holds bare
 * names, and pathOf() turns a name into a path when a macro is loaded.
 */
#include "macros/Tmacrosform.h"

#include "base/SkinMessage.h"
#include "base/Host.h"
#include "base/MainWindowLock.h"
#include "macros/MacroCommands.h"
#include "macros/TRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

Tmacrosform::Tmacrosform(Host *host, MacroCommands *commands)
    : QDialog(host->mainWindow()), m_host(host), m_commands(commands), m_lock(new MainWindowLock(this, host->mainWindow()))
{
    setObjectName(QStringLiteral("macrosform"));
    setWindowTitle(tr("Macros"));
    resize(260, 300);
    auto *layout = new QVBoxLayout(this);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("FileListBox1"));
    layout->addWidget(m_files, 1);
    auto *buttons = new QHBoxLayout;
    m_load = new QPushButton(tr("Load"), this);
    m_load->setObjectName(QStringLiteral("load"));
    m_delete = new QPushButton(tr("&Delete"), this);
    m_delete->setObjectName(QStringLiteral("delete"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("bsSkinButton1"));
    m_load->setEnabled(false);
    m_delete->setEnabled(false);
    buttons->addWidget(m_load);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_load, &QPushButton::clicked, this, [this] { guarded([this] { loadClick(); }); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { loadClick(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteClick(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &Tmacrosform::bsSkinButton1Click);

    // Only a shown window has a selection to follow.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &Tmacrosform::Timer1Timer);
    // Reads the folder from m_commands once; the window keeps that path from then on.
    FormCreate();
}

void Tmacrosform::FormCreate()
{
    m_folder = m_commands->macrosFolder();
}

QString Tmacrosform::installedFolder() const
{
    return m_host->AppDir() + QStringLiteral("/Macros");
}

// The user's file wins, in step with fileNames(), which shows a shared name once. When the user's
// file is gone, the same name leads to the installed one.
QString Tmacrosform::pathOf(const QString &name) const
{
    const QString own = m_folder + QLatin1Char('/') + name;
    return QFileInfo(own).isFile() ? own : installedFolder() + QLatin1Char('/') + name;
}

QStringList Tmacrosform::fileNames() const
{
    // The user's macros and those installed with the program; a user's macro of the same name
    // hides the installed one.
    QStringList names;
    for (const QString &folder : {m_folder, installedFolder()}) {
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            // Names with a dot are not listed. The duplicate check minds case, so "Test" and
            // "test" both appear.
            if (!name.contains(QLatin1Char('.')) && !names.contains(name))
                names << name;
        }
    }
    // Ignoring case puts "alpha" before "Zeta"; a plain comparison would put capitals first.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

void Tmacrosform::refresh()
{
    // Clearing the list loses the selection, so the name is kept and looked up again. If its file
    // is gone, nothing is selected.
    const QString selected = selectedName();
    m_files->clear();
    m_files->addItems(fileNames());
    if (!selected.isEmpty())
        selectFile(selected);
}

bool Tmacrosform::selectFile(const QString &name)
{
    const QList<QListWidgetItem *> found = m_files->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    m_files->setCurrentItem(found.constFirst());
    return true;
}

QString Tmacrosform::selectedName() const
{
    const QListWidgetItem *item = m_files->currentItem();
    // An item can be current without being selected, and only a selected one counts.
    return item && item->isSelected() ? item->text() : QString();
}

void Tmacrosform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when the window is minimized or
    // restored, and leave list and timer alone.
    if (!event->spontaneous())
        FormShow();
}

void Tmacrosform::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void Tmacrosform::FormShow()
{
    refresh();
    // Only a shown window has a selection to follow.
    if (isVisible()) {
        // Called once directly, so the buttons are right at once and not only after the first
        // second.
        Timer1Timer();
        m_timer1->start();
    } else {
        m_timer1->stop();
    }
}

// The selection is polled, so the buttons can lag behind it by up to a second. That is why
// loadClick() and deleteClick() check for an empty name themselves.
void Tmacrosform::Timer1Timer()
{
    const bool selected = !selectedName().isEmpty();
    m_load->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void Tmacrosform::guarded(const std::function<void()> &command)
{
    // The boxes are modal: the main window stays out of reach while it is enabled for them.
    m_host->mainWindow()->setEnabled(true);
    m_host->runGuarded(command);
    m_lock->apply();
}

void Tmacrosform::loadClick()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // A file that cannot be opened or read throws here, which skips the playback and leaves the
    // window open for another choice.
    Recorder()->LoadFromFile(pathOf(name));
    m_commands->macroplayClick();
    close();
}

void Tmacrosform::deleteClick()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    SkinMessage *message = &m_host->bsSkinMessage1();
    // The file is removed only after a Yes, and only from the user's folder. For a macro that
    // exists just in the installed folder the removal fails, the error is shown and the name stays
    // listed.
    if (message->messageDlg(tr("Do you really want to delete ") + name + QLatin1Char('?'), SkinMessage::Confirmation,
                            SkinMessage::YesNo) == SkinMessage::Yes
        && !QFile::remove(m_folder + QLatin1Char('/') + name))
        message->error(tr("Could NOT delete ") + name);
    // If the deleted file hid an installed macro of the same name, that name is listed and
    // selected again.
    refresh();
}

void Tmacrosform::bsSkinButton1Click()
{
    close();
}
