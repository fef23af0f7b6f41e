/*
 * Converts between 8-bit code pages and UTF-8 so that decoded text, written back through the same
 * page, yields the original bytes. A page is built once, by get() for the known ids or by
 * forLabel() for other names; build() asks iconv about each byte and pair and fills tables for
 * both directions. Decoder reads those tables from bytes to UTF-8, and fromUtf8 goes back through
 * bytesOf. A byte that has no character of its own travels as a private code point, kRawByteBase
 * plus the byte. Built pages stay in static storage and are not changed again, so the references
 * and pointers handed out remain valid.
 */
#include "document/CodePage.h"

#include "base/AppError.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <iconv.h>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Lead bytes of double-byte pages lie in 0x80..0xFF, their trail bytes in 0x40..0xFE (Big5,
// CP949, CP932, GBK).
constexpr int kLeadFirst = 0x80;
constexpr int kTrailFirst = 0x40;
constexpr int kTrailLast = 0xFE;
// The width of a row in the pair table: 0xFE - 0x40 + 1 = 191 trails for each lead byte.
constexpr int kTrails = kTrailLast - kTrailFirst + 1;

// Atomic because current() may read it on one thread while setCurrent() stores on another.
std::atomic<CodePage::Id> g_current{CodePage::Windows1252};

// The names are those passed to iconv_open, except that build() fills Latin1 without a converter.
// Other has no name here: forLabel supplies one for each such page.
QByteArray nameOf(CodePage::Id id)
{
    switch (id) {
    case CodePage::Latin1: return "ISO-8859-1";
    case CodePage::Windows1256: return "CP1256";
    case CodePage::Windows1251: return "CP1251";
    case CodePage::Big5: return "BIG5";
    case CodePage::Windows1252: return "CP1252";
    case CodePage::Windows1253: return "CP1253";
    case CodePage::Windows1254: return "CP1254";
    case CodePage::Other: break;
    }
    return {};
}

