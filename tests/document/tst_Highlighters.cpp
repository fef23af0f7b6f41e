#include "TestSupport.h"
#include "base/AppError.h"
#include "document/CssScanner.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

struct StyleLook
{
    QColor color;
    QColor paper;
    QFont font;
    bool operator==(const StyleLook &other) const
    {
        return color == other.color && paper == other.paper && font == other.font;
    }
};

QMap<int, StyleLook> snapshot(const QsciLexer *lexer)
{
    QMap<int, StyleLook> looks;
    for (int style = 0; style < 256; ++style) {
        if (!lexer->description(style).isEmpty())
            looks.insert(style, {lexer->color(style), lexer->paper(style), lexer->font(style)});
    }
    return looks;
}

double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

int styleAt(QsciScintilla &editor, int position)
{
    return int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position) & 0xFF);
}

// A page shown in an editor under the multi-language highlighter, styled as for the screen.
void showPage(Editor &editor, Highlighters &highlighters, const QByteArray &page)
{
    editor.setLexer(highlighters.lexer(Highlighters::MultiLanguage));
    editor.resize(600, 400);
    TestSupport::loadBytes(editor, page);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.viewport()->repaint();
}

} // namespace

class tst_Highlighters : public QObject
{
    Q_OBJECT

private slots:
    void chooserIndexForFile_data();
    void chooserIndexForFile();
    void chooserOrder();
    void settingsKeys_data();
    void settingsKeys();
    void defaultLooks_data();
    void defaultLooks();
    void systemColorsStayReadable();
    void setAttributeTouchesOnlyItsStyles_data();
    void setAttributeTouchesOnlyItsStyles();
    void setFontKeepsAttributeStyles();
    void phpKeywordsReachLexers();
    void phpKeywordsReachAttachedEditor();
    void unreadableKeywordListNamesTheFile();
    void styleElementsGetCss_data();
    void styleElementsGetCss();
    void cssLooksFollowTheCssHighlighter();
    void typingInStyleElementKeepsCss();
    void styleElementAroundTheViewOfABigPage();
    void generatedKeywordListHoldsThePhpKeywords();
    void phpReservedWordsAreKeywords_data();
    void phpReservedWordsAreKeywords();
    void keywordListsLoadTogether();
    void phpAttributesAreCode_data();
    void phpAttributesAreCode();
};

void tst_Highlighters::chooserIndexForFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("index");

    QTest::addRow("upper-case CSS") << "/site/style.CSS" << int(Highlighters::Css);
    QTest::addRow("PHP page") << "/site/page.php" << int(Highlighters::MultiLanguage);
    QTest::addRow("text file") << "notes.txt" << int(Highlighters::MultiLanguage);
    QTest::addRow("mixed-case JS") << "a.Js" << int(Highlighters::JavaScript);
    QTest::addRow("XML") << "x.xml" << int(Highlighters::Xml);
    QTest::addRow("SQL") << "q.sql" << int(Highlighters::Sql);
    QTest::addRow("no extension") << "/site/README" << int(Highlighters::MultiLanguage);
    QTest::addRow("dotted folder, bare file") << "/home/u/my.css/Makefile"
                                              << int(Highlighters::MultiLanguage);
    QTest::addRow("dotted folder, backslashes") << "C:\\web.sql\\index"
                                                << int(Highlighters::MultiLanguage);
    QTest::addRow("last extension counts") << "backup.css.bak" << int(Highlighters::MultiLanguage);
    QTest::addRow("longer extension") << "data.jsx" << int(Highlighters::MultiLanguage);
    QTest::addRow("trailing dot") << "style." << int(Highlighters::MultiLanguage);
}

void tst_Highlighters::chooserIndexForFile()
{
    QFETCH(QString, fileName);
    QFETCH(int, index);
    QCOMPARE(Highlighters::chooserIndexForFile(fileName), index);
}

