// The 8-bit code pages a document that is not UTF-8 is shown and written through, the six of the
// preferences and some a page may declare: whatever the bytes and whichever page, opening and
// saving without edits must give back the file's bytes, and decoding in chunks must give what
// decoding the whole does. The declaration is looked for in the same bytes.
#include "document/CodePage.h"

#include "FuzzSupport.h"

#include <QByteArray>

#include <algorithm>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the page, the second where the chunks are cut.
    static const char *const declarable[] = {"euc-kr", "shift_jis", "gbk", "euc-jp", "koi8-r", "iso-8859-2"};
    const int pick = data[0] % (CodePage::Other + int(std::size(declarable)));
    const size_t cut = data[1];
    const QByteArray bytes = Fuzz::bytes(data + 2, size - 2);
    const CodePage *named = pick < CodePage::Other ? &CodePage::get(CodePage::Id(pick))
                                                   : CodePage::forLabel(declarable[pick - CodePage::Other]);
    if (!named)
        std::abort();
    const CodePage &page = *named;
    if (const CodePage *declared = CodePage::declaredIn(bytes); declared && declared->decode("a") != QStringLiteral("a"))
        std::abort();   // a declared page is ASCII-compatible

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
