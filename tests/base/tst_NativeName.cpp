#include "base/NativeName.h"

#include <QtTest>

// Names as bytes: every byte string comes back whole, UTF-8 reads as its text, and only names
// that are not UTF-8 count as raw.
class tst_NativeName : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");   // what it reads as, when it is UTF-8
        QTest::addColumn<bool>("raw");
        QTest::addRow("ASCII") << QByteArray("/srv/www/index.php") << QString("/srv/www/index.php") << false;
        QTest::addRow("UTF-8") << QByteArray("/home/a/caf\xc3\xa9.php") << QString("/home/a/caf\u00e9.php") << false;
        QTest::addRow("four bytes") << QByteArray("\xf0\x9f\x90\x80.txt") << QString::fromUtf8("\xf0\x9f\x90\x80.txt") << false;
        QTest::addRow("Latin-1 byte") << QByteArray("/home/a/caf\xe9.php") << QString() << true;
        QTest::addRow("cut sequence") << QByteArray("a\xc3") << QString() << true;
        QTest::addRow("overlong slash") << QByteArray("a\xc0\xaf" "b") << QString() << true;
        QTest::addRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QString() << true;
        QTest::addRow("every high byte") << [] { QByteArray b; for (int c = 0x80; c < 0x100; ++c) b += char(c); return b; }()
                                          << QString() << true;
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, raw);
        const QString name = NativeName::fromNative(bytes);
        QCOMPARE(NativeName::toNative(name), bytes);
        QCOMPARE(NativeName::hasRawBytes(name), raw);
        if (!raw)
            QCOMPARE(name, text);
    }
};

QTEST_APPLESS_MAIN(tst_NativeName)
#include "tst_NativeName.moc"