void tst_Highlighters::chooserOrder()
{
    Highlighters highlighters;
    const QStringList entries = {"HTML/PHP/JavaScript", "HTML Highlighting", "PHP Highlighting",
                                 "SQL Highlighting", "JavaScript Highlighting",
                                 "CSS Highlighting", "XML Highlighting"};
    const QStringList names = {"SynMultiSyn1", "SynHTMLSyn1", "SynPHPSyn1", "SynSQLSyn1",
                               "SynJScriptSyn1", "SynCssSyn1", "SynXMLSyn1"};
    const QList<QByteArray> lexers = {"hypertext", "hypertext", "phpscript", "sql",
                                      "cpp", "css", "xml"};
    QCOMPARE(Highlighters::chooserEntries(), entries);
    for (int i = 0; i < Highlighters::Count; ++i) {
        QsciLexer *lexer = highlighters.lexer(i);
        QVERIFY(lexer);
        QCOMPARE(lexer->objectName(), names[i]);
        QCOMPARE(QByteArray(lexer->lexer()), lexers[i]);
        QCOMPARE(highlighters.indexOf(lexer), i);
    }
    QVERIFY(!highlighters.lexer(Highlighters::Count));
    QsciLexerHTML stranger;
    QCOMPARE(highlighters.indexOf(&stranger), -1);
}

void tst_Highlighters::settingsKeys_data()
{
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("filter");

    QTest::addRow("multi-language") << int(Highlighters::MultiLanguage) << QString() << QString();
    QTest::addRow("HTML") << int(Highlighters::Html) << "Software\\Veltrano\\Highlighters\\HTML\\"
                          << "HTML Documents (*.htm,*.html)|*.htm;*.html";
    QTest::addRow("PHP") << int(Highlighters::Php) << "Software\\Veltrano\\Highlighterss\\PHP\\"
                         << "PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc";
    QTest::addRow("SQL") << int(Highlighters::Sql) << "Software\\Veltrano\\Highlighters\\SQL\\"
                         << "SQL Files (*.sql)|*.sql";
    QTest::addRow("JavaScript") << int(Highlighters::JavaScript)
                                << "Software\\Veltrano\\Highlighter\\JS\\"
                                << "Javascript Files (*.js)|*.js";
    QTest::addRow("CSS") << int(Highlighters::Css) << "Software\\Veltrano\\Highlighters\\CSS\\"
                         << "Cascading Stylesheets (*.css)|*.css";
    QTest::addRow("XML") << int(Highlighters::Xml) << "Software\\Veltrano\\Highlighters\\XML\\"
                         << "XML Files (*.xml,*.xsd,*.xsl,*.xslt,*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd";
}

void tst_Highlighters::settingsKeys()
{
    QFETCH(int, highlighter);
    QFETCH(QString, key);
    QFETCH(QString, filter);
    QCOMPARE(Highlighters::settingsKey(highlighter), key);
    QCOMPARE(Highlighters::defaultFilter(highlighter), filter);
}

void tst_Highlighters::defaultLooks_data()
{
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("lexerIndex");
    QTest::addColumn<QList<int>>("styles");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("styleBits");

    using H = QsciLexerHTML;
    QTest::addRow("PHP variable")
        << int(Highlighters::Php) << "Variable" << int(Highlighters::Php)
        << QList<int>{H::PHPVariable, H::PHPDoubleQuotedVariable} << QColor(Qt::blue)
        << int(HighlighterAttribute::Bold);
    QTest::addRow("PHP variable on a page")
        << int(Highlighters::Php) << "Variable" << int(Highlighters::MultiLanguage)
        << QList<int>{H::PHPVariable, H::PHPDoubleQuotedVariable} << QColor(Qt::blue)
        << int(HighlighterAttribute::Bold);
    QTest::addRow("HTML comment")
        << int(Highlighters::Html) << "Comment" << int(Highlighters::Html)
        << QList<int>{H::HTMLComment, H::SGMLComment} << QColor(0xC0, 0xC0, 0xC0)
        << int(HighlighterAttribute::Italic);
    QTest::addRow("JavaScript reserved word in a page script")
        << int(Highlighters::JavaScript) << "Reserved word" << int(Highlighters::MultiLanguage)
        << QList<int>{H::JavaScriptKeyword, H::ASPJavaScriptKeyword} << QColor(Qt::red) << -1;
    QTest::addRow("CSS selector")
        << int(Highlighters::Css) << "Identifier" << int(Highlighters::Css)
        << QList<int>{1, 2, 10} << QColor(Qt::red) << int(HighlighterAttribute::Bold);
    QTest::addRow("CSS selector in a page's style element")
        << int(Highlighters::Css) << "Identifier" << int(Highlighters::MultiLanguage)
        << QList<int>{PageCss::Selector} << QColor(Qt::red) << int(HighlighterAttribute::Bold);
    QTest::addRow("CSS property in a page's style element")
        << int(Highlighters::Css) << "Reserved word" << int(Highlighters::MultiLanguage)
        << QList<int>{PageCss::Property, PageCss::AtRule, PageCss::Important}
        << QColor(0, 0x80, 0) << -1;
}

