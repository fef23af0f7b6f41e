#pragma once

#include <QObject>
#include <QVector>

#include <functional>

class Editor;
struct EditorChange;

// The fields (tab stops) of the last expansion while the user fills them in. The first field is
// selected at the start; Tab selects the next one and Shift+Tab the one before, as long as the
// selection stays inside the current field. Once the last field is selected, Esc is pressed, a
// change is made outside the current field (typing elsewhere, Undo of the expansion) or another
// document is loaded, the fields are forgotten and Tab does what it does without them. Text typed
// into the current field widens it and moves the fields after it. The key filter is on the
// editor only while fields remain.
class EmmetFields : public QObject
{
    Q_OBJECT

public:
    struct Range
    {
        qint64 start = 0;
        qint64 end = 0;
    };

    // listShown tells whether a completion list of the program's own is open (it takes Tab then).
    EmmetFields(Editor *editor, std::function<bool()> listShown);

    // Byte ranges of the document, in the order Tab visits them; selects the first.
    void start(const QVector<Range> &fields);
    void stop();
    bool active() const { return m_current >= 0; }
    // The current field while active.
    Range current() const { return active() ? m_fields[m_current] : Range(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changing(const EditorChange &change);
    void select(int index);
    bool selectionInCurrent() const;

    Editor *m_editor;
    std::function<bool()> m_listShown;
    QVector<Range> m_fields;
    int m_current = -1;
    const void *m_document = nullptr;
};
