#include "app/CommandRegistry.h"

#include "app/OrderedSlots.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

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
          "-", "GoToSymbol1", "GoToDefinition1", "NavigateBack1", "FindReferences1", "-", "ToDoList1", "RunFirst1",
          "-", "LoadMacro1", "RecordNewMacro1", "PlayMacro1", "-", "tidy",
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

} // namespace

CommandRegistry::CommandRegistry(QMainWindow *window, Guard guard, Registered registered)
    : QObject(window), m_window(window), m_guard(std::move(guard)), m_registered(std::move(registered))
{
    createToolBars();
    createMenus();
}

CommandRegistry::~CommandRegistry() = default;

void CommandRegistry::createToolBars()
{
    for (int row = 0; row < 2; ++row) {
        if (row == 1)
            m_window->addToolBarBreak();
        m_toolBars[row] = m_window->addToolBar(row == 0 ? QCoreApplication::translate("TForm1", "Main tool bar")
                                                        : QCoreApplication::translate("TForm1", "Bookmarks and PHP tool bar"));
        m_toolBars[row]->setObjectName(row == 0 ? QStringLiteral("bsSkinToolBar1") : QStringLiteral("bsSkinToolBar2"));
        m_toolBars[row]->setMovable(false);
        m_toolBars[row]->setIconSize(QSize(18, 18));
        m_toolSlots[row] = std::make_shared<OrderedSlots>(m_toolBars[row], kToolRowOrder[row]);
    }
}

void CommandRegistry::createMenus()
{
    for (const MenuDef &def : menuDefs()) {
        QMenu *menu = m_window->menuBar()->addMenu(QCoreApplication::translate("TForm1", def.caption));
        menu->setObjectName(QString::fromLatin1(def.name));
        menu->setSeparatorsCollapsible(true);
        menu->menuAction()->setVisible(false);   // until a command lands in it
        m_menus.insert(QString::fromLatin1(def.name), menu);
        m_menuSlots.insert(QString::fromLatin1(def.name), std::make_shared<OrderedSlots>(menu, def.order));
    }
}

QMenu *CommandRegistry::menu(const QString &menuName) const
{
    completeMenus();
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

QMenu *CommandRegistry::submenu(QMenu *parent, const QStringList &captions)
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

QAction *CommandRegistry::registerAction(const QString &name, const QString &text, const QKeySequence &shortcut,
                                         const QString &menuName, std::function<void()> handler)
{
    auto *action = new QAction(text, m_window);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // Window-wide: the shortcut works wherever the focus is in the main window.
    action->setShortcutContext(Qt::WindowShortcut);
    m_window->addAction(action);
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] { m_guard(handler); });
    m_registered(action);
    m_actions.insert(name, action);
    if (!menuName.isEmpty()) {
        const QStringList path = menuName.split(QLatin1Char('/'));
        if (QMenu *top = m_menus.value(path.constFirst())) {
            top->menuAction()->setVisible(true);
            // Submenus (the snippet catalogue has some thirty, two hundred items) are made when
            // their menu first opens; the shortcuts are the window's from now on. Once a menu has
            // an item waiting, its later items wait behind it, so the order stays the same.
            auto waiting = m_waiting.find(top);
            if (path.size() > 1 || waiting != m_waiting.end()) {
                if (waiting == m_waiting.end()) {
                    waiting = m_waiting.insert(top, {});
                    connect(top, &QMenu::aboutToShow, this, [this, top] { complete(top); });
                }
                waiting->append({name, path.mid(1), action});
            } else {
                m_menuSlots.value(path.constFirst())->insert(name, action);
            }
        }
    }
    return action;
}

void CommandRegistry::complete(QMenu *top) const
{
    const QList<Waiting> waiting = m_waiting.take(top);
    for (const Waiting &item : waiting) {
        if (item.path.isEmpty())
            m_menuSlots.value(top->objectName())->insert(item.name, item.action);
        else
            submenu(top, item.path)->addAction(item.action);
    }
}

void CommandRegistry::completeMenus() const
{
    while (!m_waiting.isEmpty())
        complete(m_waiting.constBegin().key());
}

void CommandRegistry::addToolButton(int row, const QString &buttonName, QAction *action, const QString &hint)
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

void CommandRegistry::addToolWidget(int row, const QString &name, QWidget *widget)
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