void tst_Highlighters::defaultLooks()
{
    QFETCH(int, highlighter);
    QFETCH(QString, attribute);
    QFETCH(int, lexerIndex);
    QFETCH(QList<int>, styles);
    QFETCH(QColor, color);
    QFETCH(int, styleBits);

    Highlighters highlighters;
    const QsciLexer *lexer = highlighters.lexer(lexerIndex);
    for (int style : styles) {
        QCOMPARE(lexer->color(style), color);
        if (styleBits >= 0) {
            const QFont font = lexer->font(style);
            QCOMPARE(font.bold(), bool(styleBits & HighlighterAttribute::Bold));
            QCOMPARE(font.italic(), bool(styleBits & HighlighterAttribute::Italic));
        }
    }
    bool listed = false;
    for (const HighlighterAttribute &a : highlighters.attributes(highlighter)) {
        if (a.name == attribute) {
            listed = true;
            QCOMPARE(resolveColor(a.foreground, highlighters.palette()), color);
        }
    }
    QVERIFY(listed);
}

// The default looks use system colours such as the scroll bar's, which a light palette makes
// nearly white.
void tst_Highlighters::systemColorsStayReadable()
{
    Highlighters highlighters;
    QPalette light(Qt::white);
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Button, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    highlighters.applyColors(light);

    for (int h = 0; h < Highlighters::Count; ++h) {
        const QsciLexer *lexer = highlighters.lexer(h);
        for (const HighlighterAttribute &a : highlighters.attributes(h)) {
            if ((quint32(a.foreground) & 0xFF000000u) != 0xFF000000u)
                continue;
            for (int style : a.styles) {
                const double ink = luminance(lexer->color(style));
                const double paper = luminance(lexer->paper(style));
                const double ratio = (std::max(ink, paper) + 0.05) / (std::min(ink, paper) + 0.05);
                QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1 %2 style %3")
                                                      .arg(Highlighters::languageName(h), a.name)
                                                      .arg(style)));
            }
        }
    }
}

void tst_Highlighters::setAttributeTouchesOnlyItsStyles_data()
{
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<QString>("attribute");

    QTest::addRow("HTML comment") << int(Highlighters::Html) << "Comment";
    QTest::addRow("PHP string, name in other case") << int(Highlighters::Php) << "string";
    QTest::addRow("SQL reserved word") << int(Highlighters::Sql) << "Reserved word";
    QTest::addRow("JavaScript symbol") << int(Highlighters::JavaScript) << "Symbol";
    QTest::addRow("XML element name") << int(Highlighters::Xml) << "Element Name";
}

void tst_Highlighters::setAttributeTouchesOnlyItsStyles()
{
    QFETCH(int, highlighter);
    QFETCH(QString, attribute);

    Highlighters highlighters;
    const QsciLexer *lexer = highlighters.lexer(highlighter);
    const QMap<int, StyleLook> before = snapshot(lexer);
    const int bits = HighlighterAttribute::Underline | HighlighterAttribute::Italic;
    QVERIFY(highlighters.setAttribute(highlighter, attribute, Colors::clTeal, Colors::clYellow,
                                      bits));

    QList<int> styles;
    for (const HighlighterAttribute &a : highlighters.attributes(highlighter)) {
        if (a.name.compare(attribute, Qt::CaseInsensitive) == 0) {
            styles = a.styles;
            QCOMPARE(a.foreground, Colors::clTeal);
            QCOMPARE(a.background, Colors::clYellow);
            QCOMPARE(a.style, bits);
        }
    }
    QVERIFY(!styles.isEmpty());
    const QMap<int, StyleLook> after = snapshot(lexer);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (styles.contains(it.key())) {
            QCOMPARE(it->color, QColor(0, 0x80, 0x80));
            QCOMPARE(it->paper, QColor(Qt::yellow));
            QVERIFY(!it->font.bold());
            QVERIFY(it->font.italic());
            QVERIFY(it->font.underline());
        } else {
            QVERIFY2(*it == before.value(it.key()), qPrintable(QString::number(it.key())));
        }
    }
    QVERIFY(!highlighters.setAttribute(highlighter, "No such attribute", Colors::clRed,
                                       Colors::clNone, 0));
}

