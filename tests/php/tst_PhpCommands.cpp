#include "base/RunFirstSource.h"
#include "base/SkinMessage.h"
#include "base/UserData.h"
#include "document/Document.h"
#include "editing/Bookmarks.h"
#include "editing/Editor.h"
#include "php/BrowserPage.h"
#include "php/PhpCommands.h"
#include "php/PhpEngine.h"
#include "php/Toutput.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include <sys/stat.h>
#include <unistd.h>

#include "TestHost.h"

namespace {

// The accessories' run-first file, as Publish asks for it.
class FixedRunFirst : public RunFirstSource
{
public:
    QString file;
    QString runFirstFile() const override { return file; }
};

} // namespace

// The Run menu's check, preview and publish commands with the output window and the browser page,
// the browser control replaced by a recorder (the web engine needs a display; the _x11 test drives
// it). Where the main window places and enables the commands is its own test's.
class tst_PhpCommands : public QObject
{
    Q_OBJECT

private slots:
    void detailsShowTheEngineTextUnescaped()
    {
        QCOMPARE(Toutput::displayText("syntax error, unexpected token &quot;;&quot;"),
                 QString("syntax error, unexpected token \";\""));
        QCOMPARE(Toutput::displayText("a &lt;b&gt; &amp;quot; &#039;c&#039;"), QString("a <b> &quot; 'c'"));
    }

    void initTestCase();
    void init();
    void cleanup();
    void commandsInPlace();
    void checkphp_data();
    void checkphp();
    void workingScriptThatCannotBeWritten();
    void workingScriptWhileItRuns();
    void workingScriptNeverFollowsALink_data();
    void workingScriptNeverFollowsALink();
    void workingScriptOfAnEightBitFile_data();
    void workingScriptOfAnEightBitFile();
    void errorsOfAnIncludedFile();
    void endlessScriptCancelled();
    void warningsInAnEndlessLoop();
    void failedEngine_data();
    void failedEngine();
    void previewNeverFollowsALink_data();
    void previewNeverFollowsALink();
    void preview_data();
    void preview();
    void publish_data();
    void publish();
    void publishIntoAFolderLinkedToTheSource();
    void failedCopyKeepsThePublishedOne();
    void browserButtons();

private:
    void setText(const QByteArray &text);
    // The document as Save writes it (its line breaks, a final one added).
    QString savedText() const;
    QStringList rows() const;
    // Every entry of the current folder, hidden ones included.
    static QStringList leftInFolder();
    // A site in folder: the run-first file start.php (its bytes given) and the document p.php.
    void makeSite(const QString &folder, const QByteArray &start);

    QTemporaryDir m_dir;
    std::unique_ptr<TestHost> m_host;
    PhpCommands *m_php = nullptr;
    QStringList m_navigated;
    QStringList m_opened;
    QStringList m_boxes;   // "kind:text" of every message box
    SkinMessage::Answer m_answer = SkinMessage::Yes;
    FixedRunFirst m_runFirst;
};

void tst_PhpCommands::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void tst_PhpCommands::init()
{
    QFile::remove(RegistryStore::defaultFilePath());
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path() + "/work");
    QDir::setCurrent(m_dir.path() + "/work");
    m_host = std::make_unique<TestHost>();
    // Previews are written into the application folder: one of the test's own.
    QDir().mkpath(m_dir.path() + "/app");
    m_host->setAppDir(m_dir.path() + "/app");
    m_host->bookmarks().registerOn(m_host.get());   // the output window's rows show a mark's picture
    m_php = new PhpCommands(m_host.get());
    m_php->createToutput();
    m_navigated.clear();
    m_opened.clear();
    m_boxes.clear();
    m_answer = SkinMessage::Yes;
    m_php->browser()->setNavigator([this](const QString &address) { m_navigated << address; });
    m_php->setExternalOpener([this](const QString &address) { m_opened << address; });
    m_host->bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind kind, SkinMessage::Buttons) {
        m_boxes << QString::number(kind) + ":" + text;
        return kind == SkinMessage::Confirmation ? m_answer : SkinMessage::Ok;
    });
}

void tst_PhpCommands::cleanup()
{
    m_host.reset();
}

void tst_PhpCommands::setText(const QByteArray &text)
{
    m_host->editor().setText(QString::fromUtf8(text));
}

