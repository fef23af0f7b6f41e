/*
 * Finds each "&" whose run of entity characters is followed directly by "<!"; a spot runs from the
 * "&" to just past the "!".
 */
#include "editing/EntityBeforeSgml.h"

#include <cstring>

QVector<EntityBeforeSgml::Spot> EntityBeforeSgml::find(const char *data, qint64 size, qint64 base)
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
        // With base 0, "&amp<!" gives start 0 and end 6.
        if (end - p >= 2 && p[0] == '<' && p[1] == '!')
            spots.append({base + (amp - data), base + (p + 2 - data)});
        amp = p;
    }
    return spots;
}
