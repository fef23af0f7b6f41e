/*
 * Browses the disk one folder at a time and opens or deletes the file selected in it. Activating a
 * drive or a folder leads to setFolder, which stores m_folder and then has readFolders and
 * readFiles rebuild both lists from it, while a new mask rebuilds the file list alone. List items
 * and drive entries carry their full path as data, so the text shown is never parsed back into a
 * path. Open and Delete take their target from selectedFile and do nothing when it is empty.
 */
#include "doccommands/FileExplorer.h"

#include "base/Icons.h"
#include "base/AppError.h"
#include "base/FileDialogs.h"
#include "base/Host.h"
#include "base/SkinMessage.h"
#include "document/Document.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QVBoxLayout>

// Labels and masks alternate, separated by bars, and the patterns within a mask are separated by
// semicolons. A new entry needs both halves, or every later label would be paired with the wrong
// mask.
const char *const FileExplorer::kFilter =
    "All Supported Types|*.htm;*.html;*.php;*.php3;*.php4;*.txt;*.sql|HTML Files (*.htm;*.html)|*.htm;*.html|"
    "PHP Files (*.php;*.php3;*.php4)|*.php;*.php3;*.php4|Text Files (*.txt)|*.txt|SQL Files (*.sql)|*.sql|"
    "JavaScript Files(*.js)|*.js|All Files|*.*";

namespace {

// Holds the path with forward slashes, as Qt's file classes take it; the item's text may be
// indented or only a file name.
constexpr int kPathRole = Qt::UserRole;

} // namespace

FileExplorer::FileExplorer(Host *host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("fileexplorer"));
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("filedrive"));
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("filefilter"));
    m_dirs = new QListWidget(this);
    m_dirs->setObjectName(QStringLiteral("filedir"));
    m_dirs->setFixedHeight(168);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("filefile"));
    // Mouse events of a scrolling view arrive at its viewport, so a filter on the list itself
    // would not see the double clicks.
    m_files->viewport()->installEventFilter(this);
    // The panel is 150 wide: long paths and filter names must not widen it.
    for (QComboBox *box : {m_drive, m_filter}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
    }

    const QStringList parts = QString::fromLatin1(kFilter).split(QLatin1Char('|'));
    // Entry n of the chooser gets mask n of m_masks: parts 2 and 3 become entry 1. The bound i + 1
    // drops a last label that has no mask.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        m_filter->addItem(parts[i]);
        m_masks << parts[i + 1];
    }
    m_filter->setCurrentIndex(0);

    m_popright = new QMenu(this);
    m_popright->setObjectName(QStringLiteral("popright"));
    QAction *open = m_popright->addAction(tr("Open"));
    open->setObjectName(QStringLiteral("fOpen"));
    m_popright->addSeparator();
    QAction *remove = m_popright->addAction(tr("Delete"));
    remove->setObjectName(QStringLiteral("fDelete"));
    connect(open, &QAction::triggered, this, [this] { m_host->runGuarded([this] { fOpenClick(); }); });
    connect(remove, &QAction::triggered, this, [this] { m_host->runGuarded([this] { fDeleteClick(); }); });
    // Matches the initial false of m_popupAttached. The signal connected next is emitted only
    // under the custom policy, which attachPopright switches on.
    m_files->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_files, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popright->popup(m_files->viewport()->mapToGlobal(pos)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_drive);
    layout->addWidget(m_filter);
    layout->addWidget(m_dirs);
    layout->addWidget(m_files, 1);

    fillDrives();
    // The signal activated comes from the user's choice alone, so the setCurrentIndex call in
    // setFolder does not lead back here.
    connect(m_drive, &QComboBox::activated, this, [this](int index) { setFolder(m_drive->itemData(index).toString()); });
    // Connected after the entries were added, since adding the first one already changes the
    // current index.
    connect(m_filter, &QComboBox::currentIndexChanged, this, &FileExplorer::applyMask);
    connect(m_dirs, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setFolder(item->data(kPathRole).toString()); });
    connect(m_files, &QListWidget::itemActivated, this, [this] { m_host->runGuarded([this] { fOpenClick(); }); });
}

void FileExplorer::fillDrives()
{
    // The home folder comes first and stays there: the sort below starts at the second entry.
    QStringList roots{QDir::homePath()};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // The home folder can itself be a mount point; the contains test keeps it from being
        // listed twice.
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    std::sort(roots.begin() + 1, roots.end());
    for (const QString &root : roots)
        m_drive->addItem(QDir::toNativeSeparators(root), root);
}

// Picks the longest root that holds the path, since mount points nest: with "/" and "/mnt/data" as
// roots, "/mnt/data/x" belongs to the second although both contain it.
QString FileExplorer::driveOf(const QString &path) const
{
    QString best;
    for (int i = 0; i < m_drive->count(); ++i) {
        const QString root = m_drive->itemData(i).toString();
        // The slash is added before comparing so that only whole names match: "/mnt/database" is
        // not inside "/mnt/data".
        const bool inside = path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (inside && root.size() > best.size())
            best = root;
    }
    return best.isEmpty() ? QStringLiteral("/") : best;
}

