/*
 * Builds icons from vector painting code, with no image files involved. The picture functions pass
 * draw a lambda written in 16-unit coordinates; draw runs it once for each pixel size and gathers
 * the results in one QIcon. A painting callback therefore runs three times per icon and must give
 * the same picture each time.
 */
#include "base/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace Icons {

QIcon draw(const std::function<void(QPainter &)> &paint)
{
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        // A new pixmap's pixels are undefined, so they are cleared before painting.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The factors are 1, 1.5 and 2: a 1.4-unit pen is 2.1 pixels wide at size 24.
        p.scale(size / 16.0, size / 16.0);
        paint(p);
        icon.addPixmap(pixmap);
    }
    return icon;
}


QIcon cut()
{
    return draw([](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.4));
        p.drawLine(QPointF(5, 1.5), QPointF(10.5, 10));
        p.drawLine(QPointF(11, 1.5), QPointF(5.5, 10));
        p.setPen(QPen(QColor(200, 40, 40), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 12.2), 2.4, 2.4);
        p.drawEllipse(QPointF(11.5, 12.2), 2.4, 2.4);
    });
}

QIcon copy()
{
    return draw([](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(235, 235, 235));
        // The back sheet goes first, so that the white front sheet covers their overlap.
        p.drawRect(QRectF(1.5, 1.5, 8, 10));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 4.5, 8, 10));
        p.setPen(QPen(QColor(120, 120, 160), 0.8));
        for (double y : {7.5, 9.5, 11.5})
            p.drawLine(QPointF(8.5, y), QPointF(12.5, y));
    });
}

QIcon paste()
{
    return draw([](QPainter &p) {
        p.setPen(QPen(QColor(90, 60, 30), 1));
        p.setBrush(QColor(200, 150, 90));
        p.drawRoundedRect(QRectF(2.5, 2.5, 10, 12.5), 1, 1);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(5, 1, 5, 3));
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 6.5, 7, 8.5));
    });
}

} // namespace Icons
