/*
 * Checks the panel from outside, by comparing the captions it shows and the text it inserts with
 * literal values. A test writes the snippet files it needs, calls start(), then reads captions
 * through bar() or clicks an item by section number and caption. The result is read back through
 * marked(), which gives the editor's text with a | at the caret. The listing reflects the snippet
 * files present at start(), while a file's text is looked up when its item is clicked.
 */
#include "ToolPanelFixture.h"

// The tool panel's sections and items, its snippet library's listing, and its items reached by
// mouse and keyboard.
class tst_ToolPanel : public ToolPanelFixture
{
    Q_OBJECT

private slots:
    void sectionsInOrder();
    void fixedItems_data();
    void fixedItems();
    void libraryListing();
    void userSnippetJoinsInstalled();
    void dottedNameLooksUpShortName();
    void mouseAndKeyboard();
};

void tst_ToolPanel::sectionsInOrder()
{
    start();
    QCOMPARE(bar()->objectName(), QStringLiteral("bsskinButtonsbar1"));
    // Positions in this list are the section numbers that the tests pass to click() and
    // itemCaptions(): 0 is HTML Tools, 5 is CSS.
    QCOMPARE(bar()->sectionCaptions(), QStringList({"HTML Tools", "Java Script Snippets", "PHP Snippets", "Go To",
                                                    "Characters", "CSS"}));
    for (int i = 0; i < bar()->count(); ++i)
        QVERIFY(!bar()->itemIcon(i).isNull());
    QCOMPARE(bar()->parentWidget()->objectName(), QStringLiteral("bsSkinExPanel1"));
}

void tst_ToolPanel::fixedItems_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QStringList>("items");
    QTest::addRow("HTML Tools") << 0 << QStringList{"Font", "Select Color", "Browse For Image", "Browse for File",
                                                    "Arabic HEAD", "Table"};
    QTest::addRow("Java Script Snippets") << 1 << QStringList{"Javascript Tag", "Pop-Up"};
    QTest::addRow("PHP Snippets") << 2 << QStringList{"Convert selected \" into \\\"", "Setup Dorvane Counter",
                                                      "Setup Dorvane Gallery"};
    QTest::addRow("Go To") << 3 << QStringList{"<HTML>", "</HTML>", "<head>", "</head>", "<body", "</body>", "<?", "?>"};
    QTest::addRow("Characters") << 4 << QStringList{"Line Break", "Non-breaking Space", "Left Quote", "Right Quote",
                                                    "Accent", "Em Dash", "Pound", "Euro", "Yen", "copyright",
                                                    "Registered Trademark", "Trademark", ">", "<"};
    // Captions are compared exactly, so the two spaces in the last one matter.
    QTest::addRow("CSS") << 5 << QStringList{"Custom ScrollBar", "Fixed Background  Image"};
}

void tst_ToolPanel::fixedItems()
{
    QFETCH(int, section);
    QFETCH(QStringList, items);
    start();   // an empty library adds nothing
    QCOMPARE(bar()->itemCaptions(section), items);
}

void tst_ToolPanel::libraryListing()
{
    const QString app = m_host->AppDir();
    // The names mix case, extra dots and a foreign extension. The listing drops notes.txt, accepts
    // .VTJ, cuts each name at its first dot and sorts without regard to case, so my.menu.vtj shows
    // as "my" and Zebra comes last instead of first.
    for (const char *name : {"menu.vtj", "my.menu.vtj", "Zebra.vtj", "apple.vtj", "notes.txt", "b.VTJ"})
        writeSnippet(app + "/js", name, "[main]\nx();\n");
    for (const char *name : {"pdo.vtp", "Mail.vtp", "a.b.vtp"})
        writeSnippet(app + "/PHP", name, "x();\n");
    start();
    QCOMPARE(bar()->itemCaptions(1), QStringList({"Javascript Tag", "Pop-Up", "apple", "b", "menu", "my", "Zebra"}));
    // mid(3) skips the three fixed PHP items that come before the library's own.
    QCOMPARE(bar()->itemCaptions(2).mid(3), QStringList({"a", "Mail", "pdo"}));
}

void tst_ToolPanel::userSnippetJoinsInstalled()
{
    writeSnippet(m_host->AppDir() + "/js", "clock.vtj", "[main]\ninstalled();\n");
    writeSnippet(m_host->AppDir() + "/js", "alert.vtj", "[main]\nalert(1);\n");
    // clock.vtj is in both folders, yet the list below shows one "clock", merged in order with the
    // names found in one folder only.
    writeSnippet(userRoot() + "/js", "clock.vtj", "[main]\nmine();\n");
    writeSnippet(userRoot() + "/js", "banner.vtj", "[main]\nbanner();\n");
    start();
    QCOMPARE(bar()->itemCaptions(1).mid(2), QStringList({"alert", "banner", "clock"}));
    // Switches the script tag off, so that the snippet's bare text can be compared.
    m_panel->insjsClick();
    click(1, "clock");
    // The user's file wins over the installed one of the same name.
    QCOMPARE(marked(), QStringLiteral("mine();\n|"));
}

void tst_ToolPanel::dottedNameLooksUpShortName()
{
    writeSnippet(m_host->AppDir() + "/js", "my.menu.vtj", "[main]\nfromMyMenu();\n");
    start();
    m_panel->insjsClick();
    // The click reads my.vtj, which does not exist: nothing is inserted.
    click(1, "my");
    QCOMPARE(marked(), QStringLiteral("|"));
    // Written after start(), and still found by the next click without rebuilding the panel.
    writeSnippet(m_host->AppDir() + "/js", "my.vtj", "[main]\nfromMy();\n");
    click(1, "my");
    QCOMPARE(marked(), QStringLiteral("fromMy();\n|"));
}

// A click on an item runs it once and gives the typing back to the editor; Enter on a focused
// item runs it too.
void tst_ToolPanel::mouseAndKeyboard()
{
    start();
    m_host->window().resize(800, 600);
    m_host->window().show();
    // The click position comes from the list's layout and the focus check needs an active window,
    // so the window must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&m_host->window()));
    m_host->panel(Host::Panel::Tools)->show();
    bar()->setCurrentIndex(ToolPanel::Characters);
    QListWidget *list = bar()->sectionList(ToolPanel::Characters);
    QListWidgetItem *item = list->item(0);
    QCOMPARE(item->text(), QStringLiteral("Line Break"));
    // The click goes to the viewport, because visualItemRect() gives viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(marked(), QStringLiteral("<br>|"));
    QVERIFY(m_host->editor().hasFocus());

    // The mouse click left the focus in the editor, so the list has to take it back before Enter;
    // row 1 is Non-breaking Space.
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    // One &nbsp; after one <br>: an item that ran twice would show up as repeated text.
    QCOMPARE(marked(), QStringLiteral("<br>&nbsp;|"));
}

QTEST_MAIN(tst_ToolPanel)
#include "tst_ToolPanel.moc"
#include "moc_ToolPanelFixture.cpp"
