#include "app/StartupWindows.h"

#include "app/InfoWindows.h"
#include "app/TForm1.h"
#include "htmltools/TableWindows.h"
#include "htmltools/Thcform.h"
#include "htmltools/TidyWindows.h"
#include "macros/Tmacrosform.h"
#include "php/Toutput.h"
#include "search/TFifform.h"
#include "search/TToolForm.h"

#include <functional>

namespace {

struct StartupWindow
{
    const char *className;
    std::function<void(TForm1 *)> create;
};

// In start-up order. The main window is the first; windows of subsystems not built yet have
// no line.
const StartupWindow kWindows[] = {
    {"TToolForm", [](TForm1 *form) { new TToolForm(form); }},
    {"Tupdateit", [](TForm1 *form) { new Tupdateit(form); }},
    {"Thelpform", [](TForm1 *form) { new Thelpform(form); }},
    {"TAboutForm", [](TForm1 *form) { new TAboutForm(form); }},
    {"Ttableform", [](TForm1 *form) { new Ttableform(form); }},
    {"Tmacrosform", [](TForm1 *form) { new Tmacrosform(form); }},
    {"Ttidyform", [](TForm1 *form) { new Ttidyform(form); }},
    {"Thcform", [](TForm1 *form) { new Thcform(form); }},
    {"Ttidyadv", [](TForm1 *form) { new Ttidyadv(form); }},
    {"TFifform", [](TForm1 *form) { new TFifform(form); }},
    {"Tmanualform", [](TForm1 *form) { new Tmanualform(form); }},
    {"Toutput", [](TForm1 *form) { new Toutput(form); }},
};

} // namespace

void createStartupWindows(TForm1 *form)
{
    for (const StartupWindow &window : kWindows)
        form->runGuarded([&] { window.create(form); });
}
