/*
 * Checks the static helpers of HtmlAids, which turn toolbar input into HTML text: font tags,
 * colours, file links and accent entities. The table-driven tests split in two, with a _data slot
 * laying out named rows and its partner fetching one row and comparing a single call with the
 * expected text. No state is shared between tests, so rows can be added or reordered freely.
 * Expected strings are written out in full, spaces included, so a change in spacing or letter case
 * counts as a failure.
 */
#include "toolpanel/HtmlAids.h"

#include <QTest>

class tst_HtmlAids : public QObject
{
    Q_OBJECT

private slots:
    void fontSizeClass_data();
    void fontSizeClass();
    void fontTagsStackStyles();
    void colourText();
    void fileLink_data();
    void fileLink();
    void accentEntity_data();
    void accentEntity();
};

void tst_HtmlAids::fontSizeClass_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("sizeClass");
    // Pairs of points and size class, placed at both edges of each step: 10 still gives 2 while 11
    // gives 3, and 24 gives 6 while 25 gives 7. Zero and negative sizes fall into the largest
    // class, 7, not the smallest.
    const int table[][2] = {{-3, 7}, {0, 7}, {1, 1}, {7, 1}, {8, 2}, {10, 2}, {11, 3}, {12, 3}, {13, 4},
                            {14, 4}, {15, 5}, {18, 5}, {19, 6}, {24, 6}, {25, 7}, {72, 7}};
    for (const auto &row : table)
        QTest::addRow("%d points", row[0]) << row[0] << row[1];
}

void tst_HtmlAids::fontSizeClass()
{
    QFETCH(int, points);
    QFETCH(int, sizeClass);
    QCOMPARE(HtmlAids::fontSizeClass(points), sizeClass);
}

void tst_HtmlAids::fontTagsStackStyles()
{
    // All four style flags are on, and the red part of 1 shows that each colour part is padded to
    // two digits, giving 01.
    HtmlAids::FontChoice font{QStringLiteral("Verdana"), 9, true, true, true, true, QColor(1, 0xab, 0xff)};
    const HtmlAids::TagPair tags = HtmlAids::fontTags(font);
    QCOMPARE(tags.opening, QStringLiteral("<s><u><i><b><font face= \"Verdana\" size=2 color=#01ABFF>"));
    // Closing tags run in the reverse order of the opening ones, so the elements nest properly.
    QCOMPARE(tags.closing, QStringLiteral("</font></b></i></u></s>"));

    // Just the second flag is set, which yields the i tag alone; an invalid QColor comes out as
    // black.
    font = {QStringLiteral("Arial"), 30, false, true, false, false, QColor()};
    QCOMPARE(HtmlAids::fontTags(font).opening, QStringLiteral("<i><font face= \"Arial\" size=7 color=#000000>"));
    QCOMPARE(HtmlAids::fontTags(font).closing, QStringLiteral("</font></i>"));
}

void tst_HtmlAids::colourText()
{
    QCOMPARE(HtmlAids::colourText(QColor(255, 0, 0)), QStringLiteral("#FF0000"));
    QCOMPARE(HtmlAids::colourText(QColor(0x12, 0x34, 0xcd)), QStringLiteral("#1234CD"));
    QCOMPARE(HtmlAids::colourText(QColor()), QStringLiteral("#000000"));
}

void tst_HtmlAids::fileLink_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("link");
    QTest::addRow("untitled") << "" << "/home/me/My Pictures/a b.png" << "file:///home/me/My%20Pictures/a%20b.png";
    QTest::addRow("beside the page") << "/site/doc/" << "/site/doc/logo.png" << "logo.png";
    QTest::addRow("below the page") << "/site/doc/" << "/site/doc/img/new logo.png" << "img/new%20logo.png";
    QTest::addRow("folder without its separator") << "/site/doc" << "/site/doc/img/a.png" << "img/a.png";
    // Only a prefix of whole folder names makes a link relative.
    QTest::addRow("sibling folder sharing a prefix") << "/site/doc/" << "/site/docs/a.png" << "file:///site/docs/a.png";
    QTest::addRow("folder name inside another path") << "/site/doc/" << "/backup/site/doc/a.png"
                                                     << "file:///backup/site/doc/a.png";
    QTest::addRow("above the page") << "/site/doc/" << "/site/a.png" << "file:///site/a.png";
    // A bare # or ? would end the path part of an address, and a bare % would start an escape, so
    // all three are percent-encoded.
    QTest::addRow("characters that end an address") << "/site/" << "/site/50% off #1?.png" << "50%25%20off%20%231%3F.png";
    // The é becomes two escapes because its UTF-8 form has two bytes, C3 and A9.
    QTest::addRow("non-ASCII name") << "/site/" << QString::fromUtf8("/site/café.png") << "caf%C3%A9.png";
}

void tst_HtmlAids::fileLink()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, link);
    QCOMPARE(HtmlAids::fileLink(folder, file), link);
}

void tst_HtmlAids::accentEntity_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("error");
    QTest::addRow("e") << "e" << "&eacute;" << "";
    QTest::addRow("E") << "E" << "&Eacute;" << "";
    QTest::addRow("u") << "u" << "&uacute;" << "";
    QTest::addRow("y") << "y" << "" << "Please enter a vowel";
    QTest::addRow("ab") << "ab" << "" << "Please enter only one character";
    // An empty answer gets the vowel message, not the one about length.
    QTest::addRow("empty") << "" << "" << "Please enter a vowel";
    QTest::addRow("accented") << QString::fromUtf8("é") << "" << "Please enter a vowel";
}

void tst_HtmlAids::accentEntity()
{
    QFETCH(QString, answer);
    QFETCH(QString, entity);
    QFETCH(QString, error);
    QString told;
    QCOMPARE(HtmlAids::accentEntity(answer, &told), entity);
    // QString compares null and empty as equal, so the rows without an error pass whether told was
    // left alone or set to an empty text.
    QCOMPARE(told, error);
}

QTEST_GUILESS_MAIN(tst_HtmlAids)
#include "tst_HtmlAids.moc"
