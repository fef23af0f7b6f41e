#include "macros/MacroStateLabel.h"

#include <QtMath>

MacroStateLabel::MacroStateLabel(const QStringList &texts, QWidget *parent)
    : QLabel(parent), m_texts(texts)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QSize MacroStateLabel::minimumSizeHint() const
{
    // Measured with the font in use now, so a changed font resizes the label with it.
    // The advance is fractional; the integer one may be a pixel short of the last dot.
    const QFontMetricsF metrics(font());
    int widest = 0;
    for (const QString &text : m_texts)
        widest = qMax(widest, qCeil(metrics.horizontalAdvance(text)));
    const QMargins margins = contentsMargins();
    // QLabel's own indent rule: half an "x" inside a frame unless an indent is set.
    const int indentWidth = indent() >= 0 ? indent() : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int width = widest + margins.left() + margins.right() + 2 * margin() + indentWidth;
    return QSize(width, QLabel::minimumSizeHint().height());
}

QSize MacroStateLabel::sizeHint() const
{
    return minimumSizeHint();
}
