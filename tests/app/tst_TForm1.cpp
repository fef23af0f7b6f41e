#include "TForm1Fixture.h"

#include <QMenuBar>

// The main window's assembly: the snippet menus and buttons, the tool panel, the preferences, the
// site address and the gutter marks of the PHP check and the bookmarks.
class tst_TForm1 : public TForm1Fixture
{
    Q_OBJECT

private slots:
    void siteAddressSkipsFirstFiveCharacters()
    {
        QTemporaryDir appDir;
        QFile site(appDir.filePath("site.veltrano"));
        site.open(QIODevice::WriteOnly);
        // "site=" is exactly the five characters that are skipped, and the line break at the end
        // must not become part of the address.
        site.write("site=https://example.org/v\n");
        site.close();
        RegistryStore::instance().writeString(Keys::General, "Dir", appDir.path());
        TForm1 form;
        QCOMPARE(form.SiteAddress(), QString("https://example.org/v"));
    }

    void snippetMenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("opened");
        for (bool opened : {false, true}) {
            const char *how = opened ? "opened from the menu bar" : "looked up";
            QTest::addRow("HTML %s", how) << "HTML" << "H&TML" << opened;
            QTest::addRow("PHP %s", how) << "PHP" << "&PHP" << opened;
            QTest::addRow("MySQL %s", how) << "MySQL" << "&MySQL" << opened;
        }
    }

    // Every snippet sits in its (sub)menu of the menu bar under its caption, in catalogue order, a
    // submenu where its first entry is: looked up by a subsystem, or opened by the user as the
    // first thing after the start.
    void snippetMenus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(bool, opened);
        QStringList expected;
        for (const SnippetEntry &entry : SnippetCatalogue::entries()) {
            QStringList path = QString::fromLatin1(entry.menuPath).split(QLatin1Char('/'));
            if (path.takeFirst() != menu)
                continue;
            QString prefix;
            for (const QString &caption : path) {
                prefix += caption + QLatin1Char('/');
                if (!expected.contains(prefix))
                    expected << prefix;
            }
            expected << prefix + QString::fromLatin1(entry.name) + QLatin1Char('=') + QString::fromLatin1(entry.caption);
        }
        TForm1 form;
        QMenu *top = nullptr;
        for (QAction *a : form.menuBar()->actions()) {
            if (a->menu() && a->text() == title)
                top = a->menu();
        }
        QVERIFY(top);
        QVERIFY(top->menuAction()->isVisible());
        if (opened) {
            form.show();
            top->popup(form.mapToGlobal(QPoint(0, 0)));
            QTRY_VERIFY(top->isVisible());
        } else {
            QCOMPARE(form.menu(menu), top);
        }
        QCOMPARE(walk(top), expected);
        top->close();
    }

    void snippetToolButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addRow("new HTML file") << "bsSkinSpeedButton6" << 1 << "FileNewHTML";
        QTest::addRow("new PHP file") << "bsSkinSpeedButton7" << 1 << "FileNewPHP";
        QTest::addRow("print") << "bsSkinSpeedButton10" << 1 << "FilePrintCmd";
        QTest::addRow("text") << "bsSkinSpeedButton18" << 1 << "Text";
        QTest::addRow("image") << "bsSkinSpeedButton19" << 1 << "Image";
        QTest::addRow("flash") << "bsSkinSpeedButton20" << 1 << "Flash";
        QTest::addRow("hyperlink") << "bsSkinSpeedButton21" << 1 << "Hyperlink";
        QTest::addRow("bookmark") << "bsSkinSpeedButton22" << 1 << "Bookmark";
        QTest::addRow("background image") << "bsSkinSpeedButton23" << 1 << "BackgroundImage";
        QTest::addRow("frame") << "bsSkinSpeedButton24" << 1 << "Frame";
        QTest::addRow("include") << "bsSkinSpeedButton26" << 2 << "Includee";
        QTest::addRow("mail") << "bsSkinSpeedButton28" << 2 << "mail";
        QTest::addRow("require") << "bsSkinSpeedButton29" << 2 << "Require";
        QTest::addRow("echo") << "bsSkinSpeedButton30" << 2 << "echo";
        QTest::addRow("if") << "bsSkinSpeedButton31" << 2 << "If_if";
        QTest::addRow("for") << "bsSkinSpeedButton32" << 2 << "for_";
    }

    // The snippet buttons sit in the tool bar of their row.
    void snippetToolButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(QString, name);
        TForm1 form;
        auto *b = form.findChild<QToolButton *>(button);
        QVERIFY(b);
        QVERIFY(b->defaultAction());
        QCOMPARE(b->defaultAction()->objectName(), name);
        // A button placed in a tool bar has that bar as its parent, so the parent's name tells the
        // row: row 2 must give "bsSkinToolBar2".
        QCOMPARE(b->parentWidget()->objectName(), QString("bsSkinToolBar%1").arg(row));
    }

    // The tool panel holds the button bar, filled from the installed snippet library at creation;
    // its "Table" item opens the table window of the HTML tools.
    void toolPanel()
    {
        TForm1 form;
        // Makes the table window, among others, which the last part of the test needs; the form
        // alone does not promise it.
        createStartupWindows(&form);
        auto *bar = form.bsSkinExPanel1()->findChild<ButtonsBar *>("bsskinButtonsbar1");
        QVERIFY(bar);
        QCOMPARE(bar->count(), 6);
        // Lower bounds, not exact counts, so the library may grow; one known snippet by name shows
        // that the right group was filled.
        QVERIFY(bar->itemCaptions(ToolPanel::JavaScript).size() >= 2 + 8);
        QVERIFY(bar->itemCaptions(ToolPanel::JavaScript).contains("fetchjson"));
        QVERIFY(bar->itemCaptions(ToolPanel::PhpSnippets).size() >= 3 + 8);
        QVERIFY(bar->itemCaptions(ToolPanel::PhpSnippets).contains("pdo_connect"));
        auto *insjs = form.findChild<QToolButton *>("insjs");
        QVERIFY(insjs);
        QCOMPARE(insjs->parentWidget()->objectName(), QString("bsSkinToolBar2"));
        QCOMPARE(insjs->toolTip(), QString("Insert JavaScript tag when inserting JS snippets"));

        auto *table = form.findChild<QWidget *>("tableform");
        QVERIFY(table);
        // The window exists from start-up on but is hidden; the click has to show this one and not
        // make another.
        QVERIFY(!table->isVisible());
        QVERIFY(bar->clickItem(ToolPanel::HtmlTools, "Table"));
        QVERIFY(table->isVisible());
        table->hide();
    }

    // The preferences: View › Preferences, tool button 25 and Tools › Auto Correct; the dialog is
    // made hidden in its place of the start-up table, and a stored value its creation cannot
    // convert is reported when the window shows instead of stopping start-up.
    void preferencesAreReachable()
    {
        ensureInstalled(RegistryStore::instance(), QStringLiteral(VELTRANO_APPDIR));
        // The bad value is there only while the windows are created and is mended before show().
        // The message seen later must therefore have been kept from creation, and later tests find
        // a valid colour.
        RegistryStore::instance().writeString(Keys::General, "Font Color", "clNoSuchColour");
        TForm1 form;
        createStartupWindows(&form);
        RegistryStore::instance().writeString(Keys::General, "Font Color", "clWindowText");
        QWidget *dialog = form.findChild<QWidget *>("Prefform");
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        auto *button = form.findChild<QToolButton *>("bsSkinSpeedButton25");
        QVERIFY(button);
        // Comparing the action itself shows that button and menu share one command, so text, state
        // and handler cannot drift apart.
        QCOMPARE(button->defaultAction(), form.action("showpref"));
        QCOMPARE(button->parentWidget()->objectName(), QString("bsSkinToolBar1"));
        QVERIFY(form.menu("View")->actions().contains(form.action("showpref")));
        QVERIFY(form.menu("Tools")->actions().contains(form.action("AutoCorrect1")));
        QCOMPARE(form.action("AutoCorrect1")->shortcut(), QKeySequence("Ctrl+Q"));
        QStringList shown;
        form.bsSkinMessage1().setResponder([&shown](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            shown << text;
            return SkinMessage::Ok;
        });
        form.show();
        QTRY_VERIFY(shown.contains("'clNoSuchColour' is not a valid color value"));
        form.action("showpref")->trigger();
        QVERIFY(dialog->isVisible());
        // trigger() has returned although the dialog is open, so the dialog does not run an event
        // loop of its own here; the main window is disabled instead and must be enabled again
        // afterwards.
        QVERIFY(!form.isEnabled());
        // The dialog is known only as a QWidget, so its slot is called by name.
        QMetaObject::invokeMethod(dialog, "reject");
        QVERIFY(!dialog->isVisible());
        QVERIFY(form.isEnabled());
    }

    // Run › Check PHP Syntax in the whole program: the error's line gets the error mark in the
    // gutter, next to a bookmark already there.
    void phpCheckMarksTheErrorLine()
    {
        TForm1 form;
        form.editor().setText("<?php\n\n$a = ;\n");
        form.editor().setCursorPosition(2, 0);
        form.action("mark1")->trigger();
        form.action("CheckPHPSyntax1")->trigger();
        QCOMPARE(form.bookmarks()->picturesOn(2), (QList<int>{0, Bookmarks::kErrorPicture}));
        QVERIFY(form.bookmarks()->picturesOn(1).isEmpty());
    }

    // Opening a document removes every bookmark; the counter goes on.
    void openingADocumentRemovesTheBookmarks()
    {
        TForm1 form;
        form.editor().setText("a\r\nb\r\nc\r\nd");
        form.editor().setCursorPosition(2, 0);
        form.action("mark1")->trigger();
        form.bookmarks()->addmark(3, 1);
        Bookmarks *marks = form.bookmarks();
        QCOMPARE(marks->picturesOn(2), QList<int>{0});
        QCOMPARE(marks->picturesOn(3), QList<int>{1});
        const int counter = marks->counter();
        form.document().PerformFileOpen(makeFile("open.php", "a\nb\nc\nd\n"));
        QVERIFY(marks->picturesOn(2).isEmpty());
        QVERIFY(marks->picturesOn(3).isEmpty());
        QCOMPARE(marks->counter(), counter);
    }
};

QTEST_MAIN(tst_TForm1)
#include "tst_TForm1.moc"
#include "moc_TForm1Fixture.cpp"
