/*
 * Drives the table wizard and the manual lookup through their commands and buttons, then looks at
 * the editor's text, the address that would be opened and which windows are usable. Opening one of
 * these windows disables the main window, and closing it must enable it again. The fixture
 * supplies a new host and new windows for each test, so no test depends on what another left in
 * the editor or the boxes.
 */
#include "HtmlToolWindowsFixture.h"

// The HTML tools' commands in their menus, the table wizard and the manual lookup, as the user
// meets them from their commands.
class tst_HtmlToolWindows : public HtmlToolWindowsFixture
{
    Q_OBJECT

private slots:
    void commandsAreInTheirMenus()
    {
        QAction *tidy = host().action("tidy");
        QVERIFY(tidy);
        QVERIFY(host().menu("Tools")->actions().contains(tidy));
        QVERIFY(host().menu("Tools")->actions().contains(host().action("CompressHTML1")));
        QVERIFY(host().menu("Help")->actions().contains(host().action("PHPManual1")));
        QCOMPARE(tidy->text(), QString("Chec&k and Correct Using HTML TIDY"));
        QCOMPARE(tidy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QCOMPARE(host().action("CompressHTML1")->text(), QString("Compress HTML"));
        QCOMPARE(host().action("PHPManual1")->text(), QString("PHP Manual"));
        tidy->trigger();
        QVERIFY(options()->isVisible());
        QVERIFY(!window().isEnabled());
        // Disabling a parent widget in Qt also disables its children, so the options window has to
        // be enabled in its own right or the user could reach neither window.
        QVERIFY(options()->isEnabled());
    }

    void tableWizard_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("border");
        QTest::addColumn<QString>("inserted");
        const QString cell = "<td>&nbsp;</td>\r\n";
        QTest::addRow("2 x 2, border 1") << 2 << 2 << 1
                                         << "<table border=1>\r\n<tr>\r\n" + cell + cell + "</tr>\r\n<tr>\r\n" + cell + cell
                                                + "</tr>\r\n</table>";
        // Without rows the column count of 3 has no effect: only the table's own two tags are
        // written.
        QTest::addRow("no rows") << 0 << 3 << 0 << "<table border=0>\r\n</table>";
        // Each of the three rows still gets its opening and closing tag, with no cell between
        // them.
        QTest::addRow("no columns") << 3 << 0 << 2
                                    << "<table border=2>\r\n" + QString("<tr>\r\n</tr>\r\n").repeated(3) + "</table>";
    }

    void tableWizard()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, border);
        QFETCH(QString, inserted);
        setDocument(QString());
        auto *table = window().findChild<Ttableform *>();
        // Calls the button's handler directly; it has to show the wizard and disable the main
        // window before the boxes are filled in.
        tools()->bsSkinButtonsBar1Sections0Items5Click();
        QVERIFY(table->isVisible());
        QVERIFY(!window().isEnabled());
        table->rows()->setValue(rows);
        table->cols()->setValue(cols);
        table->border()->setValue(border);
        child<QPushButton>(table, "bsSkinButton1")->click();
        QCOMPARE(host().editor().text(), inserted);
        // The caret ends up behind the inserted table, so typing goes on after it.
        QCOMPARE(host().editor().caretPosition(), host().editor().length());
        QVERIFY(!table->isVisible());
        QVERIFY(window().isEnabled());
    }

    void emptiedRowsBoxStopsAfterTheTableTag()
    {
        setDocument(QString());
        auto *table = window().findChild<Ttableform *>();
        table->show();
        table->rows()->findChild<QLineEdit *>()->clear();
        // The handler is called directly, not by a click, so that the exception reaches the test
        // without passing through Qt's event handling. The table tag is inserted before the row
        // count is converted, so it is already in the editor when the empty box throws, and the
        // window stays open.
        QVERIFY_THROWS_EXCEPTION(ConvertError, table->bsSkinButton1Click());
        QCOMPARE(host().editor().text(), QString("<table border=0>\r\n"));
        QVERIFY(table->isVisible());
    }

    void tablePieces()
    {
        // The pieces end in a bare carriage return, whereas tableWizard reads \r\n from the
        // editor, so the line ends change on the way in.
        QCOMPARE(Ttableform::tablePieces("1", 1, 1),
                 (QStringList{"<table border=1>\r", "<tr>\r", "<td>&nbsp;</td>\r", "</tr>\r", "</table>"}));
    }

    void manualList()
    {
        auto *manual = window().findChild<Tmanualform *>();
        QComboBox *combo = manual->mycombo();
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QString("abs"));
        // The list file has this name in capitals; the box shows it in lower case.
        QCOMPARE(combo->itemText(1), QString("mysql_connect"));
        QCOMPARE(combo->currentIndex(), 0);
        QList<QUrl> opened;
        // The opener is replaced before the button is pressed, so addresses are collected instead
        // of opened. It holds a reference to a local list and must not be called after this test
        // returns.
        manual->setUrlOpener([&](const QUrl &url) { opened << url; });
        host().action("PHPManual1")->trigger();
        QVERIFY(!window().isEnabled());
        combo->setCurrentIndex(1);
        manual->bsSkinButton1Click();
        QCOMPARE(opened, QList<QUrl>{QUrl("https://www.php.net/manual/en/function.mysql-connect.php")});
        manual->hide();
        QVERIFY(window().isEnabled());
    }

    void manualAddress_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("path");
        QTest::addRow("mysql_connect") << "mysql_connect" << "/manual/en/function.mysql-connect.php";
        // The name is put between "function." and ".php", which gives the three dots in a row. As
        // %2F the slashes remain part of one path segment, so the address cannot climb out of
        // /manual/en/.
        QTest::addRow("a slash stays in the name") << "../../x" << "/manual/en/function...%2F..%2Fx.php";
        QTest::addRow("query and fragment marks stay in the name") << "a?b#c" << "/manual/en/function.a%3Fb%23c.php";
    }

    void manualAddress()
    {
        QFETCH(QString, entry);
        QFETCH(QString, path);
        const QUrl url = Tmanualform::manualAddress(entry);
        QCOMPARE(url.host(), QString("www.php.net"));
        QVERIFY(url.query().isEmpty() && url.fragment().isEmpty());
        // The encoded form is compared because a decoded path would show %2F as a plain slash and
        // hide the difference.
        QCOMPARE(url.path(QUrl::FullyEncoded), path);
    }
};

QTEST_MAIN(tst_HtmlToolWindows)
#include "tst_HtmlToolWindows.moc"
#include "moc_HtmlToolWindowsFixture.cpp"
