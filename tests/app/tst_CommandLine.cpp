/*
 * Tests the command line at three depths: parse() on plain argument lists, a TForm1 built from
 * formArguments() with the caret or language applied afterwards, and the built program run as a
 * separate process. Relative names resolve in a temporary directory that initTestCase fills and
 * makes current, so whether an argument counts as a file depends on that setup. Most tables leave
 * out the program name, and the slot puts it in front before parsing.
 */
#include "app/CommandLine.h"
#include "app/InterfaceLanguage.h"
#include "app/StartupWindows.h"
#include "app/TForm1.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "settings/RegistryStore.h"

#include <QDir>
#include <QMenu>
#include <QProcess>

#include <sys/stat.h>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "TestSupport.h"

// What the editor makes of its command line: the file a file manager hands it, the options, and
// the window it opens with them.
class tst_CommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Restored in cleanupTestCase, so the process has left the temporary directory before m_dir's
    // destructor removes it.
    QString m_startDir;

    static QString lines(int count)
    {
        QString text;
        for (int i = 1; i <= count; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        return text;
    }

    // Runs the built program without a display, as a terminal without X would.
    static QProcess *runProgram(const QStringList &arguments)
    {
        // The caller owns the returned process and must delete it.
        auto *process = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // A platform set for the test run, such as offscreen, would let Qt start without a display
        // and hide a program that needs one.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(VELTRANO_APPDIR "/veltrano"), arguments);
        process->waitForFinished(30000);
        return process;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        m_startDir = QDir::currentPath();
        // Relative names are what a shell hands over.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        // The two dashed names exist as real files, so the tables can tell an argument that names
        // a file from one that is read as an option.
        for (const char *name : {"page.php", "my page 100%.php", "-x.php", "--line"})
            TestSupport::writeFile(m_dir, QString::fromUtf8(name), lines(12).toUtf8());
        QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
        // A FIFO exists under its name but is not a regular file. The relative path works because
        // the current directory was changed above.
        QCOMPARE(::mkfifo("pipe.php", 0600), 0);
    }

    void cleanupTestCase() { QDir::setCurrent(m_startDir); }

    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        // The actions travel through the table as int, so the enum needs no metatype declaration.
        const int run = int(CommandLine::Action::Run);
        const int fail = int(CommandLine::Action::Fail);
        QTest::addRow("a file") << QStringList{"page.php"} << run << "page.php" << 0;
        QTest::addRow("spaces and a percent sign") << QStringList{"my page 100%.php"} << run << "my page 100%.php" << 0;
        QTest::addRow("a file named like an option") << QStringList{"-x.php"} << run << "-x.php" << 0;
        // As the sole argument, "--line" is taken as the existing file of that name. In "line
        // without a value" the same word follows page.php, is read as the option and fails.
        QTest::addRow("a file named like a known option") << QStringList{"--line"} << run << "--line" << 0;
        QTest::addRow("a name that is no file is ignored") << QStringList{"nothere.php"} << run << "" << 0;
        QTest::addRow("a folder is ignored") << QStringList{"folder"} << run << "" << 0;
        QTest::addRow("line before the file") << QStringList{"--line", "5", "page.php"} << run << "page.php" << 5;
        QTest::addRow("line after the file") << QStringList{"page.php", "--line=7"} << run << "page.php" << 7;
        // The "--" ends the options: 2 is the line, and -x.php is a file name although other
        // arguments stand beside it.
        QTest::addRow("a dashed file after the options") << QStringList{"--line", "2", "--", "-x.php"} << run << "-x.php" << 2;
        QTest::addRow("later names are ignored") << QStringList{"page.php", "nothere.php"} << run << "page.php" << 0;
        QTest::addRow("among others a dash starts an option") << QStringList{"page.php", "-x.php"} << fail << "" << 0;
        QTest::addRow("line zero") << QStringList{"--line", "0", "page.php"} << fail << "" << 0;
        QTest::addRow("line not a number") << QStringList{"--line", "five", "page.php"} << fail << "" << 0;
        QTest::addRow("line without a value") << QStringList{"page.php", "--line"} << fail << "" << 0;
        QTest::addRow("unknown option") << QStringList{"--frobnicate"} << fail << "" << 0;
        QTest::addRow("an unknown dashed name that is no file") << QStringList{"-y.php"} << fail << "" << 0;
        // -style takes "fusion" as its value. Were "fusion" counted as the first name, page.php
        // would be a later one and the file would come out empty.
        QTest::addRow("Qt's options are Qt's") << QStringList{"-style", "fusion", "--platform=offscreen", "-reverse", "page.php"}
                                               << run << "page.php" << 0;
        QTest::addRow("help") << QStringList{"--help"} << int(CommandLine::Action::ShowHelp) << "" << 0;
        QTest::addRow("short help") << QStringList{"-h"} << int(CommandLine::Action::ShowHelp) << "" << 0;
        QTest::addRow("version wins over a file") << QStringList{"page.php", "--version"}
                                                  << int(CommandLine::Action::ShowVersion) << "" << 0;
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, file);
        QFETCH(int, line);
        // parse() gets the program name at index 0, as in argv.
        arguments.prepend(QStringLiteral("veltrano"));
        const CommandLine commandLine = CommandLine::parse(arguments);
        QCOMPARE(int(commandLine.action()), action);
        // Holds both ways: a failure must carry an error text, and every other action must leave
        // it empty.
        QCOMPARE(commandLine.action() == CommandLine::Action::Fail, !commandLine.error().isEmpty());
        // File and line count only for Run, so the "" and 0 in the other rows are never compared.
        if (commandLine.action() == CommandLine::Action::Run) {
            QCOMPARE(commandLine.file(), file);
            QCOMPARE(commandLine.line(), line);
        }
    }

    void languageOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("language");
        QTest::addRow("a name") << QStringList{"--language", "French", "page.php"} << false << "French";
        QTest::addRow("with =") << QStringList{"--language=fr"} << false << "fr";
        QTest::addRow("after the file") << QStringList{"page.php", "--language", "English"} << false << "English";
        QTest::addRow("none") << QStringList{"page.php"} << false << "";
        // An empty value is an error, whereas leaving the option out is fine and gives an empty
        // language.
        QTest::addRow("empty") << QStringList{"--language="} << true << "";
        QTest::addRow("missing value") << QStringList{"--language"} << true << "";
    }

    void languageOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, fails);
        QFETCH(QString, language);
        arguments.prepend(QStringLiteral("veltrano"));
        const CommandLine commandLine = CommandLine::parse(arguments);
        QCOMPARE(commandLine.action() == CommandLine::Action::Fail, fails);
        if (!fails)
            QCOMPARE(commandLine.language(), language);
    }

    // The language is switched once the windows exist, as languagemenuClick does.
    void windowStartsInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("findTitle");
        QTest::addRow("French") << "French" << "&Fichier" << "Rechercher / remplacer";
        QTest::addRow("its own name") << QString::fromUtf8("Français") << "&Fichier" << "Rechercher / remplacer";
        // A language that is not found leaves the window in English.
        QTest::addRow("not there") << "Klingon" << "&File" << "Find / Replace";
    }

    void windowStartsInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, fileMenu);
        QFETCH(QString, findTitle);
        const CommandLine commandLine = CommandLine::parse({"veltrano", "--language", language});
        TForm1 form(commandLine.formArguments());
        // The find window must exist before applyLanguage(), because its title is checked after
        // the switch.
        createStartupWindows(&form);
        commandLine.applyLanguage(form);
        QCOMPARE(form.menu("File")->title(), fileMenu);
        QWidget *find = nullptr;
        for (QWidget *w : form.findChildren<QWidget *>()) {
            // Matched by class name through the meta-object. The search covers the form's
            // descendants, so isWindow() picks the separate window among them.
            if (w->isWindow() && QLatin1String(w->metaObject()->className()) == QLatin1String("TToolForm"))
                find = w;
        }
        QVERIFY(find);
        QCOMPARE(find->windowTitle(), findTitle);
        // Puts English back before the form goes, so that a language kept outside the form cannot
        // reach the next row.
        form.languagemenuClick("English");
    }

    // The window started the way main() starts it.
    void windowOpensTheFileAndLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("caretLine");
        QTest::addRow("line 5") << QStringList{"--line", "5", "page.php"} << "page.php" << 5;
        // The file's 12 lines end in a newline, so the last line is the empty 13th, and 400 is
        // brought down to it.
        QTest::addRow("a line past the end goes to the last") << QStringList{"--line", "400", "page.php"} << "page.php" << 13;
        QTest::addRow("spaces and a percent sign") << QStringList{"my page 100%.php"} << "my page 100%.php" << 1;
        QTest::addRow("a file named like an option") << QStringList{"-x.php"} << "-x.php" << 1;
        QTest::addRow("a name that is no file") << QStringList{"nothere.php"} << "" << 1;
        // A FIFO would hold the window until something writes to it: ignored like any non-file.
        QTest::addRow("a FIFO") << QStringList{"pipe.php"} << "" << 1;
    }

    void windowOpensTheFileAndLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(int, caretLine);
        arguments.prepend(QStringLiteral("veltrano"));
        const CommandLine commandLine = CommandLine::parse(arguments);
        QCOMPARE(commandLine.action(), CommandLine::Action::Run);
        TForm1 form(commandLine.formArguments());
        form.show();
        // The caret is placed as a separate step, once the form has been built with its file and
        // shown.
        commandLine.placeCaret(form);
        if (file.isEmpty()) {
            QCOMPARE(form.FileName(), Document::untitled());
        } else {
            // The argument was relative, but the form must report the full path.
            QCOMPARE(form.FileName(), m_dir.filePath(file));
            QCOMPARE(form.editor().text(), lines(12));
        }
        // Starting at -1 makes the comparisons fail if the call leaves the values unset.
        int line = -1, index = -1;
        form.editor().getCursorPosition(&line, &index);
        QCOMPARE(line + 1, caretLine);
        QCOMPARE(index, 0);
        // Neither loading the file nor moving the caret may count as an edit.
        QVERIFY(!form.editor().isModified());
    }

    void programAnswersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The empty last column is checked too: any warning on stderr, such as one about a missing
        // display, fails the row.
        QTest::addRow("version") << QStringList{"--version"} << 0 << QString("veltrano " VELTRANO_VERSION "\n") << "";
        QTest::addRow("help") << QStringList{"--help"} << 0 << CommandLine::helpText() << "";
        // A rejected option gives status 1 and writes to stderr alone, so stdout stays empty for a
        // script reading it.
        QTest::addRow("unknown option") << QStringList{"--frobnicate"} << 1 << ""
                                        << "veltrano: Unknown option 'frobnicate'.\nTry 'veltrano --help' for the options.\n";
    }

    void programAnswersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        std::unique_ptr<QProcess> process(runProgram(arguments));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        // Error output is compared before the exit code, so a failing run shows its message rather
        // than just a number.
        QCOMPARE(QString::fromLocal8Bit(process->readAllStandardError()), err);
        QCOMPARE(QString::fromLocal8Bit(process->readAllStandardOutput()), out);
        QCOMPARE(process->exitCode(), status);
    }

    void helpAndManualListEveryOption()
    {
        // Ties the test to a 0.x version: a build numbered 1.0 fails here.
        QVERIFY(QStringLiteral(VELTRANO_VERSION).startsWith(QLatin1String("0.")));
        const QString help = CommandLine::helpText();
        const QString manual = CommandLine::manPage();
        for (const CommandLine::Option &option : CommandLine::options()) {
            // The last name is the one expected with two dashes, so an option's long name must
            // stand last in its list.
            const QString name = option.names.constLast();
            QVERIFY2(help.contains(QStringLiteral("--") + name), qPrintable(name));
            // In roff source the dashes are escaped and the name is bold, so "help" is sought as
            // \fB\-\-help\fR. The name itself is inserted unescaped.
            QVERIFY2(manual.contains(QStringLiteral("\\fB\\-\\-") + name + QStringLiteral("\\fR")), qPrintable(name));
            QVERIFY2(help.contains(option.description), qPrintable(name));
        }
        QVERIFY(manual.startsWith(QLatin1String(".TH VELTRANO 1")));
    }
};

QTEST_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