void FileExplorer::setFolder(const QString &path)
{
    // Absolute and cleaned, so that different spellings of a folder compare equal with m_folder. A
    // relative path is resolved against the process's current folder.
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    // A path that is no folder leaves the lists, the chooser and the current folder as they were.
    if (!QFileInfo(folder).isDir())
        return;
    // Compared before m_folder is overwritten. The same folder again still resets the current
    // folder and the drive, but does not read the disk for the lists.
    const bool changed = folder != m_folder;
    m_folder = folder;
    QDir::setCurrent(folder);
    const int drive = m_drive->findData(driveOf(folder));
    if (drive >= 0)
        m_drive->setCurrentIndex(drive);
    if (changed) {
        readFolders();
        readFiles();
    }
}

void FileExplorer::applyMask()
{
    readFiles();
}

void FileExplorer::readFolders()
{
    m_dirs->clear();
    const QString drive = driveOf(m_folder);
    // The way down from the drive to the folder, then the folder's own subfolders, indented as a
    // tree: activating any of them goes there.
    QStringList chain;
    // Climbs from the folder to its drive, prepending, so the drive ends up first. For
    // "/mnt/data/a/b" on "/mnt/data" the chain has three entries at depths 0, 1 and 2, and the
    // subfolders follow at depth 3, six spaces in.
    for (QString p = m_folder; p.size() >= drive.size(); p = QFileInfo(p).path()) {
        chain.prepend(p);
        // The parent of "/" is "/" again, so without this stop the loop would not end there.
        if (p == drive || p == QLatin1String("/"))
            break;
    }
    int depth = 0;
    for (const QString &p : chain) {
        const QString name = p == drive ? QDir::toNativeSeparators(p) : QFileInfo(p).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, m_dirs);
        item->setData(kPathRole, p);
        item->setIcon(Icons::standard(QStyle::SP_DirOpenIcon));
        ++depth;
    }
    // The last row is the shown folder itself only until the subfolders are added, so it is
    // selected here.
    m_dirs->setCurrentRow(m_dirs->count() - 1);
    const QFileInfoList subfolders =
        QDir(m_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : subfolders) {
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + info.fileName(), m_dirs);
        item->setData(kPathRole, info.absoluteFilePath());
        item->setIcon(Icons::standard(QStyle::SP_DirClosedIcon));
    }
}

void FileExplorer::readFiles()
{
    m_files->clear();
    if (m_folder.isEmpty())
        return;
    const int index = std::max(0, m_filter->currentIndex());
    QStringList patterns = m_masks.value(index).split(QLatin1Char(';'));
    // Qt's wildcard would demand a dot in the name, which hides files such as "Makefile"; a lone
    // star matches them too.
    if (patterns == QStringList{QStringLiteral("*.*")})
        patterns = {QStringLiteral("*")};
    const QFileInfoList entries = QDir(m_folder).entryInfoList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : entries) {
        auto *item = new QListWidgetItem(info.fileName(), m_files);
        item->setData(kPathRole, info.absoluteFilePath());
    }
}

QString FileExplorer::selectedFile() const
{
    const QListWidgetItem *item = m_files->currentItem();
    // A current item need not be a selected one, so both are required before a file can be opened
    // or deleted.
    return item && item->isSelected() ? item->data(kPathRole).toString() : QString();
}

QStringList FileExplorer::files() const
{
    QStringList names;
    for (int i = 0; i < m_files->count(); ++i)
        names << m_files->item(i)->text();
    return names;
}

void FileExplorer::fOpenClick()
{
    const QString path = selectedFile();
    if (path.isEmpty())
        return;
    // Comes before the open so that an exception thrown here leaves the other file unopened. The
    // path is a copy and does not depend on the list item any more.
    m_host->document().CheckFileSave();
    m_host->document().PerformFileOpen(path);
}

void FileExplorer::fDeleteClick()
{
    const QString path = selectedFile();
    if (path.isEmpty())
        return;
    const auto answer = m_host->bsSkinMessage1().messageDlg(tr("Are you sure to delete this file?"),
                                                             SkinMessage::Confirmation, SkinMessage::YesNoCancel);
    // No and Cancel both keep the file.
    if (answer != SkinMessage::Yes)
        return;
    QFile file(path);
    const bool removed = file.remove();
    // The list is read again before a failure is thrown, so it shows what is on the disk in either
    // case.
    readFiles();
    if (!removed)
        throw AppError(tr("Cannot delete file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

void FileExplorer::attachPopright()
{
    const bool attach = !selectedFile().isEmpty();
    // The policy is touched only when the selection appears or goes away, which keeps repeated
    // calls cheap.
    if (attach == m_popupAttached)
        return;
    m_popupAttached = attach;
    m_files->setContextMenuPolicy(attach ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

bool FileExplorer::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the list's own frame, outside the items, inserts the Basename snippet.
    if (watched == m_files->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The event was sent to the viewport, so its position is already in the coordinates that
        // itemAt expects.
        if (!m_files->itemAt(mouse->position().toPoint())) {
            if (QAction *basename = m_host->action(QStringLiteral("_Basename")))
                basename->trigger();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
