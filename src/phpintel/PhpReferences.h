#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// The uses of a name in PHP code: its words in the code between "<?php" (or "<?=") and "?>",
// never in comments, strings or the page around the code.
namespace PhpReferences {

enum class Kind {
    Function,   // name not after "->", "::" or "$"; any case
    ClassLike,  // the same, for classes, interfaces, traits, enums and constants of the namespace
    Constant,   // as ClassLike, in its case
    Method,     // after "->" or "::", or after "function"; any case
    Property,   // after "->" or "::$", or a "$name" declared; in its case
    ClassConstant, // after "::", or declared after "const" or "case"; in its case
};

struct Use
{
    int line = 0;      // 1-based
    int column = 0;    // 0-based, in bytes
    QString text;      // the line, trimmed
};

// The uses of name in text. A text without "<?" is taken as code from its start (an include
// file cut from a page).
QList<Use> find(QByteArrayView text, const QString &name, Kind kind);

} // namespace PhpReferences
