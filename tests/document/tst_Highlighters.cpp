/*
 * Compares what Highlighters offers with fixed expectations: file names go in and chooser indexes
 * come out, and lexers and attribute lists are read back and matched with literal colours, fonts
 * and names. A slot whose name ends in _data fills the table that the slot of the same name
 * without it runs through, one call per row. The slots that need an object build a fresh
 * Highlighters each time, so a changed font, palette or attribute does not reach the next row.
 * Styles are read straight from the lexers, without an editor, and the Highlighters enum values
 * serve as indexes throughout.
 */
#include "HighlightersFixture.h"

// The highlighters' catalogue: the chooser's order and the file types it picks, the settings keys,
// the default looks and what changing a font or an attribute touches.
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
    // The only dot sits in a folder name. Taking everything after the last dot of the whole path
    // would give "css/Makefile", so the extension has to be looked for in the file name alone.
    QTest::addRow("dotted folder, bare file") << "/home/u/my.css/Makefile"
                                              << int(Highlighters::MultiLanguage);
    // A backslash has to end a folder name just as a slash does, or the dot in "web.sql" would be
    // taken for the file's own.
    QTest::addRow("dotted folder, backslashes") << "C:\\web.sql\\index"
                                                << int(Highlighters::MultiLanguage);
    // Only the text after the last dot decides: "bak" is looked up here, and the "css" before it
    // has no say.
    QTest::addRow("last extension counts") << "backup.css.bak" << int(Highlighters::MultiLanguage);
    // The extension has to match as a whole. A test for names that merely have "js" after the dot
    // would wrongly pick JavaScript for "jsx".
    QTest::addRow("longer extension") << "data.jsx" << int(Highlighters::MultiLanguage);
    // An empty extension is treated like an unknown one and falls back to MultiLanguage.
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
    // This list and the two below run in parallel, with the enum value as position. A new
    // highlighter needs an entry at the same place in all three, because the loop reads names[i]
    // and lexers[i] up to Highlighters::Count.
    const QStringList entries = {"HTML/PHP/JavaScript", "HTML Highlighting", "PHP Highlighting",
                                 "SQL Highlighting", "JavaScript Highlighting",
                                 "CSS Highlighting", "XML Highlighting"};
    const QStringList names = {"SynMultiSyn1", "SynHTMLSyn1", "SynPHPSyn1", "SynSQLSyn1",
                               "SynJScriptSyn1", "SynCssSyn1", "SynXMLSyn1"};
    // These are Scintilla's lexer names, and they are not unique: the first two entries share
    // "hypertext". That is why the object names are checked as well, and why indexOf has to be
    // tried on each lexer.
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
    // Count is one past the last valid index, and asking for it must give a null pointer instead
    // of reading beyond the end.
    QVERIFY(!highlighters.lexer(Highlighters::Count));
    // This lexer has a class the highlighters may use too but does not belong to the set, so
    // indexOf must go by the object itself and answer -1.
    QsciLexerHTML stranger;
    QCOMPARE(highlighters.indexOf(&stranger), -1);
}

void tst_Highlighters::settingsKeys_data()
{
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("filter");

    // The mixed highlighter has neither a settings key nor a file filter, and both functions
    // answer with an empty string for it.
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
    // Keys and filters are compared whole, character for character, including the key's closing
    // backslash, so every row's spelling counts exactly as written.
    QFETCH(int, highlighter);
    QFETCH(QString, key);
    QFETCH(QString, filter);
    QCOMPARE(Highlighters::settingsKey(highlighter), key);
    QCOMPARE(Highlighters::defaultFilter(highlighter), filter);
}

