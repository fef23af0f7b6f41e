#include "macros/Tmacrosform.h"

#include "app/SkinMessage.h"
#include "app/TForm1.h"
#include "macros/MacroCommands.h"
#include "macros/TRecorder.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

Tmacrosform::Tmacrosform(TForm1 *form)
    : QDialog(form), m_form(form)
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
    FormCreate();
}

void Tmacrosform::FormCreate()
{
    m_folder = m_form->AppDir() + QStringLiteral("/Macros");
}

QStringList Tmacrosform::fileNames() const
{
    QStringList names;
    const QStringList files = QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files) {
        if (!name.contains(QLatin1Char('.')))
            names << name;
    }
    return names;
}

void Tmacrosform::refresh()
{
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
    return item && item->isSelected() ? item->text() : QString();
}

void Tmacrosform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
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
    // Disabling a window takes its keyboard focus away for good; it goes back where it was.
    if (isVisible())
        m_mainFocus = m_form->focusWidget();
    // Showing disables the main window and hiding enables it again. Set from the visibility
    // rather than toggled, so a box shown meanwhile (which needs the main window enabled) cannot
    // leave the two out of step.
    m_form->setEnabled(!isVisible());
    // Disabling the main window disables its child windows too; this one stays usable.
    if (isVisible()) {
        setEnabled(true);
        Timer1Timer();
        m_timer1->start();
    } else {
        m_timer1->stop();
        // A macro loaded from here plays into the main window: give it the keyboard back at once
        // rather than whenever the desktop gets round to it.
        m_form->activateWindow();
        if (m_mainFocus)
            m_mainFocus->setFocus();
        else
            m_form->FormActivate();
    }
}

void Tmacrosform::Timer1Timer()
{
    const bool selected = !selectedName().isEmpty();
    m_load->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void Tmacrosform::guarded(const std::function<void()> &command)
{
    // The boxes are modal: the main window stays out of reach while it is enabled for them.
    m_form->setEnabled(true);
    m_form->runGuarded(command);
    m_form->setEnabled(!isVisible());
    if (isVisible())
        setEnabled(true);
}

void Tmacrosform::loadClick()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    Recorder()->LoadFromFile(m_folder + QLatin1Char('/') + name);
    if (auto *commands = m_form->findChild<MacroCommands *>())
        commands->macroplayClick();
    close();
}

void Tmacrosform::deleteClick()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    SkinMessage *message = m_form->bsSkinMessage1();
    if (message->messageDlg(tr("Do you really want to delete ") + name + QLatin1Char('?'), SkinMessage::Confirmation,
                            SkinMessage::YesNo) == SkinMessage::Yes
        && !QFile::remove(m_folder + QLatin1Char('/') + name))
        message->error(tr("Could NOT delete ") + name);
    refresh();
}

void Tmacrosform::bsSkinButton1Click()
{
    close();
}