QString tst_PhpCommands::savedText() const
{
    const QString path = m_dir.path() + "/reference";
    m_host->document().writeFile(path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList tst_PhpCommands::rows() const
{
    QStringList out;
    QTreeWidget *list = m_php->output()->lview();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        out << item->text(0) + "|" + item->text(1) + "|" + item->text(2).left(28);
    }
    return out;
}

QStringList tst_PhpCommands::leftInFolder()
{
    return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

static QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

void tst_PhpCommands::commandsInPlace()
{
    QStringList run;
    for (QAction *a : m_host->menu("Run")->actions())
        run << a->objectName() + " " + a->shortcut().toString();
    QCOMPARE(run, (QStringList{"CheckPreviewPHP1 F12", "CheckPHPSyntax1 ", "BrowsePreview F10", "publishandprev F9",
                               "PreviewHTMLInDefaultBrowse1 ", "RefreshPreviewOnSave1 "}));
    QVERIFY(m_host->action("RunPHP"));   // a tool button only
    for (const auto &[button, hint] : {std::pair{"bsSkinSpeedButton2", "Publish And Preview"},
                                       std::pair{"bsSkinSpeedButton5", "Preview HTML In Internal Browser"},
                                       std::pair{"bsSkinSpeedButton33", "Run PHP"}}) {
        QCOMPARE(m_host->window().findChild<QWidget *>(button)->toolTip(), QString(hint));
        QCOMPARE(m_host->toolRow(button), 2);
    }
    // Enabled only while there is something to preview.
    QSet<QString> previewCommands;
    for (QAction *a : m_host->previewCommands())
        previewCommands << a->objectName();
    QCOMPARE(previewCommands, (QSet<QString>{"CheckPreviewPHP1", "CheckPHPSyntax1", "RunPHP", "BrowsePreview",
                                             "PreviewHTMLInDefaultBrowse1", "publishandprev"}));
}

void tst_PhpCommands::checkphp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("markedLines");   // 0-based, picture 1
    QTest::addColumn<QString>("preview");          // text of tmp.htm when navigated there

    const QString e = QString::number(SkinMessage::Error) + ":";
    QTest::addRow("check, clean") << "CheckPHPSyntax1" << QByteArray("<?php echo \"hi\" ?>")
                                  << QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"}
                                  << QStringList{} << QList<int>{} << QString();
    QTest::addRow("check and preview, clean: output with CR LF")
        << "CheckPreviewPHP1" << QByteArray("<?php echo \"a\\nb\\r\\nc\\rd\" ?>") << QStringList{} << QStringList{}
        << QList<int>{} << "a\r\nb\r\nc\r\nd";
    QTest::addRow("run, empty output: an empty page") << "RunPHP" << QByteArray("<?php ?>") << QStringList{}
                                                      << QStringList{} << QList<int>{} << "";
    QTest::addRow("session and headers before output: clean")
        << "CheckPHPSyntax1"
        << QByteArray("<?php\nsession_start();\nheader('X-Test: 1');\necho 'hi';\nsession_destroy();\n")
        << QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"} << QStringList{}
        << QList<int>{} << QString();
    QTest::addRow("the script's exit(3): a normal run")
        << "CheckPHPSyntax1" << QByteArray("<?php\necho 'x';\nexit(3);\n")
        << QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"} << QStringList{}
        << QList<int>{} << QString();
    QTest::addRow("the script's exit(3) with preview: its output")
        << "RunPHP" << QByteArray("<?php\necho 'x';\nexit(3);\necho 'y';\n") << QStringList{} << QStringList{}
        << QList<int>{} << "x";
    QTest::addRow("check runs nothing: no file written, no runtime warning")
        << "CheckPHPSyntax1" << QByteArray("<?php\nfile_put_contents('ran.txt', 1);\necho $undefined;\nf();\n")
        << QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"} << QStringList{}
        << QList<int>{} << QString();
    QTest::addRow("check, parse error on line 3: a row and a mark")
        << "CheckPHPSyntax1" << QByteArray("<?php\n\n$a = ;\n") << QStringList{}
        << QStringList{"Parse error|3|syntax error, unexpected tok"} << QList<int>{2} << QString();
    QTest::addRow("check, a compile error that is no parse error")
        << "CheckPHPSyntax1" << QByteArray("<?php\n$a = 1;\nbreak;\n") << QStringList{}
        << QStringList{"Fatal error|3|'break' not in the 'loop' or"} << QList<int>{2} << QString();
    QTest::addRow("check, a deprecation of a text that compiles: listed, and no errors")
        << "CheckPHPSyntax1" << QByteArray("<?php\nfunction f($a = 1, $b) {}\n")
        << QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"}
        << QStringList{"Deprecated|2|Optional parameter $a declar"} << QList<int>{1} << QString();
    QTest::addRow("check, a first line #! as the command line reads it")
        << "CheckPHPSyntax1" << QByteArray("#!/usr/bin/env php\n<?php\ndeclare(strict_types=1);\necho 1;\n")
        << QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"} << QStringList{}
        << QList<int>{} << QString();
    QTest::addRow("parse error on line 3: a row and a mark, no preview")
        << "CheckPreviewPHP1" << QByteArray("<?php\n\n$a = ;\n") << QStringList{}
        << QStringList{"Parse error|3|syntax error, unexpected tok"} << QList<int>{2} << QString();
    QTest::addRow("warning and fatal: two rows, two marks")
        << "RunPHP" << QByteArray("<?php\necho $x;\nf();\n") << QStringList{}
        << QStringList{"Warning|2|Undefined variable $x ", "Fatal error|3|Uncaught Error: Call to unde"}
        << QList<int>{1, 2} << QString();
    QTest::addRow("marker without the layout: empty row, then the conversion error")
        << "RunPHP" << QByteArray("<?php echo 'a<br />b';") << QStringList{e + "'' is not a valid integer value"}
        << QStringList{"||"} << QList<int>{} << QString();
}

void tst_PhpCommands::checkphp()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, script);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, markedLines);
    QFETCH(QString, preview);

    setText(script);
    m_host->action(command)->trigger();
    // Neither the working script nor anything the check could have run is left in the folder.
    QCOMPARE(leftInFolder(), QStringList{});
    QCOMPARE(m_boxes, boxes);
    QCOMPARE(m_php->output()->isVisible(), !rows.isEmpty());
    QCOMPARE(this->rows(), rows);
    for (int line : markedLines)
        QCOMPARE(m_host->bookmarks().picturesOn(line), QList<int>{1});
    const QString tmp = UserData::dir() + "/tmp.htm";
    if (preview.isNull()) {
        QVERIFY(m_navigated.isEmpty());
        QCOMPARE(m_host->pages()->currentIndex(), 0);
    } else {
        QCOMPARE(m_navigated, QStringList{tmp});
        QCOMPARE(m_php->browser()->Weburl()->text(), tmp);
        QCOMPARE(readAll(tmp), preview);
        QCOMPARE(m_host->pages()->currentIndex(), 1);
    }
}

