#include "htmltools/TidyReportView.h"

#include <QTextBlock>
#include <QTextCursor>

namespace {

constexpr char16_t kBold = 2;
constexpr char16_t kColor = 3;

QString position(quint32 number)
{
    return QString::number(number).rightJustified(6, QLatin1Char(' '));
}

} // namespace

TidyReportView::TidyReportView(QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName(QStringLiteral("errormemo"));
    setReadOnly(true);
    setLineWrapMode(QTextEdit::NoWrap);
    // A read-only report: no undo history for the thousands of lines a page can bring.
    document()->setUndoRedoEnabled(false);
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

QColor TidyReportView::paletteColor(int entry)
{
    static const QColor colors[16] = {
        QColor(255, 255, 255), QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),
        QColor(255, 0, 0),     QColor(128, 0, 0),     QColor(128, 0, 128),   QColor(255, 128, 64),
        QColor(255, 255, 0),   QColor(0, 255, 0),     QColor(0, 128, 128),   QColor(0, 255, 255),
        QColor(0, 0, 255),     QColor(255, 0, 255),   QColor(128, 128, 128), QColor(192, 192, 192),
    };
    return entry >= 0 && entry < 16 ? colors[entry] : QColor();
}

void TidyReportView::appendLine(const QString &codedLine)
{
    m_lines.append(codedLine);
    // A page can bring thousands of messages in one run: they are drawn together once the run
    // gives the event loop back, in one edit of the document.
    if (m_drawn == m_lines.size() - 1)
        QMetaObject::invokeMethod(this, &TidyReportView::drawSome, Qt::QueuedConnection);
}

void TidyReportView::drawSome()
{
    // A deeply nested page brings hundreds of thousands of messages: they are drawn a slice at a
    // time, so the window stays usable while the report fills.
    constexpr qsizetype kSlice = 2000;
    drawLines(std::min(m_lines.size(), m_drawn + kSlice));
    if (m_drawn < m_lines.size())
        QMetaObject::invokeMethod(this, &TidyReportView::drawSome, Qt::QueuedConnection);
}

void TidyReportView::drawPending()
{
    drawLines(m_lines.size());
}

void TidyReportView::drawLines(qsizetype upTo)
{
    if (m_drawn >= upTo)
        return;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setLineHeight(15, QTextBlockFormat::FixedHeight);
    for (; m_drawn < upTo; ++m_drawn) {
        if (m_drawn > 0)
            cursor.insertBlock();
        cursor.setBlockFormat(block);
        for (const Run &run : runs(m_lines[m_drawn])) {
            QTextCharFormat format;
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            if (run.color >= 0)
                format.setForeground(paletteColor(run.color));
            cursor.insertText(run.text, format);
        }
    }
    cursor.endEditBlock();
}

void TidyReportView::clearLines()
{
    m_lines.clear();
    m_drawn = 0;
    clear();
}
