#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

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

    // A home of its own in dir: the first start installs the settings there, as on a new machine.
    static QProcessEnvironment environmentIn(const QTemporaryDir &dir)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/.config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home/.local/share")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

    // Starts the program on file in a home of its own (the first start installs the settings
    // there, as on a new machine) and waits for its main window, whose title names the file.
    // Returns the window's id, or an empty text with the program's errors in *failure.
    static QString start(QProcess &program, const QTemporaryDir &dir, const QString &file, QString *failure)
    {
        program.setProcessEnvironment(environmentIn(dir));
        program.start(QStringLiteral(VELTRANO_APPDIR "/veltrano"), {file});
        if (!program.waitForStarted()) {
            *failure = program.errorString();
            return {};
        }
        // A program that dies on the way ends the wait.
        const QString title = QRegularExpression::escape(QFileInfo(file).fileName());
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), QStringLiteral("^") + title + QStringLiteral(" - ")});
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
            *failure = QStringLiteral("no window came up:\n") + QString::fromLocal8Bit(program.readAllStandardError());
        }
        return window;
    }

    // File > Exit from the keyboard; the program ends without a question and cleanly.
    static void quit(QProcess &program, const QString &window)
    {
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

    // Starts the program on file in a home of its own, without waiting for any window.
    void launch(QProcess &program, const QString &file)
    {
        program.setProcessEnvironment(environmentIn(m_dir));
        program.start(QStringLiteral(VELTRANO_APPDIR "/veltrano"), {file});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    }

    // The first visible window whose name matches pattern; empty when none came up (a program
    // that dies on the way ends the wait).
    static QString waitForWindow(QProcess &program, const QString &pattern)
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), pattern});
        QDeadlineTimer deadline(120000);
        while (!search.waitForFinished(100) && program.state() == QProcess::Running && !deadline.hasExpired())
            program.waitForFinished(100);
        if (search.state() != QProcess::NotRunning) {
            search.kill();
            search.waitForFinished();
        }
        return QString::fromLocal8Bit(search.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), 0, 0);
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
        QString failure;
        const QString window = start(program, m_dir, file, &failure);
        QVERIFY2(!window.isEmpty(), qPrintable(failure));
        quit(program, window);
    }

    // On a new machine an Italian page in Latin-1 that declares nothing shows its letters, and a
    // letter typed into it is saved as its Latin-1 byte, without a question.
    void latin1PageTypedIntoAndSaved()
    {
        QTemporaryDir dir;
        const QString file = TestSupport::writeFile(dir, QStringLiteral("ciao.html"), "<p>Ci\xf2</p>\n");
        QProcess program;
        QString failure;
        const QString window = start(program, dir, file, &failure);
        QVERIFY2(!window.isEmpty(), qPrintable(failure));
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        // The caret is at the start of the text.
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("\u00f2")});
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});
        const QByteArray expected("\xf2<p>Ci\xf2</p>\n");
        auto saved = [&file] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QTRY_COMPARE_WITH_TIMEOUT(saved(), expected, 30000);
        quit(program, window);
    }

    // A name that is not UTF-8 (bytes from another system's archive), given on the command line:
    // the file opens, and a letter typed into it is saved into that same file.
    void fileNamedInRawBytesOpensAndSaves()
    {
        const QByteArray folder = QFile::encodeName(m_dir.path());
        const QByteArray name = folder + "/caf\xe9.php";
        {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, "<?php echo 1;\n", 14), ssize_t(14));
            ::close(fd);
        }
        QProcess program;
        program.setProcessEnvironment(environmentIn(m_dir));
        // QProcess passes its arguments as UTF-8; the shell hands the program the raw byte.
        program.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1/$(printf 'caf\\351.php')\""),
                                                  QStringLiteral(VELTRANO_APPDIR "/veltrano"), m_dir.path()});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        const QString window = waitForWindow(program, QStringLiteral("^caf.*\\.php - Dorvane Veltrano$"));
        QVERIFY2(!window.isEmpty(), qPrintable(QString::fromLocal8Bit(program.readAllStandardError())));
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("x")});
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});
        auto saved = [&name] {
            QByteArray bytes(64, '\0');
            const int fd = ::open(name.constData(), O_RDONLY);
            const ssize_t n = fd >= 0 ? ::read(fd, bytes.data(), bytes.size()) : -1;
            if (fd >= 0)
                ::close(fd);
            return n < 0 ? QByteArray() : bytes.left(n);
        };
        QTRY_COMPARE_WITH_TIMEOUT(saved(), QByteArray("x<?php echo 1;\n"), 30000);
        // Nothing was written under the name Qt would have made of it.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("caf\uFFFD.php"))));
        quit(program, window);
    }

    // A file too large to open: the box says so, with its real size, before any main window
    // shows; once it is answered, Untitled opens.
    void tooLargeFileIsSaidBeforeTheWindow()
    {
        const QString file = m_dir.filePath(QStringLiteral("huge.htm"));
        {
            QFile huge(file);   // sparse: no disk space taken
            QVERIFY(huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(huge.resize((qint64(1) << 30) + 1));
        }
        QProcess program;
        launch(program, file);
        const QString box = waitForWindow(program, QStringLiteral("^Error$"));
        QVERIFY2(!box.isEmpty(), qPrintable(QString::fromLocal8Bit(program.readAllStandardError())));
        QCOMPARE(xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                          QStringLiteral(" - Dorvane Veltrano$")}, 10000),
                 QString());
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
        const QString window = waitForWindow(program, QStringLiteral("^Untitled - Dorvane Veltrano$"));
        QVERIFY2(!window.isEmpty(), qPrintable(QString::fromLocal8Bit(program.readAllStandardError())));
        quit(program, window);
    }
};

QTEST_GUILESS_MAIN(tst_ProgramStart_x11)
#include "tst_ProgramStart_x11.moc"
