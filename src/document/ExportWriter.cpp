/*
 * Turns a styled document into an HTML page or an RTF document, returned as bytes. Both exports
 * first walk the document to learn which styles occur, then reduce those styles to a short list of
 * distinct looks, and finally walk it again to write each run of text under its look. The array
 * from style number to look index ties the two walks together, so the document's text and styles
 * must not change in between. Line breaks, reserved characters and characters beyond ASCII are
 * converted only as the text is appended; the walks themselves pass raw document bytes.
 */
#include "document/ExportWriter.h"

#include "document/DocumentText.h"

#include <Qsci/qsciscintillabase.h>

#include <QColor>

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct StyleLook
{
    QColor fore;
    bool bold = false;
    bool italic = false;
};

// The family is kept as UTF-8 bytes, and both exports convert it on that basis whatever the
// encoding of the document.
struct FontLook
{
    QByteArray family;
    int points = 10;
};

StyleLook styleLook(const DocumentText &view, int style)
{
    const DocumentText::TextStyle drawn = view.textStyle(style);
    StyleLook look;
    look.fore = drawn.fore;
    // QScintilla stores a QFont's weight negated (its way of passing Qt's own weight through), so
    // Scintilla's bold test, a weight above normal, never sees a bold font.
    look.bold = std::abs(drawn.weight) >= QsciScintillaBase::SC_WEIGHT_SEMIBOLD;
    look.italic = drawn.italic;
    return look;
}

// An empty family or a size of zero or less falls back to monospace at 10 points, so neither
// export writes an empty font name or a zero size.
FontLook defaultFont(const DocumentText &view)
{
    const DocumentText::TextStyle drawn = view.textStyle(QsciScintillaBase::STYLE_DEFAULT);
    FontLook font;
    font.family = drawn.font;
    if (font.family.isEmpty())
        font.family = "monospace";
    font.points = drawn.points;
    if (font.points <= 0)
        font.points = 10;
    return font;
}

// Calls run(bytes, length, style) for every run of one style, in order. The text is read in slices
// so that a very large document needs no second copy of itself and its styles.
void forEachRun(const DocumentText &view, const std::function<void(const char *, qint64, int)> &run)
{
    const qint64 length = view.length();
    if (length == 0)
        return;
    // This one pointer serves every run of the walk, so a callback must not modify the document.
    const char *text = view.characterPointer();
    constexpr qint64 kSlice = 1 << 20;
    // Each text byte comes back as a pair, the character and then its style, with two closing zero
    // bytes. A full slice of 1,048,576 bytes therefore needs 2,097,154.
    std::vector<char> styled(2 * kSlice + 2);
    qint64 runStart = 0;
    int runStyle = -1;
    for (qint64 from = 0; from < length; from += kSlice) {
        const qint64 to = std::min(length, from + kSlice);
        view.styledText(from, to, styled.data());
        for (qint64 i = from; i < to; ++i) {
            // Through unsigned char, style 200 stays 200; as a negative number it could not index
            // the 256-entry tables of the callers.
            const int style = static_cast<unsigned char>(styled[2 * (i - from) + 1]);
            // runStart and runStyle outlive the slice, so a run that crosses a slice border is
            // still reported once and whole. The initial -1 matches no style and keeps an empty
            // first run from being reported.
            if (style != runStyle) {
                if (runStyle >= 0)
                    run(text + runStart, i - runStart, runStyle);
                runStart = i;
                runStyle = style;
            }
        }
    }
    // The last run has no style change after it to report it. The early return for an empty
    // document guarantees that runStyle is a real style here.
    run(text + runStart, length - runStart, runStyle);
}

// The styles that occur in the document.
std::array<bool, 256> usedStyles(const DocumentText &view)
{
    std::array<bool, 256> used{};
    forEachRun(view, [&](const char *, qint64, int style) { used[size_t(style)] = true; });
    return used;
}

// An empty range counts as blank.
bool isBlank(const char *p, qint64 n)
{
    for (const char *end = p + n; p < end; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            return false;
    }
    return true;
}

