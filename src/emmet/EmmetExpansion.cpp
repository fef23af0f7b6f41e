/*
 * Walks the marked text once, appending plain text and placeholders as bytes and noting where each
 * placeholder lands, then sorts the fields into Tab order. Lengths are taken after encoding, so
 * the ranges fit the document's bytes.
 */
#include "emmet/EmmetExpansion.h"

#include "emmet/EmmetEngine.h"

#include <algorithm>
#include <climits>

EmmetExpansion EmmetExpansion::fromMarked(const QString &marked, const std::function<QByteArray(const QString &)> &toBytes)
{
    struct Stop
    {
        int index;
        Field field;
    };
    EmmetExpansion expansion;
    QVector<Stop> stops;
    qsizetype from = 0;
    while (from < marked.size()) {
        const qsizetype start = marked.indexOf(EmmetEngine::kFieldStart, from);
        const qsizetype text = start < 0 ? -1 : marked.indexOf(EmmetEngine::kFieldText, start);
        const qsizetype end = text < 0 ? -1 : marked.indexOf(EmmetEngine::kFieldEnd, text);
        // Without a complete field ahead, the rest goes in as text, including any unfinished
        // marker.
        if (end < 0) {
            expansion.bytes += toBytes(marked.mid(from));
            break;
        }
        expansion.bytes += toBytes(marked.mid(from, start - from));
        bool numeric = false;
        const int index = marked.mid(start + 1, text - start - 1).toInt(&numeric);
        const QByteArray placeholder = toBytes(marked.mid(text + 1, end - text - 1));
        // Index 0 or an unreadable one becomes INT_MAX and sorts last: 2, 0, 1 is visited as 1, 2,
        // 0. The start is the size before the placeholder is appended.
        stops.append(Stop{numeric && index > 0 ? index : INT_MAX, Field{expansion.bytes.size(), placeholder.size()}});
        expansion.bytes += placeholder;
        from = end + 1;
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop &a, const Stop &b) { return a.index < b.index; });
    for (const Stop &stop : stops)
        expansion.fields.append(stop.field);
    return expansion;
}
