#include "document/CodePage.h"

#include "base/AppError.h"

#include <QCoreApplication>

#include <array>
#include <atomic>
#include <cstring>
#include <iconv.h>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kBig5LeadFirst = 0x81;
constexpr int kBig5LeadLast = 0xFE;
constexpr int kBig5TrailFirst = 0x40;
constexpr int kBig5TrailLast = 0xFE;
// 0xFE - 0x40 + 1 = 191 trails per lead byte, including values that never form a character; their
// table entries simply stay 0.
constexpr int kBig5Trails = kBig5TrailLast - kBig5TrailFirst + 1;

std::atomic<CodePage::Id> g_current{CodePage::Latin1};

// The one code point the page's bytes decode to through the C library's converter, or 0 when
// they are not exactly one character of the page.
char32_t convertOne(iconv_t cd, const unsigned char *bytes, size_t count)
{
    // Puts the converter back into its initial state, since the same descriptor serves every byte
    // and pair and a failed attempt may have left something behind.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2];
    std::memcpy(in, bytes, count);
    char *inPtr = in;
    size_t inLeft = count;
    char32_t out[2] = {0, 0};
    char *outPtr = reinterpret_cast<char *>(out);
    size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0)
        return 0;
    // A converter holding back output until the end of the input flushes it here.
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1))
        return 0;
    // There is room for two characters, so a sequence that decodes to two shows up here as 8 bytes
    // and is refused, just like one that gave no output.
    if (sizeof out - outLeft != sizeof(char32_t))
        return 0;
    const char32_t c = out[0];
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
    const unsigned char b = *p;
    if (b < 0x80) {
        *c = b;
        return 1;
    }
    int need = 0;
    // The range allowed for the second byte. Four lead bytes narrow it: E0 9F BF would be an
    // overlong U+07FF, so E0 needs at least A0, and ED stops at 9F because A0 would begin the
    // surrogates.
    unsigned char lo = 0x80, hi = 0xBF;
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
    // The length test must come first: it guarantees that p[1] to p[need] lie before end. A
    // sequence cut off by the end of the buffer counts as malformed.
    if (end - p <= need || p[1] < lo || p[1] > hi)
        return 0;
    for (int i = 1; i <= need; ++i) {
        if (i > 1 && (p[i] < 0x80 || p[i] > 0xBF))
            return 0;
        *c = (*c << 6) | (p[i] & 0x3F);
    }
    return need + 1;
}

} // namespace

struct CodePage::Tables
{
    // Single bytes: the character of each byte (U+F700 + byte for a byte standing for itself).
    std::array<char32_t, 256> single{};
    // Big5 pairs by (lead - 0x81) * trails + (trail - 0x40); 0 for a pair that is not one character.
    std::vector<char32_t> pairs;
    // Characters to their bytes (a pair's lead byte in the high half).
    std::unordered_map<char32_t, std::uint16_t> bytes;
    // Bytes that may stand for themselves as U+F700 + byte.
    std::array<bool, 256> raw{};
};

CodePage::CodePage(Id id)
    : m_id(id), m_tables(std::make_unique<Tables>())
{
    build();
}

CodePage::~CodePage() = default;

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
    // The arrays are indexed by Id and sized by its last enumerator, so a page added after
    // Windows1254 must change both sizes.
    static std::once_flag once[Windows1254 + 1];
    static std::unique_ptr<CodePage> pages[Windows1254 + 1];
    // Built on first use: the Big5 table alone takes some milliseconds.
    std::call_once(once[id], [id] { pages[id].reset(new CodePage(id)); });
    return *pages[id];
}

const CodePage &CodePage::current()
{
    return get(g_current.load());
}

void CodePage::setCurrent(Id id)
{
    // Affects only later calls of current(); a decoder or reference already obtained goes on with
    // its own page.
    g_current.store(id);
}

QByteArray CodePage::name() const
{
    switch (m_id) {
    case Latin1: return "ISO-8859-1";
    case Windows1256: return "CP1256";
    case Windows1251: return "CP1251";
    case Big5: return "BIG5";
    case Windows1252: return "CP1252";
    case Windows1253: return "CP1253";
    case Windows1254: return "CP1254";
    }
    return {};
}

