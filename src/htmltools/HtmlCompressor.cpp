#include "htmltools/HtmlCompressor.h"

#include "htmltools/HtmlScanner.h"

#include <algorithm>

namespace {

constexpr int kAttempts = 50;
constexpr qsizetype kColorSearchRange = 1000000;
constexpr qsizetype kReplaceRange = 100000;
constexpr QChar kBreak = QLatin1Char('\r');

// The first occurrence of needle starting at from and ending within limit characters of it.
qsizetype findWithin(const QString &text, const QString &needle, qsizetype from, qsizetype limit)
{
    if (needle.isEmpty() || from > text.size())
        return -1;
    const qsizetype at = text.indexOf(needle, from, Qt::CaseInsensitive);
    return at >= 0 && at + needle.size() <= from + limit ? at : -1;
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The part of find that repl drops: repl is find without the characters [from, to).
struct Dropped
{
    qsizetype from = 0, to = 0;
};

Dropped droppedPart(const QString &find, const QString &repl)
{
    qsizetype prefix = 0;
    while (prefix < repl.size() && prefix < find.size() && find[prefix].toLower() == repl[prefix].toLower())
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < repl.size() - prefix && suffix < find.size() - prefix
           && find[find.size() - 1 - suffix].toLower() == repl[repl.size() - 1 - suffix].toLower())
        ++suffix;
    return {prefix, find.size() - suffix};
}

// Joining left to right must not make a new tag or character reference out of what stays.
bool joinSafe(QStringView left, QStringView right)
{
    if (left.endsWith(u'<'))
        return false;
    if (right.isEmpty() || !(right[0].isLetterOrNumber() || right[0] == u';' || right[0] == u'#'))
        return true;
    qsizetype k = left.size();
    while (k > 0 && left.size() - k < 40 && (left[k - 1].isLetterOrNumber() || left[k - 1] == u'#'))
        --k;
    return k == 0 || left[k - 1] != u'&';
}

bool onOneLine(const QString &text, qsizetype from, qsizetype to)
{
    for (qsizetype k = from; k < to; ++k) {
        if (text[k] == u'\n' || text[k] == u'\r')
            return false;
    }
    return true;
}

struct Cut
{
    qsizetype from, to;
    QString with;
};

QString applyCuts(const QString &text, const QList<Cut> &cuts)
{
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    for (const Cut &cut : cuts) {
        out += QStringView(text).mid(done, cut.from - done);
        out += cut.with;
        done = cut.to;
    }
    out += QStringView(text).mid(done);
    return out;
}

// Removes the ranges, each only where what is left on its two sides, earlier removals done,
// joins safely.
QString removeRanges(const QString &text, const QList<HtmlRange> &ranges)
{
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    for (const HtmlRange &range : ranges) {
        out += QStringView(text).mid(done, range.from - done);
        if (!joinSafe(out, QStringView(text).mid(range.to)))
            out += QStringView(text).mid(range.from, range.to - range.from);
        done = range.to;
    }
    out += QStringView(text).mid(done);
    return out;
}

// Every "alt" attribute of a start tag with the blanks before it; one blank stays where the next
// attribute would otherwise join the previous one.
QString removeAlt(const QString &text)
{
    const HtmlScan scan = scanHtml(text);
    QList<Cut> cuts;
    for (const HtmlTag &tag : scan.tags) {
        if (tag.end || tag.hasOther)
            continue;
        for (const HtmlAttribute &attribute : tag.attributes) {
            if (attribute.name != u"alt" || !onOneLine(text, attribute.from, attribute.to))
                continue;
            qsizetype from = attribute.from;
            while (from > tag.from && (text[from - 1] == u' ' || text[from - 1] == u'\t'))
                --from;
            const bool joins = from < attribute.from && attribute.to < text.size() && !isSpace(text[attribute.to])
                               && text[attribute.to] != u'/' && text[attribute.to] != u'>';
            cuts.append({from, attribute.to, joins ? QStringLiteral(" ") : QString()});
        }
    }
    return applyCuts(text, cuts);
}

// Two spaces become one where white space is not content: in text outside <pre> and <textarea>
// and between a tag's attributes; never in values, scripts, styles, comments or PHP.
QString halveSpaces(const QString &text)
{
    const HtmlScan scan = scanHtml(text);
    auto foldable = [&](qsizetype k) {
        const HtmlKind kind = scan.kind(k);
        return kind == HtmlKind::Text || kind == HtmlKind::Tag;
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        out += text[k];
        if (text[k] == u' ' && k + 1 < text.size() && text[k + 1] == u' ' && foldable(k) && foldable(k + 1))
            ++k;
    }
    return out;
}

QString removeComments(const QString &text)
{
    const HtmlScan scan = scanHtml(text);
    QList<HtmlRange> ranges;
    for (const HtmlRange &comment : scan.comments) {
        const QStringView body = QStringView(text).mid(comment.from, comment.to - comment.from);
        if (comment.closed && onOneLine(text, comment.from, comment.to) && !body.contains(u"<?"))
            ranges.append(comment);
    }
    return removeRanges(text, ranges);
}

// A META tag that declares the character set stays: without it the page is read in another one.
bool declaresCharset(const QString &text, const HtmlTag &tag)
{
    for (const HtmlAttribute &attribute : tag.attributes) {
        const QString value = text.mid(attribute.valueFrom, attribute.valueTo - attribute.valueFrom).trimmed();
        if (attribute.name == u"charset"
            || (attribute.name == u"http-equiv" && value.compare(u"content-type", Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

QString removeMeta(const QString &text)
{
    const HtmlScan scan = scanHtml(text);
    QList<HtmlRange> ranges;
    for (const HtmlTag &tag : scan.tags) {
        if (!tag.end && tag.closed && tag.name == u"meta" && !tag.hasOther && onOneLine(text, tag.from, tag.to)
            && !declaresCharset(text, tag))
            ranges.append({tag.from, tag.to, true});
    }
    return removeRanges(text, ranges);
}

} // namespace

CompressorText::CompressorText(const QString &text)
    : m_text(text), m_red(text.size(), '\0'), m_kinds(scanHtml(text).kinds)
{
}

CompressorText CompressorText::fromLines(const QStringList &lines)
{
    return CompressorText(lines.join(kBreak));
}

QStringList CompressorText::lines() const
{
    return m_text.isEmpty() ? QStringList() : m_text.split(kBreak);
}

qsizetype CompressorText::crlfLength() const
{
    if (m_text.isEmpty())
        return 0;
    // Every held break becomes CR LF, and the last line gets one too.
    return m_text.size() + m_text.count(kBreak) + 2;
}

bool CompressorText::isRed(qsizetype position) const
{
    return position >= 0 && position < m_red.size() && m_red[position] != '\0';
}

void CompressorText::setRed(qsizetype from, qsizetype count, bool red)
{
    from = std::clamp<qsizetype>(from, 0, m_red.size());
    count = std::clamp<qsizetype>(count, 0, m_red.size() - from);
    std::fill(m_red.begin() + from, m_red.begin() + from + count, red ? '\1' : '\0');
}

void CompressorText::replaceAt(qsizetype at, qsizetype length, const QString &repl)
{
    // Only the part that differs is replaced, so what stays keeps its colour and kind; new
    // characters take those of the first character they replace, as typing over a selection does.
    const Dropped part = droppedPart(m_text.mid(at, length), repl);
    const qsizetype from = at + part.from;
    const qsizetype count = part.to - part.from;
    const QString inserted = repl.mid(part.from, repl.size() - (length - count));
    const char colour = from < m_red.size() ? m_red[from] : '\0';
    const char kind = from < m_kinds.size() ? m_kinds[from] : char(HtmlKind::Text);
    m_text.replace(from, count, inserted);
    m_red.replace(from, count, QByteArray(inserted.size(), colour));
    m_kinds.replace(from, count, QByteArray(inserted.size(), kind));
}

// An attempt that finds nothing changes nothing and leaves the position, so every later attempt
// would repeat it: the loops below stop there instead.
void CompressorText::colorfromto(const QString &open, const QString &close)
{
    const HtmlScan scan = scanHtml(m_text);
    m_kinds = scan.kinds;
    // Tags, comments, doctype and PHP blocks in the order of the text.
    QList<HtmlRange> marked = scan.comments + scan.others;
    for (const HtmlTag &tag : scan.tags)
        marked.append({tag.from, tag.to, tag.closed});
    std::sort(marked.begin(), marked.end(), [](const HtmlRange &a, const HtmlRange &b) { return a.from < b.from; });
    qsizetype position = 0;
    int attempt = 0;
    for (const HtmlRange &range : marked) {
        if (attempt == kAttempts || !range.closed || range.to > position + kColorSearchRange)
            break;
        const QStringView shown = QStringView(m_text).mid(range.from, range.to - range.from);
        if (!shown.startsWith(open, Qt::CaseInsensitive) || !shown.endsWith(close, Qt::CaseInsensitive))
            continue;
        setRed(range.from, range.to - range.from, true);
        position = range.to;
        ++attempt;
    }
}

bool CompressorText::instring(qsizetype position)
{
    m_selStart = position;
    return isRed(position);
}

// Blanks between a tag's name, attributes, "=" and quotes may go; a value keeps its own.
bool CompressorText::tagSpaceRemovable(qsizetype at, const QString &find, const QString &repl) const
{
    const Dropped part = droppedPart(find, repl);
    for (qsizetype k = 0; k < find.size(); ++k) {
        const qsizetype p = at + k;
        const HtmlKind kind = HtmlKind(m_kinds.at(p));
        if (!isRed(p))
            return false;
        if (k >= part.from && k < part.to) {
            if (!isSpace(m_text[p]) || kind != HtmlKind::Tag)
                return false;
        } else if (m_text[p] == u'"' ? kind != HtmlKind::Value : kind != HtmlKind::Tag) {
            return false;
        }
    }
    return true;
}

void CompressorText::replaceifcolored(const QString &find, const QString &repl)
{
    qsizetype position = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const qsizetype a = findWithin(m_text, find, position, kColorSearchRange);
        if (a < 0 || !instring(position))
            break;
        if (tagSpaceRemovable(a, find, repl)) {
            replaceAt(a, find.size(), repl);
            position = a + repl.size();
        } else {
            position = a + find.size();
        }
    }
}

// True when the text a reader sees has a non-blank character on both sides of position, so a
// blank there is all that keeps two words apart.
bool CompressorText::keepsWordsApart(qsizetype position) const
{
    auto visibleBlank = [&](qsizetype k, int step) {
        for (; k >= 0 && k < m_text.size(); k += step) {
            if (isVisibleKind(HtmlKind(m_kinds.at(k))))
                return isSpace(m_text[k]);
        }
        return true;
    };
    return !visibleBlank(position - 1, -1) && !visibleBlank(position + 1, 1);
}

bool CompressorText::textSpaceRemovable(qsizetype at, const QString &find, const QString &repl) const
{
    const Dropped part = droppedPart(find, repl);
    for (qsizetype p = at + part.from; p < at + part.to; ++p) {
        if (!isSpace(m_text[p]) || HtmlKind(m_kinds.at(p)) != HtmlKind::Text || keepsWordsApart(p))
            return false;
    }
    return true;
}

void CompressorText::replace(const QString &find, const QString &repl)
{
    qsizetype from = 0;
    for (int attempt = 0; attempt < kAttempts;) {
        const qsizetype a = findWithin(m_text, find, from, kReplaceRange - from);
        if (a < 0)
            break;
        if (textSpaceRemovable(a, find, repl)) {
            replaceAt(a, find.size(), repl);
            ++attempt;
        }
        from = a + 1;
    }
}

int CompressorText::numlines() const
{
    return int(m_text.count(kBreak));
}

void CompressorText::delemptyline()
{
    // From the last line up, as the lines are numbered: an empty line takes its own break with
    // it, the last line the break before it. Breaks that are content stay: in <pre>, <textarea>,
    // scripts (template strings), attribute values and PHP.
    QList<qsizetype> starts{0};
    for (qsizetype k = 0; k < m_text.size(); ++k) {
        if (m_text[k] == kBreak)
            starts.append(k + 1);
    }
    auto kept = [&](qsizetype brk) {
        const HtmlKind kind = HtmlKind(m_kinds.at(brk));
        return kind == HtmlKind::KeptText || kind == HtmlKind::Script || kind == HtmlKind::Value
               || kind == HtmlKind::Other;
    };
    QByteArray drop(m_text.size(), '\0');
    bool last = true;
    for (qsizetype line = starts.size() - 1; line >= 0; --line) {
        const qsizetype start = starts[line];
        const qsizetype end = line + 1 < starts.size() ? starts[line + 1] - 1 : m_text.size();
        if (end == start) {
            const qsizetype brk = last ? start - 1 : end;
            if (brk >= 0 && !kept(brk)) {
                drop[brk] = '\1';
                continue;
            }
        }
        last = false;
    }
    QString text;
    QByteArray red, kinds;
    text.reserve(m_text.size());
    for (qsizetype k = 0; k < m_text.size(); ++k) {
        if (drop[k])
            continue;
        text += m_text[k];
        red += m_red[k];
        kinds += m_kinds[k];
    }
    m_text = text;
    m_red = red;
    m_kinds = kinds;
}

QString HtmlCompressor::applyRules(const QString &working, const CompressOptions &options)
{
    QString text = working;
    if (options.delalt)
        text = removeAlt(text);
    if (options.delspaces)
        text = halveSpaces(text);
    if (options.delcom)
        text = removeComments(text);
    if (options.delmeta)
        text = removeMeta(text);
    return text;
}

HtmlCompressor::Result HtmlCompressor::compress(const CompressorText &display, const CompressOptions &options,
                                                const std::function<void(int)> &gauge)
{
    auto progress = [&](int value) {
        if (gauge)
            gauge(value);
    };
    Result result;
    result.orig = display.crlfLength();
    int done = 0;
    progress(done);
    QString working = display.lines().join(QLatin1Char('\n'));
    constexpr int kPasses = 5;
    CompressOptions passOptions = options;
    bool settled = false;
    for (int pass = 0; pass < kPasses; ++pass) {
        // A pass that changed nothing would change nothing again; and removing whole tags,
        // comments and attributes makes no new ones, so after the first pass only the halving of
        // spaces has work left.
        if (!settled) {
            QString next = applyRules(working, passOptions);
            settled = next == working;
            working = std::move(next);
            passOptions.delalt = passOptions.delcom = passOptions.delmeta = false;
        }
        progress(done += 4);
        // Each pass puts the working copy back into the display text, so only the last pass's
        // display rules survive; the earlier ones are not worked out.
        const bool last = pass == kPasses - 1;
        CompressorText shown;
        if (last)
            shown = CompressorText::fromLines(working.isEmpty() ? QStringList() : working.split(QLatin1Char('\n')));
        if (last)
            shown.colorfromto(QStringLiteral("<"), QStringLiteral(">"));
        progress(done += 2);
        if (options.delemptylines) {
            if (last)
                shown.delemptyline();
            progress(done += 2);
        }
        if (options.delspaces) {
            progress(done += 2);
            if (last) {
                shown.replaceifcolored(QStringLiteral(" \""), QStringLiteral("\""));
                shown.replaceifcolored(QStringLiteral("\r\""), QStringLiteral("\""));
                shown.replaceifcolored(QStringLiteral("\"\r"), QStringLiteral("\""));
                shown.replaceifcolored(QStringLiteral("\" "), QStringLiteral("\""));
                shown.replaceifcolored(QStringLiteral(" ="), QStringLiteral("="));
            }
            progress(done += 2);
            if (last)
                shown.replaceifcolored(QStringLiteral("= "), QStringLiteral("="));
            progress(done += 2);
            if (last)
                shown.replace(QStringLiteral("> <"), QStringLiteral("><"));
            progress(done += 4);
            if (last)
                shown.replace(QStringLiteral(" <"), QStringLiteral("<"));
        }
        if (last) {
            shown.blacken();
            result.display = shown;
            result.compressed = shown.crlfLength();
        }
    }
    progress(100);
    result.status = statusLine(result.orig, result.compressed);
    return result;
}

QString HtmlCompressor::statusLine(qsizetype orig, qsizetype compressed)
{
    const qsizetype percent = orig > 0 ? compressed * 100 / orig : 100;
    return QString::number(orig) + QLatin1String(" bytes reduced to ") + QString::number(compressed)
           + QLatin1String(" bytes ! ") + QLatin1String("Compressed to ") + QString::number(percent)
           + QLatin1String("%");
}
