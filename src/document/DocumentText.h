#pragma once

#include "base/LineBreaks.h"

#include <QByteArray>
#include <QColor>
#include <QtGlobal>

class QIODevice;
class QsciScintilla;

// The editor as the document sees it: a Scintilla view whose text is loaded from and written to
// files with its line-break style, and read in place with its styles. The editor wrapper
// implements it; the document layer sends the view no Scintilla messages of its own, its lexers
// aside.
class DocumentText
{
public:
    virtual ~DocumentText() = default;

    // Replaces the text with a device's bytes (their break style recorded); the old text stays
    // when reading fails.
    virtual void loadFrom(QIODevice &device, qint64 sizeHint) = 0;
    // Every line followed by a break of the recorded style.
    virtual void writeTo(QIODevice &device) const = 0;
    virtual void setLineBreakStyle(LineBreakStyle style) = 0;
    virtual LineBreakStyle lineBreakStyle() const = 0;
    // Changes with every change of the text.
    virtual quint64 changeSerial() const = 0;

    // The character set the file is written in: UTF-8, or the 8-bit code page a file that was not
    // UTF-8 was read with. Loading sets it.
    // A file that starts with a UTF-16 or UTF-32 byte order mark is written in that form again.
    enum class FileEncoding { Utf8, EightBit, Utf16LE, Utf16BE, Utf32LE, Utf32BE };
    virtual FileEncoding fileEncoding() const = 0;
    virtual void setFileEncoding(FileEncoding encoding) = 0;
    // False when the text holds a character that the file's character set has no byte for; such a
    // text is written as UTF-8.
    virtual bool fileEncodingHoldsText() const = 0;
    virtual QsciScintilla *view() = 0;
    // The bytes loaded last held a NUL byte: they look binary, and their line breaks (and the
    // missing final break) are written back exactly as they were read.
    virtual bool looksBinary() const { return false; }

    // Byte length of the text.
    virtual qint64 length() const = 0;
    // The text holds UTF-8 (else one byte a character of an 8-bit code page).
    virtual bool unicodeMode() const = 0;
    // The text's bytes where the editor keeps them, valid until the next change. Scintilla's
    // buffer has a gap at the last edit: a range across it (and the whole text) moves the gap
    // first, which copies everything between.
    virtual const char *rangePointer(qint64 position, qint64 length) const = 0;
    virtual const char *characterPointer() const = 0;
    virtual qint64 gapPosition() const = 0;
    // Bytes and their styles of [from, to), interleaved, into out (2 * (to - from) + 2 bytes).
    virtual void styledText(qint64 from, qint64 to, char *out) const = 0;

    // What one style of the view's style table draws with.
    struct TextStyle
    {
        QColor fore, back;
        // As stored: QScintilla keeps a QFont's weight negated (its way of passing Qt's own weight
        // through), so only the magnitude compares with Scintilla's weights.
        int weight = 400;
        bool italic = false;
        bool underline = false;
        int points = 0;
        QByteArray font;
    };
    virtual TextStyle textStyle(int style) const = 0;

    // The caret's line, counted from 0.
    virtual int caretLine() const = 0;
    // Leaves the save point without changing the text (undoing brings it back), and says so.
    virtual void markModified() = 0;
};
