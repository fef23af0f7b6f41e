#pragma once

#include <QIcon>

class QApplication;

// How the desktop knows the program: its icon, the desktop entry its windows belong to and the
// X11 window class the entry's StartupWMClass names, so that docks group and label its windows.
namespace WindowIdentity {

inline constexpr char kWindowClass[] = "veltrano";

// The program's icon in every size the desktop files ship.
QIcon programIcon();

// Gives every window of app the icon and, on X11, the class "veltrano" (instance and class: Qt
// would take them from the executable's name and the application name, "Veltrano").
void apply(QApplication &app);

} // namespace WindowIdentity
