#include "editing/Utf16Offsets.h"

#include "editing/Editor.h"

#include <algorithm>

Utf16Offsets::Utf16Offsets(const Editor &editor)
    : m_editor(editor)
    , m_utf8(editor.unicodeMode())
{
    // The index belongs to the document: a newly loaded document has none yet.
    if (m_utf8)
        m_editor.ensureUtf16Index();
}

qint64 Utf16Offsets::lineStart(qint64 line) const
{
    if (!m_utf8)
        return m_editor.lineStart(line);
    return m_editor.utf16LineStart(line);
}

qint64 Utf16Offsets::lineOf(qint64 offset) const
{
    if (!m_utf8)
        return m_editor.lineAt(offset);
    return m_editor.lineFromUtf16Offset(offset);
}

qint64 Utf16Offsets::count() const
{
    if (!m_utf8)
        return m_editor.length();
    return lineStart(m_editor.lines());
}

qint64 Utf16Offsets::fromPosition(qint64 pos) const
{
    pos = std::clamp<qint64>(pos, 0, m_editor.length());
    if (!m_utf8)
        return pos;
    const qint64 line = m_editor.lineAt(pos);
    return lineStart(line) + m_editor.utf16Units(m_editor.lineStart(line), pos);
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
    qint64 pos = m_editor.lineStart(line);
    // Scintilla's SCI_POSITIONRELATIVECODEUNITS never stops when the offset falls inside a
    // surrogate pair: it walks on to the end of the document. Steps of whole characters that cannot
    // pass the offset (at most two units each) get there in O(column) with a few calls.
    qint64 remaining = offset - lineStart(line);
    while (remaining > 1) {
        const qint64 next = m_editor.positionRelative(pos, remaining / 2);
        if (next <= pos)
            break;
        remaining -= m_editor.utf16Units(pos, next);
        pos = next;
    }
    // One unit left: the next character, unless it is a surrogate pair holding the offset.
    if (remaining == 1) {
        const qint64 next = m_editor.positionRelative(pos, 1);
        if (next > pos && m_editor.utf16Units(pos, next) == 1)
            pos = next;
    }
    return std::min(pos, length);
}
