/*
 * Owns one lexer for each chooser entry and keeps the looks that are drawn on them. Construction
 * creates the lexers, reads their own defaults into attributes and then lays the start-up looks
 * over these. Later changes of an attribute, the paper or the palette end in applyAttribute, which
 * writes colours into the lexer. For the single-language highlighters it also writes them into the
 * multi-language lexer, so that blocks of a page follow their language's look. The static tables,
 * the lexer list and the attribute lists all share the chooser index.
 */
#include "document/Highlighters.h"

#include "base/AppError.h"
#include "document/JavaScriptLexer.h"
#include "document/PhpScriptLexer.h"
#include "document/WebPageLexer.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintillabase.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// The tables here are indexed by chooser index, in the same order as m_lexers. A new highlighter
// needs its entry at the same place in each; a forgotten last entry would be a null pointer.
const char *const kChooserEntries[Highlighters::Count] = {
    "HTML/PHP/JavaScript", "HTML Highlighting", "PHP Highlighting", "SQL Highlighting",
    "JavaScript Highlighting", "CSS Highlighting", "XML Highlighting",
};

const char *const kObjectNames[Highlighters::Count] = {
    "SynMultiSyn1", "SynHTMLSyn1", "SynPHPSyn1", "SynSQLSyn1",
    "SynJScriptSyn1", "SynCssSyn1", "SynXMLSyn1",
};

const char *const kLanguageNames[Highlighters::Count] = {
    "General Multi-Highlighter", "HTML", "PHP", "SQL", "JavaScript", "Cascading Style Sheet", "XML",
};

// Note the singular "Highlighter" of JavaScript and the doubled "Highlighterss" of PHP: these are
// the keys users' settings already live under.
const char *const kSettingsKeys[Highlighters::Count] = {
    "",
    "Software\\Veltrano\\Highlighters\\HTML\\",
    "Software\\Veltrano\\Highlighterss\\PHP\\",
    "Software\\Veltrano\\Highlighters\\SQL\\",
    "Software\\Veltrano\\Highlighter\\JS\\",
    "Software\\Veltrano\\Highlighters\\CSS\\",
    "Software\\Veltrano\\Highlighters\\XML\\",
};

// Each filter is a description and its patterns, parted by a bar, with semicolons between
// patterns. The multi-language entry has none.
const char *const kFilters[Highlighters::Count] = {
    "",
    "HTML Documents (*.htm,*.html)|*.htm;*.html",
    "PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc",
    "SQL Files (*.sql)|*.sql",
    "Javascript Files (*.js)|*.js",
    "Cascading Stylesheets (*.css)|*.css",
    "XML Files (*.xml,*.xsd,*.xsl,*.xslt,*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd",
};

bool validIndex(int highlighter)
{
    return highlighter >= 0 && highlighter < Highlighters::Count;
}

// A system colour has all bits of its top byte set: 0xFF000008 is one, 0x000000FF is a plain
// colour.
bool isSystemColor(TColor color)
{
    return (quint32(color) & 0xFF000000u) == 0xFF000000u;
}

// The relative luminance of WCAG: the channels are made linear and weighted by weights that sum to
// 1, so black gives 0 and white 1.
double relativeLuminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

// The order of the arguments does not matter. Equal colours give 1 and black on white gives 1.05 /
// 0.05 = 21; the added 0.05 also keeps the divisor above zero.
double contrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// System colours were chosen for a classic light desktop; resolved through another palette some
// (scroll bar, inactive caption) come out nearly the colour of the page. Such ink is moved away
// from the paper until it can be read. Plain colours are the user's choice and stay as they are.
QColor readableOn(QColor ink, const QColor &paper)
{
    constexpr double kMinimumContrast = 3.0;
    const bool darkPaper = relativeLuminance(paper) < 0.18;
    for (int step = 0; step < 8 && contrast(ink, paper) < kMinimumContrast; ++step)
        ink = darkPaper ? ink.lighter(140) : ink.darker(140);
    // Scaling brightness cannot lift pure black, and eight steps may not be enough, so the end of
    // the scale steps in. At the dividing luminance of 0.18, white gives 1.05 / 0.23 and black
    // 0.23 / 0.05, both about 4.6, so either choice clears the minimum on its side.
    if (contrast(ink, paper) < kMinimumContrast)
        ink = darkPaper ? QColor(Qt::white) : QColor(Qt::black);
    return ink;
}

