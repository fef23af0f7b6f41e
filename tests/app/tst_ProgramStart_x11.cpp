#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The real program, as a user starts and quits it: main() with everything it links, on the X
// display. In the sanitized tree this is the one test that sees main.cpp (its allocation
// functions included) and the start-up and shut-down paths as a user's session runs them.
class tst_ProgramStart_x11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Runs xdotool with arguments; its standard output, trimmed.
    static QString xdotool(const QStringList &arguments, int timeoutMs = 120000)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(timeoutMs)) {
            tool.kill();
            tool.waitForFinished();
        }
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        QVERIFY(m_dir.isValid());
    }

    void startsOpensAFileAndQuits()
    {
        const QString file = TestSupport::writeFile(m_dir, QStringLiteral("start.php"), "<?php echo 'hello';\n");
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A home of its own: the first start installs the settings there, as on a new machine.
        environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("home/.config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("home/.local/share")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELTRANO_APPDIR "/veltrano"), {file});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

        // The main window shows the file's name in its title once it is up; a program that dies
        // on the way ends the wait.
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), QStringLiteral("^start\\.php - ")});
        QDeadlineTimer deadline(120000);
        while (!search.waitForFinished(100) && program.state() == QProcess::Running && !deadline.hasExpired())
            program.waitForFinished(100);
        if (search.state() != QProcess::NotRunning) {
            search.kill();
            search.waitForFinished();
        }
        const QString window = QString::fromLocal8Bit(search.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), 0, 0);
        if (window.isEmpty()) {
            program.kill();
            program.waitForFinished();
            QFAIL(qPrintable(QStringLiteral("no window came up:\n") + QString::fromLocal8Bit(program.readAllStandardError())));
        }
        // File > Exit from the keyboard, the document unchanged: the program ends without a question.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+w")});
        const bool ended = program.waitForFinished(120000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(ended, qPrintable(QStringLiteral("the program did not quit:\n") + errors));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, qPrintable(errors));
        for (const char *report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
            QVERIFY2(!errors.contains(QLatin1String(report)), qPrintable(errors));
    }
};

QTEST_GUILESS_MAIN(tst_ProgramStart_x11)
#include "tst_ProgramStart_x11.moc"
