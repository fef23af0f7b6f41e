#include "editing/Editor.h"

#include "document/EightBitCodePage.h"
#include "editing/EditorAccessible.h"

#include <QAccessible>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

UndoStep::UndoStep(Editor &editor)
    : m_editor(editor)
{
    m_editor.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
}

UndoStep::~UndoStep()
{
    m_editor.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}

Editor::Editor(QWidget *parent)
    : EditorBase(parent)
{
    // QScintilla's accessible text interface counts the characters from the start of the document
    // on every caret move (200 ms at the end of a 50 MB page); ours goes through a line index. Qt
    // asks the factories with the most derived class name first, so ours is found first.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(EditorAccessible::create);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("Editor"));
    configure();
    connect(this, &QsciScintillaBase::SCEN_CHANGE, this, &Editor::onTextChanged);
    decodeChanges();
    EditorAccessible::announceChanges(this);
    viewport()->installEventFilter(this);
}

void Editor::configure()
{
    // QScintilla's accessibility bridge turns every insert/delete notification into a walk from
    // the start of the document; keeping those two notifications off makes typing cost the same in
    // a 50 MB document as in a small one. Changes are heard before they are made instead (Scintilla
    // sends SCEN_CHANGE only for notifications in the mask).
    SendScintilla(SCI_SETMODEVENTMASK,
                  SC_MOD_CHANGEMARKER | SC_MOD_CHANGEFOLD | SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
    SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);
    // Scrolling styles the new view at once, from Scintilla's styled end on, before any paint we
    // could bound (see ensureViewStyled); idle styling makes it style a little and go on later.
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    setIndentationsUseTabs(true);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, QStringLiteral("000000"));
    setMarginWidth(1, 16);
    setMarginSensitivity(1, true);
    // F1 stays the main window's help with nothing freed here: Scintilla's key map holds only
    // its named keys (SCK_*) and characters below 0x80, so no F key ever reaches it, and
    // QScintilla claims no unbound F key as a shortcut override.
}

QByteArray Editor::toDocumentBytes(const QString &text) const
{
    return normalizeLineBreaks(m_utf8 ? text.toUtf8() : EightBitCodePage::encode(text));
}

QString Editor::fromDocumentBytes(const QByteArray &bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : EightBitCodePage::decode(bytes);
}

namespace {

// Removes the first "|" of text; its 1-based position in characters (code points), 0 if none.
qint64 takeMarker(QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('|'));
    if (at < 0)
        return 0;
    text.remove(at, 1);
    qint64 characters = 0;
    for (qsizetype i = 0; i < at; ++i) {
        if (!text[i].isLowSurrogate())
            ++characters;
    }
    return characters + 1;
}

} // namespace

void Editor::InsertTemplate(const QString &templateText)
{
    QString text = templateText;
    const qint64 a = selStart();
    const qint64 p1 = takeMarker(text);
    const qint64 p2 = takeMarker(text);
    if (!m_pvir && text.endsWith(QLatin1Char(';')))
        text.chop(1);
    InsertPlainText(text);
    // The marker places count a template's CR LF as two characters, like character indexes, and a
    // lone CR or LF as one (a line break in the document): the caret then lands one character
    // nearer the start for each.
    if (p1 > 0)
        setSelStart(a + p1 - 1);
    if (p2 > 0)
        setSelEnd(a + p2 - 1);
    SendScintilla(SCI_SCROLLCARET);
}

void Editor::InsertPlainText(const QString &text)
{
    const QByteArray bytes = toDocumentBytes(text);
    InsertPlainText(bytes.constData(), bytes.size());
}

void Editor::InsertPlainText(const char *bytes, qint64 length)
{
    replaceSelection(bytes, length);
    SendScintilla(SCI_SCROLLCARET);
}

void Editor::releaseKeys(const QList<QKeySequence> &keys)
{
    QsciCommandSet *commands = standardCommands();
    for (const QKeySequence &key : keys) {
        if (key.isEmpty())
            continue;
        const int code = key[0].toCombined();
        if (QsciCommand *command = commands->boundTo(code)) {
            if (command->key() == code)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    }
}

void Editor::onTextChanged()
{
    ++m_changeSerial;
    emit documentChanged();
}

void Editor::markModified()
{
    // Scintilla has no way to leave the save point without a change: an empty container action on
    // the undo stack does it (undoing it brings the save point back), but Scintilla announces
    // only the way back, so the editor is told here.
    if (isModified())
        return;
    SendScintilla(SCI_ADDUNDOACTION, 0UL, 0L);
    emit SCN_SAVEPOINTLEFT();
}

void Editor::setLineBreakStyle(LineBreakStyle style)
{
    m_lineBreakStyle = style;
    const int mode = style == LineBreakStyle::LF ? SC_EOL_LF : style == LineBreakStyle::CR ? SC_EOL_CR : SC_EOL_CRLF;
    SendScintilla(SCI_SETEOLMODE, mode);
}

QByteArray Editor::lineBreak() const
{
    return lineBreakBytes(m_lineBreakStyle);
}

QByteArray Editor::normalizeLineBreaks(const QByteArray &text) const
{
    return ::normalizeLineBreaks(text, m_lineBreakStyle);
}

void Editor::setDocumentBytes(const QByteArray &bytes)
{
    SendScintilla(SCI_SETTEXT, normalizeLineBreaks(bytes).constData());
}

namespace {

// The local files a drag carries; empty for text or anything else.
QStringList droppedFiles(const QMimeData *data)
{
    QStringList files;
    if (data && data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile())
                files << url.toLocalFile();
        }
    }
    return files;
}

} // namespace

void Editor::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QsciScintilla::dragEnterEvent(event);
}

void Editor::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QsciScintilla::dragMoveEvent(event);
}

void Editor::dropEvent(QDropEvent *event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty()) {
        QsciScintilla::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(files);
}