// Labels that browsers read as another page than their name says; a page of ours stands for it
// where there is one.
struct Alias
{
    // Must be in lower case, since forLabel lowers the label before comparing.
    const char *label;
    CodePage::Id id;
    // Read only when id is Other, where it names the page to build; entries with another id leave
    // it null.
    const char *name;
};
constexpr Alias kAliases[] = {
    {"ansi_x3.4-1968", CodePage::Windows1252, nullptr}, {"ascii", CodePage::Windows1252, nullptr},
    {"cp1252", CodePage::Windows1252, nullptr}, {"cp819", CodePage::Windows1252, nullptr},
    {"csisolatin1", CodePage::Windows1252, nullptr}, {"ibm819", CodePage::Windows1252, nullptr},
    {"iso-8859-1", CodePage::Windows1252, nullptr}, {"iso-ir-100", CodePage::Windows1252, nullptr},
    {"iso8859-1", CodePage::Windows1252, nullptr}, {"iso88591", CodePage::Windows1252, nullptr},
    {"iso_8859-1", CodePage::Windows1252, nullptr}, {"iso_8859-1:1987", CodePage::Windows1252, nullptr},
    {"l1", CodePage::Windows1252, nullptr}, {"latin1", CodePage::Windows1252, nullptr},
    {"us-ascii", CodePage::Windows1252, nullptr}, {"windows-1252", CodePage::Windows1252, nullptr},
    {"x-cp1252", CodePage::Windows1252, nullptr},
    {"cp1254", CodePage::Windows1254, nullptr}, {"iso-8859-9", CodePage::Windows1254, nullptr},
    {"iso8859-9", CodePage::Windows1254, nullptr}, {"iso_8859-9", CodePage::Windows1254, nullptr},
    {"l5", CodePage::Windows1254, nullptr}, {"latin5", CodePage::Windows1254, nullptr},
    {"windows-1254", CodePage::Windows1254, nullptr}, {"x-cp1254", CodePage::Windows1254, nullptr},
    {"cp1256", CodePage::Windows1256, nullptr}, {"windows-1256", CodePage::Windows1256, nullptr},
    {"x-cp1256", CodePage::Windows1256, nullptr},
    {"cp1251", CodePage::Windows1251, nullptr}, {"windows-1251", CodePage::Windows1251, nullptr},
    {"x-cp1251", CodePage::Windows1251, nullptr},
    {"cp1253", CodePage::Windows1253, nullptr}, {"windows-1253", CodePage::Windows1253, nullptr},
    {"x-cp1253", CodePage::Windows1253, nullptr},
    {"big5", CodePage::Big5, nullptr}, {"big5-hkscs", CodePage::Big5, nullptr}, {"cn-big5", CodePage::Big5, nullptr},
    {"csbig5", CodePage::Big5, nullptr}, {"x-x-big5", CodePage::Big5, nullptr},
    {"euc-kr", CodePage::Other, "CP949"}, {"cseuckr", CodePage::Other, "CP949"},
    {"csksc56011987", CodePage::Other, "CP949"}, {"iso-ir-149", CodePage::Other, "CP949"},
    {"korean", CodePage::Other, "CP949"}, {"ks_c_5601-1987", CodePage::Other, "CP949"},
    {"ks_c_5601-1989", CodePage::Other, "CP949"}, {"ksc5601", CodePage::Other, "CP949"},
    {"ksc_5601", CodePage::Other, "CP949"}, {"windows-949", CodePage::Other, "CP949"},
    {"csshiftjis", CodePage::Other, "CP932"}, {"ms932", CodePage::Other, "CP932"},
    {"ms_kanji", CodePage::Other, "CP932"}, {"shift-jis", CodePage::Other, "CP932"},
    {"shift_jis", CodePage::Other, "CP932"}, {"sjis", CodePage::Other, "CP932"},
    {"windows-31j", CodePage::Other, "CP932"}, {"x-sjis", CodePage::Other, "CP932"},
    {"chinese", CodePage::Other, "GBK"}, {"csgb2312", CodePage::Other, "GBK"},
    {"csiso58gb231280", CodePage::Other, "GBK"}, {"gb2312", CodePage::Other, "GBK"},
    {"gb_2312", CodePage::Other, "GBK"}, {"gb_2312-80", CodePage::Other, "GBK"},
    {"gbk", CodePage::Other, "GBK"}, {"iso-ir-58", CodePage::Other, "GBK"}, {"x-gbk", CodePage::Other, "GBK"},
    {"cseucpkdfmtjapanese", CodePage::Other, "EUC-JP"}, {"x-euc-jp", CodePage::Other, "EUC-JP"},
    {"dos-874", CodePage::Other, "CP874"}, {"iso-8859-11", CodePage::Other, "CP874"},
    {"tis-620", CodePage::Other, "CP874"}, {"windows-874", CodePage::Other, "CP874"},
};

// Accepts lower case only, so callers lower the text first. In declaredLabel the first character
// refused here, such as a quote or a semicolon, also ends the label.
bool labelChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
}

// The one code point the page's bytes decode to through the C library's converter, or 0 when
// they are not exactly one character of the page.
char32_t convertOne(iconv_t cd, const unsigned char *bytes, size_t count)
{
    // Puts the converter back into its initial state, so that a sequence refused in an earlier
    // call cannot influence this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Room for a pair: count must be 1 or 2.
    char in[2];
    std::memcpy(in, bytes, count);
    char *inPtr = in;
    size_t inLeft = count;
    // The second slot lets a sequence that decodes to two code points be noticed and refused by
    // the size test below.
    char32_t out[2] = {0, 0};
    char *outPtr = reinterpret_cast<char *>(out);
    size_t outLeft = sizeof out;
    // A lead byte on its own fails here as incomplete input, which is how build() learns that it
    // is no character alone.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0)
        return 0;
    // A converter holding back output until the end of the input flushes it here.
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1))
        return 0;
    if (sizeof out - outLeft != sizeof(char32_t))
        return 0;
    const char32_t c = out[0];
    // Zero doubles as the failure value, so it counts as a character for the zero byte only.
    if (c == 0 && bytes[0] != 0)
        return 0;
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    return c;
}

