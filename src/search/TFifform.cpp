/*
 * Lets the user pick files by drive, folder and filter, gather them in a search list, and replace
 * one text by another in them. setDirectory is the centre of the browsing half: it stores
 * m_directory, then refills the folder and file lists from it, whether the call came from the
 * drive box, the folder list or showEvent. Button states are polled by a timer that runs while the
 * window is shown, and the same tick records the list row that remClick removes. repClick hands
 * the texts and paths to a FileReplacer, follows its progress and reports one outcome.
 */
#include "search/TFifform.h"

#include "base/SkinMessage.h"
#include "base/Host.h"
#include "document/Document.h"
#include "search/FileReplacer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>

namespace {

// One entry of the filter box. The caption is only marked for translation here and goes through
// tr() when the box is filled; the masks are separated by semicolons.
struct Filter
{
    const char *caption;
    const char *masks;
};

// The order matters twice: the box is filled in this order, so its index is also the index here,
// and entry 0 is what filterMasks falls back to.
const Filter kFilters[] = {
    {QT_TRANSLATE_NOOP("TFifform", "All Supported Types"), "*.htm;*.html;*.php;*.php3;*.php4;*.txt;*.sql"},
    {QT_TRANSLATE_NOOP("TFifform", "HTML Files (*.htm;*.html)"), "*.htm;*.html"},
    {QT_TRANSLATE_NOOP("TFifform", "PHP Files (*.php;*.php3;*.php4)"), "*.php;*.php3;*.php4"},
    {QT_TRANSLATE_NOOP("TFifform", "Text Files (*.txt)"), "*.txt"},
    {QT_TRANSLATE_NOOP("TFifform", "SQL Files (*.sql)"), "*.sql"},
    {QT_TRANSLATE_NOOP("TFifform", "JavaScript Files(*.js)"), "*.js"},
    {QT_TRANSLATE_NOOP("TFifform", "All Files"), "*.*"},
};

// Item data that holds the full path in the folder list and the search list, whose visible texts
// are indented or bare names.
constexpr int kPathRole = Qt::UserRole;

} // namespace

TFifform::TFifform(Host *host)
    : QDialog(host->mainWindow()),
      m_host(host)
{
    setObjectName(QStringLiteral("Fifform"));
    setWindowTitle(tr("Find/Replace In All Files"));
    // The main window takes no input while this window is up.
    setWindowModality(Qt::ApplicationModal);
    createControls();
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &TFifform::Timer1Timer);
    // The timer starts only in showEvent, so this one call gives the buttons their state until
    // then.
    Timer1Timer();
    host->registerAction(QStringLiteral("FindInFiles1"), tr("Find/Replace &In Files"), QKeySequence(),
                         QStringLiteral("Edit"), [this] { findinfilesmenuClick(); });
}

// Builds the controls first and connects them afterwards. Adding the first filter makes the box's
// index go from -1 to 0, which would otherwise call fillFiles before the file list exists.
void TFifform::createControls()
{
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    m_filedrive = new QComboBox(this);
    named(m_filedrive, "filedrive");
    m_filedir = new QListWidget(this);
    named(m_filedir, "filedir");
    m_filefilter = new QComboBox(this);
    named(m_filefilter, "filefilter");
    for (const Filter &filter : kFilters)
        m_filefilter->addItem(tr(filter.caption));
    m_filefile = new QListWidget(this);
    named(m_filefile, "filefile");
    m_filefile->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_filefile->setSortingEnabled(true);
    m_list = new QListWidget(this);
    named(m_list, "list");
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto memo = [this, &named](const char *name) {
        auto *edit = new PlainTextBox(this);
        named(edit, name);
        return edit;
    };
    m_fmemo = memo("fmemo");
    m_rmemo = memo("rmemo");
    m_ignorecase = new QCheckBox(tr("Ignore Case"), this);
    named(m_ignorecase, "ignorecase");
    m_ignorecase->setChecked(true);
    auto button = [this, &named](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        named(b, name);
        // A push button in a dialog is an auto-default button unless told otherwise, and Enter
        // pressed in one of the lists could then click it.
        b->setAutoDefault(false);
        return b;
    };
    m_add = button("add", tr("Add To File Search List >>"));
    m_rem = button("rem", tr("<< Remove From File Search List"));
    m_rep = button("rep", tr("Replace All"));
    m_cancel = button("bsSkinButton2", tr("Cancel"));

    // activated comes only from the user's choice, not from setCurrentIndex, so setDirectory can
    // move the drive box without being called again.
    connect(m_filedrive, &QComboBox::activated, this, [this](int index) {
        setDirectory(m_filedrive->itemData(index).toString());
    });
    // The path is copied out of the item before the call, because fillFolders clears the list and
    // so deletes the item.
    connect(m_filedir, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        setDirectory(item->data(kPathRole).toString());
    });
    connect(m_filefilter, &QComboBox::currentIndexChanged, this, &TFifform::filefilterChange);
    connect(m_add, &QPushButton::clicked, this, &TFifform::addClick);
    connect(m_rem, &QPushButton::clicked, this, &TFifform::remClick);
    connect(m_rep, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { repClick(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &TFifform::bsSkinButton2Click);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_filedrive, 0, 0);
    grid->addWidget(m_filedir, 1, 0);
    grid->addWidget(m_filefilter, 2, 0);
    grid->addWidget(m_filefile, 0, 1, 3, 1);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_add);
    middle->addWidget(m_rem);
    middle->addStretch();
    grid->addLayout(middle, 0, 2, 3, 1);
    grid->addWidget(m_list, 0, 3, 3, 1);
    grid->addWidget(new QLabel(tr("Find :"), this), 3, 0);
    grid->addWidget(m_fmemo, 4, 0, 1, 4);
    grid->addWidget(new QLabel(tr("Replace with:"), this), 5, 0);
    grid->addWidget(m_rmemo, 6, 0, 1, 4);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_ignorecase);
    bottom->addStretch();
    bottom->addWidget(m_rep);
    bottom->addWidget(m_cancel);
    grid->addLayout(bottom, 7, 0, 1, 4);
    // Column 2, with the add and remove buttons, gets no stretch and keeps its natural width.
    for (int column : {0, 1, 3})
        grid->setColumnStretch(column, 1);
    m_filefile->setMinimumWidth(170);
    m_list->setMinimumWidth(170);
    resize(760, 500);
}

