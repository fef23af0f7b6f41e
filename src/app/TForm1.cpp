#include "app/TForm1.h"

#include "accessories/Accessories.h"
#include "app/InterfaceLanguage.h"
#include "app/Skins.h"

#include "base/ActionState.h"
#include "base/AppError.h"
#include "base/ProgramPaths.h"
#include "editing/EditCommands.h"
#include "base/ExPanel.h"
#include "base/Icons.h"
#include "app/OrderedSlots.h"
#include "base/ActionState.h"
#include "base/AppError.h"
#include "base/ExPanel.h"
#include "base/Icons.h"
#include "base/NativeName.h"
#include "base/UserData.h"
#include "editing/EditCommands.h"
#include "search/SearchCommands.h"
#include "editing/ScriptInstaller.h"
#include "editing/ToolPanel.h"
#include "spelling/SpellCommands.h"
#include "base/SkinInputDialog.h"
#include "base/SkinMessage.h"
#include "base/SafeWrite.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/Highlighters.h"
#include "editing/Bookmarks.h"
#include "editing/CompletionCommands.h"
#include "editing/DocumentCommands.h"
#include "editing/Editor.h"
#include "editing/SmallCommands.h"
#include "editing/SnippetCommands.h"
#include "emmet/EmmetCommands.h"
#include "htmltools/HtmlTools.h"
#include "macros/MacroCommands.h"
#include "php/BrowserPage.h"
#include "php/PhpCommands.h"
#include "php/PublishServer.h"
#include "phpintel/PhpNavigation.h"
#include "prefs/Preferences.h"
#include "settings/Installation.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <Qsci/qscilexer.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The update site when the application folder names none.
const char *const kBuiltInSite = "https://veltrano.example";
const char *const kStatusHelp =
    "Dorvane Veltrano  Ctrl + Space for Completion Proposal    Shift + Space for Autocompletion";

struct MenuDef
{
    const char *name;
    const char *caption;
    QStringList order;
};

// Every menu's items in their fixed order; later subsystems fill their slots.
const QList<MenuDef> &menuDefs()
{
    static const QList<MenuDef> defs = {
        {"File", QT_TRANSLATE_NOOP("TForm1", "&File"),
         {"FileNewCmd", "FileNewHTML", "FileNewPHP", "NewFromClipboard1", "-", "FileOpenCmd", "FileSaveCmd",
          "FileSaveAsCmd", "-", "prntset", "FilePrintCmd", "exphtml", "expRTF", "filesep",
          "file1", "file2", "file3", "file4", "-", "FileExit"}},
        {"Edit", QT_TRANSLATE_NOOP("TForm1", "&Edit"),
         {"EditUndoCmd", "EditRedoCmd", "-", "EditCutCmd", "EditCopyCmd", "EditPasteCmd", "EditSelectAllCmd", "-",
          "Find1", "FindInFiles1", "-", "ToUpperCase1", "ToLowerCase1", "-", "EmmetExpandAbbreviation",
          "EmmetWrapWithAbbreviation", "-", "AdvancedClipboard1"}},
        {"View", QT_TRANSLATE_NOOP("TForm1", "&View"),
         {"LoadSkin1", "GetMoreSkins", "-", "showpref", "-", "ShowHideToolBar1", "ShowHideMacrosPanel1",
          "ShowHideFileExplorer1", "ShowHideSymbols1"}},
        {"HTML", QT_TRANSLATE_NOOP("TForm1", "H&TML"), {}},
        {"PHP", QT_TRANSLATE_NOOP("TForm1", "&PHP"), {}},
        {"MySQL", QT_TRANSLATE_NOOP("TForm1", "&MySQL"), {}},
        {"Run", QT_TRANSLATE_NOOP("TForm1", "&Run"),
         {"CheckPreviewPHP1", "CheckPHPSyntax1", "-", "BrowsePreview", "PreviewHTMLInDefaultBrowse1", "publishandprev", "-",
          "RefreshPreviewOnSave1"}},
        {"Tools", QT_TRANSLATE_NOOP("TForm1", "&Tools"),
         {"CustomizeAutoCompletion1", "UpdateCompletionEngines1", "CompletionProposal1", "ParameterHint1",
          "AttributeList1", "ExpandAbbreviation1", "AutoCorrect1", "-", "InsertFile1", "GoToLine1",
          "-", "GoToSymbol1", "GoToDefinition1", "NavigateBack1", "FindReferences1", "-", "ToDoList1", "RunFirst1", "-", "LoadMacro1", "RecordNewMacro1", "PlayMacro1", "-", "tidy",
          "CompressHTML1", "-", "CheckSpell1"}},
        {"Help", QT_TRANSLATE_NOOP("TForm1", "&Help"),
         {"VeltranoHelp", "Update_", "TipOfTheDay1", "PHPManual1", "-", "about"}},
    };
    return defs;
}

