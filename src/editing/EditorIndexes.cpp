#include "editing/Editor.h"

#include <algorithm>

qint64 Editor::selStart() const
{
    return charIndexFromPosition(SendScintilla(SCI_GETSELECTIONSTART));
}

qint64 Editor::selEnd() const
{
    return charIndexFromPosition(SendScintilla(SCI_GETSELECTIONEND));
}

void Editor::setSelStart(qint64 index)
{
    const qint64 pos = positionFromCharIndex(index);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(pos), static_cast<long>(pos));
}

void Editor::setSelEnd(qint64 index)
{
    const qint64 start = SendScintilla(SCI_GETSELECTIONSTART);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(positionFromCharIndex(index)), static_cast<long>(start));
}

void Editor::setUnicodeMode(bool utf8)
{
    m_utf8 = utf8;
    SendScintilla(SCI_SETCODEPAGE, utf8 ? SC_CP_UTF8 : 0);
    if (m_characterIndexAllocated) {
        m_characterIndexAllocated = false;
        SendScintilla(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
    }
    // Scintilla does not recount its line indexes when the code page changes.
    if (SendScintilla(SCI_GETLINECHARACTERINDEX) & SC_LINECHARACTERINDEX_UTF16)
        SendScintilla(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
}

void Editor::ensureCharacterIndex() const
{
    if (!m_characterIndexAllocated && m_utf8) {
        SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
        m_characterIndexAllocated = true;
    }
}

qint64 Editor::charIndexFromPosition(qint64 pos) const
{
    pos = std::clamp<qint64>(pos, 0, length());
    const qint64 line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const qint64 lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    qint64 startIndex = lineStart;   // 8-bit text: one byte, one character
    if (m_utf8) {
        ensureCharacterIndex();
        startIndex = SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                   static_cast<long>(SC_LINECHARACTERINDEX_UTF32));
    }
    const qint64 inLine = m_utf8 ? SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart),
                                                 static_cast<long>(pos))
                                 : pos - lineStart;
    // The text holds one break style only: each break is lineBreak().size() characters here and
    // counts two in a character index.
    return startIndex + inLine + line * (2 - lineBreak().size());
}

qint64 Editor::positionFromCharIndex(qint64 index) const
{
    if (index <= 0)
        return 0;
    const qint64 extra = 2 - lineBreak().size();
    const qint64 lines = SendScintilla(SCI_GETLINECOUNT);
    // Find the line whose start index is the last one not above index (binary search over lines
    // for 8-bit text and for the CR/LF correction; Scintilla's own index for UTF-8).
    auto lineStartIndex = [&](qint64 line) -> qint64 {
        qint64 start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        if (m_utf8)
            start = SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                  static_cast<long>(SC_LINECHARACTERINDEX_UTF32));
        return start + line * extra;
    };
    if (m_utf8)
        ensureCharacterIndex();
    qint64 lo = 0, hi = lines - 1;
    while (lo < hi) {
        const qint64 mid = (lo + hi + 1) / 2;
        if (lineStartIndex(mid) <= index)
            lo = mid;
        else
            hi = mid - 1;
    }
    const qint64 lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(lo));
    const qint64 lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lo));
    qint64 remaining = index - lineStartIndex(lo);
    qint64 pos = lineStart;
    if (m_utf8) {
        pos = SendScintilla(SCI_POSITIONRELATIVE, static_cast<unsigned long>(lineStart), static_cast<long>(remaining));
        if (pos == 0 && remaining > 0)   // ran past the end of the document
            pos = length();
    } else {
        pos = lineStart + remaining;
    }
    // An index inside or after the line break lands at the end of the line (or the next line).
    if (pos > lineEnd) {
        const qint64 next = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(lo + 1));
        pos = (pos - lineEnd >= 2 && lo + 1 < lines) ? next : lineEnd;
    }
    return std::min(pos, length());
}

void Editor::caretLineColumn(int *line, int *column) const
{
    const qint64 pos = caretPosition();
    const qint64 l = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const qint64 start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(l));
    const qint64 col = m_utf8 ? SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(start),
                                              static_cast<long>(pos))
                              : pos - start;
    *line = int(l + 1);
    *column = int(col + 1);
}
