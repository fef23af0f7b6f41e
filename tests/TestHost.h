#pragma once

// A small host for subsystem tests: the real editor, document and question services in a plain
// window, without the main window's menus, tool bars and other subsystems.

#include "base/AppError.h"
#include "base/ExPanel.h"
#include "base/Host.h"
#include "base/SkinInputDialog.h"
#include "base/SkinMessage.h"
#include "base/UserData.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Bookmarks.h"
#include "editing/Editor.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <unordered_map>
#include <vector>

class TestHost : public Host
{
public:
    TestHost()
    {
        m_window.setObjectName(QStringLiteral("Form1"));
        m_message = new SkinMessage(&m_window);
        m_input = new SkinInputDialog(&m_window);
        m_editor = new Editor;
        m_highlighters = new Highlighters(&m_window);
        m_document = new Document(m_editor, m_highlighters, m_message, &m_window);
        m_document->blank();
        m_document->SetFileName(Document::untitled());
        m_bookmarks = new Bookmarks(m_editor, &m_window);
        provide(m_bookmarks);
        m_pages = new QTabWidget(&m_window);
        auto *editorPage = new QWidget;
        editorPage->setObjectName(QStringLiteral("EditorPHP"));
        new QVBoxLayout(editorPage);
        editorPage->layout()->addWidget(m_editor);
        auto *browserPage = new QWidget;
        browserPage->setObjectName(QStringLiteral("BrowserPHP"));
        browserPage->setLayout(new QVBoxLayout);
        m_pages->addTab(editorPage, QStringLiteral("Editor"));
        m_pages->addTab(browserPage, QStringLiteral("Browser"));
        m_window.setCentralWidget(m_pages);
        m_toolBar = m_window.addToolBar(QStringLiteral("tools"));
        m_panels[0] = new ExPanel(QStringLiteral("bsSkinExPanel1"), QStringLiteral("Tool Panel"), &m_window);
        m_panels[1] = new ExPanel(QStringLiteral("bsSkinExPanel2"), QStringLiteral("File Explorer"), &m_window);
        m_panels[2] = new ExPanel(QStringLiteral("macrospanel"), QStringLiteral("Macros"), &m_window);
        m_panels[3] = new ExPanel(QStringLiteral("symbolspanel"), QStringLiteral("Symbols"), &m_window);
        m_appDir = QStringLiteral(VELTRANO_APPDIR);
    }

    // Runs the registered creation steps, as the main window's creation does.
    void create()
    {
        // The multimap runs steps by ascending order number, and steps with equal numbers as
        // registered: 20, 10, 10 runs both tens first, the earlier one leading.
        for (const auto &[order, step] : m_createSteps)
            step();
    }
    // One tick of the main window's timer.
    void tick()
    {
        // Steps run in the order they were registered. A step must not register another tick, as
        // growing the vector would invalidate this loop.
        for (const auto &step : m_ticks)
            step();
    }
    // How often a subsystem asked the sleeping tick to run.
    int wakes() const { return m_wakes; }
    void setAppDir(const QString &dir) { m_appDir = dir; }
    QMainWindow &window() { return m_window; }
    Highlighters &highlighters() { return *m_highlighters; }
    // The bookmarks, offered as the service; their commands join the host through registerOn().
    Bookmarks &bookmarks() { return *m_bookmarks; }
    // The tool bar row a button or widget asked for (0 for none).
    int toolRow(const QString &name) const { return m_toolRows.value(name); }
    // The commands asking to be enabled only while there is something to preview.
    const QList<QAction *> &previewCommands() const { return m_previewCommands; }
    // The last error the guarded commands showed.
    QString lastError() const { return m_lastError; }

