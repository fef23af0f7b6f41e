// The colour and integer parsers that read settings values, Go To Line and the wizards' fields.
#include "base/AppError.h"
#include "editing/SmallCommands.h"
#include "php/PhpErrorReader.h"
#include "settings/Color.h"

#include "FuzzSupport.h"

#include <QPalette>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(Fuzz::bytes(data, size));
    TColor color = 0;
    if (tryStringToColor(text, &color)) {
        // What a colour is written as reads back as the same colour.
        TColor again = 0;
        if (!tryStringToColor(colorToString(color), &again) || again != color)
            std::abort();
        resolveColor(color, QPalette());
    }
    try {
        stringToColor(text);
    } catch (const ConvertError &) {
    }
    if (const auto number = SmallCommands::toInteger(text)) {
        if (SmallCommands::toInteger(QString::number(*number)) != number)
            std::abort();
    }
    try {
        PhpErrorReader::lineNumber(text);
    } catch (const ConvertError &) {
    }
    return 0;
}