// The runs of one look (lookOf maps each style to an id of its colour, bold and italic): styles
// that look alike join, and white space joins the run before it, where it shows the same.
void forEachLookRun(const DocumentText &view, const std::array<int, 256> &lookOf,
                    const std::function<void(const char *, qint64, int)> &run)
{
    const char *start = nullptr;
    qint64 length = 0;
    int look = -1;
    forEachRun(view, [&](const char *text, qint64 n, int style) {
        const int next = lookOf[size_t(style)];
        // Lengthening the run is enough because forEachRun delivers neighbouring stretches of one
        // buffer. With "if" in look 2, a space in look 0 and "else" in look 2, the space joins
        // without changing the current look, so all seven bytes go out as one run. White space at
        // the very start has nothing to join and opens a run of its own.
        if (start && (next == look || isBlank(text, n))) {
            length += n;
            return;
        }
        if (start)
            run(start, length, look);
        start = text;
        length = n;
        look = next;
    });
    if (start)
        run(start, length, look);
}

QByteArray htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Copies unchanged stretches in one go: plain marks the first byte not yet written. For a<b, the
// "a" is flushed, the entity is added, plain moves to "b", and the final flush writes it.
void appendHtmlText(QByteArray &out, const char *p, qint64 n, bool utf8)
{
    const char *end = p + n;
    const char *plain = p;
    auto flush = [&](const char *upTo) {
        if (upTo > plain)
            out.append(plain, upTo - plain);
    };
    for (; p < end; ++p) {
        const char *entity = nullptr;
        switch (*p) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = "&quot;"; break;
        default:
            // Bytes from 0x80 up in a UTF-8 document are already what the page needs and stay in
            // the plain stretch. In a Latin-1 document each is a whole character and has to be
            // converted: 0xE9 becomes the two bytes C3 A9.
            if (!utf8 && static_cast<unsigned char>(*p) >= 0x80) {
                flush(p);
                out.append(QString(QChar::fromLatin1(*p)).toUtf8());
                plain = p + 1;
            }
            continue;
        }
        flush(p);
        out.append(entity);
        plain = p + 1;
    }
    flush(end);
}

void appendRtfText(QByteArray &out, const char *p, qint64 n, bool utf8)
{
    const char *end = p + n;
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            switch (c) {
            // Backslash and braces are RTF syntax and would otherwise start a control word or open
            // and close groups.
            case '\\': out.append("\\\\"); break;
            case '{': out.append("\\{"); break;
            case '}': out.append("\\}"); break;
            // The space ends the control word and is not shown; without it, following letters
            // would be read as part of the word.
            case '\t': out.append("\\tab "); break;
            case '\r':
                // CR LF is one line break, as are CR and LF alone.
                if (p + 1 < end && p[1] == '\n')
                    ++p;
                out.append("\\par\n");
                break;
            case '\n': out.append("\\par\n"); break;
            default:
                // Other control characters are written by number, since raw ones would not reach
                // the reader as text.
                if (c < 0x20)
                    out.append(QByteArray("\\u") + QByteArray::number(c) + "?");
                else
                    out.append(char(c));
            }
            ++p;
            continue;
        }
        // A character beyond ASCII: its UTF-16 units as signed 16-bit \uN, "?" for readers
        // that do not know \u.
        const char *start = p;
        if (utf8) {
            ++p;
            // Takes the continuation bytes (10xxxxxx) along with the first byte, so that the whole
            // character is decoded at once. The check against end keeps a cut-off sequence from
            // reading past the run.
            while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80)
                ++p;
        } else {
            ++p;
        }
        const QString character = utf8 ? QString::fromUtf8(start, p - start) : QString(QChar::fromLatin1(*start));
        for (QChar unit : character)
            out.append(QByteArray("\\u") + QByteArray::number(qint16(unit.unicode())) + "?");
    }
}

} // namespace

