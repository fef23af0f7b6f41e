#pragma once

#include <cstddef>
#include <cstdint>

// Counts the line breaks of a byte stream fed in chunks (a CR LF split between two chunks is one
// break). Only CR breaks make a CR file, only LF breaks an LF file, anything else CR LF.
class LineBreakCounter
{
public:
    void feed(const char *data, std::size_t size);
    void finish();

    std::uint64_t crlf() const { return m_crlf; }
    std::uint64_t lf() const { return m_lf; }
    std::uint64_t cr() const { return m_cr; }
    // More than one kind of break: the text must be brought to one style.
    bool mixed() const { return (m_crlf > 0) + (m_lf > 0) + (m_cr > 0) > 1; }
    enum Style { CRLF, LF, CR };
    Style style() const;

private:
    std::uint64_t m_crlf = 0, m_lf = 0, m_cr = 0;
    bool m_pendingCR = false;
};

// Tells whether a byte stream fed in chunks is valid UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
class Utf8Validator
{
public:
    void feed(const char *data, std::size_t size);
    // True when everything fed so far is valid and no sequence is left open.
    bool valid() const { return !m_failed && m_need == 0; }
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
    int m_need = 0;           // continuation bytes still expected
    unsigned char m_lo = 0x80, m_hi = 0xBF;   // range of the next continuation byte
};
