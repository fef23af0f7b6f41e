/*
 * Runs scripts through PhpEngine and checks the text, the errors and the processes that remain.
 * Most tests go through runScript, which writes the script to a fixed file name in a temporary
 * folder, makes a request, executes it, copies the result and ends the request. Lint passes the
 * text directly and also asks the command-line PHP for its verdict; the header tests compare whole
 * outputs with it. An engine that fails has to throw AppError, while a script that fails gives
 * ordinary result text. The working folder and the time limit setting are shared by all tests, so
 * a test that changes the limit puts it back.
 */
#include "base/AppError.h"
#include "php/PhpEngine.h"
#include "settings/SettingsKeys.h"
#include "settings/RegistryStore.h"

#include <QtTest>

// The bridge against the real engine process: what a script prints, the engine's messages, and
// the runs that must not take the caller down (time limit, crash, exit, huge output), and an engine
// that fails, which must never pass for a clean run.
class tst_PhpEngine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests, and runs each _data function to supply the rows of
    // the test with the same name.
    void initTestCase();
    void run_data();
    void run();
    void resultCopiesExactlyTheReportedLength();
    void lint_data();
    void lint();
    void headersAsTheCommandLine_data();
    void headersAsTheCommandLine();
    void failedEngine_data();
    void failedEngine();
    void childrenEndWithTheRun_data();
    void childrenEndWithTheRun();
    void memoryIsBounded();
    void timeLimitBeyondATimersRange();

private:
    QByteArray runScript(PhpEngine &engine, const QByteArray &script);
    bool writeScript(const QByteArray &script);
    QTemporaryDir m_dir;
};

void tst_PhpEngine::initTestCase()
{
    // Test mode comes first, so that standard paths asked for afterwards point to test locations
    // and not to the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(RegistryStore::defaultFilePath());
    // The expected texts in run_data name this value ("Maximum execution time of 2 seconds"), so
    // the two have to change together.
    Settings::global().setInteger(Values::PhpTimeLimit, 2);
    QVERIFY(m_dir.isValid());
    // The tests and their scripts use bare names such as __tmp.php__, ran.txt and pids.txt, which
    // all resolve against this folder.
    QDir::setCurrent(m_dir.path());
}

bool tst_PhpEngine::writeScript(const QByteArray &script)
{
    QFile file("__tmp.php__");
    // Opening for writing empties the file, so nothing of a longer earlier script remains. The
    // file is closed when the function returns, before an engine reads it.
    return file.open(QIODevice::WriteOnly) && file.write(script) == script.size();
}

// Takes a script through a whole request and returns its output. Its own failures come back as
// plain text, which then fails the caller's comparison and shows the reason. An AppError from
// ExecutePHP passes through to the caller, and DoneRequest is then not reached.
QByteArray tst_PhpEngine::runScript(PhpEngine &engine, const QByteArray &script)
{
    if (!writeScript(script))
        return "cannot write the script";
    const qint32 request = engine.InitRequest();
    engine.ExecutePHP(request, "__tmp.php__");
    // The first call, with no buffer, only asks for the length; the second fills an array of
    // exactly that size.
    QByteArray result(engine.GetResultText(request, nullptr, 0), '\0');
    engine.GetResultText(request, result.data(), qint32(result.size()));
    engine.DoneRequest(request);
    // An ended request has to report length 0, so its text cannot be read through the old number.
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
    // The output from before the stop is kept: the "a" comes first and the message follows it.
    QTest::addRow("endless loop stopped at the wall-clock limit on its line")
        << QByteArray("<?php\necho 'a';\nwhile (true) {}\n") << QByteArray("a<br />\n<b>Fatal error</b>:  ")
        << QByteArray("Maximum execution time of 2 seconds exceeded in <b>");
    QTest::addRow("sleeping script stopped too (CPU time would not)")
        << QByteArray("<?php\nsleep(20);\n") << QByteArray("<br />\n<b>Fatal error</b>:  ")
        << QByteArray("Maximum execution time of 2 seconds exceeded");
    QTest::addRow("exit() ends the script, not the caller")
        << QByteArray("<?php\necho 'x';\nexit(3);\necho 'y';\n") << QByteArray("x") << QByteArray("x");
    // 1 << 20 bytes written 50 times is 50 MB against a limit of 16 MB. The result keeps the start
    // of the output and ends with the message.
    QTest::addRow("50 MB of output is cut and reported")
        << QByteArray("<?php\n$s = str_repeat('z', 1 << 20);\nfor ($i = 0; $i < 50; $i++) echo $s;\n")
        << QByteArray("zzzz") << QByteArray("<b>Fatal error</b>:  Output limit of 16 MB exceeded in <b>");
}

