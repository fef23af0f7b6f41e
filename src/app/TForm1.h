#pragma once

#include <QMainWindow>
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class Bookmarks;
class Document;
class EditCommands;
class Editor;
class ExPanel;
class Highlighters;
class OrderedSlots;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTimer;
class QToolBar;
class SkinInputDialog;
class SkinMessage;

// The main window: an assembly of the subsystems. Each subsystem registers its actions, menu
// items, tool buttons and tick steps here; the window owns the editor, the document, the two
// question services and the periodic tick `Timer1`.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    // Services other subsystems use.
    Editor *editor() const { return m_editor; }
    Document *document() const { return m_document; }
    Highlighters *highlighters() const { return m_highlighters; }
    Bookmarks *bookmarks() const { return m_bookmarks; }
    EditCommands *editCommands() const { return m_editCommands; }
    // The side panels: the tool panel (left), the file explorer (right) and the macro panel at the
    // bottom of the file explorer; subsystems put their contents in with ExPanel::setContent.
    ExPanel *bsSkinExPanel1() const { return m_toolPanel; }
    ExPanel *bsSkinExPanel2() const { return m_explorerPanel; }
    ExPanel *macrospanel() const { return m_macrosPanel; }
    // Places a gutter mark (picture 0..3) on a line (0-based).
    bool addmark(int line, int picture);
    SkinMessage *bsSkinMessage1() const { return m_message; }
    SkinInputDialog *bsSkinInputDialog1() const { return m_input; }
    QProgressBar *bsSkinGauge3() const { return m_gauge; }
    QTabWidget *pages() const { return m_pages; }
    QString AppDir() const { return m_appDir; }
    QString SiteAddress() const { return m_siteAddress; }
    QString FileName() const;
    bool SavedModified() const { return m_savedModified; }
    bool BackupEnabled = false;
    bool PreviewInPlace = false;
    // The error of a creation step, shown when the window is first shown ("" when none).
    QString creationError() const { return m_creationError; }

    // Registers a command: an action with objectName name in menu menuName (the top-level menu's
    // name without "&": "File", "Edit", ...; empty for none), in the menu's fixed order. A path
    // "PHP/&Control Structures" puts it in that submenu (created on first use, submenus and their
    // items in registration order). The handler runs guarded: an error ends the command and is
    // shown in the error box.
    QAction *registerAction(const QString &name, const QString &text, const QKeySequence &shortcut,
                            const QString &menuName, std::function<void()> handler);
    QAction *action(const QString &name) const { return m_actions.value(name); }
    // A top-level menu or, for a path "PHP/&Control Structures", a submenu (nullptr if none).
    QMenu *menu(const QString &menuName) const;
    // A button on tool bar row 1 or 2 with objectName buttonName, for action, in the fixed order.
    void addToolButton(int row, const QString &buttonName, QAction *action, const QString &hint);
    void addToolWidget(int row, const QString &name, QWidget *widget);
    // A step of the periodic tick, run after the built-in steps.
    void registerTick(std::function<void()> step) { m_tickSteps.push_back(std::move(step)); }
    // Commands enabled only while there is something to preview (modified or saved under a name).
    void registerPreviewCommand(QAction *action) { m_previewCommands.push_back(action); }

    // Runs a command and shows its failure in the error box; a cancelled question ends it silently.
    void runGuarded(const std::function<void()> &command);
    // Takes the action's shortcuts away from the editor's own key bindings (registerAction does
    // it; call it again after changing an action's shortcuts).
    void releaseEditorKeys(QAction *action);
    void showError(const QString &message);

    // Life of the window.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    bool FormCloseQuery();
    void GetApp();
    // Opens the first of the dropped files after the save prompt.
    void WMDropFiles(const QStringList &files);
    void Timer1Timer();

    // Status texts and command states as the tick leaves them.
    QString statusCaretText() const;
    QString statusModifiedText() const;

    static QString caretText(int line, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createLayout();
    void createMenus();
    void createStatusBar();
    void createActions();
    void connectSignals();
    void applyEditorLook();
    QMenu *submenu(QMenu *parent, const QStringList &captions);
    void wakeTick();
    void slowDownWhenQuiet();

    QStringList m_arguments;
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
    QToolBar *m_toolBars[2] = {nullptr, nullptr};
    QLabel *m_statusCaret = nullptr;
    QLabel *m_statusModified = nullptr;
    QProgressBar *m_gauge = nullptr;
    QTimer *m_timer1 = nullptr;

    QHash<QString, QMenu *> m_menus;
    QHash<QString, std::shared_ptr<OrderedSlots>> m_menuSlots;
    std::shared_ptr<OrderedSlots> m_toolSlots[2];
    QHash<QString, QAction *> m_actions;
    std::vector<std::function<void()>> m_tickSteps;
    std::vector<QAction *> m_previewCommands;

    QString m_appDir;
    QString m_siteAddress;
    QString m_creationError;
    bool m_savedModified = false;
    bool m_shown = false;
    int m_quietTicks = 0;

    // What the tick last showed, so an idle tick changes nothing.
    qint64 m_lastCaretPos = -1;
    quint64 m_lastSerial = ~0ull;
    QString m_lastTitle;
};
