// The HTML compressor over a page's text. The first byte chooses the options, the rest is the page.
#include "htmltools/HtmlCompressor.h"
#include "htmltools/Thcform.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    CompressOptions options;
    options.delcom = data[0] & 1;
    options.delemptylines = data[0] & 2;
    options.delspaces = data[0] & 4;
    options.delalt = data[0] & 8;
    options.delmeta = data[0] & 16;
    const QString page = QString::fromUtf8(Fuzz::bytes(data + 1, size - 1));
    // The page's lines, as the compressor window takes them from the editor.
    const QStringList lines = Thcform::linesOf(page);
    const auto result = HtmlCompressor::compress(CompressorText::fromLines(lines), options);
    result.display.lines();
    result.display.crlfLength();
    return 0;
}
