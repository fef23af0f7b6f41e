/*
 * Feeds small byte strings to SectionedText::parse() and compares what comes back. Most rules are
 * rows of one table: rules_data() names a file, a section and its expected entries, and rules()
 * parses the file and asks for that section. Separate tests cover the order of the names and a
 * path where no file exists.
 */
#include "base/SectionedText.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_SectionedText : public QObject
{
    Q_OBJECT
private slots:
    void rules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("entries");
        // Control bytes at the ends of a line are trimmed like blanks, so \x01two\x02 gives "two".
        QTest::addRow("trimmed, blank and comment lines skipped")
            << QByteArray("[a]\r\n  one \t\r\n\r\n; note\r\n\x01two\x02\r\n") << "a"
            << QStringList{"one", "two"};
        QTest::addRow("lines before the first section ignored")
            << QByteArray("lost\n[a]\nkept\n") << "a" << QStringList{"kept"};
        QTest::addRow("spaces around the first = only")
            << QByteArray("[a]\nx  =  y = z\n=lead\n") << "a" << QStringList{"x=y = z", "=lead"};
        QTest::addRow("names without regard to case")
            << QByteArray("[ Main ]\ncode\n") << "MAIN" << QStringList{"code"};
        QTest::addRow("first of two equal sections counts")
            << QByteArray("[a]\nfirst\n[b]\nbee\n[A]\nsecond\n") << "a" << QStringList{"first"};
        // The second [a] closes b as well, so 3 is added neither to a nor to b.
        QTest::addRow("entries after a repeated section go nowhere")
            << QByteArray("[a]\n1\n[b]\n2\n[a]\n3\n") << "b" << QStringList{"2"};
        QTest::addRow("missing section") << QByteArray("[a]\n1\n") << "z" << QStringList{};
        QTest::addRow("UTF-8 text") << QByteArray("[é]\nçà\n") << "É" << QStringList{"çà"};
    }
    void rules()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QStringList, entries);
        QCOMPARE(SectionedText::parse(file).section(section), entries);
    }

    void sectionNamesInFileOrder()
    {
        const auto text = SectionedText::parse("[b]\n[A]\n[B]\n[c]\n");
        // [B] repeats b in another case, so it is listed once, in the spelling met first.
        QCOMPARE(text.sectionNames(), (QStringList{"b", "A", "c"}));
        QVERIFY(text.hasSection("a"));
        QVERIFY(!text.hasSection("d"));
    }

    void missingFileHasNoSections()
    {
        QTemporaryDir dir;
        const auto text = SectionedText::read(dir.filePath("none.dat"));
        QVERIFY(text.sectionNames().isEmpty());
        QVERIFY(text.section("a").isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_SectionedText)
#include "tst_SectionedText.moc"