const QStringList kToolRowOrder[2] = {
    {"bsSkinSpeedButton3", "bsSkinSpeedButton4", "bsSkinSpeedButton6", "bsSkinSpeedButton7", "bsSkinSpeedButton8",
     "bsSkinSpeedButton9", "bsSkinSpeedButton10", "bsSkinSpeedButton11", "bsSkinSpeedButton12",
     "bsSkinSpeedButton13", "bsSkinSpeedButton14", "bsSkinSpeedButton15", "bsSkinSpeedButton16",
     "bsSkinSpeedButton17", "bsSkinSpeedButton18", "bsSkinSpeedButton19", "bsSkinSpeedButton20",
     "bsSkinSpeedButton21", "bsSkinSpeedButton22", "bsSkinSpeedButton23", "bsSkinSpeedButton24",
     "bsSkinSpeedButton25", "bsSkinSpeedButton27"},
    {"mark1", "mark2", "mark3", "mark4", "bsSkinSpeedButton1", "combohigh", "bsSkinSpeedButton2",
     "bsSkinSpeedButton5", "bsSkinSpeedButton26", "bsSkinSpeedButton28", "bsSkinSpeedButton29",
     "bsSkinSpeedButton30", "bsSkinSpeedButton31", "bsSkinSpeedButton32", "bsSkinSpeedButton33", "insjs"},
};

// The tick's pace: every 2 ms while anything happens. After 50 ms of quiet it stops: what its
// steps show changes only through input, the editor's and the clipboard's signals, or a step that
// asks to be woken (Host::wakeTick), and the quiet 50 ms let work deferred by a key's handlers land
// first. So an idle program wakes no more often than a bare window, and the end of a burst of
// typing costs no half second of ticks (waking costs the process more than the tick itself).
constexpr int kTickInterval = 2;
constexpr int kTicksBeforeQuiet = 25;


} // namespace

TForm1::TForm1(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_arguments(arguments)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Veltrano"));
    setAcceptDrops(true);
    m_message = new SkinMessage(this);
    RegistryStore::instance().setErrorReporter([this](const QString &message) { addStartupNotice(message, true); });
    m_input = new SkinInputDialog(this);
    m_editor = new Editor(this);
    m_highlighters = new Highlighters(this);
    m_document = new Document(m_editor, m_highlighters, m_message, this);
    m_document->blank();

    createLayout();
    createMenus();
    createStatusBar();
    createActions();
    connectSignals();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kTickInterval);
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        Timer1Timer();
        sleepWhenQuiet();
    });
    // Input anywhere in the program, and every change of what the steps show, wakes the tick.
    qApp->installEventFilter(this);
    connect(m_editor, &Editor::documentChanged, this, &TForm1::wakeTick);
    // Caret, selection, scrolling, text and styling (Scintilla's "update the UI" notification).
    connect(m_editor, &QsciScintillaBase::SCN_UPDATEUI, this, &TForm1::wakeTick);
    connect(m_editor, &QsciScintilla::modificationChanged, this, &TForm1::wakeTick);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TForm1::wakeTick);
    connect(m_editor, &Editor::filesDropped, this, &TForm1::WMDropFiles);

    FormCreate();
    m_timer1->start();
}

TForm1::~TForm1()
{
    RegistryStore::instance().setErrorReporter({});
    // The widgets' teardown still sends focus and editor signals; the tick is gone by then.
    disconnect(QApplication::clipboard(), nullptr, this, nullptr);
    disconnect(m_editor, nullptr, this, nullptr);
    m_timer1 = nullptr;
}

