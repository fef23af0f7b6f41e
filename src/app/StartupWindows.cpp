#include "app/StartupWindows.h"

#include "app/InfoWindows.h"
#include "app/TForm1.h"
#include "base/AppError.h"
#include "doccommands/DocumentCommands.h"
#include "accessories/Accessories.h"
#include "htmltools/HtmlTools.h"
#include "macros/MacroCommands.h"
#include "php/PhpCommands.h"
#include "prefs/Preferences.h"
#include "search/SearchCommands.h"
#include "spelling/SpellCommands.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace {

enum class When { FirstFrame, AfterFirstFrame };

struct StartupWindow
{
    const char *className;
    std::function<void(TForm1 &)> create;
    When when = When::AfterFirstFrame;
};

// In start-up order, after the main window. Each line asks the window's subsystem to create it;
// windows of subsystems not built yet have no line.
const StartupWindow kWindows[] = {
    {"Tadviceform", [](TForm1 &form) { form.accessories().createTadviceform(); }},
    {"Tprintform", [](TForm1 &form) { form.documentCommands().createTprintform(); }},
    {"TToolForm", [](TForm1 &form) { form.searchCommands().createTToolForm(); }},
    {"Tupdateit", [](TForm1 &form) { new Tupdateit(&form, [&form] { return form.SiteAddress(); }); }},
    {"Thelpform", [](TForm1 &form) { new Thelpform(&form); }},
    {"TAboutForm", [](TForm1 &form) { new TAboutForm(&form); }},
    {"TPrefform", [](TForm1 &form) { form.preferences().createTPrefform(); }, When::FirstFrame},
    {"Twtdform", [](TForm1 &form) { form.accessories().createTwtdform(); }},
    {"TRunfirstform", [](TForm1 &form) { form.accessories().createTRunfirstform(); }},
    {"Ttableform", [](TForm1 &form) { form.htmlTools().createTtableform(); }},
    {"Tmacrosform", [](TForm1 &form) { form.macroCommands().createTmacrosform(); }},
    {"Ttidyform", [](TForm1 &form) { form.htmlTools().createTtidyform(); }},
    {"Tspellform", [](TForm1 &form) { form.spellCommands().createTspellform(); }},
    {"Thcform", [](TForm1 &form) { form.htmlTools().createThcform(); }},
    {"Ttidyadv", [](TForm1 &form) { form.htmlTools().createTtidyadv(); }},
    {"TFifform", [](TForm1 &form) { form.searchCommands().createTFifform(); }},
    {"Tmanualform", [](TForm1 &form) { form.htmlTools().createTmanualform(); }},
    {"Toutput", [](TForm1 &form) { form.phpCommands().createToutput(); }},
    {"Tclipform", [](TForm1 &form) { form.accessories().createTclipform(); }},
};

void create(TForm1 *form, const StartupWindow &window)
{
    // A window whose creation fails (the preferences meeting a stored value that does not
    // convert) is reported once the main window shows, like a failing creation step.
    form->runGuarded([&] {
        try {
            window.create(*form);
        } catch (const AppError &e) {
            form->addStartupNotice(e.message(), true);
        }
    });
}

// The windows left for after the first frame. Input is looked at before it reaches any widget,
// so the first key, click or drop finds every window made.
class RemainingWindows : public QObject
{
public:
    RemainingWindows(TForm1 *form, std::function<void()> then) : QObject(form), m_form(form), m_then(std::move(then))
    {
        for (const StartupWindow &window : kWindows) {
            if (window.when == When::AfterFirstFrame)
                m_pending.push_back(&window);
        }
        qApp->installEventFilter(this);
        // A main window that never paints (minimised from the start) still gets its windows.
        QTimer::singleShot(1000, this, &RemainingWindows::createAll);
    }

    void createAll()
    {
        if (m_done)
            return;
        m_done = true;
        qApp->removeEventFilter(this);
        const std::vector<const StartupWindow *> pending = std::exchange(m_pending, {});
        for (const StartupWindow *window : pending)
            create(m_form, *window);
        if (const std::function<void()> then = std::exchange(m_then, {}))
            then();
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            // After this frame is flushed, before anything later in the queue.
            if (watched == m_form && !m_afterPaint) {
                m_afterPaint = true;
                QTimer::singleShot(0, this, &RemainingWindows::createAll);
            }
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::InputMethod:
            createAll();
            break;
        default:
            break;
        }
        return false;
    }

private:
    TForm1 *m_form;
    std::vector<const StartupWindow *> m_pending;
    std::function<void()> m_then;
    bool m_done = false;
    bool m_afterPaint = false;
};

} // namespace

void createStartupWindows(TForm1 *form)
{
    for (const StartupWindow &window : kWindows)
        create(form, window);
}

void createFirstFrameWindows(TForm1 *form)
{
    for (const StartupWindow &window : kWindows) {
        if (window.when == When::FirstFrame)
            create(form, window);
    }
}

void createRemainingWindowsAfterFirstFrame(TForm1 *form, std::function<void()> then)
{
    new RemainingWindows(form, std::move(then));
}
