/*
 * Turns a name at a position in a document into the declarations it may mean. definitionsAt
 * classifies the name, then either looks it up through the namespace and imports in force there
 * (lookUp), or finds the class of its receiver (receiverClass) and picks among that class's
 * members. Both ways put the document's symbols first and let them stand in for the index's
 * entries of the same file. An empty result or nullopt means unknown, not an error. The text is
 * held as a view and the index as a plain pointer, so both must outlive the resolver.
 */
#include "phpintel/PhpResolver.h"

#include "phpintel/PhpProjectIndex.h"

#include <QSet>

using namespace PhpCodeContext;

namespace {

// What is read around a position: imports stand at the top of a file, a function's variables
// within it.
constexpr qsizetype kHead = 256 * 1024;
constexpr qsizetype kBefore = 256 * 1024;

bool sameName(const PhpSymbol &symbol, const QString &qualified)
{
    // PHP tells constants apart by case, but not classes or functions.
    const Qt::CaseSensitivity cs = (symbol.kind == PhpSymbol::Constant || symbol.kind == PhpSymbol::ClassConstant) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return symbol.qualifiedName().compare(qualified, cs) == 0;
}

bool memberNamed(const PhpSymbol &symbol, const QString &name)
{
    const Qt::CaseSensitivity cs = symbol.kind == PhpSymbol::Method ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return symbol.name.compare(name, cs) == 0;
}

} // namespace

PhpResolver::PhpResolver(QByteArrayView text, const QString &fileName, const PhpSymbolList &documentSymbols,
                         const PhpProjectIndex *index)
    : m_text(text), m_file(fileName), m_document(documentSymbols), m_index(index)
{
    // With no symbols given for the document, those the index holds for its file stand in, so that
    // enclosing still has something to search.
    if (m_document.isEmpty() && m_index)
        m_document = m_index->fileSymbols(m_file);
}

void PhpResolver::setLines(std::function<int(qsizetype)> lineOf, std::function<qsizetype(int)> lineStart)
{
    m_lineOf = std::move(lineOf);
    m_lineStart = std::move(lineStart);
}

int PhpResolver::lineOf(qsizetype position) const
{
    // Without the editor's line index every call counts the breaks from the start of the text, and
    // the position is clamped so that the count stays inside it. After two line breaks the answer
    // is 3, as lines count from 1.
    if (m_lineOf)
        return m_lineOf(position);
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    return int(std::count(m_text.begin(), m_text.begin() + position, '\n')) + 1;
}

qsizetype PhpResolver::lineStart(int line) const
{
    return m_lineStart ? m_lineStart(line) : offsetOf(m_text, line, 0);
}

const PhpSymbolList &PhpResolver::ownSymbols() const
{
    return m_document;
}

Scope PhpResolver::scope(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    // Up to 512 KiB the text is read from its start. Beyond that the first 256 KiB, which hold the
    // imports, are joined to the 256 KiB before the position: at 1,000,000 the second piece begins
    // at 737,856. The line break between them keeps the two cut ends from running together as one
    // word, and the window's end takes the position's place.
    if (position <= kHead + kBefore)
        return scopeAt(m_text, position);
    QByteArray window = m_text.first(kHead).toByteArray();
    window += '\n';
    window += m_text.sliced(position - kBefore, kBefore);
    return scopeAt(window, window.size());
}

// The pointer returned points into m_document and lives no longer than this resolver; null means
// no such declaration holds the line. Whole lines are compared, both ends included, never columns.
const PhpSymbol *PhpResolver::enclosing(qsizetype position, unsigned kinds) const
{
    const int line = lineOf(position);
    const PhpSymbol *found = nullptr;
    for (const PhpSymbol &symbol : m_document) {
        if ((symbol.kind & kinds) && symbol.line <= line && line <= symbol.endLine)
            found = &symbol;   // declarations come in their order: a later one that holds the line is inner
    }
    return found;
}