void tst_Highlighters::setFontKeepsAttributeStyles()
{
    Highlighters highlighters;
    QFont font("Courier New");
    font.setPixelSize(13);
    highlighters.setFont(font);
    for (int h = 0; h < Highlighters::Count; ++h) {
        const QMap<int, StyleLook> looks = snapshot(highlighters.lexer(h));
        for (const StyleLook &look : looks) {
            QCOMPARE(look.font.family(), font.family());
            QCOMPARE(look.font.pixelSize(), 13);
        }
    }
    const QFont variable = highlighters.lexer(Highlighters::Php)->font(QsciLexerHTML::PHPVariable);
    QVERIFY(variable.bold());
}

void tst_Highlighters::phpKeywordsReachLexers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("PHP.lng");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("zzvelword\r\n  qqother  \n\nlast");
    file.close();

    Highlighters highlighters;
    highlighters.loadPhpKeywords(path);
    QCOMPARE(highlighters.phpKeywords(), QStringList({"zzvelword", "qqother", "last"}));
    for (int h : {Highlighters::MultiLanguage, Highlighters::Html, Highlighters::Php}) {
        const QList<QByteArray> words =
            QByteArray(highlighters.lexer(h)->keywords(5)).split(' ');
        QVERIFY(words.contains("zzvelword"));
        QVERIFY(words.contains("last"));
    }

    highlighters.loadPhpKeywords(QStringLiteral(VELTRANO_SOURCE_DIR "/install/PHP.lng"));
    QVERIFY(highlighters.phpKeywords().contains("echo"));
}

// Scintilla reads keyword lists when a lexer is put on it; a list loaded later must still count.
void tst_Highlighters::phpKeywordsReachAttachedEditor()
{
    Highlighters highlighters;
    QsciScintilla editor;
    editor.setLexer(highlighters.lexer(Highlighters::Php));
    highlighters.setPhpKeywords({"zzvelword"});
    editor.setText("zzvelword echo");
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    QCOMPARE(styleAt(editor, 0), int(QsciLexerHTML::PHPKeyword));
    QCOMPARE(styleAt(editor, 10), int(QsciLexerHTML::PHPDefault));
}

void tst_Highlighters::unreadableKeywordListNamesTheFile()
{
    QTemporaryDir dir;
    Highlighters highlighters;
    highlighters.setPhpKeywords({"kept"});
    const QString missing = dir.filePath("Missing.lng");
    try {
        highlighters.loadPhpKeywords(missing);
        QFAIL("no error for a missing keyword list");
    } catch (const AppError &error) {
        QVERIFY2(error.message().contains(missing), qPrintable(error.message()));
    }
    QCOMPARE(highlighters.phpKeywords(), QStringList({"kept"}));
}

