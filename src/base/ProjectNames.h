#pragma once

#include <QList>
#include <QString>

#include <optional>

// What completion asks of the project's PHP declarations. The PHP code intelligence provides it
// as a Host service; completion looks it up (it may be missing in a test host) and never sees the
// index itself. Positions are byte positions of the editor's document.
class ProjectNames
{
public:
    struct Name
    {
        QString name;       // what is inserted
        QString signature;  // "wp_parse_args($args, $defaults = array())", "class WP_Post"
        QString kind;       // "function", "class", "constant", "method", "property"
    };

    virtual ~ProjectNames() = default;

    // Changes whenever globalNames() would answer differently, so that a merged list can be kept.
    virtual quint64 generation() const = 0;
    // The project's functions, class-likes and constants, sorted by name (any case).
    virtual QList<Name> globalNames() const = 0;
    // The members of the class named by what stands before "->" or "::" right before position
    // (the start of the member's name being typed): "$this", a "$v = new X", a typed parameter,
    // "X::", "self::". Nothing when that class is not known.
    virtual std::optional<QList<Name>> membersBefore(qint64 position) = 0;
    // The signature of the project's function or method whose name starts at position, called
    // there ("" when the project declares none).
    virtual QString callSignature(qint64 namePosition, const QString &name) = 0;
};
