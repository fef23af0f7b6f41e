/*
 * Sorts every character of a page into a kind in one left-to-right pass and collects the tags,
 * comments and other ranges met on the way. run() looks at what follows each "<" and hands over to
 * a helper, which takes a start position, marks what it consumes and returns the position just
 * after it. Raw text helpers stop in front of the end tag, so the main loop reads it as an
 * ordinary tag. PHP can turn up inside nearly every construct, so the helpers test for it before
 * their own end marks, and skipPhp() decides where a block ends.
 */
#include "htmltools/HtmlScanner.h"

#include <algorithm>

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isIdentifier(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.unicode() >= 0x80;
}

// Good for one run: run() moves the result out of scan. The text is held only as a view, so its
// characters must stay alive until run() returns.
class Scanner
{
public:
    explicit Scanner(QStringView text) : t(text), n(text.size())
    {
        scan.kinds = QByteArray(n, char(HtmlKind::Text));
        // A guess of one tag per 32 characters; it only saves reallocations and sets no limit.
        scan.tags.reserve(n / 32);
    }

    HtmlScan run();

private:
    bool at(qsizetype j, QStringView s) const
    {
        return j + s.size() <= n && t.mid(j, s.size()).compare(s, Qt::CaseInsensitive) == 0;
    }
    bool phpAt(qsizetype j) const { return j + 1 < n && t[j] == u'<' && t[j + 1] == u'?'; }
    // "</name" followed by white space, "/" or ">".
    bool endTagAt(qsizetype j, QStringView name) const
    {
        const qsizetype k = j + 2 + name.size();
        // The character after the name is required, so "</scripts>" does not end a script, nor
        // does "</script" as the last characters of the text.
        return at(j, u"</") && at(j + 2, name) && k < n && (isSpace(t[k]) || t[k] == u'/' || t[k] == u'>');
    }
    void mark(qsizetype from, qsizetype to, HtmlKind kind)
    {
        // Only the end is clamped to the text; from must already lie within it.
        std::fill(scan.kinds.begin() + from, scan.kinds.begin() + std::min(to, n), char(kind));
    }

    qsizetype skipPhp(qsizetype j) const;
    qsizetype skipHeredoc(qsizetype j) const;
    qsizetype comment(qsizetype i);
    qsizetype tag(qsizetype i, bool end);
    qsizetype attributeValue(qsizetype j, HtmlTag &tag, HtmlAttribute &attribute);
    qsizetype rawText(qsizetype from, const QString &name, HtmlKind kind);
    qsizetype scriptData(qsizetype from);
    qsizetype php(qsizetype j, HtmlTag *inTag)
    {
        const qsizetype end = skipPhp(j);
        mark(j, end, HtmlKind::Other);
        if (inTag)
            inTag->hasOther = true;
        return end;
    }

    QStringView t;
    qsizetype n;
    HtmlScan scan;
    int keptDepth = 0;
};

// PHP's own strings, comments and heredocs may hold "?>" without ending the block.
qsizetype Scanner::skipPhp(qsizetype j) const
{
    // Steps over "<?", so "<?>" is not taken for a block that closes on its own question mark.
    j += 2;
    while (j < n) {
        const QChar c = t[j];
        const QChar next = j + 1 < n ? t[j + 1] : QChar();
        if (c == u'?' && next == u'>')
            return j + 2;
        if (c == u'\'' || c == u'"' || c == u'`') {
            for (++j; j < n && t[j] != c; ++j) {
                if (t[j] == u'\\')
                    ++j;
            }
            // A backslash as the last character moves j past n; the clamp brings it back, and an
            // unterminated string runs to the end of the text.
            j = std::min(j + 1, n);
        } else if ((c == u'#' && next != u'[') || (c == u'/' && next == u'/')) {
            // A line comment stops in front of "?>" without consuming it, so the next turn of the
            // loop ends the block there. "#[" is left out above because it opens a PHP attribute,
            // not a comment.
            while (j < n && t[j] != u'\n' && t[j] != u'\r' && !(t[j] == u'?' && j + 1 < n && t[j + 1] == u'>'))
                ++j;
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = t.indexOf(u"*/", j + 2);
            j = close < 0 ? n : close + 2;
        } else if (at(j, u"<<<")) {
            j = skipHeredoc(j);
        } else {
            ++j;
        }
    }
    return n;
}