void tst_Highlighters::styleElementsGetCss_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("style");

    using H = QsciLexerHTML;
    const QByteArray plain = "<style>body{color:red}</style><p>x</p>";
    QTest::addRow("selector") << plain << QByteArray("body") << int(PageCss::Selector);
    QTest::addRow("brace") << plain << QByteArray("{") << int(PageCss::Operator);
    QTest::addRow("property") << plain << QByteArray("color") << int(PageCss::Property);
    QTest::addRow("value") << plain << QByteArray("red") << int(PageCss::Value);
    QTest::addRow("end tag stays HTML") << plain << QByteArray("</style") << int(H::Tag);
    QTest::addRow("HTML after the element") << plain << QByteArray("<p>") << int(H::Tag);
    QTest::addRow("text after the element") << plain << QByteArray("x") << int(H::Default);

    const QByteArray sheet = "<html><STYLE type=\"text/css\" media='a>b'>\n"
                             "/* note { not: rule } */\n"
                             "@media screen {\n"
                             "  a.more:hover, #box > p { color: #993300 !important; }\n"
                             "}\n"
                             "p::before { content: \"x;}\" }\n"
                             "</STYLE>\n";
    QTest::addRow("start tag stays HTML") << sheet << QByteArray("type") << int(H::Attribute);
    QTest::addRow("comment") << sheet << QByteArray("not: rule") << int(PageCss::Comment);
    QTest::addRow("at-rule") << sheet << QByteArray("@media") << int(PageCss::AtRule);
    QTest::addRow("at-rule prelude") << sheet << QByteArray("screen") << int(PageCss::Value);
    QTest::addRow("selector in @media") << sheet << QByteArray("a.more") << int(PageCss::Selector);
    QTest::addRow("combinator") << sheet << QByteArray(" > ") << int(PageCss::Operator);
    QTest::addRow("property in @media") << sheet << QByteArray("color") << int(PageCss::Property);
    QTest::addRow("colour value") << sheet << QByteArray("#993300") << int(PageCss::Value);
    QTest::addRow("!important") << sheet << QByteArray("!important") << int(PageCss::Important);
    QTest::addRow("string") << sheet << QByteArray("x;}") << int(PageCss::String);
    QTest::addRow("selector after a string") << sheet << QByteArray("p::") << int(PageCss::Selector);

    const QByteArray php = "<style>p { color: <?php echo $c; ?>; margin: 0 }</style>";
    QTest::addRow("PHP inside stays PHP") << php << QByteArray("$c") << int(H::PHPVariable);
    QTest::addRow("property after PHP") << php << QByteArray("margin") << int(PageCss::Property);

    const QByteArray hidden = "<style><!--\nh1 { font-size: 2em }\n--></style>";
    QTest::addRow("hiding comment") << hidden << QByteArray("<!--") << int(PageCss::Comment);
    QTest::addRow("selector in hiding comment") << hidden << QByteArray("h1") << int(PageCss::Selector);

    QTest::addRow("style attribute is no element")
        << QByteArray("<p style=\"color:red\">t</p>") << QByteArray("color")
        << int(H::HTMLDoubleQuotedString);
    QTest::addRow("self-closed element is empty")
        << QByteArray("<style/>body{}") << QByteArray("body") << int(H::Default);
}

void tst_Highlighters::styleElementsGetCss()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, text);
    QFETCH(int, style);

    Highlighters highlighters;
    Editor editor;
    showPage(editor, highlighters, page);
    const int at = int(page.indexOf(text));
    QVERIFY(at >= 0);
    for (int i = at; i < at + text.size(); ++i) {
        if (text[i - at] != ' ')
            QCOMPARE(styleAt(editor, i), style);
    }
    // The lexer goes on from the style before each line start: line ends keep its styles.
    for (int i = 0; i < page.size(); ++i) {
        if (page[i] == '\n')
            QVERIFY(styleAt(editor, i) < PageCss::FirstStyle);
    }
}

// The page's CSS is drawn as the CSS highlighter draws CSS, also after the user changes it.
void tst_Highlighters::cssLooksFollowTheCssHighlighter()
{
    Highlighters highlighters;
    QsciLexer *page = highlighters.lexer(Highlighters::MultiLanguage);
    for (int style = PageCss::FirstStyle; style <= PageCss::LastStyle; ++style)
        QVERIFY2(!page->description(style).isEmpty(), qPrintable(QString::number(style)));
    QVERIFY(page->description(PageCss::LastStyle + 1).isEmpty());
    QVERIFY(highlighters.lexer(Highlighters::Html)->description(PageCss::Selector).isEmpty());
    QCOMPARE(highlighters.attributeNameForStyle(Highlighters::MultiLanguage, PageCss::Value),
             QString("Number"));

    QVERIFY(highlighters.setAttribute(Highlighters::Css, "Comment", Colors::clMaroon,
                                      Colors::clYellow, HighlighterAttribute::Italic));
    QCOMPARE(page->color(PageCss::Comment), QColor(0x80, 0, 0));
    QCOMPARE(page->paper(PageCss::Comment), QColor(Qt::yellow));
    QVERIFY(page->font(PageCss::Comment).italic());
    QCOMPARE(page->color(PageCss::Property), QColor(0, 0x80, 0));

    Editor editor;
    showPage(editor, highlighters, "<style>/* c */</style>");
    QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, PageCss::Comment), 0x000080L);
}