PhpSymbolList PhpResolver::lookUp(const QString &name, qsizetype position, PhpSymbol::Kinds kinds) const
{
    // Asking for any class-like kind turns this off; PHP resolves unqualified functions and
    // constants by other rules than classes.
    const bool functionOrConstant = !(kinds & PhpSymbol::ClassLikes);
    const QStringList names = candidates(name, scope(position), functionOrConstant);
    const auto search = [&](const std::function<bool(const PhpSymbol &)> &matches, const QString &query) {
        PhpSymbolList found;
        for (const PhpSymbol &symbol : m_document) {
            if ((kinds & symbol.kind) && matches(symbol))
                found << symbol;
        }
        // If the document gave no symbols at all, the index's entries for its file are kept, as
        // nothing newer replaces them.
        if (m_index) {
            for (const PhpSymbol &symbol : m_index->find(query, kinds)) {
                // The document's text stands for its file, saved or not.
                if (symbol.file != m_file || m_document.isEmpty())
                    found << symbol;
            }
        }
        return found;
    };
    // The candidates are tried in order and the first with any declaration wins; later ones are
    // not added to it. The index is asked with a leading backslash here, and with the bare short
    // name in the fallback below.
    for (const QString &qualified : names) {
        const PhpSymbolList found = search([&](const PhpSymbol &s) { return sameName(s, qualified); },
                                           QLatin1Char('\\') + qualified);
        if (!found.isEmpty())
            return found;
    }
    // A name the imports do not explain (an include of another namespace, an alias the index
    // does not know): the declarations of that short name anywhere.
    const QString shortName = name.section(QLatin1Char('\\'), -1);
    return search([&](const PhpSymbol &s) { return !s.isMember() && memberNamed(s, shortName); }, shortName);
}

// "static" is treated like "self": the class around the position, not a subclass that may be meant
// at run time. A receiver outside any class gives an empty string.
QString PhpResolver::receiverClass(const QString &receiver, qsizetype position) const
{
    const QString lower = receiver.toLower();
    if (lower == QLatin1String("$this") || lower == QLatin1String("self") || lower == QLatin1String("static")) {
        const PhpSymbol *own = enclosing(position, PhpSymbol::ClassLikes.toInt());
        return own ? own->qualifiedName() : QString();
    }
    if (lower == QLatin1String("parent")) {
        const PhpSymbol *own = enclosing(position, PhpSymbol::ClassLikes.toInt());
        return own ? own->extends.value(0) : QString();
    }
    QString className = receiver;
    if (receiver.startsWith(QLatin1Char('$'))) {
        // Starting at the function's first line keeps variables of the same name in earlier
        // functions out. When the symbols are stale that line may be wrong, so the 256 KiB before
        // the position are read instead.
        const PhpSymbol *function = m_stale ? nullptr : enclosing(position, PhpSymbol::Function | PhpSymbol::Method);
        const qsizetype from = function ? lineStart(function->line) : std::max<qsizetype>(0, position - kBefore);
        // The limit holds inside a long function too: one that begins at 1,000 with the position
        // at 400,000 is read from 137,856.
        className = variableClass(m_text, std::max(from, position - kBefore), position, receiver);
        if (className.isEmpty())
            return {};
    }
    // The class name is as written in the code, so it goes through the imports at the position
    // like any other; of several matches the first is taken.
    const PhpSymbolList found = lookUp(className, position, PhpSymbol::Kinds(PhpSymbol::ClassLikes));
    return found.isEmpty() ? QString() : found.constFirst().qualifiedName();
}

