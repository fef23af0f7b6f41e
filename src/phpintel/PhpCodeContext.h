#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

// What the PHP code around a position says about the name there, read from the document's bytes
// alone (no index): how the name is used, what stands before "->" or "::", the namespace and the
// imports in force. Positions are byte offsets into the text handed in.
namespace PhpCodeContext {

struct NameAt
{
    enum Role {
        None,
        Name,         // a bare name: a class, a constant or a function not called here
        Call,         // name( : a function
        ClassRef,     // after new, extends, implements, instanceof, or before "::"
        Member,       // after "->" or "?->"
        StaticMember, // after "::"
        Variable,     // $name
    };
    Role role = None;
    QString name;       // as written, a qualified name keeps its backslashes
    qsizetype start = -1;
    qsizetype end = -1;
    bool called = false;      // "(" follows
    // Before "->": "$this", "$post"; before "::": "self", "static", "parent", "Shop\\Cart".
    QString receiver;
    qsizetype receiverStart = -1;
};

bool isNameByte(char c);

// The name at or right before position (a caret just past its end counts).
NameAt nameAt(QByteArrayView text, qsizetype position);
// The name being typed right before position, with what stands before it: "$post->ti" gives
// Member "ti" on "$post"; "$post->" gives Member "" on "$post".
NameAt prefixAt(QByteArrayView text, qsizetype position);

// The class a variable holds at position, as written in the code ("" when unknown): the last
// "$v = new X" before position in the function that holds it, else a typed parameter "X $v" of
// that function. scopeStart is where that function begins (0 for the whole text before).
QString variableClass(QByteArrayView text, qsizetype scopeStart, qsizetype position, const QString &variable);

// The namespace in force at position and the imports ("use" lines) of the text: alias (lower
// case) to qualified name, for classes; functions and constants ("use function", "use const")
// under "function " and "const " prefixes.
struct Scope
{
    QString ns;
    QHash<QString, QString> imports;
};
Scope scopeAt(QByteArrayView text, qsizetype position);

// The qualified names a name may mean where it is written, in the order PHP tries them: a fully
// qualified name as it is; an imported alias; the namespace's name; for functions and constants
// (unqualified) the global one last.
QStringList candidates(const QString &name, const Scope &scope, bool functionOrConstant);

// Byte offset of the first byte of a 1-based line and 0-based byte column.
qsizetype offsetOf(QByteArrayView text, int line, int column);

} // namespace PhpCodeContext
