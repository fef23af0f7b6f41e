/*
 * Runs the main window: it builds the editor, the document and the panels, creates the subsystems
 * that add commands to them, and takes the program through start-up, ticks and closing. Subsystems
 * get the window itself and register actions and creation steps on it; FormCreate then runs the
 * steps. Messages raised before the window shows wait in lists that FormShow empties onto the
 * screen. User actions such as opening a dropped file or closing go through runGuarded, which
 * turns an exception into a message.
 */
#include "app/TForm1.h"

#include "accessories/Accessories.h"
#include "app/CommandRegistry.h"
#include "app/InterfaceLanguage.h"
#include "app/Skins.h"
#include "app/StatusPanels.h"
#include "app/WindowTick.h"
#include "base/ActionState.h"
#include "base/AppError.h"
#include "base/ExPanel.h"
#include "base/Icons.h"
#include "base/NativeName.h"
#include "base/ProgramPaths.h"
#include "base/SafeWrite.h"
#include "base/SkinInputDialog.h"
#include "base/SkinMessage.h"
#include "base/UserData.h"
#include "completion/CompletionCommands.h"
#include "doccommands/DocumentCommands.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/Highlighters.h"
#include "editing/Bookmarks.h"
#include "editing/EditCommands.h"
#include "editing/Editor.h"
#include "editing/SmallCommands.h"
#include "emmet/EmmetCommands.h"
#include "htmltools/HtmlTools.h"
#include "macros/MacroCommands.h"
#include "php/BrowserPage.h"
#include "php/PhpCommands.h"
#include "php/PublishServer.h"
#include "phpintel/LiveCheck.h"
#include "phpintel/PhpNavigation.h"
#include "prefs/Preferences.h"
#include "search/SearchCommands.h"
#include "settings/Installation.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"
#include "spelling/SpellCommands.h"
#include "toolpanel/ScriptInstaller.h"
#include "toolpanel/SnippetCommands.h"
#include "toolpanel/ToolPanel.h"

#include <Qsci/qscilexer.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The update site when the application folder names none.
const char *const kBuiltInSite = "https://veltrano.example";

} // namespace

// The order of the calls matters. createLayout makes the command registry that createActions
// registers in, createStatusBar makes the gauge that connectSignals connects to, and createActions
// makes the subsystems whose creation steps FormCreate runs. The tick starts last, because
// Timer1Timer uses the actions, the edit commands and the status panels directly.
TForm1::TForm1(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_arguments(arguments)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Veltrano"));
    setAcceptDrops(true);
    m_message = new SkinMessage(this);
    // Set before the subsystems exist, so that a storage error during their construction is
    // already kept for the first show.
    RegistryStore::instance().setErrorReporter([this](const QString &message) { addStartupNotice(message, true); });
    m_input = new SkinInputDialog(this);
    m_editor = new Editor(this);
    m_highlighters = new Highlighters(this);
    m_document = new Document(m_editor, m_highlighters, m_message, this);
    m_document->blank();

    createLayout();
    createStatusBar();
    createActions();
    connectSignals();

    m_tick = new WindowTick(this, [this] { Timer1Timer(); });
    // Every change of what the steps show wakes the tick, as input anywhere in the program does.
    connect(m_editor, &Editor::documentChanged, this, &TForm1::wakeTick);
    // Caret, selection, scrolling, text and styling (Scintilla's "update the UI" notification).
    connect(m_editor, &QsciScintillaBase::SCN_UPDATEUI, this, &TForm1::wakeTick);
    connect(m_editor, &QsciScintilla::modificationChanged, this, &TForm1::wakeTick);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TForm1::wakeTick);
    connect(m_editor, &Editor::filesDropped, this, &TForm1::WMDropFiles);

    FormCreate();
    m_tick->start();
}

TForm1::~TForm1()
{
    // The store is shared by the whole program and its reporter captures this window, so the
    // reporter is emptied before the window goes.
    RegistryStore::instance().setErrorReporter({});
    // The widgets' teardown still sends focus and editor signals; the tick is gone by then.
    disconnect(QApplication::clipboard(), nullptr, this, nullptr);
    disconnect(m_editor, nullptr, this, nullptr);
    // Halted after the disconnects, so that no clipboard or editor signal wakes it again.
    m_tick->halt();
}

FileDialog &TForm1::OpenDialog()
{
    return *m_document->OpenDialog();
}

FileDialog &TForm1::SaveDialog()
{
    return *m_document->SaveDialog();
}

