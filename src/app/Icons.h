#pragma once

#include <QIcon>

// The program's own small tool-bar pictures, drawn at run time (the desktop's icon theme may
// have none of them).
namespace Icons {
QIcon cut();
QIcon copy();
QIcon paste();
} // namespace Icons
