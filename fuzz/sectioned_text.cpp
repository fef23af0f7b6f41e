// The sectioned text reader of the tag-assistance data files and the JavaScript snippet files.
#include "base/SectionedText.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const SectionedText text = SectionedText::parse(Fuzz::bytes(data, size));
    for (const QString &name : text.sectionNames()) {
        if (!text.hasSection(name))
            std::abort();   // every name the reader lists must be found again
        text.section(name);
    }
    text.section(QString());
    return 0;
}