// The switch has no default, so that a compiler can warn when a new Panel value has no case.
// Macros leaves the switch and is answered by the last return, which also gives every path a
// value.
ExPanel *TForm1::panel(Panel which)
{
    switch (which) {
    case Panel::Tools:
        return m_toolPanel;
    case Panel::Explorer:
        return m_explorerPanel;
    case Panel::Symbols:
        return m_symbolsPanel;
    case Panel::Macros:
        break;
    }
    return m_macrosPanel;
}

QString TForm1::userDataDir() const
{
    return UserData::dir();
}

// Looks a service up by the type it was filed under; null means there is none. The pointer comes
// back untyped, so the caller must cast it to exactly that type: the address of a base class part
// can differ from that of the whole object.
void *TForm1::findService(std::type_index type) const
{
    const auto found = m_services.find(type);
    return found == m_services.end() ? nullptr : found->second;
}

// FormCreate goes through the steps once, near the end of the constructor. A step registered after
// that is stored but not run.
void TForm1::registerCreateStep(int order, std::function<void()> step)
{
    m_createSteps.emplace(order, std::move(step));
}

QAction *TForm1::registerAction(const QString &name, const QString &text, const QKeySequence &shortcut,
                                const QString &menuName, std::function<void()> handler)
{
    return m_commands->registerAction(name, text, shortcut, menuName, std::move(handler));
}

QAction *TForm1::action(const QString &name) const
{
    return m_commands->action(name);
}

QMenu *TForm1::menu(const QString &menuName) const
{
    return m_commands->menu(menuName);
}

void TForm1::completeMenus() const
{
    m_commands->completeMenus();
}

void TForm1::addToolButton(int row, const QString &buttonName, QAction *action, const QString &hint)
{
    m_commands->addToolButton(row, buttonName, action, hint);
}

QString TForm1::FileName() const
{
    return m_document->FileName();
}

