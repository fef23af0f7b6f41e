/*
 * Feeds short pages to the HTML compressor and compares the text, sizes, status line and progress
 * values that come back. The table-driven tests name their rules in a string, which is turned into
 * options before the page is run. The later tests work on CompressorText directly, to pin down
 * limits that a short page does not reach and the colour marks that decide whether a replacement
 * is made.
 */
#include "htmltools/HtmlCompressor.h"

#include <QtTest>

// The compressor's rules, limits included. Each rule removes one tag, comment or attribute and
// nothing around it, and no white-space rule joins two words a reader sees.
class tst_HtmlCompressor : public QObject
{
    Q_OBJECT

    static CompressOptions only(const QString &which)
    {
        // Each option is set when its word occurs somewhere in the string, so "spaces empty" sets
        // two and an empty string sets none. No word may be part of another, or one name would
        // switch on two rules.
        CompressOptions o;
        o.delcom = which.contains("com");
        o.delemptylines = which.contains("empty");
        o.delspaces = which.contains("spaces");
        o.delalt = which.contains("alt");
        o.delmeta = which.contains("meta");
        return o;
    }

    static QString compressed(const QString &text, const CompressOptions &options)
    {
        // The compressor's lines end in a carriage return, while the rows are written with \n.
        // Both directions are converted here, so "a\nb" goes in as "a\rb" and a failure still
        // prints in the rows' own form.
        QString held = text;
        held.replace('\n', '\r');
        QString result = HtmlCompressor::compress(CompressorText(held), options).display.text();
        return result.replace('\r', '\n');
    }

private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addRow("alt goes, the src after it stays") << "alt" << "<img alt=\"logo\" src=\"a.gif\">" << "<img src=\"a.gif\">";
        // The value's closing quote is on the next line, so the attribute is left whole instead of
        // being cut at the break.
        QTest::addRow("alt stops at the line's end") << "alt" << "<img alt=\"a\nb\">" << "<img alt=\"a\nb\">";
        QTest::addRow("two comments on a line go, the text between stays")
            << "com" << "a<!-- one -->b<!-- two -->c\nd" << "abc\nd";
        QTest::addRow("a comment over two lines stays") << "com" << "<!-- one\ntwo -->" << "<!-- one\ntwo -->";
        QTest::addRow("lower-case meta goes") << "meta" << "<meta name=\"x\" content=\"y\">\n<p>" << "\n<p>";
        QTest::addRow("meta ends at its own >") << "meta" << "<META a=\"b\"><p>text</p>" << "<p>text</p>";
        // Long runs shrink but need not end as one space. The two rows fit five rounds of turning
        // pairs into single spaces: 40, 20, 10, 5, 3, 2 here, and 32, 16, 8, 4, 2, 1 in the next
        // row.
        QTest::addRow("40 spaces become 2") << "spaces" << "a" + QString(40, ' ') + "b" << "a  b";
        QTest::addRow("32 spaces become 1") << "spaces" << "a" + QString(32, ' ') + "b" << "a b";
        QTest::addRow("quote and equals rules on a text starting with <")
            << "spaces" << "<a href = \"y\">" << "<a href=\"y\">";
        // The same tag as in the row before, but the text begins with x. These rules look at the
        // colour of the current position, which starts on the first character, and x lies outside
        // any tag; see replaceIfColouredLooksAtTheCurrentPosition.
        QTest::addRow("none of them when it starts otherwise") << "spaces" << "x<a href = \"y\">" << "x<a href = \"y\">";
        // No word stands before this space, so dropping it joins nothing. Between words a space
        // has to stay, as the joined lines show.
        QTest::addRow("space between tags goes") << "spaces" << "<b> <i>x</i>" << "<b><i>x</i>";
        QTest::addRow("a quote ending a line inside a tag joins the next line")
            << "spaces" << "<a href=\"y\"\ntitle=\"t\">" << "<a href=\"y\"title=\"t\">";
        // The lines are a, nothing, one space, nothing, b and nothing. The three without
        // characters go, the last line break with them, and the line holding a space counts as
        // filled.
        QTest::addRow("empty lines go, lines of spaces stay") << "empty" << "a\n\n \n\nb\n" << "a\n \nb";
        QTest::addRow("nothing ticked changes nothing") << "" << "<p>  <!-- c -->\n\n</p>" << "<p>  <!-- c -->\n\n</p>";
    }

    void rules()
    {
        QFETCH(QString, options);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(compressed(text, only(options)), result);
    }

    // Pages whose lines are joined, as minifiers leave them: every rule keeps to its own tag,
    // comment or attribute, and raw text, values, <pre>, <textarea> and PHP keep what they hold.
    void joinedLines_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addRow("meta takes only itself, not the title and navigation after it")
            << "meta" << "<head><meta name=\"a\" content=\"b\"><title>FAQ</title></head><div>Navigation</div><meta name=\"c\">"
            << "<head><title>FAQ</title></head><div>Navigation</div>";
        QTest::addRow("meta with a > in a value") << "meta" << "<meta content=\"a>b\" name=x><p>t</p>" << "<p>t</p>";
        // Without its declaration a browser could read the page in another character set, so both
        // ways of declaring one survive while the plain meta after them goes.
        QTest::addRow("meta declaring the character set stays")
            << "meta" << "<meta charset=\"utf-8\"><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><meta name=x>"
            << "<meta charset=\"utf-8\"><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
        QTest::addRow("meta as text stays") << "meta" << "<p>&lt;meta name=x> is a tag</p>" << "<p>&lt;meta name=x> is a tag</p>";
        // The two spaces left between b and c are those that stood on either side of the second
        // comment; the spaces rule is off. The short forms <!----> and <!--> are complete comments
        // in HTML, so d and e are page text and must survive.
        QTest::addRow("each comment alone") << "com" << "<p>a<!-- one -->b <!-- two --> c</p><!---->d<!-->e" << "<p>ab  c</p>de";
        QTest::addRow("comment ends at the first -->") << "com" << "<!-- a <!-- b -->c-->" << "c-->";
        QTest::addRow("comment in a script stays")
            << "com" << "<script><!--//--><![CDATA[//><!--\nvar a = 1;\n//--><!]]></script><!-- x -->"
            << "<script><!--//--><![CDATA[//><!--\nvar a = 1;\n//--><!]]></script>";
        // Inside a script, <!-- followed by <script> makes the next </script> close only that
        // inner level, as the HTML standard has it. The first script therefore runs to its second
        // </script>, and the comment after it is a real one and goes. In the second script the y
        // comment is still script text and stays.
        QTest::addRow("script ends where the browser ends it")
            << "com" << "<script>w('<!--<script></script>');</script><!-- x -->--><script><!--<script></script><!-- y --></script>"
            << "<script>w('<!--<script></script>');</script>--><script><!--<script></script><!-- y --></script>";
        QTest::addRow("comment in style, title, textarea and values stays")
            << "com" << "<style><!-- p {} --></style><title>a<!-- b --></title><textarea><!-- c --></textarea><a title=\"<!-- d -->\">"
            << "<style><!-- p {} --></style><title>a<!-- b --></title><textarea><!-- c --></textarea><a title=\"<!-- d -->\">";
        QTest::addRow("comment over two lines stays whole, also what is inside it")
            << "com" << "<!-- a\n<!-- b --> c -->d" << "<!-- a\n<!-- b --> c -->d";
        // Taking out x would turn &amp and ; into one reference, and taking out y would make a <b>
        // tag from plain text. Of the last pair z can go, because w still separates &lt from the
        // semicolon; w then has to stay.
        QTest::addRow("comment that would make a character reference stays")
            << "com" << "&amp<!-- x -->;<<!-- y -->b>&lt<!-- z --><!-- w -->;" << "&amp<!-- x -->;<<!-- y -->b>&lt<!-- w -->;";
        // Covers double quotes, single quotes with an upper-case name, no quotes, and a value with
        // the next attribute directly behind it. The > inside the first value must not be taken
        // for the end of the tag.
        QTest::addRow("alt in each form, the attributes around it stay")
            << "alt" << "<img alt=\"a > b\" src=\"x\"><img src=y ALT='c'/><img alt=d title=e><img alt=\"f\"src=g>"
            << "<img src=\"x\"><img src=y/><img title=e><img src=g>";
        QTest::addRow("alt as text, in a value or in a script stays")
            << "alt" << "<p>alt=\"x\" is an attribute</p><a title='alt=\"y\"'><script>s = '<img alt=\"z\">';</script>"
            << "<p>alt=\"x\" is an attribute</p><a title='alt=\"y\"'><script>s = '<img alt=\"z\">';</script>";
        // The space between </p> and <p> stays because words stand on both sides of it, and the
        // two before <i> become one.
        QTest::addRow("one space stays between words")
            << "spaces" << "<p>One</p> <p>two</p> three <b>four</b>  <i>five</i><br> six"
            << "<p>One</p> <p>two</p> three <b>four</b> <i>five</i><br> six";
        QTest::addRow("blanks beside line breaks go") << "spaces" << "<ul>\n <li>a</li>\n <li>b</li>\n</ul>"
                                                      << "<ul>\n<li>a</li>\n<li>b</li>\n</ul>";
        QTest::addRow("white space in pre, textarea, values and scripts stays")
            << "spaces empty"
            << "<pre>\na    b\n\n <b>c</b></pre><textarea>d  \n\n e</textarea><input value=\"f   g\"><script>s = `h  \n\n i`;</script>"
            << "<pre>\na    b\n\n <b>c</b></pre><textarea>d  \n\n e</textarea><input value=\"f   g\"><script>s = `h  \n\n i`;</script>";
        // The blanks around the equals signs, after the closing quotes and before > go, while the
        // " = " inside the title's value is content and stays.
        QTest::addRow("quotes and equals in values stay") << "spaces" << "<a title = \"a = \" href= \"b\" >x</a>"
                                                          << "<a title=\"a = \"href=\"b\">x</a>";
        // In PHP a ?> within a quoted string does not end the block, but one after // does. Only
        // the comment behind the paragraph is page markup, so it alone goes, though four rules are
        // on.
        QTest::addRow("PHP keeps what it holds")
            << "alt com meta spaces"
            << "<?php echo '<!-- x -->  <meta name=\"a\"> ?>'; // ?> \"\n?><p title=\"<?= \"a  b\" ?>\">c</p><!-- d -->"
            << "<?php echo '<!-- x -->  <meta name=\"a\"> ?>'; // ?> \"\n?><p title=\"<?= \"a  b\" ?>\">c</p>";
    }

    void joinedLines()
    {
        QFETCH(QString, options);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(compressed(text, only(options)), result);
    }

    void statusLine_data()
    {
        QTest::addColumn<qsizetype>("orig");
        QTest::addColumn<qsizetype>("compressed");
        QTest::addColumn<QString>("status");
        QTest::addRow("percent of the size before") << qsizetype(1000) << qsizetype(400)
                                                    << "1000 bytes reduced to 400 bytes ! Compressed to 40%";
        // 2 of 3 bytes is 66.67 percent, shown as 66.
        QTest::addRow("truncated toward zero") << qsizetype(3) << qsizetype(2)
                                               << "3 bytes reduced to 2 bytes ! Compressed to 66%";
        // With a size of 0 there is nothing to divide by, so the percentage is fixed at 100.
        QTest::addRow("an empty text is kept whole") << qsizetype(0) << qsizetype(0)
                                                     << "0 bytes reduced to 0 bytes ! Compressed to 100%";
    }

    void statusLine()
    {
        QFETCH(qsizetype, orig);
        QFETCH(qsizetype, compressed);
        QFETCH(QString, status);
        QCOMPARE(HtmlCompressor::statusLine(orig, compressed), status);
    }

    void runCountsLinesWithCrLf()
    {
        // "<p>\r\r<!-- x -->\rab" is 4 lines of 3, 0, 10 and 2 characters: 15 + 4 * 2.
        QList<int> gauge;
        // The default options remove the comment and the empty lines, also the line that the
        // comment leaves empty. Two lines of 3 and 2 characters remain: 5 + 2 * 2 = 9, and 9 of 23
        // is 39 percent.
        const auto result = HtmlCompressor::compress(CompressorText("<p>\r\r<!-- x -->\rab"), CompressOptions(),
                                                     [&](int v) { gauge << v; });
        QCOMPARE(result.orig, qsizetype(23));
        QCOMPARE(result.display.text(), QString("<p>\rab"));
        QCOMPARE(result.compressed, qsizetype(9));
        QCOMPARE(result.status, QString("23 bytes reduced to 9 bytes ! Compressed to 39%"));
        QCOMPARE(gauge.first(), 0);
        QCOMPARE(gauge.last(), 100);
        // Progress may repeat a value but must never go back.
        QVERIFY(std::is_sorted(gauge.begin(), gauge.end()));
        // The returned text starts with a tag, yet its first character carries no red.
        QVERIFY(!result.display.isRed(0));
    }

    void colouringStopsAfterFiftyTags()
    {
        CompressorText text(QString("<b>x").repeated(60));
        text.colorfromto("<", ">");
        // Both marks are coloured along with what is between them: positions 0 to 2 are red, and
        // the x at 3 is not.
        QVERIFY(text.isRed(0) && text.isRed(2) && !text.isRed(3));
        // Each repeat is 4 characters long, so the fiftieth tag ends at 49 * 4 + 2 = 198 and the
        // fifty-first begins at 200.
        QVERIFY(text.isRed(49 * 4 + 2));
        QVERIFY(!text.isRed(50 * 4));
    }

    void replaceStopsAtItsLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left");
        // Each repeat holds one match and the joins between repeats hold none, so 60 matches less
        // the 50 of one call leave 10.
        QTest::addRow("fifty occurrences per call") << QString("<b> <i>").repeated(60) << 10;
        // The match begins at position 99999 + 2 = 100001, beyond the limit, and is left alone.
        QTest::addRow("only within the first 100000 characters") << QString(99999, '\n') + "<b> <i>" << 1;
        // The match covers positions 99992 to 99994 and is still reached.
        QTest::addRow("one that ends at the limit") << QString(99990, '\n') + "<b> <i>" << 0;
    }

    void replaceStopsAtItsLimits()
    {
        QFETCH(QString, text);
        QFETCH(int, left);
        CompressorText t(text);
        t.replace("> <", "><");
        QCOMPARE(int(t.text().count("> <")), left);
    }

    void replaceIfColouredLooksAtTheCurrentPosition()
    {
        // The character at the position, not at the match, decides; once it is not red, nothing more.
        CompressorText t("<a b =c><d e =f>");
        t.colorfromto("<", ">");
        // Red is taken from the start of the text only. Both matches still lie in coloured tags,
        // yet the call below changes neither; with the start red again, one call changes both.
        t.setRed(0, 1, false);
        t.replaceifcolored(" =", "=");
        QCOMPARE(t.text(), QString("<a b =c><d e =f>"));
        t.setRed(0, 1, true);
        t.replaceifcolored(" =", "=");
        QCOMPARE(t.text(), QString("<a b=c><d e=f>"));
    }

    void numlinesAndDelemptyline()
    {
        CompressorText t("\ra\r\r");
        // Line breaks are counted, not lines: three here, and none once only "a" is left. Breaks
        // at the start and end of the text count as empty lines too.
        QCOMPARE(t.numlines(), 3);
        t.delemptyline();
        QCOMPARE(t.text(), QString("a"));
        QCOMPARE(t.numlines(), 0);
    }
};

QTEST_MAIN(tst_HtmlCompressor)
#include "tst_HtmlCompressor.moc"
