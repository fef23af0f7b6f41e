/*
 * Checks a load policy as a table: each row gives a page, a request, a kind of request and the
 * expected answer, and one test function runs once per row. Most rows share one local page, so
 * that kind and target alone decide the result; the last row swaps in a page from the server.
 */
#include "base/LocalPagePolicy.h"

#include <QtTest>

using Kind = LocalPagePolicy::Request;

// What a page may load, by where the page comes from and what it asks for.
class tst_LocalPagePolicy : public QObject
{
    Q_OBJECT

private slots:
    void allows_data()
    {
        // Values in a row follow this column order; page and request are both strings, so swapping
        // them would pass the type check unnoticed.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("request");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("allowed");
        const QString local = QStringLiteral("file:///srv/site/index.html");
        QTest::addRow("own picture") << local << "file:///srv/site/img/a.png" << Kind::Resource << true;
        QTest::addRow("own frame") << local << "file:///srv/site/part.html" << Kind::Frame << true;
        QTest::addRow("picture beside the folder") << local << "file:///srv/other/a.png" << Kind::Resource << false;
        // Resolves to /etc/passwd, although the text of the URL starts with the page's folder.
        QTest::addRow("climbing out") << local << "file:///srv/site/../../etc/passwd" << Kind::Frame << false;
        // A bare prefix test on "/srv/site" would let this through.
        QTest::addRow("folder with the same start") << local << "file:///srv/site2/a.png" << Kind::Resource << false;
        QTest::addRow("script reads its own folder") << local << "file:///srv/site/data.json" << Kind::ScriptRead << false;
        QTest::addRow("web style sheet") << local << "https://cdn.example/x.css" << Kind::Resource << true;
        QTest::addRow("fetch from the web") << local << "https://example.com/?s" << Kind::ScriptRead << false;
        QTest::addRow("socket elsewhere") << local << "ws://127.0.0.1:9999/s" << Kind::Socket << false;
        QTest::addRow("socket to the server") << local << "ws://localhost:8080/s" << Kind::Socket << true;
        QTest::addRow("fetch from the server") << local << "http://127.0.0.1:8080/a.php" << Kind::ScriptRead << true;
        QTest::addRow("server, other port") << local << "http://127.0.0.1:8081/a.php" << Kind::ScriptRead << false;
        QTest::addRow("ping") << local << "https://example.com/p" << Kind::Beacon << false;
        QTest::addRow("in-page data") << local << "data:text/plain,x" << Kind::ScriptRead << true;
        // Outside the page's folder, yet allowed, as it replaces the page instead of loading into
        // it.
        QTest::addRow("another top page") << local << "file:///etc/passwd" << Kind::TopPage << true;
        QTest::addRow("served page keeps the web's rules")
            << "http://127.0.0.1:8080/" << "https://example.com/api" << Kind::ScriptRead << true;
    }
    void allows()
    {
        QFETCH(QString, page);
        QFETCH(QString, request);
        QFETCH(Kind, kind);
        QFETCH(bool, allowed);
        // The rows with port 8080 rely on this server address.
        QCOMPARE(LocalPagePolicy::allows(QUrl(page), QUrl(request), kind, QUrl("http://127.0.0.1:8080")), allowed);
    }
};

// No application object is created, so the policy has to work without one.
QTEST_APPLESS_MAIN(tst_LocalPagePolicy)
#include "tst_LocalPagePolicy.moc"