void TForm1::createLayout()
{
    resize(790, 549 + 110);   // a 790 x 549 client area under the menu and tool bars
    // The registry gets two callbacks into the window: one runs a command under runGuarded, the
    // other takes an action's shortcuts away from the editor. The second uses m_editor, so the
    // editor must be made before this.
    m_commands = new CommandRegistry(this, [this](const std::function<void()> &command) { runGuarded(command); },
                                     [this](QAction *action) { releaseEditorKeys(action); });

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Browser"));
    auto *editorPage = new QWidget;
    editorPage->setObjectName(QStringLiteral("EditorPHP"));
    auto *browserPage = new QWidget;
    browserPage->setObjectName(QStringLiteral("BrowserPHP"));
    browserPage->setLayout(new QVBoxLayout);
    // The editor must stay page 0: connectSignals brings it to the front by that index.
    m_pages->addTab(editorPage, tr("Editor"));
    m_pages->addTab(browserPage, tr("Browser"));
    setCentralWidget(m_pages);

    m_toolPanel = new ExPanel(QStringLiteral("bsSkinExPanel1"), tr("Tool Panel"));
    m_toolPanel->setMinimumWidth(60);
    m_explorerPanel = new ExPanel(QStringLiteral("bsSkinExPanel2"), tr("File Explorer"));
    m_macrosPanel = new ExPanel(QStringLiteral("macrospanel"), tr("Macros"));
    m_macrosPanel->setFixedHeight(75);
    // The macros panel sits at the bottom of the explorer panel, so hiding the explorer takes it
    // along. That is why the F11 command names both.
    m_explorerPanel->addBottom(m_macrosPanel);
    m_symbolsPanel = new ExPanel(QStringLiteral("symbolspanel"), tr("Symbols"));
    m_symbolsPanel->hide();

    auto *splitter = new QSplitter(Qt::Horizontal, editorPage);
    splitter->setHandleWidth(5);
    splitter->addWidget(m_toolPanel);
    splitter->addWidget(m_editor);
    splitter->addWidget(m_explorerPanel);
    splitter->addWidget(m_symbolsPanel);
    // Index 1 is the editor; it takes the extra width when the window grows, while the side panels
    // keep theirs.
    splitter->setStretchFactor(1, 1);
    // The three sizes add up to 789 for a window 790 wide, and the splitter shares out the
    // difference by their proportions. The fourth widget, the symbols panel, starts hidden and has
    // no size here.
    splitter->setSizes({139, 500, 150});
    auto *pageLayout = new QVBoxLayout(editorPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(splitter);
}

void TForm1::createStatusBar()
{
    m_status = std::make_unique<StatusPanels>(statusBar());
}

void TForm1::createActions()
{
    auto *doc = m_document;
    auto *newCmd = registerAction(QStringLiteral("FileNewCmd"), tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N),
                                  QStringLiteral("File"), [doc] { doc->FileNew(); });
    registerAction(QStringLiteral("NewFromClipboard1"), tr("New &From Clipboard"), QKeySequence(),
                   QStringLiteral("File"), [doc] { doc->NewFromClipboard1Click(); });
    auto *openCmd = registerAction(QStringLiteral("FileOpenCmd"), tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                                   QStringLiteral("File"), [doc] { doc->FileOpen(); });
    auto *saveCmd = registerAction(QStringLiteral("FileSaveCmd"), tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                   QStringLiteral("File"), [doc] { doc->FileSave(); });
    registerAction(QStringLiteral("FileSaveAsCmd"), tr("&Save As"), QKeySequence(), QStringLiteral("File"),
                   [doc] { doc->FileSaveAs(); });
    auto *exitCmd = registerAction(QStringLiteral("FileExit"), tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_W),
                                   QStringLiteral("File"), [this] { close(); });
    // registerAction saw Ctrl+W alone. The shortcuts are set again with Alt+X added, so the
    // editor's keys have to be released a second time for the new one.
    exitCmd->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::ALT | Qt::Key_X)});
    releaseEditorKeys(exitCmd);

    newCmd->setIcon(Icons::standard(QStyle::SP_FileIcon));
    openCmd->setIcon(Icons::standard(QStyle::SP_DialogOpenButton));
    saveCmd->setIcon(Icons::standard(QStyle::SP_DialogSaveButton));
    addToolButton(1, QStringLiteral("bsSkinSpeedButton4"), newCmd, tr("Create a new file"));
    addToolButton(1, QStringLiteral("bsSkinSpeedButton8"), openCmd, tr("Open a file..."));
    addToolButton(1, QStringLiteral("bsSkinSpeedButton9"), saveCmd, tr("Save current file"));

    // registerEditorMenuChoice passes its argument straight to this object, so it is made before
    // the subsystems that may add a menu choice.
    m_editCommands = new EditCommands(this, m_editor);
    m_bookmarks = new Bookmarks(m_editor, this);
    m_bookmarks->registerOn(this);
    new SmallCommands(this);

    // Each handler captures a copy of this lambda, as the local is gone by the time a command
    // runs.
    auto toggle = [](QWidget *w) { w->setVisible(!w->isVisible()); };
    registerAction(QStringLiteral("ShowHideToolBar1"), tr("Show/Hide Tool Panel"), QKeySequence(Qt::CTRL | Qt::Key_F12),
                   QStringLiteral("View"), [this, toggle] { toggle(m_toolPanel); });
    registerAction(QStringLiteral("ShowHideMacrosPanel1"), tr("Show/Hide Macros Panel"), QKeySequence(),
                   QStringLiteral("View"), [this, toggle] { toggle(m_macrosPanel); });
    registerAction(QStringLiteral("ShowHideFileExplorer1"), tr("Show/Hide File Explorer && Macros"),
                   QKeySequence(Qt::Key_F11), QStringLiteral("View"), [this, toggle] { toggle(m_explorerPanel); });

    m_commands->addToolWidget(2, QStringLiteral("combohigh"), m_document->combohigh());
    // The lambda reads BackupEnabled when it is called, so a change in the preferences counts from
    // the next call without telling DocumentCommands.
    m_documentCommands = new DocumentCommands(this, [this] { return BackupEnabled; });
    new SnippetCommands(this);
    m_completion = new CompletionCommands(this);
    new EmmetCommands(this);
    new LiveCheck(this);
    m_php = new PhpCommands(this);
    m_macros = new MacroCommands(this);
    m_htmlTools = new HtmlTools(this);
    m_search = new SearchCommands(this);
    m_phpNavigation = new PhpNavigation(this);
    m_tools = new ToolPanel(this);
    m_spell = new SpellCommands(this);
    m_preferences = new Preferences(this, *m_highlighters);
    // The preferences do not touch the window's fields themselves; the signal carries both values
    // and they are copied here.
    connect(m_preferences, &Preferences::generalApplied, this, [this](bool backupEnabled, bool previewInPlace) {
        BackupEnabled = backupEnabled;
        m_previewInPlace = previewInPlace;
    });
    m_accessories = new Accessories(this);
    // Skins gives its context menu to the tool bars it finds while it is constructed, so a bar
    // added after this line would lack it. The address is passed as a lambda because GetApp fills
    // it in later, during FormCreate. A skin that fails in the restore step is reported before the
    // window shows, so addStartupNotice keeps the message.
    m_skins = new Skins(this, this, [this] { return m_siteAddress; },
                        [this](const QString &message) { addStartupNotice(message, true); });
    m_language = new InterfaceLanguage(this);
}

