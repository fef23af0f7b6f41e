#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>
#include <typeindex>
#include <typeinfo>

class Document;
class Editor;
class ExPanel;
class FileDialog;
class QAction;
class QMenu;
class QPoint;
class QTabWidget;
class QWidget;
class SkinInputDialog;
class SkinMessage;

// What a subsystem sees of the main window. A subsystem's entry object takes a Host&, registers
// its commands whole (caption, key, menu, handler, tool button), its tick and creation steps here,
// creates and owns its windows, and offers services to the subsystems that need them. The main
// window implements it; tests use a small host of their own.
class Host
{
public:
    virtual ~Host() = default;

    // Registers a command: an action with objectName name in menu menuPath (the top-level menu's
    // name without "&": "File", "Edit", ...; empty for none), in the menu's fixed order. A path
    // "PHP/&Control Structures" puts it in that submenu. The handler runs guarded: an error ends
    // the command and is shown in the error box.
    virtual QAction *registerAction(const QString &name, const QString &caption, const QKeySequence &key,
                                    const QString &menuPath, std::function<void()> run) = 0;
    virtual QAction *action(const QString &name) const = 0;
    // A button on tool bar row 1 or 2 with objectName buttonName, in the bars' fixed order.
    virtual void addToolButton(int row, const QString &buttonName, QAction *action, const QString &hint) = 0;
    // Commands enabled only while there is something to preview (modified or saved under a name).
    virtual void registerPreviewCommand(QAction *action) = 0;
    // A step of the periodic tick, run after the main window's own steps. The tick runs while
    // anything happens and sleeps once the program is quiet: input, focus and visibility, the
    // editor's caret, selection, scrolling and text, its modified state and the clipboard wake it.
    // A step whose state changes otherwise (a load finishing, a timer of its own, work left for
    // the next tick) calls wakeTick.
    virtual void registerTick(std::function<void()> step) = 0;
    virtual void wakeTick() = 0;
    // A step of the main window's creation, run after the application folder is known, in the
    // order of CreateStep (steps of one order in registration order). A failing step is reported
    // when the window shows and the later steps are skipped.
    virtual void registerCreateStep(int order, std::function<void()> step) = 0;
    // The editor's right-click menu: before it opens, each choice registered here may return
    // another menu to show instead of the editor's own (nullptr leaves it); pos is where the click
    // was, in the coordinates of the editor's viewport.
    virtual void registerEditorMenuChoice(std::function<QMenu *(const QPoint &pos)> choose) = 0;
    // Runs a command and shows its failure in the error box; a cancelled question ends it silently.
    virtual void runGuarded(const std::function<void()> &command) = 0;

    virtual Editor &editor() = 0;
    virtual Document &document() = 0;
    virtual SkinMessage &bsSkinMessage1() = 0;
    virtual SkinInputDialog &bsSkinInputDialog1() = 0;
    virtual FileDialog &OpenDialog() = 0;
    virtual FileDialog &SaveDialog() = 0;
    // The pages "EditorPHP" (0) and "BrowserPHP" (1).
    virtual QTabWidget *pages() = 0;
    enum class Panel { Tools, Explorer, Macros, Symbols };
    virtual ExPanel *panel(Panel which) = 0;
    // The main window: parent of the other windows, disabled while a tool window is shown.
    virtual QWidget *mainWindow() = 0;

    // The application folder ("Dir"), read-only once installed; empty until the creation steps run.
    virtual QString AppDir() const = 0;
    // Where the program writes its files: $XDG_DATA_HOME/Veltrano.
    virtual QString userDataDir() const = 0;
    virtual bool PreviewInPlace() const = 0;

    // Public services of the subsystems, by type: the owner provides, others look it up when they
    // need it (nullptr when the owner is not there, as in a test host). A service another subsystem
    // asks for has its type where both see it: an interface in base/ that the owner implements
    // (SpellControl, TableWizard, ...), or a class of editing/ or below.
    template <class T> void provide(T *service) { provideService(std::type_index(typeid(T)), service); }
    template <class T> T *service() const { return static_cast<T *>(findService(std::type_index(typeid(T)))); }

protected:
    virtual void provideService(std::type_index type, void *service) = 0;
    virtual void *findService(std::type_index type) const = 0;
};

// The creation steps of the main window, in their order.
namespace CreateStep {
enum : int {
    SpellFolder = 10,      // point the spell checker at its dictionaries
    PhpSchemes = 20,       // the multi-language highlighter's PHP schemes
    PhpKeywords = 30,      // the PHP keyword list
    Untitled = 40,         // the document named "Untitled"
    Readdirs = 50,         // the remembered folder
    RecoverSaves = 55,     // writes a crash interrupted are restored
    RestoreSkin = 60,
    Complete = 70,         // the abbreviation list
    Getsnippets = 80,      // the tool panel from the snippet library
    LoadCP = 90,           // the completion lists
    ExplorerMask = 100,    // the file explorer's mask
};
}
