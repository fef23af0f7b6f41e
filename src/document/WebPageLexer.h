#pragma once

#include "document/ViewRestyler.h"

#include <Qsci/qscilexerhtml.h>

#include <QByteArray>
#include <QStringList>

#include <memory>

class PageCssStyler;
class QsciLexerCSS;

// QsciLexerHTML whose PHP words come from the keyword list loaded at run time rather than from
// the list compiled into QScintilla, so that pages and pure PHP files colour the same words.
// A page lexer may also colour the CSS of <style> elements, which the hypertext lexer has no
// sub-lexer for (styles PageCss::FirstStyle..LastStyle, see PageCssStyler).
class WebPageLexer : public QsciLexerHTML, public ViewRestyler
{
    Q_OBJECT

public:
    // QsciLexerHTML counts its keyword sets from 1 (HTML, JavaScript, VBScript, Python, PHP,
    // SGML); the fifth is the list Scintilla's hypertext and phpscript lexers read as PHP words.
    static constexpr int PhpKeywordSet = 5;

    explicit WebPageLexer(QObject *parent = nullptr);
    ~WebPageLexer() override;

    // An empty list falls back to QScintilla's own PHP words. When the lexer is on an editor the
    // new list is handed over at once and the document is styled again.
    void setPhpKeywords(const QStringList &words);
    QStringList phpKeywords() const;

    // Set before the lexer is put on an editor: QsciScintilla sets up the styles a lexer
    // describes when it takes the lexer.
    void setStylesCss(bool on);
    bool stylesCss() const { return m_css != nullptr; }

    const char *keywords(int set) const override;
    void refreshProperties() override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    bool defaultEolFill(int style) const override;

    void restyleView(QsciScintilla &editor, quint64 changeSerial, qint64 start, qint64 end) override;

private:
    // The CSS highlighter's style that a CSS style of the page starts out looking like; -1 for
    // styles that are not the page's CSS.
    int cssLexerStyle(int style) const;

    QByteArray m_phpKeywords;
    std::unique_ptr<PageCssStyler> m_css;
    QsciLexerCSS *m_cssLooks = nullptr;
};