qsizetype Scanner::skipHeredoc(qsizetype j) const
{
    qsizetype k = j + 3;
    while (k < n && (t[k] == u' ' || t[k] == u'\t'))
        ++k;
    if (k < n && (t[k] == u'\'' || t[k] == u'"'))
        ++k;
    const qsizetype idFrom = k;
    while (k < n && isIdentifier(t[k]))
        ++k;
    // Without an identifier this is no heredoc, so only the "<<<" is skipped and normal reading
    // goes on.
    if (k == idFrom)
        return j + 3;
    const QStringView id = t.mid(idFrom, k - idFrom);
    // The closing identifier starts a line, after optional indentation.
    while (k < n) {
        const qsizetype lineEnd = t.indexOf(u'\n', k);
        if (lineEnd < 0)
            return n;
        qsizetype s = lineEnd + 1;
        while (s < n && (t[s] == u' ' || t[s] == u'\t'))
            ++s;
        // The character after the identifier must not extend it: for EOT, a line "  EOT;" ends the
        // heredoc while "EOTX" does not. The comparison is case-sensitive.
        if (t.mid(s).startsWith(id) && (s + id.size() >= n || !isIdentifier(t[s + id.size()])))
            return s + id.size();
        k = lineEnd + 1;
    }
    return n;
}

// "<!-->" and "<!--->" end at once; otherwise the first "-->" or "--!>" ends the comment. PHP
// inside it is skipped whole: its strings may hold "-->".
qsizetype Scanner::comment(qsizetype i)
{
    // Starts as an unclosed range to the end of the text, which stands unless an end mark is
    // found.
    HtmlRange range{i, n, false};
    if (at(i + 4, u">")) {
        range = {i, i + 5, true};
    } else if (at(i + 4, u"->")) {
        range = {i, i + 6, true};
    } else {
        qsizetype j = i + 4;
        while (j < n) {
            if (phpAt(j)) {
                // Uses skipPhp() and not php(), so the block is not marked Other and the whole
                // comment keeps a single kind.
                j = skipPhp(j);
            } else if (at(j, u"-->")) {
                range = {i, j + 3, true};
                break;
            } else if (at(j, u"--!>")) {
                range = {i, j + 4, true};
                break;
            } else {
                ++j;
            }
        }
    }
    mark(range.from, range.to, HtmlKind::Comment);
    scan.comments.append(range);
    return range.to;
}

// Needs j on the value's first character, inside the text and not ">". Returns the position after
// the value and its closing quote; an unterminated quote takes the rest of the text.
qsizetype Scanner::attributeValue(qsizetype j, HtmlTag &tag, HtmlAttribute &attribute)
{
    attribute.hasValue = true;
    const qsizetype from = j;
    if (t[j] == u'"' || t[j] == u'\'') {
        const QChar quote = t[j];
        attribute.valueFrom = ++j;
        while (j < n && t[j] != quote) {
            if (phpAt(j)) {
                j = php(j, &tag);
                continue;
            }
            ++j;
        }
        attribute.valueTo = j;
        j = std::min(j + 1, n);
    } else {
        attribute.valueFrom = j;
        // A "/" does not end an unquoted value, so href=a/b/ keeps both slashes.
        while (j < n && !isSpace(t[j]) && t[j] != u'>') {
            if (phpAt(j)) {
                j = php(j, &tag);
                continue;
            }
            ++j;
        }
        attribute.valueTo = j;
    }
    for (qsizetype k = from; k < j; ++k) {
        // PHP within the value was already marked Other and must stay so: in "a<?=1?>b" the
        // quotes, a and b become Value and the seven characters between them stay Other.
        if (scan.kind(k) != HtmlKind::Other)
            scan.kinds[k] = char(HtmlKind::Value);
    }
    return j;
}

