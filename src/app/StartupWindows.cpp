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

#include <functional>

namespace {

struct StartupWindow
{
    const char *className;
    std::function<void(TForm1 &)> create;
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
    {"TPrefform", [](TForm1 &form) { form.preferences().createTPrefform(); }},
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

} // namespace

void createStartupWindows(TForm1 *form)
{
    // A window whose creation fails (the preferences meeting a stored value that does not
    // convert) is reported once the main window shows, like a failing creation step.
    for (const StartupWindow &window : kWindows) {
        form->runGuarded([&] {
            try {
                window.create(*form);
            } catch (const AppError &e) {
                form->addStartupNotice(e.message(), true);
            }
        });
    }
}
