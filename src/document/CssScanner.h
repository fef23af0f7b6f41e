#pragma once

#include <QtGlobal>

// CSS inside the <style> elements of a page. Scintilla's hypertext lexer leaves that text as
// plain HTML text; these styles, above the ones the lexer uses (0..127), are set over it.
namespace PageCss {

enum Style : int {
    Default = 128,
    Selector,
    Property,
    Value,
    Comment,
    String,
    Operator,
    AtRule,
    Important,
};
constexpr int FirstStyle = Default;
constexpr int LastStyle = Important;

// Where the scanner stands at one point of a style element: enough to go on from there.
struct ScanState
{
    enum Context : quint8 { Selectors, Declarations, Value, AtRulePrelude };
    Context context = Selectors;
    // 0 outside a comment, 1 on the '*' that opens one, 2 inside.
    quint8 comment = 0;
    // The quote of the string the scanner is in, or 0.
    char quote = 0;
    bool escape = false;
    // '?' or '%' inside "<? ?>" or "<% %>" when embedded script is told from the text alone.
    char embedded = 0;
    char previous = 0;
    // The prelude of "@media", "@supports", ... opens a block of rules, not of declarations.
    bool atRuleHoldsRules = false;
    // The rest of a token whose style was decided at its first character.
    quint8 pending = 0;
    quint8 pendingStyle = Default;
    quint8 depth = 0;
    // Bit d set: the brace at depth d opened a block of rules.
    quint64 ruleBlocks = 0;
};

// Scans the CSS text of a style element from state, for length bytes of text; text may be read
// up to available bytes for the tokens that start before length. With pageStyles (the hypertext
// lexer's styles of the same bytes) embedded PHP and script blocks are the bytes the lexer styled
// as such; without, "<? ?>" and "<% %>" are found in the text. Those blocks and line ends are left
// as they are in out (which may be null); every other byte gets its CSS style. Returns the offset
// of the "</style" that ends the element, or -1 when the text ends first.
qint64 scan(ScanState &state, const char *text, qint64 length, qint64 available,
            const unsigned char *pageStyles, unsigned char *out);

// True when text (available bytes) starts with "<style" ("</style" when closing) followed by
// the end of the text, a space, a line end, '>' or '/', in any case.
bool isStyleTag(const char *text, qint64 available, bool closing);

// The '>' closing the start tag at text[0], outside quoted attribute values; -1 when it is not
// within available bytes.
qint64 startTagEnd(const char *text, qint64 available);

// The hypertext lexer's styles of embedded PHP, ASP and script blocks and their markers.
bool isEmbeddedScriptStyle(int pageStyle);

} // namespace PageCss
