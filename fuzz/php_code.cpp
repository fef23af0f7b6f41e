// The PHP code navigation reads of a project's files and of the document: the uses of a name
// (Find References) and what the code around a position says of the name there (go to
// definition, the member lists). The input is the name, a NUL, then the text.
#include "phpintel/PhpCodeContext.h"
#include "phpintel/PhpReferences.h"

#include "FuzzSupport.h"

#include <cstdlib>

namespace {

void checkName(QByteArrayView text, const PhpCodeContext::NameAt &at)
{
    if (at.role == PhpCodeContext::NameAt::None)
        return;
    // The name lies inside the text, and a receiver before it.
    if (at.start < 0 || at.end < at.start || at.end > text.size() || at.receiverStart > at.start)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::parts(Fuzz::bytes(data, size), 2);
    const QString name = QString::fromUtf8(parts[0]);
    const QByteArray &text = parts[1];
    const int lines = int(text.count('\n')) + 1;
    for (const auto kind : {PhpReferences::Kind::Function, PhpReferences::Kind::ClassLike, PhpReferences::Kind::Constant,
                            PhpReferences::Kind::Method, PhpReferences::Kind::Property, PhpReferences::Kind::ClassConstant}) {
        for (const PhpReferences::Use &use : PhpReferences::find(text, name, kind)) {
            if (use.line < 1 || use.line > lines || use.column < 0
                || PhpCodeContext::offsetOf(text, use.line, use.column) + name.toUtf8().size() > text.size())
                std::abort();   // every use is a word of the text
        }
    }
    for (const qsizetype position : {qsizetype(0), text.size() / 3, text.size() / 2, text.size()}) {
        checkName(text, PhpCodeContext::nameAt(text, position));
        const PhpCodeContext::NameAt prefix = PhpCodeContext::prefixAt(text, position);
        checkName(text, prefix);
        PhpCodeContext::scopeAt(text, position);
        if (prefix.receiver.startsWith(QLatin1Char('$')))
            PhpCodeContext::variableClass(text, 0, position, prefix.receiver);
    }
    return 0;
}
