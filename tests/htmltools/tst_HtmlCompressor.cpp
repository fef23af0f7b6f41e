/*
 * Pins down what HtmlCompressor and CompressorText do to a text, odd cases included. The rule
 * tests send a text through compress with chosen options and compare the displayed result. Others
 * call CompressorText directly to show the limits of its colouring and replacing, on which the
 * rules for tags depend. The texts use a single carriage return as the line break, while the
 * reported sizes count two bytes for each line end.
 */
#include "htmltools/HtmlCompressor.h"

#include <QtTest>

// The compressor's rules, limits included: they are what the user gets, not faults to fix.
class tst_HtmlCompressor : public QObject
{
    Q_OBJECT

    static CompressOptions only(const QString &which)
    {
        // Each flag is assigned, because a default CompressOptions already has some of them set,
        // as runCountsLinesWithCrLf relies on. The words are looked for as substrings, so an empty
        // string clears them all.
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
        // The tables below write line breaks as \n for readability; the compressor works on \r, so
        // the text is converted on the way in and back on the way out.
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
        // The match runs to the last quote on the line, not to the one that closes the alt text,
        // so src goes with it.
        QTest::addRow("greedy alt takes the src after it") << "alt" << "<img alt=\"logo\" src=\"a.gif\">" << "<img >";
        QTest::addRow("alt stops at the line's end") << "alt" << "<img alt=\"a\nb\">" << "<img alt=\"a\nb\">";
        QTest::addRow("two comments on a line go with the text between")
            << "com" << "a<!-- one -->b<!-- two -->c\nd" << "ac\nd";
        QTest::addRow("a comment over two lines stays") << "com" << "<!-- one\ntwo -->" << "<!-- one\ntwo -->";
        QTest::addRow("lower-case meta goes") << "meta" << "<meta name=\"x\" content=\"y\">\n<p>" << "\n<p>";
        QTest::addRow("meta runs to the line's last >") << "meta" << "<META a=\"b\"><p>text</p>" << "";
        // This and the next row fit five passes that each turn pairs of spaces into one: 40, 20,
        // 10, 5, 3, 2 against 32, 16, 8, 4, 2, 1.
        QTest::addRow("40 spaces become 2") << "spaces" << "a" + QString(40, ' ') + "b" << "a  b";
        QTest::addRow("32 spaces become 1") << "spaces" << "a" + QString(32, ' ') + "b" << "a b";
        // The rule asks whether the current character is red, and that is the first one; see
        // replaceIfColouredLooksAtTheCurrentPosition. The next row starts with "x", which is
        // outside any tag, and so stays as it is.
        QTest::addRow("quote and equals rules on a text starting with <")
            << "spaces" << "<a href = \"y\">" << "<a href=\"y\">";
        QTest::addRow("none of them when it starts otherwise") << "spaces" << "x<a href = \"y\">" << "x<a href = \"y\">";
        QTest::addRow("space between tags goes") << "spaces" << "<b> <i>x</i>" << "<b><i>x</i>";
        QTest::addRow("a quote ending a line inside a tag joins the next line")
            << "spaces" << "<a href=\"y\"\ntitle=\"t\">" << "<a href=\"y\"title=\"t\">";
        // A line holding a single space is not empty and survives. The break at the very end goes
        // as well.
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

    void statusLine_data()
    {
        QTest::addColumn<qsizetype>("orig");
        QTest::addColumn<qsizetype>("compressed");
        QTest::addColumn<QString>("status");
        QTest::addRow("percent of the size before") << qsizetype(1000) << qsizetype(400)
                                                    << "1000 bytes reduced to 400 bytes ! Compressed to 40%";
        // 2 * 100 / 3 is 66.67 and is cut to 66, not rounded to 67.
        QTest::addRow("truncated toward zero") << qsizetype(3) << qsizetype(2)
                                               << "3 bytes reduced to 2 bytes ! Compressed to 66%";
        // With nothing to divide by, the percentage is given as 100.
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
        const auto result = HtmlCompressor::compress(CompressorText("<p>\r\r<!-- x -->\rab"), CompressOptions(),
                                                     [&](int v) { gauge << v; });
        QCOMPARE(result.orig, qsizetype(23));
        // The comment's line disappears together with the empty one. Two lines of 3 and 2
        // characters remain, so the size is 5 + 2 * 2 = 9, and 900 / 23 is cut to 39.
        QCOMPARE(result.display.text(), QString("<p>\rab"));
        QCOMPARE(result.compressed, qsizetype(9));
        QCOMPARE(result.status, QString("23 bytes reduced to 9 bytes ! Compressed to 39%"));
        // The gauge may repeat a value but must not run backwards between its two ends.
        QCOMPARE(gauge.first(), 0);
        QCOMPARE(gauge.last(), 100);
        QVERIFY(std::is_sorted(gauge.begin(), gauge.end()));
        // The red marks are working state for the tag rules; the finished text must come back
        // without them.
        QVERIFY(!result.display.isRed(0));
    }

    void colouringStopsAfterFiftyTags()
    {
        // Each repeat is four characters, so tag n covers 4n to 4n + 2 and its "x" is at 4n + 3.
        // The fiftieth tag ends at 198, and the fifty-first, starting at 200, stays uncoloured.
        CompressorText text(QString("<b>x").repeated(60));
        text.colorfromto("<", ">");
        QVERIFY(text.isRed(0) && text.isRed(2) && !text.isRed(3));
        QVERIFY(text.isRed(49 * 4 + 2));
        QVERIFY(!text.isRed(50 * 4));
    }

    void replaceStopsAtItsLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left");
        QTest::addRow("fifty occurrences per call") << QString("> <").repeated(60) << 10;
        // The match starts at index 99999 but ends beyond the first 100000 characters, so it is
        // left alone.
        QTest::addRow("only within the first 100000 characters") << QString(99999, 'x') + "> <" << 1;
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
        // Both " =" matches lie in red tags, yet neither is replaced while the character at
        // position 0, where the search starts, is not red. Once its colour is back, both go.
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
        // Counts breaks, not lines: three here, and none once "a" stands alone, although that is
        // still a line of text.
        QCOMPARE(t.numlines(), 3);
        t.delemptyline();
        QCOMPARE(t.text(), QString("a"));
        QCOMPARE(t.numlines(), 0);
    }
};

QTEST_MAIN(tst_HtmlCompressor)
#include "tst_HtmlCompressor.moc"
