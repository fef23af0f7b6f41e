#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

class QJsonObject;

// One declaration in PHP code, as the engine's tokenizer found it.
struct PhpSymbol
{
    enum Kind : unsigned {
        Namespace = 1u << 0,
        Class = 1u << 1,
        Interface = 1u << 2,
        Trait = 1u << 3,
        Enum = 1u << 4,
        Function = 1u << 5,
        Method = 1u << 6,
        Property = 1u << 7,
        Constant = 1u << 8,   // const and define() outside classes
        EnumCase = 1u << 9,
        ClassConstant = 1u << 10,
        // A use statement's name: name the alias, signature the name it stands for, modifiers
        // "function" or "const" for those imports. Not a declaration: the index's lookups
        // leave it out; resolveIn() applies it.
        Import = 1u << 11,
    };
    Q_DECLARE_FLAGS(Kinds, Kind)
    static constexpr Kinds ClassLikes = Kinds::fromInt(Class | Interface | Trait | Enum);
    static constexpr Kinds Members = Kinds::fromInt(Method | Property | ClassConstant | EnumCase);
    // What the Symbols panel lists: everything but the imports.
    static constexpr Kinds Declarations = Kinds::fromInt((1u << 11) - 1);

    Kind kind = Function;
    // As declared; a property without its "$" ("posts" for "$posts").
    QString name;
    // The namespace of a namespace-level declaration ("" for the global one, "Shop\\Model"), the
    // qualified class of a member ("Shop\\Model\\Product"); a define() belongs to the namespace
    // its name gives.
    QString container;
    // The file, absolute; for a document's text, the name it was read under.
    QString file;
    int line = 0;       // 1-based, of the name
    int column = 0;     // 0-based, in UTF-8 bytes from the start of the line, of the name
    int endLine = 0;    // the last line of its body (namespace, class-likes, functions, methods)
    // What a parameter hint shows: "wp_parse_args($args, $defaults = array())",
    // "total(int $qty = 1): float", "class Product extends Entity implements Priced",
    // "public static ?int $price", "TAX = 0.2"; at most about 240 characters, then "...".
    QString signature;
    QString doc;        // the doc comment before it ("/** ... */"), as written
    QString modifiers;  // "public static", "abstract", "final protected"
    // Class-likes: what they extend (an interface may extend several), implement and use, as
    // qualified names resolved against the file's namespace and imports.
    QStringList extends;
    QStringList implements;
    QStringList traits;

    // "Shop\\Model\\Product", "wp_parse_args", "Shop\\Model\\Product::total".
    QString qualifiedName() const;
    bool isMember() const { return Members.testFlag(kind); }
    // The doc comment's text without its markers: "/**", "*/" and each line's leading "*" gone,
    // lines kept ("Price with tax.\n\n@param int $qty").
    QString docText() const;
    bool isStatic() const;

    // The engine's name of a kind ("class", "case", "class constant", ...) and back (0 for none).
    static QString kindName(Kind kind);
    static unsigned kindFromName(const QString &name);
    // One declaration of the engine's JSON answer.
    static PhpSymbol fromJson(const QJsonObject &object, const QString &file);

    bool operator==(const PhpSymbol &other) const = default;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(PhpSymbol::Kinds)

using PhpSymbolList = QList<PhpSymbol>;

// The declarations of one file read from the disk; error says why it could not be read (the
// declarations are empty then).
struct PhpFileSymbols
{
    QString file;
    PhpSymbolList symbols;
    QString error;
};

// A use of a name in a file (Find References): where, and the line's text.
struct PhpReference
{
    QString file;
    int line = 0;       // 1-based
    int column = 0;     // 0-based, in UTF-8 bytes from the start of the line
    QString lineText;
    // In a string literal that holds only the name (a callback: add_action('init', 'name')).
    bool inString = false;
};
