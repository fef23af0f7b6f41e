#include "TestHost.h"
#include "TestSupport.h"

#include "base/FileDialogs.h"
#include "document/Backup.h"
#include "document/UnsavedJournal.h"
#include "doccommands/DocumentCommands.h"
#include "doccommands/FileExplorer.h"
#include "editing/RtfReader.h"
#include "doccommands/Tprintform.h"
#include "settings/RegistryStore.h"

#include <Qsci/qsciprinter.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

// The main window's pieces this subsystem needs, with every question answered by a script.
struct Fixture
{
    TestHost host;
    bool backupOn = true;
    DocumentCommands commands{&host, [this] { return backupOn; }};
    QStringList asked;
    QList<SkinMessage::Answer> answers;

    Fixture()
    {
        host.bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            asked << text;
            return answers.isEmpty() ? SkinMessage::No : answers.takeFirst();
        });
        commands.createTprintform();
        // As the main window's creation leaves it: the multi-language highlighter on the editor.
        host.editor().setLexer(host.highlighters().lexer(0));
    }
    Editor &editor() { return host.editor(); }
    Document &document() { return host.document(); }
    void open(const QString &path) { host.runGuarded([&] { document().PerformFileOpen(path); }); }
    void exportAs(const QString &action, const QString &name)
    {
        commands.expfile()->setResponder([name](FileDialog &) { return name; });
        host.action(action)->trigger();
    }
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void clearRecent()
{
    for (int k = 1; k <= 4; ++k)
        RegistryStore::instance().deleteValue(QStringLiteral("Software\\Veltrano\\Recent\\"), QStringLiteral("file%1").arg(k));
}

bool waitForJournal(UnsavedJournal *journal)
{
    journal->writeNow();
    return QTest::qWaitFor([journal] { return !journal->busy(); }, 20000);
}

// A page with HTML, PHP, characters HTML and RTF must escape, and text beyond ASCII.
const QString kPage = QStringLiteral("<html>\n<body class=\"a\">Fish & chips <b>\u00e9t\u00e9</b> \u4e2d</body>\n"
                                     "<?php $total = 3 < 4 && 5 > 2; echo \"{x}\\\\\"; ?>\n</html>\n");

