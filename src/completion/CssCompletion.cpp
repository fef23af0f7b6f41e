#include "completion/CssCompletion.h"

#include "document/CssScanner.h"

#include "editing/Editor.h"

#include <Qsci/qscilexer.h>

#include <QFileInfo>

#include <cstring>

namespace {

using PageCss::ScanState;

const char *const kPropertyPrefix = "\\image{11}\\hspace{12}";
const char *const kValuePrefix = "\\hspace{20}";

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The context at the end of css (the CSS text from its start to the caret) after scanning it from
// state; None inside a comment, a string or embedded script, and in selectors.
CssCompletion::Context finish(const QByteArray &css, ScanState state)
{
    using Context = CssCompletion::Context;
    if (PageCss::scan(state, css.constData(), css.size(), css.size(), nullptr, nullptr) >= 0)
        return {};
    if (state.comment == 2 || state.quote || state.embedded || state.pending)
        return {};
    qsizetype start = css.size();
    while (start > 0 && isNameChar(css[start - 1]))
        --start;
    const qsizetype prefix = css.size() - start;
    if (prefix > 0 && css[start] >= '0' && css[start] <= '9')
        return {};
    // The statement the caret is in begins after the last ";", "{" or "}".
    qsizetype statement = start;
    while (statement > 0 && !std::strchr(";{}", css[statement - 1]))
        --statement;
    Context context;
    context.prefixLength = prefix;
    if (state.context == ScanState::Declarations) {
        // Only blanks between the statement's start and the name: "a b" is no property.
        for (qsizetype i = statement; i < start; ++i) {
            if (!isBlank(css[i]))
                return {};
        }
        context.kind = Context::Property;
        return context;
    }
    if (state.context != ScanState::Value)
        return {};
    // After a blank, the ":" or a ",": "#fff", "10px" or "var(--a" are no keywords to list.
    if (start > 0 && !isBlank(css[start - 1]) && css[start - 1] != ':' && css[start - 1] != ',')
        return {};
    const qsizetype colon = css.indexOf(':', statement);
    if (colon < 0 || colon > start)
        return {};
    context.property = QString::fromLatin1(css.mid(statement, colon - statement).trimmed()).toLower();
    for (const QChar c : context.property) {
        if (c.unicode() > 0x7f || !isNameChar(char(c.unicode())))
            return {};
    }
    if (context.property.isEmpty())
        return {};
    context.kind = Context::Value;
    return context;
}

// Where the value of a style="..." attribute starts in tag (a start tag from its "<" to the
// caret), or -1 when the caret is not inside one; quote is the attribute's quote.
qsizetype styleAttributeStart(const QByteArray &tag, char *quote)
{
    for (qsizetype at = tag.size(); (at = tag.lastIndexOf("style", at - 1)) > 0;) {
        if (!isBlank(tag[at - 1]))
            continue;
        qsizetype i = at + 5;
        while (i < tag.size() && isBlank(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && isBlank(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            continue;
        *quote = tag[i];
        return i + 1;
    }
    return -1;
}

} // namespace

CssCompletion::Context CssCompletion::sheetContext(const QByteArray &text)
{
    return finish(text, ScanState());
}

CssCompletion::Context CssCompletion::pageContext(const QByteArray &text)
{
    const qsizetype lt = text.lastIndexOf('<');
    const qsizetype gt = text.lastIndexOf('>');
    if (lt > gt) {
        // Inside a start tag: the declarations of its style attribute.
        const QByteArray tag = text.mid(lt);
        if (tag.size() < 2 || !((tag[1] >= 'a' && tag[1] <= 'z') || (tag[1] >= 'A' && tag[1] <= 'Z')))
            return {};
        char quote = 0;
        const qsizetype value = styleAttributeStart(tag, &quote);
        if (value < 0 || tag.indexOf(quote, value) >= 0)
            return {};
        ScanState state;
        state.depth = 1;
        state.context = ScanState::Declarations;
        return finish(tag.mid(value), state);
    }
    // The nearest style tag before the caret must be a start tag.
    for (qsizetype at = text.size(); (at = text.lastIndexOf('<', at - 1)) >= 0;) {
        const char *tag = text.constData() + at;
        const qint64 left = text.size() - at;
        if (PageCss::isStyleTag(tag, left, true))
            return {};
        if (PageCss::isStyleTag(tag, left, false)) {
            const qsizetype end = text.indexOf('>', at);
            if (end < 0)
                return {};
            return finish(text.mid(end + 1), ScanState());
        }
        if (at == 0)
            break;
    }
    return {};
}

CssCompletion::Context CssCompletion::contextAt(Editor &editor)
{
    QsciLexer *lexer = editor.lexer();
    if (!lexer)
        return {};
    const char *name = lexer->lexer();
    const bool sheet = name && std::strcmp(name, "css") == 0;
    const bool page = name && std::strcmp(name, "hypertext") == 0;
    if (!sheet && !page)
        return {};
    const qint64 caret = editor.caretPosition();
    const qint64 from = std::max<qint64>(0, caret - (sheet ? kLookBehind : kPageLookBehind));
    const QByteArray text = QByteArray::fromRawData(editor.rangePointer(from, caret - from), caret - from);
    return sheet ? sheetContext(text) : pageContext(text);
}

std::optional<CssCompletion::Proposal> CssCompletion::proposal(Editor &editor, const QString &appDir, int typed)
{
    const qint64 caret = editor.caretPosition();
    // Typing opens a list only at a name's first letter: the text is scanned no more often.
    if (typed != 0 && typed != ':'
        && (caret < 2 || isNameChar(editor.byteAt(caret - 2))))
        return std::nullopt;
    const Context context = contextAt(editor);
    if (context.kind == Context::None)
        return std::nullopt;
    if (typed != 0) {
        const bool firstLetter = context.prefixLength == 1 && typed < 0x80 && isNameChar(char(typed));
        const bool colon = typed == ':' && context.kind == Context::Value && context.prefixLength == 0;
        if (!firstLetter && !colon)
            return std::nullopt;
    }
    Proposal proposal;
    proposal.items = context.kind == Context::Property ? properties(appDir) : values(appDir, context.property);
    if (proposal.items.size() == 0)
        return std::nullopt;
    proposal.start = caret - context.prefixLength;
    return proposal;
}

void CssCompletion::load(const QString &appDir)
{
    const QString path = CompletionLists::dataFile(appDir, QStringLiteral("cssvalues.dat"));
    const QFileInfo info(path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (path == m_path && modified == m_modified && size == m_size)
        return;
    m_path = path;
    m_modified = modified;
    m_size = size;
    m_data = SectionedText::read(path);
    m_properties = {};
    const QString prefix = QString::fromLatin1(kPropertyPrefix);
    for (const QString &property : m_data.sectionNames()) {
        m_properties.display << prefix + property;
        m_properties.insert << property;
    }
}

const ProposalItems &CssCompletion::properties(const QString &appDir)
{
    load(appDir);
    return m_properties;
}

ProposalItems CssCompletion::values(const QString &appDir, const QString &property)
{
    load(appDir);
    ProposalItems items;
    const QString prefix = QString::fromLatin1(kValuePrefix);
    for (const QString &value : m_data.section(property)) {
        items.display << prefix + value;
        items.insert << value;
    }
    return items;
}
