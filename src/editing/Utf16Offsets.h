#pragma once

#include <QtGlobal>

class Editor;

// Converts between byte positions of an editor's document and UTF-16 offsets (code units from the
// start of the text, what QString and Qt's accessibility count in) in O(log lines) plus a count
// within one line, through Scintilla's UTF-16 line index. The index is made on first use for each
// document (one pass over it) and then kept up to date by Scintilla at every change. In 8-bit
// documents one byte is one unit.
class Utf16Offsets
{
public:
    explicit Utf16Offsets(const Editor &editor);

    qint64 fromPosition(qint64 pos) const;
    // The position of the character holding offset (the start of a surrogate pair if offset falls
    // between its two units).
    qint64 toPosition(qint64 offset) const;
    // The line holding offset.
    qint64 lineOf(qint64 offset) const;
    // Offset of the start of a line; line == line count gives count().
    qint64 lineStart(qint64 line) const;
    qint64 count() const;

private:
    const Editor &m_editor;
    bool m_utf8;
};