void tst_PhpCommands::workingScriptOfAnEightBitFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("output");
    QTest::addRow("Latin-1 letters: the file's own bytes") << QString("\u00fc") << QByteArray("caf\xe9\xfc");
    QTest::addRow("an omega: UTF-8, and no question") << QString("\u03a9") << QByteArray("caf\xc3\xa9\xce\xa9");
}

void tst_PhpCommands::workingScriptOfAnEightBitFile()
{
    // The working script is the document as a file would hold it; a character the file's code page
    // lacks makes it UTF-8 without a word, as it is no file of the user's.
    QFETCH(QString, typed);
    QFETCH(QByteArray, output);
    const QString page = m_dir.path() + "/latin1.php";
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?php echo \"caf\xe9\";");
    file.close();
    m_host->document().PerformFileOpen(page);
    m_host->editor().setSelStart(16);
    m_host->editor().InsertPlainText(typed);
    m_host->action("RunPHP")->trigger();
    QCOMPARE(m_boxes, QStringList());
    QFile preview(UserData::dir() + "/tmp.htm");
    QVERIFY(preview.open(QIODevice::ReadOnly));
    QCOMPARE(preview.readAll(), output);
    QVERIFY(m_host->editor().isModified());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<?php echo \"caf\xe9\";"));
}

