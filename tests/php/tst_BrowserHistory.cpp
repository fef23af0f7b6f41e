/*
 * Feeds addresses one by one to a fresh BrowserHistory and compares the list, the index and the
 * two flags it ends with. An address already listed moves the index to it; a new one cuts what
 * follows the current entry and is added there.
 */
#include "php/BrowserHistory.h"

#include <QtTest>

// The history of the browser page as the navigations the browser announces build it.
class tst_BrowserHistory : public QObject
{
    Q_OBJECT

private slots:
    void navigations_data()
    {
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");

        // An index of -1 means no current entry. Otherwise back needs an index above 0 and forward
        // one below the last.
        QTest::addRow("nothing visited") << QStringList{} << QStringList{} << -1 << false << false;
        QTest::addRow("first entry: no back") << QStringList{"A"} << QStringList{"A"} << 0 << false << false;
        QTest::addRow("three visits") << QStringList{"A", "B", "C"} << QStringList{"A", "B", "C"} << 2 << true << false;
        QTest::addRow("back to B keeps the list")
            << QStringList{"A", "B", "C", "B"} << QStringList{"A", "B", "C"} << 1 << true << true;
        QTest::addRow("A B C, back, D: C is cut")
            << QStringList{"A", "B", "C", "B", "D"} << QStringList{"A", "B", "D"} << 2 << true << false;
        QTest::addRow("back to the first: no back, forward")
            << QStringList{"A", "B", "A"} << QStringList{"A", "B"} << 0 << false << true;
        // The list keeps the spelling it stored first.
        QTest::addRow("lookup ignores case")
            << QStringList{"http://x/A", "http://x/b", "HTTP://X/a"} << QStringList{"http://x/A", "http://x/b"} << 0
            << false << true;
        // The second A moves the index from 2 to 0, then D cuts both B and C and lands at 1.
        QTest::addRow("a listed address jumps to its first occurrence")
            << QStringList{"A", "B", "C", "A", "D"} << QStringList{"A", "D"} << 1 << true << false;
    }

    void navigations()
    {
        QFETCH(QStringList, announced);
        QFETCH(QStringList, history);
        QFETCH(int, index);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        BrowserHistory h;
        for (const QString &address : announced)
            h.beforeNavigate(address);
        QCOMPARE(h.list(), history);
        QCOMPARE(h.HistoryIndex(), index);
        QCOMPARE(h.backEnabled(), back);
        QCOMPARE(h.forwardEnabled(), forward);
    }
};

// No application object is created, as the history needs none.
QTEST_APPLESS_MAIN(tst_BrowserHistory)
#include "tst_BrowserHistory.moc"
