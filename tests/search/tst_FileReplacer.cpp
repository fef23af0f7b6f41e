/*
 * Checks FileReplacer at three depths: replaceIn on a byte array in memory, replaceInFile on one
 * path, and run on a list of paths with an optional progress callback and an optional list for
 * files that could not be encoded. The table rows hold input, settings, expected bytes and
 * expected count. The file tests write into one temporary folder shared by the whole test object,
 * so they use different file names. Two tests change state of the process, the current code page
 * and the descriptor limit, and put it back before their first check.
 */
#include "base/AppError.h"
#include "document/CodePage.h"
#include "search/FileReplacer.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

// Replacing in a file's bytes and writing the file back.
class tst_FileReplacer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString makeFile(const QString &name, const QByteArray &bytes) { return TestSupport::writeFile(m_dir, name, bytes); }

    static QByteArray read(const QString &path)
    {
        // Opened without the Text flag, since that would turn CR LF into LF and hide the very
        // bytes compared here.
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void replaceIn_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("count");

        QTest::addRow("every occurrence") << QByteArray("foo a foo\r\nfoo") << "foo" << "bar" << false
                                          << QByteArray("bar a bar\r\nbar") << 3;
        QTest::addRow("exact case only") << QByteArray("Foo FOO foo") << "foo" << "bar" << false
                                         << QByteArray("Foo FOO bar") << 1;
        QTest::addRow("ignoring case") << QByteArray("Foo FOO foo") << "foo" << "bar" << true
                                       << QByteArray("bar bar bar") << 3;
        // É is C3 89 and é is C3 A9 in UTF-8, so case has to be folded on decoded characters;
        // folding ASCII letters alone would find just the second word.
        QTest::addRow("ignoring case beyond ASCII") << QByteArray("\xc3\x89lan \xc3\xa9lan") << "élan" << "x" << true
                                                    << QByteArray("x x") << 2;
        QTest::addRow("no match leaves the bytes") << QByteArray("abc\n") << "x" << "y" << true << QByteArray("abc\n") << 0;
        // E9 followed by a space is not valid UTF-8 and neither is FF, so this is an 8-bit file.
        // Bytes outside the match have to come through unchanged, the lone CR included.
        QTest::addRow("8-bit bytes around a match kept") << QByteArray("caf\xe9 foo \xff\r") << "foo" << "bar" << true
                                                         << QByteArray("caf\xe9 bar \xff\r") << 1;
        // The \n of the find text stands for the file's own line break, so x CR LF y is taken as a
        // whole and becomes q. The later x is followed by z and stays.
        QTest::addRow("two lines in a CR LF file") << QByteArray("x\r\ny\r\nx\r\nz") << "x\ny" << "q" << false
                                                   << QByteArray("q\r\nx\r\nz") << 1;
        QTest::addRow("two lines in an LF file") << QByteArray("x\ny\nx\n\ny") << "x\ny" << "q" << false
                                                 << QByteArray("q\nx\n\ny") << 1;
        // A blank line between x and y, or a mere space, is not one line break, so the count is 0.
        QTest::addRow("two lines only where they follow each other") << QByteArray("x\r\n\r\ny x y") << "x\ny" << "q"
                                                                      << false << QByteArray("x\r\n\r\ny x y") << 0;
        // The match has to start at the CR, not at the LF: otherwise a stray CR would remain
        // between b and the exclamation mark.
        QTest::addRow("find text starting with a line break") << QByteArray("a\r\nb\r\nc") << "\nc" << "!" << false
                                                               << QByteArray("a\r\nb!") << 1;
        QTest::addRow("replacement breaks in an LF file") << QByteArray("a-b\n") << "-" << "\n" << false
                                                          << QByteArray("a\nb\n") << 1;
        // The break inside the replacement is written as CR LF because the file uses CR LF. It is
        // still one replacement, so the count is 1.
        QTest::addRow("replacement breaks in a CR LF file") << QByteArray("a-b\r\n") << "-" << "1\n2" << false
                                                            << QByteArray("a1\r\n2b\r\n") << 1;
        QTest::addRow("replacement breaks in a CR file") << QByteArray("a-b\r") << "-" << "\n" << false
                                                         << QByteArray("a\rb\r") << 1;
        // The search goes on behind the inserted text. Were foofoo searched again, the count would
        // pass 2 and the replacing would feed itself.
        QTest::addRow("replacement holding the find text") << QByteArray("foo foo") << "foo" << "foofoo" << false
                                                           << QByteArray("foofoo foofoo") << 2;
        QTest::addRow("empty find text") << QByteArray("abc") << "" << "x" << false << QByteArray("abc") << 0;
    }

    void replaceIn()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(bool, ignoreCase);
        QFETCH(QByteArray, after);
        QFETCH(int, count);
        QByteArray data = before;
        // replaceIn changes its argument in place and returns the number of matches replaced, so
        // both are compared.
        QCOMPARE(FileReplacer(find, replace, ignoreCase).replaceIn(data), count);
        QCOMPARE(data, after);
    }

    // With a character set chosen in the preferences, 8-bit files are read through its code page,
    // as the editor shows them.
    void eightBitFilesFollowTheChosenCodePage_data()
    {
        QTest::addColumn<bool>("ignoreCase");
        QTest::addRow("exact") << false;
        QTest::addRow("ignoring case") << true;
    }
    void eightBitFilesFollowTheChosenCodePage()
    {
        QFETCH(bool, ignoreCase);
        CodePage::setCurrent(CodePage::Windows1254);
        // In Windows-1254 the byte FE is ş and F0 is ğ. Read as Latin-1, FE would be þ and the
        // find text would not occur.
        QByteArray data("ka\xfe ve ka\xfe\r\n");
        const qint64 count = FileReplacer(QStringLiteral("ka\u015f"), QStringLiteral("ka\u011f"), ignoreCase).replaceIn(data);
        // Put back before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the later tests with the Turkish code page.
        CodePage::setCurrent(CodePage::Latin1);
        QCOMPARE(count, 2);
        QCOMPARE(data, QByteArray("ka\xf0 ve ka\xf0\r\n"));
    }

    void fileIsReplacedKeepingItsPermissions()
    {
        const QString path = makeFile("perm.php", "foo\n");
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QFile::setPermissions(path, permissions);
        QCOMPARE(FileReplacer("foo", "bar", true).replaceInFile(path), 1);
        QCOMPARE(read(path), QByteArray("bar\n"));
        // The permissions set are 0x4000, 0x2000 and 0x0040. The mask keeps the owner, group and
        // other digits and drops 0x0700, the user digit.
        QCOMPARE(QFile::permissions(path) & 0x7077, permissions);   // the current user's bits mirror one of these
    }

    void fileWithoutMatchIsNotWritten()
    {
        const QString path = makeFile("none.php", "abc\r\n");
        // A time one day back makes a rewrite visible even when it would store identical bytes.
        const QDateTime written = QDateTime::currentDateTime().addDays(-1);
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(written, QFileDevice::FileModificationTime);
        f.close();
        QCOMPARE(FileReplacer("foo", "bar", true).replaceInFile(path), 0);
        QCOMPARE(QFileInfo(path).lastModified(), written);
    }

    void runStopsBetweenFilesWhenAsked()
    {
        const QString first = makeFile("stop1.php", "foo");
        const QString second = makeFile("stop2.php", "foo");
        QList<int> asked;
        // The callback is asked before a file is handled and gets the number done. With 0 it lets
        // the first file through, with 1 it returns false, so the run returns 1 and what it
        // replaced up to then is on disk.
        const int done = FileReplacer("foo", "bar", true).run({first, second, first}, [&](int doneSoFar) {
            asked << doneSoFar;
            return doneSoFar < 1;
        });
        QCOMPARE(done, 1);
        QCOMPARE(asked, (QList<int>{0, 1}));
        QCOMPARE(read(first), QByteArray("bar"));
        QCOMPARE(read(second), QByteArray("foo"));
    }

    void fileItsCodePageCannotHoldIsLeftAndTheRunGoesOn()
    {
        const QString eightBit = makeFile("latin.php", "caf\xe9 x");
        const QString utf8 = makeFile("utf8.php", "x");
        QStringList unencodable;
        // The result is 2 although one file stays unchanged: a file put on the list counts as
        // handled. The second file is plain ASCII, taken as UTF-8, so it can hold the euro sign as
        // E2 82 AC.
        QCOMPARE(FileReplacer("x", "€", false).run({eightBit, utf8}, {}, &unencodable), 2);
        QCOMPARE(unencodable, QStringList{eightBit});
        QCOMPARE(read(eightBit), QByteArray("caf\xe9 x"));
        QCOMPARE(read(utf8), QByteArray("\xe2\x82\xac"));
        // Asked for no list, the run fails there.
        QVERIFY_THROWS_EXCEPTION(UnencodableError, FileReplacer("x", "€", false).replaceInFile(eightBit));
        QVERIFY_THROWS_EXCEPTION(AppError, FileReplacer("x", "€", false).run({eightBit}));
    }

    void filesWaitingInTheBatchHoldNoDescriptor()
    {
        // Thousands of files wait for one flush; each must not keep a file open meanwhile.
        QVERIFY(QDir(m_dir.path()).mkpath("many"));
        QStringList paths;
        for (int i = 0; i < 200; ++i)
            paths << makeFile(QString("many/%1.php").arg(i), "foo");
        rlimit old{};
        getrlimit(RLIMIT_NOFILE, &old);
        rlimit limit = old;
        // Only the soft limit drops, so it can be raised again afterwards. With 100 descriptors,
        // 200 files held open at once could not get through.
        limit.rlim_cur = 100;
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &limit), 0);
        int done = 0;
        QString error;
        // The exception is caught so that the limit is restored before a check can return from the
        // test.
        try {
            done = FileReplacer("foo", "bar", true).run(paths);
        } catch (const AppError &e) {
            error = e.message();
        }
        setrlimit(RLIMIT_NOFILE, &old);
        QCOMPARE(error, QString());
        QCOMPARE(done, 200);
        QCOMPARE(read(paths.last()), QByteArray("bar"));
    }

    void missingFileIsReported()
    {
        QVERIFY_THROWS_EXCEPTION(AppError, FileReplacer("a", "b", true).replaceInFile(m_dir.filePath("gone.php")));
    }
};

QTEST_MAIN(tst_FileReplacer)
#include "tst_FileReplacer.moc"
