// The project index's queries: what go to definition, the Symbols panel and completion ask. The
// lookups are made again, once, after the index changed.
#include "phpintel/PhpProjectIndex.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// The tables hold addresses of symbols inside m_files, so code that alters m_files has to set
// m_lookupsStale before the next query, or the queries follow dangling pointers. The flag also
// drops the cached answers of names() and symbols().
void PhpProjectIndex::ensureLookups() const
{
    if (!m_lookupsStale)
        return;
    m_lookupsStale = false;
    m_names.clear();
    m_symbols.clear();
    m_byShortName.clear();
    m_byQualified.clear();
    m_byContainer.clear();
    for (const PhpIndexedFile &file : m_files) {
        for (const PhpSymbol &symbol : file.symbols) {
            // A member is found only through its class, by the key that members() builds from
            // qualifiedName(). Namespaces and imports enter no table, so find() does not return
            // them even when kinds asks for them.
            if (symbol.isMember()) {
                m_byContainer.insert(symbol.container.toLower(), &symbol);
            } else if (symbol.kind != PhpSymbol::Namespace && symbol.kind != PhpSymbol::Import) {
                m_byShortName.insert(symbol.name.toLower(), &symbol);
                m_byQualified.insert(symbol.qualifiedName().toLower(), &symbol);
            }
        }
    }
}

namespace {

// Constants are named with case; their namespace is not.
bool sameCase(const PhpSymbol &symbol, const QString &name)
{
    if (symbol.kind != PhpSymbol::Constant)
        return true;
    // Without a backslash cut is -1 and the whole name is compared; for "Shop\MAX" cut is 4 and
    // "MAX" is compared.
    const qsizetype cut = name.lastIndexOf(u'\\');
    return QStringView(name).mid(cut + 1) == symbol.name;
}

void sortGlobalFirst(PhpSymbolList &list)
{
    // The hash gives its matches in no useful order; sorting by file and line makes the answer
    // repeatable.
    std::stable_sort(list.begin(), list.end(), [](const PhpSymbol &a, const PhpSymbol &b) {
        if (a.container.isEmpty() != b.container.isEmpty())
            return a.container.isEmpty();
        if (a.file != b.file)
            return a.file < b.file;
        return a.line < b.line;
    });
}

} // namespace

PhpSymbolList PhpProjectIndex::find(const QString &name, PhpSymbol::Kinds kinds) const
{
    ensureLookups();
    const QString bare = name.startsWith(u'\\') ? name.mid(1) : name;
    if (bare.isEmpty())
        return {};
    // A leading backslash alone makes a name qualified: "\strlen" is looked up as "strlen" among
    // the qualified names, so it matches only the global one, while plain "strlen" matches in
    // every namespace.
    const bool qualified = bare.contains(u'\\') || name.startsWith(u'\\');
    const auto &table = qualified ? m_byQualified : m_byShortName;
    PhpSymbolList found;
    const QString key = bare.toLower();
    // Entries with equal keys lie next to each other in a QMultiHash, so the walk ends at the
    // first other key.
    for (auto it = table.constFind(key); it != table.cend() && it.key() == key; ++it) {
        const PhpSymbol &symbol = **it;
        // Keys are lower case, so the constants MAX and max share one; sameCase() tells them
        // apart.
        if ((kinds & symbol.kind) && sameCase(symbol, bare))
            found.append(symbol);
    }
    sortGlobalFirst(found);
    return found;
}

PhpSymbolList PhpProjectIndex::resolve(const QString &name, const QString &fromNamespace, PhpSymbol::Kinds kinds) const
{
    if (name.startsWith(u'\\'))
        return find(name, kinds);
    if (!fromNamespace.isEmpty()) {
        // The backslash put in front makes find() take the name as complete, not as a short name
        // to match anywhere.
        const PhpSymbolList inNamespace = find(QStringLiteral("\\") + fromNamespace + u'\\' + name, kinds);
        if (!inNamespace.isEmpty())
            return inNamespace;
    }
    if (!name.contains(u'\\') || fromNamespace.isEmpty()) {
        const PhpSymbolList global = find(QStringLiteral("\\") + name, kinds);
        if (!global.isEmpty())
            return global;
    }
    // An unqualified name now matches in any namespace; one with a backslash is looked up from the
    // root.
    return find(name, kinds);
}

