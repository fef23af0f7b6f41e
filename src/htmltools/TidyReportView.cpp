/*
 * Builds, stores and draws the coded lines of the report. reportLine turns a library message into
 * one string with bold and colour codes, and the model keeps that string unparsed. Rows reach the
 * view in a second step: append only stores a line, and showPending announces all the stored ones
 * as a single insertion. When a row is painted, the delegate fetches its coded string and
 * layoutLine, through runs, splits it into plain text and format ranges. Display, accessibility
 * and copying use the same layout but keep only the text.
 */
#include "htmltools/TidyReportView.h"

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr char16_t kBold = 2;
constexpr char16_t kColor = 3;
// sizeHint returns this without measuring, so the font set in the constructor has to fit in it.
constexpr int kLineHeight = 15;
constexpr int kCodedRole = Qt::UserRole;

QString position(quint32 number)
{
    // Padding never truncates: 12 becomes four spaces and "12", while a number of seven digits
    // widens the line.
    return QString::number(number).rightJustified(6, QLatin1Char(' '));
}

} // namespace

// The lines as they came. Lines appended during a run join the view together once the run gives
// the event loop back: one insertion for the whole report.
class TidyReportModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_shown); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The bound is m_shown, not the size of m_lines, which may already hold lines the view has
        // not been told about.
        if (!index.isValid() || index.row() >= m_shown)
            return {};
        const QString &coded = m_lines.at(index.row());
        if (role == kCodedRole)
            return coded;
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return TidyReportView::layoutLine(coded).text;
        return {};
    }

    void append(const QString &codedLine)
    {
        m_lines.append(codedLine);
        // Only the first line after the last insertion posts a call. With 5 shown, the 6th line
        // posts it and the 7th and later ones wait for the same call.
        if (m_lines.size() == m_shown + 1)
            QMetaObject::invokeMethod(this, [this] { showPending(); }, Qt::QueuedConnection);
    }

    void showPending()
    {
        // A posted call finds nothing left when drawPending or clear came first.
        if (m_shown >= m_lines.size())
            return;
        // m_shown changes between begin and end, since the view must still see the old row count
        // when the insertion is announced.
        beginInsertRows({}, int(m_shown), int(m_lines.size() - 1));
        m_shown = m_lines.size();
        endInsertRows();
    }

    void clear()
    {
        beginResetModel();
        m_lines.clear();
        m_shown = 0;
        endResetModel();
    }

    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
    qsizetype m_shown = 0;
};

namespace {

// Draws one report line: laid out when it comes into view, never before.
class ReportDelegate : public QAbstractItemDelegate
{
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        const TidyReportView::Line line = TidyReportView::layoutLine(index.data(kCodedRole).toString());
        QTextLayout layout(line.text, option.font);
        layout.setFormats(line.formats);
        // No width is set, so the text stays on one row and is cut off at the view's edge instead
        // of wrapping. Its height is known only after endLayout.
        layout.beginLayout();
        QTextLine row = layout.createLine();
        layout.endLayout();
        if (!row.isValid())
            return;
        painter->save();
        // The pen colours only runs without a palette colour; the others keep theirs on a selected
        // row too.
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        layout.draw(painter, QPointF(option.rect.left() + 2, option.rect.top() + (option.rect.height() - row.height()) / 2));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {1, kLineHeight}; }
};

} // namespace

