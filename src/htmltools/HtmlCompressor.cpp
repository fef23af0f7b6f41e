#include "htmltools/HtmlCompressor.h"

#include <QRegularExpression>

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

} // namespace

CompressorText::CompressorText(const QString &text)
    : m_text(text), m_red(text.size(), '\0')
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
    // The new text takes the colour of the first character it replaces, as typing over a
    // selection does.
    const char colour = at < m_red.size() ? m_red[at] : '\0';
    m_text.replace(at, length, repl);
    m_red.replace(at, length, QByteArray(repl.size(), colour));
}

// An attempt that finds nothing changes nothing and leaves the position, so every later attempt
// would repeat it: the loops below stop there instead.
void CompressorText::colorfromto(const QString &open, const QString &close)
{
    qsizetype position = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const qsizetype a = findWithin(m_text, open, position, kColorSearchRange);
        if (a < 0)
            break;
        const qsizetype c = findWithin(m_text, close, a + 1, kColorSearchRange);
        if (c < 0)
            break;
        setRed(a, c - a + 1, true);
        position = c + 1;
    }
}

bool CompressorText::instring(qsizetype position)
{
    m_selStart = position;
    return isRed(position);
}

void CompressorText::replaceifcolored(const QString &find, const QString &repl)
{
    qsizetype position = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const qsizetype a = findWithin(m_text, find, position, kColorSearchRange);
        if (a < 0 || !instring(position))
            break;
        replaceAt(a, find.size(), repl);
        position = a + repl.size();
    }
}

void CompressorText::replace(const QString &find, const QString &repl)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const qsizetype a = findWithin(m_text, find, 0, kReplaceRange);
        if (a < 0)
            break;
        replaceAt(a, find.size(), repl);
    }
}

int CompressorText::numlines() const
{
    return int(m_text.count(kBreak));
}

void CompressorText::delemptyline()
{
    // Deleting from the last line up leaves the earlier lines where they were: the same as
    // keeping the lines that hold characters.
    QString text;
    QByteArray red;
    text.reserve(m_text.size());
    red.reserve(m_red.size());
    qsizetype start = 0;
    while (start <= m_text.size()) {
        qsizetype end = m_text.indexOf(kBreak, start);
        if (end < 0)
            end = m_text.size();
        if (end > start) {
            if (!text.isEmpty()) {
                text += kBreak;
                red += '\0';
            }
            text += QStringView(m_text).mid(start, end - start);
            red.append(m_red.constData() + start, end - start);
        }
        start = end + 1;
    }
    m_text = text;
    m_red = red;
}

QString HtmlCompressor::applyRules(const QString &working, const CompressOptions &options)
{
    // Line by line: no class below may cross a line break. The comment and META patterns' class
    // excludes only the character 164, so in practice they run to the last "-->" or ">" of the line.
    static const QRegularExpression alt(QStringLiteral("alt=\"[^>\\n]*\""), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comment(QStringLiteral("<!--[^\\x{a4}\\n]*-->"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression meta(QStringLiteral("<META [^\\x{a4}\\n]*>"), QRegularExpression::CaseInsensitiveOption);
    QString text = working;
    if (options.delalt)
        text.replace(alt, QString());
    if (options.delspaces)
        text.replace(QLatin1String("  "), QLatin1String(" "));
    if (options.delcom)
        text.replace(comment, QString());
    if (options.delmeta)
        text.replace(meta, QString());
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
    for (int pass = 0; pass < kPasses; ++pass) {
        working = applyRules(working, options);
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