// Turns a filter index into name masks for QDir. Index 1 gives "*.htm" and "*.html"; an index
// outside the table, such as the -1 of a box without a selection, is treated as 0.
QStringList TFifform::filterMasks(int index)
{
    if (index < 0 || index >= int(std::size(kFilters)))
        index = 0;
    QStringList masks = QString::fromLatin1(kFilters[index].masks).split(QLatin1Char(';'));
    // "*.*" means every file, also one without an extension.
    masks.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
    return masks;
}

// Lists each ready volume once by its root path. The text is in native form, but the item data
// keeps Qt's form, since setDirectory looks the root up by comparing it with QStorageInfo's
// rootPath.
void TFifform::fillDrives()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    roots.sort();
    m_filedrive->clear();
    for (const QString &root : std::as_const(roots))
        m_filedrive->addItem(QDir::toNativeSeparators(root), root);
}

// A path that is not an existing folder is ignored, and the lists stay as they were. m_directory
// must be set before the fill methods run, as both read it.
void TFifform::setDirectory(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    m_directory = info.absoluteFilePath();
    // The drives and folders are read on first use, not at start-up.
    if (m_filedrive->count() == 0)
        fillDrives();
    // When the folder's volume is not in the box, findData gives -1 and the box keeps its current
    // drive.
    const int drive = m_filedrive->findData(QStorageInfo(m_directory).rootPath());
    if (drive >= 0)
        m_filedrive->setCurrentIndex(drive);
    fillFolders();
    fillFiles();
}

// Shows the path as an indented tree. For /srv/www the rows are "/", "srv" and "www", indented by
// 0, 2 and 4 spaces, and the folders inside www follow with 6. Activating a row of the way goes
// up, and activating one of the last group goes down.
void TFifform::fillFolders()
{
    m_filedir->clear();
    // The way down from the root, then the folders inside the current one.
    QStringList way;
    for (QDir dir(m_directory);; ) {
        way.prepend(dir.absolutePath());
        // cdUp fails at the root, which ends the loop with the root as the first element of way.
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &path : std::as_const(way)) {
        // fileName() of a root path is empty, so a root is shown by its whole path.
        const QString name = QDir(path).isRoot() ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, m_filedir);
        item->setData(kPathRole, path);
        ++depth;
    }
    // The last row of the way is the current folder. Its subfolders are appended below it, so the
    // row number stays right.
    m_filedir->setCurrentRow(int(way.size()) - 1);
    const QDir current(m_directory);
    for (const QString &sub : current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, m_filedir);
        item->setData(kPathRole, current.filePath(sub));
    }
}

void TFifform::fillFiles()
{
    m_filefile->clear();
    // An empty path would make QDir list the process's working directory. This happens when the
    // filter changes before a folder was set.
    if (m_directory.isEmpty())
        return;
    const QDir dir(m_directory);
    // QDir matches the masks without regard to case unless told otherwise, so "*.htm" also finds
    // "INDEX.HTM". The list widget sorts the names itself.
    for (const QString &name : dir.entryList(filterMasks(m_filefilter->currentIndex()), QDir::Files))
        m_filefile->addItem(name);
}

void TFifform::filefilterChange(int)
{
    fillFiles();
}

void TFifform::findinfilesmenuClick()
{
    show();
    raise();
    activateWindow();
}