bool TForm1::languagemenuClick(const QString &caption)
{
    return m_language->languagemenuClick(caption);
}

void TForm1::connectSignals()
{
    connect(m_document, &Document::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_document, &Document::progress, m_status->bsSkinGauge3(), &QProgressBar::setValue);
    connect(m_document, &Document::showEditor, this, [this] { m_pages->setCurrentIndex(0); });
}

void TForm1::releaseEditorKeys(QAction *action)
{
    // The editor's own key bindings must not shadow the program's shortcuts (Ctrl+L, Insert, F2,
    // ...). The edit commands keep the editor's equivalent bindings.
    static const QStringList editorOwned = {"EditUndoCmd", "EditRedoCmd", "EditCutCmd", "EditCopyCmd",
                                            "EditPasteCmd", "EditSelectAllCmd"};
    // The choice goes by object name, so an action must have its name before it is passed here.
    if (!editorOwned.contains(action->objectName()))
        m_editor->releaseKeys(action->shortcuts());
}

void TForm1::registerEditorMenuChoice(std::function<QMenu *(const QPoint &pos)> choose)
{
    m_editCommands->addMenuChoice(std::move(choose));
}

// Runs a command and ends its exceptions here. SilentAbort is caught first and shows nothing,
// which lets a command stop quietly. The other two show their message; what() gives plain bytes,
// so they are read in the local encoding. The caller is not told of a failure, so one that needs
// to know sets a flag as the command's last act, as FormCloseQuery does.
void TForm1::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const SilentAbort &) {
    } catch (const AppError &e) {
        showError(e.message());
    } catch (const std::exception &e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
}

// Shows a message at once when the window has been shown, and otherwise keeps it for FormShow.
// showEvent sets m_shown just before FormShow copies the lists, so no message is queued too late
// to be seen.
void TForm1::addStartupNotice(const QString &message, bool isError)
{
    if (m_shown) {
        isError ? showError(message) : m_message->information(message);
        return;
    }
    (isError ? m_startupErrors : m_startupNotices) << message;
}

// Tries the first argument's file by opening it and drops the result. When that fails, the error
// is shown and the arguments are cleared, so that FormShow does not try the same file and report
// it again. An argument that names no file is passed over silently, as FormShow does too.
void TForm1::refuseUnopenableArgument()
{
    if (m_arguments.isEmpty())
        return;
    const QFileInfo info(m_arguments.constFirst());
    if (!NativeName::isFile(info.absoluteFilePath()))
        return;
    try {
        DocumentFile::openRegular(info.absoluteFilePath());
    } catch (const AppError &e) {
        m_arguments.clear();
        showError(e.message());
    }
}

void TForm1::showError(const QString &message)
{
    m_message->error(message);
}

void TForm1::GetApp()
{
    m_appDir = applicationFolder(RegistryStore::instance(), ProgramPaths::dataFolder());
    QFile site(m_appDir + QStringLiteral("/site.veltrano"));
    if (site.exists()) {
        if (!site.open(QIODevice::ReadOnly))
            throw AppError(tr("Cannot open file \"%1\". %2").arg(site.fileName(), site.errorString()));
        // The text after its first five characters; a final line break is not part of the address.
        m_siteAddress = QString::fromUtf8(site.readAll()).mid(5).trimmed();
    } else {
        m_siteAddress = QString::fromLatin1(kBuiltInSite);
    }
}

