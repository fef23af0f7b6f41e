/*
 * Pins down the text scans behind completion: which tag or function call the caret is in, how a
 * signature is cut into parameters, and how abbreviation text is parsed. They work on plain
 * strings, so no editor is created. Some rows hold results a full parser would not give, such as
 * commas counted inside strings, and a rewrite of a scan has to keep them.
 */
#include "completion/Abbreviations.h"
#include "editing/CompletionScan.h"
#include "editing/TextRoutines.h"

#include <QTest>

using namespace CompletionScan;

class tst_CompletionScan : public QObject
{
    Q_OBJECT

private slots:
    void tagAtCaret_data()
    {
        QTest::addColumn<QByteArray>("before");
        // "NO" is the answer for no tag, so callers get a real word there and not an empty string.
        QTest::addColumn<QString>("tag");
        QTest::addRow("in a tag name") << QByteArray("<p>x <table") << "table";
        QTest::addRow("after attributes") << QByteArray("<img src=\"a.png\"") << "img";
        QTest::addRow("nested: the nearer tag") << QByteArray("<div><span class=x") << "span";
        QTest::addRow("after >") << QByteArray("<b>text") << "NO";
        QTest::addRow("closing tag") << QByteArray("text </b") << "NO";
        // The space ends the name before the slash comes. In the next row the slash touches the
        // name, and no tag is reported.
        QTest::addRow("the name ends at a space") << QByteArray("<br /") << "br";
        QTest::addRow("slash in the name") << QByteArray("<br/") << "NO";
        QTest::addRow("no tag") << QByteArray("plain text") << "NO";
        QTest::addRow("empty text") << QByteArray("") << "NO";
        // The last character is not seen as a bracket: past the final < the scan meets the > of
        // the paragraph and gives up. In the next row it finds <td instead.
        QTest::addRow("< just typed is not seen") << QByteArray("<p class=a>x <") << "NO";
        QTest::addRow("< just typed, an earlier tag open") << QByteArray("<td <") << "td";
        // The unseen > does not close the tag, yet the name runs to the end of the text and takes
        // it in.
        QTest::addRow("> just typed is not seen") << QByteArray("<b>") << "b>";
        QTest::addRow("space right after <") << QByteArray("a < b") << "NO";
        QTest::addRow("name up to a line break") << QByteArray("<table\r\nborder=1") << "table";
    }
    void tagAtCaret()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, tag);
        QCOMPARE(TagAtCaret(before), tag);
    }

    void callAtCaret_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        // Commas counted before the caret, so 0 is the first parameter. The -1 of rows without a
        // call is not compared.
        QTest::addColumn<int>("comma");
        QTest::addRow("first parameter") << "$a = str_replace(" << "str_replace" << 0;
        QTest::addRow("third parameter") << "str_replace($a, $b, " << "str_replace" << 2;
        QTest::addRow("any case") << "STR_REPLACE($a, " << "STR_REPLACE" << 1;
        QTest::addRow("nested call skipped") << "substr(trim($s, 'x'), " << "substr" << 1;
        QTest::addRow("inside the inner call") << "substr(trim($s, " << "trim" << 1;
        // One comma inside the quotes and one after them make 2.
        QTest::addRow("commas in strings count") << "explode(', ', " << "explode" << 2;
        // An unknown name is no call to stop at: the scan goes on outward to substr, and the comma
        // it has already counted stays.
        QTest::addRow("unknown inner call keeps its commas") << "substr(mine(1, 2" << "substr" << 1;
        QTest::addRow("space before (") << "strlen ( " << "strlen" << 0;
        QTest::addRow("closed call") << "strlen($a) " << "" << -1;
        QTest::addRow("no call") << "$a = 1, 2" << "" << -1;
        // The letter joins the word, which is then not a known name. 215 and 247 are the
        // multiplication and division signs, so strlen stands alone there.
        QTest::addRow("letters 192-255 are word characters") << QString::fromLatin1("\xe9strlen(") << "" << -1;
        QTest::addRow("215 ends the word") << QString::fromLatin1("\xd7strlen(") << "strlen" << 0;
        QTest::addRow("247 ends the word") << QString::fromLatin1("\xf7strlen(") << "strlen" << 0;
    }
    void callAtCaret()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(int, comma);
        // The list is in upper case and contains() minds case, so the scan must hand over
        // upper-case names, while the name it returns keeps the case of the line.
        const QStringList known = {"STR_REPLACE", "SUBSTR", "TRIM", "EXPLODE", "STRLEN"};
        // The namespace has to be written out, because the slot of the same name hides the
        // function.
        const auto call = CompletionScan::callAtCaret(line, int(line.size()),
                                                      [&](const QString &n) { return known.contains(n); });
        QCOMPARE(call.has_value(), !name.isEmpty());
        if (call) {
            QCOMPARE(call->name, name);
            QCOMPARE(call->comma, comma);
        }
    }

    void callAtCaretColumnBeyondLine()
    {
        // The line has 9 characters; column 40 must act like its end.
        const auto call = CompletionScan::callAtCaret(QStringLiteral("trim($a, "), 40,
                                                      [](const QString &n) { return n == QLatin1String("TRIM"); });
        QVERIFY(call);
        QCOMPARE(call->comma, 1);
    }

    void parameterText_data()
    {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::addRow("two") << "  strpos(string $haystack, string $needle)  " << "\"string $haystack\", \"string $needle\""
                             << QStringList{"string $haystack", "string $needle"};
        // No parameters give one empty pair of quotes, a blank signature gives empty text, and
        // both read back as no items.
        QTest::addRow("none") << "pi()" << "\"\"" << QStringList{};
        QTest::addRow("empty") << "   " << "" << QStringList{};
        // Quotes inside a default value are not escaped, so reading the items back must not cut at
        // every quote.
        QTest::addRow("default") << "trim(string $string, string $characters = \" \\n\")"
                                 << "\"string $string\", \"string $characters = \" \\n\"\""
                                 << QStringList{"string $string", "string $characters = \" \\n\""};
    }
    void parameterText()
    {
        QFETCH(QString, signature);
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(CompletionScan::parameterText(signature), text);
        QCOMPARE(parameterItems(CompletionScan::parameterText(signature)), items);
    }

    void abbreviationList()
    {
        const Abbreviations list = Abbreviations::parse("; a comment line\n\nfor\n=for (|) {\n=\t\n=}\n"
                                                        "For\n=the second For\n\nnothing\nwhile\n=while (|)\r\n"
                                                        "echo\n=echo |;\nafter\n=x\n");
        // These are for, while, echo and after. The second For is a duplicate in any case and the
        // first one stays; nothing has no = lines and is dropped.
        QCOMPARE(list.size(), 4);
        QVERIFY(list.find(QStringLiteral("FOR")));
        QCOMPARE(*list.find(QStringLiteral("for")), (QStringList{"for (|) {", "\t", "}"}));
        // This line ended in CR LF, and the CR must not stay in the text.
        QCOMPARE(*list.find(QStringLiteral("while")), QStringList{"while (|)"});
        QVERIFY(!list.find(QStringLiteral("nothing")));
        QVERIFY(!list.find(QStringLiteral("; a comment line")));
        QCOMPARE(*list.find(QStringLiteral("after")), QStringList{"x"});
    }

    void missingAbbreviationFile()
    {
        // A file that is not there gives an empty list.
        QCOMPARE(Abbreviations::read(QStringLiteral("/nonexistent/SynAC.txt")).size(), 0);
    }
};

// Makes an application object without a GUI, so a test that creates a widget cannot be added here
// as it stands.
QTEST_GUILESS_MAIN(tst_CompletionScan)
#include "tst_CompletionScan.moc"
