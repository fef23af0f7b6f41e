#pragma once

#include "editing/PlainTextBox.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QTimer;
class Host;

// "Find/Replace In All Files": replaces a text by another in a list of files put together by
// browsing drives and folders. Created hidden at start-up; "Find/Replace &In Files" shows it.
class TFifform : public QDialog
{
    Q_OBJECT

public:
    explicit TFifform(Host *host);

    QComboBox *filedrive() const { return m_filedrive; }
    QListWidget *filedir() const { return m_filedir; }
    QComboBox *filefilter() const { return m_filefilter; }
    QListWidget *filefile() const { return m_filefile; }
    QListWidget *list() const { return m_list; }
    PlainTextBox *fmemo() const { return m_fmemo; }
    PlainTextBox *rmemo() const { return m_rmemo; }
    QCheckBox *ignorecase() const { return m_ignorecase; }
    QPushButton *add() const { return m_add; }
    QPushButton *rem() const { return m_rem; }
    QPushButton *rep() const { return m_rep; }

    // The folder the folder and file lists show ("" before any).
    QString directory() const { return m_directory; }
    // Shows folder in the folder list and its files in the file list; the drive follows.
    void setDirectory(const QString &folder);
    // Appends a file to the file search list, shown by its bare name.
    void addSearchFile(const QString &path);
    // The file search list's files, each with its folder, in list order.
    QStringList searchFiles() const;
    // The masks of a filter entry.
    static QStringList filterMasks(int index);

    void findinfilesmenuClick();
    void filefilterChange(int index);
    void addClick();
    void remClick();
    void repClick();
    void Timer1Timer();
    void bsSkinButton2Click() { hide(); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createControls();
    void fillDrives();
    void fillFolders();
    void fillFiles();

    Host *m_host;
    QString m_directory;
    int m_selectedIndex = -1;
    QComboBox *m_filedrive = nullptr;
    QListWidget *m_filedir = nullptr;
    QComboBox *m_filefilter = nullptr;
    QListWidget *m_filefile = nullptr;
    QListWidget *m_list = nullptr;
    PlainTextBox *m_fmemo = nullptr;
    PlainTextBox *m_rmemo = nullptr;
    QCheckBox *m_ignorecase = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_rem = nullptr;
    QPushButton *m_rep = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer *m_timer = nullptr;
};