// Checks how the result begins and what it holds, then that the same engine object can run another
// script.
void tst_PhpEngine::run()
{
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, starts);
    QFETCH(QByteArray, contains);
    PhpEngine engine;
    QSignalSpy finished(&engine, &PhpEngine::runFinished);
    const QByteArray result = runScript(engine, script);
    // Only 300 bytes are shown on failure, as a result can be 16 MB long: the start for this
    // check, the end for the next, where a closing message stands.
    QVERIFY2(result.startsWith(starts), result.left(300).constData());
    QVERIFY2(result.contains(contains), result.right(300).constData());
    // One MB above the output limit leaves room for the message added after the cut.
    QVERIFY(result.size() < 17 * 1024 * 1024);
    // Counted before the second run below, which would add a signal of its own.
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
    // The text may still be in the file's buffer until it is closed, and the engine would read an
    // incomplete script.
    file.close();
    const qint32 request = engine.InitRequest();
    engine.ExecutePHP(request, "__tmp.php__");
    QCOMPARE(engine.GetResultText(request, nullptr, 0), 6);
    // Seven dashes and a terminator. After a copy of 3 bytes the string must read "abc----": a
    // terminator written by the engine would cut it to "abc", and a longer copy would replace more
    // dashes.
    char buffer[8] = "-------";
    QCOMPARE(engine.GetResultText(request, buffer, 3), 3);
    QCOMPARE(QByteArray(buffer), QByteArray("abc----"));
    engine.DoneRequest(request);
}

void tst_PhpEngine::lint_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("compiles");
    QTest::addColumn<QByteArray>("result");   // "$name": the name the text was given

    // Running it would create ran.txt and warn about $u, so an empty result shows that the text
    // was only compiled.
    QTest::addRow("clean, nothing runs") << QByteArray("<?php\nfile_put_contents('ran.txt', 1);\necho 'x', $u;\n")
                                         << true << QByteArray();
    QTest::addRow("parse error")
        << QByteArray("<?php\n\n$a = ;\n") << false
        << QByteArray("<br />\n<b>Parse error</b>:  syntax error, unexpected token &quot;;&quot; in <b>$name</b> on "
                      "line <b>3</b><br />\n");
    QTest::addRow("compile error") << QByteArray("<?php\nbreak;\n") << false
                                   << QByteArray("<br />\n<b>Fatal error</b>:  'break' not in the 'loop' or 'switch' "
                                                 "context in <b>$name</b> on line <b>2</b><br />\n");
    // A message alone does not mean failure: the result holds text and LintPHP still returns true.
    QTest::addRow("deprecation: compiles, and is said")
        << QByteArray("<?php\nfunction f($a = 1, $b) {}\n") << true
        << QByteArray("<br />\n<b>Deprecated</b>:  Optional parameter $a declared before required parameter $b is "
                      "implicitly treated as a required parameter in <b>$name</b> on line <b>2</b><br />\n");
    QTest::addRow("a first line #! is no output before declare")
        << QByteArray("#!/usr/bin/env php\n<?php\ndeclare(strict_types=1);\n") << true << QByteArray();
    QTest::addRow("HTML only") << QByteArray("<p>no PHP</p>\n") << true << QByteArray();
    QTest::addRow("unterminated comment at the end")
        << QByteArray("<?php\n/* open") << false
        << QByteArray("<br />\n<b>Parse error</b>:  Unterminated comment starting line 2 in <b>$name</b> on line "
                      "<b>2</b><br />\n");
}

// The syntax check against the command-line PHP's: the same verdict on the same text.
void tst_PhpEngine::lint()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, compiles);
    QFETCH(QByteArray, result);
    // The name contains &, < and > and is expected unescaped in the message. It belongs to no
    // file, since the text is handed over in memory; the check further down confirms that none was
    // created.
    const QString name = m_dir.filePath("page <&>.php");
    // A file left from elsewhere would make the later check fail without the lint having run
    // anything.
    QFile::remove("ran.txt");
    PhpEngine engine;
    const qint32 request = engine.InitRequest();
    QCOMPARE(engine.LintPHP(request, script, name), compiles);
    QByteArray output(engine.GetResultText(request, nullptr, 0), '\0');
    engine.GetResultText(request, output.data(), qint32(output.size()));
    engine.DoneRequest(request);
    QCOMPARE(output, result.replace("$name", name.toUtf8()));
    QVERIFY(!QFileInfo::exists("ran.txt"));
    QVERIFY(!QFileInfo::exists(name));

    const QString php = QStandardPaths::findExecutable("php");
    // The bridge's own checks are already done here, so a machine without the command-line PHP
    // skips only the comparison.
    if (php.isEmpty())
        QSKIP("The command-line PHP is not installed");
    QVERIFY(writeScript(script));
    QProcess cli;
    cli.start(php, {"-l", "__tmp.php__"});
    QVERIFY(cli.waitForFinished(30000));
    // php -l ends with 0 when the text compiles, also when it prints a deprecation.
    QCOMPARE(cli.exitCode() == 0, compiles);
}