void tst_Highlighters::typingInStyleElementKeepsCss()
{
    Highlighters highlighters;
    Editor editor;
    const QByteArray page = "<style>\nbody { color: red }\n\n</style>\n<p>x</p>\n";
    showPage(editor, highlighters, page);
    const int blank = int(page.indexOf("\n\n")) + 1;
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, blank);
    editor.setFocus();
    QTest::keyClicks(&editor, "h1 { margin: 0 }");
    editor.viewport()->repaint();
    const QByteArray text = editor.text().toUtf8();
    QCOMPARE(styleAt(editor, int(text.indexOf("h1"))), int(PageCss::Selector));
    QCOMPARE(styleAt(editor, int(text.indexOf("margin"))), int(PageCss::Property));
    QCOMPARE(styleAt(editor, int(text.indexOf("red"))), int(PageCss::Value));
    QCOMPARE(styleAt(editor, int(text.indexOf("<p>"))), int(QsciLexerHTML::Tag));

    // Closing the element early hands the rest back to HTML.
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 7);
    QTest::keyClicks(&editor, "</style>");
    editor.viewport()->repaint();
    QCOMPARE(styleAt(editor, int(editor.text().toUtf8().indexOf("body"))),
             int(QsciLexerHTML::Default));
}

// A style element longer than the view, in a page of megabytes: the lines shown are styled from
// where the element began (here inside a comment opened above the view), and nothing far from the
// view is lexed.
void tst_Highlighters::styleElementAroundTheViewOfABigPage()
{
    const QByteArray unit("<p class=\"x\">Some text of the page</p>\n");
    QByteArray page;
    while (page.size() < 2 * 1024 * 1024)
        page += unit;
    page += "<style>\n/* a comment opened above the view\n";
    for (int i = 0; i < 2000; ++i)
        page += "   still the comment\n";
    page += "*/ .late { color: blue }\n</style>\n";
    while (page.size() < 4 * 1024 * 1024)
        page += unit;

    Highlighters highlighters;
    Editor editor;
    showPage(editor, highlighters, page);
    const auto late = static_cast<unsigned long>(page.indexOf(".late"));
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, late);
    editor.viewport()->repaint();
    QCOMPARE(styleAt(editor, int(late) - 3), int(PageCss::Comment));
    QCOMPARE(styleAt(editor, int(late)), int(PageCss::Selector));
    QCOMPARE(styleAt(editor, int(page.indexOf("blue"))), int(PageCss::Value));
    QCOMPARE(styleAt(editor, int(page.indexOf("</style>"))), int(QsciLexerHTML::Tag));
    // The middle of the first half was skipped.
    QCOMPARE(styleAt(editor, int(unit.size()) * 20000 + 1), int(QsciLexerHTML::Default));
}