PhpSymbolList PhpResolver::members(const QString &qualifiedClass, PhpSymbol::Kinds kinds) const
{
    PhpSymbolList found;
    QSet<QString> own;
    bool documentHasClass = false;
    for (const PhpSymbol &symbol : m_document) {
        if (PhpSymbol::ClassLikes.testFlag(symbol.kind) && sameName(symbol, qualifiedClass))
            documentHasClass = true;
        if ((kinds & symbol.kind) && symbol.isMember() && symbol.container.compare(qualifiedClass, Qt::CaseInsensitive) == 0) {
            found << symbol;
            own.insert(symbol.name.toLower());
        }
    }
    if (m_index) {
        for (const PhpSymbol &symbol : m_index->members(qualifiedClass, kinds)) {
            // Once the document declares the class, the index's entries for it from this file are
            // out of date; without this test a method deleted in the editor would come back.
            // Members from other files or containers stay, unless the document's class has one of
            // the same name.
            const bool stale = documentHasClass && symbol.file == m_file
                               && symbol.container.compare(qualifiedClass, Qt::CaseInsensitive) == 0;
            if (!stale && !own.contains(symbol.name.toLower()))
                found << symbol;
        }
    }
    return found;
}

// nullopt says the class is unknown, an empty list that it is known but has no members of these
// kinds.
std::optional<PhpSymbolList> PhpResolver::membersOf(const NameAt &name, PhpSymbol::Kinds kinds) const
{
    if ((name.role != NameAt::Member && name.role != NameAt::StaticMember) || name.receiver.isEmpty())
        return std::nullopt;
    // The receiver is resolved where it is written, if that place is known, and otherwise at the
    // member's name.
    const QString cls = receiverClass(name.receiver, name.receiverStart >= 0 ? name.receiverStart : name.start);
    if (cls.isEmpty())
        return std::nullopt;
    // Class constants and enum cases are reached through "::" only, so they are no candidates
    // after "->".
    if (name.role == NameAt::Member)
        kinds &= ~PhpSymbol::Kinds(PhpSymbol::ClassConstant | PhpSymbol::EnumCase);
    return members(cls, kinds);
}

PhpSymbolList PhpResolver::definitionsAt(qsizetype position, NameAt *found) const
{
    // Handed out before the switch, so the caller learns the role even when no declaration is
    // found; findReferences depends on it to choose a kind.
    const NameAt at = nameAt(m_text, position);
    if (found)
        *found = at;
    switch (at.role) {
    case NameAt::None:
    case NameAt::Variable:
        return {};
    case NameAt::Member:
    case NameAt::StaticMember: {
        const PhpSymbol::Kinds kinds = at.called ? PhpSymbol::Kinds(PhpSymbol::Method)
                                                 : PhpSymbol::Kinds(PhpSymbol::Property | PhpSymbol::ClassConstant | PhpSymbol::EnumCase);
        PhpSymbolList named;
        if (const auto members = membersOf(at, kinds)) {
            for (const PhpSymbol &symbol : *members) {
                if (memberNamed(symbol, at.name))
                    named << symbol;
            }
        }
        return named;
    }
    case NameAt::ClassRef:
        return lookUp(at.name, at.start, PhpSymbol::Kinds(PhpSymbol::ClassLikes));
    case NameAt::Call: {
        // A method's own declaration ("function total(" in a class) names that method.
        if (const PhpSymbol *method = enclosing(at.start, PhpSymbol::Method); method && method->line == lineOf(at.start)
            && method->name.compare(at.name, Qt::CaseInsensitive) == 0)
            return {*method};
        return lookUp(at.name, at.start, PhpSymbol::Kinds(PhpSymbol::Function));
    }
    case NameAt::Name:
        break;
    }
    // A bare name may be any of the three, and the first kind that yields something wins. As
    // lookUp ends with a search by short name alone, a class of that name in another namespace
    // comes before a constant in this one.
    PhpSymbolList result = lookUp(at.name, at.start, PhpSymbol::Kinds(PhpSymbol::ClassLikes));
    if (result.isEmpty())
        result = lookUp(at.name, at.start, PhpSymbol::Kinds(PhpSymbol::Constant));
    if (result.isEmpty())
        result = lookUp(at.name, at.start, PhpSymbol::Kinds(PhpSymbol::Function));
    return result;
}