bool TForm1::addmark(int line, int picture)
{
    return m_bookmarks->addmark(line, picture);
}

FileDialog &TForm1::OpenDialog()
{
    return *m_document->OpenDialog();
}

FileDialog &TForm1::SaveDialog()
{
    return *m_document->SaveDialog();
}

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

void *TForm1::findService(std::type_index type) const
{
    const auto found = m_services.find(type);
    return found == m_services.end() ? nullptr : found->second;
}

void TForm1::registerCreateStep(int order, std::function<void()> step)
{
    m_createSteps.emplace(order, std::move(step));
}

QString TForm1::FileName() const
{
    return m_document->FileName();
}

void TForm1::createLayout()
{
    resize(790, 549 + 110);   // a 790 x 549 client area under the menu and tool bars
    for (int row = 0; row < 2; ++row) {
        if (row == 1)
            addToolBarBreak();
        m_toolBars[row] = addToolBar(row == 0 ? tr("Main tool bar") : tr("Bookmarks and PHP tool bar"));
        m_toolBars[row]->setObjectName(row == 0 ? QStringLiteral("bsSkinToolBar1") : QStringLiteral("bsSkinToolBar2"));
        m_toolBars[row]->setMovable(false);
        m_toolBars[row]->setIconSize(QSize(18, 18));
        m_toolSlots[row] = std::make_shared<OrderedSlots>(m_toolBars[row], kToolRowOrder[row]);
    }

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Browser"));
    auto *editorPage = new QWidget;
    editorPage->setObjectName(QStringLiteral("EditorPHP"));
    auto *browserPage = new QWidget;
    browserPage->setObjectName(QStringLiteral("BrowserPHP"));
    browserPage->setLayout(new QVBoxLayout);
    m_pages->addTab(editorPage, tr("Editor"));
    m_pages->addTab(browserPage, tr("Browser"));
    setCentralWidget(m_pages);

    m_toolPanel = new ExPanel(QStringLiteral("bsSkinExPanel1"), tr("Tool Panel"));
    m_toolPanel->setMinimumWidth(60);
    m_explorerPanel = new ExPanel(QStringLiteral("bsSkinExPanel2"), tr("File Explorer"));
    m_macrosPanel = new ExPanel(QStringLiteral("macrospanel"), tr("Macros"));
    m_macrosPanel->setFixedHeight(75);
    m_explorerPanel->addBottom(m_macrosPanel);
    m_symbolsPanel = new ExPanel(QStringLiteral("symbolspanel"), tr("Symbols"));
    m_symbolsPanel->hide();

    auto *splitter = new QSplitter(Qt::Horizontal, editorPage);
    splitter->setHandleWidth(5);
    splitter->addWidget(m_toolPanel);
    splitter->addWidget(m_editor);
    splitter->addWidget(m_explorerPanel);
    splitter->addWidget(m_symbolsPanel);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({139, 500, 150});
    auto *pageLayout = new QVBoxLayout(editorPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(splitter);
}

void TForm1::createMenus()
{
    for (const MenuDef &def : menuDefs()) {
        QMenu *menu = menuBar()->addMenu(tr(def.caption));
        menu->setObjectName(QString::fromLatin1(def.name));
        menu->setSeparatorsCollapsible(true);
        menu->menuAction()->setVisible(false);   // until a command lands in it
        m_menus.insert(QString::fromLatin1(def.name), menu);
        m_menuSlots.insert(QString::fromLatin1(def.name), std::make_shared<OrderedSlots>(menu, def.order));
    }
}

void TForm1::createStatusBar()
{
    m_statusCaret = new QLabel(caretText(1, 1));
    m_statusCaret->setObjectName(QStringLiteral("bsSkinStatusPanel1"));
    // 120 pixels hold the usual figures; a caret far along a long line widens the panel.
    m_statusCaret->setMinimumWidth(120);
    m_statusModified = new QLabel;
    m_statusModified->setObjectName(QStringLiteral("bsSkinStatusPanel2"));
    m_statusModified->setFixedWidth(120);
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("bsSkinGauge3"));
    m_gauge->setFixedWidth(125);
    m_gauge->setRange(0, 100);
    m_gauge->setValue(100);
    m_gauge->setFormat(QStringLiteral("veltrano.example"));
    auto *help = new QLabel(QString::fromLatin1(kStatusHelp));
    help->setObjectName(QStringLiteral("bsSkinStatusPanel3"));
    help->setEnabled(false);
    statusBar()->addWidget(m_statusCaret);
    statusBar()->addWidget(m_statusModified);
    statusBar()->addWidget(m_gauge);
    statusBar()->addWidget(help, 1);
    statusBar()->setFixedHeight(20 + 4);
    statusBar()->setSizeGripEnabled(true);
}

