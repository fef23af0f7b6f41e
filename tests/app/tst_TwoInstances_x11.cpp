#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Two instances of the real program, as a user runs them side by side on one home: what one of
// them writes to a file they share is not lost when the other writes it later.
class tst_TwoInstances_x11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QString xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(120000)) {
            tool.kill();
            tool.waitForFinished();
        }
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    void start(QProcess &program, const QString &file)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("home/.config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("home/.local/share")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELTRANO_APPDIR "/veltrano"), {file});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    }

    // The program's visible window whose title matches name; empty when none came up.
    static QString windowOf(QProcess &program, const QString &name)
    {
        QProcess search;
        // --all: both conditions; xdotool matches either by default.
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--pid"), QString::number(program.processId()),
                                                  QStringLiteral("--name"), name});
        QDeadlineTimer deadline(120000);
        while (!search.waitForFinished(100) && program.state() == QProcess::Running && !deadline.hasExpired())
            program.waitForFinished(100);
        if (search.state() != QProcess::NotRunning) {
            search.kill();
            search.waitForFinished();
        }
        return QString::fromLocal8Bit(search.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), 0, 0);
    }

    // Without a window manager the window to type into is raised and given the focus by hand.
    static void keys(const QString &window, const QStringList &arguments)
    {
        xdotool({QStringLiteral("windowraise"), window});
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        xdotool(arguments);
    }

    QByteArray toDo() const
    {
        QFile file(m_dir.filePath(QStringLiteral("home/.local/share/Veltrano/Wtd.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static void quit(QProcess &program, const QString &window)
    {
        keys(window, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+w")});
        const bool ended = program.waitForFinished(120000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, qPrintable(errors));
        for (const char *report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
            QVERIFY2(!errors.contains(QLatin1String(report)), qPrintable(errors));
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        QVERIFY(m_dir.isValid());
    }

    // B opens its to-do list and writes a note; A, started later, writes its own and closes the
    // list; then B closes its list: both notes are in the file, and A's list, opened again, shows
    // B's note too.
    void toDoNotesOfBothAreKept()
    {
        const QString file = TestSupport::writeFile(m_dir, QStringLiteral("notes.txt"), "text\n");
        QProcess b;
        QProcess a;
        const auto stop = qScopeGuard([&] {
            for (QProcess *program : {&a, &b}) {
                if (program->state() != QProcess::NotRunning) {
                    program->kill();
                    program->waitForFinished();
                }
            }
        });
        const QString title = QStringLiteral("^notes\\.txt - ");
        start(b, file);
        const QString mainB = windowOf(b, title);
        QVERIFY2(!mainB.isEmpty(), b.readAllStandardError().constData());
        start(a, file);
        const QString mainA = windowOf(a, title);
        QVERIFY2(!mainA.isEmpty(), a.readAllStandardError().constData());

        keys(mainB, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+d")});
        const QString listB = windowOf(b, QStringLiteral("^What To Do$"));
        QVERIFY(!listB.isEmpty());
        keys(listB, {QStringLiteral("type"), QStringLiteral("note from B")});

        keys(mainA, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+d")});
        const QString listA = windowOf(a, QStringLiteral("^What To Do$"));
        QVERIFY(!listA.isEmpty());
        keys(listA, {QStringLiteral("type"), QStringLiteral("note from A")});
        keys(listA, {QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_COMPARE_WITH_TIMEOUT(toDo(), QByteArray("note from A"), 60000);

        keys(listB, {QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_COMPARE_WITH_TIMEOUT(toDo(), QByteArray("note from A\r\nnote from B"), 60000);

        // A's list shows the merged notes; closing it again writes them as they are.
        keys(mainA, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+d")});
        QVERIFY(!windowOf(a, QStringLiteral("^What To Do$")).isEmpty());
        keys(listA, {QStringLiteral("key"), QStringLiteral("ctrl+End")});
        keys(listA, {QStringLiteral("type"), QStringLiteral(" ok")});
        keys(listA, {QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_COMPARE_WITH_TIMEOUT(toDo(), QByteArray("note from A\r\nnote from B ok"), 60000);

        quit(a, mainA);
        quit(b, mainB);
    }
};

QTEST_GUILESS_MAIN(tst_TwoInstances_x11)
#include "tst_TwoInstances_x11.moc"
