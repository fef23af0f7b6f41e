#pragma once

#include <Qsci/qscilexerhtml.h>

#include <QByteArray>
#include <QStringList>

// QsciLexerHTML whose PHP words come from the keyword list loaded at run time rather than from
// the list compiled into QScintilla, so that pages and pure PHP files colour the same words.
class WebPageLexer : public QsciLexerHTML
{
    Q_OBJECT

public:
    // QsciLexerHTML counts its keyword sets from 1 (HTML, JavaScript, VBScript, Python, PHP,
    // SGML); the fifth is the list Scintilla's hypertext and phpscript lexers read as PHP words.
    static constexpr int PhpKeywordSet = 5;

    explicit WebPageLexer(QObject *parent = nullptr);

    // An empty list falls back to QScintilla's own PHP words. When the lexer is on an editor the
    // new list is handed over at once and the document is styled again.
    void setPhpKeywords(const QStringList &words);
    QStringList phpKeywords() const;

    const char *keywords(int set) const override;
    void refreshProperties() override;

private:
    QByteArray m_phpKeywords;
};
