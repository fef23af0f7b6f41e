/*
 * Answers completion and parameter hints from the open document and the project's index, both
 * reached through PhpNavigation. globalNames() merges the two into a sorted list and caches it
 * until a signal raises m_generation. membersBefore() and callSignature() are not cached: they
 * read the code around a position in the document's current text, then let the resolver find the
 * members or functions meant there.
 */
#include "phpintel/ProjectCompletion.h"

#include "base/Host.h"
#include "phpintel/PhpNavigation.h"
#include "phpintel/PhpProjectIndex.h"
#include "phpintel/PhpResolver.h"

#include <QSet>

#include <algorithm>

namespace {

// Enum cases, global constants and class constants share the kind "constant"; the other symbols
// keep their own kind's name.
ProjectNames::Name nameOf(const PhpSymbol &symbol)
{
    QString kind;
    if (PhpSymbol::ClassLikes.testFlag(symbol.kind))
        kind = PhpSymbol::kindName(symbol.kind);
    else if (symbol.kind == PhpSymbol::EnumCase || symbol.kind == PhpSymbol::Constant || symbol.kind == PhpSymbol::ClassConstant)
        kind = QStringLiteral("constant");
    else
        kind = PhpSymbol::kindName(symbol.kind);
    QString signature = symbol.signature;
    if (signature.isEmpty())
        signature = symbol.kind == PhpSymbol::Property ? QLatin1Char('$') + symbol.name : symbol.name;
    return {symbol.name, signature, kind};
}

} // namespace

// The three signals mark changes in the symbols behind the names. They only raise the counter; the
// list is rebuilt when globalNames() is next called.
ProjectCompletion::ProjectCompletion(Host *host, PhpNavigation *navigation)
    : QObject(navigation), m_host(host), m_navigation(navigation)
{
    connect(navigation->index(), &PhpProjectIndex::updated, this, [this] { ++m_generation; });
    connect(navigation->index(), &PhpProjectIndex::loaded, this, [this] { ++m_generation; });
    connect(navigation, &PhpNavigation::symbolsRead, this, [this] { ++m_generation; });
}

