#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class QLabel;
class QToolButton;
class QWidget;
class Tmacrosform;
class Host;

// The macro panel `macrospanel` on the main window and its commands: record, pause/resume, stop,
// play, save a recording as a macro file and load one from the Macros window. The state text is
// the panel's only memory of what it is doing; the recorder does the work.
class MacroCommands : public QObject
{
    Q_OBJECT

public:
    explicit MacroCommands(Host *host);

    void macrorecordClick();
    void macrostopClick();
    void macropauseClick();
    void macroplayClick();
    void macrosaveClick();
    void macroloadClick();
    void bsSkinComboBox1Change(int index);

    // The Macros window, created at its place in the start-up order.
    void createTmacrosform();
    Tmacrosform *macrosWindow() const;
    // Where macros are saved: the user data folder's "Macros".
    QString macrosFolder() const;
    QString stateText() const;

    static constexpr const char *Ready = QT_TR_NOOP("Ready...");
    static constexpr const char *Recording = QT_TR_NOOP("Recording...");
    static constexpr const char *Paused = QT_TR_NOOP("Paused...");
    static constexpr const char *Playing = QT_TR_NOOP("Playing...");

private:
    QWidget *createPanel();
    void registerActions();
    // The state text and the enabled states play, pause, stop and record are left in.
    void showState(const char *state, bool play, bool pause, bool stop, bool record);
    void syncMenuItems();

    Host *m_host;
    QPointer<Tmacrosform> m_window;
    QToolButton *m_play = nullptr;
    QToolButton *m_pause = nullptr;
    QToolButton *m_stop = nullptr;
    QToolButton *m_record = nullptr;
    QToolButton *m_load = nullptr;
    QToolButton *m_save = nullptr;
    QLabel *m_state = nullptr;
    QComboBox *m_speed = nullptr;
};
