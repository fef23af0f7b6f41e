// The PHP error reader: the result text of a user's script, which prints whatever it likes.
#include "base/AppError.h"
#include "php/PhpErrorReader.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString result = QString::fromUtf8(Fuzz::bytes(data, size));
    if (!PhpErrorReader::isErrorOutput(result))
        return 0;
    for (const PhpError &error : PhpErrorReader::read(result)) {
        PhpErrorReader::removeManualLink(error.ErrorDetails);
        // The row as the output window lists it, the working script's names among the message's.
        PhpErrorReader::row(error, {QStringLiteral("/w/.__tmp-1.php__"), error.ErrorFile.left(3)},
                            QStringLiteral("/w/page.php"));
        try {
            PhpErrorReader::lineNumber(error.ErrorLine);
        } catch (const ConvertError &) {
        }
    }
    return 0;
}
