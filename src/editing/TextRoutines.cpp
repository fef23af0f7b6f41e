#include "editing/TextRoutines.h"

#include "editing/Editor.h"

#include <algorithm>

namespace TextRoutines {

QString up(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return result;
}

QString low(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return result;
}

QString ekleb(const QString &text)
{
    QString result = text;
    std::reverse(result.begin(), result.end());
    return result;
}

namespace {

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

// Does mark end at p (exclusive) in [begin, p)?
bool endsAt(const char *begin, const char *p, const QByteArray &mark)
{
    if (mark.isEmpty() || p - begin < mark.size())
        return false;
    const char *q = p - mark.size();
    for (qsizetype i = 0; i < mark.size(); ++i) {
        if (upper(q[i]) != upper(mark[i]))
            return false;
    }
    return true;
}

} // namespace

bool between(const Editor &editor, const QString &open, const QString &close)
{
    const QByteArray o = editor.toDocumentBytes(open);
    const QByteArray c = editor.toDocumentBytes(close);
    if (o.isEmpty())
        return false;
    const qint64 caret = editor.selectionStartPosition();
    const qint64 overlap = std::max(o.size(), c.size()) - 1;
    constexpr qint64 kChunk = 64 * 1024;
    // Walk back from the caret in chunks; the nearest end of either mark decides. Both ending at
    // the same character (one mark the tail of the other) counts as a closing mark.
    qint64 chunkEnd = caret;
    while (chunkEnd > 0) {
        const qint64 chunkStart = std::max<qint64>(0, chunkEnd - kChunk);
        // A mark that ends in this chunk may start in the one before it.
        const qint64 readStart = std::max<qint64>(0, chunkStart - overlap);
        const char *base = editor.rangePointer(readStart, chunkEnd - readStart);
        for (qint64 e = chunkEnd; e > chunkStart; --e) {
            const char *p = base + (e - readStart);
            if (endsAt(base, p, c))
                return false;
            if (endsAt(base, p, o))
                return true;
        }
        chunkEnd = chunkStart;
    }
    return false;
}

} // namespace TextRoutines
