/*
 * Finds each "&" whose run of entity characters ends directly at a "<", in one forward pass.
 */
#include "editing/OpenEntity.h"

#include <cstring>

QVector<OpenEntity::Spot> OpenEntity::find(const char *data, qint64 size, qint64 base)
{
    QVector<Spot> spots;
    const char *end = data + size;
    for (const char *amp = data; amp < end;) {
        amp = static_cast<const char *>(std::memchr(amp, '&', size_t(end - amp)));
        if (!amp)
            break;
        const char *p = amp + 1;
        while (p < end && isEntityChar(*p))
            ++p;
        // With base 100, "&amp<" at the start of data gives start 100 and end 105.
        if (p < end && *p == '<')
            spots.append({base + (amp - data), base + (p + 1 - data)});
        amp = p;
    }
    return spots;
}
