#pragma once

#include "editing/EditorBase.h"

// A multi-line text box that keeps every character put, typed or pasted into it: no-break
// spaces, line and paragraph separators and NUL characters stay what they are, where Qt's text
// widgets turn U+2028 into a paragraph break, give U+00A0 back as a space and QScintilla's own
// text and clipboard calls stop at a NUL. Typed and pasted line breaks are LF. Tab and Escape
// belong to the window, as in a dialog's text box. Names follow QPlainTextEdit where the call
// does the same.
class PlainTextBox : public EditorBase
{
    Q_OBJECT

public:
    explicit PlainTextBox(QWidget *parent = nullptr);

    QString toPlainText() const;
    // Replaces the text; there is nothing to undo afterwards.
    void setPlainText(const QString &text);
    bool isEmpty() const { return length() == 0; }

    // The whole text of a Scintilla editor as characters of its code page (UTF-8 or the 8-bit
    // code page), NULs included.
    static QString textOf(const EditorBase &editor);

public slots:
    void copy() override;
    void cut() override;
    void paste() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString selectedPlainText() const;
    void insertPlainText(QString text);
};
