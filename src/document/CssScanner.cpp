/*
 * Styles the CSS of a style element byte by byte, without building a syntax tree. scan() deals
 * with embedded script, the end tag, line ends, comments and strings itself; what remains goes to
 * structuralStyle(), which picks a style from the current context and moves that context on at
 * braces, colons and semicolons. The position lives in ScanState, so a caller can stop after a
 * chunk and go on with the same state. Tokens recognised by looking ahead leave a pending count
 * that later bytes use up, even in the next call.
 */
#include "document/CssScanner.h"

#include <Qsci/qscilexerhtml.h>

#include <algorithm>
#include <cstring>

namespace PageCss {

namespace {

using Context = ScanState::Context;

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Bytes with the high bit set count as name characters, so a name with non-ASCII letters in UTF-8
// stays whole.
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
        || c == '_' || (static_cast<unsigned char>(c) & 0x80);
}

// Folds the text but not word, so word has to be given in lower case.
bool startsWithNoCase(const char *text, qint64 available, const char *word)
{
    const auto n = qint64(std::strlen(word));
    if (available < n)
        return false;
    for (qint64 i = 0; i < n; ++i) {
        if (lower(text[i]) != word[i])
            return false;
    }
    return true;
}

// Conditional group rules and keyframes hold rules (or keyframe selectors); every other at-rule
// with a block (@font-face, @page, ...) holds declarations.
bool holdsRules(const char *name, qint64 length)
{
    static const char *const kGroups[] = {
        "media", "supports", "document", "-moz-document", "layer", "container", "scope",
        "starting-style", "keyframes", "-webkit-keyframes", "-moz-keyframes", "-o-keyframes",
    };
    for (const char *group : kGroups) {
        // Equal length on top of an equal start makes this a whole-name match: "media2" has six
        // bytes against five and is refused.
        if (qint64(std::strlen(group)) == length && startsWithNoCase(name, length, group))
            return true;
    }
    return false;
}

// Gives the context to return to when a block, value or prelude ends, from the bit of the
// innermost open brace. In "@media x{a{" that bit is 1 for depth 1 and 0 for depth 2, so closing
// the inner brace leads back to Selectors.
Context enclosing(const ScanState &s)
{
    if (s.depth == 0)
        return Context::Selectors;
    // ruleBlocks has 64 bits; a deeper block has none to look up and is taken to hold
    // declarations.
    if (s.depth > 64)
        return Context::Declarations;
    return (s.ruleBlocks >> (s.depth - 1)) & 1 ? Context::Selectors : Context::Declarations;
}

void openBlock(ScanState &s, bool rules)
{
    // depth is eight bits wide: wrapping from 255 to 0 would read as the top level.
    if (s.depth < 255)
        ++s.depth;
    // The bit is cleared as well as set, since an earlier block at this depth may have left it on.
    if (s.depth <= 64) {
        const quint64 bit = quint64(1) << (s.depth - 1);
        s.ruleBlocks = rules ? (s.ruleBlocks | bit) : (s.ruleBlocks & ~bit);
    }
    s.context = rules ? Context::Selectors : Context::Declarations;
}

void closeBlock(ScanState &s)
{
    // A stray '}' at the top level leaves depth at 0 instead of wrapping to 255.
    if (s.depth > 0)
        --s.depth;
    s.context = enclosing(s);
}

// count leaves out the current byte, which the caller styles itself. Past 255 the rest of a long
// token falls back to ordinary scanning.
void startPending(ScanState &s, qint64 count, int style)
{
    s.pending = quint8(std::min<qint64>(count, 255));
    s.pendingStyle = quint8(style);
}

// The style of a character outside comments and strings, by where the scanner stands; moves the
// state on over braces, colons and semicolons.
int structuralStyle(ScanState &s, const char *rest, qint64 left)
{
    const char c = rest[0];
    if (c == '@' && s.context != Context::Value && s.context != Context::AtRulePrelude) {
        qint64 n = 0;
        while (1 + n < left && isNameChar(rest[1 + n]))
            ++n;
        // The answer is kept for the '{' that ends the prelude, perhaps several lines later. For
        // "@media" n is 5: '@' is styled here and five pending bytes cover the name.
        s.atRuleHoldsRules = holdsRules(rest + 1, n);
        s.context = Context::AtRulePrelude;
        startPending(s, n, AtRule);
        return AtRule;
    }
    // A brace closes its block from any context, so the last declaration needs no semicolon: in
    // "a{color:red}" the '}' leads from Value straight back to Selectors.
    if (c == '}') {
        closeBlock(s);
        return Operator;
    }
    switch (s.context) {
    case Context::Selectors:
        if (c == '{') {
            openBlock(s, false);
            return Operator;
        }
        return (c == ',' || c == '>' || c == '+' || c == '~' || c == ';') ? Operator : Selector;
    case Context::Declarations:
        if (c == ':') {
            s.context = Context::Value;
            return Operator;
        }
        if (c == '{') {
            // A nested rule: what looked like a property was its selector.
            openBlock(s, false);
            return Operator;
        }
        return c == ';' ? Operator : Property;
    case Context::Value:
        if (c == ';') {
            s.context = enclosing(s);
            return Operator;
        }
        // The colon in a nested "&:hover {" was taken for the end of a property name; the brace
        // shows it belonged to a selector.
        if (c == '{') {
            openBlock(s, false);
            return Operator;
        }
        if (c == '!') {
            qint64 n = 1;
            while (n < left && n < 16 && isBlank(rest[n]))
                ++n;
            // n counts the '!' and up to 15 blanks, and "important" has nine letters, so n + 8
            // bytes follow the current one: 9 for "!important", 10 for "! important".
            if (startsWithNoCase(rest + n, left - n, "important")) {
                startPending(s, n + 8, Important);
                return Important;
            }
        }
        return Value;
    case Context::AtRulePrelude:
        if (c == '{') {
            openBlock(s, s.atRuleHoldsRules);
            return Operator;
        }
        if (c == ';') {
            // A rule without a block, such as "@import", goes back to what surrounds it: Selectors
            // at the top level, Declarations inside an ordinary rule.
            s.context = enclosing(s);
            return Operator;
        }
        return Value;
    }
    return Default;
}

} // namespace

