/*
 * Connects the editor to the PHP index: it keeps the open document's declarations, resolves the
 * name at the caret and moves between places. Text changes restart a pause timer, unless the
 * document is long and the panel hidden; when it fires, readSymbols() hands the text to the
 * reader, whose answer fills m_symbols and the panel and is announced by symbolsRead. Go to
 * Definition builds a resolver from the text, those declarations and the project index, then jumps
 * straight or through a menu. Jumps push the place they left, which goBack() pops. A second timer
 * delays opening the project, though resolver() forces it at once.
 */
#include "phpintel/PhpNavigation.h"

#include "base/ExPanel.h"
#include "base/Host.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "editing/PhpContext.h"
#include "phpintel/PhpProject.h"
#include "phpintel/PhpProjectIndex.h"
#include "phpintel/PhpResolver.h"
#include "phpintel/PhpSymbolReader.h"
#include "phpintel/ProjectCompletion.h"
#include "phpintel/ReferencesWindow.h"
#include "phpintel/SymbolsPanel.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolTip>

namespace {


// The pause in typing after which the document's declarations are read again.
constexpr int kPauseMs = 300;
// Past this size the declarations are read only while the panel shows them.
constexpr qint64 kAlwaysReadLimit = 4 * 1024 * 1024;
constexpr int kBackLimit = 100;
// How long after a document opened its project is opened.
constexpr int kOpenProjectMs = 1000;

} // namespace

PhpNavigation::PhpNavigation(Host *host)
    : QObject(host->mainWindow()), m_host(host)
{
    // An index that is already provided is shared; otherwise one is made here and offered to
    // others through the host.
    m_index = host->service<PhpProjectIndex>();
    if (!m_index) {
        m_index = new PhpProjectIndex(this);
        host->provide(m_index);
    }
    m_reader = new PhpSymbolReader(this);
    m_context = new PhpContext(&host->editor());
    m_panel = new SymbolsPanel(host->mainWindow());
    if (ExPanel *panel = host->panel(Host::Panel::Symbols))
        panel->setContent(m_panel);
    else
        m_panel->hide();
    // Symbol lines count from 1 and the editor's from 0. The column is held to the line's end
    // because the list may come from older text: on a line from byte 300 to 305, column 8 gives
    // min(308, 305) = 305.
    connect(m_panel, &SymbolsPanel::chosen, this, [this](const PhpSymbol &symbol, bool focus) {
        Editor &e = m_host->editor();
        const qint64 line = symbol.line - 1;
        const qint64 start = e.lineStart(line);
        const qint64 end = e.lineEnd(line);
        placeCaret(std::min(start + symbol.column, end), focus);
    });
    m_goToBox = new GoToSymbolBox(host->mainWindow());
    connect(m_goToBox, &GoToSymbolBox::chosen, this,
            [this](const PhpSymbol &symbol) { m_host->runGuarded([&] { jumpToSymbol(symbol); }); });
    // Declarations read while the box is open join it while nothing is typed in it yet.
    connect(this, &PhpNavigation::symbolsRead, m_goToBox, [this] {
        if (m_goToBox->isVisible() && m_goToBox->filterBox()->text().isEmpty())
            m_goToBox->setSymbols(m_symbols);
    });
    m_completion = new ProjectCompletion(host, this);
    host->provide<ProjectNames>(m_completion);

    host->registerAction(QStringLiteral("ShowHideSymbols1"), tr("Show/Hide Symbols"), QKeySequence(),
                         QStringLiteral("View"), [this] { showHideSymbols(); });
    host->registerAction(QStringLiteral("GoToSymbol1"), tr("Go to S&ymbol..."),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), QStringLiteral("Tools"), [this] { goToSymbol(); });
    host->registerAction(QStringLiteral("GoToDefinition1"), tr("Go to &Definition"), QKeySequence(Qt::CTRL | Qt::Key_B),
                         QStringLiteral("Tools"), [this] { goToDefinition(); });
    host->registerAction(QStringLiteral("NavigateBack1"), tr("&Back"), QKeySequence(Qt::ALT | Qt::Key_Left),
                         QStringLiteral("Tools"), [this] { goBack(); });
    host->registerAction(QStringLiteral("FindReferences1"), tr("Find &References"), QKeySequence(Qt::SHIFT | Qt::Key_F12),
                         QStringLiteral("Tools"), [this] { findReferences(); });

    m_openProject.setSingleShot(true);
    m_openProject.setInterval(kOpenProjectMs);
    connect(&m_openProject, &QTimer::timeout, this, &PhpNavigation::openProject);
    // Starting a running QTimer begins its interval anew, so a read comes 300 ms after the last
    // change and not once per keystroke.
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &PhpNavigation::readSymbols);
    Editor &e = host->editor();
    connect(&e, &QsciScintilla::textChanged, this, &PhpNavigation::pauseBeforeReading);
    m_viewport = e.viewport();
    e.viewport()->installEventFilter(this);
    Document &doc = host->document();
    connect(&doc, &Document::fileOpened, this, &PhpNavigation::documentReplaced);
    // A save reads the file into the index again; saved under another project's folder, that
    // project opens.
    connect(&doc, &Document::saved, this, [this](const QString &fileName) {
        if (!m_index->root().isEmpty() && PhpProject::rootOf(fileName) == m_index->root())
            m_index->refresh(fileName);
        else
            documentReplaced(fileName);
    });
    connect(doc.combohigh(), &QComboBox::currentIndexChanged, this, &PhpNavigation::pauseBeforeReading);
    if (ExPanel *panel = host->panel(Host::Panel::Symbols)) {
        m_panelFrame = panel;
        panel->installEventFilter(this);
    }
}

