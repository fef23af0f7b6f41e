#include "base/Icons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>

#include <functional>
#include <memory>

namespace {

// What copies of one painted icon share: the painting and the pictures made from it.
struct Painting
{
    std::function<void(QPainter &)> paint;
    QHash<quint64, QPixmap> pixmaps;   // by side and mode
};

// Painted at the size asked for, so a tool button paints its one size and a menu not opened
// paints none.
class PaintedIconEngine : public QIconEngine
{
public:
    explicit PaintedIconEngine(std::shared_ptr<Painting> painting) : m_painting(std::move(painting)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal) override
    {
        const int side = qMax(1, qMin(size.width(), size.height()));
        const quint64 key = (quint64(side) << 8) | quint64(mode);
        const auto found = m_painting->pixmaps.constFind(key);
        if (found != m_painting->pixmaps.constEnd())
            return *found;
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        {
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(side / 16.0, side / 16.0);
            m_painting->paint(p);
        }
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        m_painting->pixmaps.insert(key, pixmap);
        return pixmap;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32)};
    }

    QString key() const override { return QStringLiteral("VeltranoPaintedIcon"); }
    QIconEngine *clone() const override { return new PaintedIconEngine(m_painting); }

private:
    std::shared_ptr<Painting> m_painting;
};

// Without a desktop icon theme the style looks its standard icons up in the fallback theme first,
// and reading that theme's index (hundreds of folder sections) costs more than the rest of the
// tool bars' first frame. That theme holds the applications' own icons by convention, never the
// action and folder names the style asks for, so the answer is the style's built-in pictures
// either way: they are asked for without the theme. A desktop theme is asked as before.
QIcon lookUp(QStyle &style, QStyle::StandardPixmap which)
{
    const QString theme = QIcon::themeName();
    const bool bareTheme = theme.isEmpty() || theme == QLatin1String("hicolor");
    if (!bareTheme || !QGuiApplication::desktopSettingsAware())
        return style.standardIcon(which);
    QGuiApplication::setDesktopSettingsAware(false);
    QIcon icon = style.standardIcon(which);
    QGuiApplication::setDesktopSettingsAware(true);
    return icon;
}

// Stands for a style's standard icon until something needs its pictures. Copies of the icon share
// one engine, so the style is asked once per kind.
class StandardIconEngine : public QIconEngine
{
public:
    explicit StandardIconEngine(QStyle::StandardPixmap which) : m_which(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        resolved().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return resolved().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const qreal ratio = scale > 0 ? scale : 1.0;
        return resolved().pixmap(QSize(qRound(size.width() / ratio), qRound(size.height() / ratio)), ratio,
                                 mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return resolved().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return resolved().availableSizes(mode, state);
    }

    bool isNull() override { return m_resolved && m_icon.isNull(); }
    QString key() const override { return QStringLiteral("VeltranoStandardIcon"); }
    QIconEngine *clone() const override { return new StandardIconEngine(m_which); }

private:
    const QIcon &resolved()
    {
        if (!m_resolved) {
            m_resolved = true;
            if (QStyle *style = QApplication::style())
                m_icon = lookUp(*style, m_which);
        }
        return m_icon;
    }

    QStyle::StandardPixmap m_which;
    bool m_resolved = false;
    QIcon m_icon;
};

// The shared standard icons live with the application object: their pixmaps must go before it.
class StandardIcons : public QObject
{
public:
    using QObject::QObject;
    QHash<int, QIcon> icons;
};

} // namespace

namespace Icons {

QIcon draw(std::function<void(QPainter &)> paint)
{
    return QIcon(new PaintedIconEngine(std::make_shared<Painting>(Painting{std::move(paint), {}})));
}

QIcon standard(QStyle::StandardPixmap which)
{
    static QPointer<StandardIcons> cache;
    if (!cache && QCoreApplication::instance())
        cache = new StandardIcons(QCoreApplication::instance());
    if (!cache)
        return QIcon(new StandardIconEngine(which));
    QIcon &icon = cache->icons[int(which)];
    if (icon.isNull())
        icon = QIcon(new StandardIconEngine(which));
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
