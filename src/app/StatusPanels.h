#pragma once

#include <QString>

class Editor;
class QLabel;
class QProgressBar;
class QStatusBar;

// The main window's status bar: the caret's line and column, the modified flag, the progress
// gauge of loads and saves and the help text.
class StatusPanels
{
public:
    explicit StatusPanels(QStatusBar *bar);

    QProgressBar *bsSkinGauge3() const { return m_gauge; }
    // What the tick shows: unchanged texts are not set again, so an idle tick repaints nothing.
    void show(const Editor &editor, bool modified);
    QString caretPanelText() const;
    QString modifiedPanelText() const;

    static QString caretText(int line, int column);

private:
    QLabel *m_caret = nullptr;
    QLabel *m_modified = nullptr;
    QProgressBar *m_gauge = nullptr;
    qint64 m_lastCaretPos = -1;
    quint64 m_lastSerial = ~0ull;
};
