#pragma once

#include "phpintel/LiveCheckRun.h"

#include <QList>
#include <QObject>
#include <QString>

class Editor;

// The errors of the check while typing on the editor: a squiggle under the token each names (the
// whole line's text when it names none), a gutter mark of their own beside the bookmarks, and the
// message as the tooltip of both. The squiggles and marks move with the text as it is edited,
// until the next check replaces them. Bookmarks and the marks of "Check PHP Syntax" are never
// touched.
class LiveCheckMarks : public QObject
{
    Q_OBJECT

public:
    explicit LiveCheckMarks(Editor *editor, QObject *parent = nullptr);

    // Scintilla's marker number of the gutter mark (the bookmarks have 2..5).
    static constexpr int kMarker = 8;

    // Replaces what is shown with these errors of the text as it stands now.
    void show(const QList<LiveCheckMessage> &errors);
    void clear();
    bool isEmpty() const { return m_shown.isEmpty(); }
    // The message of the error marked on line (0-based); empty when it has none.
    QString messageOn(int line) const;
    // The message of the error squiggled under the character at byte position; empty when none.
    QString messageAt(qint64 position) const;
    int indicator() const { return m_indicator; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Shown
    {
        int handle;
        QString message;
    };
    // [start, end) of the squiggle of an error; empty when there is nothing to draw under.
    std::pair<qint64, qint64> squiggleRange(const LiveCheckMessage &error, int line) const;
    QString tooltipAt(const QPoint &point) const;
    bool sameDocument() const;

    Editor *m_editor;
    int m_indicator;
    QList<Shown> m_shown;
    // The Scintilla document the marks were placed in: marker handles are counted per document,
    // so once another document is loaded the old handles name its bookmarks.
    const void *m_document = nullptr;
};
