/*
 * Feeds sample engine output and file names to PhpErrorReader's static functions and compares the
 * rows and texts they return. Qt Test calls a slot's _data function first, then the slot once per
 * table row, where QFETCH picks the cells by column name. The read test goes from detecting the
 * error marker through splitting into rows to converting the line numbers. The other two cover
 * which file a row belongs to, with the details shown for it, and the cutting of manual links.
 * Nothing is shared between the tests, so they can run in any order.
 */
#include "base/AppError.h"
#include "php/PhpErrorReader.h"

#include <QtTest>

// The reader on results the engine really prints (html_errors on: two spaces after the colon).
class tst_PhpErrorReader : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void rowOfItsFile_data();
    void rowOfItsFile();
    void removeManualLink_data();
    void removeManualLink();
};

using Rows = QList<PhpError>;
// Qt Test stores table cells by metatype, so the type must be declared before addColumn<Rows> uses
// it.
Q_DECLARE_METATYPE(Rows)

void tst_PhpErrorReader::read_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<Rows>("rows");
    // The line of the row where the conversion stops the check ("" when every line converts).
    QTest::addColumn<QString>("conversionError");

    // The braces hold kind, line, details and file. Details keep the entities as printed and the
    // space before "in"; the two spaces after the colon are dropped.
    QTest::addRow("parse error")
        << "<br />\n<b>Parse error</b>:  syntax error, unexpected token &quot;;&quot; in <b>/w/__tmp.php__</b> "
           "on line <b>3</b><br />\n"
        << Rows{{"Parse error", "3", "syntax error, unexpected token &quot;;&quot; ", "/w/__tmp.php__"}} << QString();
    // The "hi" printed before the first marker belongs to no row.
    QTest::addRow("warning and notice after output")
        << "hi<br />\n<b>Warning</b>:  Undefined variable $x in <b>/w/__tmp.php__</b> on line <b>2</b><br />\n"
           "<br />\n<b>Notice</b>:  Only variables should be passed by reference in <b>/w/__tmp.php__</b> on line "
           "<b>3</b><br />\n"
        << Rows{{"Warning", "2", "Undefined variable $x ", "/w/__tmp.php__"},
                {"Notice", "3", "Only variables should be passed by reference ", "/w/__tmp.php__"}}
        << QString();
    // The first "in /w/__tmp.php__:3" has no <b> after "in", so it stays in the details, which run
    // over the line breaks up to "thrown ".
    QTest::addRow("uncaught error with its stack trace")
        << "<br />\n<b>Fatal error</b>:  Uncaught Error: Call to undefined function f() in /w/__tmp.php__:3\n"
           "Stack trace:\n#0 {main}\n  thrown in <b>/w/__tmp.php__</b> on line <b>3</b><br />\n"
        << Rows{{"Fatal error", "3",
                 "Uncaught Error: Call to undefined function f() in /w/__tmp.php__:3\nStack trace:\n#0 {main}\n"
                 "  thrown ",
                 "/w/__tmp.php__"}}
        << QString();
    QTest::addRow("two errors in the order of the result")
        << "<br />\n<b>Warning</b>:  Undefined variable $y in <b>/w/__tmp.php__</b> on line <b>7</b><br />\n"
           "<br />\n<b>Warning</b>:  Undefined variable $x in <b>/w/__tmp.php__</b> on line <b>2</b><br />\n"
        << Rows{{"Warning", "7", "Undefined variable $y ", "/w/__tmp.php__"},
                {"Warning", "2", "Undefined variable $x ", "/w/__tmp.php__"}} << QString();
    // read() cuts the link itself, so "htmlentities() [...]: Charset" arrives as "htmlentities() :
    // Charset".
    QTest::addRow("manual link removed")
        << "<br />\n<b>Warning</b>:  htmlentities() [<a href='https://www.php.net/function.htmlentities'>"
           "function.htmlentities</a>]: Charset &quot;x&quot; is not supported, assuming UTF-8 in "
           "<b>/w/__tmp.php__</b> on line <b>3</b><br />\n"
        << Rows{{"Warning", "3", "htmlentities() : Charset &quot;x&quot; is not supported, assuming UTF-8 ",
                 "/w/__tmp.php__"}}
        << QString();
    // A bare "<br />" already counts as error output. The empty line text then fails to convert,
    // which gives the '' in the message.
    QTest::addRow("marker without the layout: one row of empty texts")
        << "a<br />b" << Rows{{"", "", ""}} << "''";
    // read() returns the "x2" row like any other; the failure comes later, from lineNumber().
    QTest::addRow("rows up to the bad line stay")
        << "<br />\n<b>Warning</b>:  Undefined variable $x in <b>/w/__tmp.php__</b> on line <b>2</b><br />\n"
           "<br />\n<b>Warning</b>:  oops in <b>f</b> on line <b>x2</b><br />\n"
        << Rows{{"Warning", "2", "Undefined variable $x ", "/w/__tmp.php__"}, {"Warning", "x2", "oops ", "f"}} << "'x2'";
    QTest::addRow("no marker: no error output") << "<p>hello</p>\n" << Rows{} << QString();
}

