#pragma once

#include "phpintel/PhpCodeContext.h"
#include "phpintel/PhpSymbols.h"

#include <QByteArrayView>

#include <functional>
#include <optional>

class PhpProjectIndex;

// Finds the declarations a name in the document means: the document's own (as its text was last
// read, so that unsaved declarations count) first, then the project's index. The text is the
// whole document's bytes; only a window around the position is read, so that a very long
// document costs no more than a short one.
class PhpResolver
{
public:
    PhpResolver(QByteArrayView text, const QString &fileName, const PhpSymbolList &documentSymbols,
                const PhpProjectIndex *index);

    // The document's declarations are of an older text (typed into since they were read): their
    // lines are not trusted to tell where a function begins.
    void setSymbolsStale(bool stale) { m_stale = stale; }
    // The editor's own line index (1-based lines), instead of counting line breaks.
    void setLines(std::function<int(qsizetype)> lineOf, std::function<qsizetype(int)> lineStart);

    // The declarations of the name at position ("strlen" of PHP itself has none).
    PhpSymbolList definitionsAt(qsizetype position, PhpCodeContext::NameAt *name = nullptr) const;
    // The members of the class that what stands before "->" or "::" names (name from prefixAt or
    // nameAt); nullopt when that class is not known.
    std::optional<PhpSymbolList> membersOf(const PhpCodeContext::NameAt &name, PhpSymbol::Kinds kinds) const;
    // The declarations of a function or class-like by the name written at position.
    PhpSymbolList lookUp(const QString &name, qsizetype position, PhpSymbol::Kinds kinds) const;
    // The qualified class a receiver ("$this", "$cart", "self", "Cart") means at position, or "".
    QString receiverClass(const QString &receiver, qsizetype position) const;

private:
    PhpCodeContext::Scope scope(qsizetype position) const;
    // The innermost declaration of those kinds whose lines hold position's line.
    const PhpSymbol *enclosing(qsizetype position, unsigned kinds) const;
    const PhpSymbolList &ownSymbols() const;
    PhpSymbolList members(const QString &qualifiedClass, PhpSymbol::Kinds kinds) const;
    int lineOf(qsizetype position) const;
    qsizetype lineStart(int line) const;

    QByteArrayView m_text;
    QString m_file;
    PhpSymbolList m_document;
    const PhpProjectIndex *m_index;
    bool m_stale = false;
    std::function<int(qsizetype)> m_lineOf;
    std::function<qsizetype(int)> m_lineStart;
};
