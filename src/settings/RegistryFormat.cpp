// The settings file's text form, read and written by RegistryStore.
#include "settings/RegistryStore.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RegistryStore", text);
}

QString folded(const QString &path)
{
    return path.toCaseFolded();
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// The inverse of readQuoted, without the surrounding quotes, which the caller adds. Line breaks
// have to be escaped because parse splits the file into lines before it looks at quotes.
void appendEscaped(QString &out, const QString &text)
{
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            // Padded to two digits because readQuoted takes exactly two: U+0001 becomes \x01.
            if (isControl(c))
                out += QLatin1String("\\x") + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
            else
                out += c;
        }
    }
}

// Gives 0 to 15, or -1 for a character that is no hex digit; 0 is a valid digit, so callers test
// for a negative result.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads a quoted, escaped text starting at line[pos] == '"'; pos ends after the closing quote.
bool readQuoted(QStringView line, qsizetype &pos, QString &out)
{
    if (pos >= line.size() || line[pos] != u'"')
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return true;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the text is broken.
        if (++pos >= line.size())
            return false;
        switch (line[pos].unicode()) {
        case '\\': out += u'\\'; break;
        case '"': out += u'"'; break;
        case 'r': out += u'\r'; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'x': {
            // pos is on the 'x', and both digits must still lie within the line.
            if (pos + 2 >= line.size())
                return false;
            const int high = hexDigit(line[pos + 1]);
            const int low = hexDigit(line[pos + 2]);
            if (high < 0 || low < 0)
                return false;
            // For \x1F the digits are 1 and 15, giving 1 * 16 + 15 = 31. pos then moves to the
            // second digit, and the loop's own step goes past it.
            out += QChar(char16_t(high * 16 + low));
            pos += 2;
            break;
        }
        // An unknown escape fails the whole text, so a value is never taken over in altered form.
        default:
            return false;
        }
    }
    // The line ended before a closing quote.
    return false;
}

void skipSpaces(QStringView line, qsizetype &pos)
{
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
}

} // namespace

// --- the file format ------------------------------------------------------------------------
//
//   [Software\Veltrano\General]
//   "Font Name"="DejaVu Sans Mono"
//   "Style"=dword:0000000a
//
// UTF-8; blank lines and lines starting with ';' are ignored. A line that does not parse (or is
// not UTF-8) is skipped and makes the file count as damaged; the lines around it still count, so
// one bad line costs that line only. Values after a bad section line have no key and go with it.