void tst_PhpCommands::workingScriptThatCannotBeWritten()
{
    // A current folder that is gone: not even root can create a file in it.
    const QString gone = m_dir.path() + "/gone";
    QVERIFY(QDir().mkpath(gone));
    QDir::setCurrent(gone);
    QVERIFY(QDir().rmdir(gone));
    setText("<?php echo 1;");
    m_host->action("RunPHP")->trigger();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes[0].startsWith(QString::number(SkinMessage::Error) + ":Cannot create file \""), qPrintable(m_boxes[0]));
    QVERIFY2(m_boxes[0].endsWith("No such file or directory"), qPrintable(m_boxes[0]));
    QVERIFY(m_navigated.isEmpty());
    // The syntax check writes nothing: it works there all the same.
    m_boxes.clear();
    m_host->action("CheckPHPSyntax1")->trigger();
    QCOMPARE(m_boxes, QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"});
}

void tst_PhpCommands::workingScriptWhileItRuns()
{
    // While it runs, the script sees itself: the document's bytes, owner-only, in the current
    // folder beside the files it includes; afterwards nothing of it is left.
    QFile include("inc.php");
    QVERIFY(include.open(QIODevice::WriteOnly));
    include.write("<?php return 'included';");
    include.close();
    setText("<?php\n"
            "$self = file_get_contents(__FILE__);\n"
            "printf('%o|%s|%s|%s|', fileperms(__FILE__) & 0777, dirname(__FILE__) === getcwd() ? 'here' : 'elsewhere',\n"
            "       include 'inc.php', count(glob(__DIR__ . '/{,.}*tmp*', GLOB_BRACE)));\n"
            "echo $self;\n");
    m_host->action("RunPHP")->trigger();
    QCOMPARE(m_boxes, QStringList{});
    const QString self = QString::fromUtf8(PhpCommands::withCrLf(savedText().toUtf8()));
    QCOMPARE(readAll(UserData::dir() + "/tmp.htm"), "600|here|included|1|" + self);
    QCOMPARE(leftInFolder(), QStringList{"inc.php"});
}

void tst_PhpCommands::workingScriptNeverFollowsALink_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("link to a file") << "link";
    QTest::addRow("link to no file yet") << "dangling";
    QTest::addRow("second hard link") << "hard";
    QTest::addRow("FIFO") << "fifo";
}

// F12 next to a hostile "__tmp.php__" (the old working name, which anyone could plant): the run
// never writes through it, the file it leads to is unchanged, nothing is created.
void tst_PhpCommands::workingScriptNeverFollowsALink()
{
    QFETCH(QString, kind);
    const QString victim = m_dir.path() + "/victim.txt";
    {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    const QByteArray name("__tmp.php__");
    if (kind == "link")
        QVERIFY(QFile::link(victim, name));
    else if (kind == "dangling")
        QVERIFY(QFile::link(m_dir.path() + "/created.txt", name));
    else if (kind == "hard")
        QCOMPARE(::link(QFile::encodeName(victim).constData(), name.constData()), 0);
    else
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    setText("<?php echo 'hostile';");
    m_host->action("CheckPreviewPHP1")->trigger();
    QCOMPARE(m_boxes, QStringList{});
    QCOMPARE(readAll(UserData::dir() + "/tmp.htm"), QString("hostile"));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("precious"));
    QVERIFY(!QFileInfo::exists(m_dir.path() + "/created.txt"));
    QCOMPARE(leftInFolder(), QStringList{"__tmp.php__"});
}

void tst_PhpCommands::errorsOfAnIncludedFile()
{
    // The document's folder holds a file it includes; that file warns on line 4, the document on
    // line 3 and at its end with an uncaught error. Only the document's lines are marked; the
    // include's row names its file; the document's own trace names the document, not the
    // working script.
    const QString site = m_dir.path() + "/site";
    QVERIFY(QDir().mkpath(site));
    QFile include(site + "/config.php");
    QVERIFY(include.open(QIODevice::WriteOnly));
    include.write("<?php\n// settings\n\necho $fromInclude;\n");
    include.close();
    setText("<?php\ninclude 'config.php';\necho $own;\nmissing();\n");
    m_host->document().writeFile(site + "/page.php");
    m_host->document().PerformFileOpen(site + "/page.php");
    QCOMPARE(QDir::currentPath(), site);
    m_host->action("RunPHP")->trigger();
    QCOMPARE(m_boxes, QStringList{});
    QTreeWidget *list = m_php->output()->lview();
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(1), QString("4"));
    QCOMPARE(list->topLevelItem(0)->text(2), "Undefined variable $fromInclude in " + site + "/config.php");
    QCOMPARE(list->topLevelItem(1)->text(1), QString("3"));
    QCOMPARE(list->topLevelItem(1)->text(2), QString("Undefined variable $own "));
    QCOMPARE(list->topLevelItem(2)->text(1), QString("4"));
    const QString trace = list->topLevelItem(2)->text(2);
    QVERIFY2(trace.startsWith("Uncaught Error: Call to undefined function missing() in " + site + "/page.php:4"),
             qPrintable(trace));
    QVERIFY2(!trace.contains("__tmp"), qPrintable(trace));
    QCOMPARE(m_host->bookmarks().picturesOn(2), QList<int>{1});
    QCOMPARE(m_host->bookmarks().picturesOn(3), QList<int>{1});   // the uncaught error, the document's
    QCOMPARE(m_host->bookmarks().picturesOn(1), QList<int>{});
    QCOMPARE(QDir(site).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"config.php", "page.php"}));
}

