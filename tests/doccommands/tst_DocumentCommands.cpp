/*
 * Drives the recent-file items and the file explorer through actions and mouse clicks, then checks
 * the document, the items and the disk. Scripted answers stand in for the user's reply to the save
 * and delete questions. Tests that look at the recent items or the list's menu policy call the
 * host's tick first. The recent list is kept in the registry store, which outlasts a Fixture, so
 * tests that read it clear it before they build one.
 */
#include "DocumentCommandsFixture.h"

// The recent-file list and the file explorer, driven through the commands a user gives, on real
// files.
class tst_DocumentCommands : public DocumentCommandsFixture
{
    Q_OBJECT

private slots:
    void recentList_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("recent");
        // The list has four places, so the fifth file pushes out A, the oldest.
        QTest::addRow("A..E") << QStringList{"A", "B", "C", "D", "E"} << QStringList{"E", "D", "C", "B"};
        // Opening C again moves it to the front without a second entry: E, D, C, B becomes C, E,
        // D, B.
        QTest::addRow("A..E then C") << QStringList{"A", "B", "C", "D", "E", "C"} << QStringList{"C", "E", "D", "B"};
        // An empty name stands for an item that must be hidden.
        QTest::addRow("the first again") << QStringList{"A", "B", "B"} << QStringList{"B", "A", "", ""};
    }

    void recentList()
    {
        QFETCH(QStringList, opened);
        QFETCH(QStringList, recent);
        // Entries stored by an earlier row would otherwise fill the places this row expects to be
        // empty.
        clearRecent();
        Fixture f;
        for (const QString &name : opened) {
            writeAll(path(name + ".php"), "x\n");
            f.open(path(name + ".php"));
        }
        f.host.tick();
        for (int k = 1; k <= 4; ++k) {
            QAction *item = f.host.action(QStringLiteral("file%1").arg(k));
            // The items count from 1 and the expected names from 0, so file1 is checked against
            // recent[0] and reads "1- E.php" in the first row.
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
        // Qt takes a single "&" in an action's text as the mark of a shortcut letter, so it has to
        // be doubled to be shown.
        QCOMPARE(f.host.action("file2")->text(), QString("2- fish&&chips.php"));
        f.editor().insert("edit");
        // Cancel keeps other.php open with its edit, so the second trigger has to ask again; that
        // makes the two questions counted at the end.
        f.answers = {SkinMessage::Cancel};
        f.host.action("file2")->trigger();
        QCOMPARE(f.document().FileName(), path("other.php"));
        f.answers = {SkinMessage::No};
        f.host.action("file2")->trigger();
        QCOMPARE(f.document().FileName(), path("fish&chips.php"));
        QCOMPARE(f.asked.size(), 2);
    }

    // Deleting the open file leaves the document as it is; the list is read again.
    void explorerDeletesTheOpenFile()
    {
        // A folder of its own, since the shared one may hold files of other tests and the list is
        // compared whole.
        QTemporaryDir dir;
        Fixture f;
        writeAll(dir.filePath("index.php"), "<?php echo 1; ?>\n");
        writeAll(dir.filePath("notes.txt"), "n\n");
        writeAll(dir.filePath("image.png"), "p");
        f.open(dir.filePath("index.php"));
        FileExplorer *explorer = f.commands.explorer();
        // Opening a document takes both the explorer and the working directory to its folder.
        QCOMPARE(explorer->folder(), dir.path());
        QCOMPARE(QDir::currentPath(), dir.path());
        // The image is left out of the list.
        QCOMPARE(explorer->files(), (QStringList{"index.php", "notes.txt"}));
        f.host.tick();
        // Without a selected row there is nothing for the menu to act on; the policy changes once
        // a row is current and the host has ticked.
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
        // The document kept its file name, so a plain save creates the deleted file again.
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
        // The file goes behind the explorer's back while its row stays selected, so the delete
        // that follows has to fail.
        QVERIFY(QFile::remove(dir.filePath("gone.php")));
        f.answers = {SkinMessage::Yes};
        f.host.runGuarded([&] { f.commands.explorer()->fDeleteClick(); });
        // The length check asks for more than the bare file name, as the message has to carry a
        // reason.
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
        // A counter takes the place of the snippet, so basenames tells how often a double click
        // reached it.
        f.host.registerAction("_Basename", "Basename", QKeySequence(), "PHP", [&] { ++basenames; });
        writeAll(dir.filePath("page.php"), "page\n");
        FileExplorer *explorer = f.commands.explorer();
        // The height leaves empty space below the single item, where the first double click lands
        // 60 pixels under it.
        explorer->resize(150, 500);
        explorer->setFolder(dir.path());
        QListWidget *list = explorer->filefile();
        const QRect item = list->visualItemRect(list->item(0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(list->viewport()->width() / 2, item.bottom() + 60));
        QCOMPARE(basenames, 1);
        QCOMPARE(f.document().FileName(), Document::untitled());
        // The edit makes the document modified, so opening the page has to ask first; No drops the
        // edit and goes on.
        f.editor().insert("x");
        f.answers = {SkinMessage::No};
        // A double click: press and release, then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(f.asked.size(), 1);
        QCOMPARE(f.document().FileName(), dir.filePath("page.php"));
        QCOMPARE(basenames, 1);
    }
};

DOCUMENT_COMMANDS_TEST_MAIN(tst_DocumentCommands)

#include "tst_DocumentCommands.moc"
#include "moc_DocumentCommandsFixture.cpp"
