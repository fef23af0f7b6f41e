#pragma once

#include <QIcon>
#include <QStyle>

#include <functional>

class QPainter;

// The program's own small tool-bar pictures, drawn at run time (the desktop's icon theme may
// have none of them), and the style's standard pictures.
//
// Both are resolved when first drawn, not when made: a window holds dozens of icons, most of them
// in menus not opened yet, and the style's standard icons each look through the icon theme and
// decode every size of their picture.
namespace Icons {
// An icon from a painting on a 16-unit grid, painted at each size it is asked for. The painting
// runs later, so it must hold what it draws by value.
QIcon draw(std::function<void(QPainter &)> paint);
// The application style's standard icon; all icons of one kind share one lookup.
QIcon standard(QStyle::StandardPixmap which);
QIcon cut();
QIcon copy();
QIcon paste();
} // namespace Icons