void tst_PhpCommands::endlessScriptCancelled()
{
    setText("<?php\necho 'x';\nwhile (true) {}\n");
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = m_host->window().findChild<QProgressDialog *>("phprunning");
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_host->window().findChild<QProgressDialog *>("phprunning")) && dialog->isVisible(), 10000);
        shown = true;
        // The waiting command keeps the other commands out: F12 would start a second check.
        QTest::keyClick(&m_host->editor(), Qt::Key_F12);
        QTest::keyClick(&m_host->editor(), Qt::Key_A);
        if (auto *cancel = dialog->findChild<QPushButton *>())
            cancel->click();
    });
    m_host->action("RunPHP")->trigger();
    QVERIFY(shown);
    QVERIFY(!m_php->engine()->isRunning());
    QCOMPARE(m_boxes, QStringList{});
    QCOMPARE(rows(), QStringList{"Fatal error|0|Script stopped by the user "});
    QCOMPARE(leftInFolder(), QStringList{});
    QVERIFY(m_navigated.isEmpty());
    QVERIFY(!m_host->window().findChild<QProgressDialog *>("phprunning")->isVisible());
    QCOMPARE(m_host->editor().text(), QString("<?php\necho 'x';\nwhile (true) {}\n"));
}

void tst_PhpCommands::warningsInAnEndlessLoop()
{
    setText("<?php\nwhile (true) echo $u;\n");
    m_host->action("RunPHP")->trigger();
    QCOMPARE(m_boxes, QStringList{});
    QTreeWidget *list = m_php->output()->lview();
    QVERIFY(list->topLevelItemCount() > 10000);
    QCOMPARE(list->topLevelItem(0)->text(1), QString("2"));
    const QTreeWidgetItem *last = list->topLevelItem(list->topLevelItemCount() - 1);
    QCOMPARE(last->text(0), QString("Fatal error"));
    QVERIFY2(last->text(2).startsWith("Output limit of 16 MB exceeded"), qPrintable(last->text(2)));
    QCOMPARE(m_host->bookmarks().picturesOn(1), QList<int>{1});
}

void tst_PhpCommands::failedEngine_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("engine");    // "missing", "ends" (a stand-in that ends at once), "" the real one
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");   // the error box starts with this

    const QByteArray echo("<?php echo 'x';");
    const QByteArray crash("<?php\necho 'before';\nposix_kill(getmypid(), 11);\n");
    QTest::addRow("check, no engine") << "CheckPHPSyntax1" << "missing" << echo << "The PHP engine cannot be started (";
    QTest::addRow("check, engine ends at once")
        << "CheckPHPSyntax1" << "ends" << echo << "The PHP engine ended without finishing the script (exit code 0).";
    QTest::addRow("check and preview, engine crashes") << "CheckPreviewPHP1" << "" << crash
                                                       << "The PHP engine stopped unexpectedly (signal 11";
    QTest::addRow("run, engine killed") << "RunPHP" << "" << QByteArray("<?php\nposix_kill(getmypid(), 9);\n")
                                        << "The PHP engine stopped unexpectedly (signal 9";
    QTest::addRow("check and preview, engine ends at once")
        << "CheckPreviewPHP1" << "ends" << echo << "The PHP engine ended without finishing the script (exit code 0).";
    QTest::addRow("run, engine crashes") << "RunPHP" << "" << crash << "The PHP engine stopped unexpectedly (signal 11";
}

