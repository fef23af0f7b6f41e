/*
 * Turns Latin-1 bytes into UTF-8 and UTF-8 back into Latin-1. Both ways copy ASCII runs whole
 * through skipAscii and handle just the bytes from 0x80 up singly. fitsLatin1 and toLatin1 share
 * sequenceLength, so they agree on which bytes form a character and which stand for themselves.
 */
#include "editing/EightBitText.h"

#include <cstdint>
#include <cstring>

namespace {

// Length of the well-formed UTF-8 sequence at p (2 to 4), or 0 when the bytes there do not form
// one (the lead byte then stands for itself). Same rules as the file validator: no overlong
// forms, no surrogates, nothing above U+10FFFF.
int sequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = *p;
    int need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        // Three bytes starting E0 9F would encode a value below U+0800, which two bytes already
        // hold, so the second byte starts at A0.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // end - p counts the lead byte too, so a sequence cut off by the end gives 0 before p[1] is
    // read.
    if (end - p <= need)
        return 0;
    if (p[1] < lo || p[1] > hi)
        return 0;
    for (int i = 2; i <= need; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return need + 1;
}

// Skips ASCII eight bytes at a time: most text of a page is ASCII.
const unsigned char *skipAscii(const unsigned char *p, const unsigned char *end)
{
    while (end - p >= 8) {
        std::uint64_t word;
        // memcpy because p need not be aligned for a 64-bit read.
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull)
            break;
        p += 8;
    }
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

} // namespace

namespace EightBitText {

void appendAsUtf8(const char *latin1, qint64 size, QByteArray &out)
{
    const qsizetype start = out.size();
    // Room for the worst case, two bytes for each input byte; the last resize trims what was not
    // used.
    out.resize(start + 2 * size);
    auto *o = reinterpret_cast<unsigned char *>(out.data()) + start;
    const auto *p = reinterpret_cast<const unsigned char *>(latin1);
    const auto *end = p + size;
    while (p < end) {
        const auto *ascii = skipAscii(p, end);
        std::memcpy(o, p, size_t(ascii - p));
        o += ascii - p;
        p = ascii;
        if (p < end) {
            // For example E9 becomes C3 A9.
            const unsigned char c = *p++;
            *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(o - reinterpret_cast<unsigned char *>(out.data()));
}

bool fitsLatin1(const char *utf8, qint64 size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    const auto *end = p + size;
    for (;;) {
        p = skipAscii(p, end);
        if (p == end)
            return true;
        const int n = sequenceLength(p, end);
        // Leads C2 and C3 cover U+0080 to U+00FF. A byte outside any sequence (n is 0) counts as
        // fitting, since toLatin1 copies it unchanged.
        if (n > 0 && *p > 0xC3)
            return false;
        p += n > 0 ? n : 1;
    }
}

qint64 toLatin1(const char *utf8, qint64 size, char *out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    const auto *end = p + size;
    auto *o = reinterpret_cast<unsigned char *>(out);
    while (p < end) {
        const auto *ascii = skipAscii(p, end);
        // Output never gets ahead of input, so with memmove out may be the same buffer as utf8.
        std::memmove(o, p, size_t(ascii - p));
        o += ascii - p;
        p = ascii;
        if (p == end)
            break;
        const int n = sequenceLength(p, end);
        // C3 A9 gives (3 << 6) | 29 hex, which is E9.
        if (n == 2 && *p <= 0xC3) {
            *o++ = static_cast<unsigned char>(((p[0] & 0x03) << 6) | (p[1] & 0x3F));
            p += 2;
        } else {
            const int copy = n > 0 ? n : 1;
            std::memmove(o, p, size_t(copy));
            o += copy;
            p += copy;
        }
    }
    return o - reinterpret_cast<unsigned char *>(out);
}

} // namespace EightBitText