QString PhpProjectIndex::namespaceAt(const PhpSymbolList &fileSymbols, int line)
{
    QString found;
    // Both end lines count as inside, and if several ranges hold the line, the last in the list
    // wins.
    for (const PhpSymbol &symbol : fileSymbols) {
        if (symbol.kind == PhpSymbol::Namespace && symbol.line <= line && line <= symbol.endLine)
            found = symbol.name;
    }
    return found;
}

PhpSymbolList PhpProjectIndex::resolveIn(const PhpSymbolList &fileSymbols, int line, const QString &name,
                                         PhpSymbol::Kinds kinds) const
{
    if (name.startsWith(u'\\'))
        return find(name, kinds);
    const QString ns = namespaceAt(fileSymbols, line);
    // The prefix "namespace\" is 10 characters long and means the current namespace, so imports
    // are passed over: in Shop, "namespace\foo" becomes "\Shop\foo".
    if (name.startsWith(QLatin1String("namespace\\"), Qt::CaseInsensitive))
        return find(QStringLiteral("\\") + (ns.isEmpty() ? QString() : ns + u'\\') + name.mid(10), kinds);
    // rest keeps its backslash so that it can be appended to the import's target. With M imported
    // for Shop\Model, "M\Product" splits into "M" and "\Product" and gives "\Shop\Model\Product".
    const qsizetype cut = name.indexOf(u'\\');
    const QString first = cut < 0 ? name : name.left(cut);
    const QString rest = cut < 0 ? QString() : name.mid(cut);
    PhpSymbolList found;
    for (const PhpSymbol &import : fileSymbols) {
        if (import.kind != PhpSymbol::Import || import.container != ns)
            continue;
        // A class import names the first part of any name; a function or constant import only an
        // unqualified name of its kind. Constants keep their case.
        PhpSymbol::Kinds as;
        // Standing alone, the imported name can only be a class-like; as the first part of a
        // longer name it is a prefix, and what follows may be of any requested kind.
        if (import.modifiers.isEmpty() && import.name.compare(first, Qt::CaseInsensitive) == 0)
            as = cut < 0 ? (kinds & PhpSymbol::ClassLikes) : kinds;
        else if (cut < 0 && import.modifiers == QLatin1String("function") && import.name.compare(name, Qt::CaseInsensitive) == 0)
            as = kinds & PhpSymbol::Function;
        else if (cut < 0 && import.modifiers == QLatin1String("const") && import.name == name)
            as = kinds & PhpSymbol::Constant;
        // as stays empty when the import does not apply or its kind was not asked for.
        if (as)
            found += find(QStringLiteral("\\") + import.signature + rest, as);
    }
    // An import whose target is not indexed finds nothing, and the name is then resolved as if it
    // were not imported.
    if (!found.isEmpty())
        return found;
    return resolve(name, ns, kinds);
}

// Null when no class-like has the name. The pointer is good only until the index changes.
const PhpSymbol *PhpProjectIndex::classLike(const QString &name) const
{
    ensureLookups();
    const QString bare = name.startsWith(u'\\') ? name.mid(1) : name;
    const bool qualified = bare.contains(u'\\') || name.startsWith(u'\\');
    const auto &table = qualified ? m_byQualified : m_byShortName;
    const QString key = bare.toLower();
    const PhpSymbol *best = nullptr;
    for (auto it = table.constFind(key); it != table.cend() && it.key() == key; ++it) {
        if (!((*it)->kind & PhpSymbol::ClassLikes))
            continue;
        // Of several, the global one, then the first by file: the same answer every time.
        if (!best || ((*it)->container.isEmpty() && !best->container.isEmpty())
            || ((*it)->container.isEmpty() == best->container.isEmpty() && (*it)->file < best->file))
            best = *it;
    }
    return best;
}