// Decodes the UTF-8 sequence at p: its length (1 to 4) and code point, or 0 when the bytes there
// are not well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
int utf8At(const unsigned char *p, const unsigned char *end, char32_t *c)
{
    // The caller makes sure that p is before end; this byte is read unchecked.
    const unsigned char b = *p;
    if (b < 0x80) {
        *c = b;
        return 1;
    }
    int need = 0;
    // These bounds apply to the second byte alone. Four lead bytes narrow them, which is enough to
    // exclude overlong forms, surrogates and values above the Unicode range.
    unsigned char lo = 0x80, hi = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        *c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        *c = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        *c = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Tests the length before p[1] is read: a sequence cut off by the end of the buffer is refused
    // like a malformed one.
    if (end - p <= need || p[1] < lo || p[1] > hi)
        return 0;
    // Each step shifts in six bits. For E2 82 AC the lead leaves 0x2, the next byte makes it 0x82
    // and the last 0x20AC. The second byte was already checked against lo and hi.
    for (int i = 1; i <= need; ++i) {
        if (i > 1 && (p[i] < 0x80 || p[i] > 0xBF))
            return 0;
        *c = (*c << 6) | (p[i] & 0x3F);
    }
    return need + 1;
}

} // namespace

// Filled by build() before the page is handed out and only read afterwards, so several threads can
// convert with one page without a lock.
struct CodePage::Tables
{
    // Single bytes: the character of each byte (U+F700 + byte for a byte standing for itself).
    std::array<char32_t, 256> single{};
    // Pairs of a double-byte page by (lead - 0x80) * trails + (trail - 0x40); 0 for a pair that
    // is not one character. Empty for a single-byte page.
    std::vector<char32_t> pairs;
    // Bytes that begin a pair (their single-byte entry is their stand-in).
    std::array<bool, 256> lead{};
    // Characters to their bytes (a pair's lead byte in the high half).
    std::unordered_map<char32_t, std::uint16_t> bytes;
    // Bytes that may stand for themselves as U+F700 + byte.
    std::array<bool, 256> raw{};
};

CodePage::CodePage(Id id, const QByteArray &name)
    : m_id(id), m_name(name), m_tables(std::make_unique<Tables>())
{
}

// Defined here because the unique_ptr can delete Tables only where that type is complete.
CodePage::~CodePage() = default;

// A number not listed gives Latin1, the one page that build() makes without iconv and that
// therefore cannot be unavailable.
CodePage::Id CodePage::forCharSet(int charSet)
{
    switch (charSet) {
    case 178: return Windows1256;
    case 204: return Windows1251;
    case 136: return Big5;
    case 0: return Windows1252;
    case 161: return Windows1253;
    case 162: return Windows1254;
    default: return Latin1;
    }
}

const CodePage &CodePage::get(Id id)
{
    // One flag and one slot for each id below Other, so the ids that have a page of their own must
    // stay numbered from 0 up to Other.
    static std::once_flag once[Other];
    static std::unique_ptr<CodePage> pages[Other];
    // Other has no single page, so it is replaced together with values out of range, before id is
    // used as an index.
    if (id < 0 || id >= Other)
        id = Latin1;
    // Built on first use: the Big5 table alone takes some milliseconds.
    std::call_once(once[id], [id] {
        pages[id].reset(new CodePage(id, nameOf(id)));
        // An exception leaves the once flag unset: the next call tries again and replaces the
        // half-built page.
        if (!pages[id]->build()) {
            throw AppError(QCoreApplication::translate("CodePage", "The code page %1 is not available on this system.")
                               .arg(QString::fromLatin1(nameOf(id))));
        }
    });
    return *pages[id];
}

const CodePage &CodePage::current()
{
    return get(g_current.load());
}