// A failed engine is an error for the user, never "No PHP errors found" or an empty page.
void tst_PhpCommands::failedEngine()
{
    QFETCH(QString, command);
    QFETCH(QString, engine);
    QFETCH(QByteArray, script);
    QFETCH(QString, message);

    if (engine == "missing") {
        m_php->engine()->setProgram(m_dir.path() + "/no-such-engine");
    } else if (engine == "ends") {
        QFile fake(m_dir.path() + "/fake-engine");
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\nexit 0\n");
        fake.close();
        QVERIFY(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_php->engine()->setProgram(fake.fileName());
    }
    setText(script);
    m_host->action(command)->trigger();
    QCOMPARE(m_boxes.size(), 1);
    const QString error = QString::number(SkinMessage::Error) + ":" + message;
    QVERIFY2(m_boxes[0].startsWith(error), qPrintable(m_boxes[0]));
    QVERIFY(!m_php->output()->isVisible());
    QVERIFY(m_navigated.isEmpty());
    QVERIFY(!m_php->engine()->isRunning());
    QCOMPARE(leftInFolder(), QStringList{});

    // The real engine takes the next check as usual.
    m_php->engine()->setProgram(QString());
    m_boxes.clear();
    setText("<?php echo 'fine';");
    m_host->action("CheckPHPSyntax1")->trigger();
    QCOMPARE(m_boxes, QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"});
}

void tst_PhpCommands::preview_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("target");   // "$doc" the saved file, "$dir" its folder, "$app" AppDir

    QTest::addRow("saved, unmodified: the file itself") << true << false << "i" << "$doc";
    QTest::addRow("saved, modified: __tmp__.htm beside it") << true << true << "i" << "$dir/__tmp__.htm";
    QTest::addRow("untitled, modified: __tmp__.htm in the user data folder") << false << true << "i" << "$data/__tmp__.htm";
    QTest::addRow("external, saved") << true << false << "e" << "$doc";
    QTest::addRow("external, untitled modified") << false << true << "e" << "$data/__tmp__.htm";
}

void tst_PhpCommands::preview()
{
    QFETCH(bool, saved);
    QFETCH(bool, modified);
    QFETCH(QString, mode);
    QFETCH(QString, target);

    const QString dir = m_dir.path() + "/site";
    QDir().mkpath(dir);
    const QString doc = dir + "/a.html";
    QFile::remove(UserData::dir() + "/__tmp__.htm");
    setText("<p>saved</p>");
    if (saved) {
        m_host->document().writeFile(doc);
        m_host->document().SetFileName(doc);
    }
    m_host->editor().setModified(false);
    if (modified)
        setText("<p>changed</p>");
    m_host->editor().setModified(modified);

    m_host->action(mode == "e" ? "PreviewHTMLInDefaultBrowse1" : "BrowsePreview")->trigger();
    target.replace("$doc", doc).replace("$dir", dir).replace("$data", UserData::dir());
    QCOMPARE(mode == "e" ? m_opened : m_navigated, QStringList{target});
    QCOMPARE(mode == "e" ? m_navigated : m_opened, QStringList{});
    QCOMPARE(m_host->pages()->currentIndex(), mode == "e" ? 0 : 1);
    QCOMPARE(readAll(target), savedText());
    QVERIFY(readAll(target).startsWith(modified ? "<p>changed</p>" : "<p>saved</p>"));
    QCOMPARE(QFileInfo::exists(dir + "/__tmp__.htm"), modified && saved);
}

void tst_PhpCommands::previewNeverFollowsALink_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    for (const char *command : {"BrowsePreview", "CheckPreviewPHP1"}) {
        QTest::addRow("%s, link to a file", command) << command << "link" << "is a symbolic link";
        QTest::addRow("%s, link to no file yet", command) << command << "dangling" << "is a symbolic link";
        QTest::addRow("%s, second hard link", command) << command << "hard" << "hard link";
        QTest::addRow("%s, FIFO", command) << command << "fifo" << "not a regular file";
    }
}

