/*
 * Finds what the caret stands in by scanning leftwards from it: TagAtCaret searches the text for
 * an opening tag, callAtCaret searches one line for a function call that the caller's known
 * accepts. parameterText turns a signature into quoted items for display, and parameterItems takes
 * that form apart again, so the two must agree on the separator between items.
 */
#include "editing/CompletionScan.h"

#include "editing/TextRoutines.h"

namespace CompletionScan {

// Codes from 128 to 191 and above 255 are not word characters, so a name ends at them.
bool isWordChar(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z')
        || (c >= 192 && c <= 255 && c != 215 && c != 247);
}

QString TagAtCaret(QByteArrayView before)
{
    // Positions 1 .. s-1 of the text: everything but the character right before the caret.
    qsizetype i = before.size() - 2;
    // With fewer than two characters i starts below 0 and the answer is "NO". For "<div " the scan
    // runs from "v" back to the "<" at 0, and the name is cut at the space: "div".
    for (; i >= 0; --i) {
        const char c = before[i];
        if (c == '>')
            return QStringLiteral("NO");
        if (c == '<')
            break;
    }
    if (i < 0)
        return QStringLiteral("NO");
    qsizetype end = i + 1;
    while (end < before.size() && before[end] != ' ' && before[end] != '\t' && before[end] != '\r'
           && before[end] != '\n')
        ++end;
    const QByteArrayView name = before.sliced(i + 1, end - i - 1);
    if (name.isEmpty() || name.contains('/'))
        return QStringLiteral("NO");
    return QString::fromUtf8(name);
}

std::optional<Call> callAtCaret(const QString &line, int column,
                                const std::function<bool(const QString &)> &known)
{
    return callAtCaret(line, column, [&](const QString &upperName, const QString &, int) { return known(upperName); });
}

// For "foo(a, b" with column 8, the comma at x = 6 is counted and the "(" at x = 4 leads to the
// name "foo", giving comma 1 and column 0.
std::optional<Call> callAtCaret(const QString &line, int column,
                                const std::function<bool(const QString &, const QString &, int)> &known)
{
    // x is 1-based, as the scan is described: the character at x is line[x - 1].
    int x = (column > line.size()) ? int(line.size()) : column;
    const auto at = [&](int pos) { return char32_t(line[pos - 1].unicode()); };
    int comma = 0;
    while (x > 0) {
        const char32_t c = at(x);
        if (c == ',') {
            ++comma;
            --x;
        } else if (c == ')') {
            // Commas inside a closed inner call are skipped with it: in "f(g(1,2), " only the last
            // comma counts. Without a matching "(" x runs out and no call is found.
            int depth = 0;
            for (; x > 0; --x) {
                if (at(x) == ')')
                    ++depth;
                else if (at(x) == '(' && --depth == 0)
                    break;
            }
            --x;
        } else if (c == '(') {
            const int start = x;
            --x;
            while (x > 0 && !isWordChar(at(x)))
                --x;
            if (x > 0) {
                int begin = x;
                while (begin > 1 && isWordChar(at(begin - 1)))
                    --begin;
                const QString name = line.mid(begin - 1, x - begin + 1);
                if (known(TextRoutines::up(name), name, begin - 1))
                    return Call{name, comma, begin - 1};
            }
            // Resumes just left of the "(", not at the word, so that what was passed over on the
            // way is scanned too. In "foo(a, (b" the lookup of "a" fails, and the comma before the
            // inner "(" is still counted for foo.
            x = start - 1;
        } else {
            --x;
        }
    }
    return std::nullopt;
}

QString parameterText(const QString &signature)
{
    QString text = signature.trimmed();
    if (text.isEmpty())
        return text;
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open > 0)
        text.remove(0, open);
    if (text.startsWith(QLatin1Char('(')))
        text[0] = QLatin1Char('"');
    text.replace(QStringLiteral(", "), QStringLiteral("\", \""));
    // The last character is overwritten whatever it is, so the signature has to end with its ")".
    // "f()" becomes a pair of quotes.
    text[text.size() - 1] = QLatin1Char('"');
    return text;
}

QStringList parameterItems(const QString &parameterText)
{
    QString text = parameterText;
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    // Splitting an empty string would give one empty item instead of none.
    if (text.isEmpty())
        return {};
    return text.split(QStringLiteral("\", \""));
}

} // namespace CompletionScan