// The list is generated from the PHP 8.2 tokenizer (tools/gen_php_keywords): every keyword of
// the language, and no name that is merely reserved.
void tst_Highlighters::generatedKeywordListHoldsThePhpKeywords()
{
    QFile file(QStringLiteral(VELTRANO_SOURCE_DIR "/install/PHPkeywords.lng"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList words = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const QStringList reserved = {
        "__halt_compiler", "abstract", "and", "array", "as", "break", "callable", "case", "catch",
        "class", "clone", "const", "continue", "declare", "default", "die", "do", "echo", "else",
        "elseif", "empty", "enddeclare", "endfor", "endforeach", "endif", "endswitch", "endwhile",
        "enum", "eval", "exit", "extends", "final", "finally", "fn", "for", "foreach", "function",
        "global", "goto", "if", "implements", "include", "include_once", "instanceof",
        "insteadof", "interface", "isset", "list", "match", "namespace", "new", "or", "print",
        "private", "protected", "public", "readonly", "require", "require_once", "return",
        "static", "switch", "throw", "trait", "try", "unset", "use", "var", "while", "xor",
        "yield", "__class__", "__dir__", "__file__", "__function__", "__line__", "__method__",
        "__namespace__", "__trait__"};
    for (const QString &word : reserved)
        QVERIFY2(words.contains(word), qPrintable(word));
    for (const char *name : {"self", "parent", "true", "null", "int", "string", "mixed", "from"})
        QVERIFY2(!words.contains(name), name);
    for (const QString &word : words)
        QCOMPARE(word, word.trimmed().toLower());
}

void tst_Highlighters::phpReservedWordsAreKeywords_data()
{
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<QByteArray>("text");

    const QByteArray code = "public function f() { try {} catch (E $e) {} }\n"
                            "enum Suit { case Hearts; }\nreadonly class P { use T; }\n";
    QTest::addRow("page") << int(Highlighters::MultiLanguage) << "<p>\n<?php\n" + code + "?>\n";
    QTest::addRow("PHP file") << int(Highlighters::Php) << code;
}

void tst_Highlighters::phpReservedWordsAreKeywords()
{
    QFETCH(int, highlighter);
    QFETCH(QByteArray, text);

    Highlighters highlighters;
    highlighters.loadPhpKeywords({QStringLiteral(VELTRANO_SOURCE_DIR "/install/PHP.lng"),
                                  QStringLiteral(VELTRANO_SOURCE_DIR "/install/PHPkeywords.lng")});
    QsciScintilla editor;
    editor.setLexer(highlighters.lexer(highlighter));
    editor.setText(QString::fromLatin1(text));
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    for (const char *word : {"public", "function", "try", "catch", "enum", "case", "readonly",
                             "class", "use"})
        QVERIFY2(styleAt(editor, int(text.indexOf(QByteArray(word) + ' '))) == QsciLexerHTML::PHPKeyword, word);
    QCOMPARE(styleAt(editor, int(text.indexOf("f()"))), int(QsciLexerHTML::PHPDefault));
    QCOMPARE(styleAt(editor, int(text.indexOf("Suit"))), int(QsciLexerHTML::PHPDefault));
    // The functions of PHP.lng still count.
    QVERIFY(highlighters.phpKeywords().contains("str_replace"));
}

void tst_Highlighters::keywordListsLoadTogether()
{
    QTemporaryDir dir;
    const QString functions = TestSupport::writeFile(dir, "PHP.lng", "echo\nstrlen\n");
    const QString keywords = TestSupport::writeFile(dir, "PHPkeywords.lng", "echo\npublic\n");
    Highlighters highlighters;
    highlighters.loadPhpKeywords({functions, keywords});
    QCOMPARE(highlighters.phpKeywords(), QStringList({"echo", "strlen", "public"}));

    const QString missing = dir.filePath("Missing.lng");
    try {
        highlighters.loadPhpKeywords({functions, missing});
        QFAIL("no error for a missing keyword list");
    } catch (const AppError &error) {
        QVERIFY2(error.message().contains(missing), qPrintable(error.message()));
    }
    QCOMPARE(highlighters.phpKeywords(), QStringList({"echo", "strlen", "public"}));
}

QTEST_MAIN(tst_Highlighters)
#include "tst_Highlighters.moc"

void tst_Highlighters::phpAttributesAreCode_data()
{
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("at");
    QTest::addColumn<int>("style");
    const int page = Highlighters::MultiLanguage, php = Highlighters::Php;
    QTest::addRow("attribute") << page << QByteArray("<?php\n#[AllowDynamicProperties]\nclass A {}") << QByteArray("Allow")
                               << int(QsciLexerHTML::PHPDefault);
    QTest::addRow("code after the attribute") << page << QByteArray("<?php\n#[AllowDynamicProperties]\nclass A {}")
                                              << QByteArray("class") << int(QsciLexerHTML::PHPKeyword);
    QTest::addRow("string with ] in the attribute") << php << QByteArray("#[Route(\"/a]\", name: 'b')] function f($x) {}")
                                                    << QByteArray("$x") << int(QsciLexerHTML::PHPVariable);
    QTest::addRow("its mark") << php << QByteArray("$a = 1;\n#[Pure] function f() {}") << QByteArray("#[")
                              << int(QsciLexerHTML::PHPOperator);
    QTest::addRow("hash comment") << page << QByteArray("<?php # a comment\n$a = 1;") << QByteArray("comment")
                                  << int(QsciLexerHTML::PHPCommentLine);
    QTest::addRow("hash comment before [ on a later line") << php << QByteArray("#\n[$a] = $b;") << QByteArray("$a")
                                                          << int(QsciLexerHTML::PHPVariable);
}

// "#[" opens a PHP 8 attribute, which is code; "#" alone starts a one-line comment.
void tst_Highlighters::phpAttributesAreCode()
{
    QFETCH(int, highlighter);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, at);
    QFETCH(int, style);
    Highlighters highlighters;
    QsciScintilla editor;
    editor.setLexer(highlighters.lexer(highlighter));
    editor.setText(QString::fromLatin1(text));
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    QCOMPARE(styleAt(editor, int(text.indexOf(at))), style);
}