int styleBits(const QFont &font)
{
    return (font.bold() ? HighlighterAttribute::Bold : 0)
        | (font.italic() ? HighlighterAttribute::Italic : 0)
        | (font.underline() ? HighlighterAttribute::Underline : 0)
        | (font.strikeOut() ? HighlighterAttribute::StrikeOut : 0);
}

// Sets all four properties, so a bit that is missing turns its property off. Family and size stay
// as they are.
void setStyleBits(QFont *font, int bits)
{
    font->setBold(bits & HighlighterAttribute::Bold);
    font->setItalic(bits & HighlighterAttribute::Italic);
    font->setUnderline(bits & HighlighterAttribute::Underline);
    font->setStrikeOut(bits & HighlighterAttribute::StrikeOut);
}

} // namespace

Highlighters::Highlighters(QObject *parent)
    : QObject(parent), m_palette(QGuiApplication::palette())
{
    // The order is fixed: the defaults are read from the lexers' fonts, and the looks are then
    // looked up by name among the attributes this creates.
    createLexers();
    readLexerDefaults();
    applyDefaultLooks();
}

// The lexers are created with this object as their parent, which leaves their deletion to QObject.
Highlighters::~Highlighters() = default;

// The schemes of the multi-language highlighter are the hypertext lexer's own block rules:
//   js1  <script language="JavaScript"> .. </script>  JavaScript block (styles 40..52)
//   php1 <? .. ?> and php2 <?php .. ?>                  PHP block (styles 118..127)
//   php3 <% .. %>                                      PHP block, see WebPageLexer
//   php4 <script language="PHP"> .. </script>         PHP block
//   css  <style ..> .. </style>                         CSS, styled by WebPageLexer itself
// Tags are matched without regard to case, as the schemes' expressions were.
void Highlighters::createLexers()
{
    auto *page = new WebPageLexer(this);
    page->setCaseSensitiveTags(false);
    // Only the multi-language page styles CSS itself; the page styles in the CSS attribute table
    // belong to this lexer.
    page->setStylesCss(true);
    auto *html = new WebPageLexer(this);
    html->setCaseSensitiveTags(false);

    // The position in this list is the chooser index. phpLexers() also relies on the types of the
    // first three entries.
    m_lexers = {page, html, new PhpScriptLexer(this), new QsciLexerSQL(this),
                new JavaScriptLexer(this), new QsciLexerCSS(this), new QsciLexerXML(this)};
    for (int i = 0; i < Count; ++i)
        m_lexers[i]->setObjectName(QLatin1String(kObjectNames[i]));
}

// Attributes start as the lexer draws them: lexer colours, and the style of their first style.
void Highlighters::readLexerDefaults()
{
    for (int h = 0; h < Count; ++h) {
        // Attributes are appended in the order of the definitions, so one index serves both lists;
        // applyAttribute depends on that to find the page styles.
        for (const HighlighterAttributes::AttributeDef &def : HighlighterAttributes::attributeDefs(h)) {
            HighlighterAttribute attribute;
            attribute.name = QLatin1String(def.name);
            attribute.styles = def.styles;
            // An attribute without styles has no font to read and starts with no style bits.
            if (!def.styles.isEmpty())
                attribute.style = styleBits(m_lexers[h]->font(def.styles.first()));
            m_attributes[h].append(attribute);
        }
    }
}

void Highlighters::applyDefaultLooks()
{
    // Parts a look leaves unset are filled from the attribute as it stands. CSS "Identifier" gets
    // red and bold from its look but keeps the background it had.
    for (const HighlighterAttributes::Look &look : HighlighterAttributes::defaultLooks()) {
        const int index = attributeIndex(look.highlighter, QLatin1String(look.attribute));
        // Each look must name an attribute that exists, since its index is used right below; the
        // assertion is compiled out of builds without assertions.
        Q_ASSERT(index >= 0);
        const HighlighterAttribute &current = m_attributes[look.highlighter][index];
        setAttribute(look.highlighter, current.name, look.foreground.value_or(current.foreground),
                     look.background.value_or(current.background),
                     look.style.value_or(current.style));
    }
}

QStringList Highlighters::chooserEntries()
{
    QStringList entries;
    for (const char *entry : kChooserEntries)
        entries << QLatin1String(entry);
    return entries;
}

