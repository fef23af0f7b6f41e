#pragma once

#include "base/LineBreaks.h"

#include <QtGlobal>

class QIODevice;
class QsciScintilla;

// The editor as the document sees it: a Scintilla view whose text is loaded from and written to
// files with its line-break style. The editor wrapper implements it.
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
};
