/*
 * Shows completion proposals in a small window that leaves the keyboard focus where it was.
 * setItems stores the proposals but shows none; filter then picks the rows whose insert text
 * matches the prefix, selects the first and fits the height. One parser turns the display commands
 * of a proposal into runs, which the delegate paints and plainText joins into bare text.
 * setMetrics fixes the row height and the width, and filter later changes only the height.
 */
#include "completion/CompletionPopup.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyledItemDelegate>

namespace {

struct Run
{
    // Only Text runs use the text field; the other kinds carry their argument in value.
    enum Kind { Text, Image, Gap, Bold, Color } kind;
    QString text;
    int value = 0;  // picture number, gap width, bold on (1) / off (0), colour (1 highlight, 0 black)
};

// Splits a display string into runs in their order: "\image{0}\style{+B}\hspace{12}<a>" gives
// picture 0, bold on, a gap of 12 and the text "<a>". A command the pattern does not know stays in
// the text as written.
QVector<Run> parseDisplay(const QString &display)
{
    static const QRegularExpression command(QStringLiteral(R"(\\(image|hspace|style|color)\{([^}]*)\})"));
    QVector<Run> runs;
    qsizetype at = 0;
    auto it = command.globalMatch(display);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > at)
            runs.append({Run::Text, display.mid(at, m.capturedStart() - at)});
        const QString name = m.captured(1);
        const QString arg = m.captured(2).trimmed();
        if (name == QLatin1String("image"))
            runs.append({Run::Image, {}, arg.toInt()});
        else if (name == QLatin1String("hspace"))
            runs.append({Run::Gap, {}, arg.toInt()});
        else if (name == QLatin1String("style"))
            runs.append({Run::Bold, {}, arg.compare(QLatin1String("+B"), Qt::CaseInsensitive) == 0 ? 1 : 0});
        else
            runs.append({Run::Color, {}, arg.compare(QLatin1String("clhighlight"), Qt::CaseInsensitive) == 0 ? 1 : 0});
        at = m.capturedEnd();
    }
    // The text after the last command, or the whole string when it has no commands.
    if (at < display.size())
        runs.append({Run::Text, display.mid(at)});
    return runs;
}

// The pictures of the lists: 0 a tag, 2 a function or variable, 11 an attribute; others a dot.
QPixmap picture(int number, const QPalette &palette)
{
    static QHash<int, QPixmap> cache;
    if (cache.contains(number))
        return cache.value(number);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    // The half-pixel offsets put the one-pixel border on whole pixels, which keeps its straight
    // edges sharp.
    const auto badge = [&](const QColor &fill, const QString &text) {
        p.setPen(fill.darker(140));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    };
    switch (number) {
    case 0:
        badge(QColor(0x2f, 0x6f, 0xb3), QStringLiteral("<>"));
        break;
    case 2:
        badge(QColor(0x8a, 0x3f, 0xa8), QStringLiteral("f"));
        break;
    case 11:
        badge(QColor(0x3c, 0x8d, 0x3c), QStringLiteral("a"));
        break;
    default:
        p.setPen(Qt::NoPen);
        p.setBrush(palette.color(QPalette::Mid));
        p.drawEllipse(QRectF(5, 5, 6, 6));
        break;
    }
    cache.insert(number, pixmap);
    return pixmap;
}

// The items stay complete while shown maps each visible row to an index into them, so filtering
// never copies or reorders the proposals.
class ProposalModel : public QAbstractListModel
{
public:
    ProposalItems items;
    QVector<int> shown;  // indexes into items

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(shown.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= shown.size())
            return {};
        const int i = shown[index.row()];
        // The display text comes without commands, for assistive tools too. The delegate takes the
        // raw string from UserRole, and currentInsert takes the insert text from the role after
        // it.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return CompletionPopup::plainText(items.display[i]);
        if (role == Qt::UserRole)
            return items.display[i];
        if (role == Qt::UserRole + 1)
            return items.insert[i];
        return {};
    }
    void setShown(QVector<int> rows)
    {
        // The reset makes the view forget its current row, so filter has to select one again
        // afterwards.
        beginResetModel();
        shown = std::move(rows);
        endResetModel();
    }
};

class DisplayDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int itemHeight = 0;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &pal = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        // Font, position and colour start afresh for each row and change as the runs go by, so a
        // style command holds until the next one or the end of the row.
        QFont font = option.font;
        int x = option.rect.left() + 2;
        bool highlight = false;
        for (const Run &run : parseDisplay(index.data(Qt::UserRole).toString())) {
            switch (run.kind) {
            case Run::Image: {
                const QPixmap pm = picture(run.value, pal);
                painter->drawPixmap(x, option.rect.top() + (option.rect.height() - pm.height()) / 2, pm);
                x += pm.width() + 2;
                break;
            }
            case Run::Gap:
                x += run.value;
                break;
            case Run::Bold:
                font.setBold(run.value);
                break;
            case Run::Color:
                highlight = run.value;
                break;
            case Run::Text: {
                painter->setFont(font);
                // A selected row ignores the colour runs, since highlight-coloured text would
                // vanish on the highlight background.
                painter->setPen(selected ? pal.color(QPalette::HighlightedText)
                                         : highlight ? pal.color(QPalette::Highlight) : QColor(Qt::black));
                const QRect r(x, option.rect.top(), option.rect.right() - x, option.rect.height());
                painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, run.text);
                // Measured with the font just used, bold included, so that the next run starts
                // where this text ends.
                x += QFontMetrics(font).horizontalAdvance(run.text);
                break;
            }
            }
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // filter and setMetrics use the same height rule, and the three must agree or the window
        // would cut a row. Without a set height, a font 14 high gives 18 and one 20 high gives 22.
        const int h = itemHeight > 0 ? itemHeight : std::max(18, option.fontMetrics.height() + 2);
        return QSize(100, h);
    }
};

} // namespace

CompletionPopup::CompletionPopup(QWidget *parent)
    : QListView(parent), m_model(new ProposalModel)
{
    setObjectName(QStringLiteral("CompletionPopup"));
    // The window type, the attribute and the focus policy together keep the popup from taking the
    // focus when it is shown or clicked, so typing goes on in the editor.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Holds because sizeHint gives the same size for each row; a delegate with varying heights
    // would need this off.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not own its model, so the parent sees to its deletion; the delegate gets its
    // parent in its constructor.
    m_model->setParent(this);
    setModel(m_model);
    setItemDelegate(new DisplayDelegate(this));
    connect(this, &QAbstractItemView::doubleClicked, this, &CompletionPopup::chosen);
}

QString CompletionPopup::plainText(const QString &display)
{
    QString text;
    for (const Run &run : parseDisplay(display)) {
        if (run.kind == Run::Text)
            text += run.text;
    }
    return text;
}

void CompletionPopup::setItems(const ProposalItems &items)
{
    auto *model = static_cast<ProposalModel *>(m_model);
    model->items = items;
    // Both lists are cut to the shorter one, so a row index is valid in each.
    model->items.display = items.display.mid(0, items.size());
    model->items.insert = items.insert.mid(0, items.size());
    model->setShown({});
}

// Matches the insert text, not the shown one, in any case; an empty prefix keeps all items. With
// no match it returns false, leaving the list empty and the window at its old size.
bool CompletionPopup::filter(const QString &prefix)
{
    auto *model = static_cast<ProposalModel *>(m_model);
    QVector<int> rows;
    const int n = model->items.size();
    for (int i = 0; i < n; ++i) {
        if (model->items.insert[i].startsWith(prefix, Qt::CaseInsensitive))
            rows.append(i);
    }
    model->setShown(std::move(rows));
    if (model->shown.isEmpty())
        return false;
    setCurrentIndex(model->index(0, 0));
    scrollToTop();
    // Up to eight rows at once; fewer when fewer match.
    const int row = m_itemHeight > 0 ? m_itemHeight : std::max(18, fontMetrics().height() + 2);
    // Three matches at a row height of 18 and a frame of 1 give 3 * 18 + 2 = 56 pixels.
    resize(width(), row * int(std::min<qsizetype>(8, model->shown.size())) + 2 * frameWidth());
    return true;
}

int CompletionPopup::visibleCount() const
{
    return m_model->rowCount({});
}

// Empty when no row is current, as after setItems or a filter without a match.
QString CompletionPopup::currentInsert() const
{
    return currentIndex().isValid() ? currentIndex().data(Qt::UserRole + 1).toString() : QString();
}

QStringList CompletionPopup::shownTexts() const
{
    QStringList texts;
    for (int r = 0; r < m_model->rowCount({}); ++r)
        texts << m_model->index(r, 0).data().toString();
    return texts;
}

void CompletionPopup::moveSelection(int rows)
{
    const int count = visibleCount();
    // With no rows the upper bound below would be -1, under the lower bound of 0, which std::clamp
    // does not allow.
    if (count == 0)
        return;
    // Stops at the ends instead of wrapping: from row 5 of 10, moving by 8 ends at row 9. Without
    // a current row, the move counts from the first.
    const int row = std::clamp((currentIndex().isValid() ? currentIndex().row() : 0) + rows, 0, count - 1);
    setCurrentIndex(m_model->index(row, 0));
}

void CompletionPopup::setMetrics(int itemHeight, int width)
{
    m_itemHeight = itemHeight;
    // The cast relies on the delegate set in the constructor; another delegate type there would
    // break it.
    static_cast<DisplayDelegate *>(itemDelegate())->itemHeight = itemHeight;
    const int row = itemHeight > 0 ? itemHeight : std::max(18, fontMetrics().height() + 2);
    // Eight rows, as many as the list shows at once.
    resize(width, row * 8 + 2 * frameWidth());
}
