/*
 * Turns the errors of a check into squiggles and gutter marks, and finds an error's message again
 * from either. show() gives each error an entry in m_shown; the squiggle carries the entry's index
 * plus one as its indicator value, and the entry keeps the handle of its marker. A lookup by byte
 * goes through the value, a lookup by line through the handle, and eventFilter() picks between
 * them for a tooltip. Values and handles mean something only in the document they were set in, so
 * the lookups and clear() compare m_document first.
 */
#include "phpintel/LiveCheckMarks.h"

#include "editing/Editor.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

namespace {

QPixmap errorPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 20, 20), 1));
    p.setBrush(QColor(215, 40, 40));
    // The disc and the cross share the centre (8, 8): 2.5 + 11 / 2 = 8, and the strokes run from
    // 5.5 to 10.5.
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    p.setPen(QPen(Qt::white, 1.8));
    p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    return pixmap;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

LiveCheckMarks::LiveCheckMarks(Editor *editor, QObject *parent)
    : QObject(parent), m_editor(editor)
{
    m_indicator = m_editor->indicatorDefine(QsciScintilla::SquiggleIndicator);
    m_editor->setIndicatorForegroundColor(QColor(220, 0, 0), m_indicator);
    m_editor->markerDefine(errorPicture(), kMarker);
    // The gutter mark shares the bookmarks' margin.
    m_editor->setMarginMarkerMask(1, m_editor->marginMarkerMask(1) | (1 << kMarker));
    m_editor->viewport()->installEventFilter(this);
}

bool LiveCheckMarks::sameDocument() const
{
    return m_document == m_editor->documentPointer();
}

void LiveCheckMarks::clear()
{
    // In another document the old handles are only forgotten: deleting them there could take away
    // marks that are not ours.
    if (!m_shown.isEmpty() && sameDocument()) {
        m_editor->unsetIndicatorRange(m_indicator, 0, m_editor->length());
        for (const Shown &shown : std::as_const(m_shown))
            m_editor->markerDeleteHandle(shown.handle);
    }
    m_shown.clear();
}

std::pair<qint64, qint64> LiveCheckMarks::squiggleRange(const LiveCheckMessage &error, int line) const
{
    const qint64 length = m_editor->length();
    auto lineOf = [this](qint64 pos) { return int(m_editor->lineAt(pos)); };
    if (error.offset >= 0 && error.offset <= length) {
        qint64 start = error.offset;
        qint64 end = std::min(length, error.offset + error.length);
        if (start == end) {
            // "Unexpected end of file" and the like name the place after the last token: the
            // squiggle goes under the character before it that is not blank.
            while (start > 0 && isBlank(m_editor->byteAt(start - 1)))
                --start;
            // For "$a = 1" and two line feeds, an error at offset 8 steps back to 6 and yields [5,
            // 6), the "1".
            if (start > 0) {
                end = start;
                start = m_editor->positionBefore(start);
            }
        }
        // A token of several lines (a string) is named on any of its lines.
        if (start < end && lineOf(start) <= line && line <= lineOf(end - 1))
            return {start, end};
        // The character found by stepping back may stand on a line above the reported one, so an
        // error without length skips the line test.
        if (start < end && error.length == 0)
            return {start, end};
    }
    // No token (an error of the compiler rather than the parser): the line's text.
    const qint64 from = m_editor->lineIndentPosition(line);
    const qint64 to = m_editor->lineEnd(line);
    // On a blank line both ends meet, and show() then sets the gutter mark alone.
    return {from, std::max(from, to)};
}

void LiveCheckMarks::show(const QList<LiveCheckMessage> &errors)
{
    // Must come before m_document changes, since clear() compares it with the current document to
    // know whether the old handles still apply.
    clear();
    m_document = m_editor->documentPointer();
    const int lines = m_editor->lines();
    for (const LiveCheckMessage &error : errors) {
        const int line = std::clamp(error.line - 1, 0, std::max(0, lines - 1));
        const auto [start, end] = squiggleRange(error, line);
        if (start < end) {
            m_editor->setIndicatorRange(m_indicator, start, end - start, int(m_shown.size() + 1));
        }
        const int handle = m_editor->markerAdd(line, kMarker);
        m_shown.append({handle, error.text});
    }
}

QString LiveCheckMarks::messageOn(int line) const
{
    // The marker bit rules out most lines without asking for the place of each handle.
    if (m_shown.isEmpty() || !sameDocument() || !(m_editor->markersAtLine(line) & (1u << kMarker)))
        return QString();
    // With several errors on one line, the first in the list wins.
    for (const Shown &shown : m_shown) {
        if (m_editor->markerLine(shown.handle) == line)
            return shown.message;
    }
    return QString();
}

QString LiveCheckMarks::messageAt(qint64 position) const
{
    if (m_shown.isEmpty() || !sameDocument() || position < 0 || position >= m_editor->length())
        return QString();
    const qsizetype value = m_editor->indicatorValueAt(m_indicator, position);
    // Value 0 means no squiggle here; value 1 is m_shown[0].
    return value >= 1 && value <= m_shown.size() ? m_shown[value - 1].message : QString();
}

QString LiveCheckMarks::tooltipAt(const QPoint &point) const
{
    int margins = 0;
    for (int margin = 0; margin < m_editor->margins(); ++margin)
        margins += m_editor->marginWidth(margin);
    if (point.x() < margins) {
        // Over the margins only the height counts: the line is taken at the text's left edge.
        return messageOn(int(m_editor->lineAt(m_editor->positionNearestPoint(QPoint(margins, point.y())))));
    }
    return messageAt(m_editor->positionFromPoint(point));
}

bool LiveCheckMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !m_shown.isEmpty()) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString message = tooltipAt(help->pos());
        if (!message.isEmpty()) {
            QToolTip::showText(help->globalPos(), message, m_editor->viewport());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