int Highlighters::chooserIndexForFile(const QString &fileName)
{
    // Both separators count: names typed or stored on another system may carry backslashes.
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')),
                                     fileName.lastIndexOf(QLatin1Char('\\')));
    const QString name = fileName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return MultiLanguage;
    const QString extension = name.mid(dot).toUpper();
    if (extension == QLatin1String(".CSS"))
        return Css;
    if (extension == QLatin1String(".XML"))
        return Xml;
    if (extension == QLatin1String(".SQL"))
        return Sql;
    if (extension == QLatin1String(".JS"))
        return JavaScript;
    return MultiLanguage;
}

QString Highlighters::defaultFilter(int highlighter)
{
    return validIndex(highlighter) ? QLatin1String(kFilters[highlighter]) : QString();
}

QString Highlighters::settingsKey(int highlighter)
{
    return validIndex(highlighter) ? QLatin1String(kSettingsKeys[highlighter]) : QString();
}

QString Highlighters::languageName(int highlighter)
{
    return validIndex(highlighter) ? QLatin1String(kLanguageNames[highlighter]) : QString();
}

// The lexer stays owned by this object; an index out of range gives null.
QsciLexer *Highlighters::lexer(int chooserIndex) const
{
    return validIndex(chooserIndex) ? m_lexers[chooserIndex] : nullptr;
}

// A null or foreign lexer gives -1.
int Highlighters::indexOf(const QsciLexer *lexer) const
{
    const auto found = std::find(m_lexers.begin(), m_lexers.end(), lexer);
    return (lexer && found != m_lexers.end()) ? int(found - m_lexers.begin()) : -1;
}

QList<WebPageLexer *> Highlighters::phpLexers() const
{
    // static_cast checks nothing at run time, so these three entries must remain WebPageLexer
    // objects or classes derived from it.
    return {static_cast<WebPageLexer *>(m_lexers[MultiLanguage]),
            static_cast<WebPageLexer *>(m_lexers[Html]),
            static_cast<WebPageLexer *>(m_lexers[Php])};
}

void Highlighters::setPhpKeywords(const QStringList &words)
{
    for (WebPageLexer *lexer : phpLexers())
        lexer->setPhpKeywords(words);
}

// Asking one lexer is enough, as setPhpKeywords gives all three the same list.
QStringList Highlighters::phpKeywords() const
{
    return static_cast<WebPageLexer *>(m_lexers[Php])->phpKeywords();
}

void Highlighters::loadPhpKeywords(const QString &path)
{
    loadPhpKeywords(QStringList{path});
}

