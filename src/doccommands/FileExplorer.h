#pragma once

#include <QWidget>

class Host;
class QAction;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QMenu;

// The file explorer of the panel bsSkinExPanel2: the drive chooser `filedrive` (the mount points
// and the home folder stand for drives), the filter chooser `filefilter`, the folder list
// `filedir` and the file list `filefile` with its context menu `popright`. The folder shown is the
// process's current folder, so relative paths elsewhere resolve against it.
class FileExplorer : public QWidget
{
    Q_OBJECT

public:
    explicit FileExplorer(Host *host, QWidget *parent = nullptr);

    static const char *const kFilter;

    QString folder() const { return m_folder; }
    // Shows path's folder (and its drive) and makes it the current folder.
    void setFolder(const QString &path);
    // The file list's mask from the filter chooser's current entry.
    void applyMask();
    // The path of the file selected in the file list, empty when none.
    QString selectedFile() const;
    QStringList files() const;

    void fOpenClick();
    void fDeleteClick();
    // The tick: popright belongs to the file list only while a file is selected.
    void attachPopright();

    QComboBox *filedrive() const { return m_drive; }
    QComboBox *filefilter() const { return m_filter; }
    QListWidget *filedir() const { return m_dirs; }
    QListWidget *filefile() const { return m_files; }
    QMenu *popright() const { return m_popright; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillDrives();
    void readFolders();
    void readFiles();
    QString driveOf(const QString &path) const;

    Host *m_host;
    QComboBox *m_drive;
    QComboBox *m_filter;
    QListWidget *m_dirs;
    QListWidget *m_files;
    QMenu *m_popright;
    QString m_folder;
    QStringList m_masks;
    bool m_popupAttached = false;
};
