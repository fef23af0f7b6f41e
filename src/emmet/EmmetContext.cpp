#include "emmet/EmmetContext.h"

#include "document/CssScanner.h"
#include "editing/Editor.h"
#include "editing/PhpContext.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>

#include <cstring>

namespace {

using H = QsciLexerHTML;
using C = QsciLexerCSS;

// Bytes read past position so that a tag starting just before it is seen whole.
constexpr qint64 kLookAhead = 16;

enum class Lexer { Other, Page, Css };

Lexer lexerOf(const Editor &editor)
{
    const QsciLexer *lexer = editor.lexer();
    if (!lexer)
        return Lexer::Other;
    const char *name = lexer->lexer();
    if (name && std::strcmp(name, "hypertext") == 0)
        return Lexer::Page;
    if (name && std::strcmp(name, "css") == 0)
        return Lexer::Css;
    return Lexer::Other;
}

// The lexer's style at position; where its state is not known, the style the view shows.
// Scintilla answers a style as a signed char: the page's CSS styles (128 and up) come negative.
int styleAt(Editor &editor, qint64 position)
{
    const int style = editor.lexedStyleAt(position);
    if (style != -1)
        return style & 0xFF;
    return editor.styleAt(position);
}

enum class InStyle { Outside, Css, CommentOrString };

// Whether position lies in the CSS text of a <style> element, and in what: the nearest style tag
// before it that the lexer took for a tag (not one inside script or a comment) is a start tag,
// and the CSS scanner, run from there, neither meets the end tag before position nor stands in
// a comment, a string or embedded PHP at position.
InStyle styleElementAt(Editor &editor, qint64 position)
{
    const qint64 lo = std::max<qint64>(0, position - EmmetContext::kLookBehind);
    const qint64 available = std::min<qint64>(editor.length(), position + kLookAhead) - lo;
    if (position <= lo || available <= 0)
        return InStyle::Outside;
    const char *text = editor.rangePointer(lo, available);
    qint64 searched = position - lo;
    while (searched > 0) {
        const void *hit = memrchr(text, '<', size_t(searched));
        if (!hit)
            return InStyle::Outside;
        const qint64 at = static_cast<const char *>(hit) - text;
        searched = at;
        const bool closing = PageCss::isStyleTag(text + at, available - at, true);
        if (!closing && !PageCss::isStyleTag(text + at, available - at, false))
            continue;
        const int style = styleAt(editor, lo + at);
        if (closing ? PageCss::isEmbeddedScriptStyle(style) : (style != H::Tag && style != H::Default))
            continue;
        if (closing)
            return InStyle::Outside;
        const qint64 close = PageCss::startTagEnd(text + at, position - lo - at);
        if (close < 0 || text[at + close - 1] == '/')
            return InStyle::Outside;
        const qint64 content = at + close + 1;
        PageCss::ScanState state;
        if (PageCss::scan(state, text + content, position - lo - content, available - content, nullptr, nullptr) >= 0)
            return InStyle::Outside;
        return state.comment || state.quote || state.embedded ? InStyle::CommentOrString : InStyle::Css;
    }
    return InStyle::Outside;
}

bool isPageCssStyle(int style)
{
    return style >= PageCss::FirstStyle && style <= PageCss::LastStyle;
}

EmmetContext::Kind pageKind(Editor &editor, qint64 position, int style, bool wrapping)
{
    using Kind = EmmetContext::Kind;
    // Text the view's CSS pass has coloured, or HTML text: either may be a style element's CSS
    // (the CSS colours are set only where the view was painted).
    const bool text = style == H::Default || isPageCssStyle(style);
    const bool tagStart = wrapping && (style == H::Tag || style == H::UnknownTag || style == H::Entity);
    if (!text && !tagStart)
        return Kind::None;
    switch (styleElementAt(editor, position)) {
    case InStyle::Css:
        return Kind::Stylesheet;
    case InStyle::CommentOrString:
        return Kind::None;
    case InStyle::Outside:
        break;
    }
    return isPageCssStyle(style) ? Kind::None : Kind::Markup;
}

EmmetContext::Kind kindAt(Editor &editor, PhpContext &php, qint64 position, qint64 styledByte, bool wrapping)
{
    using Kind = EmmetContext::Kind;
    const Lexer lexer = lexerOf(editor);
    if (lexer == Lexer::Other || styledByte < 0)
        return Kind::None;
    // Text the view skipped may hold a PHP block reaching down to here.
    if (lexer == Lexer::Page && editor.lexedStyleAt(styledByte) == -1 && php.inPHP())
        return Kind::None;
    const int style = styleAt(editor, styledByte);
    if (lexer == Lexer::Css) {
        const bool quoted = style == C::Comment || style == C::DoubleQuotedString || style == C::SingleQuotedString;
        return quoted ? Kind::None : Kind::Stylesheet;
    }
    return pageKind(editor, position, style, wrapping);
}

} // namespace

namespace EmmetContext {

Kind forExpansion(Editor &editor, PhpContext &php, qint64 position)
{
    return kindAt(editor, php, position, position - 1, false);
}

Kind forWrapping(Editor &editor, PhpContext &php, qint64 position)
{
    return kindAt(editor, php, position, position, true);
}

} // namespace EmmetContext
