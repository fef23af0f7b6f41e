#include "macros/MacroCommands.h"

#include "base/Icons.h"
#include "base/ActionState.h"
#include "base/AppError.h"
#include "base/ExPanel.h"
#include "base/SkinInputDialog.h"
#include "base/SkinMessage.h"
#include "base/Host.h"
#include "base/UserData.h"
#include "macros/ElidingComboBox.h"
#include "macros/MacroStateLabel.h"
#include "macros/MacroName.h"
#include "macros/TRecorder.h"
#include "macros/Tmacrosform.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace {

QIcon recordIcon()
{
    QPixmap picture(16, 16);
    // A new pixmap starts with undefined content, so it is cleared before the disc is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x80, 0, 0));
    painter.setBrush(QColor(0xd0, 0x20, 0x20));
    painter.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    return QIcon(picture);
}


} // namespace

MacroCommands::MacroCommands(Host *host)
    : QObject(host->mainWindow()), m_host(host)
{
    setObjectName(QStringLiteral("MacroCommands"));
    // The panel comes first: registerActions() and the tick both end in syncMenuItems(), which
    // reads m_record and m_play.
    host->panel(Host::Panel::Macros)->setContent(createPanel());
    registerActions();
    host->registerTick([this] { syncMenuItems(); });
}

QWidget *MacroCommands::createPanel()
{
    auto *panel = new QWidget;
    auto *layout = new QGridLayout(panel);
    // The side area is narrow: the panel's own frame is margin enough.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    auto button = [&](const char *name, const QIcon &icon, const QString &hint, void (MacroCommands::*handler)()) {
        auto *b = new QToolButton(panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(icon);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        // The keyboard focus stays where the user types what is being recorded.
        b->setFocusPolicy(Qt::NoFocus);
        // Six buttons side by side would hold the side area wider than its default; they may
        // narrow down to their icons.
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        b->setMinimumWidth(b->iconSize().width() + 4);
        connect(b, &QToolButton::clicked, this, [this, handler] { m_host->runGuarded([&] { (this->*handler)(); }); });
        buttons->addWidget(b);
        return b;
    };
    m_play = button("macroplay", Icons::standard(QStyle::SP_MediaPlay), tr("Play current macro"),
                    &MacroCommands::macroplayClick);
    m_pause = button("macropause", Icons::standard(QStyle::SP_MediaPause), tr("Pause/Resume macro"),
                     &MacroCommands::macropauseClick);
    m_stop = button("macrostop", Icons::standard(QStyle::SP_MediaStop), tr("Stop macro"),
                    &MacroCommands::macrostopClick);
    m_record = button("macrorecord", recordIcon(), tr("Record Macro"), &MacroCommands::macrorecordClick);
    m_load = button("macroload", Icons::standard(QStyle::SP_DialogOpenButton), QString(),
                    &MacroCommands::macroloadClick);
    m_save = button("macrosave", Icons::standard(QStyle::SP_DialogSaveButton), QString(),
                    &MacroCommands::macrosaveClick);
    buttons->addStretch(1);
    m_play->setEnabled(false);
    m_pause->setEnabled(false);
    m_stop->setEnabled(false);

    m_state = new MacroStateLabel({tr(Ready), tr(Recording), tr(Paused), tr(Playing)}, panel);
    m_state->setObjectName(QStringLiteral("state"));
    m_state->setText(tr(Ready));
    m_state->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The state text keeps its width in the narrow panel; the speed list takes what is left.
    m_speed = new ElidingComboBox(panel);
    m_speed->setObjectName(QStringLiteral("bsSkinComboBox1"));
    m_speed->addItems({tr("Select Speed"), tr("Normal"), tr("Real Time"), tr("Very fast")});
    // Nothing chosen yet; the recorder's start speed is the one "Normal" sets.
    m_speed->setPlaceholderText(tr("Normal"));
    m_speed->setCurrentIndex(-1);
    m_speed->setFocusPolicy(Qt::NoFocus);
    connect(m_speed, &QComboBox::activated, this,
            [this](int index) { m_host->runGuarded([&] { bsSkinComboBox1Change(index); }); });

    layout->addLayout(buttons, 0, 0, 1, 2);
    layout->addWidget(m_state, 1, 0);
    layout->addWidget(m_speed, 1, 1);
    return panel;
}

void MacroCommands::registerActions()
{
    m_host->registerAction(QStringLiteral("LoadMacro1"), tr("&Load Macro"), QKeySequence(), QStringLiteral("Tools"),
                           [this] { macroloadClick(); });
    m_host->registerAction(QStringLiteral("RecordNewMacro1"), tr("&Record New Macro"),
                           QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_R), QStringLiteral("Tools"),
                           [this] { macrorecordClick(); });
    m_host->registerAction(QStringLiteral("PlayMacro1"), tr("&Play Macro"),
                           QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P), QStringLiteral("Tools"),
                           [this] { macroplayClick(); });
    // The actions must exist by now, since syncMenuItems() looks them up by name.
    syncMenuItems();
}

