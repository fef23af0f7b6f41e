#include "editing/PlainTextBox.h"

#include "document/EightBitCodePage.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

// A small text box of its own, not an Editor: it has none of the document's code pages, line-break
// styles or undo steps, and the few byte-exact calls it needs (text with NULs, the selection's
// bytes, scroll width tracking) QScintilla's API does not offer, so it sends them to Scintilla
// itself. textOf reads any Scintilla widget in place, the editor included.
namespace {

using Sci = QsciScintillaBase;

QString charactersOf(const QsciScintillaBase &editor, QByteArrayView bytes)
{
    return editor.SendScintilla(Sci::SCI_GETCODEPAGE) == Sci::SC_CP_UTF8 ? QString::fromUtf8(bytes)
                                                                          : EightBitCodePage::decode(bytes);
}

} // namespace

PlainTextBox::PlainTextBox(QWidget *parent)
    : QsciScintilla(parent)
{
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    setFont(QApplication::font());
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);
    // A horizontal scroll bar only when a line is wider than the box.
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
}

QString PlainTextBox::textOf(const QsciScintillaBase &editor)
{
    const long size = editor.SendScintilla(SCI_GETLENGTH);
    const char *text = reinterpret_cast<const char *>(editor.SendScintilla(SCI_GETCHARACTERPOINTER));
    return charactersOf(editor, QByteArrayView(text, size));
}

QString PlainTextBox::toPlainText() const
{
    return textOf(*this);
}

void PlainTextBox::setPlainText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

QString PlainTextBox::selectedPlainText() const
{
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    const auto *text = reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return charactersOf(*this, QByteArrayView(text, end - start));
}

void PlainTextBox::insertPlainText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray bytes = text.toUtf8();
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_REPLACESEL, 0UL, "");
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    SendScintilla(SCI_ENDUNDOACTION);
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
        QAbstractScrollArea::focusNextPrevChild(forward);
        return;
    }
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
