#include "app/StartupWindows.h"

#include "app/InfoWindows.h"
#include "app/TForm1.h"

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
    {"Tupdateit", [](TForm1 *form) { new Tupdateit(form); }},
    {"Thelpform", [](TForm1 *form) { new Thelpform(form); }},
    {"TAboutForm", [](TForm1 *form) { new TAboutForm(form); }},
};

} // namespace

void createStartupWindows(TForm1 *form)
{
    for (const StartupWindow &window : kWindows)
        form->runGuarded([&] { window.create(form); });
}
