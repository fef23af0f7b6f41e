/*
 * Counts the line breaks of a byte stream, rewrites a text to one break style, and checks a stream
 * for valid UTF-8. The counter and the validator take a stream in chunks and carry what a chunk
 * leaves open, a trailing CR or an unfinished sequence, in their members to the next feed(). After
 * the last chunk, finish() has to settle a held CR before style() or the counts are read.
 */
#include "base/LineBreaks.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Every byte of a loaded file passes through here: sixteen at a time where the processor can.
std::uint64_t countByte(const char *p, const char *end, char byte)
{
    std::uint64_t n = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(byte);
    while (end - p >= 16) {
        // A byte-wide tally per lane holds up to 255 blocks.
        const char *stop = p + std::min<std::ptrdiff_t>((end - p) / 16, 255) * 16;
        // A matching lane compares to 0xFF, that is -1, so subtracting it adds one. After 255
        // blocks a lane can stand at 255, and one more match would wrap it to 0.
        __m128i tally = _mm_setzero_si128();
        for (; p < stop; p += 16)
            tally = _mm_sub_epi8(tally, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), wanted));
        // Sums the sixteen lanes into two 64-bit halves, which are then read one after the other.
        const __m128i sums = _mm_sad_epu8(tally, _mm_setzero_si128());
        n += std::uint64_t(_mm_cvtsi128_si64(sums)) + std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; p < end; ++p)
        n += *p == byte;
    return n;
}

} // namespace

void LineBreakCounter::feed(const char *data, std::size_t size)
{
    const char *p = data;
    const char *end = data + size;
    // Settles the CR that ended the previous chunk, now that the byte after it is known. An empty
    // chunk leaves it pending.
    if (m_pendingCR && p < end) {
        m_pendingCR = false;
        if (*p == '\n') {
            ++m_crlf;
            ++p;
        } else {
            ++m_cr;
        }
    }
    // Most text has no CR at all: then every break is an LF.
    if (!std::memchr(p, '\r', end - p)) {
        // This way out also takes the case of no bytes left, so end[-1] below has a byte to read.
        m_lf += countByte(p, end, '\n');
        return;
    }
    std::uint64_t lf = 0, cr = 0, crlf = 0;
    const char *q = p;
#if defined(__SSE2__)
    // A CR in the last byte of a block pairs with an LF in the first of the next (the bytes left
    // after the blocks look back on their own).
    unsigned carry = 0;
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i lfs = _mm_set1_epi8('\n');
    for (; end - q >= 16; q += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
        const unsigned crMask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, crs)));
        const unsigned lfMask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lfs)));
        cr += unsigned(__builtin_popcount(crMask));
        lf += unsigned(__builtin_popcount(lfMask));
        // Shifting the CR bits up by one lays each over the byte after it: a CR at 3 and an LF at
        // 4 meet in bit 4.
        crlf += unsigned(__builtin_popcount(lfMask & ((crMask << 1) | carry)));
        carry = crMask >> 15;
    }
#endif
    for (; q < end; ++q) {
        const char c = *q;
        lf += c == '\n';
        cr += c == '\r';
        crlf += c == '\n' && q > p && q[-1] == '\r';
    }
    // A final CR may be the first half of a CR LF, so it leaves the count and waits: a chunk
    // ending in CR, then one starting with LF, gives one CR LF and no lone CR.
    if (end[-1] == '\r') {
        m_pendingCR = true;
        --cr;
    }
    m_crlf += crlf;
    // lf and cr still include the halves of pairs: CR LF LF gives lf 2, cr 1 and crlf 1, hence one
    // lone LF and no lone CR.
    m_lf += lf - crlf;
    m_cr += cr - crlf;
}

void LineBreakCounter::finish()
{
    if (m_pendingCR) {
        m_pendingCR = false;
        ++m_cr;
    }
}

LineBreakStyle LineBreakCounter::style() const
{
    if (m_cr > 0 && m_lf == 0 && m_crlf == 0)
        return LineBreakStyle::CR;
    if (m_lf > 0 && m_cr == 0 && m_crlf == 0)
        return LineBreakStyle::LF;
    // Mixed breaks and a text without a break both end here.
    return LineBreakStyle::CRLF;
}

QByteArray lineBreakBytes(LineBreakStyle style)
{
    switch (style) {
    case LineBreakStyle::LF:
        return QByteArrayLiteral("\n");
    case LineBreakStyle::CR:
        return QByteArrayLiteral("\r");
    case LineBreakStyle::CRLF:
        break;
    }
    return QByteArrayLiteral("\r\n");
}

QByteArray normalizeLineBreaks(const QByteArray &text, LineBreakStyle style)
{
    const QByteArray br = lineBreakBytes(style);
    QByteArray out;
    out.reserve(text.size() + text.size() / 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += br;
            // The LF of a pair is skipped, or one CR LF would become two breaks.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += br;
        } else {
            out += c;
        }
    }
    return out;
}

LineBreakStyle lineBreakStyleOf(const QByteArray &text)
{
    LineBreakCounter counter;
    counter.feed(text.constData(), std::size_t(text.size()));
    counter.finish();
    return counter.style();
}

void Utf8Validator::feed(const char *data, std::size_t size)
{
    // Failure is final: later chunks cannot make the stream valid again.
    if (m_failed)
        return;
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *end = p + size;
    while (p < end) {
        if (m_need == 0) {
            // Fast path over ASCII, eight bytes at a time.
            while (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                if (word & 0x8080808080808080ull)
                    break;
                p += 8;
            }
            if (p == end)
                break;
            const unsigned char c = *p++;
            if (c < 0x80)
                continue;
            m_ascii = false;
            m_lo = 0x80;
            m_hi = 0xBF;
            // C0 and C1 could begin only overlong forms, so they fail below, as do a stray
            // continuation byte and F5 upwards.
            if (c >= 0xC2 && c <= 0xDF) {
                m_need = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                m_need = 2;
                if (c == 0xE0) m_lo = 0xA0;        // overlong
                if (c == 0xED) m_hi = 0x9F;        // surrogates
            } else if (c >= 0xF0 && c <= 0xF4) {
                m_need = 3;
                if (c == 0xF0) m_lo = 0x90;        // overlong
                if (c == 0xF4) m_hi = 0x8F;        // above U+10FFFF
            } else {
                m_failed = true;
                return;
            }
        } else {
            const unsigned char c = *p++;
            if (c < m_lo || c > m_hi) {
                m_failed = true;
                return;
            }
            // The narrowed range binds only the first continuation byte: E0 80 fails because 80 is
            // below A0, while E0 A0 80 passes.
            m_lo = 0x80;
            m_hi = 0xBF;
            --m_need;
        }
    }
}
