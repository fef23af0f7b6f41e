#pragma once

#include "htmltools/TTidy.h"

#include <QColor>
#include <QList>
#include <QListView>
#include <QTextLayout>

class TidyReportModel;

// The Tidy report view `errormemo`: read-only lines with two formatting codes. Character 2 turns
// bold on and off; character 3 followed by one or two digits sets the text colour to that entry
// of a 16-colour palette, character 3 alone restores the view's own colours.
//
// A page can bring hundreds of thousands of messages: the lines are kept as they came and only
// those in view are laid out and drawn, all of the same height.
class TidyReportView : public QListView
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
    // A coded line as drawn: its text without the codes and the look of each part.
    struct Line
    {
        QString text;
        QList<QTextLayout::FormatRange> formats;
    };

    explicit TidyReportView(QWidget *parent = nullptr);

    // The report line of a library message; empty for TidyConfig, which has no line.
    static QString reportLine(TTidy::TidyReportLevel level, quint32 line, quint32 col, const QString &msg);
    // A coded line cut into runs of one look (empty runs left out).
    static QList<Run> runs(const QString &codedLine);
    static Line layoutLine(const QString &codedLine);
    static QColor paletteColor(int entry);

    // Appends a line; lines appended in one go reach the view together when control returns to
    // the event loop (or by drawPending).
    void appendLine(const QString &codedLine);
    void drawPending();
    void clearLines();
    // The coded lines as appended.
    QStringList lines() const;
    // The lines the view holds so far.
    int shownLines() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TidyReportModel *m_model;
};