QList<ProjectNames::Name> ProjectCompletion::globalNames() const
{
    // Called ahead of the cache check, so it also runs when the cached list is returned.
    m_navigation->openProject();
    if (m_namesGeneration == m_generation)
        return m_names;
    const PhpSymbol::Kinds kinds = PhpProjectIndex::defaultKinds();
    // The document's symbols go first: of two with the same key the first is kept, so the
    // document's declaration wins over the index's.
    PhpSymbolList symbols = m_navigation->documentSymbols();
    symbols.removeIf([&](const PhpSymbol &s) { return !(kinds & s.kind); });
    symbols << m_navigation->index()->symbols(kinds);
    QList<Name> names;
    names.reserve(symbols.size());
    QSet<QString> seen;
    for (const PhpSymbol &symbol : std::as_const(symbols)) {
        // One row a name: a function declared twice (under "if (!function_exists(...))") once.
        const QString key = PhpSymbol::kindName(symbol.kind) + QLatin1Char(' ') + symbol.name.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        names << nameOf(symbol);
    }
    std::stable_sort(names.begin(), names.end(), [](const Name &a, const Name &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    m_names = names;
    m_namesGeneration = m_generation;
    return m_names;
}

// No value means that members do not apply or could not be found; an empty list means they were
// found but none may be offered here.
std::optional<QList<ProjectNames::Name>> ProjectCompletion::membersBefore(qint64 position)
{
    if (!m_navigation->documentIsPhp())
        return std::nullopt;
    const PhpCodeContext::NameAt prefix = PhpCodeContext::prefixAt(m_navigation->documentText(), position);
    if (prefix.role != PhpCodeContext::NameAt::Member && prefix.role != PhpCodeContext::NameAt::StaticMember)
        return std::nullopt;
    const PhpResolver resolver = m_navigation->resolver();
    const auto members = resolver.membersOf(prefix, PhpSymbol::Kinds(PhpSymbol::Members));
    if (!members)
        return std::nullopt;
    // Outside its class only a class's public members are reached.
    const QString receiver = prefix.receiver.toLower();
    // Judged by the receiver's text alone, in lower case because PHP takes "SELF::" for "self::".
    // A variable holding an object of the same class counts as outside.
    const bool inside = receiver == QLatin1String("$this") || receiver == QLatin1String("self")
                        || receiver == QLatin1String("static") || receiver == QLatin1String("parent");
    QList<Name> names;
    QSet<QString> seen;
    for (const PhpSymbol &symbol : *members) {
        const QStringList modifiers = symbol.modifiers.split(QLatin1Char(' '));
        if (!inside && (modifiers.contains(QLatin1String("private")) || modifiers.contains(QLatin1String("protected"))))
            continue;
        // PHP calls the magic methods itself ("__construct", "__get").
        if (symbol.kind == PhpSymbol::Method && symbol.name.startsWith(QLatin1String("__")))
            continue;
        // "Cart::" reaches the class's constants and static members; "parent::" its methods too.
        if (prefix.role == PhpCodeContext::NameAt::StaticMember && receiver != QLatin1String("parent")
            && receiver != QLatin1String("self") && receiver != QLatin1String("static") && !symbol.isStatic())
            continue;
        // After "->" a property is written without its "$"; after "::" a static one with it.
        Name name = nameOf(symbol);
        // The "$" also enters the key below, so a static property "$count" and a constant "count"
        // both stay in the list.
        if (symbol.kind == PhpSymbol::Property && prefix.role == PhpCodeContext::NameAt::StaticMember)
            name.name.prepend(QLatin1Char('$'));
        // The first member of a name wins, in the order membersOf() gives them.
        if (seen.contains(name.name.toLower()))
            continue;
        seen.insert(name.name.toLower());
        names << name;
    }
    // By name, a static property's "$" aside.
    const auto bare = [](const QString &name) { return QStringView(name).mid(name.startsWith(QLatin1Char('$')) ? 1 : 0); };
    std::stable_sort(names.begin(), names.end(), [&](const Name &a, const Name &b) {
        return bare(a.name).compare(bare(b.name), Qt::CaseInsensitive) < 0;
    });
    return names;
}

namespace {

// The hint shows the parameters: a return type after them is left out.
QString parametersOf(const QString &signature)
{
    // The last ")" is taken because a default may hold its own: "wp_parse_args($args, $defaults =
    // array())" stays whole, and "total(int $qty = 1): float" becomes "total(int $qty = 1)". Text
    // without a ")" comes back unchanged.
    const qsizetype close = signature.lastIndexOf(QLatin1Char(')'));
    return close < 0 ? signature : signature.left(close + 1);
}

} // namespace

// The role of the name at the position picks the lookup: a method after "->" or "::", the
// constructor for a class name, otherwise a function. An empty string means there is no hint to
// show.
QString ProjectCompletion::callSignature(qint64 namePosition, const QString &name)
{
    if (!m_navigation->documentIsPhp())
        return {};
    const PhpResolver resolver = m_navigation->resolver();
    const PhpCodeContext::NameAt at = PhpCodeContext::nameAt(m_navigation->documentText(), namePosition);
    if (at.role == PhpCodeContext::NameAt::Member || at.role == PhpCodeContext::NameAt::StaticMember) {
        if (const auto members = resolver.membersOf(at, PhpSymbol::Kinds(PhpSymbol::Method))) {
            for (const PhpSymbol &symbol : *members) {
                // PHP method names ignore case, so "->Total(" finds "total".
                if (symbol.name.compare(name, Qt::CaseInsensitive) == 0)
                    return parametersOf(symbol.signature);
            }
        }
        // Stops here instead of trying the functions, where an unrelated one of the same name
        // could supply the wrong parameters.
        return {};
    }
    if (at.role == PhpCodeContext::NameAt::ClassRef) {
        // "new Cart(": the parameters of its constructor.
        PhpCodeContext::NameAt constructor = at;
        // The class name is recast as the receiver of a static access: "new Cart(" looks up the
        // methods as "Cart::" would, and the constructor is picked from them.
        constructor.role = PhpCodeContext::NameAt::StaticMember;
        constructor.receiver = at.name;
        if (const auto members = resolver.membersOf(constructor, PhpSymbol::Kinds(PhpSymbol::Method))) {
            for (const PhpSymbol &symbol : *members) {
                if (symbol.name.compare(QLatin1String("__construct"), Qt::CaseInsensitive) == 0)
                    return parametersOf(symbol.signature);
            }
        }
        return {};
    }
    const PhpSymbolList found = resolver.lookUp(name, namePosition, PhpSymbol::Kinds(PhpSymbol::Function));
    // With several functions of the name, the first one found gives the hint.
    return found.isEmpty() ? QString() : parametersOf(found.constFirst().signature);
}
