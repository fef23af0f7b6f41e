/*
 * Turns file names from bytes to QString and back without losing bytes that are not UTF-8.
 * fromNative() checks each sequence and stores a byte outside valid UTF-8 as a lone low surrogate;
 * hasRawBytes() and toNative() recognise those by the same test, which has to stay alike in both.
 */
#include "base/NativeName.h"

#include <QFile>

#include <sys/stat.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscape(char16_t c)
{
    // Bytes below 0x80 are valid by themselves, so escapes span only U+DC80 to U+DCFF.
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

// The length of the valid UTF-8 sequence at bytes[i], or 0.
int sequenceLength(const QByteArray &bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    int length = 0;
    char32_t min = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2; min = 0x80; code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3; min = 0x800; code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4; min = 0x10000; code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = at(i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // min rejects overlong forms: C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

namespace NativeName {

QString fromNative(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = sequenceLength(bytes, i);
        if (length == 0) {
            // Only this one byte is escaped, E9 becoming U+DCE9; the next is judged afresh and may
            // start a valid sequence.
            name.append(QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i]))));
            ++i;
            continue;
        }
        name.append(QString::fromUtf8(bytes.constData() + i, length));
        i += length;
    }
    return name;
}

// The look back matters because real characters hold such units too: U+1F480 is the pair D83D
// DC80.
bool hasRawBytes(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // An escape is a low surrogate with no high surrogate before it.
        if (isEscape(c) && (i == 0 || !QChar::isHighSurrogate(name[i - 1].unicode())))
            return true;
    }
    return false;
}

QByteArray toNative(const QString &name)
{
    if (!hasRawBytes(name))
        return QFile::encodeName(name);
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (isEscape(c) && (i == 0 || !QChar::isHighSurrogate(name[i - 1].unicode()))) {
            // The text between escapes is converted as one run, which keeps surrogate pairs whole.
            bytes += name.mid(from, i - from).toUtf8();
            bytes += char(c - kEscapeBase);
            from = i + 1;
        }
    }
    bytes += name.mid(from).toUtf8();
    return bytes;
}

bool isFile(const QString &name)
{
    // stat() follows links, so a link to a regular file counts, while a folder or a dangling link
    // does not.
    struct stat st;
    return !name.isEmpty() && ::stat(toNative(name).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace NativeName
