/*
 * Connects the File menu, a backup timer, the explorer panel and the crash journal to the one
 * document and editor that the host owns. The constructor does the wiring; after that, control
 * arrives through menu actions, the host's tick, the backup timer and the document's signals.
 * Recovery runs once, after the main window has first shown, and takes each piece of leftover work
 * through the save prompt before it replaces the document. The journal of the current run is
 * removed on the tick as soon as the editor is no longer modified.
 */
#include "doccommands/DocumentCommands.h"

#include "base/Icons.h"
#include "base/AppError.h"
#include "base/ExPanel.h"
#include "base/FileDialogs.h"
#include "base/Host.h"
#include "base/SafeWrite.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "document/ExportWriter.h"
#include "document/Highlighters.h"
#include "document/RecentFiles.h"
#include "document/UnsavedJournal.h"
#include "editing/Editor.h"
#include "doccommands/FileExplorer.h"
#include "doccommands/Tprintform.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace {

// In milliseconds. The message in Timer2Timer names the 10 seconds in its text, so the two must
// change together.
constexpr int kBackupInterval = 10000;
const char *const kHtmlFilter = "HTML Documents (*.htm,*.html)|*.htm;*.html";
const char *const kRtfFilter = "Rich Text Format Documents (*.rtf)|*.rtf";

// Calls back once the watched window has shown and its own show handling is over.
class AfterFirstShow : public QObject
{
public:
    // The window becomes the parent, so this object needs no other owner and goes away with the
    // window.
    AfterFirstShow(QWidget *window, std::function<void()> run) : QObject(window), m_run(std::move(run))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Later shows, such as a restore after hiding, must not run the callback again. The flag
        // and the removal of the filter both see to that.
        if (event->type() == QEvent::Show && !m_done) {
            m_done = true;
            watched->removeEventFilter(this);
            // A zero timer runs only once control is back in the event loop, after the window has
            // handled the show event. With this object as context, the call is dropped if the
            // window is destroyed first.
            QTimer::singleShot(0, this, [this] { m_run(); });
        }
        // False lets the event go on to the window, which still has to handle it.
        return false;
    }

private:
    std::function<void()> m_run;
    bool m_done = false;
};

} // namespace

// The main window is the QObject parent and so decides the lifetime; the timer and the journal are
// children of this object in turn.
DocumentCommands::DocumentCommands(Host *host, std::function<bool()> backupEnabled)
    : QObject(host->mainWindow()), m_host(host), m_backupEnabled(std::move(backupEnabled))
{
    setObjectName(QStringLiteral("documentCommands"));
    Document &document = host->document();
    Editor &editor = host->editor();

    m_expfile = new FileDialog(FileDialog::Save, QStringLiteral("expfile"), host->mainWindow());
    m_explorer = new FileExplorer(host);
    if (ExPanel *panel = host->panel(Host::Panel::Explorer))
        panel->setContent(m_explorer);

    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(kBackupInterval);
    connect(m_timer2, &QTimer::timeout, this, &DocumentCommands::Timer2Timer);
    m_timer2->start();

    m_journal = new UnsavedJournal(&editor, &document, this);
    connect(&editor, &Editor::documentChanged, m_journal, &UnsavedJournal::noteChange);
    // The user relies on the journal without seeing it: a failure is said once, and again only
    // after the journal has worked in between.
    connect(m_journal, &UnsavedJournal::written, this, [this](const QString &error) {
        // An empty error means the journal was written. The sequence fail, fail, success, fail
        // therefore gives two messages: one for the first failure and one for the last.
        if (error.isEmpty()) {
            m_journalFailureShown = false;
        } else if (!m_journalFailureShown) {
            m_journalFailureShown = true;
            m_host->bsSkinMessage1().error(
                tr("Unsaved changes cannot be kept for recovery after a crash: %1\n\nSave your work to keep it.")
                    .arg(error));
        }
    });

    connect(&document, &Document::fileOpened, this, [this](const QString &name) {
        // Unwritable settings never stop an open; the document has told the user about them once.
        try {
            RecentFiles::SaveRecent(name);
        } catch (const AppError &) {
        }
        // Outside the try block, so the explorer follows the opened file even when the recent list
        // could not be saved.
        m_explorer->setFolder(QFileInfo(name).absolutePath());
    });
    registerActions();
    host->registerTick([this] {
        Updaterecentmenu();
        m_explorer->attachPopright();
        // Saved, or replaced by another document: the journal has nothing left to keep.
        if (!m_host->editor().isModified() && !m_journal->path().isEmpty())
            m_journal->remove();
    });
    // The mask and the starting folder are left to this creation step instead of being set in the
    // constructor. Opening a file moves the explorer to that file's folder later.
    host->registerCreateStep(CreateStep::ExplorerMask, [this] {
        m_explorer->applyMask();
        m_explorer->setFolder(QDir::currentPath());
    });
    new AfterFirstShow(host->mainWindow(), [this] { offerRecovery(); });
}