void MacroCommands::syncMenuItems()
{
    // The buttons' own states: while the Macros window disables the main window, every button
    // reports disabled, but the menu items must keep what the panel says.
    setEnabledIfChanged(m_host->action(QStringLiteral("RecordNewMacro1")), m_record->isEnabledTo(m_host->mainWindow()));
    setEnabledIfChanged(m_host->action(QStringLiteral("PlayMacro1")), m_play->isEnabledTo(m_host->mainWindow()));
}

void MacroCommands::createTmacrosform()
{
    m_window = new Tmacrosform(m_host, this);
}

QString MacroCommands::macrosFolder() const
{
    return UserData::dir() + QStringLiteral("/Macros");
}

QString MacroCommands::stateText() const
{
    return m_state->text();
}

void MacroCommands::showState(const char *state, bool play, bool pause, bool stop, bool record)
{
    // The translated text is stored, and the click methods compare it with tr() of the same
    // constants, so state must be one of those constants.
    m_state->setText(tr(state));
    m_play->setEnabled(play);
    m_pause->setEnabled(pause);
    m_stop->setEnabled(stop);
    m_record->setEnabled(record);
    syncMenuItems();
}

// Appends only if AppendMode is still set from a resumed recording; otherwise StartRecording()
// empties the event list. When the hook is refused it throws, and the panel keeps its former text
// and buttons, though the recorder is already stopped.
void MacroCommands::macrorecordClick()
{
    TRecorder *recorder = Recorder();
    recorder->Stop();
    recorder->StartRecording(recorder->AppendMode);
    showState(Recording, false, true, true, false);
}

void MacroCommands::macrostopClick()
{
    TRecorder *recorder = Recorder();
    recorder->Stop();
    // A resumed recording leaves AppendMode set. Without this reset the next Record would add to
    // the finished macro instead of starting a new one.
    recorder->AppendMode = false;
    showState(Ready, true, false, false, true);
}

// Toggles on the state text: any text but Paused stops the recorder, and Paused resumes it. The
// pause leaves no gap in the stored times: if the last event has time 5000 and recording resumes
// at tick 60000, the start tick becomes 55000, and an event at tick 60200 is stored as 5200.
void MacroCommands::macropauseClick()
{
    TRecorder *recorder = Recorder();
    if (m_state->text() != tr(Paused)) {
        recorder->Stop();
        showState(Paused, true, true, true, false);
    } else {
        recorder->AppendMode = true;
        recorder->StartRecording(true);
        showState(Recording, true, true, true, false);
    }
}

void MacroCommands::macroplayClick()
{
    TRecorder *recorder = Recorder();
    // StartPlayback() throws unless the recorder is idle, so a running recording or playback is
    // ended first.
    recorder->Stop();
    recorder->StartPlayback();
    // The playback runs on through the hook; the panel does not wait for it.
    showState(Playing, true, false, false, true);
    showState(Ready, true, false, false, true);
}

void MacroCommands::macrosaveClick()
{
    TRecorder *recorder = Recorder();
    if (recorder->Events().isEmpty()) {
        m_host->bsSkinMessage1().error(tr("Macro is empty"));
        return;
    }
    // A paused recording is refused as well; it has to be stopped before it can be saved.
    if (m_state->text() != tr(Ready)) {
        m_host->bsSkinMessage1().error(tr("Still recording... Press Stop..."));
        return;
    }
    QString name;
    if (!m_host->bsSkinInputDialog1().inputQuery(tr("Save Macro"), tr("Enter name"), name))
        return;
    // A name that would leave the folder throws here, before the folder is created or a file
    // written.
    const QString path = macroFilePath(macrosFolder(), name);
    // The question is asked only when a file of that name exists; any answer but Yes gives up the
    // save.
    if (QFileInfo(path).isFile()
        && m_host->bsSkinMessage1().messageDlg(tr("Replace existing macro ") + name, SkinMessage::Confirmation,
                                                SkinMessage::YesNo) != SkinMessage::Yes)
        return;
    QDir().mkpath(macrosFolder());
    recorder->SaveToFile(path);
}

void MacroCommands::macroloadClick()
{
    // The pointer is null until createTmacrosform() has run, and again once the window is
    // destroyed.
    if (!m_window)
        throw AppError(tr("This window is not available."));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// The speed is the number of milliseconds played for each whole tenth of a second recorded. An
// event stored at 2550 is due 250 ms after the start at speed 10, 2500 ms at 100 and 25 ms at 1.
// Entry 0 is only a caption and leaves the speed alone. During a playback the new speed counts
// from the next event read.
void MacroCommands::bsSkinComboBox1Change(int index)
{
    switch (index) {
    case 1:
        Recorder()->SetSpeed(10);
        break;
    case 2:
        Recorder()->SetSpeed(100);
        break;
    case 3:
        Recorder()->SetSpeed(1);
        break;
    default:
        break;
    }
}

Tmacrosform *MacroCommands::macrosWindow() const
{
    return m_window;
}
