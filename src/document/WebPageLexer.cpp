#include "document/WebPageLexer.h"

#include "document/PageCssStyler.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qsciscintilla.h>

WebPageLexer::WebPageLexer(QObject *parent)
    : QsciLexerHTML(parent)
{
}

WebPageLexer::~WebPageLexer() = default;

void WebPageLexer::setPhpKeywords(const QStringList &words)
{
    // Kept as a member because keywords() hands out a pointer into these bytes. The words are
    // joined by single spaces, so {"echo", "if"} becomes "echo if". Scintilla counts keyword sets
    // from 0, hence set 5 is sent as 4.
    m_phpKeywords = words.join(QLatin1Char(' ')).toUtf8();
    // QsciScintilla reads keyword sets only when a lexer is put on it; an attached editor has to be
    // told. Setting a word list makes Scintilla restyle the document lazily from its start. A lexer
    // speaks Scintilla to the view it lexes for (QsciLexer's own settings go the same way), below
    // the editor wrapper.
    if (QsciScintilla *view = editor())
        view->SendScintilla(QsciScintillaBase::SCI_SETKEYWORDS, PhpKeywordSet - 1,
                            keywords(PhpKeywordSet));
}

QStringList WebPageLexer::phpKeywords() const
{
    return QString::fromUtf8(m_phpKeywords).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void WebPageLexer::setStylesCss(bool on)
{
    // Asking for the current state again keeps the existing styler; without this a second "on"
    // would build another styler and another looks lexer beside the old one.
    if (on == stylesCss())
        return;
    if (on) {
        m_css = std::make_unique<PageCssStyler>();
        m_cssLooks = new QsciLexerCSS(this);
    } else {
        m_css.reset();
        delete m_cssLooks;
        m_cssLooks = nullptr;
    }
}

const char *WebPageLexer::keywords(int set) const
{
    // The pointer stays good only until the next setPhpKeywords replaces the bytes.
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

int WebPageLexer::cssLexerStyle(int style) const
{
    if (!m_css)
        return -1;
    switch (style) {
    case PageCss::Default: return QsciLexerCSS::Default;
    case PageCss::Selector: return QsciLexerCSS::Tag;
    case PageCss::Property: return QsciLexerCSS::CSS1Property;
    case PageCss::Value: return QsciLexerCSS::Value;
    case PageCss::Comment: return QsciLexerCSS::Comment;
    case PageCss::String: return QsciLexerCSS::DoubleQuotedString;
    case PageCss::Operator: return QsciLexerCSS::Operator;
    case PageCss::AtRule: return QsciLexerCSS::AtRule;
    case PageCss::Important: return QsciLexerCSS::Important;
    default: return -1;
    }
}

QString WebPageLexer::description(int style) const
{
    // A style that cssLexerStyle refuses is turned into -1 and lands in the default branch, so
    // with CSS off the base class describes the PageCss numbers too.
    switch (cssLexerStyle(style) >= 0 ? style : -1) {
    case PageCss::Default: return tr("CSS default");
    case PageCss::Selector: return tr("CSS selector");
    case PageCss::Property: return tr("CSS property");
    case PageCss::Value: return tr("CSS value");
    case PageCss::Comment: return tr("CSS comment");
    case PageCss::String: return tr("CSS string");
    case PageCss::Operator: return tr("CSS operator");
    case PageCss::AtRule: return tr("CSS at-rule");
    case PageCss::Important: return tr("CSS important");
    default: return QsciLexerHTML::description(style);
    }
}

QColor WebPageLexer::defaultColor(int style) const
{
    // A result of 0 or more implies that m_css is set, and m_cssLooks lives exactly as long, so
    // the pointer needs no check of its own here or in the methods below.
    const int css = cssLexerStyle(style);
    return css >= 0 ? m_cssLooks->defaultColor(css) : QsciLexerHTML::defaultColor(style);
}

QColor WebPageLexer::defaultPaper(int style) const
{
    const int css = cssLexerStyle(style);
    return css >= 0 ? m_cssLooks->defaultPaper(css) : QsciLexerHTML::defaultPaper(style);
}

QFont WebPageLexer::defaultFont(int style) const
{
    const int css = cssLexerStyle(style);
    return css >= 0 ? m_cssLooks->defaultFont(css) : QsciLexerHTML::defaultFont(style);
}

bool WebPageLexer::defaultEolFill(int style) const
{
    const int css = cssLexerStyle(style);
    return css >= 0 ? m_cssLooks->defaultEolFill(css) : QsciLexerHTML::defaultEolFill(style);
}

void WebPageLexer::restyleView(QsciScintilla &editor, quint64 changeSerial, qint64 start, qint64 end)
{
    if (m_css)
        m_css->restyleView(editor, changeSerial, start, end);
}