void tst_PhpEngine::headersAsTheCommandLine_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("result");   // "$file": the script's full path

    // Each session is destroyed again: its file would stay in the system's session folder.
    QTest::addRow("session_start() before output")
        << QByteArray("<?php\nsession_start();\n$_SESSION['n'] = 1;\n"
                      "echo session_status() === PHP_SESSION_ACTIVE ? 'active' : 'none', \"\\n\";\n"
                      "var_dump(headers_sent());\nsession_destroy();\n")
        << QByteArray("active\nbool(true)\n");
    // The three arguments are evaluated before var_dump prints, so headers_sent() is still false.
    // The list stays empty although header() was accepted, while the status keeps its 404.
    QTest::addRow("header(), setcookie() and the status before output: accepted, nothing sent")
        << QByteArray("<?php\nheader('X-Test: 1');\nsetcookie('a', 'b');\nhttp_response_code(404);\n"
                      "var_dump(headers_sent(), headers_list(), http_response_code());\n")
        << QByteArray("bool(false)\narray(0) {\n}\nint(404)\n");
    QTest::addRow("header() after output warns")
        << QByteArray("<?php\necho \"a\\n\";\nheader('X-Test: 1');\n")
        << QByteArray("a\n<br />\n<b>Warning</b>:  Cannot modify header information - headers already sent by "
                      "(output started at $file:2) in <b>$file</b> on line <b>3</b><br />\n");
    QTest::addRow("session_start() after output warns")
        << QByteArray("<?php\necho 'a';\nsession_start();\n")
        << QByteArray("a<br />\n<b>Warning</b>:  session_start(): Session cannot be started after headers have "
                      "already been sent in <b>$file</b> on line <b>3</b><br />\n");
    // The echo goes to the buffer and not to the output, so the session can still start after it,
    // unlike in the row above.
    QTest::addRow("buffered output leaves the headers open")
        << QByteArray("<?php\nob_start();\necho \"a\\n\";\nsession_start();\nvar_dump(headers_sent());\n"
                      "session_destroy();\nob_end_flush();\n")
        << QByteArray("a\nbool(false)\n");
}

// Headers and sessions behave as in the command-line PHP, whose output for the same script is
// the reference where it is installed.
void tst_PhpEngine::headersAsTheCommandLine()
{
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, result);
    PhpEngine engine;
    const QByteArray output = runScript(engine, script);
    // Messages name the resolved path, which differs from the plain one if the temporary folder is
    // reached through a link. canonicalFilePath() is empty for a file that does not exist, so this
    // comes after runScript has written it.
    result.replace("$file", QFileInfo("__tmp.php__").canonicalFilePath().toUtf8());
    QCOMPARE(output, result);

    const QString php = QStandardPaths::findExecutable("php");
    if (php.isEmpty())
        QSKIP("The command-line PHP is not installed");
    QProcess cli;
    // The command line prints messages as plain text unless html_errors is on. The other options
    // show every level and keep messages from being logged as well. The script is the file that
    // runScript left in the folder.
    cli.start(php, {"-d", "display_errors=1", "-d", "html_errors=1", "-d", "log_errors=0", "-d",
                    "error_reporting=E_ALL", "__tmp.php__"});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(output, cli.readAllStandardOutput());
}

