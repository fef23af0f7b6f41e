#include "accessories/Accessories.h"
#include "accessories/SmallWindows.h"
#include "accessories/Tclipform.h"
#include "base/FileDialogs.h"
#include "base/UserData.h"
#include "php/BrowserPage.h"
#include "php/PhpCommands.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <unistd.h>

#include "TestHost.h"
#include "TestSupport.h"

// The accessories as the user meets them: the clipboard history filled by copies anywhere, the
// to-do list kept across starts, the tip of the day and the run-first file that Publish uses.
class tst_Accessories : public QObject
{
    Q_OBJECT

    QTemporaryDir m_appDir;
    // Declared after m_appDir, so the folder still exists while the host is being destroyed.
    std::unique_ptr<TestHost> m_host;
    Accessories *m_accessories = nullptr;
    QStringList m_boxes;

    // A start of the program: the host and the accessories' windows in their order.
    void start()
    {
        m_accessories = nullptr;
        // The new host is complete before the assignment destroys the old one, so on a restart
        // both exist for a moment.
        m_host = std::make_unique<TestHost>();
        m_host->setAppDir(m_appDir.path());
        // Answering here keeps a message box from waiting for a user and hanging the test.
        m_host->bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            m_boxes << text;
            return SkinMessage::Ok;
        });
        m_accessories = new Accessories(m_host.get());
        m_accessories->createTadviceform();
        m_accessories->createTwtdform();
        m_accessories->createTRunfirstform();
        m_accessories->createTclipform();
    }
    Tclipform *clip() { return m_accessories->clipform(); }
    QStringList history()
    {
        QStringList texts;
        // The full text is in the item's user data; the visible text is a display form with line
        // breaks replaced.
        for (int i = 0; i < clip()->cliplist()->count(); ++i)
            texts << clip()->cliplist()->item(i)->data(Qt::UserRole).toString();
        return texts;
    }
    void writeTips(const QByteArray &bytes) { TestSupport::writeFile(m_appDir, "adv.dat", bytes); }
    QByteArray userWtd()
    {
        QFile file(UserData::dir() + "/Wtd.txt");
        // The marker tells a file that is missing or can't be opened from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    void initTestCase()
    {
        // Test mode turns QStandardPaths to separate test folders. It has to be on before init()
        // asks for paths and deletes what is there.
        QStandardPaths::setTestModeEnabled(true);
        RegistryStore::instance().setCheckInterval(0);
    }

    void init()
    {
        // All stored state must be gone before start(), as the windows load from it. m_appDir is
        // shared by all tests, so a shipped Wtd.txt written by one would otherwise show up in the
        // next.
        QFile::remove(RegistryStore::defaultFilePath());
        QDir(UserData::dir()).removeRecursively();
        QFile::remove(m_appDir.filePath("Wtd.txt"));
        writeTips("one\r\ntwo\r\nthree\r\n");
        // Cleared before start(), so that a message shown during the start is counted too.
        m_boxes.clear();
        start();
    }

    void cleanup()
    {
        m_host.reset();
    }

    void commandsAreInTheirMenus()
    {
        // Comparing the whole list also proves that the accessories add nothing else to this menu.
        QCOMPARE(m_host->menu("Edit")->actions(), QList<QAction *>{m_host->action("AdvancedClipboard1")});
        QCOMPARE(m_host->action("ToDoList1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        QCOMPARE(m_host->action("ToDoList1")->text(), QString("&To Do List"));
        QCOMPARE(m_host->action("RunFirst1")->text(), QString("&Run First"));
        QCOMPARE(m_host->menu("Help")->actions(), QList<QAction *>{m_host->action("TipOfTheDay1")});
    }

    // --- Advanced Clipboard ---

    void copiesAreRecordedNewestFirst()
    {
        m_host->action("AdvancedClipboard1")->trigger();
        QVERIFY(clip()->isVisible());
        QVERIFY(clip()->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(m_host->window().isEnabled());   // the user goes on editing beside it
        auto *timer = clip()->findChild<QTimer *>("Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 200);
        QApplication::clipboard()->setText("first");
        QApplication::clipboard()->setText("second");
        // Copying the same text twice gives two entries: the history does not merge duplicates.
        QApplication::clipboard()->setText("second");
        QApplication::clipboard()->setText("line one\r\nline two");
        QCOMPARE(history(), (QStringList{"line one\r\nline two", "second", "second", "first"}));
        // The two characters of a CR LF show as a single arrow, while the stored text above keeps
        // both.
        QCOMPARE(clip()->cliplist()->item(0)->text(), QString("line one\u21b5line two"));
        // Closing only hides: the history stays.
        clip()->close();
        QCOMPARE(history().size(), 4);
        QVERIFY(!timer->isActive());
    }

    void sizeLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("limited");
        QTest::addColumn<bool>("recorded");
        // 5 KB is 5 * 1024 = 5120, so these two texts lie just on and just past the limit.
        const QString full(5120, 'a'), over(5121, 'b');
        // 5120 characters outside the basic plane are 10240 UTF-16 units, still 5120 characters.
        QString wide;
        for (int i = 0; i < 5120; ++i)
            wide += QString::fromUcs4(U"\U0001F600", 1);
        QTest::addRow("5120 limited") << full << true << true;
        QTest::addRow("5121 limited") << over << true << false;
        QTest::addRow("5120 unlimited") << full << false << true;
        QTest::addRow("5121 unlimited") << over << false << true;
        QTest::addRow("5120 wide characters limited") << wide << true << true;
        // One more character makes 5121 characters in 10241 UTF-16 units, which shows that
        // characters are what is counted.
        QTest::addRow("5121 wide characters limited") << wide + "x" << true << false;
    }

    void sizeLimit()
    {
        QFETCH(QString, text);
        QFETCH(bool, limited);
        QFETCH(bool, recorded);
        QVERIFY(clip()->clipcheck()->isChecked());   // on at start
        QCOMPARE(clip()->clipcheck()->text(), QString("Limit Pasted Text Size To 5 KB "));
        clip()->clipcheck()->setChecked(limited);
        QApplication::clipboard()->setText(text);
        // A text over the limit is left out whole, not cut to size.
        QCOMPARE(history(), recorded ? QStringList{text} : QStringList{});
    }

    void noTextAddsNothing()
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QApplication::clipboard()->setImage(picture);
        // The clipboard takes ownership of this object. It carries a text as well as the file, so
        // this proves that copied files are left out even when a text comes with them.
        auto *files = new QMimeData;
        files->setUrls({QUrl::fromLocalFile(m_appDir.filePath("adv.dat"))});
        files->setText(m_appDir.filePath("adv.dat"));
        QApplication::clipboard()->setMimeData(files);
        QCOMPARE(history(), QStringList{});
    }

    void pasteInsertsTheSelectedEntry()
    {
        QApplication::clipboard()->setText("older");
        QApplication::clipboard()->setText("newest");
        // Selects "cd", bytes 2 to 4, which the paste further down replaces.
        TestSupport::setMarked(m_host->editor(), "ab[cd]ef");
        // Calls the timer's handler directly instead of waiting 200 ms; it is what brings the
        // paste button's state up to date.
        clip()->Timer1Timer();
        QVERIFY(!clip()->thebut()->isEnabled());   // nothing selected yet
        // A click on a disabled button does nothing, so the text stays whole.
        QTest::mouseClick(clip()->thebut(), Qt::LeftButton);
        QCOMPARE(m_host->editor().text(), QString("abcdef"));

        // Row 0 is the newest entry, so row 1 is "older".
        clip()->cliplist()->setCurrentRow(1);
        clip()->Timer1Timer();
        QVERIFY(clip()->thebut()->isEnabled());
        QTest::mouseClick(clip()->thebut(), Qt::LeftButton);
        QCOMPARE(m_host->editor().text(), QString("abolderef"));
        // The clipboard is as it was, so pasting adds no entry.
        QCOMPARE(QApplication::clipboard()->text(), QString("newest"));
        QCOMPARE(history(), (QStringList{"newest", "older"}));

        // The list is emptied at once, but the button only follows at the next timer step.
        QTest::mouseClick(clip()->findChild<QPushButton *>("bsSkinButton2"), Qt::LeftButton);
        QCOMPARE(history(), QStringList{});
        clip()->Timer1Timer();
        QVERIFY(!clip()->thebut()->isEnabled());
    }

    void textWithNulBytesIsPastedWhole()
    {
        // Built piece by piece, because a plain literal would end at the NUL and leave just "a".
        const QString text = QString("a") + QChar(0) + QString("b");
        QApplication::clipboard()->setText(text);
        QCOMPARE(history(), QStringList{text});
        m_host->editor().setText("");
        clip()->cliplist()->setCurrentRow(0);
        // Called directly, as no timer step has enabled the button here.
        clip()->thebutClick();
        QCOMPARE(m_host->editor().length(), 3);
        Editor &editor = m_host->editor();
        // Scintilla also answers 0 for a position past the end, so the length of 3 and the "b" at
        // position 2 are what prove the NUL arrived.
        QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARAT, 1ul), 0l);
        QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARAT, 2ul), long('b'));
    }

    void memoryCapKeepsTheNewest()
    {
        // With the size limit off, only the memory cap decides what is kept.
        clip()->clipcheck()->setChecked(false);
        // The cap counts bytes and a UTF-16 unit takes two, hence the division by 2. With a cap of
        // 600 this gives 101 characters or 202 bytes: two texts take 404 and fit, three take 606
        // and push out the oldest.
        const qsizetype third = ClipboardHistory::kMemoryCap / 3 / 2 + 1;   // a bit over a third
        const QString a(third, 'a'), b(third, 'b'), c(third, 'c');
        clip()->recordText(a);
        clip()->recordText(b);
        QCOMPARE(history().size(), 2);
        clip()->recordText(c);
        QCOMPARE(history(), (QStringList{c, b}));
        QVERIFY(clip()->history().bytes() <= ClipboardHistory::kMemoryCap);
        // One text above the cap is still kept alone: it is the newest.
        const QString huge(ClipboardHistory::kMemoryCap / 2 + 10, 'h');
        // Half the cap in characters plus 10 is 20 bytes above the cap, so every older entry goes
        // and this one stays.
        clip()->recordText(huge);
        QCOMPARE(history(), QStringList{huge});
    }

    // --- What To Do ---

    void toDoTextSurvivesByteForByte()
    {
        QCOMPARE(m_host->action("ToDoList1")->isEnabled(), true);
        m_host->action("ToDoList1")->trigger();
        auto *wtd = m_accessories->wtdform();
        QVERIFY(wtd->isVisible());
        QVERIFY(!m_host->window().isEnabled());   // the main window waits while it is open
        QCOMPARE(wtd->windowTitle(), QString("What To Do"));
        wtd->wtdmemo()->setFocus();
        QTest::keyClicks(wtd->wtdmemo(), QString::fromUtf8("buy milk"));
        QTest::keyClick(wtd->wtdmemo(), Qt::Key_Return);
        QTest::keyClicks(wtd->wtdmemo(), "fix caf");
        wtd->wtdmemo()->insertPlainText(QString::fromUtf8("\u00e9"));   // typed through an input method
        QTest::keyClicks(wtd->wtdmemo(), " page  ");
        wtd->close();
        QVERIFY(m_host->window().isEnabled());
        // The memo's line feed is written as CR LF and the accented letter as two UTF-8 bytes. The
        // spaces at the end stay and no final line break is added.
        QCOMPARE(userWtd(), QByteArray("buy milk\r\nfix caf\xc3\xa9 page  "));
        QVERIFY(!QFile::exists(m_appDir.filePath("Wtd.txt")));   // the application folder is not written

        start();
        QCOMPARE(m_accessories->wtdform()->wtdmemo()->toPlainText(), QString::fromUtf8("buy milk\nfix caf\u00e9 page  "));
        // Showing and closing without an edit must write the same bytes again, so that repeated
        // starts don't change the file.
        m_accessories->wtdform()->show();
        m_accessories->wtdform()->close();
        QCOMPARE(userWtd(), QByteArray("buy milk\r\nfix caf\xc3\xa9 page  "));
    }

    void toDoReadFromTheApplicationFolderUntilTheUserHasOne()
    {
        TestSupport::writeFile(m_appDir, "Wtd.txt", "shipped\r\nnote");
        // init() removed the user's file, so this start has only the one in the application folder
        // to read.
        start();
        QCOMPARE(m_accessories->wtdform()->wtdmemo()->toPlainText(), QString("shipped\nnote"));
        m_accessories->wtdform()->wtdmemo()->setPlainText("mine");
        m_accessories->wtdform()->show();
        m_accessories->wtdform()->close();
        // The shipped file is still there, so reading "mine" proves that the user's file goes
        // first.
        start();
        QCOMPARE(m_accessories->wtdform()->wtdmemo()->toPlainText(), QString("mine"));
    }

    void failedToDoWriteIsReported()
    {
        // A folder where the file should be: the write fails and says why.
        QVERIFY(QDir().mkpath(UserData::dir() + "/Wtd.txt"));
        m_accessories->wtdform()->show();
        m_accessories->wtdform()->wtdmemo()->setPlainText("kept");
        m_accessories->wtdform()->close();
        // The failure is reported exactly once, and closing still gives the main window back and
        // keeps the typed text in the memo.
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.constFirst().contains("Wtd.txt"), qPrintable(m_boxes.constFirst()));
        QVERIFY(m_host->window().isEnabled());
        QCOMPARE(m_accessories->wtdform()->wtdmemo()->toPlainText(), QString("kept"));
    }

    // Two running instances on one to-do list: B shows it first and edits it, A starts later, edits
    // it and closes, then B closes. Neither's notes are lost, a note one of them deleted stays
    // deleted, and B's window shows what the file now holds.
    void toDoOfTwoInstancesIsMerged_data()
    {
        QTest::addColumn<QByteArray>("installed");   // the application folder's, "" for none
        QTest::addColumn<QByteArray>("own");         // the user's at the start, "-" for none
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");              // "=" leaves B's text as it was read
        QTest::addColumn<QByteArray>("expected");
        QTest::addRow("both add a note") << QByteArray() << QByteArray("old") << "old\nnote from A"
                                         << "old\nnote from B" << QByteArray("old\r\nnote from A\r\nnote from B");
        QTest::addRow("both add to an empty list") << QByteArray() << QByteArray("-") << "note from A"
                                                   << "note from B" << QByteArray("note from A\r\nnote from B");
        QTest::addRow("B deletes a note, A adds one") << QByteArray() << QByteArray("x\r\ny") << "x\ny\na" << "y"
                                                      << QByteArray("y\r\na");
        QTest::addRow("A deletes a note, B changes nothing") << QByteArray() << QByteArray("x\r\ny") << "y" << "="
                                                             << QByteArray("y");
        QTest::addRow("both edit one note: both versions kept")
            << QByteArray() << QByteArray("call Bob\r\nfix page") << "call Bob at 5\nfix page" << "call Bob today\nfix page"
            << QByteArray("call Bob at 5\r\ncall Bob today\r\nfix page");
        QTest::addRow("both start from the installed list") << QByteArray("shipped") << QByteArray("-") << "shipped\na"
                                                            << "shipped\nb" << QByteArray("shipped\r\na\r\nb");
    }

    void toDoOfTwoInstancesIsMerged()
    {
        QFETCH(QByteArray, installed);
        QFETCH(QByteArray, own);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QByteArray, expected);
        if (!installed.isEmpty())
            TestSupport::writeFile(m_appDir, "Wtd.txt", installed);
        if (own != "-") {
            QDir().mkpath(UserData::dir());
            QFile file(UserData::dir() + "/Wtd.txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(own);
        }
        start();   // B
        std::unique_ptr<TestHost> b_host = std::move(m_host);
        Accessories *b_acc = m_accessories;
        Twtdform *bWtd = b_acc->wtdform();
        bWtd->show();
        if (b != "=")
            bWtd->wtdmemo()->setPlainText(b);
        start();   // A, started later
        Twtdform *aWtd = m_accessories->wtdform();
        aWtd->show();
        aWtd->wtdmemo()->setPlainText(a);
        aWtd->close();
        QCOMPARE(userWtd(), Twtdform::fileBytes(a));
        bWtd->close();
        QCOMPARE(userWtd(), expected);
        QCOMPARE(bWtd->wtdmemo()->toPlainText(), Twtdform::textOf(expected));
        // A opens its list again: it shows B's notes too, and closing changes nothing.
        aWtd->show();
        QCOMPARE(aWtd->wtdmemo()->toPlainText(), Twtdform::textOf(expected));
        aWtd->close();
        QCOMPARE(userWtd(), expected);
        QCOMPARE(m_boxes, QStringList());
        b_host.reset();
    }

    // A to-do list under a planted link or a second name: not written through, the link named.
    void toDoNeverFollowsALink_data()
    {
        QTest::addColumn<bool>("hard");
        QTest::addRow("symbolic link") << false;
        QTest::addRow("second hard link") << true;
    }

    void toDoNeverFollowsALink()
    {
        QFETCH(bool, hard);
        QDir().mkpath(UserData::dir());
        const QString victim = m_appDir.filePath("victim");
        TestSupport::writeFile(m_appDir, "victim", "precious");
        const QString wtd = UserData::dir() + "/Wtd.txt";
        if (hard)
            QCOMPARE(::link(QFile::encodeName(victim).constData(), QFile::encodeName(wtd).constData()), 0);
        else
            QVERIFY(QFile::link(victim, wtd));
        m_boxes.clear();
        start();
        m_accessories->wtdform()->show();
        m_accessories->wtdform()->wtdmemo()->setPlainText("note");
        m_accessories->wtdform()->close();
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].contains(QDir::toNativeSeparators(wtd)) && m_boxes[0].contains(hard ? "hard link" : "symbolic link"),
                 qPrintable(m_boxes[0]));
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("precious"));
        QCOMPARE(m_accessories->wtdform()->wtdmemo()->toPlainText(), QString("note"));
        QFile::remove(wtd);
        QFile::remove(victim);
    }

    // --- Tip Of The Day ---

    void tipLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addRow("empty") << QByteArray() << QStringList{};
        QTest::addRow("one line") << QByteArray("only") << QStringList{"only"};
        // A final break ends the last line and opens no further one.
        QTest::addRow("final break") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::addRow("blank between") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
        // The first break ends "a" and the second ends an empty line, so two lines result.
        QTest::addRow("blank before final break") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
        QTest::addRow("LF and CR") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
        // By the same rule a lone break is one empty line, whereas no bytes at all give no lines.
        QTest::addRow("break alone") << QByteArray("\r\n") << QStringList{""};
    }

    void tipLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(Tadviceform::tipLines(bytes), lines);
    }

    void nextWrapsThroughTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("three lines") << QByteArray("one\r\ntwo\r\nthree\r\n");
        QTest::addRow("one line") << QByteArray("only\r\n");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("blank lines") << QByteArray("one\r\n\r\nthree");
    }

    void nextWrapsThroughTheFile()
    {
        QFETCH(QByteArray, bytes);
        // The program has already started with the tips from init(), so this works only because
        // the file is read again when the command opens the window.
        writeTips(bytes);
        const QStringList lines = Tadviceform::tipLines(bytes);
        m_host->action("TipOfTheDay1")->trigger();
        auto *tip = m_accessories->adviceform();
        QVERIFY(tip->isVisible());
        QVERIFY(!m_host->window().isEnabled());
        const QString first = tip->ad()->toPlainText();
        // The first tip may be any line of the file, so only its presence there can be checked.
        QVERIFY(lines.isEmpty() ? first.isEmpty() : lines.contains(first));
        QStringList shown{first};
        // An empty file still gets one press, to show that Next copes with having no lines.
        for (int i = 0; i < qMax<qsizetype>(lines.size(), 1); ++i) {
            QTest::mouseClick(tip->bs(), Qt::LeftButton);
            shown << tip->ad()->toPlainText();
        }
        // Back at the first tip after one press per line, having shown every line once.
        QCOMPARE(shown.constLast(), first);
        // Starting at "two", the texts are two, three, one, two. The last repeats the first and is
        // cut off, and sorting makes the rest comparable whatever the starting line was.
        QStringList seen = shown.mid(0, qMax<qsizetype>(lines.size(), 1));
        QStringList expected = lines.isEmpty() ? QStringList{""} : lines;
        seen.sort();
        expected.sort();
        QCOMPARE(seen, expected);
        QTest::mouseClick(tip->findChild<QPushButton *>("bsSkinButton1"), Qt::LeftButton);
        QVERIFY(!tip->isVisible());
        QVERIFY(m_host->window().isEnabled());
        QCOMPARE(m_boxes, QStringList{});
    }

    void missingTipsFileIsReported()
    {
        QFile::remove(m_appDir.filePath("adv.dat"));
        // Calls the command's handler directly. A missing file must give one message that names it
        // and leave the tip's text empty.
        m_accessories->showadClick();
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.constFirst().contains("adv.dat"));
        QCOMPARE(m_accessories->adviceform()->ad()->toPlainText(), QString());
        m_accessories->adviceform()->close();
    }

    void showTipOnStartIsStoredOnHide()
    {
        // First start without "Tip": no tip, the box unticked.
        QVERIFY(!Settings::global().exists(Values::Tip));
        QVERIFY(!m_accessories->adviceform()->tipcheck()->isChecked());
        // Gives a show put off to the event loop its chance to run, so the check below would
        // notice an unwanted tip.
        QCoreApplication::processEvents();
        QVERIFY(!m_accessories->adviceform()->isVisible());

        m_accessories->showadClick();
        m_accessories->adviceform()->tipcheck()->setChecked(true);
        // The tick is written when the window hides, not when the box changes, so the setting is
        // read only after closing.
        m_accessories->adviceform()->close();
        QCOMPARE(Settings::global().read(Values::Tip), QString("1"));

        start();   // the next start shows a tip
        QVERIFY(m_accessories->adviceform()->tipcheck()->isChecked());
        // The tip appears only once the event loop runs, so this waits for it instead of checking
        // at once.
        QTRY_VERIFY(m_accessories->adviceform()->isVisible());
        QVERIFY(!m_accessories->adviceform()->ad()->toPlainText().isEmpty());
        m_accessories->adviceform()->tipcheck()->setChecked(false);
        m_accessories->adviceform()->close();
        QCOMPARE(Settings::global().read(Values::Tip), QString("0"));
    }

    void shippedTipsAreReal()
    {
        // Reads the real file from the source tree, not the short one that init() writes.
        QFile file(QStringLiteral(VELTRANO_SOURCE_DIR) + "/install/adv.dat");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList tips = Tadviceform::tipLines(file.readAll());
        QVERIFY(tips.size() >= 40);
        // The length check rejects blank lines and stubs that the count alone would let through.
        for (const QString &tip : tips)
            QVERIFY2(tip.size() > 20, qPrintable(tip));
    }

    // --- Run First ---

    void runFirst_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addRow("existing file is published") << true;
        QTest::addRow("missing file is ignored") << false;
    }

    void runFirst()
    {
        QFETCH(bool, exists);
        QTemporaryDir site;
        auto *php = new PhpCommands(m_host.get());
        QStringList navigated;
        php->browser()->setNavigator([&navigated](const QString &address) { navigated << address; });
        Settings settings = Settings::global();
        QVERIFY(QDir().mkpath(site.filePath("www")));
        settings.write(Values::PublishPath, site.filePath("www") + "/");
        settings.write(Values::PublishUrl, "http://pub.invalid/");
        const QString index = TestSupport::writeFile(site, "index.php", "<?php include 'page.php';");
        m_host->editor().setText("<?php echo 'page';");
        m_host->document().writeFile(site.filePath("page.php"));
        m_host->document().SetFileName(site.filePath("page.php"));
        m_host->editor().setModified(false);
        if (!exists)
            QVERIFY(QFile::remove(index));

        m_host->action("RunFirst1")->trigger();
        auto *runFirst = m_accessories->runfirstform();
        QVERIFY(runFirst->isVisible());
        QVERIFY(!m_host->window().isEnabled());
        m_host->OpenDialog().setResponder([&](FileDialog &dialog) {
            return dialog.title == "Open file" || dialog.title.isEmpty() ? index : QString();
        });
        QTest::mouseClick(runFirst->findChild<QPushButton *>("bsSkinSpeedButton1"), Qt::LeftButton);
        QCOMPARE(runFirst->rf()->text(), index);
        QTest::mouseClick(runFirst->findChild<QPushButton *>("bsSkinButton1"), Qt::LeftButton);
        QVERIFY(!runFirst->isVisible());
        QVERIFY(m_host->window().isEnabled());

        m_host->action("publishandprev")->trigger();
        QCOMPARE(m_boxes, QStringList{});
        QCOMPARE(navigated, QStringList{exists ? "http://pub.invalid/index.php" : "http://pub.invalid/page.php"});
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_Accessories)
#include "tst_Accessories.moc"
