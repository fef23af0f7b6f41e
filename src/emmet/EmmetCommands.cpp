/*
 * Registers two Edit menu actions and carries each from the editor's text to a finished change.
 * Both settle on a byte range and an abbreviation, have expand() turn the abbreviation into marked
 * text, and pass range and text to insert(), which changes the document and starts the fields. The
 * document counts in bytes but the engine's strings in UTF-16 units, so offsets are converted on
 * the way in and back. Expanding comes before any change, so an abbreviation the engine refuses
 * leaves the text as it was.
 */
#include "emmet/EmmetCommands.h"

#include "base/AppError.h"
#include "base/CompletionListState.h"
#include "base/Host.h"
#include "base/SkinInputDialog.h"
#include "editing/Editor.h"
#include "editing/PhpContext.h"
#include "emmet/EmmetContext.h"
#include "emmet/EmmetEngine.h"
#include "emmet/EmmetExpansion.h"
#include "emmet/EmmetFields.h"
#include "emmet/EmmetLibrary.h"

#include <QKeySequence>
#include <QRegularExpression>

namespace {

// The text of the caret's line handed to the library: an abbreviation is far shorter, and a
// minified page's one line may be megabytes long.
constexpr qint64 kLineBefore = 4096;
// Text after the caret is needed too, because extract() may end the abbreviation past it, over
// closing characters typed ahead.
constexpr qint64 kLineAfter = 256;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Tells the later bytes of a UTF-8 character, 10xxxxxx, from its first: 0xA9 masked gives 0x80,
// the lead byte 0xC3 gives 0xC0.
bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

EmmetCommands::EmmetCommands(Host *host)
    : QObject(host->mainWindow()), m_host(host), m_editor(&host->editor()),
      m_fields(new EmmetFields(&host->editor(),
                               [host] {
                                   // The service is looked up at each call, and having none counts
                                   // as no list open.
                                   const auto *completion = host->service<CompletionListState>();
                                   return completion && completion->openList() != CompletionListState::List::None;
                               })),
      m_php(new PhpContext(&host->editor()))
{
    host->registerAction(QStringLiteral("EmmetExpandAbbreviation"), tr("Expand Emmet Abbre&viation"),
                         QKeySequence(Qt::CTRL | Qt::Key_E), QStringLiteral("Edit"), [this] { expandAbbreviation(); });
    host->registerAction(QStringLiteral("EmmetWrapWithAbbreviation"), tr("&Wrap with Emmet Abbreviation..."),
                         QKeySequence(), QStringLiteral("Edit"), [this] { wrapWithAbbreviation(); });
}

// Copies the line's leading blanks as they stand, so a mix of tabs and spaces is kept; lineStart
// must be the start of a line.
QString EmmetCommands::lineIndent(qint64 lineStart) const
{
    const qint64 indented = m_editor->lineIndentPosition(m_editor->lineAt(lineStart));
    return m_editor->fromDocumentBytes(m_editor->textBytes(lineStart, indented));
}

QString EmmetCommands::expand(const QString &abbreviation, bool stylesheet, qint64 lineStart, const QStringList &wrapped)
{
    EmmetEngine &engine = EmmetLibrary::engine(m_host->AppDir());
    QVariantMap options;
    options.insert(QStringLiteral("output.baseIndent"), lineIndent(lineStart));
    options.insert(QStringLiteral("output.newline"), QStringLiteral("\n"));
    // A width of 0 means the tab width, as Scintilla itself reads an indent of 0.
    const int width = m_editor->indentationWidth() > 0 ? m_editor->indentationWidth() : m_editor->tabWidth();
    options.insert(QStringLiteral("output.indent"),
                   m_editor->indentationsUseTabs() ? QStringLiteral("\t") : QString(width, QLatin1Char(' ')));
    QString result;
    QString error;
    if (!engine.expand(abbreviation, stylesheet, options, wrapped, &result, &error))
        throw AppError(tr("The abbreviation \"%1\" cannot be expanded: %2").arg(abbreviation, error));
    return result;
}

void EmmetCommands::insert(qint64 from, qint64 to, const QString &marked)
{
    const EmmetExpansion expansion = EmmetExpansion::fromMarked(
        marked, [this](const QString &text) { return m_editor->toDocumentBytes(text); });
    // The old fields go before the text changes; while active they would take this replacement for
    // typing and shift their ranges or stop halfway.
    m_fields->stop();
    {
        UndoStep step(*m_editor);
        m_editor->selectPositions(from, to);
        m_editor->InsertPlainText(expansion.bytes.constData(), expansion.bytes.size());
    }
    QVector<EmmetFields::Range> fields;
    // Field offsets count from the start of the inserted bytes: with from at 100, the empty value
    // in <a href=""></a> starts at 9 and becomes the range 109 to 109.
    for (const EmmetExpansion::Field &field : expansion.fields)
        fields.append({from + field.start, from + field.start + field.length});
    m_fields->start(fields);
}

void EmmetCommands::expandAbbreviation()
{
    const qint64 caret = m_editor->caretPosition();
    const EmmetContext::Kind kind = EmmetContext::forExpansion(*m_editor, *m_php, caret);
    if (kind == EmmetContext::Kind::None)
        return;
    const bool stylesheet = kind == EmmetContext::Kind::Stylesheet;
    const qint64 lineStart = m_editor->lineStartAt(caret);
    const qint64 lineEnd = m_editor->lineEnd(m_editor->lineAt(caret));
    qint64 from = std::max(lineStart, caret - kLineBefore);
    const qint64 to = std::min(lineEnd, caret + kLineAfter);
    QByteArray bytes = m_editor->textBytes(from, to);
    // The piece must start on a character, so that offsets in it convert back to the same bytes.
    if (m_editor->unicodeMode()) {
        qint64 skip = 0;
        while (skip < caret - from && isContinuationByte(bytes[skip]))
            ++skip;
        // from moves along with the bytes dropped, since the offsets found in the line are added
        // to it below.
        from += skip;
        bytes.remove(0, skip);
    }
    const QString line = m_editor->fromDocumentBytes(bytes);
    // The caret in UTF-16 units, got by decoding only the bytes before it: after a lone "é", two
    // bytes in UTF-8, pos is 1.
    const int pos = int(m_editor->fromDocumentBytes(bytes.left(caret - from)).size());
    QString abbreviation;
    int start = 0;
    int end = 0;
    if (!EmmetLibrary::engine(m_host->AppDir()).extract(line, pos, stylesheet, &abbreviation, &start, &end))
        return;
    const QString marked = expand(abbreviation, stylesheet, lineStart, {});
    // Both ends go back to bytes by encoding the text before them. In a UTF-8 line "é ul>li",
    // start 2 and end 7 become from + 3 and from + 8.
    insert(from + m_editor->toDocumentBytes(line.left(start)).size(), from + m_editor->toDocumentBytes(line.left(end)).size(),
           marked);
}

void EmmetCommands::wrapWithAbbreviation()
{
    qint64 from = m_editor->selectionStartPosition();
    qint64 to = m_editor->selectionEndPosition();
    if (from == to) {
        const qint64 line = m_editor->lineAt(from);
        from = m_editor->lineStart(line);
        to = m_editor->lineEnd(line);
    }
    // The blanks around the text stay outside the wrapping.
    const QByteArray bytes = m_editor->textBytes(from, to);
    qsizetype first = 0;
    qsizetype last = bytes.size();
    while (first < last && isBlank(bytes[first]))
        ++first;
    while (last > first && isBlank(bytes[last - 1]))
        --last;
    if (first == last)
        return;
    // to is set first because last counts from the old from. With from at 10 and the bytes "
    // <p>\n", first is 2 and last 5, giving the range 12 to 15.
    to = from + last;
    from += first;
    if (EmmetContext::forWrapping(*m_editor, *m_php, from) != EmmetContext::Kind::Markup)
        return;

    QString abbreviation = m_lastWrap;
    if (!m_host->bsSkinInputDialog1().inputQuery(tr("Wrap with Emmet Abbreviation"), tr("Abbreviation:"), abbreviation))
        return;
    abbreviation = abbreviation.trimmed();
    if (abbreviation.isEmpty())
        return;
    // Stored before expanding, so an abbreviation the engine refuses is offered again for
    // correction; a cancelled or empty answer leaves the earlier one.
    m_lastWrap = abbreviation;

    // The lines lose the indentation they share (the first line starts at its text).
    QStringList lines = m_editor->fromDocumentBytes(bytes.mid(first, last - first))
                            .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // -1 means no line with text seen yet. Blank lines don't count, and a tab counts as one
    // character: further lines indented by 6 and 4 give 4 and keep 2 and 0.
    qsizetype common = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        qsizetype indent = 0;
        while (indent < line.size() && (line[indent] == QLatin1Char(' ') || line[indent] == QLatin1Char('\t')))
            ++indent;
        if (indent < line.size())
            common = common < 0 ? indent : std::min(common, indent);
    }
    // A blank line may be shorter than the shared indentation, hence the smaller of the two
    // lengths.
    for (qsizetype i = 1; i < lines.size() && common > 0; ++i)
        lines[i].remove(0, std::min(common, lines[i].size()));
    const QString marked = expand(abbreviation, false, m_editor->lineStartAt(from), lines);
    insert(from, to, marked);
}