bool RegistryStore::parse(const QByteArray &data, Tree &tree, QString *error)
{
    QList<int> bad;
    int current = -1;
    // Splitting the bytes before decoding works because no byte of a multi-byte UTF-8 character
    // equals '\n'.
    const QList<QByteArray> rawLines = data.split('\n');
    for (int n = 0; n < rawLines.size(); ++n) {
        // A new decoder for each line keeps a decoding error from carrying over to the next line.
        QStringDecoder decoder(QStringConverter::Utf8);
        // Trimming also drops the '\r' of a CRLF ending; spaces that belong to a name or text are
        // inside its quotes and stay.
        const QString line = QString(decoder.decode(rawLines.at(n))).trimmed();
        if (decoder.hasError()) {
            bad << n + 1;
            continue;
        }
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) {
                // Without this, the values that follow would land in the section before.
                current = -1;
                bad << n + 1;
                continue;
            }
            // An index and not a pointer, since adding keys can move the vector's elements. "[]"
            // gives an empty path, which is the root key.
            current = ensureKey(tree, normalizedPath(line.mid(1, line.size() - 2)));
            continue;
        }
        if (current < 0) {
            bad << n + 1;
            continue;
        }
        Value value;
        qsizetype pos = 0;
        if (!readQuoted(line, pos, value.name)) {
            bad << n + 1;
            continue;
        }
        skipSpaces(line, pos);
        if (pos >= line.size() || line[pos] != u'=') {
            bad << n + 1;
            continue;
        }
        ++pos;
        skipSpaces(line, pos);
        const QStringView rest = QStringView(line).mid(pos);
        if (rest.startsWith(u'"')) {
            qsizetype at = 0;
            // The closing quote must end the line: "a"b is rejected even though its quoted part
            // reads well.
            if (!readQuoted(rest, at, value.text) || at != rest.size()) {
                bad << n + 1;
                continue;
            }
            value.type = ValueType::String;
        } else if (rest.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
            const QStringView digits = rest.mid(6);
            // The digits are checked first because toUInt alone would also take forms such as a
            // "0x" prefix. One to eight digits always fit 32 bits, so "dword:a" reads as 10 and
            // nine digits make the line bad.
            bool ok = digits.size() >= 1 && digits.size() <= 8
                && std::all_of(digits.begin(), digits.end(), [](QChar c) { return hexDigit(c) >= 0; });
            value.number = ok ? digits.toUInt(&ok, 16) : 0;
            if (!ok) {
                bad << n + 1;
                continue;
            }
            value.type = ValueType::Integer;
        } else {
            bad << n + 1;
            continue;
        }
        Key &key = tree.keys[current];
        // A name that occurs twice, in whatever case, keeps its first position and takes the later
        // line's value. The name index stays right because both spellings fold to the same entry.
        const qsizetype i = findValue(key, value.name);
        if (i < 0)
            appendValue(key, value);
        else
            key.values[i] = value;
    }
    if (bad.isEmpty())
        return true;
    // *error is set only when some line was bad; load takes a non-empty error as the sign of
    // damage.
    QStringList numbers;
    for (int line : bad)
        numbers << QString::number(line);
    *error = bad.size() == 1 ? tr("line %1 is not understood").arg(numbers.constFirst())
                             : tr("lines %1 are not understood").arg(numbers.join(QLatin1String(", ")));
    return false;
}

QByteArray RegistryStore::serialize(const Tree &tree)
{
    // Ancestors with no values of their own are implied by their subkeys and need no section.
    QSet<QString> parents;
    // Collects the direct parent of each key: for A\B\C that is A\B, and for a top-level key it is
    // the root's empty path. ensureKey creates the ancestors as keys too, so A gets in through
    // A\B.
    for (const Key &k : tree.keys) {
        const qsizetype cut = k.path.lastIndexOf(u'\\');
        if (!k.path.isEmpty())
            parents.insert(cut < 0 ? QString() : folded(k.path.left(cut)));
    }
    std::vector<const Key *> keys;
    for (const Key &k : tree.keys) {
        // A key with neither values nor subkeys still gets a section, as nothing else in the file
        // would bring it back.
        if (!k.values.isEmpty() || !parents.contains(folded(k.path)))
            keys.push_back(&k);
    }
    // The tree holds keys in the order they were created; sorting makes the file's section order
    // independent of that. Only pointers are sorted, so the tree stays as it is and its index
    // remains valid.
    std::sort(keys.begin(), keys.end(), [](const Key *a, const Key *b) {
        return QString::compare(a->path, b->path, Qt::CaseInsensitive) < 0;
    });

    QString out;
    for (const Key *k : keys) {
        if (!out.isEmpty())
            out += u'\n';
        out += u'[' + k->path + QLatin1String("]\n");
        for (const Value &v : k->values) {
            out += u'"';
            appendEscaped(out, v.name);
            out += QLatin1String("\"=");
            if (v.type == ValueType::Integer) {
                // Eight digits cover all 32 bits: 10 is written as 0000000a, and -1, held
                // unsigned, as ffffffff.
                out += QStringLiteral("dword:%1").arg(v.number, 8, 16, QLatin1Char('0'));
            } else {
                out += u'"';
                appendEscaped(out, v.text);
                out += u'"';
            }
            out += u'\n';
        }
    }
    return out.toUtf8();
}