    QAction *registerAction(const QString &name, const QString &caption, const QKeySequence &key,
                            const QString &menuPath, std::function<void()> run) override
    {
        auto *action = new QAction(caption, &m_window);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        m_window.addAction(action);
        QObject::connect(action, &QAction::triggered, &m_window, [this, run = std::move(run)] { runGuarded(run); });
        releaseEditorKeys(action);
        m_actions.insert(name, action);
        if (!menuPath.isEmpty()) {
            QMenu *&menu = m_menus[menuPath];
            if (!menu)
                menu = new QMenu(menuPath, &m_window);
            menu->addAction(action);
        }
        return action;
    }
    QAction *action(const QString &name) const override { return m_actions.value(name); }
    QMenu *menu(const QString &menuPath) const { return m_menus.value(menuPath); }
    void addToolButton(int row, const QString &buttonName, QAction *action, const QString &hint) override
    {
        auto *button = new QToolButton(m_toolBar);
        button->setDefaultAction(action);
        button->setToolTip(hint);
        // setDefaultAction copies the action's tool tip on every change of the action.
        QObject::connect(action, &QAction::changed, button, [button, hint] { button->setToolTip(hint); });
        addToolWidget(row, buttonName, button);
    }
    void addToolWidget(int row, const QString &name, QWidget *widget)
    {
        widget->setObjectName(name);
        m_toolRows.insert(name, row);
        m_toolBar->addWidget(widget);
    }
    void releaseEditorKeys(QAction *action) { m_editor->releaseKeys(action->shortcuts()); }
    void registerPreviewCommand(QAction *action) override { m_previewCommands << action; }
    void registerTick(std::function<void()> step) override { m_ticks.push_back(std::move(step)); }
    void wakeTick() override { ++m_wakes; }
    void registerCreateStep(int order, std::function<void()> step) override
    {
        m_createSteps.emplace(order, std::move(step));
    }
    // The right-click menu shows what the first choice returns (nothing when none does).
    void registerEditorMenuChoice(std::function<QMenu *(const QPoint &pos)> choose) override
    {
        if (m_menuChoices.empty()) {
            m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(m_editor, &QWidget::customContextMenuRequested, &m_window, [this](const QPoint &pos) {
                if (QMenu *menu = editorMenuAt(pos))
                    menu->popup(m_editor->viewport()->mapToGlobal(pos));
            });
        }
        m_menuChoices.push_back(std::move(choose));
    }
    QMenu *editorMenuAt(const QPoint &pos)
    {
        for (const auto &choose : m_menuChoices)
            if (QMenu *menu = choose(pos))
                return menu;
        return nullptr;
    }
    void runGuarded(const std::function<void()> &command) override
    {
        try {
            command();
        } catch (const SilentAbort &) {
        } catch (const AppError &e) {
            m_lastError = e.message();
            m_message->error(e.message());
        }
    }

    Editor &editor() override { return *m_editor; }
    Document &document() override { return *m_document; }
    SkinMessage &bsSkinMessage1() override { return *m_message; }
    SkinInputDialog &bsSkinInputDialog1() override { return *m_input; }
    FileDialog &OpenDialog() override { return *m_document->OpenDialog(); }
    FileDialog &SaveDialog() override { return *m_document->SaveDialog(); }
    QTabWidget *pages() override { return m_pages; }
    ExPanel *panel(Panel which) override { return m_panels[int(which)]; }
    QWidget *mainWindow() override { return &m_window; }
    QString AppDir() const override { return m_appDir; }
    QString userDataDir() const override { return UserData::dir(); }
    bool PreviewInPlace() const override { return m_previewInPlace; }
    void setPreviewInPlace(bool inPlace) { m_previewInPlace = inPlace; }

protected:
    // Keeps a bare pointer without owning it; providing the same type again replaces the former
    // service.
    void provideService(std::type_index type, void *service) override { m_services[type] = service; }
    void *findService(std::type_index type) const override
    {
        const auto found = m_services.find(type);
        return found == m_services.end() ? nullptr : found->second;
    }

private:
    QMainWindow m_window;
    SkinMessage *m_message;
    SkinInputDialog *m_input;
    Editor *m_editor;
    Highlighters *m_highlighters;
    Document *m_document;
    Bookmarks *m_bookmarks;
    QTabWidget *m_pages;
    QToolBar *m_toolBar;
    ExPanel *m_panels[4];
    QString m_appDir;
    QString m_lastError;
    bool m_previewInPlace = false;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, int> m_toolRows;
    QList<QAction *> m_previewCommands;
    std::vector<std::function<void()>> m_ticks;
    int m_wakes = 0;
    std::multimap<int, std::function<void()>> m_createSteps;
    std::vector<std::function<QMenu *(const QPoint &)>> m_menuChoices;
    std::unordered_map<std::type_index, void *> m_services;
};
