#include "phpintel/PhpCodeContext.h"

#include <QRegularExpression>

namespace PhpCodeContext {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isQualifiedByte(char c)
{
    return isNameByte(c) || c == '\\';
}

qsizetype skipSpaceBack(QByteArrayView text, qsizetype at)
{
    while (at > 0 && isSpace(text[at - 1]))
        --at;
    return at;
}

qsizetype skipSpaceForward(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The word (letters, digits, "_" and backslashes) ending at end.
qsizetype wordStartBefore(QByteArrayView text, qsizetype end)
{
    qsizetype start = end;
    while (start > 0 && isQualifiedByte(text[start - 1]))
        --start;
    return start;
}

QString latin(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes);
}

// Fills the role and the receiver from what stands before start and after end.
void classify(QByteArrayView text, NameAt &at)
{
    const qsizetype after = skipSpaceForward(text, at.end);
    at.called = after < text.size() && text[after] == '(';
    if (at.start > 0 && text[at.start - 1] == '$') {
        at.role = NameAt::Variable;
        return;
    }
    const qsizetype before = skipSpaceBack(text, at.start);
    if (before >= 2 && text[before - 1] == '>' && text[before - 2] == '-') {
        at.role = NameAt::Member;
        qsizetype r = skipSpaceBack(text, before - (before >= 3 && text[before - 3] == '?' ? 3 : 2));
        const qsizetype rs = wordStartBefore(text, r);
        if (rs < r && rs > 0 && text[rs - 1] == '$') {
            at.receiver = QLatin1Char('$') + latin(text.sliced(rs, r - rs));
            at.receiverStart = rs - 1;
        }
        return;
    }
    if (before >= 2 && text[before - 1] == ':' && text[before - 2] == ':') {
        at.role = NameAt::StaticMember;
        const qsizetype r = skipSpaceBack(text, before - 2);
        const qsizetype rs = wordStartBefore(text, r);
        if (rs < r) {
            const bool variable = rs > 0 && text[rs - 1] == '$';
            at.receiver = (variable ? QStringLiteral("$") : QString()) + latin(text.sliced(rs, r - rs));
            at.receiverStart = variable ? rs - 1 : rs;
        }
        return;
    }
    if (after + 1 < text.size() && text[after] == ':' && text[after + 1] == ':') {
        at.role = NameAt::ClassRef;
        return;
    }
    const qsizetype ks = wordStartBefore(text, before);
    const QByteArrayView keyword = text.sliced(ks, before - ks);
    const auto is = [&](const char *word) { return keyword.compare(QByteArrayView(word), Qt::CaseInsensitive) == 0; };
    if (is("new") || is("extends") || is("implements") || is("instanceof") || is("insteadof"))
        at.role = NameAt::ClassRef;
    else if (at.called || is("function"))
        at.role = NameAt::Call;
    else
        at.role = NameAt::Name;
}

} // namespace

bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
        || static_cast<unsigned char>(c) >= 0x80;
}

NameAt nameAt(QByteArrayView text, qsizetype position)
{
    NameAt at;
    position = std::clamp<qsizetype>(position, 0, text.size());
    qsizetype start = position, end = position;
    while (end < text.size() && isQualifiedByte(text[end]))
        ++end;
    start = wordStartBefore(text, position);
    // A name ends with a letter: "Shop\" of "Shop\Cart" is not one name, the part after is.
    while (end > start && text[end - 1] == '\\')
        --end;
    if (start == end || (text[start] >= '0' && text[start] <= '9'))
        return at;
    at.start = start;
    at.end = end;
    at.name = latin(text.sliced(start, end - start));
    classify(text, at);
    return at;
}

NameAt prefixAt(QByteArrayView text, qsizetype position)
{
    NameAt at;
    position = std::clamp<qsizetype>(position, 0, text.size());
    qsizetype start = position;
    while (start > 0 && isNameByte(text[start - 1]))
        --start;
    at.start = start;
    at.end = position;
    at.name = latin(text.sliced(start, position - start));
    classify(text, at);
    return at;
}

QString variableClass(QByteArrayView text, qsizetype scopeStart, qsizetype position, const QString &variable)
{
    scopeStart = std::clamp<qsizetype>(scopeStart, 0, text.size());
    position = std::clamp<qsizetype>(position, scopeStart, text.size());
    const QString scope = QString::fromUtf8(text.sliced(scopeStart, position - scopeStart));
    const QString name = QRegularExpression::escape(variable.mid(1));
    static const QString typeName = QStringLiteral(R"(\\?[A-Za-z_\x{80}-\x{10FFFF}][\w\\]*)");
    const QRegularExpression assigned(QStringLiteral(R"(\$%1\s*=\s*new\s+(%2))").arg(name, typeName));
    QString found;
    for (auto it = assigned.globalMatch(scope); it.hasNext();)
        found = it.next().captured(1);
    if (!found.isEmpty())
        return found;
    // A typed parameter of the function the scope begins with: "?Cart &$cart", "Cart|null $cart".
    const qsizetype header = scope.indexOf(QLatin1Char('{'));
    const QString head = header < 0 ? scope : scope.left(header);
    const QRegularExpression typed(QStringLiteral(R"((?:^|[(,])\s*(?:(?:public|protected|private|readonly)\s+)*\??(%2)(?:\s*\|\s*null)?\s*&?\s*(?:\.\.\.)?\s*\$%1\b)")
                                       .arg(name, typeName));
    const QRegularExpressionMatch m = typed.match(head);
    return m.hasMatch() ? m.captured(1) : QString();
}