// The second run of this program, killed with its unsaved edit.
int journalChild(const QString &file)
{
    TestHost host;
    DocumentCommands commands(&host, [] { return false; });
    host.document().PerformFileOpen(file);
    host.editor().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    host.editor().insert(QStringLiteral("unsaved edit "));
    host.editor().setModified(true);
    if (!waitForJournal(commands.journal()) || commands.journal()->path().isEmpty())
        return 2;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

// Recent files, backups, the file explorer, export, printing and the journal of unsaved work,
// driven through the commands a user gives, on real files.
class tst_DocumentCommands : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QFile::remove(RegistryStore::defaultFilePath());
        QDir(UnsavedJournal::folder()).removeRecursively();
        QVERIFY(m_dir.isValid());
    }

    void recentList_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("recent");
        QTest::addRow("A..E") << QStringList{"A", "B", "C", "D", "E"} << QStringList{"E", "D", "C", "B"};
        QTest::addRow("A..E then C") << QStringList{"A", "B", "C", "D", "E", "C"} << QStringList{"C", "E", "D", "B"};
        QTest::addRow("the first again") << QStringList{"A", "B", "B"} << QStringList{"B", "A", "", ""};
    }
    void recentList()
    {
        QFETCH(QStringList, opened);
        QFETCH(QStringList, recent);
        clearRecent();
        Fixture f;
        for (const QString &name : opened) {
            writeAll(path(name + ".php"), "x\n");
            f.open(path(name + ".php"));
        }
        f.host.tick();
        for (int k = 1; k <= 4; ++k) {
            QAction *item = f.host.action(QStringLiteral("file%1").arg(k));
            const QString expected = recent[k - 1];
            QCOMPARE(item->isVisible(), !expected.isEmpty());
            if (!expected.isEmpty())
                QCOMPARE(item->text(), QStringLiteral("%1- %2.php").arg(k).arg(expected));
        }
        QVERIFY(f.host.action("filesep")->isVisible());
    }

    // The item shows "&" as itself and opens its file after the save prompt.
    void recentItemOpens()
    {
        clearRecent();
        Fixture f;
        writeAll(path("fish&chips.php"), "fish\n");
        writeAll(path("other.php"), "other\n");
        f.open(path("fish&chips.php"));
        f.open(path("other.php"));
        f.host.tick();
        QCOMPARE(f.host.action("file2")->text(), QString("2- fish&&chips.php"));
        f.editor().insert("edit");
        f.answers = {SkinMessage::Cancel};
        f.host.action("file2")->trigger();
        QCOMPARE(f.document().FileName(), path("other.php"));
        f.answers = {SkinMessage::No};
        f.host.action("file2")->trigger();
        QCOMPARE(f.document().FileName(), path("fish&chips.php"));
        QCOMPARE(f.asked.size(), 2);
    }

    void backup_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("backup");
        QTest::addRow("page.php") << "my.site/page.php" << true << "my.site/page.bak";
        QTest::addRow("unmodified") << "my.site/page.php" << false << "";
        QTest::addRow("a .bak document") << "old.bak" << true << "old.bak.bak";
        QTest::addRow("no extension") << "notes" << true << "notes.bak";
        QTest::addRow("hidden file") << ".htaccess" << true << ".htaccess.bak";
        QTest::addRow("Untitled") << "" << true << "";
    }
    void backup()
    {
        QFETCH(QString, document);
        QFETCH(bool, modified);
        QFETCH(QString, backup);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("my.site");
        Fixture f;
        if (!document.isEmpty()) {
            writeAll(dir.filePath(document), "line one\nline two\n");
            f.open(dir.filePath(document));
        }
        if (modified) {
            f.editor().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
            f.editor().insert("edited ");
        }
        f.commands.Timer2Timer();
        const QStringList written = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)
                                    + QDir(dir.filePath("my.site")).entryList(QDir::Files);
        QCOMPARE(written.size(), 1 + (backup.isEmpty() ? 0 : 1) - (document.isEmpty() ? 1 : 0));
        if (!backup.isEmpty()) {
            QCOMPARE(readAll(dir.filePath(backup)), QByteArray("edited line one\nline two\n"));
            // Edited again: the next tick brings the backup up to date.
            f.editor().insert("again ");
            f.commands.Timer2Timer();
            QCOMPARE(readAll(dir.filePath(backup)), QByteArray("again edited line one\nline two\n"));
        }
        QCOMPARE(f.asked, QStringList());
    }

    // A cloned repository holding "index.bak -> ../.profile": the backup tick leaves .profile as it
    // is and names the link; the document itself, a link or not, still saves (through its link).
    void backupNeverFollowsALink_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("documentLinked");
        QTest::addColumn<QString>("told");
        QTest::addRow("symbolic link") << "link" << false << "symbolic link";
        QTest::addRow("second hard link") << "hard" << false << "hard link";
        QTest::addRow("symbolic link, the document a link too") << "link" << true << "symbolic link";
    }
    void backupNeverFollowsALink()
    {
        QFETCH(QString, planted);
        QFETCH(bool, documentLinked);
        QFETCH(QString, told);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("repo");
        QDir(dir.path()).mkpath("real");
        const QString profile = dir.filePath(".profile");
        writeAll(profile, "export PATH\n");
        const QString bak = dir.filePath("repo/index.bak");
        if (planted == "link")
            QVERIFY(QFile::link("../.profile", bak));
        else
            QCOMPARE(::link(QFile::encodeName(profile).constData(), QFile::encodeName(bak).constData()), 0);
        const QString page = dir.filePath("repo/index.php");
        const QString file = documentLinked ? dir.filePath("real/index.php") : page;
        writeAll(file, "<p>page</p>\n");
        if (documentLinked)
            QVERIFY(QFile::link("../real/index.php", page));
        Fixture f;
        f.open(page);
        f.editor().insert("edited ");
        f.commands.Timer2Timer();
        f.commands.Timer2Timer();
        QCOMPARE(f.asked.size(), 1);   // once, not every tick
        QVERIFY2(f.asked[0].contains(QDir::toNativeSeparators(bak)) && f.asked[0].contains(told), qPrintable(f.asked[0]));
        QCOMPARE(readAll(profile), QByteArray("export PATH\n"));
        f.host.runGuarded([&] { f.document().FileSave(); });
        QCOMPARE(readAll(file), QByteArray("edited <p>page</p>\n"));
        QCOMPARE(QFileInfo(page).isSymLink(), documentLinked);
        QCOMPARE(readAll(profile), QByteArray("export PATH\n"));
        QCOMPARE(f.asked.size(), 1);
    }

    // A backup that cannot be written is reported once; after one has succeeded, again.
    void unwritableBackupReportedOnce()
    {
        QTemporaryDir dir;
        Fixture f;
        writeAll(dir.filePath("page.php"), "x\n");
        f.open(dir.filePath("page.php"));
        f.editor().insert("y");
        QVERIFY(QDir(dir.path()).mkdir("page.bak"));   // a folder where the backup goes
        for (int i = 0; i < 3; ++i)
            f.commands.Timer2Timer();
        QCOMPARE(f.asked.size(), 1);
        QVERIFY(f.asked[0].contains("page.bak"));
        QVERIFY(QDir(dir.path()).rmdir("page.bak"));
        f.commands.Timer2Timer();
        QCOMPARE(readAll(dir.filePath("page.bak")), QByteArray("yx\n"));
        QVERIFY(QFile::remove(dir.filePath("page.bak")));
        QVERIFY(QDir(dir.path()).mkdir("page.bak"));
        f.commands.Timer2Timer();
        f.commands.Timer2Timer();
        QCOMPARE(f.asked.size(), 2);
    }

    // Deleting the open file leaves the document as it is; the list is read again.
    void explorerDeletesTheOpenFile()
    {
        QTemporaryDir dir;
        Fixture f;
        writeAll(dir.filePath("index.php"), "<?php echo 1; ?>\n");
        writeAll(dir.filePath("notes.txt"), "n\n");
        writeAll(dir.filePath("image.png"), "p");
        f.open(dir.filePath("index.php"));
        FileExplorer *explorer = f.commands.explorer();
        QCOMPARE(explorer->folder(), dir.path());
        QCOMPARE(QDir::currentPath(), dir.path());
        QCOMPARE(explorer->files(), (QStringList{"index.php", "notes.txt"}));
        f.host.tick();
        QCOMPARE(explorer->filefile()->contextMenuPolicy(), Qt::NoContextMenu);
        explorer->filefile()->setCurrentRow(0);
        f.host.tick();
        QCOMPARE(explorer->filefile()->contextMenuPolicy(), Qt::CustomContextMenu);
        f.answers = {SkinMessage::Yes};
        for (QAction *a : explorer->popright()->actions()) {
            if (a->objectName() == "fDelete")
                a->trigger();
        }
        QCOMPARE(f.asked, QStringList{"Are you sure to delete this file?"});
        QVERIFY(!QFile::exists(dir.filePath("index.php")));
        QCOMPARE(explorer->files(), QStringList{"notes.txt"});
        QCOMPARE(f.document().FileName(), dir.filePath("index.php"));
        QCOMPARE(f.editor().text(), QString("<?php echo 1; ?>\n"));
        f.document().FileSave();
        QVERIFY(QFile::exists(dir.filePath("index.php")));
    }

    // A delete that fails says why.
    void explorerDeleteFailureSaysWhy()
    {
        QTemporaryDir dir;
        Fixture f;
        writeAll(dir.filePath("gone.php"), "x\n");
        f.commands.explorer()->setFolder(dir.path());
        f.commands.explorer()->filefile()->setCurrentRow(0);
        QVERIFY(QFile::remove(dir.filePath("gone.php")));
        f.answers = {SkinMessage::Yes};
        f.host.runGuarded([&] { f.commands.explorer()->fDeleteClick(); });
        QVERIFY2(f.host.lastError().contains("gone.php") && f.host.lastError().size() > 30, qPrintable(f.host.lastError()));
        QCOMPARE(f.commands.explorer()->files(), QStringList());
    }

    // A double click on a file opens it after the save prompt; on the list's own frame it runs
    // the Basename snippet.
    void explorerDoubleClicks()
    {
        QTemporaryDir dir;
        Fixture f;
        int basenames = 0;
        f.host.registerAction("_Basename", "Basename", QKeySequence(), "PHP", [&] { ++basenames; });
        writeAll(dir.filePath("page.php"), "page\n");
        FileExplorer *explorer = f.commands.explorer();
        explorer->resize(150, 500);
        explorer->setFolder(dir.path());
        QListWidget *list = explorer->filefile();
        const QRect item = list->visualItemRect(list->item(0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(list->viewport()->width() / 2, item.bottom() + 60));
        QCOMPARE(basenames, 1);
        QCOMPARE(f.document().FileName(), Document::untitled());
        f.editor().insert("x");
        f.answers = {SkinMessage::No};
        // A double click: press and release, then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(f.asked.size(), 1);
        QCOMPARE(f.document().FileName(), dir.filePath("page.php"));
        QCOMPARE(basenames, 1);
    }

    void exportHtml()
    {
        Fixture f;
        f.editor().setText(kPage);
        f.editor().setModified(false);
        f.exportAs("exphtml", path("report"));
        const QByteArray html = readAll(path("report.html"));
        QVERIFY(html.contains("<meta charset=\"utf-8\">"));
        QVERIFY(html.contains("<title>Exported Veltrano File</title>"));
        QVERIFY(html.contains("font-size: medium"));
        QVERIFY(!html.contains("background"));
        for (const char *entity : {"&amp;", "&lt;", "&gt;", "&quot;"})
            QVERIFY(html.contains(entity));
        QVERIFY(!html.contains("<b>"));
        QTextDocument parsed;
        parsed.setHtml(QString::fromUtf8(html));
        // (Qt's parser adds white space of its own after the <pre>.)
        QCOMPARE(parsed.toPlainText().left(kPage.size()), kPage);
        QCOMPARE(parsed.toPlainText().mid(kPage.size()).trimmed(), QString());
        // Each character has the colour of its style in the editor: PHP's variable is not HTML's.
        const int variable = int(kPage.indexOf("$total"));
        const int tag = int(kPage.indexOf("body"));
        auto colourAt = [&](int index) {
            QTextCursor cursor(&parsed);
            cursor.setPosition(index + 1);
            return cursor.charFormat().foreground().color();
        };
        auto editorColour = [&](int index) {
            const QByteArray prefix = kPage.left(index).toUtf8();
            const long style = f.editor().SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(prefix.size()));
            const long bgr = f.editor().SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(style));
            return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
        };
        QCOMPARE(colourAt(variable), editorColour(variable));
        QCOMPARE(colourAt(tag), editorColour(tag));
        QVERIFY(colourAt(variable) != colourAt(tag));
        QVERIFY(!f.editor().isModified());
    }

    void exportRtf()
    {
        Fixture f;
        f.editor().setText(kPage);
        f.exportAs("expRTF", path("report"));
        const QByteArray rtf = readAll(path("report.rtf"));
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.contains("{\\colortbl;"));
        QVERIFY(rtf.contains("\\u233?"));
        QVERIFY(rtf.contains("\\u20013?"));
        for (char c : rtf)
            QVERIFY(static_cast<unsigned char>(c) < 0x80);
        QString expected = kPage;
        expected.replace("\n", "\r\n");
        QCOMPARE(RtfReader::plainText(rtf), expected);
    }

    // Bold and italic as the editor draws them: QScintilla keeps a font's weight negated, which
    // Scintilla's own bold query reads as not bold.
    void exportKeepsBoldAndItalic()
    {
        Fixture f;
        f.editor().setText(kPage);
        f.exportAs("exphtml", path("look"));
        f.exportAs("expRTF", path("look"));
        auto styleAt = [&](int index) {
            const QByteArray prefix = kPage.left(index).toUtf8();
            return static_cast<unsigned long>(f.editor().SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(prefix.size())));
        };
        auto boldAt = [&](int index) {
            return std::abs(f.editor().SendScintilla(QsciScintillaBase::SCI_STYLEGETWEIGHT, styleAt(index))) >= QFont::DemiBold;
        };
        auto italicAt = [&](int index) { return f.editor().SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, styleAt(index)) != 0; };
        const int variable = int(kPage.indexOf("$total"));
        QVERIFY(boldAt(variable));
        QVERIFY(!boldAt(int(kPage.indexOf("Fish"))));

        QTextDocument parsed;
        parsed.setHtml(QString::fromUtf8(readAll(path("look.html"))));
        int bold = 0;
        for (int i = 0; i < kPage.size(); ++i) {
            if (kPage[i].isSpace() || kPage[i].isLowSurrogate())
                continue;
            QTextCursor cursor(&parsed);
            cursor.setPosition(i + 1);
            const QTextCharFormat format = cursor.charFormat();
            QVERIFY2((format.fontWeight() >= QFont::DemiBold) == boldAt(i), qPrintable(QString("bold at %1").arg(i)));
            QVERIFY2(format.fontItalic() == italicAt(i), qPrintable(QString("italic at %1").arg(i)));
            bold += boldAt(i);
        }
        QVERIFY(bold > 0);

        // The switches before the variable turn bold on.
        const QByteArray rtf = readAll(path("look.rtf"));
        const qsizetype at = rtf.indexOf("$total");
        const qsizetype switches = rtf.lastIndexOf("\\cf", at);
        QVERIFY(at > 0 && switches > 0);
        const QByteArray before = rtf.mid(switches, at - switches);
        QVERIFY2(before.contains("\\b\\i") && !before.contains("\\b0"), before.constData());
        QVERIFY(rtf.contains("\\b0"));
    }

    // The added extension hides the name from the dialog's question: the program asks.
    void exportAsksBeforeOverwriting()
    {
        Fixture f;
        f.editor().setText("new");
        writeAll(path("kept.html"), "old");
        f.answers = {SkinMessage::No};
        f.exportAs("exphtml", path("kept"));
        QCOMPARE(f.asked, QStringList{"OK to overwrite " + path("kept.html")});
        QCOMPARE(readAll(path("kept.html")), QByteArray("old"));
        f.answers = {SkinMessage::Yes};
        f.exportAs("exphtml", path("kept"));
        QVERIFY(readAll(path("kept.html")).contains("new"));
    }

    // A document far beyond the view is exported coloured to its end.
    void exportStylesTheWholeDocument()
    {
        Fixture f;
        QByteArray big;
        while (big.size() < 3 * Editor::kLazyStylingGap)
            big += "<p>text</p>\n";
        big += "<?php $last = 1; ?>\n";
        TestSupport::loadBytes(f.editor(), big);
        f.exportAs("exphtml", path("big"));
        const QByteArray html = readAll(path("big.html"));
        auto classAt = [&](qsizetype at) {
            const qsizetype open = html.lastIndexOf("<span class=\"", at) + 13;
            return html.mid(open, html.indexOf('"', open) - open);
        };
        const qsizetype last = html.lastIndexOf("$last");
        const qsizetype text = html.indexOf("text");
        QVERIFY(last > 0 && text > 0);
        // Unstyled, the variable would look like the page's plain text.
        QVERIFY(classAt(last) != classAt(text));
        QVERIFY(classAt(last) != classAt(html.lastIndexOf("text")));
    }

    void print_data()
    {
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<bool>("blackAndWhite");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("from");   // 0: all pages
        QTest::addColumn<int>("to");
        QTest::addRow("colour, no numbers") << false << false << 1 << 0 << 0;
        QTest::addRow("line numbers") << true << false << 1 << 0 << 0;
        QTest::addRow("black and white") << false << true << 1 << 0 << 0;
        QTest::addRow("two copies") << false << false << 2 << 0 << 0;
        QTest::addRow("range past the end") << false << false << 1 << 2 << 99;
    }
    void print()
    {
        QFETCH(bool, numbers);
        QFETCH(bool, blackAndWhite);
        QFETCH(int, copies);
        QFETCH(int, from);
        QFETCH(int, to);
        Fixture f;
        QByteArray script = "<?php\n";
        for (int i = 2; i <= 120; ++i)
            script += "$v" + QByteArray::number(i) + " = \"text\"; // line\n";
        TestSupport::loadBytes(f.editor(), script);
        f.editor().setLexer(f.host.highlighters().lexer(0));
        f.document().SetFileName(path("script.php"));
        Tprintform *form = f.commands.printform();
        form->numbers()->setChecked(numbers);
        form->bw()->setChecked(blackAndWhite);
        const QString pdf = path("out.pdf");
        QFile::remove(pdf);
        form->printer().setOutputFormat(QPrinter::PdfFormat);
        form->printer().setOutputFileName(pdf);
        int offeredTo = 0;
        form->setPrintDialogResponder([&](QPrinter &printer) {
            offeredTo = printer.toPage();
            printer.setCopyCount(copies);
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return true;
        });
        f.host.action("FilePrintCmd")->trigger();
        QVERIFY(form->isVisible());
        form->findChild<QPushButton *>("Printbutton")->click();
        QVERIFY(!form->isVisible());
        QCOMPARE(f.host.lastError(), QString());
        QVERIFY(offeredTo >= 2);
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished());
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(out.contains("$v120 = \"text\";"));
        const int pages = from > 0 ? offeredTo - from + 1 : offeredTo;
        QCOMPARE(out.count('\f'), copies * pages);
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished());
        QVERIFY(info.readAllStandardOutput().contains("script.php"));
        const QRegularExpression numbered("^\\s*117\\s+\\$v117 ", QRegularExpression::MultilineOption);
        QCOMPARE(out.contains(numbered), numbers);
        QProcess render;
        render.start("pdftoppm", {"-r", "40", "-f", "1", "-l", "1", "-png", pdf, path("page")});
        QVERIFY(render.waitForFinished());
        const QImage page(path("page-1.png"));
        QVERIFY(!page.isNull());
        bool coloured = false;
        for (int y = 0; y < page.height() && !coloured; ++y) {
            for (int x = 0; x < page.width() && !coloured; ++x) {
                const QColor c = page.pixelColor(x, y);
                coloured = std::abs(c.red() - c.green()) > 40 || std::abs(c.green() - c.blue()) > 40;
            }
        }
        QCOMPARE(coloured, !blackAndWhite);
    }

    // The bold styles print in a bold face; without syntax colours every style is the plain one.
    void printShowsBold_data()
    {
        QTest::addColumn<bool>("syntax");
        QTest::addRow("syntax colours") << true;
        QTest::addRow("plain") << false;
    }
    void printShowsBold()
    {
        QFETCH(bool, syntax);
        Fixture f;
        TestSupport::loadBytes(f.editor(), "<?php\n$total = 1; // sum\necho $total;\n");
        f.document().SetFileName(path("bold.php"));
        Tprintform *form = f.commands.printform();
        form->syntax()->setChecked(syntax);
        const QString pdf = path("bold.pdf");
        QFile::remove(pdf);
        form->printer().setOutputFormat(QPrinter::PdfFormat);
        form->printer().setOutputFileName(pdf);
        form->setPrintDialogResponder([](QPrinter &) { return true; });
        f.host.action("FilePrintCmd")->trigger();
        form->findChild<QPushButton *>("Printbutton")->click();
        QCOMPARE(f.host.lastError(), QString());
        QProcess fonts;
        fonts.start("pdffonts", {pdf});
        QVERIFY(fonts.waitForFinished());
        QCOMPARE(fonts.exitCode(), 0);
        const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
        QVERIFY2(list.count('\n') > 2, qPrintable(list));
        QVERIFY2(list.contains("Bold") == syntax, qPrintable(list));
    }

    void printWithoutAPrinter()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here");
        Fixture f;
        f.commands.printform()->findChild<QPushButton *>("Printbutton")->click();
        QVERIFY(f.host.lastError().contains("no printer installed"));
    }

    // kill -9 with an unsaved edit; the next start offers it back, and Recover opens it as a
    // modified document under its file name without touching the file.
    void recoveryAfterKill()
    {
        QDir(UnsavedJournal::folder()).removeRecursively();
        const QString file = path("recover.php");
        writeAll(file, "saved text\n");
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--journal-child", file, "-platform", "offscreen"});
        QVERIFY2(child.waitForReadyRead(30000), child.readAllStandardError().constData());
        QCOMPARE(child.readAllStandardOutput(), QByteArray("ready\n"));
        // Its owner runs: not offered.
        QCOMPARE(UnsavedJournal::orphans().size(), size_t(0));
        child.kill();
        QVERIFY(child.waitForFinished());

        Fixture f;
        f.answers = {SkinMessage::Yes};
        f.commands.offerRecovery();
        QCOMPARE(f.asked.size(), 1);
        QVERIFY(f.asked[0].startsWith("Recover unsaved changes to " + file + "?"));
        QCOMPARE(f.editor().text(), QString("unsaved edit saved text\n"));
        QCOMPARE(f.document().FileName(), file);
        QVERIFY(f.editor().isModified());
        QCOMPARE(f.editor().lineBreakStyle(), LineBreakStyle::LF);
        QCOMPARE(readAll(file), QByteArray("saved text\n"));
        QCOMPARE(UnsavedJournal::orphans().size(), size_t(0));
        f.editor().undo();
        QCOMPARE(f.editor().text(), QString("saved text\n"));
    }

    void laterKeepsDiscardDrops()
    {
        QDir(UnsavedJournal::folder()).removeRecursively();
        QDir().mkpath(UnsavedJournal::folder());
        writeAll(UnsavedJournal::folder() + "/1-1-1.journal",
                 UnsavedJournal::format("Untitled", LineBreakStyle::CRLF, false, "lost\r\nwork"));
        Fixture f;
        f.answers = {SkinMessage::Cancel};
        f.commands.offerRecovery();
        QCOMPARE(f.asked, QStringList{f.asked.value(0)});
        QVERIFY(f.asked.value(0).startsWith("Recover unsaved changes to Untitled?"));
        QCOMPARE(UnsavedJournal::orphans().size(), size_t(1));
        Fixture next;
        next.answers = {SkinMessage::No};
        next.commands.offerRecovery();
        QCOMPARE(UnsavedJournal::orphans().size(), size_t(0));
        QCOMPARE(next.editor().text(), QString());
    }

    void recoversUntitled()
    {
        QDir(UnsavedJournal::folder()).removeRecursively();
        QDir().mkpath(UnsavedJournal::folder());
        writeAll(UnsavedJournal::folder() + "/1-1-1.journal",
                 UnsavedJournal::format("Untitled", LineBreakStyle::CRLF, false, QByteArray("lost\r\nwork\0!", 12)));
        Fixture f;
        f.answers = {SkinMessage::Yes};
        f.commands.offerRecovery();
        QCOMPARE(f.document().FileName(), Document::untitled());
        QCOMPARE(f.editor().length(), 12);
        const auto *bytes = reinterpret_cast<const char *>(f.editor().SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        QCOMPARE(QByteArray(bytes, 12), QByteArray("lost\r\nwork\0!", 12));
        QVERIFY(f.editor().isModified());
        QCOMPARE(f.editor().lineBreakStyle(), LineBreakStyle::CRLF);
        QCOMPARE(UnsavedJournal::orphans().size(), size_t(0));
    }

    // The journal follows the document: written when modified, gone once saved or at a clean end.
    void journalGoesWithSaveAndCleanExit()
    {
        QDir(UnsavedJournal::folder()).removeRecursively();
        const QString file = path("journaled.php");
        writeAll(file, "a\n");
        QString journalPath;
        {
            Fixture f;
            f.open(file);
            f.editor().insert("b");
            QVERIFY(waitForJournal(f.commands.journal()));
            journalPath = f.commands.journal()->path();
            QVERIFY(QFile::exists(journalPath));
            QCOMPARE(QFileInfo(journalPath).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
            f.document().FileSave();
            f.host.tick();
            QVERIFY(!QFile::exists(journalPath));
            f.editor().insert("c");
            QVERIFY(waitForJournal(f.commands.journal()));
            journalPath = f.commands.journal()->path();
            QVERIFY(QFile::exists(journalPath));
            QVERIFY(readAll(journalPath).endsWith("cba\n"));
        }
        QVERIFY(!QFile::exists(journalPath));
        QCOMPARE(QDir(UnsavedJournal::folder()).entryList(QDir::Files), QStringList());
    }

    // A user who types a letter every half second never leaves a quiet time: the journal is
    // written while the typing goes on, and holds the letters typed until shortly before.
    void journalKeepsUpWithSteadyTyping()
    {
        QDir(UnsavedJournal::folder()).removeRecursively();
        const QString file = path("steady.php");
        writeAll(file, "<?php\n");
        Fixture f;
        f.open(file);
        f.editor().SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        int typed = 0;
        QTimer typist;
        typist.setInterval(500);
        connect(&typist, &QTimer::timeout, [&] {
            f.editor().SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
            ++typed;
        });
        f.editor().SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
        typist.start();
        // Sixteen letters: eight seconds of typing, twice the longest the journal may lag.
        QVERIFY(QTest::qWaitFor([&] { return !f.commands.journal()->path().isEmpty() || typed >= 16; }, 20000));
        QVERIFY2(typed < 16, "no journal while the user kept typing");
        QVERIFY(readAll(f.commands.journal()->path()).contains("<?php\nx"));
        typist.stop();
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc == 3 && qstrcmp(argv[1], "--journal-child") == 0)
        return journalChild(QString::fromLocal8Bit(argv[2]));
    tst_DocumentCommands test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DocumentCommands.moc"