qsizetype Scanner::tag(qsizetype i, bool end)
{
    HtmlTag tag;
    tag.from = i;
    tag.end = end;
    qsizetype j = i + (end ? 2 : 1);
    const qsizetype nameFrom = j;
    while (j < n && !isSpace(t[j]) && t[j] != u'/' && t[j] != u'>' && !phpAt(j))
        ++j;
    tag.name = t.mid(nameFrom, j - nameFrom).toString().toLower();
    mark(i, j, HtmlKind::Tag);
    while (j < n) {
        if (isSpace(t[j]) || t[j] == u'/') {
            mark(j, j + 1, HtmlKind::Tag);
            ++j;
        } else if (t[j] == u'>') {
            mark(j, j + 1, HtmlKind::Tag);
            tag.closed = true;
            ++j;
            break;
        } else if (phpAt(j)) {
            j = php(j, &tag);
        } else {
            HtmlAttribute attribute;
            // Taking the first character unconditionally also guarantees progress, since a leading
            // "=" would otherwise stop the name loop at once.
            attribute.from = j++;   // "=" may start a name
            while (j < n && !isSpace(t[j]) && t[j] != u'/' && t[j] != u'>' && t[j] != u'=' && !phpAt(j))
                ++j;
            attribute.name = t.mid(attribute.from, j - attribute.from).toString().toLower();
            attribute.to = j;
            // Looks ahead with k, so that white space after a name is consumed only when "="
            // follows. In "disabled value=x" the first attribute ends right after its name.
            qsizetype k = j;
            while (k < n && isSpace(t[k]))
                ++k;
            if (k < n && t[k] == u'=') {
                ++k;
                while (k < n && isSpace(t[k]))
                    ++k;
                mark(attribute.from, k, HtmlKind::Tag);
                // For "<a href=>" no value is read: hasValue stays false, to stays at the end of
                // the name, and the ">" closes the tag on the next turn.
                if (k < n && t[k] != u'>')
                    j = attribute.to = attributeValue(k, tag, attribute);
                else
                    j = k;
            } else {
                mark(attribute.from, j, HtmlKind::Tag);
            }
            tag.attributes.append(attribute);
        }
    }
    tag.to = j;
    scan.tags.append(tag);
    return j;
}

// Marks in pieces, restarting after each PHP block so that the block keeps its kind Other. An end
// tag printed inside PHP does not end the element. Stops at the "<" of the matching end tag, or at
// the end of the text.
qsizetype Scanner::rawText(qsizetype from, const QString &name, HtmlKind kind)
{
    qsizetype j = from;
    while (j < n && !endTagAt(j, name)) {
        if (phpAt(j)) {
            mark(from, j, kind);
            j = php(j, nullptr);
            from = j;
            continue;
        }
        ++j;
    }
    mark(from, j, kind);
    return j;
}

// Script data with its escaped and double-escaped states: inside "<!-- <script>" a "</script>"
// does not end the script.
qsizetype Scanner::scriptData(qsizetype from)
{
    enum { Data, Escaped, DoubleEscaped } state = Data;
    int dashes = 0;
    qsizetype j = from;
    while (j < n) {
        if (phpAt(j)) {
            mark(from, j, HtmlKind::Script);
            j = php(j, nullptr);
            from = j;
            continue;
        }
        const QChar c = t[j];
        if (state != DoubleEscaped && endTagAt(j, u"script"))
            break;
        if (state == Data) {
            if (at(j, u"<!--")) {
                state = Escaped;
                // The two dashes of "<!--" already count towards "-->", so "<!-->" returns to Data
                // at once.
                dashes = 2;
                j += 4;
                continue;
            }
        } else if (c == u'-') {
            ++dashes;
            ++j;
            continue;
        } else if (c == u'>' && dashes >= 2) {
            state = Data;
        } else if (state == Escaped && at(j, u"<script") && j + 7 < n
                   && (isSpace(t[j + 7]) || t[j + 7] == u'/' || t[j + 7] == u'>')) {
            state = DoubleEscaped;
        } else if (state == DoubleEscaped && endTagAt(j, u"script")) {
            // In "<!-- <script></script></script>" the first end tag only leads back to Escaped;
            // the second is then caught by the test above and ends the script.
            state = Escaped;
            j += 8;
            dashes = 0;
            continue;
        }
        dashes = 0;
        ++j;
    }
    mark(from, j, HtmlKind::Script);
    return j;
}

