#include "base/LineBreaks.h"

#include <cstring>

namespace {

std::uint64_t countByte(const char *p, const char *end, char byte)
{
    // Plain enough for the compiler to vectorise.
    std::uint64_t n = 0;
    for (; p < end; ++p)
        n += *p == byte;
    return n;
}

} // namespace

void LineBreakCounter::feed(const char *data, std::size_t size)
{
    const char *p = data;
    const char *end = data + size;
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
        m_lf += countByte(p, end, '\n');
        return;
    }
    std::uint64_t lf = 0, cr = 0, crlf = 0;
    for (const char *q = p; q < end; ++q) {
        const char c = *q;
        lf += c == '\n';
        cr += c == '\r';
        crlf += c == '\n' && q > p && q[-1] == '\r';
    }
    if (end[-1] == '\r') {
        m_pendingCR = true;
        --cr;
    }
    m_crlf += crlf;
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
            m_lo = 0x80;
            m_hi = 0xBF;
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
            m_lo = 0x80;
            m_hi = 0xBF;
            --m_need;
        }
    }
}
