#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QListWidget;
class QPushButton;
class QTimer;
class Host;
class MacroCommands;
class MainWindowLock;

// "Macros": the macro files of the application folder's Macros folder, to play one (Load) or
// delete it. While it shows, the main window is disabled.
class Tmacrosform : public QDialog
{
    Q_OBJECT

public:
    Tmacrosform(Host *host, MacroCommands *commands);

    void FormCreate();
    // Runs on showing and on hiding alike.
    void FormShow();
    void loadClick();
    void deleteClick();
    void bsSkinButton1Click();
    void Timer1Timer();

    // Where macros are saved (the user data folder's Macros); installed macros are listed too.
    QString folder() const { return m_folder; }
    QString installedFolder() const;
    // The file a listed name plays: the user's, else the installed one.
    QString pathOf(const QString &name) const;
    // The file names listed: names without an extension only.
    QStringList fileNames() const;
    void refresh();
    bool selectFile(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Runs a command whose boxes must answer while the main window is disabled: a box belongs to
    // the main window, and a disabled parent disables its boxes.
    void guarded(const std::function<void()> &command);
    QString selectedName() const;

    Host *m_host;
    MacroCommands *m_commands;
    MainWindowLock *m_lock;
    QString m_folder;
    QListWidget *m_files;
    QPushButton *m_load;
    QPushButton *m_delete;
    QPushButton *m_cancel;
    QTimer *m_timer1;
};