PhpSymbolList PhpProjectIndex::members(const QString &className, PhpSymbol::Kinds kinds, bool inherited) const
{
    PhpSymbolList found;
    const PhpSymbol *start = classLike(className);
    if (!start)
        return found;
    QSet<QString> visited;
    QSet<QString> seen;   // kind and name of the members found, so that an override hides
    QList<const PhpSymbol *> order{start};
    // Walks the class and its bases level by level. The list grows during the loop, so it is read
    // by index; iterators could be invalidated by append().
    for (qsizetype i = 0; i < order.size(); ++i) {
        const PhpSymbol *cls = order.at(i);
        const QString key = cls->qualifiedName().toLower();
        // A base reached by two paths is listed once, and a cycle such as A extends B extends A
        // ends here.
        if (visited.contains(key))
            continue;
        visited.insert(key);
        QList<const PhpSymbol *> own;
        for (auto it = m_byContainer.constFind(key); it != m_byContainer.cend() && it.key() == key; ++it)
            own.append(*it);
        std::sort(own.begin(), own.end(), [](const PhpSymbol *a, const PhpSymbol *b) {
            return a->file != b->file ? a->file < b->file : a->line < b->line;
        });
        for (const PhpSymbol *member : std::as_const(own)) {
            if (!(kinds & member->kind))
                continue;
            // Methods are named without regard to case; properties and constants with it.
            const QString name = member->kind == PhpSymbol::Method ? member->name.toLower() : member->name;
            // An enum case gets the kind of a class constant in its id, so the two hide each other
            // when they share a name.
            const QString id = QString::number(member->kind == PhpSymbol::EnumCase ? PhpSymbol::ClassConstant : member->kind)
                             + u':' + name;
            if (seen.contains(id))
                continue;
            seen.insert(id);
            found.append(*member);
        }
        if (!inherited)
            break;
        // The order decides what hides what: a trait's member comes before a parent's of the same
        // name, and a parent's before an interface's.
        for (const QStringList *bases : {&cls->traits, &cls->extends, &cls->implements}) {
            for (const QString &base : *bases) {
                // Bases are looked up as qualified names; one that the index does not know is
                // skipped.
                if (const PhpSymbol *next = classLike(QStringLiteral("\\") + base))
                    order.append(next);
            }
        }
    }
    return found;
}

PhpSymbolList PhpProjectIndex::symbols(PhpSymbol::Kinds kinds) const
{
    ensureLookups();
    const auto known = m_symbols.constFind(kinds.toInt());
    if (known != m_symbols.cend())
        return *known;
    // The entry is created first and filled in place, so an empty result is remembered too.
    PhpSymbolList &found = m_symbols[kinds.toInt()];
    QStringList paths = m_files.keys();
    std::sort(paths.begin(), paths.end());
    for (const QString &path : std::as_const(paths)) {
        for (const PhpSymbol &symbol : m_files.value(path).symbols) {
            if (kinds & symbol.kind)
                found.append(symbol);
        }
    }
    return found;
}

QStringList PhpProjectIndex::names(PhpSymbol::Kinds kinds) const
{
    ensureLookups();
    const auto known = m_names.constFind(kinds.toInt());
    if (known != m_names.cend())
        return *known;
    QSet<QString> unique;
    for (const PhpIndexedFile &file : m_files) {
        for (const PhpSymbol &symbol : file.symbols) {
            if (kinds & symbol.kind)
                unique.insert(symbol.name);
        }
    }
    QStringList list(unique.cbegin(), unique.cend());
    std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names differing only in case, such as Foo and foo, both stay in the list; the second
        // comparison gives them a fixed order.
        return c != 0 ? c < 0 : a < b;
    });
    m_names.insert(kinds.toInt(), list);
    return list;
}

PhpSymbolList PhpProjectIndex::fileSymbols(const QString &file) const
{
    // The path is made absolute and cleaned as in refresh(), to match the keys of m_files; an
    // unknown file gives an empty list.
    return m_files.value(QDir::cleanPath(QFileInfo(file).absoluteFilePath())).symbols;
}

int PhpProjectIndex::symbolCount() const
{
    // Counts members, namespaces and imports too, and needs no lookups.
    int count = 0;
    for (const PhpIndexedFile &file : m_files)
        count += int(file.symbols.size());
    return count;
}
