/*
 * Checks that bytes inside a page's style elements carry PageCss style numbers while the tags,
 * text and PHP around them keep those of QsciLexerHTML. Each test shows a page in an Editor joined
 * to a Highlighters; most checks then find a probe text by byte offset and compare the style
 * number there. The first occurrence of a probe counts, so its text must not turn up earlier in
 * the page. Tests that type or move the caret repaint before they read styles.
 */
#include "HighlightersFixture.h"

// CSS inside a page's style elements: styled as CSS with the CSS highlighter's looks, while typing
// and around the view of a big page.
class tst_StyleElementCss : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the rows of a test by the slot name with _data appended, so the two names must
    // change together.
    void styleElementsGetCss_data();
    void styleElementsGetCss();
    void cssLooksFollowTheCssHighlighter();
    void typingInStyleElementKeepsCss();
    void styleElementAroundTheViewOfABigPage();
};

void tst_StyleElementCss::styleElementsGetCss_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("style");

    using H = QsciLexerHTML;
    // The CSS must begin right after the > and stop before </style, and the x of the paragraph
    // must be plain text again.
    const QByteArray plain = "<style>body{color:red}</style><p>x</p>";
    QTest::addRow("selector") << plain << QByteArray("body") << int(PageCss::Selector);
    QTest::addRow("brace") << plain << QByteArray("{") << int(PageCss::Operator);
    QTest::addRow("property") << plain << QByteArray("color") << int(PageCss::Property);
    QTest::addRow("value") << plain << QByteArray("red") << int(PageCss::Value);
    QTest::addRow("end tag stays HTML") << plain << QByteArray("</style") << int(H::Tag);
    QTest::addRow("HTML after the element") << plain << QByteArray("<p>") << int(H::Tag);
    QTest::addRow("text after the element") << plain << QByteArray("x") << int(H::Default);

    // The element name is in upper case, and the quoted > in media='a>b' must not end the start
    // tag. The comment holds what looks like a rule, and the string holds ; and }, which outside
    // quotes would end a declaration and a block.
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

    // PHP interrupts the value of color. The CSS must go on after ?>, so that the ; ends the value
    // and margin is a property.
    const QByteArray php = "<style>p { color: <?php echo $c; ?>; margin: 0 }</style>";
    QTest::addRow("PHP inside stays PHP") << php << QByteArray("$c") << int(H::PHPVariable);
    QTest::addRow("property after PHP") << php << QByteArray("margin") << int(PageCss::Property);

    // The mark <!-- is styled as a comment, but the rule behind it is live CSS.
    const QByteArray hidden = "<style><!--\nh1 { font-size: 2em }\n--></style>";
    QTest::addRow("hiding comment") << hidden << QByteArray("<!--") << int(PageCss::Comment);
    QTest::addRow("selector in hiding comment") << hidden << QByteArray("h1") << int(PageCss::Selector);

    QTest::addRow("style attribute is no element")
        << QByteArray("<p style=\"color:red\">t</p>") << QByteArray("color")
        << int(H::HTMLDoubleQuotedString);
    // The self-closed tag opens nothing, so body{} is page text although it reads like a rule.
    QTest::addRow("self-closed element is empty")
        << QByteArray("<style/>body{}") << QByteArray("body") << int(H::Default);
}

void tst_StyleElementCss::styleElementsGetCss()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, text);
    QFETCH(int, style);

    Highlighters highlighters;
    Editor editor;
    showPage(editor, highlighters, page);
    const int at = int(page.indexOf(text));
    // Catches a row whose probe is not in its page.
    QVERIFY(at >= 0);
    // The whole probe must have the style, not just its first byte. Spaces are left out: of the
    // nine bytes in "not: rule" eight are compared.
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
void tst_StyleElementCss::cssLooksFollowTheCssHighlighter()
{
    Highlighters highlighters;
    // Fetched before the change below, so the checks after setAttribute also show that this same
    // lexer object takes on the new looks.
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
    // Only Comment was changed, so Property must keep its green.
    QCOMPARE(page->color(PageCss::Property), QColor(0, 0x80, 0));

    Editor editor;
    showPage(editor, highlighters, "<style>/* c */</style>");
    // Scintilla gives colours as 0xBBGGRR, so maroon, red 0x80 without green or blue, reads
    // 0x000080. This checks the editor itself and not just the lexer.
    QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, PageCss::Comment), 0x000080L);
}

void tst_StyleElementCss::typingInStyleElementKeepsCss()
{
    Highlighters highlighters;
    Editor editor;
    const QByteArray page = "<style>\nbody { color: red }\n\n</style>\n<p>x</p>\n";
    showPage(editor, highlighters, page);
    // The match starts at 27, the line feed after the rule; 28 is the start of the empty line,
    // where the typing goes.
    const int blank = int(page.indexOf("\n\n")) + 1;
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, blank);
    editor.setFocus();
    QTest::keyClicks(&editor, "h1 { margin: 0 }");
    // Scintilla styles text when it paints, so the view is repainted at once; the styles read
    // below could otherwise be stale.
    editor.viewport()->repaint();
    // Typing moved the text after the caret, so offsets come from the current text and not from
    // page.
    const QByteArray text = editor.text().toUtf8();
    QCOMPARE(styleAt(editor, int(text.indexOf("h1"))), int(PageCss::Selector));
    QCOMPARE(styleAt(editor, int(text.indexOf("margin"))), int(PageCss::Property));
    QCOMPARE(styleAt(editor, int(text.indexOf("red"))), int(PageCss::Value));
    QCOMPARE(styleAt(editor, int(text.indexOf("<p>"))), int(QsciLexerHTML::Tag));

    // Closing the element early hands the rest back to HTML.
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 7);
    // Position 7 is right behind the seven bytes of <style>, so the element becomes empty and body
    // on the next line lies outside it.
    QTest::keyClicks(&editor, "</style>");
    editor.viewport()->repaint();
    QCOMPARE(styleAt(editor, int(editor.text().toUtf8().indexOf("body"))),
             int(QsciLexerHTML::Default));
}

// A style element longer than the view, in a page of megabytes: the lines shown are styled from
// where the element began (here inside a comment opened above the view), and nothing far from the
// view is lexed.
void tst_StyleElementCss::styleElementAroundTheViewOfABigPage()
{
    const QByteArray unit("<p class=\"x\">Some text of the page</p>\n");
    QByteArray page;
    while (page.size() < 2 * 1024 * 1024)
        page += unit;
    page += "<style>\n/* a comment opened above the view\n";
    // These lines of 21 bytes put about 42 KB between the start of the comment and the rule.
    // Nothing in them tells that they belong to a comment.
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
    // The * that closes the comment: the lexer can only style it so if it knows of the opening
    // some 2000 lines above.
    QCOMPARE(styleAt(editor, int(late) - 3), int(PageCss::Comment));
    QCOMPARE(styleAt(editor, int(late)), int(PageCss::Selector));
    QCOMPARE(styleAt(editor, int(page.indexOf("blue"))), int(PageCss::Value));
    QCOMPARE(styleAt(editor, int(page.indexOf("</style>"))), int(QsciLexerHTML::Tag));
    // The middle of the first half was skipped.
    QCOMPARE(styleAt(editor, int(unit.size()) * 20000 + 1), int(QsciLexerHTML::Default));
}

// The editor is a widget and needs the application object this macro makes.
QTEST_MAIN(tst_StyleElementCss)
#include "tst_StyleElementCss.moc"
