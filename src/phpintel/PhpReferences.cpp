/*
 * Finds the uses of a name in PHP source by walking its bytes once. A small state machine tells
 * code from page text, comments, strings and heredocs, and words are compared only while it is in
 * code. A word equal to the name then goes to fits, which looks backwards at what stands before it
 * to decide whether it is a use of the kind asked for. Nothing is parsed or resolved, so two
 * methods of the same name in different classes both match. No state outlives a call.
 */
#include "phpintel/PhpReferences.h"

#include <QByteArray>

namespace PhpReferences {

namespace {

// Bytes from 0x80 up belong to names, as in PHP itself, so a name in UTF-8 is not cut inside a
// character. The cast matters where char is signed: such bytes would be negative and fail the
// comparison.
bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
        || static_cast<unsigned char>(c) >= 0x80;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Qt's byte comparison folds ASCII letters only, so accented letters must match exactly even with
// anyCase.
bool equalBytes(QByteArrayView a, QByteArrayView b, bool anyCase)
{
    return anyCase ? a.compare(b, Qt::CaseInsensitive) == 0 : a == b;
}

// Whether a "$name" ending at end (before its "$", spaces skipped) follows the modifiers of a
// property's declaration, with or without a type between.
bool declaresProperty(QByteArrayView text, qsizetype end)
{
    // Reads the whole word that ends at the given offset and compares it entire, so a longer word
    // that merely ends in "static" is no modifier.
    const auto modifierBefore = [&](qsizetype at) {
        qsizetype s = at;
        while (s > 0 && isNameByte(text[s - 1]))
            --s;
        const QByteArrayView word = text.sliced(s, at - s);
        for (const char *modifier : {"public", "protected", "private", "var", "static", "readonly"}) {
            if (word.compare(QByteArrayView(modifier), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    if (modifierBefore(end))
        return true;
    // Steps back over a type and tries again. In "public ?int $count" the first check sees "int",
    // which is no modifier; this loop passes "?int", the next one the space, and the last check
    // finds "public".
    qsizetype at = end;
    while (at > 0 && (isNameByte(text[at - 1]) || text[at - 1] == '\\' || text[at - 1] == '?' || text[at - 1] == '|'))
        --at;
    // No type stands there, for example after "(" or "=", so the variable is not a property's
    // declaration.
    if (at == end)
        return false;
    while (at > 0 && isSpace(text[at - 1]))
        --at;
    return modifierBefore(at);
}

// Whether the word at [start, end) is a use of the kind asked for, from what stands before it.
bool fits(QByteArrayView text, qsizetype start, Kind kind)
{
    qsizetype b = start;
    const bool dollar = b > 0 && text[b - 1] == '$';
    if (dollar)
        --b;
    // Line breaks are skipped along with spaces, so a chained "->total()" on a line of its own
    // still finds its arrow.
    qsizetype s = b;
    while (s > 0 && isSpace(text[s - 1]))
        --s;
    // The nullsafe "?->" ends in the same two bytes and counts as an arrow too.
    const bool arrow = s >= 2 && text[s - 1] == '>' && text[s - 2] == '-';
    const bool colons = s >= 2 && text[s - 1] == ':' && text[s - 2] == ':';
    // The byte before the word is checked as well, so that "const" is not found at the end of a
    // longer name.
    const auto afterWord = [&](QByteArrayView word) {
        return s >= word.size() && text.sliced(s - word.size(), word.size()).compare(word, Qt::CaseInsensitive) == 0
            && (s == word.size() || !isNameByte(text[s - word.size() - 1]));
    };
    switch (kind) {
    case Kind::Function:
    case Kind::ClassLike:
    case Kind::Constant:
        // A function's own declaration passes, since "function" before the name is not excluded;
        // "const" is, because the word then names a constant.
        return !dollar && !arrow && !colons && !(kind == Kind::Function && afterWord("const"));
    case Kind::Method:
        return !dollar && (arrow || colons || afterWord("function"));
    case Kind::ClassConstant:
        return !dollar && (colons || afterWord("const") || afterWord("case"));
    case Kind::Property:
        if (dollar)
            return colons || declaresProperty(text, s);   // Cart::$count, or "public ?int $count"
        return arrow;
    }
    return false;
}

} // namespace

QList<Use> find(QByteArrayView text, const QString &name, Kind kind)
{
    QList<Use> uses;
    const QByteArray word = name.toUtf8();
    if (word.isEmpty())
        return uses;
    // PHP ignores case in the names of functions, classes and methods, but not in those of
    // constants and properties.
    const bool anyCase = kind == Kind::Function || kind == Kind::ClassLike || kind == Kind::Method;
    const char first = word[0];
    // The first byte in its other case, for a cheap test ahead of the full comparison: for "Cart"
    // it is 'c'. It only filters; equalBytes decides.
    const char firstOther = anyCase ? char(QChar::fromLatin1(first).isUpper() ? QChar::fromLatin1(first).toLower().toLatin1()
                                                                                : QChar::fromLatin1(first).toUpper().toLatin1())
                                    : first;
    enum class State { Page, Code, LineComment, BlockComment, Single, Double, Backtick, Heredoc };
    State state = text.indexOf(QByteArrayView("<?")) < 0 ? State::Code : State::Page;
    QByteArray heredocEnd;
    int line = 1;
    qsizetype lineStart = 0;
    const qsizetype n = text.size();
    const auto lineText = [&](qsizetype from) {
        qsizetype end = from;
        while (end < n && text[end] != '\n')
            ++end;
        return QString::fromUtf8(text.sliced(from, end - from)).trimmed();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        // Handled ahead of the states, so that page text and block comments advance the line
        // number as code does.
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
            if (state == State::LineComment)
                state = State::Code;
            if (state == State::Heredoc) {
                // The closing mark may be indented, but must come first on its line and end there
                // as a word: with the mark EOT, a line beginning "EOTX" stays text. The offset is
                // left on the mark's last byte, so what follows it on the line, such as ")" or
                // ";", is read as code again.
                qsizetype j = i + 1;
                while (j < n && (text[j] == ' ' || text[j] == '\t'))
                    ++j;
                if (text.sliced(j).startsWith(heredocEnd) && (j + heredocEnd.size() >= n || !isNameByte(text[j + heredocEnd.size()])))
                    state = State::Code, i = j + heredocEnd.size() - 1;
            }
            continue;
        }
        switch (state) {
        case State::Page:
            if (c == '<' && i + 1 < n && text[i + 1] == '?') {
                state = State::Code;
                ++i;
            }
            break;
        case State::LineComment:
            // In PHP "?>" ends a one-line comment too, even in the middle of the line.
            if (c == '?' && i + 1 < n && text[i + 1] == '>')
                state = State::Page, ++i;
            break;
        case State::BlockComment:
            if (c == '*' && i + 1 < n && text[i + 1] == '/')
                state = State::Code, ++i;
            break;
        case State::Single:
        case State::Double:
        case State::Backtick:
            // The byte after a backslash is skipped, so an escaped quote does not close the
            // string.
            if (c == '\\')
                ++i;
            else if ((state == State::Single && c == '\'') || (state == State::Double && c == '"')
                     || (state == State::Backtick && c == '`'))
                state = State::Code;
            break;
        case State::Heredoc:
            break;
        case State::Code:
            if (c == '?' && i + 1 < n && text[i + 1] == '>') {
                state = State::Page;
                ++i;
            } else if (c == '#' && !(i + 1 < n && text[i + 1] == '[')) {
                // "#[" is kept out of this branch because it opens an attribute, whose class names
                // are code and can be uses.
                state = State::LineComment;
            } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
                state = State::LineComment;
                ++i;
            } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
                state = State::BlockComment;
                ++i;
            } else if (c == '\'') {
                state = State::Single;
            } else if (c == '"') {
                state = State::Double;
            } else if (c == '`') {
                state = State::Backtick;
            } else if (c == '<' && text.sliced(i).startsWith(QByteArrayView("<<<"))) {
                // The mark may stand in quotes, as in <<<'EOT'. Its closing quote is left unread
                // and harmless, since the Heredoc state looks at line breaks only.
                qsizetype j = i + 3;
                while (j < n && (text[j] == ' ' || text[j] == '\t' || text[j] == '\'' || text[j] == '"'))
                    ++j;
                const qsizetype s = j;
                while (j < n && isNameByte(text[j]))
                    ++j;
                if (j > s) {
                    heredocEnd = text.sliced(s, j - s).toByteArray();
                    state = State::Heredoc;
                    i = j - 1;
                }
            } else if (isNameByte(c) && (i == 0 || !isNameByte(text[i - 1]))) {
                // Words are taken whole and the offset moves to their end, so "total" is never
                // matched inside "subtotal" or "totals".
                qsizetype end = i;
                while (end < n && isNameByte(text[end]))
                    ++end;
                // The cheap tests come first, as this runs for every word of code. With
                // "$cart->total()" at the start of a line and the name "total", the word begins at
                // byte 7, the two bytes before it are "->", and the use is recorded with column 7.
                if ((c == first || c == firstOther) && end - i == word.size()
                    && equalBytes(text.sliced(i, end - i), word, anyCase) && fits(text, i, kind))
                    uses.append({line, int(i - lineStart), lineText(lineStart)});
                i = end - 1;
            }
            break;
        }
    }
    return uses;
}

} // namespace PhpReferences
