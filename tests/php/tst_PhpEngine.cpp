#include "php/PhpEngine.h"
#include "php/PhpSettings.h"
#include "settings/RegistryStore.h"

#include <QtTest>

// The bridge against the real engine process: what a script prints, the engine's messages, and
// the runs that must not take the caller down (time limit, crash, exit, huge output).
class tst_PhpEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void run_data();
    void run();
    void resultCopiesExactlyTheReportedLength();

private:
    QByteArray runScript(PhpEngine &engine, const QByteArray &script);
    QTemporaryDir m_dir;
};

void tst_PhpEngine::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(RegistryStore::defaultFilePath());
    Settings::global().setInteger(Values::PhpTimeLimit, 2);
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

QByteArray tst_PhpEngine::runScript(PhpEngine &engine, const QByteArray &script)
{
    QFile file("__tmp.php__");
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
        return "cannot write the script";
    file.close();
    const qint32 request = engine.InitRequest();
    engine.ExecutePHP(request, "__tmp.php__");
    QByteArray result(engine.GetResultText(request, nullptr, 0), '\0');
    engine.GetResultText(request, result.data(), qint32(result.size()));
    engine.DoneRequest(request);
    if (engine.GetResultText(request, nullptr, 0) != 0)
        return "the request outlived DoneRequest";
    return result;
}

void tst_PhpEngine::run_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("starts");    // the result starts with this
    QTest::addColumn<QByteArray>("contains");  // and holds this

    QTest::addRow("clean") << QByteArray("<?php echo \"hi\" ?>") << QByteArray("hi") << QByteArray("hi");
    QTest::addRow("parse error in the engine's layout")
        << QByteArray("<?php\necho 1;\n$a = ;\n") << QByteArray("<br />\n<b>Parse error</b>:  syntax error")
        << QByteArray("</b> on line <b>3</b><br />\n");
    QTest::addRow("endless loop stopped at the wall-clock limit on its line")
        << QByteArray("<?php\necho 'a';\nwhile (true) {}\n") << QByteArray("a<br />\n<b>Fatal error</b>:  ")
        << QByteArray("Maximum execution time of 2 seconds exceeded in <b>");
    QTest::addRow("sleeping script stopped too (CPU time would not)")
        << QByteArray("<?php\nsleep(20);\n") << QByteArray("<br />\n<b>Fatal error</b>:  ")
        << QByteArray("Maximum execution time of 2 seconds exceeded");
    QTest::addRow("crash: output so far and an error")
        << QByteArray("<?php\necho 'before';\nposix_kill(getmypid(), 11);\necho 'after';\n")
        << QByteArray("before<br />\n<b>Fatal error</b>:  The PHP engine stopped unexpectedly in <b>__tmp.php__</b>")
        << QByteArray("on line <b>0</b>");
    QTest::addRow("exit() ends the script, not the caller")
        << QByteArray("<?php\necho 'x';\nexit(3);\necho 'y';\n") << QByteArray("x") << QByteArray("x");
    QTest::addRow("50 MB of output is cut and reported")
        << QByteArray("<?php\n$s = str_repeat('z', 1 << 20);\nfor ($i = 0; $i < 50; $i++) echo $s;\n")
        << QByteArray("zzzz") << QByteArray("<b>Fatal error</b>:  Output limit of 16 MB exceeded in <b>");
}

void tst_PhpEngine::run()
{
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, starts);
    QFETCH(QByteArray, contains);
    PhpEngine engine;
    QSignalSpy finished(&engine, &PhpEngine::runFinished);
    const QByteArray result = runScript(engine, script);
    QVERIFY2(result.startsWith(starts), result.left(300).constData());
    QVERIFY2(result.contains(contains), result.right(300).constData());
    QVERIFY(result.size() < 17 * 1024 * 1024);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!engine.isRunning());
    // The engine is ready for the next run whatever became of this one.
    QCOMPARE(runScript(engine, "<?php echo 'again';"), QByteArray("again"));
}

void tst_PhpEngine::resultCopiesExactlyTheReportedLength()
{
    PhpEngine engine;
    QFile file("__tmp.php__");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?php echo 'abcdef';");
    file.close();
    const qint32 request = engine.InitRequest();
    engine.ExecutePHP(request, "__tmp.php__");
    QCOMPARE(engine.GetResultText(request, nullptr, 0), 6);
    char buffer[8] = "-------";
    QCOMPARE(engine.GetResultText(request, buffer, 3), 3);
    QCOMPARE(QByteArray(buffer), QByteArray("abc----"));
    engine.DoneRequest(request);
}

QTEST_GUILESS_MAIN(tst_PhpEngine)
#include "tst_PhpEngine.moc"