QMenu *TForm1::menu(const QString &menuName) const
{
    QMenu *menu = m_menus.value(menuName.section(QLatin1Char('/'), 0, 0));
    const QStringList path = menuName.split(QLatin1Char('/')).mid(1);
    for (const QString &caption : path) {
        QMenu *found = nullptr;
        for (QAction *a : menu ? menu->actions() : QList<QAction *>()) {
            if (a->menu() && a->text() == caption)
                found = a->menu();
        }
        menu = found;
    }
    return menu;
}

QMenu *TForm1::submenu(QMenu *parent, const QStringList &captions)
{
    QMenu *menu = parent;
    for (const QString &caption : captions) {
        QMenu *found = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->menu() && a->text() == caption)
                found = a->menu();
        }
        if (!found) {
            found = menu->addMenu(caption);
            found->setObjectName(QString(caption).remove(QLatin1Char('&')));
        }
        menu = found;
    }
    return menu;
}

QAction *TForm1::registerAction(const QString &name, const QString &text, const QKeySequence &shortcut,
                                const QString &menuName, std::function<void()> handler)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // Window-wide: the shortcut works wherever the focus is in the main window.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] { runGuarded(handler); });
    releaseEditorKeys(action);
    m_actions.insert(name, action);
    if (!menuName.isEmpty()) {
        const QStringList path = menuName.split(QLatin1Char('/'));
        if (QMenu *top = m_menus.value(path.constFirst())) {
            top->menuAction()->setVisible(true);
            if (path.size() == 1)
                m_menuSlots.value(path.constFirst())->insert(name, action);
            else
                submenu(top, path.mid(1))->addAction(action);
        }
    }
    return action;
}

void TForm1::addToolButton(int row, const QString &buttonName, QAction *action, const QString &hint)
{
    auto *button = new QToolButton(m_toolBars[row - 1]);
    button->setObjectName(buttonName);
    button->setDefaultAction(action);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    addToolWidget(row, buttonName, button);
    // setDefaultAction copies the action's tool tip on every change of the action; keep the hint.
    connect(action, &QAction::changed, button, [button, hint] { button->setToolTip(hint); });
}

