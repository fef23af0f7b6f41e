// The Tidy report filter: the library's messages quote the user's document (tag and attribute
// names, entities, bytes in any encoding), and the filter cuts them up and codes them for the
// report view. The input is the level byte, then the message.
#include "htmltools/TTidy.h"
#include "htmltools/TidyReportView.h"

#include "FuzzSupport.h"

#include <tidy/tidyenum.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    static TTidy tidy;
    static bool once = [] {
        tidy.setOnReport([](TTidy *, TTidy::TidyReportLevel level, quint32 line, quint32 col, const QString &msg,
                            bool &bWriteOut) {
            bWriteOut = false;
            // As the view lays out a line it draws.
            const TidyReportView::Line drawn = TidyReportView::layoutLine(TidyReportView::reportLine(level, line, col, msg));
            for (const auto &range : drawn.formats)
                (void)drawn.text.mid(range.start, range.length);
        });
        return true;
    }();
    (void)once;
    // Levels beyond the report levels (summary, dialogue) and before them are exercised too.
    const int level = int(::TidyInfo) - 1 + data[0] % 12;
    const quint32 line = data[1] % 4;   // 0 (no position) or a small one the library may print
    const quint32 col = data[2] % 4;
    const QByteArray message = Fuzz::bytes(data + 3, size - 3);
    tidy.report(level, line, col, message.constData());
    return 0;
}
