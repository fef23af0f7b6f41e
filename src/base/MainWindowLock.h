#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// A tool window that must not be used beside the editor: while it is shown the main window is
// disabled, and when it is hidden the main window is enabled again with the keyboard focus back
// where it was. The window itself stays usable (a disabled parent would disable it too). The
// state follows the windows' visibility rather than toggling, so two such windows, or a box
// shown in between, cannot leave the main window out of step.
class MainWindowLock : public QObject
{
    Q_OBJECT

public:
    // Installs itself on window; owned by it.
    MainWindowLock(QWidget *window, QWidget *mainWindow);

    // Re-applies the state from the windows' visibility (after a box needed the main window).
    void apply();

    // While one tool window hands over to another, keeps the main window disabled in between: a
    // round trip through the enabled state costs an event for every widget of the main window.
    class Handover
    {
    public:
        explicit Handover(QWidget *mainWindow);
        ~Handover();
        Handover(const Handover &) = delete;
        Handover &operator=(const Handover &) = delete;

    private:
        QPointer<QWidget> m_mainWindow;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_mainFocus;
};
