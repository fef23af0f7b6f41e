/*
 * Converts through Qt's Latin-1 functions: byte 0xE9 and U+00E9 turn into each other, while
 * firstUnencodable reports U+20AC, being above 0xFF.
 */
#include "document/EightBitCodePage.h"

#include <algorithm>

namespace EightBitCodePage {

QString decode(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes);
}

qsizetype firstUnencodable(QStringView text)
{
    const auto *it = std::find_if(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
    return it == text.end() ? -1 : it - text.begin();
}

QByteArray encode(QStringView text)
{
    return text.toLatin1();
}

} // namespace EightBitCodePage