// Each showing goes to the folder of the current document if it has a file; otherwise the last
// folder stays, and the working directory serves only when there is none yet. The tick is run once
// by hand so that the buttons are right at once, not 100 ms later.
void TFifform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Document *document = &m_host->document();
    if (document->hasFile())
        setDirectory(QFileInfo(document->FileName()).absolutePath());
    else if (m_directory.isEmpty())
        setDirectory(QDir::currentPath());
    Timer1Timer();
    m_timer->start();
}

// Hiding stops the polling but clears nothing: the search list and both texts are still there at
// the next showing.
void TFifform::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QDialog::hideEvent(event);
}

void TFifform::addClick()
{
    QListWidgetItem *current = m_filefile->currentItem();
    // An item can remain current after Ctrl+click has deselected it, so being current is not
    // enough.
    if (!current || !current->isSelected())
        return;
    addSearchFile(QDir(m_directory).filePath(current->text()));
}

// Files of the same name from different folders look alike in the list, so the tooltip shows the
// full path. Duplicates are not filtered out: a path added twice has two entries.
void TFifform::addSearchFile(const QString &path)
{
    auto *entry = new QListWidgetItem(QFileInfo(path).fileName(), m_list);
    entry->setData(kPathRole, path);
    entry->setToolTip(QDir::toNativeSeparators(path));
}

// takeItem hands the item over to the caller, hence the delete. Resetting the index makes a second
// click before the next tick do nothing, since takeItem(-1) returns null and deleting null has no
// effect.
void TFifform::remClick()
{
    delete m_list->takeItem(m_selectedIndex);
    m_selectedIndex = -1;
}

QStringList TFifform::searchFiles() const
{
    QStringList paths;
    for (int i = 0; i < m_list->count(); ++i)
        paths << m_list->item(i)->data(kPathRole).toString();
    return paths;
}

// Replace All needs at least one listed file and a text to find. The search list allows a single
// selection, so the first selected item is the only one; m_selectedIndex is -1 when there is none.
void TFifform::Timer1Timer()
{
    m_add->setEnabled(!m_directory.isEmpty());
    m_rep->setEnabled(m_list->count() > 0 && !m_fmemo->isEmpty());
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    m_selectedIndex = selected.isEmpty() ? -1 : m_list->row(selected.constFirst());
    m_rem->setEnabled(m_selectedIndex >= 0);
}

// Runs the replacement over the listed files in the foreground, then shows exactly one message.
// The cases are tested in order: stopped early, some files left unchanged, nothing found, success.
void TFifform::repClick()
{
    const FileReplacer replacer(m_fmemo->toPlainText(), m_rmemo->toPlainText(), m_ignorecase->isChecked());
    const QStringList paths = searchFiles();
    QProgressDialog progress(tr("Replacing in the listed files..."), tr("Cancel"), 0, int(paths.size()), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(400);
    QStringList unencodable;
    qint64 replacements = 0;
    // The callback returns false once Cancel was pressed, which ends the run early. setValue on a
    // modal progress dialog also processes pending events; without that the click would not arrive
    // while this call is busy.
    const int done = replacer.run(paths, [&](int doneSoFar) {
        progress.setValue(doneSoFar);
        return !progress.wasCanceled();
    }, &unencodable, &replacements);
    progress.reset();
    for (QString &path : unencodable)
        path = QDir::toNativeSeparators(path);
    const QString unchangedFiles = unencodable.join(QLatin1Char('\n'));
    // Tested first because the later messages speak about the whole list. With 5 files and a stop
    // after 3, the text says 3 of 5 and also names any files left unchanged until then.
    if (done < paths.size()) {
        QString stopped = tr("Stopped after %1 of %2 files; the files processed so far keep their changes.")
                              .arg(done).arg(paths.size());
        if (!unencodable.isEmpty())
            stopped += QLatin1String("\n\n")
                       + tr("Left unchanged, because the replacement holds characters that their 8-bit code page "
                            "cannot hold:\n%1").arg(unchangedFiles);
        m_host->bsSkinMessage1().information(stopped);
        return;
    }
    // Comes before the test for zero replacements: if these were the only files with the text, the
    // count could be 0, and saying that no file holds it would be untrue.
    if (!unencodable.isEmpty()) {
        m_host->bsSkinMessage1().information(
            tr("Files have been processed, except these, left unchanged because the replacement holds characters "
               "that their 8-bit code page cannot hold:\n%1").arg(unchangedFiles));
        return;
    }
    if (replacements == 0) {
        m_host->bsSkinMessage1().information(
            paths.size() == 1 ? tr("The listed file does not hold the text to find; it was not changed.")
                              : tr("None of the %1 listed files holds the text to find; no file was changed.")
                                    .arg(paths.size()));
        return;
    }
    m_host->bsSkinMessage1().information(tr("Files have been successfully processed"));
}
