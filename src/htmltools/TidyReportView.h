#pragma once

#include "htmltools/TTidy.h"

#include <QColor>
#include <QList>
#include <QTextEdit>

// The Tidy report view `errormemo`: read-only lines with two formatting codes. Character 2 turns
// bold on and off; character 3 followed by one or two digits sets the text colour to that entry
// of a 16-colour palette, character 3 alone restores the view's own colours.
class TidyReportView : public QTextEdit
{
    Q_OBJECT

public:
    struct Run
    {
        QString text;
        bool bold = false;
        int color = -1;   // palette entry, -1 for the view's own colour
        bool operator==(const Run &o) const { return text == o.text && bold == o.bold && color == o.color; }
    };

    explicit TidyReportView(QWidget *parent = nullptr);

    // The report line of a library message; empty for TidyConfig, which has no line.
    static QString reportLine(TTidy::TidyReportLevel level, quint32 line, quint32 col, const QString &msg);
    // A coded line cut into runs of one look (empty runs left out).
    static QList<Run> runs(const QString &codedLine);
    static QColor paletteColor(int entry);

    // Appends a line; lines appended in one go are drawn together when control returns to the
    // event loop (or by drawPending).
    void appendLine(const QString &codedLine);
    void drawPending();
    void clearLines();
    // The coded lines as appended.
    QStringList lines() const { return m_lines; }

private:
    void drawSome();
    void drawLines(qsizetype upTo);

    QStringList m_lines;
    qsizetype m_drawn = 0;   // lines already in the document
};
