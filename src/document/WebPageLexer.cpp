#include "document/WebPageLexer.h"

#include <Qsci/qsciscintilla.h>

WebPageLexer::WebPageLexer(QObject *parent)
    : QsciLexerHTML(parent)
{
}

void WebPageLexer::setPhpKeywords(const QStringList &words)
{
    m_phpKeywords = words.join(QLatin1Char(' ')).toUtf8();
    // QsciScintilla reads keyword sets only when a lexer is put on it; an attached editor has to be
    // told. Setting a word list makes Scintilla restyle the document lazily from its start.
    if (QsciScintilla *view = editor())
        view->SendScintilla(QsciScintillaBase::SCI_SETKEYWORDS, PhpKeywordSet - 1,
                            keywords(PhpKeywordSet));
}

QStringList WebPageLexer::phpKeywords() const
{
    return QString::fromUtf8(m_phpKeywords).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const char *WebPageLexer::keywords(int set) const
{
    if (set == PhpKeywordSet && !m_phpKeywords.isEmpty())
        return m_phpKeywords.constData();
    return QsciLexerHTML::keywords(set);
}

// Blocks in <% %> hold PHP in this program's pages, not the hypertext lexer's default ASP script
// (4 is the lexer's number for PHP).
void WebPageLexer::refreshProperties()
{
    QsciLexerHTML::refreshProperties();
    emit propertyChanged("asp.default.language", "4");
}
