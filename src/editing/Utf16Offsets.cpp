#include "editing/Utf16Offsets.h"

#include "editing/Editor.h"

#include <algorithm>

using Sci = QsciScintillaBase;

Utf16Offsets::Utf16Offsets(const Editor &editor)
    : m_editor(editor)
    , m_utf8(editor.unicodeMode())
{
    // The index belongs to the document: a newly loaded document has none yet. Scintilla keeps it
    // only while the text is UTF-8 (Editor::setUnicodeMode drops it on a change of code page).
    if (m_utf8 && !(m_editor.SendScintilla(Sci::SCI_GETLINECHARACTERINDEX) & Sci::SC_LINECHARACTERINDEX_UTF16))
        m_editor.SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
}

qint64 Utf16Offsets::lineStart(qint64 line) const
{
    if (!m_utf8)
        return m_editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return m_editor.SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                  static_cast<long>(Sci::SC_LINECHARACTERINDEX_UTF16));
}

qint64 Utf16Offsets::lineOf(qint64 offset) const
{
    if (!m_utf8)
        return m_editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(offset));
    return m_editor.SendScintilla(Sci::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset),
                                  static_cast<long>(Sci::SC_LINECHARACTERINDEX_UTF16));
}

qint64 Utf16Offsets::count() const
{
    if (!m_utf8)
        return m_editor.length();
    return lineStart(m_editor.SendScintilla(Sci::SCI_GETLINECOUNT));
}

qint64 Utf16Offsets::fromPosition(qint64 pos) const
{
    pos = std::clamp<qint64>(pos, 0, m_editor.length());
    if (!m_utf8)
        return pos;
    const qint64 line = m_editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const qint64 start = m_editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return lineStart(line)
        + m_editor.SendScintilla(Sci::SCI_COUNTCODEUNITS, static_cast<unsigned long>(start), static_cast<long>(pos));
}

qint64 Utf16Offsets::toPosition(qint64 offset) const
{
    const qint64 length = m_editor.length();
    if (!m_utf8)
        return std::clamp<qint64>(offset, 0, length);
    if (offset <= 0)
        return 0;
    if (offset >= count())
        return length;
    const qint64 line = lineOf(offset);
    qint64 pos = m_editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // Scintilla's SCI_POSITIONRELATIVECODEUNITS never stops when the offset falls inside a
    // surrogate pair: it walks on to the end of the document. Steps of whole characters that cannot
    // pass the offset (at most two units each) get there in O(column) with a few calls.
    qint64 remaining = offset - lineStart(line);
    while (remaining > 1) {
        const qint64 next = m_editor.SendScintilla(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(pos),
                                                   static_cast<long>(remaining / 2));
        if (next <= pos)
            break;
        remaining -= m_editor.SendScintilla(Sci::SCI_COUNTCODEUNITS, static_cast<unsigned long>(pos),
                                            static_cast<long>(next));
        pos = next;
    }
    // One unit left: the next character, unless it is a surrogate pair holding the offset.
    if (remaining == 1) {
        const qint64 next = m_editor.SendScintilla(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(pos), 1L);
        if (next > pos && m_editor.SendScintilla(Sci::SCI_COUNTCODEUNITS, static_cast<unsigned long>(pos),
                                                 static_cast<long>(next)) == 1)
            pos = next;
    }
    return std::min(pos, length);
}
