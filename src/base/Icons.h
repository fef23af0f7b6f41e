#pragma once

#include <QIcon>

#include <functional>

class QPainter;

// The program's own small tool-bar pictures, drawn at run time (the desktop's icon theme may
// have none of them).
namespace Icons {
// An icon at 16, 24 and 32 pixels from a painting on a 16-unit grid.
QIcon draw(const std::function<void(QPainter &)> &paint);
QIcon cut();
QIcon copy();
QIcon paste();
} // namespace Icons