void TForm1::addToolWidget(int row, const QString &name, QWidget *widget)
{
    QToolBar *bar = m_toolBars[row - 1];
    auto &table = m_toolSlots[row - 1];
    const QStringList &order = kToolRowOrder[row - 1];
    const int index = int(order.indexOf(name));
    QAction *before = nullptr;
    for (int i = index + 1; index >= 0 && i < order.size() && !before; ++i)
        before = table->find(order[i]);
    QAction *placed = before ? bar->insertWidget(before, widget) : bar->addWidget(widget);
    table->record(name, placed);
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
    exitCmd->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::ALT | Qt::Key_X)});
    releaseEditorKeys(exitCmd);
    // The recent-file items stay hidden until the recent list fills them.
    for (const char *name : {"filesep", "file1", "file2", "file3", "file4"}) {
        auto *item = registerAction(QString::fromLatin1(name), QString(), QKeySequence(), QStringLiteral("File"), [] {});
        item->setVisible(false);
        item->setSeparator(qstrcmp(name, "filesep") == 0);
    }

    const QStyle *s = style();
    newCmd->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    openCmd->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    saveCmd->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    addToolButton(1, QStringLiteral("bsSkinSpeedButton4"), newCmd, tr("Create a new file"));
    addToolButton(1, QStringLiteral("bsSkinSpeedButton8"), openCmd, tr("Open a file..."));
    addToolButton(1, QStringLiteral("bsSkinSpeedButton9"), saveCmd, tr("Save current file"));

    m_editCommands = new EditCommands(this, m_editor);
    provide(m_editCommands);
    m_bookmarks = new Bookmarks(m_editor, this);
    m_bookmarks->registerOn(this);
    connect(m_document, &Document::aboutToOpen, m_bookmarks, &Bookmarks::removeAll);
    new SmallCommands(this);
    action(QStringLiteral("EditUndoCmd"))->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
    action(QStringLiteral("EditRedoCmd"))->setIcon(s->standardIcon(QStyle::SP_ArrowForward));
    action(QStringLiteral("EditDelete1"))->setIcon(s->standardIcon(QStyle::SP_DialogDiscardButton));
    action(QStringLiteral("EditCutCmd"))->setIcon(Icons::cut());
    action(QStringLiteral("EditCopyCmd"))->setIcon(Icons::copy());
    action(QStringLiteral("EditPasteCmd"))->setIcon(Icons::paste());

    auto toggle = [](QWidget *w) { w->setVisible(!w->isVisible()); };
    registerAction(QStringLiteral("ShowHideToolBar1"), tr("Show/Hide Tool Panel"), QKeySequence(Qt::CTRL | Qt::Key_F12),
                   QStringLiteral("View"), [this, toggle] { toggle(m_toolPanel); });
    registerAction(QStringLiteral("ShowHideMacrosPanel1"), tr("Show/Hide Macros Panel"), QKeySequence(),
                   QStringLiteral("View"), [this, toggle] { toggle(m_macrosPanel); });
    registerAction(QStringLiteral("ShowHideFileExplorer1"), tr("Show/Hide File Explorer && Macros"),
                   QKeySequence(Qt::Key_F11), QStringLiteral("View"), [this, toggle] { toggle(m_explorerPanel); });

    addToolWidget(2, QStringLiteral("combohigh"), m_document->combohigh());
    m_documentCommands = new DocumentCommands(this, [this] { return BackupEnabled; });
    new SnippetCommands(this);
    new CompletionCommands(this);
    new EmmetCommands(this);
    m_php = new PhpCommands(this);
    m_macros = new MacroCommands(this);
    m_htmlTools = new HtmlTools(this);
    m_search = new SearchCommands(this);
    m_phpNavigation = new PhpNavigation(this);
    m_tools = new ToolPanel(this);
    m_tools->setTableOpener([this] { m_htmlTools->bsSkinButtonsBar1Sections0Items5Click(); });
    m_tools->installer()->setPageShower([this](const QString &address, const QString &folder) {
        m_php->server()->ensureFor(address, folder);
        m_php->browser()->navigateTo(address);
    });
    m_spell = new SpellCommands(this);
    m_preferences = new Preferences(this, *m_highlighters);
    connect(m_preferences, &Preferences::generalApplied, this, [this](bool backupEnabled, bool previewInPlace) {
        BackupEnabled = backupEnabled;
        m_previewInPlace = previewInPlace;
    });
    m_accessories = new Accessories(this);
    m_skins = new Skins(this, this, [this](const QString &message) { addStartupNotice(message, true); });
    m_language = new InterfaceLanguage(this);
    m_php->setRunFirstSource([this] { return m_accessories->runFirstFile(); });
}

bool TForm1::languagemenuClick(const QString &caption)
{
    return m_language->languagemenuClick(caption);
}

void TForm1::connectSignals()
{
    connect(m_document, &Document::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_document, &Document::progress, m_gauge, &QProgressBar::setValue);
    connect(m_document, &Document::showEditor, this, [this] { m_pages->setCurrentIndex(0); });
}

void TForm1::releaseEditorKeys(QAction *action)
{
    // The editor's own key bindings must not shadow the program's shortcuts (Ctrl+L, Insert, F2,
    // ...). The edit commands keep the editor's equivalent bindings.
    static const QStringList editorOwned = {"EditUndoCmd", "EditRedoCmd", "EditCutCmd", "EditCopyCmd",
                                            "EditPasteCmd", "EditSelectAllCmd"};
    if (!editorOwned.contains(action->objectName()))
        m_editor->releaseKeys(action->shortcuts());
}