void CodePage::setCurrent(Id id)
{
    // Only records the choice. The page is built by the next current(), which is where an
    // unavailable one throws.
    g_current.store(id);
}

const CodePage *CodePage::forLabel(QByteArrayView label)
{
    QByteArray key = label.toByteArray().trimmed().toLower();
    // Refuses anything unlike a label before it can reach iconv_open. A slash does not pass, so a
    // document cannot add a converter option such as "//TRANSLIT" to the name.
    if (key.isEmpty() || key.size() > 40 || !std::all_of(key.cbegin(), key.cend(), labelChar))
        return nullptr;
    // UTF-8 is not an 8-bit page; the other Unicode forms and the stateful ISO-2022 pages have
    // ASCII bytes that are not ASCII, which build() refuses.
    if (key.startsWith("utf") || key.startsWith("unicode") || key.startsWith("ucs") || key == "x-user-defined")
        return nullptr;
    // A label that the table does not list is tried under its own name in upper case: "koi8-r"
    // becomes "KOI8-R".
    QByteArray name = key.toUpper();
    for (const Alias &alias : kAliases) {
        if (key == alias.label) {
            // These share the page that get() built, and an unavailable one throws, whereas a page
            // built below that fails gives null.
            if (alias.id != Other)
                return &get(alias.id);
            name = alias.name;
            break;
        }
    }
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unique_ptr<CodePage>> named;
    // Held during the build as well, so two threads asking for the same name do not build it
    // twice.
    const std::lock_guard<std::mutex> lock(mutex);
    // Looked up by converter name, not by label: "sjis" and "shift_jis" both come to CP932 and
    // share one page.
    auto found = named.find(name.toStdString());
    if (found == named.end()) {
        auto page = std::unique_ptr<CodePage>(new CodePage(Other, name));
        // The null is stored too, so a name that cannot be served is not tried again. The map owns
        // the pages through pointers, so later insertions do not move them.
        if (!page->build())
            page.reset();
        found = named.emplace(name.toStdString(), std::move(page)).first;
    }
    return found->second.get();
}

QByteArray CodePage::declaredLabel(QByteArrayView head)
{
    // Only the start of the data is searched, and in lower case, so tags and names match however
    // they are written and the label returned is in lower case.
    const QByteArray text = head.first(std::min(head.size(), kDeclarationWindow)).toByteArray().toLower();
    // The label after "<name> = ", quoted or not.
    auto valueAfter = [&text](qsizetype from, qsizetype end, const char *name) -> QByteArray {
        // An occurrence without an equals sign or with an empty value is passed over and the next
        // one tried, as long as it begins before end.
        for (qsizetype at = text.indexOf(name, from); at >= 0 && at < end; at = text.indexOf(name, at + 1)) {
            qsizetype i = at + qsizetype(std::strlen(name));
            while (i < end && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
                ++i;
            if (i >= end || text[i] != '=')
                continue;
            ++i;
            while (i < end && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n' || text[i] == '"'
                               || text[i] == '\''))
                ++i;
            qsizetype stop = i;
            while (stop < end && labelChar(text[stop]))
                ++stop;
            if (stop > i)
                return text.mid(i, stop - i);
        }
        return {};
    };
    qsizetype start = 0;
    // A UTF-8 byte order mark is stepped over, since the next two tests look at the very start of
    // the text.
    if (text.startsWith("\xef\xbb\xbf"))
        start = 3;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\r' || text[start] == '\n'))
        ++start;
    // The ten characters include the opening quote. Whatever follows is returned at once, and an
    // empty result counts as no declaration in declaredIn.
    if (text.mid(start, 10) == "@charset \"") {   // a style sheet
        qsizetype stop = start + 10;
        while (stop < text.size() && labelChar(text[stop]))
            ++stop;
        return text.mid(start + 10, stop - start - 10);
    }
    if (text.mid(start, 5) == "<?xml") {
        // A declaration without its closing mark in the window is searched to the end of the text.
        // One without an encoding falls through to the meta tags.
        const qsizetype end = text.indexOf("?>", start);
        const QByteArray label = valueAfter(start, end < 0 ? text.size() : end, "encoding");
        if (!label.isEmpty())
            return label;
    }
    for (qsizetype at = text.indexOf("<meta"); at >= 0; at = text.indexOf("<meta", at + 5)) {
        qsizetype end = text.indexOf('>', at);
        if (end < 0)
            end = text.size();
        // Finds both forms: charset="big5" as an attribute, and content="text/html;
        // charset=windows-1251", where the name lies inside a quoted value and the closing quote
        // ends the label.
        const QByteArray label = valueAfter(at, end, "charset");
        if (!label.isEmpty())
            return label;
    }
    return {};
}

