// The mimeapps.list editor behind "use Veltrano as the default viewer": the user's list is any
// text at all, and making us the default of some types must keep every other line as it was,
// leave our id first for each type, and change nothing more when done twice.
#include "prefs/FileTypes.h"

#include "FuzzSupport.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace {

const QByteArray kGroup = "[Default Applications]";

// The lines of a list, a final line break not counting as one more line.
QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    if (text.isEmpty() || text.endsWith('\n'))
        lines.removeLast();
    return lines;
}

// The key of a "key=value" line, empty for other lines.
QByteArray keyOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    const qsizetype eq = trimmed.indexOf('=');
    return trimmed.startsWith('#') || eq < 0 ? QByteArray() : trimmed.left(eq).trimmed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the types, as the check boxes of the File Types page would.
    QStringList mimeTypes;
    QList<QByteArray> keys;
    for (int i = 0; i < FileTypes::types().size(); ++i) {
        if (data[0] & (1 << (i % 8))) {
            for (const QString &type : FileTypes::types().at(i).mimeTypes) {
                mimeTypes << type;
                keys << type.toUtf8();
            }
        }
    }
    const QByteArray text = Fuzz::bytes(data + 1, size - 1);
    const QString id = FileTypes::desktopId();
    const QByteArray edited = FileTypes::withDefault(text, mimeTypes, id);
    if (FileTypes::withDefault(edited, mimeTypes, id) != edited)
        std::abort();   // done twice changes nothing more

    // Every line that is not one of the types' own stays, in its order; what is added is at most
    // the group (after a blank line) when the list had none.
    QList<QByteArray> before, after;
    bool hadGroup = false;
    for (const QByteArray &line : linesOf(text)) {
        hadGroup = hadGroup || line.trimmed() == kGroup;
        if (!keys.contains(keyOf(line)))
            before << line;
    }
    for (const QByteArray &line : linesOf(edited)) {
        if (!keys.contains(keyOf(line)))
            after << line;
    }
    if (!hadGroup) {
        const QList<QByteArray> original = linesOf(text);
        if (!original.isEmpty() && !original.constLast().trimmed().isEmpty())
            before << QByteArray();
        before << kGroup;
    }
    if (after != before)
        std::abort();

    // In the group, the first line of each type names us first.
    const QList<QByteArray> lines = linesOf(edited);
    qsizetype group = -1;
    for (qsizetype i = 0; i < lines.size() && group < 0; ++i) {
        if (lines[i].trimmed() == kGroup)
            group = i;
    }
    for (const QByteArray &key : keys) {
        qsizetype i = group + 1;
        for (; group >= 0 && i < lines.size() && !lines[i].trimmed().startsWith('['); ++i) {
            if (keyOf(lines[i]) == key)
                break;
        }
        if (group < 0 || i >= lines.size() || keyOf(lines[i]) != key
            || !lines[i].trimmed().mid(lines[i].trimmed().indexOf('=') + 1).startsWith(id.toUtf8() + ';'))
            std::abort();
    }
    return 0;
}
