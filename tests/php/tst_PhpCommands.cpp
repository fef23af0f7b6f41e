/*
 * Drives the PHP commands through the host window and compares what the user would see afterwards.
 * Each checkphp row puts one script in the editor, triggers one command by its object name, and
 * checks message boxes, error rows, gutter marks and the page the browser was sent to.
 * errorsOfAnIncludedFile does this with files on disk, where the messages of two files have to be
 * kept apart. The window, the temporary folder and the recorded boxes and navigations are
 * inherited from PhpCommandsFixture, so each check reads state that the triggered command has left
 * there.
 */
#include "PhpCommandsFixture.h"

// The Run menu's PHP check: where its commands stand, the rows and gutter marks of what the engine
// reports, an included file's errors among them.
class tst_PhpCommands : public PhpCommandsFixture
{
    Q_OBJECT

private slots:
    void detailsShowTheEngineTextUnescaped()
    {
        QCOMPARE(Toutput::displayText("syntax error, unexpected token &quot;;&quot;"),
                 QString("syntax error, unexpected token \";\""));
        // Entities are decoded in a single pass: &amp;quot; becomes the text &quot; and is not
        // decoded again into a quote mark. Decoding &amp; first and the other entities after it
        // would break this case.
        QCOMPARE(Toutput::displayText("a &lt;b&gt; &amp;quot; &#039;c&#039;"), QString("a <b> &quot; 'c'"));
    }

    void commandsInPlace();
    void checkphp_data();
    void checkphp();
    void errorsOfAnIncludedFile();
};

void tst_PhpCommands::commandsInPlace()
{
    QStringList run;
    // An action without a shortcut still adds the space, hence the trailing blank in
    // "CheckPHPSyntax1 ". The list comparison also fixes the order of the menu, and a separator
    // would show up as an extra entry.
    for (QAction *a : m_host->menu("Run")->actions())
        run << a->objectName() + " " + a->shortcut().toString();
    QCOMPARE(run, (QStringList{"CheckPreviewPHP1 F12", "CheckPHPSyntax1 ", "BrowsePreview F10", "publishandprev F9",
                               "PreviewHTMLInDefaultBrowse1 ", "RefreshPreviewOnSave1 "}));
    QVERIFY(m_host->action("RunPHP"));   // a tool button only
    // std::pair deduces const char* for both members, so literals of different lengths still give
    // one type and can share the braced list.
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
    // A set, because only membership counts here. RefreshPreviewOnSave1 is in the menu but not in
    // this group, while RunPHP is in the group but not in the menu.
    QCOMPARE(previewCommands, (QSet<QString>{"CheckPreviewPHP1", "CheckPHPSyntax1", "RunPHP", "BrowsePreview",
                                             "PreviewHTMLInDefaultBrowse1", "publishandprev"}));
}

void tst_PhpCommands::checkphp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("script");
    // Each box is written as the icon's number, a colon and the text.
    QTest::addColumn<QStringList>("boxes");
    // Each row is kind|line|message, with the expected message ending after 28 characters: "syntax
    // error, unexpected tok".
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("markedLines");   // 0-based, picture 1
    // A null string means the browser was not navigated at all; an empty one means it was sent to
    // an empty page. Rows must therefore use QString() for the first and "" for the second.
    QTest::addColumn<QString>("preview");          // text of tmp.htm when navigated there

    const QString e = QString::number(SkinMessage::Error) + ":";
    QTest::addRow("check, clean") << "CheckPHPSyntax1" << QByteArray("<?php echo \"hi\" ?>")
                                  << QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"}
                                  << QStringList{} << QList<int>{} << QString();
    // LF, CR LF and a lone CR each end up as one CR LF in the page file. The existing CR LF after
    // b must not be doubled.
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
    // Run for real, this script would create ran.txt, warn about $undefined and die on the unknown
    // f(). The check only compiles, so none of the three may show.
    QTest::addRow("check runs nothing: no file written, no runtime warning")
        << "CheckPHPSyntax1" << QByteArray("<?php\nfile_put_contents('ran.txt', 1);\necho $undefined;\nf();\n")
        << QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"} << QStringList{}
        << QList<int>{} << QString();
    QTest::addRow("check, parse error on line 3: a row and a mark")
        << "CheckPHPSyntax1" << QByteArray("<?php\n\n$a = ;\n") << QStringList{}
        << QStringList{"Parse error|3|syntax error, unexpected tok"} << QList<int>{2} << QString();
    // The text parses, but break outside a loop is refused when compiling, so the kind is "Fatal
    // error" and not "Parse error".
    QTest::addRow("check, a compile error that is no parse error")
        << "CheckPHPSyntax1" << QByteArray("<?php\n$a = 1;\nbreak;\n") << QStringList{}
        << QStringList{"Fatal error|3|'break' not in the 'loop' or"} << QList<int>{2} << QString();
    // The only case with both a box and a row: the verdict depends on whether the text compiles,
    // not on whether the list is empty.
    QTest::addRow("check, a deprecation of a text that compiles: listed, and no errors")
        << "CheckPHPSyntax1" << QByteArray("<?php\nfunction f($a = 1, $b) {}\n")
        << QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"}
        << QStringList{"Deprecated|2|Optional parameter $a declar"} << QList<int>{1} << QString();
    // declare(strict_types=1) has to be the first statement. If the #! line counted as page text
    // before it, compiling would fail.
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
    // The script's own <br /> is taken for the start of an engine message. No kind, line or text
    // follows, so the row has three empty fields, and turning the empty line number into an
    // integer raises the box. No preview is shown.
    QTest::addRow("marker without the layout: empty row, then the conversion error")
        << "RunPHP" << QByteArray("<?php echo 'a<br />b';") << QStringList{e + "'' is not a valid integer value"}
        << QStringList{"||"} << QList<int>{} << QString();
}

// Runs one row: load the text, trigger the command, then compare. Boxes and navigations are
// compared as whole lists, so nothing recorded for an earlier row may still be there.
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
    // The fetched variable rows hides the fixture's method of that name, so the method needs
    // this->.
    QCOMPARE(this->rows(), rows);
    for (int line : markedLines)
        QCOMPARE(m_host->bookmarks().picturesOn(line), QList<int>{1});
    const QString tmp = UserData::dir() + "/tmp.htm";
    // isNull and not isEmpty, or the "empty page" row would take the branch for no navigation.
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
    // Closing flushes the text, so the engine finds the whole include when the page runs.
    include.close();
    setText("<?php\ninclude 'config.php';\necho $own;\nmissing();\n");
    m_host->document().writeFile(site + "/page.php");
    m_host->document().PerformFileOpen(site + "/page.php");
    // Opening the page makes its folder the current one, next to the config.php that the relative
    // include asks for.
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
    // Hidden entries are listed too, so a leftover working script would be found even under a dot
    // name.
    QCOMPARE(QDir(site).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"config.php", "page.php"}));
}

int main(int argc, char **argv)
{
    // The tests use real widgets, so the application object has to exist before the fixture does.
    QApplication app(argc, argv);
    tst_PhpCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PhpCommands.moc"
#include "moc_PhpCommandsFixture.cpp"
