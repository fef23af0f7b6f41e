/*
 * Lets a layout squeeze the box down to minimumSizeHint(), has paintEvent() cut the text to the
 * edit field the style leaves, and has showPopup() size the list apart from the box.
 */
#include "macros/ElidingComboBox.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

QSize ElidingComboBox::minimumSizeHint() const
{
    // The frame, the arrow and an ellipsis.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), fontMetrics().height());
    const int width = style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width();
    return QSize(width, QComboBox::minimumSizeHint().height());
}

void ElidingComboBox::showPopup()
{
    int widest = 0;
    // The items are measured through the view under the current root and model column. The minimum
    // width must be set before the base call opens the list: a widest item of 120 and a frame of 1
    // give 122.
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, view()->sizeHintForIndex(model()->index(i, modelColumn(), rootModelIndex())).width());
    view()->setMinimumWidth(widest + 2 * view()->frameWidth());
    QComboBox::showPopup();
}

void ElidingComboBox::paintEvent(QPaintEvent *)
{
    // QComboBox's own painting, with the text elided to the edit field.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The placeholder goes in before the eliding below, so it is cut like an item's text.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    // The style clips the label to the edit field.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, field.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
