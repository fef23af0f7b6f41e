#pragma once

#include "base/Host.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class Accessories;
class Bookmarks;
class CommandRegistry;
class Document;
class DocumentCommands;
class EditCommands;
class Editor;
class ExPanel;
class Highlighters;
class HtmlTools;
class InterfaceLanguage;
class MacroCommands;
class PhpCommands;
class Preferences;
class SearchCommands;
class CompletionCommands;
class PhpNavigation;
class ToolPanel;
class SpellCommands;
class Skins;
class QAction;
class QMenu;
class QTabWidget;
class SkinInputDialog;
class SkinMessage;
class StatusPanels;
class WindowTick;

// The main window: an assembly of the subsystems. Each subsystem sees it as its Host and
// registers its actions, menu items, tool buttons, tick and creation steps; the window owns the
// editor, the document, the two question services and the periodic tick `Timer1`.
class TForm1 : public QMainWindow, public Host
{
    Q_OBJECT

public:
    explicit TForm1(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    // Host.
    QAction *registerAction(const QString &name, const QString &text, const QKeySequence &shortcut,
                            const QString &menuName, std::function<void()> handler) override;
    QAction *action(const QString &name) const override;
    QMenu *menu(const QString &menuName) const;
    // Puts the menu items that wait for their menu's first opening in place.
    void completeMenus() const;
    void addToolButton(int row, const QString &buttonName, QAction *action, const QString &hint) override;
    void releaseEditorKeys(QAction *action);
    void registerPreviewCommand(QAction *action) override { m_previewCommands.push_back(action); }
    void registerTick(std::function<void()> step) override { m_tickSteps.push_back(std::move(step)); }
    void wakeTick() override;
    void registerCreateStep(int order, std::function<void()> step) override;
    void registerEditorMenuChoice(std::function<QMenu *(const QPoint &pos)> choose) override;
    void runGuarded(const std::function<void()> &command) override;
    Editor &editor() override { return *m_editor; }
    Document &document() override { return *m_document; }
    SkinMessage &bsSkinMessage1() override { return *m_message; }
    SkinInputDialog &bsSkinInputDialog1() override { return *m_input; }
    FileDialog &OpenDialog() override;
    FileDialog &SaveDialog() override;
    QTabWidget *pages() override { return m_pages; }
    ExPanel *panel(Panel which) override;
    QWidget *mainWindow() override { return this; }
    void FormActivate();
    QString AppDir() const override { return m_appDir; }
    QString userDataDir() const override;
    // The update site: the application folder's site.veltrano, else the built-in address.
    QString SiteAddress() const { return m_siteAddress; }
    bool PreviewInPlace() const override { return m_previewInPlace; }
    void setPreviewInPlace(bool inPlace) { m_previewInPlace = inPlace; }

    Highlighters *highlighters() const { return m_highlighters; }
    Bookmarks *bookmarks() const { return m_bookmarks; }
    EditCommands *editCommands() const { return m_editCommands; }
    // The side panels: the tool panel (left), the file explorer (right) and the macro panel at the
    // bottom of the file explorer.
    ExPanel *bsSkinExPanel1() const { return m_toolPanel; }
    ExPanel *bsSkinExPanel2() const { return m_explorerPanel; }
    ExPanel *macrospanel() const { return m_macrosPanel; }
    // The subsystems whose windows the start-up table creates.
    HtmlTools &htmlTools() { return *m_htmlTools; }
    PhpCommands &phpCommands() { return *m_php; }
    MacroCommands &macroCommands() { return *m_macros; }
    SearchCommands &searchCommands() { return *m_search; }
    CompletionCommands &completionCommands() { return *m_completion; }
    ToolPanel &toolPanel() { return *m_tools; }
    PhpNavigation &phpNavigation() { return *m_phpNavigation; }
    SpellCommands &spellCommands() { return *m_spell; }
    Preferences &preferences() { return *m_preferences; }
    DocumentCommands &documentCommands() { return *m_documentCommands; }
    Accessories &accessories() { return *m_accessories; }
    Skins &skins() { return *m_skins; }
    InterfaceLanguage &language() { return *m_language; }
    // Switches the interface language to the one named caption; false when there is none.
    bool languagemenuClick(const QString &caption);
    QString FileName() const;
    bool SavedModified() const { return m_savedModified; }
    bool BackupEnabled = false;
    // The error of a creation step, shown when the window is first shown ("" when none).
    QString creationError() const { return m_creationError; }
    void showError(const QString &message);
    // Shown in a box once the window first shows: what start-up found (a damaged settings file,
    // a file restored after a crash).
    void addStartupNotice(const QString &message, bool isError);
    // Before the window first shows: a file named on the command line that cannot be opened at
    // all (too large, not a regular file) is said now, on its own, and Untitled opens instead.
    void refuseUnopenableArgument();

    // Life of the window.
    void FormCreate();
    void FormShow();
    void FormDeactivate();
    bool FormCloseQuery();
    void GetApp();
    // Opens the first of the dropped files after the save prompt.
    void WMDropFiles(const QStringList &files);
    void Timer1Timer();
    // Whether the periodic tick runs (it sleeps while nothing changes).
    bool tickIsAwake() const;

    // Status texts and command states as the tick leaves them.
    QString statusCaretText() const;
    QString statusModifiedText() const;

    static QString caretText(int line, int column);

protected:
    void provideService(std::type_index type, void *service) override { m_services[type] = service; }
    void *findService(std::type_index type) const override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createLayout();
    void createStatusBar();
    void createActions();
    void connectSignals();

    QStringList m_arguments;
    HtmlTools *m_htmlTools = nullptr;
    PhpCommands *m_php = nullptr;
    MacroCommands *m_macros = nullptr;
    SearchCommands *m_search = nullptr;
    CompletionCommands *m_completion = nullptr;
    PhpNavigation *m_phpNavigation = nullptr;
    ToolPanel *m_tools = nullptr;
    SpellCommands *m_spell = nullptr;
    Preferences *m_preferences = nullptr;
    DocumentCommands *m_documentCommands = nullptr;
    Accessories *m_accessories = nullptr;
    Skins *m_skins = nullptr;
    InterfaceLanguage *m_language = nullptr;
    std::multimap<int, std::function<void()>> m_createSteps;
    std::unordered_map<std::type_index, void *> m_services;
    bool m_previewInPlace = false;
    Editor *m_editor = nullptr;
    Highlighters *m_highlighters = nullptr;
    Document *m_document = nullptr;
    EditCommands *m_editCommands = nullptr;
    Bookmarks *m_bookmarks = nullptr;
    SkinMessage *m_message = nullptr;
    SkinInputDialog *m_input = nullptr;
    QTabWidget *m_pages = nullptr;
    ExPanel *m_toolPanel = nullptr;
    ExPanel *m_explorerPanel = nullptr;
    ExPanel *m_macrosPanel = nullptr;
    ExPanel *m_symbolsPanel = nullptr;
    CommandRegistry *m_commands = nullptr;
    std::unique_ptr<StatusPanels> m_status;
    WindowTick *m_tick = nullptr;

    std::vector<std::function<void()>> m_tickSteps;
    std::vector<QAction *> m_previewCommands;

    QString m_appDir;
    QString m_siteAddress;
    QString m_creationError;
    QStringList m_startupNotices;
    QStringList m_startupErrors;
    bool m_savedModified = false;
    bool m_shown = false;
};