void Highlighters::loadPhpKeywords(const QStringList &paths)
{
    // Words are gathered from all files before any lexer is touched, so a file that cannot be read
    // throws and leaves the current keywords in place.
    QStringList words;
    QSet<QString> seen;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw AppError(QStringLiteral("Cannot read the PHP keyword list %1: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
        while (!file.atEnd()) {
            const QString word = QString::fromLatin1(file.readLine()).trimmed();
            // Blank lines are skipped, and a repeated word keeps its first position. The
            // comparison is case-sensitive: echo and ECHO would be two entries.
            if (!word.isEmpty() && !seen.contains(word)) {
                seen.insert(word);
                words << word;
            }
        }
        // The loop can also end because reading failed; without this check a partly read list
        // would pass for a complete one.
        if (file.error() != QFileDevice::NoError)
            throw AppError(QStringLiteral("Cannot read the PHP keyword list %1: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    setPhpKeywords(words);
}

void Highlighters::setFont(const QFont &font)
{
    for (QsciLexer *lexer : m_lexers) {
        lexer->setDefaultFont(font);
        for (int style = 0; style < 256; ++style) {
            // An empty description marks a style number the lexer does not use.
            if (lexer->description(style).isEmpty())
                continue;
            QFont styled(font);
            // The new font supplies family and size, while bold, italic, underline and strike-out
            // are carried over from the font the style had, so attribute styles survive a font
            // change.
            setStyleBits(&styled, styleBits(lexer->font(style)));
            lexer->setFont(styled, style);
        }
    }
}

void Highlighters::setPaper(const QColor &paper)
{
    // A lexer copies its default paper into a style the first time the style is looked at, so a
    // new default alone reaches only the area past the text.
    for (QsciLexer *lexer : m_lexers) {
        lexer->setDefaultPaper(paper);
        for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
            if (!lexer->description(style).isEmpty())
                lexer->setPaper(lexer->defaultPaper(style), style);
        }
    }
    // The loop above has overwritten the backgrounds of the attributes too, so they are laid on
    // again. This also measures system colours against the new paper. Fonts are not affected and
    // stay untouched.
    for (int h = 0; h < Count; ++h) {
        for (int i = 0; i < m_attributes[h].size(); ++i)
            applyAttribute(h, i, false);
    }
}

QList<HighlighterAttribute> Highlighters::attributes(int highlighter) const
{
    return validIndex(highlighter) ? m_attributes[highlighter] : QList<HighlighterAttribute>();
}

// Names are compared without regard to case; an unknown name or highlighter gives -1.
int Highlighters::attributeIndex(int highlighter, const QString &name) const
{
    if (!validIndex(highlighter))
        return -1;
    const QList<HighlighterAttribute> &list = m_attributes[highlighter];
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Stores the look and draws it at once, fonts included. An unknown name or highlighter changes
// nothing and returns false.
bool Highlighters::setAttribute(int highlighter, const QString &name, TColor foreground,
                                TColor background, int style)
{
    const int index = attributeIndex(highlighter, name);
    if (index < 0)
        return false;
    HighlighterAttribute &attribute = m_attributes[highlighter][index];
    attribute.foreground = foreground;
    attribute.background = background;
    attribute.style = style;
    applyAttribute(highlighter, index, true);
    return true;
}

QString Highlighters::attributeNameForStyle(int highlighter, int style) const
{
    if (!validIndex(highlighter))
        return QString();
    for (const HighlighterAttribute &attribute : m_attributes[highlighter]) {
        if (attribute.styles.contains(style))
            return attribute.name;
    }
    // A page's styles mostly belong to other highlighters. Its own attributes are tried first, so
    // PHPStart is "Marker" here, while PHPKeyword is found among PHP's page styles as "Reserved
    // word".
    if (highlighter == MultiLanguage) {
        for (int h = 0; h < Count; ++h) {
            for (const HighlighterAttributes::AttributeDef &def : HighlighterAttributes::attributeDefs(h)) {
                if (def.pageStyles.contains(style))
                    return QLatin1String(def.name);
            }
        }
    }
    return QString();
}

void Highlighters::applyColors(const QPalette &palette)
{
    // Kept because system colours are stored unresolved and looked up in the palette each time an
    // attribute is applied.
    m_palette = palette;
    for (int h = 0; h < Count; ++h) {
        for (int i = 0; i < m_attributes[h].size(); ++i)
            applyAttribute(h, i, false);
    }
}

void Highlighters::applyAttribute(int highlighter, int index, bool withFont)
{
    const HighlighterAttribute &attribute = m_attributes[highlighter][index];
    applyToStyles(m_lexers[highlighter], attribute.styles, attribute, withFont);
    if (highlighter != MultiLanguage) {
        // The same index is valid here because readLexerDefaults built the attributes in
        // definition order.
        const HighlighterAttributes::AttributeDef &def = HighlighterAttributes::attributeDefs(highlighter)[index];
        applyToStyles(m_lexers[MultiLanguage], def.pageStyles, attribute, withFont);
    }
}

void Highlighters::applyToStyles(QsciLexer *lexer, const QList<int> &styles,
                                 const HighlighterAttribute &attribute, bool withFont) const
{
    const QColor ink = resolveColor(attribute.foreground, m_palette);
    const QColor paper = resolveColor(attribute.background, m_palette);
    // An attribute without a background of its own is drawn on the editor's background, never on
    // the tint the hypertext lexer gives its script blocks.
    const QColor stylePaper = paper.isValid() ? paper : lexer->defaultPaper();
    for (int style : styles) {
        // The lexer's own colour is asked for per style, so styles grouped under one attribute may
        // still differ in colour when it sets no foreground.
        QColor styleInk = ink.isValid() ? ink : lexer->defaultColor(style);
        // The contrast is measured against the paper this style is about to get, so the paper has
        // to be settled first.
        if (ink.isValid() && isSystemColor(attribute.foreground))
            styleInk = readableOn(styleInk, stylePaper);
        lexer->setPaper(stylePaper, style);
        lexer->setColor(styleInk, style);
        if (withFont) {
            // Starts from the style's present font and changes only the style bits, which
            // preserves the family and size given by setFont.
            QFont font = lexer->font(style);
            setStyleBits(&font, attribute.style);
            lexer->setFont(font, style);
        }
    }
}