Scope scopeAt(QByteArrayView text, qsizetype position)
{
    Scope scope;
    position = std::clamp<qsizetype>(position, 0, text.size());
    // Only the statements that begin a line with "namespace" or "use" are read: a byte scan, so
    // that the names of a long file are found fast.
    static const QRegularExpression ns(QStringLiteral(R"(^namespace\s+([\w\\]+)\s*[;{])"));
    static const QRegularExpression use(
        QStringLiteral(R"(^use\s+(function\s+|const\s+)?\\?([\w\\]+)(?:\s+as\s+(\w+))?\s*;)"));
    const auto startsWord = [&](qsizetype at, QByteArrayView word) {
        return text.size() - at > word.size() && text.sliced(at, word.size()) == word && isSpace(text[at + word.size()]);
    };
    qsizetype at = 0;
    while (at < position) {
        qsizetype next = text.indexOf('\n', at);
        if (next < 0 || next > position)
            next = position;
        qsizetype s = at;
        while (s < next && (text[s] == ' ' || text[s] == '\t'))
            ++s;
        const bool isNs = startsWord(s, "namespace");
        // An import stands at the start of its line; an indented "use" is a class's trait.
        if (isNs || (s == at && startsWord(s, "use"))) {
            const qsizetype semicolon = text.indexOf(';', s);
            const qsizetype brace = isNs ? text.indexOf('{', s) : -1;
            qsizetype stop = semicolon < 0 ? brace : (brace < 0 ? semicolon : std::min(semicolon, brace));
            if (stop >= 0 && stop - s < 4096) {
                const QString statement = QString::fromUtf8(text.sliced(s, stop + 1 - s));
                if (isNs) {
                    const QRegularExpressionMatch m = ns.match(statement);
                    if (m.hasMatch()) {
                        scope.ns = m.captured(1);
                        scope.imports.clear();   // every namespace has imports of its own
                    }
                } else if (const QRegularExpressionMatch m = use.match(statement); m.hasMatch()) {
                    const QString kind = m.captured(1).trimmed();
                    const QString qualified = m.captured(2);
                    const QString alias = m.captured(3).isEmpty() ? qualified.section(QLatin1Char('\\'), -1) : m.captured(3);
                    scope.imports.insert((kind.isEmpty() ? QString() : kind + QLatin1Char(' ')) + alias.toLower(), qualified);
                }
            }
        }
        at = next + 1;
    }
    return scope;
}

QStringList candidates(const QString &name, const Scope &scope, bool functionOrConstant)
{
    if (name.startsWith(QLatin1Char('\\')))
        return {name.mid(1)};
    if (name.startsWith(QLatin1String("namespace\\"), Qt::CaseInsensitive)) {
        const QString rest = name.mid(10);
        return {scope.ns.isEmpty() ? rest : scope.ns + QLatin1Char('\\') + rest};
    }
    const qsizetype slash = name.indexOf(QLatin1Char('\\'));
    const QString first = (slash < 0 ? name : name.left(slash)).toLower();
    const QString rest = slash < 0 ? QString() : name.mid(slash);
    QStringList names;
    if (slash < 0 && functionOrConstant) {
        for (const char *kind : {"function ", "const "}) {
            const QString imported = scope.imports.value(QLatin1String(kind) + first);
            if (!imported.isEmpty())
                names << imported;
        }
    }
    if (slash >= 0 || !functionOrConstant) {
        const QString imported = scope.imports.value(first);
        if (!imported.isEmpty())
            names << imported + rest;
    }
    names << (scope.ns.isEmpty() ? name : scope.ns + QLatin1Char('\\') + name);
    if (slash < 0 && functionOrConstant && !scope.ns.isEmpty())
        names << name;
    names.removeDuplicates();
    return names;
}

qsizetype offsetOf(QByteArrayView text, int line, int column)
{
    qsizetype at = 0;
    for (int l = 1; l < line && at < text.size(); ++l) {
        const qsizetype next = text.indexOf('\n', at);
        if (next < 0)
            return text.size();
        at = next + 1;
    }
    return std::min(text.size(), at + std::max(0, column));
}

} // namespace PhpCodeContext
