/*
 * Builds PhpSymbol values from the engine's JSON objects and derives the texts that callers show
 * for them. fromJson() reads the one-letter keys and turns the kind's name into a flag through the
 * same table that kindName() reads the other way, so the names in that table are part of the
 * engine's format. The other methods compute their result from the symbol's fields on every call
 * and keep nothing.
 */
#include "phpintel/PhpSymbols.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

struct KindName
{
    PhpSymbol::Kind kind;
    const char *name;
};

constexpr KindName kKindNames[] = {
    {PhpSymbol::Namespace, "namespace"}, {PhpSymbol::Class, "class"},       {PhpSymbol::Interface, "interface"},
    {PhpSymbol::Trait, "trait"},         {PhpSymbol::Enum, "enum"},         {PhpSymbol::Function, "function"},
    {PhpSymbol::Method, "method"},       {PhpSymbol::Property, "property"}, {PhpSymbol::Constant, "constant"},
    {PhpSymbol::EnumCase, "case"},       {PhpSymbol::ClassConstant, "class constant"},
    {PhpSymbol::Import, "import"},
};

// A value that is no array, a missing key included, gives an empty list.
QStringList strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &item : value.toArray())
        list.append(item.toString());
    return list;
}

} // namespace

QString PhpSymbol::qualifiedName() const
{
    if (container.isEmpty())
        return name;
    // A member "total" of "Shop\Model\Product" gives "Shop\Model\Product::total"; a class
    // "Product" in "Shop\Model" gives "Shop\Model\Product".
    return container + (isMember() ? QLatin1String("::") : QLatin1String("\\")) + name;
}

QString PhpSymbol::docText() const
{
    QStringView text(doc);
    if (text.startsWith(u"/**"))
        text = text.mid(3);
    if (text.endsWith(u"*/"))
        text.chop(2);
    QStringList lines;
    for (QStringView line : text.split(u'\n')) {
        line = line.trimmed();
        // One "*" and one space go: "   * Price" becomes "Price", while deeper indentation after
        // the star, as in a code sample, stays.
        if (line.startsWith(u'*'))
            line = line.mid(1);
        if (line.startsWith(u' '))
            line = line.mid(1);
        lines.append(line.toString());
    }
    // The lines that held the markers are blank by now; blank lines between paragraphs are kept.
    while (!lines.isEmpty() && lines.constFirst().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

bool PhpSymbol::isStatic() const
{
    // Constants and enum cases are reached through the class, as static members are.
    return kind == ClassConstant || kind == EnumCase || modifiers.split(u' ').contains(QLatin1String("static"));
}

QString PhpSymbol::kindName(Kind kind)
{
    for (const KindName &k : kKindNames) {
        if (k.kind == kind)
            return QLatin1String(k.name);
    }
    return QString();
}

unsigned PhpSymbol::kindFromName(const QString &name)
{
    for (const KindName &k : kKindNames) {
        if (name == QLatin1String(k.name))
            return k.kind;
    }
    // The flags start at 1, so 0 matches no kind.
    return 0;
}

PhpSymbol PhpSymbol::fromJson(const QJsonObject &object, const QString &file)
{
    PhpSymbol symbol;
    symbol.kind = Kind(kindFromName(object.value(QLatin1String("k")).toString()));
    symbol.name = object.value(QLatin1String("n")).toString();
    symbol.container = object.value(QLatin1String("c")).toString();
    symbol.file = file;
    symbol.line = object.value(QLatin1String("l")).toInt();
    symbol.column = object.value(QLatin1String("o")).toInt();
    // Without an end line the declaration covers just its own line.
    symbol.endLine = object.value(QLatin1String("e")).toInt(symbol.line);
    symbol.signature = object.value(QLatin1String("s")).toString();
    symbol.doc = object.value(QLatin1String("d")).toString();
    symbol.modifiers = object.value(QLatin1String("m")).toString();
    symbol.extends = strings(object.value(QLatin1String("x")));
    symbol.implements = strings(object.value(QLatin1String("i")));
    symbol.traits = strings(object.value(QLatin1String("t")));
    return symbol;
}
