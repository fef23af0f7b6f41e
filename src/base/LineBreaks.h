#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// A document's line-break style. Documents, the PHP bridge and the file replacer all speak it.
enum class LineBreakStyle { CRLF, LF, CR };

// The bytes of one break of the style.
QByteArray lineBreakBytes(LineBreakStyle style);
// Every CR LF, lone CR and lone LF of text becomes one break of the style; other bytes, NUL
// included, stay as they are.
QByteArray normalizeLineBreaks(const QByteArray &text, LineBreakStyle style);
// The style a whole text would be read with (see LineBreakCounter).
LineBreakStyle lineBreakStyleOf(const QByteArray &text);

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
    LineBreakStyle style() const;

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
    // True when every byte fed so far is ASCII.
    bool ascii() const { return m_ascii; }

private:
    bool m_failed = false;
    bool m_ascii = true;
    int m_need = 0;           // continuation bytes still expected
    unsigned char m_lo = 0x80, m_hi = 0xBF;   // range of the next continuation byte
};