// F10 on a modified page of a cloned repository holding "__tmp__.htm -> ../.bashrc", and F12's
// "tmp.htm" in the user data folder: the file the link leads to stays as it is, nothing is made,
// nothing is shown, and the box names the link.
void tst_PhpCommands::previewNeverFollowsALink()
{
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, told);
    const QString repo = m_dir.path() + "/repo";
    QDir().mkpath(repo);
    const QString bashrc = m_dir.path() + "/.bashrc";
    {
        QFile file(bashrc);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("alias ll='ls -l'\n");
    }
    const bool f10 = command == "BrowsePreview";
    const QString preview = f10 ? repo + "/__tmp__.htm" : UserData::dir() + "/tmp.htm";
    QDir().mkpath(QFileInfo(preview).absolutePath());
    QFile::remove(preview);
    const QByteArray name = QFile::encodeName(preview);
    if (kind == "link")
        QVERIFY(QFile::link(bashrc, preview));
    else if (kind == "dangling")
        QVERIFY(QFile::link(m_dir.path() + "/created", preview));
    else if (kind == "hard")
        QCOMPARE(::link(QFile::encodeName(bashrc).constData(), name.constData()), 0);
    else
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    const auto removePlanted = qScopeGuard([&] { QFile::remove(preview); });
    setText("<p>saved</p>");
    m_host->document().writeFile(repo + "/index.html");
    m_host->document().SetFileName(repo + "/index.html");
    setText("<p>changed <?php echo 'x'; ?></p>");
    m_host->editor().setModified(true);
    m_host->action(command)->trigger();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes[0].contains(told) && m_boxes[0].contains(QDir::toNativeSeparators(preview)), qPrintable(m_boxes[0]));
    QCOMPARE(readAll(bashrc), QString("alias ll='ls -l'\n"));
    QVERIFY(!QFileInfo::exists(m_dir.path() + "/created"));
    QCOMPARE(m_navigated, QStringList{});
}

void tst_PhpCommands::publish_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<QString>("document");       // relative to the temporary folder
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("address");        // "" for nothing shown
    QTest::addColumn<QString>("written");        // the file published into the folder, "" for none

    QTest::addRow("in place: inside the folder (upper-cased compare), nothing written")
        << true << "www/sub/p.php" << false << int(SkinMessage::Yes) << "http://pub.invalid/sub/p.php" << "";
    QTest::addRow("in place off: copied into the folder")
        << false << "www/sub/p.php" << false << int(SkinMessage::Yes) << "http://pub.invalid/p.php" << "www/p.php";
    QTest::addRow("in place, but outside the folder: copied")
        << true << "other/q.php" << false << int(SkinMessage::Yes) << "http://pub.invalid/q.php" << "www/q.php";
    QTest::addRow("modified, saved at the prompt, then copied")
        << false << "other/q.php" << true << int(SkinMessage::Yes) << "http://pub.invalid/q.php" << "www/q.php";
    QTest::addRow("modified, No at the prompt: nothing") << false << "other/q.php" << true << int(SkinMessage::No)
                                                         << "" << "";
    QTest::addRow("modified, Cancel at the prompt: nothing") << false << "other/q.php" << true
                                                             << int(SkinMessage::Cancel) << "" << "";
}

void tst_PhpCommands::publish()
{
    QFETCH(bool, inPlace);
    QFETCH(QString, document);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, address);
    QFETCH(QString, written);

    const QString root = m_dir.path() + "/";
    QDir().mkpath(root + "www/sub");
    QDir().mkpath(root + "other");
    Settings settings = Settings::global();
    // The folder's text differs in case from the document's path: the compare ignores a-z case.
    settings.write(Values::PublishPath, root + "WWW/");
    settings.write(Values::PublishUrl, "http://pub.invalid/");
    QDir().mkpath(root + "WWW");
    m_host->setPreviewInPlace(inPlace);
    setText("<?php echo 'published';");
    m_host->document().writeFile(root + document);
    m_host->document().SetFileName(root + document);
    m_host->editor().setModified(false);
    if (modified)
        m_host->editor().append("\n");   // QScintilla can only clear the flag
    QCOMPARE(m_host->editor().isModified(), modified);
    m_answer = SkinMessage::Answer(answer);

    m_host->action("publishandprev")->trigger();
    QCOMPARE(m_navigated, address.isEmpty() ? QStringList{} : QStringList{address});
    const QStringList published = QDir(root + "WWW").entryList(QDir::Files);
    if (written.isEmpty()) {
        QCOMPARE(published, QStringList{});
    } else {
        QCOMPARE(published, QStringList{QFileInfo(written).fileName()});
        QCOMPARE(readAll(root + "WWW/" + QFileInfo(written).fileName()), savedText());
    }
    QCOMPARE(m_host->pages()->currentIndex(), address.isEmpty() ? 0 : 1);
}

