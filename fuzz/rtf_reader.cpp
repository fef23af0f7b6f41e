// The RTF reader: rich text pasted from other programs or inserted from a file.
#include "editing/RtfReader.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    RtfReader::isRtf(input);
    RtfReader::plainText(input);
    return 0;
}