// The range test relies on the lexer numbering its script styles in one run; the three start
// styles tested by name lie outside it.
bool isEmbeddedScriptStyle(int pageStyle)
{
    using H = QsciLexerHTML;
    return pageStyle == H::ASPAtStart || pageStyle == H::ASPStart || pageStyle == H::PHPStart
        || (pageStyle >= H::JavaScriptStart && pageStyle <= H::PHPOperator);
}

bool isStyleTag(const char *text, qint64 available, bool closing)
{
    const char *name = closing ? "</style" : "<style";
    const auto n = qint64(std::strlen(name));
    if (!startsWithNoCase(text, available, name))
        return false;
    if (available == n)
        return true;
    const char next = text[n];
    return isBlank(next) || isLineEnd(next) || next == '>' || next == '/';
}

qint64 scan(ScanState &s, const char *text, qint64 length, qint64 available,
            const unsigned char *pageStyles, unsigned char *out)
{
    // Here the lexer decides where script lies, so a mark left by a text-only scan is dropped
    // rather than carried into a later one.
    if (pageStyles)
        s.embedded = 0;
    for (qint64 i = 0; i < length; ++i) {
        const char c = text[i];
        const char *rest = text + i;
        const qint64 left = available - i;
        if (pageStyles) {
            if (isEmbeddedScriptStyle(pageStyles[i])) {
                // Keeps a '*' before the block and a '/' after it from joining into the end of a
                // comment.
                s.previous = 0;
                continue;
            }
        } else if (s.embedded) {
            if (c == '>' && s.previous == s.embedded)
                s.embedded = 0;
            s.previous = c;
            continue;
        } else if (c == '<' && left > 1 && (rest[1] == '?' || rest[1] == '%')) {
            s.embedded = rest[1];
            // The opening mark is stepped over and not remembered, so the '?' of "<?>" cannot also
            // serve to close the block.
            s.previous = 0;
            ++i;
            continue;
        }
        // Raw text ends at "</style", whatever the CSS around it (an unclosed comment too).
        if (c == '<' && isStyleTag(rest, left, true))
            return i;
        int style = Default;
        // An unclosed string and a pending token end with the line, so one missing quote cannot
        // restyle the rest of the sheet; comment, context and depth carry on.
        if (isLineEnd(c)) {
            // Line ends keep the lexer's style: it reads the style before a line to go on from
            // there, and knows none of these.
            s.quote = 0;
            s.escape = false;
            s.pending = 0;
            s.previous = c;
            continue;
        }
        if (s.pending) {
            --s.pending;
            style = s.pendingStyle;
        } else if (s.comment) {
            style = Comment;
            if (s.comment == 1) {
                s.comment = 2;
                s.previous = 0;
                if (out)
                    out[i] = quint8(style);
                continue;
            }
            if (c == '/' && s.previous == '*')
                s.comment = 0;
        } else if (s.quote) {
            style = String;
            if (s.escape)
                s.escape = false;
            else if (c == '\\')
                s.escape = true;
            else if (c == s.quote)
                s.quote = 0;
        } else if (c == '/' && left > 1 && rest[1] == '*') {
            s.comment = 1;
            style = Comment;
        } else if (c == '"' || c == '\'') {
            s.quote = c;
            style = String;
        } else if (c == '<' && startsWithNoCase(rest, left, "<!--")) {
            // The old habit of hiding a style sheet from browsers in an HTML comment.
            startPending(s, 3, Comment);
            // No comment state is opened, so the CSS between "<!--" and "-->" is still scanned as
            // CSS.
            style = Comment;
        } else if (c == '-' && startsWithNoCase(rest, left, "-->")) {
            startPending(s, 2, Comment);
            style = Comment;
        } else if (isBlank(c)) {
            style = Default;
        } else {
            style = structuralStyle(s, rest, left);
        }
        s.previous = c;
        if (out)
            out[i] = quint8(style);
    }
    return -1;
}

// The '>' closing the start tag at text[0], outside quoted attribute values; -1 when it is not
// within available bytes.
qint64 startTagEnd(const char *text, qint64 available)
{
    // Holds the quote that opened the value, so the apostrophe and the '>' in title="it's > 1" are
    // both passed over.
    char quote = 0;
    for (qint64 i = 1; i < available; ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return -1;
}

} // namespace PageCss