void tst_Highlighters::defaultLooks_data()
{
    // Two indexes are needed per row: "highlighter" is the one that lists the attribute,
    // "lexerIndex" the one whose styles show it. They differ where a language is embedded in a
    // page, such as PHP's Variable seen through the MultiLanguage lexer.
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("lexerIndex");
    QTest::addColumn<QList<int>>("styles");
    QTest::addColumn<QColor>("color");
    // A value of -1 means that bold and italic are not checked for the row; 0 would demand that
    // both are off.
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
    // The same attribute as in the row above, but a page numbers its CSS styles by PageCss instead
    // of 1, 2 and 10, so the look has to be carried over to other style numbers.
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
            // Both flags are compared either way round: a row with only Bold set also fails if the
            // font is italic.
            QCOMPARE(font.bold(), bool(styleBits & HighlighterAttribute::Bold));
            QCOMPARE(font.italic(), bool(styleBits & HighlighterAttribute::Italic));
        }
    }
    // Without this flag a misspelt or missing attribute would match nothing in the loop, and the
    // test would pass without having compared the listed colour.
    bool listed = false;
    for (const HighlighterAttribute &a : highlighters.attributes(highlighter)) {
        if (a.name == attribute) {
            listed = true;
            // The colour kept in the attribute list has to resolve to the one the lexer shows, so
            // that the list and the lexers cannot drift apart.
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
    // The palette must be applied before any colour is read, since system colours are resolved
    // against it. Window, Button and Base are then set to white explicitly instead of relying on
    // the shades the constructor derives.
    QPalette light(Qt::white);
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Button, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    highlighters.applyColors(light);

    for (int h = 0; h < Highlighters::Count; ++h) {
        const QsciLexer *lexer = highlighters.lexer(h);
        for (const HighlighterAttribute &a : highlighters.attributes(h)) {
            // Only values whose top byte is 0xFF go on, which marks a system colour here; a plain
            // value such as 0x00808080 is skipped. The cast keeps the comparison unsigned.
            if ((quint32(a.foreground) & 0xFF000000u) != 0xFF000000u)
                continue;
            for (int style : a.styles) {
                const double ink = luminance(lexer->color(style));
                const double paper = luminance(lexer->paper(style));
                // This is the contrast ratio of the web accessibility guidelines. Equal luminances
                // give 1, and white (1.0) on black (0.0) gives 1.05 / 0.05 = 21. On white paper a
                // ratio of 3.0 allows an ink luminance of at most 0.30, as 1.05 / 0.35 = 3. Taking
                // max and min makes it work for light ink on dark paper too.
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
    // The lower-case name checks that setAttribute finds an attribute whatever its case; the
    // search through the list below ignores case for the same reason.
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
    // The looks are copied before the change, because the lexer pointer stays the same and would
    // show only the new state afterwards.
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
    // With no styles found, the loop below would treat every style as untouched and never check
    // the new look.
    QVERIFY(!styles.isEmpty());
    const QMap<int, StyleLook> after = snapshot(lexer);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (styles.contains(it.key())) {
            QCOMPARE(it->color, QColor(0, 0x80, 0x80));
            QCOMPARE(it->paper, QColor(Qt::yellow));
            // Bold is not among the bits passed, so it must be off: setAttribute replaces the font
            // style and does not add to it.
            QVERIFY(!it->font.bold());
            QVERIFY(it->font.italic());
            QVERIFY(it->font.underline());
        } else {
            QVERIFY2(*it == before.value(it.key()), qPrintable(QString::number(it.key())));
        }
    }
    // An unknown attribute name is reported by a false return value.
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
            // QFont::family() gives the name that was asked for, so this holds even where Courier
            // New is not installed.
            QCOMPARE(look.font.family(), font.family());
            QCOMPARE(look.font.pixelSize(), 13);
        }
    }
    // The font passed in is not bold, so bold here can only come from the attribute: setFont
    // changes family and size and must put the attribute's style back on top.
    const QFont variable = highlighters.lexer(Highlighters::Php)->font(QsciLexerHTML::PHPVariable);
    QVERIFY(variable.bold());
}

QTEST_MAIN(tst_Highlighters)
#include "tst_Highlighters.moc"
