#include "editing/FileText.h"

#include "base/LineBreaks.h"
#include "document/CodePage.h"
#include "document/DocumentFile.h"

#include <QStringDecoder>

namespace {

QString utf8OrEightBit(QByteArrayView bytes)
{
    Utf8Validator utf8;
    utf8.feed(bytes.data(), size_t(bytes.size()));
    return utf8.valid() ? QString::fromUtf8(bytes) : CodePage::forBytes(bytes).decode(bytes);
}

} // namespace

namespace FileText {

std::optional<QString> decode(const QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (!marked)
        return utf8OrEightBit(bytes);
    if (*marked == QStringConverter::Utf8)
        return utf8OrEightBit(QByteArrayView(bytes).sliced(3));
    // The decoder drops the mark. It lets a unit cut short at the end and a lone surrogate pass
    // (the latter would become U+FFFD on the way into the editor): neither is the file's text.
    const qsizetype unit = *marked == QStringConverter::Utf32LE || *marked == QStringConverter::Utf32BE ? 4 : 2;
    if (bytes.size() % unit != 0)
        return std::nullopt;
    QStringDecoder decoder(*marked, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !DocumentFile::wellPaired(text))
        return std::nullopt;
    return text;
}

QString markedEncoding(const QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    return marked ? QString::fromLatin1(QStringConverter::nameForEncoding(*marked)) : QString();
}

} // namespace FileText