void TForm1::FormCreate()
{
    // Files a crash interrupted while they were written in place get their old bytes back.
    registerCreateStep(CreateStep::RecoverSaves, [this] { m_startupNotices += SafeWrite::recoverInterrupted(); });
    // The paths are put together when the step runs, not here: m_appDir is still unset until
    // GetApp has been called below.
    registerCreateStep(CreateStep::PhpKeywords,
                       [this] {
        m_highlighters->loadPhpKeywords(
            {m_appDir + QStringLiteral("/PHP.lng"), m_appDir + QStringLiteral("/PHPkeywords.lng")});
    });
    registerCreateStep(CreateStep::Untitled, [this] {
        // The list entry and the lexer are chosen separately, so both must name index 0 to agree.
        m_document->combohigh()->setCurrentIndex(0);
        m_editor->setLexer(m_highlighters->lexer(0));
        m_document->SetFileName(Document::untitled());
        // Comes last, so that nothing done earlier in the step leaves the new document marked as
        // changed.
        m_editor->setModified(false);
    });
    registerCreateStep(CreateStep::Readdirs, [this] { m_document->Readdirs(); });
    // A failing step is reported once the window shows; the steps after it are skipped.
    try {
        // GetApp goes first because steps build paths from m_appDir. It stands inside the try, so
        // a site file that cannot be opened is reported like a failing step, and then no step
        // runs.
        GetApp();
        for (const auto &[order, step] : m_createSteps)
            step();
    } catch (const AppError &e) {
        // Kept apart from the other startup errors so that FormShow can put it in front of them.
        m_creationError = e.message();
    }
    // A failure before the Untitled step leaves the document without that name, so the name and
    // the window title are settled here whatever happened above.
    if (m_document->FileName() != Document::untitled())
        m_document->SetFileName(Document::untitled());
    setWindowTitle(m_document->caption());
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Show events come again when the window is hidden and shown or restored; the flag keeps
    // FormShow to the first.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Centring works on the window without its frame: on a free area of 1920 x 1040 at the origin, a
// window of 790 x 659 has centres (959, 519) and (394, 329), so it moves to (565, 190).
void TForm1::FormShow()
{
    // Centred on the desktop the first time it shows.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QStringList errors = m_startupErrors;
    if (!m_creationError.isEmpty())
        errors.prepend(m_creationError);
    const QStringList notices = m_startupNotices;
    if (!errors.isEmpty() || !notices.isEmpty()) {
        // The zero timer waits for the event loop, so the show event is finished before a message
        // opens. The lists are captured by copy because the locals are gone by then.
        QTimer::singleShot(0, this, [this, errors, notices] {
            for (const QString &error : errors)
                showError(error);
            for (const QString &notice : notices)
                m_message->information(notice);
        });
    }
    // Only the first argument is opened. A relative path is taken from the current folder, and a
    // failure to open is shown by runGuarded without stopping the show.
    if (!m_arguments.isEmpty()) {
        const QFileInfo info(m_arguments.constFirst());
        if (NativeName::isFile(info.absoluteFilePath()))
            runGuarded([&] { m_document->PerformFileOpen(info.absoluteFilePath()); });
    }
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt sends the same event for gaining and losing activation, so the window's present state
    // tells the two apart.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
}

void TForm1::FormActivate()
{
    // The modified flag is left as it is: a change made from another window while this one was
    // inactive is a change the save prompt must still ask about.
    if (m_editor->isVisible() && m_editor->isEnabled())
        m_editor->setFocus();
}

void TForm1::FormDeactivate()
{
    m_savedModified = m_editor->isModified();
}

// Answers whether the window may close. allowed is set as the last act of the guarded command, so
// an exception that runGuarded catches, SilentAbort included, leaves it false and the window stays
// open.
bool TForm1::FormCloseQuery()
{
    bool allowed = false;
    runGuarded([&] {
        m_document->CheckFileSave();
        // A document without a file has no folder to remember.
        if (m_document->hasFile())
            m_document->rememberFolder(m_document->FileName());
        allowed = true;
    });
    return allowed;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// URLs of every kind are let in here; dropEvent picks out the local files and does nothing when
// there are none.
void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        WMDropFiles(files);
    }
}

// Receives drops on the window and, through filesDropped, those on the editor. Of several files
// only the first is opened. CheckFileSave comes before the opening, so if it throws, the current
// document stays.
void TForm1::WMDropFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    const QString first = files.constFirst();
    runGuarded([&] {
        m_document->CheckFileSave();
        m_document->PerformFileOpen(first);
    });
}

void TForm1::wakeTick()
{
    // The tick is made after the subsystems, so a call during their construction finds none and
    // does nothing.
    if (m_tick)
        m_tick->wake();
}

bool TForm1::tickIsAwake() const
{
    return m_tick->isAwake();
}

QString TForm1::caretText(int line, int column)
{
    return StatusPanels::caretText(line, column);
}

QString TForm1::statusCaretText() const
{
    return m_status->caretPanelText();
}

QString TForm1::statusModifiedText() const
{
    return m_status->modifiedPanelText();
}

void TForm1::Timer1Timer()
{
    // Read once, so that the save action, the preview commands and the status bar agree within one
    // tick.
    const bool modified = m_editor->isModified();
    setEnabledIfChanged(action(QStringLiteral("FileSaveCmd")), modified);
    // A new, unchanged document without a file has nothing to preview; typing into it or opening a
    // file enables the commands.
    const bool previewable = modified || m_document->hasFile();
    for (QAction *a : m_previewCommands)
        setEnabledIfChanged(a, previewable);
    m_editCommands->update();

    m_status->show(*m_editor, modified);

    // The registered steps run after the window's own updates, so they find the action states of
    // this tick.
    for (const auto &step : m_tickSteps)
        step();
}