void tst_PhpCommands::makeSite(const QString &folder, const QByteArray &start)
{
    QDir().mkpath(folder);
    QFile file(folder + "/start.php");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(start);
    file.close();
    m_runFirst.file = folder + "/start.php";
    m_host->provide<RunFirstSource>(&m_runFirst);
    m_host->setPreviewInPlace(false);
    setText("<?php echo 'page';");
    m_host->document().writeFile(folder + "/p.php");
    m_host->document().SetFileName(folder + "/p.php");
    m_host->editor().setModified(false);
}

void tst_PhpCommands::publishIntoAFolderLinkedToTheSource()
{
    // The publish folder leads to the site's own folder: the run-first file is there already and
    // is not copied over itself (nor removed to make room for the copy).
    const QString root = m_dir.path() + "/";
    makeSite(root + "site", "<?php include 'p.php';");
    QVERIFY(QFile::link(root + "site", root + "www"));
    Settings settings = Settings::global();
    settings.write(Values::PublishPath, root + "www/");
    settings.write(Values::PublishUrl, "http://pub.invalid/");

    m_host->action("publishandprev")->trigger();
    QCOMPARE(m_boxes, QStringList{});
    QCOMPARE(m_navigated, QStringList{"http://pub.invalid/start.php"});
    QCOMPARE(readAll(root + "site/start.php"), QString("<?php include 'p.php';"));
    QCOMPARE(readAll(root + "site/p.php"), savedText());
    QCOMPARE(QDir(root + "site").entryList(QDir::Files | QDir::Hidden), (QStringList{"p.php", "start.php"}));
}

void tst_PhpCommands::failedCopyKeepsThePublishedOne()
{
    // A full disk, simulated with a file size limit: the run-first file published before stays
    // until a new copy is whole.
    const QString root = m_dir.path() + "/";
    makeSite(root + "site", "<?php // " + QByteArray(64 * 1024, 'x'));
    QDir().mkpath(root + "www");
    QFile published(root + "www/start.php");
    QVERIFY(published.open(QIODevice::WriteOnly));
    published.write("published before");
    published.close();
    Settings settings = Settings::global();
    settings.write(Values::PublishPath, root + "www/");
    settings.write(Values::PublishUrl, "http://pub.invalid/");

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    m_host->action("publishandprev")->trigger();
    setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes[0].startsWith(QString::number(SkinMessage::Error) + ":Cannot write file"), qPrintable(m_boxes[0]));
    QCOMPARE(m_navigated, QStringList{});
    QCOMPARE(readAll(root + "www/start.php"), QString("published before"));
    QCOMPARE(QDir(root + "www").entryList(QDir::Files | QDir::Hidden), (QStringList{"p.php", "start.php"}));
}

void tst_PhpCommands::browserButtons()
{
    BrowserPage *page = m_php->browser();
    // The browser control announces every navigation; here the recorder plays its part.
    page->setNavigator([page](const QString &address) { page->WebBrowserBeforeNavigate2(address); });
    auto enabled = [this] {
        m_host->tick();
        QString states;
        for (const char *name : {"back", "forward", "refresh", "stop"})
            states += m_host->action(name)->isEnabled() ? '1' : '0';
        return states;
    };
    QCOMPARE(enabled(), QString("0000"));
    for (const char *address : {"A", "B", "C"}) {
        page->Weburl()->setText(address);
        QTest::keyClick(page->Weburl(), Qt::Key_Return);   // Enter navigates like OK
    }
    QCOMPARE(page->history().list(), (QStringList{"A", "B", "C"}));
    QCOMPARE(enabled(), QString("1011"));
    m_host->action("back")->trigger();
    QCOMPARE(page->Weburl()->text(), QString("B"));
    page->WebBrowserBeforeNavigate2("B");   // what going back makes the browser announce
    QCOMPARE(enabled(), QString("1111"));
    page->Weburl()->setText("D");
    m_host->window().findChild<QWidget *>("bsSkinButton1")->metaObject()->invokeMethod(
        m_host->window().findChild<QWidget *>("bsSkinButton1"), "click");
    QCOMPARE(page->history().list(), (QStringList{"A", "B", "D"}));
    QCOMPARE(page->history().HistoryIndex(), 2);
    m_host->action("back")->trigger();
    QCOMPARE(page->Weburl()->text(), QString("B"));
    page->Weburl()->clear();
    QCOMPARE(enabled().mid(2), QString("00"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_PhpCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_PhpCommands.moc"
