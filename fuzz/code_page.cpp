// The 8-bit code pages a document that is not UTF-8 is shown and written through: whatever the
// bytes and whichever page, opening and saving without edits must give back the file's bytes, and
// decoding in chunks must give what decoding the whole does.
#include "document/CodePage.h"

#include "FuzzSupport.h"

#include <QByteArray>

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the page, the second where the chunks are cut.
    const auto id = CodePage::Id(data[0] % 7);
    const size_t cut = data[1];
    const QByteArray bytes = Fuzz::bytes(data + 2, size - 2);
    const CodePage &page = CodePage::get(id);

    const QString text = page.decode(bytes);
    if (page.encode(text) != bytes)
        std::abort();

    QByteArray utf8;
    CodePage::Decoder decoder(page);
    const qsizetype step = qsizetype(cut) + 1;
    for (qsizetype from = 0; from < bytes.size(); from += step)
        decoder.feed(bytes.constData() + from, std::min(step, bytes.size() - from), utf8);
    decoder.finish(utf8);
    if (utf8 != text.toUtf8())
        std::abort();
    if (!page.holdsUtf8(utf8.constData(), utf8.size()))
        std::abort();
    std::vector<char> out(size_t(utf8.size()) + 1);
    const qint64 written = page.fromUtf8(utf8.constData(), utf8.size(), out.data());
    if (written > utf8.size() || QByteArray(out.data(), written) != bytes)
        std::abort();
    return 0;
}