TidyReportView::TidyReportView(QWidget *parent)
    : QListView(parent), m_model(new TidyReportModel(this))
{
    setObjectName(QStringLiteral("errormemo"));
    setModel(m_model);
    setItemDelegate(new ReportDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    setPalette(p);
    setFixedHeight(100);
}

QString TidyReportView::reportLine(TTidy::TidyReportLevel level, quint32 line, quint32 col, const QString &msg)
{
    const QString where = position(line) + QLatin1Char(':') + position(col);
    auto coded = [](const char *color, const char *word) {
        // The closing codes come colour first, then bold. The bold code thus stands between the
        // colour code and the message, so a message starting with "12" is not read as colour 12.
        // The spaces after the opening number end it in the same way.
        return QString(kBold) + QString(kColor) + QLatin1String(color) + QLatin1String("   ") + QLatin1String(word)
               + QLatin1String(": ") + QString(kColor) + QString(kBold);
    };
    switch (level) {
    case TTidy::TidyInfo:
        return where + coded("7", "Info") + msg;
    case TTidy::TidyWarning:
        return where + coded("15", "Warning") + msg;
    case TTidy::TidyConfig:
        return {};
    case TTidy::TidyAccess:
        return where + coded("12", "Access") + msg;
    case TTidy::TidyError:
        return where + coded("4", "Error") + msg;
    case TTidy::TidyBadDocument:
        return coded("2", "Bad Document") + msg;
    case TTidy::TidyFatal:
        return coded("5", "Fatal") + msg;
    }
    return {};
}

// Walks the string once, collecting text under the current look. Each code first flushes the text
// gathered so far, then changes the look for what follows; bold and colour carry on independently.
QList<TidyReportView::Run> TidyReportView::runs(const QString &codedLine)
{
    QList<Run> result;
    Run current;
    auto flush = [&] {
        if (!current.text.isEmpty())
            result.append(current);
        current.text.clear();
    };
    for (qsizetype i = 0; i < codedLine.size(); ++i) {
        const QChar c = codedLine[i];
        if (c == QChar(kBold)) {
            flush();
            current.bold = !current.bold;
        } else if (c == QChar(kColor)) {
            flush();
            int digits = 0;
            int entry = 0;
            while (digits < 2 && i + 1 < codedLine.size() && codedLine[i + 1].isDigit()) {
                // A second digit only joins when the number stays a palette entry ("15", not "17").
                const int next = entry * 10 + codedLine[i + 1].digitValue();
                // For "17" the first digit gives 1 and the next would give 17, so the colour is 1
                // and "7" stays as text. "15" is taken whole.
                if (digits == 1 && next > 15)
                    break;
                entry = next;
                ++digits;
                ++i;
            }
            current.color = digits ? entry : -1;
        } else {
            current.text += c;
        }
    }
    flush();
    return result;
}

TidyReportView::Line TidyReportView::layoutLine(const QString &codedLine)
{
    Line line;
    for (const Run &run : runs(codedLine)) {
        QTextLayout::FormatRange range;
        // The start is taken before the run's text is added, so ranges join without gaps. For a
        // warning the position fills 0 to 12, the bold word starts at 13 with length 12, and the
        // message starts at 25.
        range.start = int(line.text.size());
        range.length = int(run.text.size());
        range.format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        if (run.color >= 0)
            range.format.setForeground(paletteColor(run.color));
        line.formats.append(range);
        line.text += run.text;
    }
    return line;
}

QColor TidyReportView::paletteColor(int entry)
{
    static const QColor colors[16] = {
        QColor(255, 255, 255), QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),
        QColor(255, 0, 0),     QColor(128, 0, 0),     QColor(128, 0, 128),   QColor(255, 128, 64),
        QColor(255, 255, 0),   QColor(0, 255, 0),     QColor(0, 128, 128),   QColor(0, 255, 255),
        QColor(0, 0, 255),     QColor(255, 0, 255),   QColor(128, 128, 128), QColor(192, 192, 192),
    };
    // An entry outside 0 to 15 gives an invalid colour.
    return entry >= 0 && entry < 16 ? colors[entry] : QColor();
}

void TidyReportView::appendLine(const QString &codedLine)
{
    m_model->append(codedLine);
}

void TidyReportView::drawPending()
{
    m_model->showPending();
}

void TidyReportView::clearLines()
{
    m_model->clear();
}

QStringList TidyReportView::lines() const
{
    // Includes lines still waiting to be shown, so this can be longer than shownLines.
    return m_model->lines();
}

int TidyReportView::shownLines() const
{
    return m_model->rowCount();
}

void TidyReportView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QModelIndexList rows = selectionModel()->selectedRows();
        // The selection does not come in row order, so it is sorted to copy lines as they stand in
        // the report.
        std::sort(rows.begin(), rows.end());
        QStringList text;
        for (const QModelIndex &row : rows)
            text << row.data().toString();
        // With nothing selected the clipboard keeps its content. The key is consumed either way,
        // as the base class would copy just the current row.
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text.join(QLatin1Char('\n')));
        return;
    }
    QListView::keyPressEvent(event);
}
