#include "editing/PlainTextBox.h"

#include "document/EightBitCodePage.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace {

QString charactersOf(const EditorBase &editor, QByteArrayView bytes)
{
    return editor.isUtf8() ? QString::fromUtf8(bytes) : EightBitCodePage::decode(bytes);
}

} // namespace

PlainTextBox::PlainTextBox(QWidget *parent)
    : EditorBase(parent)
{
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    setFont(QApplication::font());
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);
    // A horizontal scroll bar only when a line is wider than the box.
    setScrollWidth(1);
    setScrollWidthTracking(true);
}

QString PlainTextBox::textOf(const EditorBase &editor)
{
    return charactersOf(editor, QByteArrayView(editor.characterPointer(), editor.length()));
}

QString PlainTextBox::toPlainText() const
{
    return textOf(*this);
}

void PlainTextBox::setPlainText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    removeAllText();
    appendBytes(bytes);
    emptyUndoBuffer();
}

QString PlainTextBox::selectedPlainText() const
{
    const qint64 start = selectionStartPosition();
    const qint64 end = selectionEndPosition();
    return charactersOf(*this, QByteArrayView(rangePointer(start, end - start), end - start));
}

void PlainTextBox::insertPlainText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray bytes = text.toUtf8();
    replaceSelection(bytes.constData(), bytes.size());
}

void PlainTextBox::copy()
{
    if (hasSelectedText())
        QApplication::clipboard()->setText(selectedPlainText());
}

void PlainTextBox::cut()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    copy();
    removeSelectedText();
}

void PlainTextBox::paste()
{
    if (!isReadOnly())
        insertPlainText(QApplication::clipboard()->text());
}

void PlainTextBox::keyPressEvent(QKeyEvent *event)
{
    const bool plainTab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
                          && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plainTab) {
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        // The call names QAbstractScrollArea to bypass QScintilla's override, which keeps Tab as
        // text input.
        QAbstractScrollArea::focusNextPrevChild(forward);
        return;
    }
    // An open completion list needs Escape to close; otherwise the ignored event travels on to the
    // parent widget.
    if (event->key() == Qt::Key_Escape && !isListActive()) {
        event->ignore();
        return;
    }
    // Scintilla's own clipboard commands would stop at a NUL.
    if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else {
        QsciScintilla::keyPressEvent(event);
    }
}
