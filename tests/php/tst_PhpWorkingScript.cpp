#include "PhpCommandsFixture.h"

// The working copy a run gives the engine: written beside the document in its own bytes, never
// through a link, and gone when the run ends.
class tst_PhpWorkingScript : public PhpCommandsFixture
{
    Q_OBJECT

private slots:
    void workingScriptThatCannotBeWritten();
    void workingScriptWhileItRuns();
    void workingScriptNeverFollowsALink_data();
    void workingScriptNeverFollowsALink();
    void workingScriptOfAnEightBitFile_data();
    void workingScriptOfAnEightBitFile();
};

void tst_PhpWorkingScript::workingScriptOfAnEightBitFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("output");
    QTest::addRow("Latin-1 letters: the file's own bytes") << QString("\u00fc") << QByteArray("caf\xe9\xfc");
    QTest::addRow("an omega: UTF-8, and no question") << QString("\u03a9") << QByteArray("caf\xc3\xa9\xce\xa9");
}

void tst_PhpWorkingScript::workingScriptOfAnEightBitFile()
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

void tst_PhpWorkingScript::workingScriptThatCannotBeWritten()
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

void tst_PhpWorkingScript::workingScriptWhileItRuns()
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

void tst_PhpWorkingScript::workingScriptNeverFollowsALink_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("link to a file") << "link";
    QTest::addRow("link to no file yet") << "dangling";
    QTest::addRow("second hard link") << "hard";
    QTest::addRow("FIFO") << "fifo";
}

// F12 next to a hostile "__tmp.php__" (the old working name, which anyone could plant): the run
// never writes through it, the file it leads to is unchanged, nothing is created.
void tst_PhpWorkingScript::workingScriptNeverFollowsALink()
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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_PhpWorkingScript test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PhpWorkingScript.moc"
#include "moc_PhpCommandsFixture.cpp"