DocumentCommands::~DocumentCommands() = default;

void DocumentCommands::registerActions()
{
    Host *host = m_host;
    // The recent-file items stay hidden until the recent list fills them (Updaterecentmenu).
    m_recentSeparator = host->registerAction(QStringLiteral("filesep"), QString(), QKeySequence(), QStringLiteral("File"), [] {});
    m_recentSeparator->setSeparator(true);
    m_recentSeparator->setVisible(false);
    for (int k = 1; k <= 4; ++k) {
        // k is captured by value, so each item keeps its own number: file1 calls fileClick(1) and
        // is stored at index 0.
        QAction *item = host->registerAction(QStringLiteral("file%1").arg(k), QString(), QKeySequence(),
                                             QStringLiteral("File"), [this, k] { fileClick(k); });
        item->setVisible(false);
        m_recentItems[k - 1] = item;
    }
    host->registerAction(QStringLiteral("prntset"), tr("Print Setup"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P),
                         QStringLiteral("File"), [this] { m_printform->prntsetExecute(); });
    QAction *print = host->registerAction(QStringLiteral("FilePrintCmd"), tr("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                          QStringLiteral("File"), [this] { FilePrintCmdExecute(); });
    print->setIcon(Icons::standard(QStyle::SP_FileDialogDetailedView));
    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton10"), print, tr("Print current file"));
    host->registerAction(QStringLiteral("exphtml"), tr("Export to &HTML"), QKeySequence(), QStringLiteral("File"),
                         [this] { exphtmlExecute(); });
    host->registerAction(QStringLiteral("expRTF"), tr("Export to &RTF"), QKeySequence(), QStringLiteral("File"),
                         [this] { expRTFExecute(); });
}

// Until this has run there is no print form, and FilePrintCmdExecute does nothing.
void DocumentCommands::createTprintform()
{
    m_printform = new Tprintform(m_host);
}

void DocumentCommands::Updaterecentmenu()
{
    const QStringList recent = RecentFiles::entries();
    // This runs on every tick, so the menu is touched only when the list differs from the one last
    // shown. The stored list starts empty, which lets the first filled list through.
    if (recent == m_shownRecent)
        return;
    m_shownRecent = recent;
    for (int k = 4; k >= 1; --k) {
        QAction *item = m_recentItems[k - 1];
        // The list is indexed without a size check, so entries() has to return at least four
        // strings, with unused places empty. Items for empty places are skipped.
        if (recent[k - 1].isEmpty())
            continue;
        item->setText(RecentFiles::caption(k, recent[k - 1]));
        item->setVisible(true);
    }
    if (!recent[0].isEmpty())
        m_recentSeparator->setVisible(true);
}

void DocumentCommands::fileClick(int k)
{
    m_host->document().CheckFileSave();
    // value() gives an empty string for a position outside the list, and then nothing is opened.
    const QString path = RecentFiles::entries().value(k - 1);
    if (!path.isEmpty())
        m_host->document().PerformFileOpen(path);
}

void DocumentCommands::Timer2Timer()
{
    // A missing backupEnabled function counts as switched off. The change serial is passed along
    // with the modified flag, and the callback is used only to report a message to the user.
    m_backup.Timer2Timer(m_backupEnabled && m_backupEnabled(), m_host->editor().isModified(),
                         m_host->editor().changeSerial(), m_host->document(),
                         [this](const QString &message) {
        m_host->bsSkinMessage1().error(
            tr("%1\n\nThe backup is tried again every 10 seconds; you are told again only after one has succeeded.")
                .arg(message));
    });
}

void DocumentCommands::exphtmlExecute()
{
    exportDocument(Format::Html);
}

void DocumentCommands::expRTFExecute()
{
    exportDocument(Format::Rtf);
}

void DocumentCommands::exportDocument(Format format)
{
    Editor &editor = m_host->editor();
    // The exporters read every byte's style, also of text the view has never shown.
    editor.ensureStyled(0, editor.length());
    // The whole export is built in memory before the dialog opens, so an exporter that throws does
    // so before a name is asked for, and cancelling leaves the disk untouched.
    const QByteArray bytes = format == Format::Html ? ExportWriter::html(editor) : ExportWriter::rtf(editor);
    m_expfile->filter = QString::fromLatin1(format == Format::Html ? kHtmlFilter : kRtfFilter);
    m_expfile->filterIndex = 1;
    if (!m_expfile->execute())
        return;
    QString target = m_expfile->fileName;
    // "page" becomes "page.html" or "page.rtf" by format, while "page.v2" already has a suffix and
    // stays as typed.
    if (QFileInfo(target).suffix().isEmpty())
        target += format == Format::Html ? QStringLiteral(".html") : QStringLiteral(".rtf");
    // The dialog does not ask about the name with the extension added, so the program asks.
    if (QFileInfo::exists(target)) {
        const auto answer = m_host->bsSkinMessage1().messageDlg(tr("OK to overwrite %1").arg(target),
                                                                 SkinMessage::Confirmation, SkinMessage::YesNoCancel);
        // No and Cancel both end the export here, before anything is written.
        if (answer != SkinMessage::Yes)
            return;
    }
    try {
        SafeWrite::write(target, bytes);
    } catch (...) {
        // The dialog drops its choice when the write fails, and the error is passed on for the
        // caller to report.
        m_expfile->forgetChoice();
        throw;
    }
}

void DocumentCommands::FilePrintCmdExecute()
{
    if (m_printform)
        m_printform->show();
}

void DocumentCommands::offerRecovery()
{
    if (m_recoveryOffered)
        return;
    // Set before the first question: the message dialogs can process events while open, and a
    // second call must not offer the same work twice.
    m_recoveryOffered = true;
    std::vector<UnsavedJournal::Orphan> orphans = UnsavedJournal::orphans();
    for (UnsavedJournal::Orphan &orphan : orphans) {
        // An untitled document has no path, so its name is shown as it stands.
        const QString name = orphan.fileName == Document::untitled() ? orphan.fileName
                                                                     : QDir::toNativeSeparators(orphan.fileName);
        const auto answer = m_host->bsSkinMessage1().messageDlg(
            tr("Recover unsaved changes to %1?\n\nYes opens them as a modified document (nothing is written to the "
               "file until you save). No discards them. Cancel asks again at the next start.").arg(name),
            SkinMessage::Confirmation, SkinMessage::YesNoCancel);
        if (answer == SkinMessage::Cancel) {
            UnsavedJournal::keep(orphan);
            // Cancel covers this one item only; the loop goes on to ask about the next.
            continue;
        }
        if (answer == SkinMessage::No) {
            UnsavedJournal::drop(orphan);
            continue;
        }
        // Turns true only as the last step of the guarded block, so leaving it early for whatever
        // reason counts as not recovered.
        bool recovered = false;
        m_host->runGuarded([&] {
            Document &document = m_host->document();
            Editor &editor = m_host->editor();
            // With two items to recover, the first leaves the document modified, so the prompt
            // before the second gives the user the chance to save it.
            document.CheckFileSave();
            const QByteArray text = UnsavedJournal::text(orphan);
            // The recovered text goes on top of the file as one change: the document is modified,
            // and Undo shows the file as it was saved.
            const QFileInfo saved(orphan.fileName);
            if (saved.isFile()) {
                document.PerformFileOpen(saved.absoluteFilePath());
            } else {
                // No file is opened on this path, so the signal is sent by hand before the
                // document is emptied.
                emit document.aboutToOpen();
                document.blank();
            }
            editor.setLineBreakStyle(orphan.breaks);
            // With everything selected, the insertion replaces the saved text instead of adding to
            // it.
            editor.selectAll();
            editor.InsertPlainText(text.constData(), text.size());
            editor.goToPosition(0);
            if (orphan.eightBit)
                editor.setFileEncoding(DocumentText::FileEncoding::EightBit);
            // Needed above all when the file no longer exists: the blank document takes the lost
            // file's name, and the highlighter is then chosen from that name.
            document.SetFileName(orphan.fileName);
            document.combohighChange(Highlighters::chooserIndexForFile(orphan.fileName));
            recovered = true;
        });
        // The leftover work is given up only after a complete recovery; otherwise it is kept, so a
        // failure part-way loses nothing.
        if (recovered) {
            UnsavedJournal::drop(orphan);
            m_journal->writeNow();
        } else {
            UnsavedJournal::keep(orphan);
        }
    }
}
