#include "editing/RtfReader.h"

#include <QSet>
#include <QVector>

namespace {

// windows-1252 differs from Latin-1 only in 0x80-0x9F.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Destinations whose text is not part of the document's text.
const QSet<QByteArray> &skippedDestinations()
{
    static const QSet<QByteArray> names = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "headerl", "headerr",
        "headerf", "footerl", "footerr", "footerf", "footnote", "generator", "listtable",
        "listoverridetable", "rsidtbl", "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
        "datastore", "object", "fldinst", "filetbl", "revtbl", "pgdsctbl", "mmathPr", "operator",
        "author", "title", "subject", "keywords", "comment", "doccomm", "private", "bkmkstart", "bkmkend"};
    return names;
}

// The settings a brace group can change. An opening brace saves a copy and the closing one brings
// it back, so a nested group inherits skip and the text after a skipped group is kept again. The
// code page is held outside, as it applies to the whole document.
struct State
{
    bool skip = false;
    int uc = 1;   // fallback characters after \uN
};

} // namespace

namespace RtfReader {

bool isRtf(const QByteArray &bytes)
{
    return bytes.startsWith("{\\rtf");
}

QString plainText(const QByteArray &rtf)
{
    QString out;
    QVector<State> stack;
    State state;
    bool cp1252 = true;
    int fallbackToSkip = 0;
    auto emitChar = [&](char16_t c) {
        // The countdown comes before the skip test, so a fallback character is counted in a
        // skipped group too.
        if (fallbackToSkip > 0) {
            --fallbackToSkip;
            return;
        }
        if (!state.skip)
            out += QChar(c);
    };
    auto emitByte = [&](unsigned char b) {
        // \'93 gives byte 0x93, index 19 of the table, which is U+201C. Under a code page other
        // than 1252 the byte becomes the Latin-1 character of the same number.
        emitChar(cp1252 && b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    };

    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n;) {
        const char c = rtf[i];
        if (c == '{') {
            stack.push_back(state);
            // A brace ends the run of fallback characters, even when fewer than announced have
            // come.
            fallbackToSkip = 0;
            ++i;
        } else if (c == '}') {
            // A closing brace without an opening one leaves the state as it is.
            if (!stack.isEmpty()) {
                state = stack.back();
                stack.pop_back();
            }
            fallbackToSkip = 0;
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;   // line breaks in the source are not text
        } else if (c != '\\') {
            emitByte(static_cast<unsigned char>(c));
            ++i;
        } else if (i + 1 >= n) {
            ++i;
        } else {
            const char s = rtf[i + 1];
            if (!std::isalpha(static_cast<unsigned char>(s))) {
                i += 2;
                // Both characters after the quote must be present; a pair that is not hexadecimal
                // is passed over without output.
                if (s == '\'' && i + 2 <= n) {
                    bool ok = false;
                    const int byte = rtf.mid(i, 2).toInt(&ok, 16);
                    i += 2;
                    if (ok)
                        emitByte(static_cast<unsigned char>(byte));
                } else if (s == '*') {
                    state.skip = true;   // an ignorable destination we do not know
                } else if (s == '~') {
                    emitChar(0x00A0);
                } else if (s == '_') {
                    emitChar(0x2011);
                } else if (s == '\\' || s == '{' || s == '}') {
                    emitChar(char16_t(s));
                } else if (s == '\r' || s == '\n') {
                    if (!state.skip)
                        out += QStringLiteral("\r\n");   // "\<newline>" is \par
                }
                continue;
            }
            // A control word: letters, an optional signed number, an optional space delimiter.
            qsizetype j = i + 1;
            while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
                ++k;
                while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k])))
                    ++k;
            }
            const bool hasParam = k > j;
            const int param = hasParam ? rtf.mid(j, k - j).toInt() : 0;
            // One space after a control word belongs to the word; a second space is text.
            if (k < n && rtf[k] == ' ')
                ++k;
            i = k;

            // A word that matches none of the cases below, such as \b, yields nothing, and the
            // text after it is still kept.
            if (word == "par" || word == "line" || word == "sect" || word == "page") {
                if (!state.skip)
                    out += QStringLiteral("\r\n");
            } else if (word == "tab") {
                emitChar(u'\t');
            } else if (word == "u" && hasParam) {
                emitChar(char16_t(param < 0 ? param + 65536 : param));
                fallbackToSkip = state.uc;
            } else if (word == "uc" && hasParam) {
                state.uc = param;
            } else if (word == "ansicpg" && hasParam) {
                cp1252 = param == 1252;
            } else if (word == "emdash") {
                emitChar(0x2014);
            } else if (word == "endash") {
                emitChar(0x2013);
            } else if (word == "bullet") {
                emitChar(0x2022);
            } else if (word == "lquote") {
                emitChar(0x2018);
            } else if (word == "rquote") {
                emitChar(0x2019);
            } else if (word == "ldblquote") {
                emitChar(0x201C);
            } else if (word == "rdblquote") {
                emitChar(0x201D);
            } else if (skippedDestinations().contains(word)) {
                state.skip = true;
            }
            continue;
        }
    }
    // A document's last paragraph mark ends its text; the text does not gain an empty line.
    return out;
}

} // namespace RtfReader