PhpNavigation::~PhpNavigation()
{
    // A search still reading stops at its next file.
    m_searchNewest->store(-1);
}

bool PhpNavigation::caretInPhp()
{
    // A name in the page around the code (an HTML tag's, a script's) is none of PHP's.
    return documentIsPhp()
           && (m_host->document().combohigh()->currentIndex() == Highlighters::Php || m_context->inPHP());
}

bool PhpNavigation::documentIsPhp() const
{
    const int highlighter = m_host->document().combohigh()->currentIndex();
    return highlighter == Highlighters::Php || highlighter == Highlighters::MultiLanguage;
}

// The view borrows the editor's own buffer, so it must not be kept past a change of the text. It
// is empty when the editor gives no pointer.
QByteArrayView PhpNavigation::documentText() const
{
    Editor &e = m_host->editor();
    const qint64 length = e.length();
    const auto *bytes = e.characterPointer();
    return bytes ? QByteArrayView(bytes, length) : QByteArrayView();
}

// Opens a pending project first, so the index can already take part. Declarations read from
// another file are left out, and those of older text are passed on but marked stale. The line
// functions turn the editor's 0-based lines into the resolver's 1-based ones and back.
PhpResolver PhpNavigation::resolver()
{
    openProject();
    PhpResolver resolver(documentText(), m_host->document().FileName(),
                         m_symbolsFile == m_host->document().FileName() ? m_symbols : PhpSymbolList(), m_index);
    resolver.setSymbolsStale(!symbolsCurrent());
    Editor *e = &m_host->editor();
    resolver.setLines(
        [e](qsizetype position) { return int(e->lineAt(position)) + 1; },
        [e](int line) { return qsizetype(e->lineStart(line - 1)); });
    return resolver;
}

bool PhpNavigation::symbolsCurrent() const
{
    return m_symbolsSerial == m_host->editor().changeSerial() && m_symbolsFile == m_host->document().FileName();
}

// Asks for the declarations of the current text, which come through the callback. It does nothing
// when they are already read or on their way, or when a long document has its panel hidden.
// Outside PHP the list is emptied at once and symbolsRead still fires.
void PhpNavigation::readSymbols()
{
    Editor &e = m_host->editor();
    const quint64 serial = e.changeSerial();
    const QString file = m_host->document().FileName();
    if (!documentIsPhp()) {
        m_symbols.clear();
        m_symbolsSerial = serial;
        m_symbolsFile = file;
        m_panel->setSymbols({});
        emit symbolsRead();
        return;
    }
    ExPanel *panel = m_host->panel(Host::Panel::Symbols);
    const bool shown = panel && panel->isVisible();
    if ((m_symbolsSerial == serial && m_symbolsFile == file) || m_readingSerial == serial
        || (!shown && e.length() > kAlwaysReadLimit))
        return;
    m_readingSerial = serial;
    const QByteArrayView text = documentText();
    // The reader gets its own copy, since the editor's buffer can change before the answer comes.
    // The answer keeps the serial it was asked with: text sent at serial 7 and edited to 8 is
    // stored as 7, so symbolsCurrent() is false and resolver() marks it stale.
    m_reader->readText(text.toByteArray(), file, [this, serial, file](const PhpSymbolList &symbols, const QString &error) {
        m_readingSerial = ~0ull;
        // A failed read keeps the earlier list, and an answer for a document since replaced by
        // another file is dropped.
        if (!error.isEmpty() || file != m_host->document().FileName())
            return;
        m_symbols = symbols;
        m_symbolsSerial = serial;
        m_symbolsFile = file;
        m_panel->setSymbols(symbols);
        emit symbolsRead();
    });
}

