#pragma once

#include <QAccessibleWidget>

class Editor;

// The editor as a screen reader sees it (through Qt's AT-SPI bridge on Linux).
//
// Offsets are UTF-16 code units, as everywhere in Qt's accessibility: text(a, b) is exactly the
// units a..b of the document as a QString, a character outside the Basic Multilingual Plane counts
// two and a CR LF line break counts two. In 8-bit documents one byte is one unit. (AT-SPI speaks
// of characters; Qt's bridge passes these offsets on as they are, as for all Qt text widgets, so
// the two part after a character outside the BMP.) Every answer goes through Scintilla's UTF-16
// line index: a conversion costs a search over the lines plus a count within one line, never a
// walk from the start of the document (QScintilla's own interface counts from the start on every
// caret move, which a 50 MB page cannot afford).
//
// Lines include their line break; words are Unicode word segments (QTextBoundaryFinder) within a
// line, the runs between words being segments of their own, as in Qt's own text widgets; sentences
// and paragraphs are lines.
class EditorAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface
{
public:
    explicit EditorAccessible(Editor *editor);

    // For QAccessible::installFactory: the interface of an Editor, null for anything else.
    static QAccessibleInterface *create(const QString &className, QObject *object);
    // Makes editor tell assistive technology about caret moves, selections and text changes while
    // accessibility is active. Once per editor.
    static void announceChanges(Editor *editor);

    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    Editor *editor() const;
    // The segment of boundaryType holding offset, as offsets; false where there is none.
    bool segmentAt(int offset, QAccessible::TextBoundaryType boundaryType, int *start, int *end) const;
    // The Scintilla selection numbers of the non-empty selections, in Scintilla's order.
    QList<int> nonEmptySelections() const;
};