// Works in two passes: first each byte or pair gets the character iconv gives it, then the
// duplicates are weeded out while the reverse map is filled. The second pass needs the complete
// forward tables.
void CodePage::build()
{
    Tables &t = *m_tables;
    for (int b = 0; b < 0x80; ++b)
        t.single[b] = char32_t(b);
    if (m_id == Latin1) {
        for (int b = 0x80; b < 0x100; ++b)
            t.single[b] = char32_t(b);
    } else {
        iconv_t cd = iconv_open("UTF-32LE", name().constData());
        if (cd == iconv_t(-1)) {
            throw AppError(QCoreApplication::translate("CodePage", "The code page %1 is not available on this system.")
                               .arg(QString::fromLatin1(name())));
        }
        for (int b = 0x80; b < 0x100; ++b) {
            const unsigned char byte = static_cast<unsigned char>(b);
            const char32_t c = m_id == Big5 ? 0 : convertOne(cd, &byte, 1);
            t.single[b] = c ? c : kRawByteBase + char32_t(b);
        }
        if (m_id == Big5) {
            t.pairs.assign(size_t(kBig5LeadLast - kBig5LeadFirst + 1) * kBig5Trails, 0);
            for (int lead = kBig5LeadFirst; lead <= kBig5LeadLast; ++lead) {
                for (int trail = kBig5TrailFirst; trail <= kBig5TrailLast; ++trail) {
                    const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
                    t.pairs[size_t(lead - kBig5LeadFirst) * kBig5Trails + size_t(trail - kBig5TrailFirst)] =
                        convertOne(cd, pair, 2);
                }
            }
        }
        iconv_close(cd);
    }
    // Each character gets the first bytes that decode to it; a later sequence decoding to a
    // character already taken (or to one of our stand-ins) stands for its own bytes instead, so
    // that writing the decoded text gives back every byte.
    auto isStandIn = [](char32_t c) { return c >= kRawByteBase && c < kRawByteBase + 0x100; };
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
        // Reverses the index formula: entry 191 gives 191 / 191 = 1 and 191 % 191 = 0, hence lead
        // 0x82 and trail 0x40.
        const int lead = kBig5LeadFirst + int(i / kBig5Trails);
        const int trail = kBig5TrailFirst + int(i % kBig5Trails);
        if (isStandIn(c) || !t.bytes.emplace(c, std::uint16_t((lead << 8) | trail)).second)
            c = 0;
    }
    if (m_id == Big5) {
        // Any byte from 0x80 on may be a lead byte without a valid trail.
        for (int b = 0x80; b < 0x100; ++b)
            t.raw[b] = true;
    }
}

// Sets count to 1 or 2 for a character the page can write and to 0 for one it lacks. Callers must
// test count, not the result, because U+0000 is a valid character whose byte is 0.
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
    const auto found = t.bytes.find(c);
    if (found == t.bytes.end()) {
        *count = 0;
        return 0;
    }
    *count = found->second > 0xFF ? 2 : 1;
    return found->second;
}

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

void CodePage::Decoder::feed(const char *bytes, qint64 size, QByteArray &utf8)
{
    const Tables &t = *m_page->m_tables;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    const auto *end = p + size;
    // An estimate to save reallocations, not a limit: characters from U+0800 up need three bytes,
    // and append grows the buffer when necessary.
    utf8.reserve(utf8.size() + size * 2);
    if (m_page->m_id != Big5) {
        while (p < end) {
            // Runs of ASCII are the same in UTF-8 and are copied in one go; only the byte that
            // ends a run needs the table.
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
        if (trail < kBig5TrailFirst || trail > kBig5TrailLast)
            return 0;
        return t.pairs[size_t(lead - kBig5LeadFirst) * kBig5Trails + size_t(trail - kBig5TrailFirst)];
    };
    while (p < end) {
        // The waiting lead byte is a member, so a pair split between two chunks is joined when the
        // next feed() starts here.
        if (m_pendingLead >= 0) {
            const char32_t c = pairChar(m_pendingLead, *p);
            if (c) {
                m_page->appendChar(c, utf8);
                ++p;
            } else {
                // p does not move: the byte that failed as a trail is read again as a character of
                // its own. Lead 0xA4 followed by a line feed gives U+F7A4 and then the line feed.
                m_page->appendChar(kRawByteBase + char32_t(m_pendingLead), utf8);
            }
            m_pendingLead = -1;
            continue;
        }
        const unsigned char b = *p++;
        if (b < 0x80) {
            utf8.append(char(b));
        } else if (b >= kBig5LeadFirst && b <= kBig5LeadLast) {
            m_pendingLead = b;
        } else {
            m_page->appendChar(kRawByteBase + b, utf8);
        }
    }
}

// Must follow the last feed(), or a lead byte at the very end of the input is lost. It also leaves
// the decoder ready for a new input.
void CodePage::Decoder::finish(QByteArray &utf8)
{
    if (m_pendingLead >= 0)
        m_page->appendChar(kRawByteBase + char32_t(m_pendingLead), utf8);
    m_pendingLead = -1;
}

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
        // Steps over one malformed byte, exactly as fromUtf8 does, so both functions split the
        // text in the same way.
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

// The output never overtakes the input: a character outside ASCII takes at least two bytes of
// UTF-8 and at most two in the page, and whatever is copied keeps its length. The conversion can
// therefore also run in place, with out equal to utf8.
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
            const int copy = n ? n : 1;
            // memmove rather than memcpy, because the two ranges may overlap when converting in
            // place.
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
    decoder.finish(utf8);
    return QString::fromUtf8(utf8);
}

QByteArray CodePage::encode(QStringView text) const
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out(utf8.size(), Qt::Uninitialized);
    // Shrinks the buffer to the bytes actually written; the UTF-8 size it started with is the
    // upper bound.
    out.resize(fromUtf8(utf8.constData(), utf8.size(), out.data()));
    return out;
}
