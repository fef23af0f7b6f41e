// The PHP project index's cache (a file in $XDG_CACHE_HOME/Veltrano/phpindex/), which another
// run, a full disk or another program may have left damaged: read, and what was read written
// and read back the same.
#include "phpintel/PhpIndexStore.h"

#include "FuzzSupport.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input = Fuzz::bytes(data, size);
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    // The seeds were written for this root and engine stamp.
    const QString root = QStringLiteral("/shop");
    const QByteArray engine = "1:1";
    const PhpIndexFiles files = PhpIndexStore::read(buffer, root, engine);
    if (files.isEmpty())
        return 0;
    QByteArray again;
    QBuffer out(&again);
    out.open(QIODevice::WriteOnly);
    if (!PhpIndexStore::write(out, root, engine, files))
        std::abort();
    out.close();
    out.open(QIODevice::ReadOnly);
    const PhpIndexFiles back = PhpIndexStore::read(out, root, engine);
    if (back.size() != files.size())
        std::abort();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (back.value(it.key()).symbols != it->symbols)
            std::abort();
    }
    return 0;
}