const CodePage *CodePage::declaredIn(QByteArrayView head)
{
    const QByteArray label = declaredLabel(head);
    // Null stands both for no label and for one that no page serves, such as "utf-8"; forBytes
    // then takes the current page in either case.
    return label.isEmpty() ? nullptr : forLabel(label);
}

const CodePage &CodePage::forBytes(QByteArrayView bytes)
{
    const CodePage *declared = declaredIn(bytes);
    return declared ? *declared : current();
}

bool CodePage::build()
{
    Tables &t = *m_tables;
    for (int b = 0; b < 0x80; ++b)
        t.single[b] = char32_t(b);
    // Every byte is the code point of the same number, including 0x80 to 0x9F, so no converter is
    // needed.
    if (m_id == Latin1) {
        for (int b = 0x80; b < 0x100; ++b)
            t.single[b] = char32_t(b);
    } else {
        // The byte order is spelled out because plain UTF-32 output may begin with a byte order
        // mark, which convertOne would count as a second character. The result is read directly as
        // char32_t, which fits a little-endian machine.
        iconv_t cd = iconv_open("UTF-32LE", m_name.constData());
        if (cd == iconv_t(-1))
            return false;
        // The conversions in both directions copy bytes below 0x80 unchanged, so a page that gives
        // any of them another meaning is refused.
        bool ascii = true;
        for (int b = 0; b < 0x80 && ascii; ++b) {
            const unsigned char byte = static_cast<unsigned char>(b);
            ascii = convertOne(cd, &byte, 1) == char32_t(b);
        }
        if (!ascii) {
            iconv_close(cd);
            return false;
        }
        std::array<bool, 256> alone{};
        for (int b = 0x80; b < 0x100; ++b) {
            const unsigned char byte = static_cast<unsigned char>(b);
            const char32_t c = convertOne(cd, &byte, 1);
            alone[b] = c != 0;
            // If 0x81 is no character of the page, its entry becomes U+F781.
            t.single[b] = c ? c : kRawByteBase + char32_t(b);
        }
        // A byte that is no character alone is a lead byte when pairs beginning with it are.
        for (int lead = kLeadFirst; lead < 0x100; ++lead) {
            // A byte that is a character alone is not tried as a lead, so the decoder never has to
            // choose between the two readings.
            if (alone[lead])
                continue;
            std::array<char32_t, kTrails> row{};
            bool any = false;
            for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
                const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
                row[size_t(trail - kTrailFirst)] = convertOne(cd, pair, 2);
                any = any || row[size_t(trail - kTrailFirst)] != 0;
            }
            if (!any)
                continue;
            // Allocated for the first lead byte found, 128 rows of 191 entries. Until then it
            // stays empty, which is how isDoubleByte() and the decoder recognise a single-byte
            // page.
            if (t.pairs.empty())
                t.pairs.assign(size_t(0x100 - kLeadFirst) * kTrails, 0);
            // Lead 0xA4 is row 36, so its trails begin at index 36 * 191 = 6876.
            std::copy(row.begin(), row.end(), t.pairs.begin() + std::ptrdiff_t(size_t(lead - kLeadFirst) * kTrails));
            t.lead[lead] = true;
        }
        iconv_close(cd);
    }
    // Each character gets the first bytes that decode to it; a later sequence decoding to a
    // character already taken (or to one of our stand-ins) stands for its own bytes instead, so
    // that writing the decoded text gives back every byte.
    auto isStandIn = [](char32_t c) { return c >= kRawByteBase && c < kRawByteBase + 0x100; };
    // Single bytes go first and in rising order, so a character reachable both ways is written as
    // one byte, and ASCII keeps its own codes.
    for (int b = 0; b < 0x100; ++b) {
        char32_t &c = t.single[b];
        if (isStandIn(c) || !t.bytes.emplace(c, std::uint16_t(b)).second) {
            c = kRawByteBase + char32_t(b);
            t.raw[b] = true;
        }
    }
    for (size_t i = 0; i < t.pairs.size(); ++i) {
        char32_t &c = t.pairs[i];
        if (!c)
            continue;
        // Undoes the index: 6876 / 191 = 36 gives lead 0xA4 and the remainder 0 gives trail 0x40,
        // stored together as 0xA440.
        const int lead = kLeadFirst + int(i / kTrails);
        const int trail = kTrailFirst + int(i % kTrails);
        if (isStandIn(c) || !t.bytes.emplace(c, std::uint16_t((lead << 8) | trail)).second)
            c = 0;
    }
    return true;
}

