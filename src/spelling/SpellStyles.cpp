/*
 * Turns a lexer into sets of style numbers, one bit per style: the styles whose words are
 * spell-checked, and those of entities. The numbers come from the highlighters' attribute tables,
 * picked by attribute name, and a few styles are then taken out again. No state is kept here, so a
 * caller asks again when the lexer changes.
 */
#include "spelling/SpellStyles.h"

#include "document/HighlighterAttributes.h"
#include "document/Highlighters.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexersql.h>

namespace SpellStyles {

namespace {

bool isProse(const char *attribute)
{
    const QLatin1String name(attribute);
    return name == QLatin1String("Comment") || name == QLatin1String("Text") || name == QLatin1String("String");
}

void addProse(Set &set, int highlighter, bool pageStyles)
{
    for (const HighlighterAttributes::AttributeDef &def : HighlighterAttributes::attributeDefs(highlighter)) {
        if (!isProse(def.name))
            continue;
        // bitset::set throws on a number past its end, so styles outside 0 to 255 are passed over.
        for (int style : pageStyles ? def.pageStyles : def.styles)
            if (style >= 0 && style < int(set.size()))
                set.set(style);
    }
}

} // namespace

Set checkedStyles(const QsciLexer *lexer)
{
    Set set;
    if (!lexer) {
        set.set();
        return set;
    }
    using H = QsciLexerHTML;
    if (qobject_cast<const QsciLexerHTML *>(lexer)) {
        // Pages, pure PHP and XML share the hypertext lexer's style numbers.
        addProse(set, Highlighters::Html, false);
        addProse(set, Highlighters::Html, true);
        addProse(set, Highlighters::Php, false);
        addProse(set, Highlighters::JavaScript, true);
        addProse(set, Highlighters::Css, true);
        addProse(set, Highlighters::Xml, false);
        // The resets come last, as an addProse call after them could set the same bits again.
        for (int style : {H::Script, H::SGMLDefault, H::SGMLBlockDefault, H::JavaScriptRegex,
                          H::ASPJavaScriptRegex})
            set.reset(style);
    } else if (qobject_cast<const QsciLexerCSS *>(lexer)) {
        addProse(set, Highlighters::Css, false);
    } else if (qobject_cast<const QsciLexerSQL *>(lexer)) {
        addProse(set, Highlighters::Sql, false);
    } else if (qobject_cast<const QsciLexerCPP *>(lexer)) {
        addProse(set, Highlighters::JavaScript, false);
        set.reset(QsciLexerCPP::Regex);
    } else {
        // No table is consulted for other lexers; they are treated like plain text.
        set.set();
    }
    return set;
}

// Stays empty without a lexer too, since qobject_cast of a null pointer gives null.
Set entityStyles(const QsciLexer *lexer)
{
    Set set;
    if (qobject_cast<const QsciLexerHTML *>(lexer)) {
        set.set(QsciLexerHTML::Entity);
        set.set(QsciLexerHTML::SGMLEntity);
    }
    return set;
}

} // namespace SpellStyles