void PhpNavigation::documentReplaced(const QString &fileName)
{
    m_symbols.clear();
    m_symbolsSerial = ~0ull;
    m_symbolsFile.clear();
    m_panel->setSymbols({});
    // The project is opened once the document has settled, so that its reading does not compete
    // with the document's own opening; a command that needs it opens it at once. Beside a long
    // document (a dump, a generated file) only a command opens it.
    m_projectFor = (PhpProject::isPhpFile(fileName) || documentIsPhp()) ? fileName : QString();
    if (!m_projectFor.isEmpty() && m_host->editor().length() <= kAlwaysReadLimit)
        m_openProject.start();
    pauseBeforeReading();
}

// Runs from the timer, or earlier from resolver(). Stopping the timer and clearing m_projectFor
// keeps the same request from opening the project twice.
void PhpNavigation::openProject()
{
    m_openProject.stop();
    if (!m_projectFor.isEmpty())
        m_index->openFor(m_projectFor);
    m_projectFor.clear();
}

void PhpNavigation::pauseBeforeReading()
{
    // A long document is read only while the panel shows it: no timer wakes the program for it.
    ExPanel *panel = m_host->panel(Host::Panel::Symbols);
    if ((panel && panel->isVisible()) || m_host->editor().length() <= kAlwaysReadLimit)
        m_pause.start();
}

void PhpNavigation::showHideSymbols()
{
    ExPanel *panel = m_host->panel(Host::Panel::Symbols);
    if (!panel)
        return;
    panel->setVisible(!panel->isVisible());
    if (!panel->isVisible())
        return;
    // A panel hidden since the window was laid out has no width of its own: it takes some of the
    // widest pane's (the editor's).
    if (auto *splitter = qobject_cast<QSplitter *>(panel->parentWidget())) {
        QList<int> sizes = splitter->sizes();
        const int own = splitter->indexOf(panel);
        // The width moves from the widest pane and the total stays equal: panes of 0 and 900
        // become 200 and 700. The widest pane must be reduced before sizes[own] is overwritten, as
        // the difference is taken from it.
        const auto widest = std::max_element(sizes.begin(), sizes.end());
        if (own >= 0 && sizes[own] < 120 && *widest > 400) {
            *widest -= 200 - sizes[own];
            sizes[own] = 200;
            splitter->setSizes(sizes);
        }
    }
    readSymbols();
}

void PhpNavigation::goToSymbol()
{
    // The box opens with the list held now; a newer one arriving through symbolsRead replaces it
    // while the filter is empty.
    readSymbols();
    m_goToBox->setSymbols(m_symbols);
    QWidget *editor = &m_host->editor();
    const QPoint topLeft = editor->mapToGlobal(QPoint((editor->width() - m_goToBox->width()) / 2, 0));
    m_goToBox->move(topLeft);
    m_goToBox->show();
    m_goToBox->filterBox()->setFocus();
}

PhpNavigation::Place PhpNavigation::here() const
{
    return {m_host->document().FileName(), m_host->editor().caretPosition()};
}

void PhpNavigation::placeCaret(qint64 position, bool focus)
{
    Editor &e = m_host->editor();
    const qint64 line = e.lineAt(position);
    // A line hidden in a fold has to be shown before the caret goes there.
    e.ensureLineVisible(int(line));
    e.goToPosition(position);
    // The declaration's line in the middle of the view, not at its edge.
    const qint64 visible = e.linesOnScreen();
    const qint64 first = e.firstVisibleLine();
    if (line < first || line >= first + visible - 1)
        e.setFirstVisibleLine(int(std::max<qint64>(0, line - visible / 2)));
    if (focus)
        e.setFocus();
}

void PhpNavigation::jumpTo(const QString &file, int line, int column)
{
    // Taken before another file opens, after which here() would name the new one. It is pushed
    // only once the opening has returned, so an exception from the save check or the open leaves
    // Back as it was.
    const Place from = here();
    Document &doc = m_host->document();
    if (QFileInfo(file) != QFileInfo(doc.FileName())) {
        doc.CheckFileSave();
        doc.PerformFileOpen(file);
    }
    m_back.append(from);
    if (m_back.size() > kBackLimit)
        m_back.removeFirst();
    Editor &e = m_host->editor();
    const qint64 lineIndex = std::max(0, line - 1);
    const qint64 start = e.lineStart(lineIndex);
    const qint64 end = e.lineEnd(lineIndex);
    placeCaret(std::min(start + std::max(0, column), end), true);
}

void PhpNavigation::jumpToSymbol(const PhpSymbol &symbol)
{
    jumpTo(symbol.file.isEmpty() ? m_host->document().FileName() : symbol.file, symbol.line, symbol.column);
}

