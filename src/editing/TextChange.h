#pragma once

#include <QString>
#include <QStringList>

class Editor;

// The part of a text that differs from a list of lines given for it. Line breaks of the text
// (CR LF, LF or CR; a final one ends the last line) are equal to the breaks between the lines,
// whatever their style, so a change never reaches a break the lines keep.
struct TextChange
{
    qsizetype from = 0;   // characters of the text
    qsizetype to = 0;
    QString text;         // what comes in their place, line breaks as LF

    bool isEmpty() const { return from == to && text.isEmpty(); }

    static TextChange toLines(QStringView text, const QStringList &lines);
};

// Replaces the editor's lines by lines as one undo step, changing only the characters from the
// first difference to the last: the bytes around them stay as they are (NUL characters, line
// breaks of another style and the final break included), new line breaks come in the document's
// style. Returns whether the text changed. Throws AppError, the editor unchanged, when the
// document's 8-bit code page has no byte for a new character.
bool replaceLines(Editor &editor, const QStringList &lines);

// Sets the editor's Modified flag without changing the text (an empty undo step).
void markModified(Editor &editor);