void tst_PhpEngine::failedEngine_data()
{
    QTest::addColumn<QByteArray>("engine");   // a stand-in engine (shell script); "" the real one
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");     // the error starts with this
    QTest::addColumn<QString>("details");     // and holds this

    const QByteArray echo("<?php echo 'x';");
    QTest::addRow("no engine at the path") << QByteArray("missing") << echo
                                           << "The PHP engine cannot be started (" << "no-such-engine";
    QTest::addRow("engine that ends at once") << QByteArray("#!/bin/sh\nexit 0\n") << echo
                                              << "The PHP engine ended without finishing the script (exit code 0)."
                                              << "";
    QTest::addRow("output without the engine's report")
        << QByteArray("#!/bin/sh\ncat >/dev/null\nprintf '<p>partial'\n") << echo
        << "The PHP engine ended without finishing the script (exit code 0)." << "";
    // exec replaces the shell with the real engine, so the code 127 and the loader's message come
    // from that process itself.
    QTest::addRow("PHP library that cannot be loaded")
        << QByteArray("#!/bin/sh\nLD_LIBRARY_PATH=\"$badlib\" exec \"$engine\"\n") << echo
        << "The PHP engine ended without finishing the script (exit code 127)."
        << "error while loading shared libraries";
    // The message is built from the line starting with "failed:"; the line printed before it
    // follows as a detail on its own line.
    QTest::addRow("engine that reports its own failure")
        << QByteArray("#!/bin/sh\ncat >/dev/null\nprintf 'notice\\nfailed: PHP cannot be started\\n' >&2\nexit 70\n")
        << echo << "The PHP engine failed: PHP cannot be started." << "\nnotice";
    // The script sends signal 11 to its own process. The "before" it had printed is not kept as a
    // result.
    QTest::addRow("script that crashes the engine")
        << QByteArray() << QByteArray("<?php\necho 'before';\nposix_kill(getmypid(), 11);\necho 'after';\n")
        << "The PHP engine stopped unexpectedly (signal 11, Segmentation fault) before the script finished."
        << "";
}

