/*
 * Counts line breaks and checks UTF-8 in one pass over each chunk, keeping in members only what
 * reaches across a chunk's edge. The counter needs finish() after the last chunk, because a CR at
 * the very end is counted only then. The validator needs no such call, as an open sequence already
 * makes valid() false.
 */
#include "document/TextScan.h"

#include <cstring>

void LineBreakCounter::feed(const char *data, std::size_t size)
{
    const char *p = data;
    const char *end = data + size;
    // The kind of a CR that ended the last chunk depends on this chunk's first byte; an empty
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
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', end - p));
        const char *stop = lf ? lf : end;
        // CRs before the next LF: the one right before it pairs with it.
        for (const char *cr = static_cast<const char *>(std::memchr(p, '\r', stop - p)); cr;
             cr = static_cast<const char *>(std::memchr(cr + 1, '\r', stop - cr - 1))) {
            // In "a\r\r\n" the first CR counts here, while the second is left to the LF below.
            if (cr + 1 == end)
                m_pendingCR = true;
            else if (cr + 1 != lf)
                ++m_cr;
        }
        if (!lf)
            break;
        if (lf > p && lf[-1] == '\r')
            ++m_crlf;
        else
            ++m_lf;
        p = lf + 1;
    }
}

void LineBreakCounter::finish()
{
    if (m_pendingCR) {
        m_pendingCR = false;
        ++m_cr;
    }
}

LineBreakCounter::Style LineBreakCounter::style() const
{
    if (m_cr > 0 && m_lf == 0 && m_crlf == 0)
        return CR;
    if (m_lf > 0 && m_cr == 0 && m_crlf == 0)
        return LF;
    // A text without any break ends up here too.
    return CRLF;
}

void Utf8Validator::feed(const char *data, std::size_t size)
{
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
                // A set top bit in any of the eight bytes means one is not ASCII; the byte-wise
                // code below then finds it.
                if (word & 0x8080808080808080ull)
                    break;
                p += 8;
            }
            if (p == end)
                break;
            const unsigned char c = *p++;
            if (c < 0x80)
                continue;
            m_lo = 0x80;
            m_hi = 0xBF;
            // Stray continuation bytes (80..BF) and the overlong leads C0 and C1 match no branch
            // and fail.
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
            // Only the first continuation byte has a narrowed range: E0 80 fails, E0 A0 80 passes.
            m_lo = 0x80;
            m_hi = 0xBF;
            --m_need;
        }
    }
}
