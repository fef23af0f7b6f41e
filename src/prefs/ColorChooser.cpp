/*
 * Offers named colours in a combo box, with the colour number as each row's data; reading, setting
 * and reporting a colour all go by that number, not by the caption. Rows have no icons until the
 * first show, and from then on added or changed rows get theirs at once. A colour outside the list
 * lands on the "none" row if there is one, otherwise on a single custom row that is reused.
 */
#include "prefs/ColorChooser.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// A colour that does not resolve to a valid one gets a diagonal line in an empty frame instead of
// a fill.
QIcon swatch(TColor color, const QPalette &palette)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor fill = resolveColor(color, palette);
    painter.setPen(palette.color(QPalette::Text));
    if (fill.isValid()) {
        painter.setBrush(fill);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(0, 11, 15, 0);
    }
    // A one-pixel outline reaches one pixel past the given size, so 15 by 11 fills the 16 by 12
    // pixmap exactly.
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

const QList<ColorChooser::Entry> &ColorChooser::entries()
{
    using namespace Colors;
    static const QList<Entry> list = {
        {clBlack, "Black"}, {clMaroon, "Maroon"}, {clGreen, "Green"}, {clOlive, "Olive"}, {clNavy, "Navy"},
        {clPurple, "Purple"}, {clTeal, "Teal"}, {clGray, "Gray"}, {clSilver, "Silver"}, {clRed, "Red"},
        {clLime, "Lime"}, {clYellow, "Yellow"}, {clBlue, "Blue"}, {clFuchsia, "Fuchsia"}, {clAqua, "Aqua"},
        {clWhite, "White"},
        {clMoneyGreen, "Money Green"}, {clSkyBlue, "Sky Blue"}, {clCream, "Cream"}, {clMedGray, "Medium Gray"},
        {clActiveBorder, "Active Border"}, {clActiveCaption, "Active Caption"},
        {clAppWorkSpace, "Application Workspace"}, {clBackground, "Background"}, {clBtnFace, "Button Face"},
        {clBtnHighlight, "Button Highlight"}, {clBtnShadow, "Button Shadow"}, {clBtnText, "Button Text"},
        {clCaptionText, "Caption Text"}, {clGradientActiveCaption, "Gradient Active Caption"},
        {clGradientInactiveCaption, "Gradient Inactive Caption"}, {clGrayText, "Gray Text"},
        {clHighlight, "Highlight"}, {clHighlightText, "Highlight Text"}, {clHotLight, "Hot Light"},
        {clInactiveBorder, "Inactive Border"}, {clInactiveCaption, "Inactive Caption"},
        {clInactiveCaptionText, "Inactive Caption Text"}, {clInfoBk, "Info Background"}, {clInfoText, "Info Text"},
        {clMenu, "Menu"}, {clMenuBar, "Menu Bar"}, {clMenuHighlight, "Menu Highlight"}, {clMenuText, "Menu Text"},
        {clScrollBar, "Scroll Bar"}, {cl3DDkShadow, "3D Dark Shadow"}, {cl3DLight, "3D Light"},
        {clWindow, "Window"}, {clWindowFrame, "Window Frame"}, {clWindowText, "Window Text"},
    };
    return list;
}

ColorChooser::ColorChooser(QWidget *parent)
    : QComboBox(parent)
{
    setMaxVisibleItems(20);
    for (const Entry &entry : entries())
        addEntry(entry.color, tr(entry.caption));
    // The activated signal comes from the user's choice only, so setColor does not emit
    // colorChosen.
    connect(this, &QComboBox::activated, this, [this](int index) { emit colorChosen(itemData(index).toInt()); });
}

// A negative position appends. Inserting moves the rows behind it, so the caller has to keep
// m_customIndex in step.
void ColorChooser::addEntry(TColor color, const QString &caption, int at)
{
    // The swatches are drawn when the chooser is first shown: five choosers of fifty entries are
    // made at start-up, hidden.
    const QIcon icon = m_swatched ? swatch(color, palette()) : QIcon();
    if (at < 0)
        addItem(icon, caption, int(color));
    else
        insertItem(at, icon, caption, int(color));
}

void ColorChooser::showEvent(QShowEvent *event)
{
    if (!m_swatched) {
        m_swatched = true;
        // Setting the size makes the list the chooser pops up: that too waits for the first show.
        setIconSize(QSize(16, 12));
        // Gives icons to the rows added so far, using the palette in force at the first show.
        refreshSwatches();
    }
    QComboBox::showEvent(event);
}

void ColorChooser::insertNone()
{
    if (m_hasNone)
        return;
    m_hasNone = true;
    // Read before the insertion, since the box moves its current index along with the row. If the
    // first row or none was current, the new row is selected; any other selection stays.
    const bool showingFirst = currentIndex() <= 0;
    addEntry(Colors::clNone, QStringLiteral("ClNone"), 0);
    if (showingFirst)
        setCurrentIndex(0);
    // The custom row has moved down by one, from 50 to 51 behind the fifty entries. Without this,
    // setColor would rewrite the row before it.
    if (m_customIndex >= 0)
        ++m_customIndex;
}

TColor ColorChooser::color() const
{
    return currentIndex() < 0 ? Colors::clNone : TColor(currentData().toInt());
}

void ColorChooser::setColor(TColor color)
{
    int index = findData(int(color));
    // The "none" row is always at 0. An unlisted colour is not stored in this case: color()
    // returns clNone afterwards.
    if (index < 0 && m_hasNone) {
        index = 0;
    } else if (index < 0) {
        // The first unlisted colour appends the row, and later ones overwrite its text and data,
        // so the list does not grow with each.
        if (m_customIndex < 0) {
            addEntry(color, colorToString(color));
            m_customIndex = count() - 1;
        } else {
            setItemText(m_customIndex, colorToString(color));
            setItemData(m_customIndex, int(color));
            // Before the first show no icon is needed here, as showEvent draws them all.
            if (m_swatched)
                setItemIcon(m_customIndex, swatch(color, palette()));
        }
        index = m_customIndex;
    }
    setCurrentIndex(index);
}

void ColorChooser::refreshSwatches()
{
    // Draws from each row's data, which covers the "none" and custom rows as well as the fixed
    // entries.
    for (int i = 0; i < count(); ++i)
        setItemIcon(i, swatch(TColor(itemData(i).toInt()), palette()));
}

void ColorChooser::changeEvent(QEvent *event)
{
    // The base class handles the change first; a palette change before the first show needs no
    // redraw, since nothing is drawn yet.
    QComboBox::changeEvent(event);
    // System colours follow the palette.
    if (event->type() == QEvent::PaletteChange && m_swatched)
        refreshSwatches();
}