void TForm1::registerEditorMenuChoice(std::function<QMenu *(const QPoint &pos)> choose)
{
    m_editCommands->addMenuChoice(std::move(choose));
}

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

void TForm1::addStartupNotice(const QString &message, bool isError)
{
    if (m_shown) {
        isError ? showError(message) : m_message->information(message);
        return;
    }
    (isError ? m_startupErrors : m_startupNotices) << message;
}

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
    registerCreateStep(CreateStep::PhpKeywords,
                       [this] {
        m_highlighters->loadPhpKeywords(
            {m_appDir + QStringLiteral("/PHP.lng"), m_appDir + QStringLiteral("/PHPkeywords.lng")});
    });
    registerCreateStep(CreateStep::Untitled, [this] {
        m_document->combohigh()->setCurrentIndex(0);
        m_editor->setLexer(m_highlighters->lexer(0));
        m_document->SetFileName(Document::untitled());
        m_editor->setModified(false);
    });
    registerCreateStep(CreateStep::Readdirs, [this] { m_document->Readdirs(); });
    // A failing step is reported once the window shows; the steps after it are skipped.
    try {
        GetApp();
        for (const auto &[order, step] : m_createSteps)
            step();
    } catch (const AppError &e) {
        m_creationError = e.message();
    }
    if (m_document->FileName() != Document::untitled())
        m_document->SetFileName(Document::untitled());
    setWindowTitle(m_document->caption());
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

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
        QTimer::singleShot(0, this, [this, errors, notices] {
            for (const QString &error : errors)
                showError(error);
            for (const QString &notice : notices)
                m_message->information(notice);
        });
    }
    if (!m_arguments.isEmpty()) {
        const QFileInfo info(m_arguments.constFirst());
        if (NativeName::isFile(info.absoluteFilePath()))
            runGuarded([&] { m_document->PerformFileOpen(info.absoluteFilePath()); });
    }
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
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

bool TForm1::FormCloseQuery()
{
    bool allowed = false;
    runGuarded([&] {
        m_document->CheckFileSave();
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

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Drop:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
    case QEvent::EnabledChange:
        wakeTick();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::wakeTick()
{
    m_quietTicks = 0;
    // Subsystems made before the tick may already report changes; the tick starts awake.
    if (m_timer1 && !m_timer1->isActive())
        m_timer1->start();
}

void TForm1::sleepWhenQuiet()
{
    if (++m_quietTicks >= kTicksBeforeQuiet)
        m_timer1->stop();
}

bool TForm1::tickIsAwake() const
{
    return m_timer1->isActive();
}

QString TForm1::caretText(int line, int column)
{
    return QString::asprintf("Line: %3d   Col: %3d", line, column);
}

QString TForm1::statusCaretText() const
{
    return m_statusCaret->text();
}

QString TForm1::statusModifiedText() const
{
    return m_statusModified->text();
}

void TForm1::Timer1Timer()
{
    const bool modified = m_editor->isModified();
    setEnabledIfChanged(action(QStringLiteral("FileSaveCmd")), modified);
    const bool previewable = modified || m_document->hasFile();
    for (QAction *a : m_previewCommands)
        setEnabledIfChanged(a, previewable);
    m_editCommands->update();

    // Line and column change only with the caret or the text.
    const qint64 pos = m_editor->caretPosition();
    if (pos != m_lastCaretPos || m_editor->changeSerial() != m_lastSerial) {
        m_lastCaretPos = pos;
        m_lastSerial = m_editor->changeSerial();
        int line = 1, column = 1;
        m_editor->caretLineColumn(&line, &column);
        const QString text = caretText(line, column);
        if (m_statusCaret->text() != text)
            m_statusCaret->setText(text);
    }
    const QString modifiedText = modified ? tr("Modified") : QString();
    if (m_statusModified->text() != modifiedText)
        m_statusModified->setText(modifiedText);

    for (const auto &step : m_tickSteps)
        step();
}
