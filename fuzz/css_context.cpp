// Where CSS completion stands at the end of a document's text: a style sheet, and a page with its
// <style> elements and style attributes.
#include "completion/CssCompletion.h"

#include "FuzzSupport.h"

#include <cstdlib>

namespace {

void check(const QByteArray &text, const CssCompletion::Context &context)
{
    // The typed name lies inside the text, and a value always names its property.
    if (context.prefixLength < 0 || context.prefixLength > text.size())
        std::abort();
    if (context.kind == CssCompletion::Context::Value && context.property.isEmpty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = Fuzz::bytes(data, size);
    check(text, CssCompletion::sheetContext(text));
    check(text, CssCompletion::pageContext(text));
    return 0;
}