HtmlScan Scanner::run()
{
    qsizetype i = 0;
    while (i < n) {
        if (t[i] != u'<') {
            mark(i, i + 1, keptDepth > 0 ? HtmlKind::KeptText : HtmlKind::Text);
            ++i;
            continue;
        }
        const QChar next = i + 1 < n ? t[i + 1] : QChar();
        if (next == u'?') {
            const qsizetype end = php(i, nullptr);
            // An end at n can mean a closed block or one cut off by the end of the text; the last
            // two characters decide.
            scan.others.append({i, end, end < n || at(end - 2, u"?>")});
            i = end;
        } else if (at(i, u"<!--")) {
            // Must be tested before the "!" branch, which would cut a comment at its first ">".
            i = comment(i);
        } else if (next == u'!' || (next == u'/' && !(i + 2 < n && isAsciiLetter(t[i + 2])))) {
            // Doctype, CDATA and bogus comments run to the next ">"; "</>" is dropped.
            const qsizetype close = t.indexOf(u'>', i + 2);
            const qsizetype end = close < 0 ? n : close + 1;
            mark(i, end, HtmlKind::Other);
            scan.others.append({i, end, close >= 0});
            i = end;
        } else if (isAsciiLetter(next) || next == u'/') {
            const bool end = next == u'/';
            i = tag(i, end);
            const QString name = scan.tags.constLast().name;
            if (name == QLatin1StringView("pre") || name == QLatin1StringView("listing"))
                keptDepth = std::max(0, keptDepth + (end ? -1 : 1));
            if (end)
                continue;
            // The browser drops a line break right after these start tags.
            if ((name == QLatin1StringView("pre") || name == QLatin1StringView("listing") || name == QLatin1StringView("textarea")) && i < n
                && (t[i] == u'\n' || t[i] == u'\r')) {
                const qsizetype breakEnd = at(i, u"\r\n") ? i + 2 : i + 1;
                mark(i, breakEnd, HtmlKind::Other);
                i = breakEnd;
            }
            // From here only the name of a start tag decides how the following text is read;
            // "<script/>" opens script data too, as in a browser's HTML parsing.
            if (name == QLatin1StringView("script"))
                i = scriptData(i);
            else if (name == QLatin1StringView("style") || name == QLatin1StringView("xmp") || name == QLatin1StringView("iframe") || name == QLatin1StringView("noembed") || name == QLatin1StringView("noframes"))
                i = rawText(i, name, HtmlKind::RawText);
            else if (name == QLatin1StringView("title"))
                i = rawText(i, name, HtmlKind::Text);
            else if (name == QLatin1StringView("textarea"))
                i = rawText(i, name, HtmlKind::KeptText);
            else if (name == QLatin1StringView("plaintext")) {
                mark(i, n, HtmlKind::Other);
                i = n;
            }
        } else {
            // A "<" that opens nothing, as in "a < b", is plain text.
            mark(i, i + 1, keptDepth > 0 ? HtmlKind::KeptText : HtmlKind::Text);
            ++i;
        }
    }
    return std::move(scan);
}

} // namespace

// The positions in the result index text itself. Names are copied, so the result does not depend
// on the view afterwards.
HtmlScan scanHtml(QStringView text)
{
    return Scanner(text).run();
}