// Jumps at once for a single declaration or when exactly one of several lies in this document; two
// in this document go to the menu. The list must not be empty, since the menu's first entry is
// made active. It is taken by value because it is sorted here.
void PhpNavigation::chooseAndJump(PhpSymbolList symbols)
{
    // Of several, the document's own declaration is the one its code calls.
    const QString own = m_host->document().FileName();
    const auto here = std::find_if(symbols.cbegin(), symbols.cend(), [&](const PhpSymbol &s) { return s.file == own; });
    if (symbols.size() == 1 || (here != symbols.cend() && std::count_if(symbols.cbegin(), symbols.cend(), [&](const PhpSymbol &s) {
                                                             return s.file == own;
                                                         }) == 1)) {
        jumpToSymbol(symbols.size() == 1 ? symbols.constFirst() : *here);
        return;
    }
    // The longest body first: a stub declared for another context ("function __() {}") last.
    std::stable_sort(symbols.begin(), symbols.end(), [](const PhpSymbol &a, const PhpSymbol &b) {
        return a.endLine - a.line > b.endLine - b.line;
    });
    QMenu menu(m_host->mainWindow());
    menu.setObjectName(QStringLiteral("definitionchoice"));
    const QString root = m_index->root();
    for (const PhpSymbol &symbol : symbols) {
        const QString where = root.isEmpty() ? symbol.file : QDir(root).relativeFilePath(symbol.file);
        QAction *item = menu.addAction(QStringLiteral("%1   %2:%3").arg(symbol.qualifiedName(), where).arg(symbol.line));
        connect(item, &QAction::triggered, this, [this, symbol] { m_host->runGuarded([&] { jumpToSymbol(symbol); }); });
    }
    Editor &e = m_host->editor();
    const qint64 caret = e.caretPosition();
    const QPoint caretPoint = e.pointFromPosition(caret);
    const int x = caretPoint.x(), y = caretPoint.y();
    menu.setActiveAction(menu.actions().constFirst());
    menu.exec(e.viewport()->mapToGlobal(QPoint(x, y + 16)));
}

void PhpNavigation::say(const QString &message)
{
    Editor &e = m_host->editor();
    const qint64 caret = e.caretPosition();
    const QPoint caretPoint = e.pointFromPosition(caret);
    const int x = caretPoint.x(), y = caretPoint.y();
    QToolTip::showText(e.viewport()->mapToGlobal(QPoint(x, y + 16)), message, e.viewport());
}

void PhpNavigation::goToDefinition()
{
    if (!caretInPhp())
        return;
    const qint64 caret = m_host->editor().caretPosition();
    PhpCodeContext::NameAt name;
    // The resolver lives only for this statement, so its view of the text is gone before a jump
    // opens another file. definitionsAt() also reports the name it looked at, for the message
    // below.
    const PhpSymbolList found = resolver().definitionsAt(caret, &name);
    if (found.isEmpty()) {
        // No name at the caret stays silent. resolver() has already opened a pending project, so
        // the state tells a final answer from one that the index may still change.
        if (name.role != PhpCodeContext::NameAt::None)
            say(m_index->state() == PhpProjectIndex::State::Ready || m_index->state() == PhpProjectIndex::State::Closed
                    ? tr("No declaration of %1 is known in the project").arg(name.name)
                    : tr("No declaration of %1 is known yet: the project is being indexed").arg(name.name));
        return;
    }
    chooseAndJump(found);
}

void PhpNavigation::goBack()
{
    if (m_back.isEmpty())
        return;
    const Place to = m_back.constLast();
    Document &doc = m_host->document();
    if (to.file != doc.FileName()) {
        // A vanished file costs its entry and the caret stays; the next Back goes one place
        // further.
        if (!QFileInfo::exists(to.file)) {
            m_back.removeLast();
            return;
        }
        doc.CheckFileSave();
        doc.PerformFileOpen(to.file);
    }
    // The entry goes only after the file has opened, so an exception from the opening leaves it
    // for another try. The position is held to the text's length, as the file may have grown
    // shorter.
    m_back.removeLast();
    placeCaret(std::min<qint64>(to.position, m_host->editor().length()), true);
}

bool PhpNavigation::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as plain objects: the filter still sees events while the main window tears down,
    // when the host may not be asked anything.
    if (event->type() == QEvent::Show && watched == m_panelFrame.data()) {
        readSymbols();
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress || watched != m_viewport.data())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const Qt::KeyboardModifiers mods = mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Only plain Ctrl with the left button counts; with Shift or Alt held too the click stays the
    // editor's.
    if (mouse->button() != Qt::LeftButton || mods != Qt::ControlModifier || !documentIsPhp())
        return false;
    Editor &e = m_host->editor();
    const QPoint at = mouse->position().toPoint();
    const qint64 position = e.positionFromPoint(at);
    if (position < 0)
        return false;
    // goToDefinition() works from the caret, so the caret moves to the click first. Returning true
    // keeps the press from the editor, even when nothing was found.
    e.goToPosition(position);
    m_host->runGuarded([this] { goToDefinition(); });
    return true;
}