bool CodePage::isDoubleByte() const
{
    return !m_tables->pairs.empty();
}

// Callers must look at count, not at the result: 0 is returned both for U+0000, with count 1, and
// for a character the page lacks, with count 0.
std::uint16_t CodePage::bytesOf(char32_t c, int *count) const
{
    const Tables &t = *m_tables;
    if (c < 0x80) {
        *count = 1;
        return std::uint16_t(c);
    }
    if (c >= kRawByteBase && c < kRawByteBase + 0x100 && t.raw[c - kRawByteBase]) {
        *count = 1;
        return std::uint16_t(c - kRawByteBase);
    }
    // The stored value alone tells the length: a pair has a lead byte of at least 0x80 in its high
    // half and so exceeds 0xFF.
    const auto found = t.bytes.find(c);
    if (found == t.bytes.end()) {
        *count = 0;
        return 0;
    }
    *count = found->second > 0xFF ? 2 : 1;
    return found->second;
}

// Writes the shortest form, the one utf8At accepts: U+20AC becomes E2 82 AC. Surrogates do not get
// here, because convertOne keeps them out of the tables.
void CodePage::appendChar(char32_t c, QByteArray &utf8) const
{
    char buf[4];
    int n;
    if (c < 0x80) {
        buf[0] = char(c);
        n = 1;
    } else if (c < 0x800) {
        buf[0] = char(0xC0 | (c >> 6));
        buf[1] = char(0x80 | (c & 0x3F));
        n = 2;
    } else if (c < 0x10000) {
        buf[0] = char(0xE0 | (c >> 12));
        buf[1] = char(0x80 | ((c >> 6) & 0x3F));
        buf[2] = char(0x80 | (c & 0x3F));
        n = 3;
    } else {
        buf[0] = char(0xF0 | (c >> 18));
        buf[1] = char(0x80 | ((c >> 12) & 0x3F));
        buf[2] = char(0x80 | ((c >> 6) & 0x3F));
        buf[3] = char(0x80 | (c & 0x3F));
        n = 4;
    }
    utf8.append(buf, n);
}