void tst_PhpErrorReader::read()
{
    QFETCH(QString, result);
    QFETCH(Rows, rows);
    QFETCH(QString, conversionError);

    // Detection and parsing must agree: output is reported as erroneous exactly when rows are
    // expected.
    QCOMPARE(PhpErrorReader::isErrorOutput(result), !rows.isEmpty());
    const Rows read = PhpErrorReader::read(result);
    QCOMPARE(read, rows);
    // Converts in row order and stops at the first failure, as with "2" and then "x2", which ends
    // in "'x2' is not a valid integer value". When every line converts, failure stays empty.
    QString failure;
    for (const PhpError &error : read) {
        try {
            QVERIFY(PhpErrorReader::lineNumber(error.ErrorLine) > 0);
        } catch (const ConvertError &e) {
            failure = e.message();
            break;
        }
    }
    QCOMPARE(failure, conversionError.isEmpty() ? QString() : conversionError + " is not a valid integer value");
}

void tst_PhpErrorReader::rowOfItsFile_data()
{
    QTest::addColumn<QString>("file");      // as the engine printed it
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("shown");     // the row's details

    const QString work = "/w/.__tmp-1.php__";
    QTest::addRow("the working script") << work << "Undefined variable $x " << true << "Undefined variable $x ";
    QTest::addRow("the working script through a link") << "/real/w/.__tmp-1.php__" << "m " << true << "m ";
    // For a file that is not the document's, "in " and the file name are added after the details,
    // whose trailing space separates them.
    QTest::addRow("an included file: named") << "/w/wp-config.php" << "Undefined variable $x " << false
                                             << "Undefined variable $x in /w/wp-config.php";
    QTest::addRow("no file in the message: the document's") << "" << "m " << true << "m ";
    QTest::addRow("the engine's Unknown") << "Unknown" << "m " << false << "m in Unknown";
    // The name is unescaped before the compare: "/w/a&amp;b.php" matches the own file
    // "/w/a&b.php".
    QTest::addRow("a name the engine escaped") << "/w/a&amp;b.php" << "m " << true << "m ";
    // The short name "/w/.__tmp-1.php__" is also the tail of the "/real" one. Replacing it first
    // would leave "/real/w/page.php" in the trace.
    QTest::addRow("the document's trace names the document, the longer name first")
        << work << "Uncaught Error: f() in /real/w/.__tmp-1.php__:3\n#0 {main}\n  thrown " << true
        << "Uncaught Error: f() in /w/page.php:3\n#0 {main}\n  thrown ";
}

void tst_PhpErrorReader::rowOfItsFile()
{
    QFETCH(QString, file);
    QFETCH(QString, details);
    QFETCH(bool, own);
    QFETCH(QString, shown);
    // The short name stands before the longer one on purpose, so a replacement in plain list order
    // would fail the trace row.
    const QStringList ownFiles{"/w/.__tmp-1.php__", "/real/w/.__tmp-1.php__", "/w/a&b.php"};
    const PhpError error{"Warning", "3", details, file};
    QCOMPARE(PhpErrorReader::isOwn(error, ownFiles), own);
    QCOMPARE(PhpErrorReader::row(error, ownFiles, "/w/page.php").ErrorDetails, shown);
}

void tst_PhpErrorReader::removeManualLink_data()
{
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("expected");
    QTest::addRow("bracket to bracket, the space before stays") << "f() [<a href='x'>y</a>]: m" << "f() : m";
    // With no character ahead of the link there is no opening bracket to cut from, so the text
    // comes back unchanged.
    QTest::addRow("link at the very start: nothing before the bracket") << "<a href='x'>y</a>] m" << "<a href='x'>y</a>] m";
    // The closing tag has to be looked for after the link's start; the earlier "</a>" does not
    // count.
    QTest::addRow("closing tag before the link") << "a</a> b [<a href='x'>" << "a</a> b [<a href='x'>";
    QTest::addRow("no closing bracket: removed to the end") << "f() [<a href='x'>y</a>" << "f() ";
    QTest::addRow("no closing tag: nothing removed") << "f() [<a href='x'>y" << "f() [<a href='x'>y";
    QTest::addRow("no link") << "plain text" << "plain text";
}

void tst_PhpErrorReader::removeManualLink()
{
    QFETCH(QString, details);
    QFETCH(QString, expected);
    QCOMPARE(PhpErrorReader::removeManualLink(details), expected);
}

// No application object is created, which is enough while the tests handle plain text and need no
// widgets or event loop.
QTEST_APPLESS_MAIN(tst_PhpErrorReader)
#include "tst_PhpErrorReader.moc"