void tst_PhpEngine::failedEngine()
{
    QFETCH(QByteArray, engine);
    QFETCH(QByteArray, script);
    QFETCH(QString, message);
    QFETCH(QString, details);

    PhpEngine bridge;
    if (engine == "missing") {
        bridge.setProgram(m_dir.filePath("no-such-engine"));
    } else if (!engine.isEmpty()) {
        // A PHP library the loader finds first and cannot load.
        QVERIFY(QDir(m_dir.path()).mkpath("badlib"));
        // Under the library's SONAME and under the file name the engine is bound to.
        for (const char *name : {"badlib/libphp.so", "badlib/libphp8.2.so"}) {
            // Opening for writing creates an empty file, which is enough: the loader finds it by
            // name and cannot read a library from it.
            QFile bad(m_dir.filePath(name));
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.close();
        }
        engine.replace("$badlib", m_dir.filePath("badlib").toUtf8()).replace("$engine", PhpEngine::enginePath().toUtf8());
        QFile fake(m_dir.filePath("fake-engine"));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write(engine);
        // Closed before it is started, since Linux refuses to execute a file that is still open
        // for writing.
        fake.close();
        // A new file is not executable. The owner's write permission is kept because the next row
        // opens the same file for writing again.
        QVERIFY(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        bridge.setProgram(fake.fileName());
    }
    QVERIFY(writeScript(script));
    const qint32 request = bridge.InitRequest();
    // Stays empty when nothing is thrown, and then the check of its beginning fails, as no
    // expected message is empty.
    QString error;
    try {
        bridge.ExecutePHP(request, "__tmp.php__");
    } catch (const AppError &e) {
        error = e.message();
    }
    QVERIFY2(error.startsWith(message), qPrintable(error));
    QVERIFY2(error.contains(details), qPrintable(error));
    // Nothing that could be read as a clean run.
    QCOMPARE(bridge.GetResultText(request, nullptr, 0), 0);
    bridge.DoneRequest(request);
    QVERIFY(!bridge.isRunning());
    // The failure does not stay in the way of the next run.
    bridge.setProgram(QString());
    QCOMPARE(runScript(bridge, "<?php echo 'again';"), QByteArray("again"));
}

// A "Time Limit" whose milliseconds do not fit a timer's count is no limit in practice: the script
// runs to its end.
void tst_PhpEngine::timeLimitBeyondATimersRange()
{
    // 2000000000 seconds are 2000000000000 milliseconds, far above the 2147483647 a 32-bit int can
    // hold; cut to 32 bits the value would be -1454759936. The script sleeps 200 ms, so a timer
    // set too short would have time to stop it.
    Settings::global().setInteger(Values::PhpTimeLimit, 2000000000);
    PhpEngine engine;
    const QByteArray result = runScript(engine, "<?php usleep(200000); echo 'done';");
    // Restored before the comparison, because a failing QCOMPARE returns from the test at once and
    // later tests count on 2 seconds.
    Settings::global().setInteger(Values::PhpTimeLimit, 2);
    QCOMPARE(result, QByteArray("done"));
}

// Creates main() with a QCoreApplication, which gives timers and processes an event loop without
// needing a display.
QTEST_GUILESS_MAIN(tst_PhpEngine)
#include "tst_PhpEngine.moc"

void tst_PhpEngine::childrenEndWithTheRun_data()
{
    // "end" leaves out the endless loop, "cancel" stops it from a timer, and "limit" relies on the
    // 2 seconds set in initTestCase.
    QTest::addColumn<QString>("how");
    QTest::addRow("cancel") << "cancel";
    QTest::addRow("time limit") << "limit";
    QTest::addRow("script ends, children left behind") << "end";
}

// A script that starts children (a bounded number: backgrounded shells, proc_open, a child of a
// child) and then loops: Cancel, the time limit and the end of the run end every one of them.
void tst_PhpEngine::childrenEndWithTheRun()
{
    QFETCH(QString, how);
    // Needed because the file is the signal to cancel: one left by the previous row would stop the
    // run before its children exist.
    QFile::remove("pids.txt");
    // Starts 4 + 1 + 1 = 6 processes and writes their numbers last, when all are running. The
    // shells' children send their output to /dev/null; otherwise they would hold the pipe open and
    // shell_exec would wait for the whole sleep.
    QByteArray script = "<?php\n"
                        "$pids = [];\n"
                        "for ($i = 0; $i < 4; $i++) $pids[] = trim(shell_exec('sleep 300 > /dev/null 2>&1 & echo $!'));\n"
                        "$pids[] = trim(shell_exec('sh -c \\'sleep 301 > /dev/null 2>&1 & echo $!\\''));\n"
                        "$p = proc_open(['sleep', '302'], [], $pipes);\n"
                        "$pids[] = proc_get_status($p)['pid'];\n"
                        "file_put_contents('pids.txt', implode(\"\\n\", $pids));\n";
    if (how != "end")
        script += "while (true) {}\n";
    PhpEngine engine;
    if (how == "cancel") {
        // Cancel once the children are there.
        QTimer poll;
        // The timer can fire because events are handled while ExecutePHP waits. It tests the size
        // and not the existence, as the file is created before its content is written.
        connect(&poll, &QTimer::timeout, &engine, [&] {
            if (QFileInfo("pids.txt").size() > 0)
                engine.cancel();
        });
        poll.start(20);
        // With the usual 2 seconds the time limit could end the run first; here the stop has to
        // come from cancel().
        Settings::global().setInteger(Values::PhpTimeLimit, 0);
        const QByteArray result = runScript(engine, script);
        Settings::global().setInteger(Values::PhpTimeLimit, 2);
        QVERIFY2(result.contains("stopped by the user"), result.constData());
    } else {
        runScript(engine, script);
    }
    QFile file("pids.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> pids = file.readAll().split('\n');
    // implode puts no line break after the last number, so the split gives exactly six parts.
    QCOMPARE(pids.size(), 6);
    for (const QByteArray &pid : pids) {
        // A number that could not be read converts to 0, and a check of /proc for it would pass
        // without proving anything.
        QVERIFY(pid.toInt() > 1);
        // Gone, or a zombie waiting for whoever adopted it.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists("/proc/" + pid + "/stat") || [&] {
            // The state letter follows the process name in brackets, as in "1234 (sleep) Z 1". If
            // the process vanishes between the two looks, opening fails, this gives false and the
            // next try finds the file gone.
            QFile stat("/proc/" + pid + "/stat");
            return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
        }(), 5000);
    }
}

// The engine's address space is limited beside PHP's memory_limit: an allocation outside PHP's
// own accounting (a huge string repeat with the limit lifted) fails inside the engine instead of
// taking the machine's memory.
void tst_PhpEngine::memoryIsBounded()
{
    PhpEngine engine;
    try {
        // 6 * 1024 * 1024 * 1024 is 6442450944 bytes in one string. With memory_limit at -1 PHP
        // itself would allow it, so only the limit on the process can refuse.
        const QByteArray result = runScript(
            engine, "<?php ini_set('memory_limit', '-1'); $s = str_repeat('x', 6 * 1024 * 1024 * 1024); echo strlen($s);");
        // Reached only if a result came back, and any result is a failure here; its text says
        // which.
        QFAIL(result.constData());
    } catch (const AppError &e) {
        // PHP ends the engine when the system refuses memory: the run has no result to show.
        QVERIFY2(e.message().contains("PHP engine"), qPrintable(e.message()));
    }
}