// May be called for one chunk after another. A pair split between two chunks is joined through
// m_pendingLead, so finish() has to follow the last chunk.
void CodePage::Decoder::feed(const char *bytes, qint64 size, QByteArray &utf8)
{
    const Tables &t = *m_page->m_tables;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    const auto *end = p + size;
    utf8.reserve(utf8.size() + size * 2);
    if (t.pairs.empty()) {
        while (p < end) {
            // Runs of ASCII are appended in one piece, which spares a call for each character in
            // mostly ASCII text.
            const auto *ascii = p;
            while (ascii < end && *ascii < 0x80)
                ++ascii;
            utf8.append(reinterpret_cast<const char *>(p), ascii - p);
            p = ascii;
            if (p < end)
                m_page->appendChar(t.single[*p++], utf8);
        }
        return;
    }
    auto pairChar = [&](int lead, int trail) -> char32_t {
        // The bounds keep the index within the lead's own row; without them a low trail such as a
        // line feed would read a neighbouring row.
        if (trail < kTrailFirst || trail > kTrailLast)
            return 0;
        return t.pairs[size_t(lead - kLeadFirst) * kTrails + size_t(trail - kTrailFirst)];
    };
    while (p < end) {
        if (m_pendingLead >= 0) {
            const char32_t c = pairChar(m_pendingLead, *p);
            if (c) {
                m_page->appendChar(c, utf8);
                ++p;
            } else {
                m_page->appendChar(kRawByteBase + char32_t(m_pendingLead), utf8);
            }
            m_pendingLead = -1;
            continue;
        }
        const unsigned char b = *p++;
        if (b < 0x80)
            utf8.append(char(b));
        else if (t.lead[b])
            m_pendingLead = b;
        else
            m_page->appendChar(t.single[b], utf8);
    }
}

void CodePage::Decoder::finish(QByteArray &utf8)
{
    // A lead byte at the very end has no trail to wait for; without this it would vanish from the
    // text.
    if (m_pendingLead >= 0)
        m_page->appendChar(kRawByteBase + char32_t(m_pendingLead), utf8);
    m_pendingLead = -1;
}

// Tells whether fromUtf8 would find bytes in this page for all the characters, stopping at the
// first that has none.
bool CodePage::holdsUtf8(const char *utf8, qint64 size) const
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    const auto *end = p + size;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        char32_t c;
        const int n = utf8At(p, end, &c);
        // Malformed bytes do not count against the page, since fromUtf8 copies them through
        // unchanged.
        if (n == 0) {
            ++p;
            continue;
        }
        int count;
        bytesOf(c, &count);
        if (count == 0)
            return false;
        p += n;
    }
    return true;
}

// The output is never longer than the input: a character from U+0080 up takes at least two bytes
// of UTF-8 and at most two in the page. A buffer of size bytes is therefore enough, and o does not
// overtake p even when out is the input buffer itself.
qint64 CodePage::fromUtf8(const char *utf8, qint64 size, char *out) const
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    const auto *end = p + size;
    auto *o = reinterpret_cast<unsigned char *>(out);
    while (p < end) {
        if (*p < 0x80) {
            *o++ = *p++;
            continue;
        }
        char32_t c;
        const int n = utf8At(p, end, &c);
        int count = 0;
        const std::uint16_t bytes = n ? bytesOf(c, &count) : 0;
        if (count == 2) {
            *o++ = static_cast<unsigned char>(bytes >> 8);
            *o++ = static_cast<unsigned char>(bytes & 0xFF);
        } else if (count == 1) {
            *o++ = static_cast<unsigned char>(bytes);
        } else {
            // A character the page lacks keeps its UTF-8 bytes, and a malformed byte is copied
            // alone so that reading resumes at the next one. The move allows for overlapping
            // buffers.
            const int copy = n ? n : 1;
            std::memmove(o, p, size_t(copy));
            o += copy;
        }
        p += n ? n : 1;
    }
    return o - reinterpret_cast<unsigned char *>(out);
}

QString CodePage::decode(QByteArrayView bytes) const
{
    QByteArray utf8;
    Decoder decoder(*this);
    decoder.feed(bytes.data(), bytes.size(), utf8);
    // The whole input is one chunk, so a lead byte still pending here is truly the last byte.
    decoder.finish(utf8);
    return QString::fromUtf8(utf8);
}

QByteArray CodePage::encode(QStringView text) const
{
    const QByteArray utf8 = text.toUtf8();
    // Sized for the longest possible result and cut to the length that fromUtf8 returns.
    QByteArray out(utf8.size(), Qt::Uninitialized);
    out.resize(fromUtf8(utf8.constData(), utf8.size(), out.data()));
    return out;
}
