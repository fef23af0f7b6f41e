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
        try {
            PhpErrorReader::lineNumber(error.ErrorLine);
        } catch (const ConvertError &) {
        }
    }
    return 0;
}