namespace ExportWriter {

QByteArray html(const DocumentText &view, const QString &title)
{
    const bool utf8 = view.unicodeMode();
    const FontLook font = defaultFont(view);
    const auto used = usedStyles(view);
    QByteArray out;
    // Only a starting guess that saves reallocations; the output may grow past it.
    out.reserve(view.length() * 3 + 4096);
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + htmlEscaped(title)
           + "</title>\n<style>\n";
    // Size 3 of HTML's font scale is the browser's medium size.
    out += "pre { font-family: '" + htmlEscaped(QString::fromUtf8(font.family)) + "', monospace; font-size: medium; }\n";
    // One class per distinct look, in order of first use.
    std::array<int, 256> lookOf{};
    QList<QByteArray> rules;
    // Styles are visited by number, so class numbers follow style numbers and not positions in the
    // text.
    for (int style = 0; style < 256; ++style) {
        if (!used[size_t(style)])
            continue;
        const StyleLook look = styleLook(view, style);
        QByteArray rule = "color: " + look.fore.name().toLatin1() + ";";
        if (look.bold)
            rule += " font-weight: bold;";
        if (look.italic)
            rule += " font-style: italic;";
        // The finished rule text identifies a look: two styles that both yield the same colour and
        // bold share one class. The position in rules is the class number.
        qsizetype index = rules.indexOf(rule);
        if (index < 0) {
            rules << rule;
            index = rules.size() - 1;
        }
        lookOf[size_t(style)] = int(index);
    }
    // Opening tags are built once per look, at the same index as the rule, because the body may
    // need them for a great many runs.
    std::vector<QByteArray> open;
    for (qsizetype i = 0; i < rules.size(); ++i) {
        out += ".c" + QByteArray::number(i) + " { " + rules[i] + " }\n";
        open.push_back("<span class=\"c" + QByteArray::number(i) + "\">");
    }
    // A newline right after <pre> is dropped by HTML parsers: this one keeps a first empty line.
    out += "</style>\n</head>\n<body>\n<pre>\n";
    forEachLookRun(view, lookOf, [&](const char *text, qint64 n, int look) {
        out += open[size_t(look)];
        appendHtmlText(out, text, n, utf8);
        out += "</span>";
    });
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

QByteArray rtf(const DocumentText &view, const QString &title)
{
    const bool utf8 = view.unicodeMode();
    const FontLook font = defaultFont(view);
    const auto used = usedStyles(view);
    std::array<int, 256> colorIndex{};
    // The empty entry before the first semicolon is colour 0, the reader's automatic colour.
    QByteArray colorTable = "{\\colortbl;";
    QList<QColor> colors;
    for (int style = 0; style < 256; ++style) {
        if (!used[size_t(style)])
            continue;
        const QColor fore = styleLook(view, style).fore;
        qsizetype index = colors.indexOf(fore);
        if (index < 0) {
            colors << fore;
            index = colors.size() - 1;
            colorTable += "\\red" + QByteArray::number(fore.red()) + "\\green" + QByteArray::number(fore.green())
                          + "\\blue" + QByteArray::number(fore.blue()) + ";";
        }
        // Shifted by one because entry 0 is the automatic colour: the first colour found is \cf1.
        colorIndex[size_t(style)] = int(index) + 1;
    }
    colorTable += "}\n";

    QByteArray out;
    out.reserve(view.length() * 3 + 4096);
    QByteArray family;
    // Family and title are UTF-8 here even when the document is Latin-1, hence the fixed true.
    // Escaping keeps a brace in either from breaking the group structure.
    appendRtfText(family, font.family.constData(), font.family.size(), true);
    QByteArray titleText;
    const QByteArray titleUtf8 = title.toUtf8();
    appendRtfText(titleText, titleUtf8.constData(), titleUtf8.size(), true);
    out += "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl{\\f0\\fmodern\\fcharset0 " + family + ";}}\n";
    out += colorTable;
    out += "{\\info{\\title " + titleText + "}}\n";
    // RTF counts font sizes in half points: 10 points become \fs20.
    out += "\\f0\\fs" + QByteArray::number(font.points * 2) + "\n";
    std::array<int, 256> lookOf{};
    QList<QByteArray> switches;
    for (int style = 0; style < 256; ++style) {
        if (!used[size_t(style)])
            continue;
        const StyleLook look = styleLook(view, style);
        // Runs are not wrapped in groups, so formatting carries over from one to the next. Each
        // switch therefore states bold and italic both ways, as in \cf2\b\i0, and its closing
        // space separates it from the text.
        const QByteArray to = "\\cf" + QByteArray::number(colorIndex[size_t(style)]) + (look.bold ? "\\b" : "\\b0")
                              + (look.italic ? "\\i " : "\\i0 ");
        qsizetype index = switches.indexOf(to);
        if (index < 0) {
            switches << to;
            index = switches.size() - 1;
        }
        lookOf[size_t(style)] = int(index);
    }
    forEachLookRun(view, lookOf, [&](const char *text, qint64 n, int look) {
        out += switches[look];
        appendRtfText(out, text, n, utf8);
    });
    // Closes the group opened by {\rtf1.
    out += "}\n";
    return out;
}

} // namespace ExportWriter
