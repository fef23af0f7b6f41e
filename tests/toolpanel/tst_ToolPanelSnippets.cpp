/*
 * Writes small snippet files, builds the panel with start() and checks what a click on each
 * snippet puts into the editor. JavaScript files are split into sections: [main] and [function]
 * hold script, [html] holds markup, and each has its own place in the document. PHP files go in as
 * they stand. The insjs toggle decides whether script is wrapped in a script tag; its state
 * carries over from click to click, so tests that want bare text call insjsClick() after start().
 */
#include "ToolPanelFixture.h"

// The JavaScript and PHP snippets the tool panel inserts: their sections, the script tag toggle and
// the texts as their files hold them.
class tst_ToolPanelSnippets : public ToolPanelFixture
{
    Q_OBJECT

private slots:
    void mainSectionAndToggle();
    void toggleFollowsEveryWay_data();
    void toggleFollowsEveryWay();
    void functionSection_data();
    void functionSection();
    void htmlSectionBeforeBodyEnd();
    void linesTrimmedAndEqualsSpacing();
    void phpSnippetUnchanged();
    void phpSnippetGoneIsAnError();
    void eightBitSnippetsReadInTheirSet_data();
    void eightBitSnippetsReadInTheirSet();
    void javascriptTagAndPopUp();
    void convertQuotes();
};

void tst_ToolPanelSnippets::mainSectionAndToggle()
{
    // The comment line is not inserted, and [Main] is recognised in spite of its capital.
    writeSnippet(m_host->AppDir() + "/js", "clock.vtj", "; a clock\n[Main]\nshowTime();\n");
    start();
    auto *button = m_host->window().findChild<QToolButton *>("insjs");
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Insert JavaScript tag when inserting JS snippets"));
    QCOMPARE(m_host->toolRow("insjs"), 2);
    QVERIFY(!button->isChecked());

    setText("<p>|</p>");
    click(1, "clock");
    // The wrapping adds a line break after the opening tag and one before the closing tag; the
    // second follows the snippet's own, which gives the empty line.
    QCOMPARE(marked(), QStringLiteral("<p><script language=JavaScript>\nshowTime();\n\n</script>|</p>"));
    // One Undo takes the whole snippet back.
    m_host->editor().undo();
    QCOMPARE(m_host->editor().text(), QStringLiteral("<p></p>"));

    // Checked means state 1, in which the script goes in without the tag.
    button->click();
    QCOMPARE(m_panel->insjsState(), 1);
    QVERIFY(button->isChecked());
    setText("<p>|</p>");
    click(1, "clock");
    QCOMPARE(marked(), QStringLiteral("<p>showTime();\n|</p>"));

    button->click();
    QCOMPARE(m_panel->insjsState(), 0);
    QVERIFY(!button->isChecked());
}

// However the button is toggled, by the mouse or by assistive technology (which toggles without
// a click), the snippets follow what it shows.
void tst_ToolPanelSnippets::toggleFollowsEveryWay_data()
{
    QTest::addColumn<QString>("way");
    QTest::addRow("mouse") << "mouse";
    QTest::addRow("accessible toggle") << "toggle";
    QTest::addRow("accessible press") << "press";
}

void tst_ToolPanelSnippets::toggleFollowsEveryWay()
{
    QFETCH(QString, way);
    writeSnippet(m_host->AppDir() + "/js", "clock.vtj", "[Main]\nshowTime();\n");
    start();
    auto *button = m_host->window().findChild<QToolButton *>("insjs");
    QVERIFY(button);
    m_host->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_host->window()));
    const auto toggle = [&] {
        if (way == "mouse") {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        // Works on the button through its accessible interface, so no mouse event takes place.
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(button);
        QVERIFY(access && access->actionInterface());
        access->actionInterface()->doAction(way == "toggle" ? QAccessibleActionInterface::toggleAction()
                                                            : QAccessibleActionInterface::pressAction());
    };
    // Each value is the state expected after the toggle. The button starts unchecked, so true has
    // to come first.
    for (const bool bare : {true, false}) {
        toggle();
        QCOMPARE(button->isChecked(), bare);
        // The button, its accessible state and the panel's own state must agree before the
        // inserted text is compared.
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->state().checked, bare);
        QCOMPARE(m_panel->insjsState(), bare ? 1 : 0);
        setText("<p>|</p>");
        click(1, "clock");
        QCOMPARE(marked(), bare ? QStringLiteral("<p>showTime();\n|</p>")
                                : QStringLiteral("<p><script language=JavaScript>\nshowTime();\n\n</script>|</p>"));
    }
}

void tst_ToolPanelSnippets::functionSection_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addRow("no head end tag: at the caret") << "<p>|x</p>" << "<p>function f() {\n}\nf();\n|x</p>";
    // The caret is in the body, but a head end tag draws the function in front of it, in either
    // case of letters. The main part follows the function there, and the caret moves along.
    QTest::addRow("before the head end tag, main after it")
        << "<html><head></HEAD><body>|</body>" << "<html><head>function f() {\n}\nf();\n|</HEAD><body></body>";
}

void tst_ToolPanelSnippets::functionSection()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    writeSnippet(m_host->AppDir() + "/js", "f.vtj", "[function]\nfunction f() {\n}\n[main]\nf();\n");
    start();
    // Without the tag, the expected texts show only where each section goes.
    m_panel->insjsClick();
    setText(before);
    click(1, "f");
    QCOMPARE(marked(), after);
}

void tst_ToolPanelSnippets::htmlSectionBeforeBodyEnd()
{
    // The two bars in the file come out as ] and [ in marked(), so they are markers and not text.
    // The toggle is left alone here, and still no script tag appears around the markup.
    writeSnippet(m_host->AppDir() + "/js", "w.vtj", "[html]\n<div id=\"|clock|\"></div>\n");
    start();
    setText("|<body>\n</Body>");
    click(1, "w");
    QCOMPARE(marked(), QStringLiteral("<body>\n<div id=\"]clock[\"></div>\n</Body>"));
}

void tst_ToolPanelSnippets::linesTrimmedAndEqualsSpacing()
{
    // Indentation, empty lines and the ; line are dropped. Only the spaces around a line's first =
    // go, so "var a   =  b == c;" becomes "var a=b == c;" with its == untouched.
    writeSnippet(m_host->AppDir() + "/js", "t.vtj",
                 "[main]\n    var a   =  b == c;\n\n\t\tif (a) {\n; a comment line\n    }\n");
    start();
    m_panel->insjsClick();
    click(1, "t");
    QCOMPARE(marked(), QStringLiteral("var a=b == c;\nif (a) {\n}\n|"));
}

void tst_ToolPanelSnippets::phpSnippetUnchanged()
{
    // Unlike in JavaScript files, indentation and the empty line survive, and the | in the file is
    // plain text: in the result the first bar is that character and the last one the caret. Line
    // ends arrive as \n.
    writeSnippet(m_host->AppDir() + "/PHP", "db.vtp", "  $a = 1;|\r\n\r\n  echo \"x\";");
    start();
    click(2, "db");
    QCOMPARE(marked(), QStringLiteral("  $a = 1;|\n\n  echo \"x\";|"));
}

void tst_ToolPanelSnippets::eightBitSnippetsReadInTheirSet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("inserted");
    // The byte f2 followed by a space is not valid UTF-8, so the file has to be read as an
    // eight-bit set. The bytes 93 and 94 must become curly quotes, as in Windows-1252; strict ISO
    // 8859-1 has control characters there.
    QTest::addRow("PHP, Latin-1") << "it.vtp" << QByteArray("echo 'Ci\xf2 \x93x\x94';") << QStringLiteral("echo 'Ci\u00f2 \u201cx\u201d';|");
    // The two bytes c3 b2 are one ò in UTF-8 and would give two characters if read as an eight-bit
    // set.
    QTest::addRow("PHP, UTF-8") << "u.vtp" << QByteArray("echo 'Ci\xc3\xb2';") << QStringLiteral("echo 'Ci\u00f2';|");
    QTest::addRow("JavaScript, Latin-1") << "it.vtj" << QByteArray("[main]\nalert('Ci\xf2');\n")
                                         << QStringLiteral("alert('Ci\u00f2');\n|");
}

void tst_ToolPanelSnippets::eightBitSnippetsReadInTheirSet()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, inserted);
    // The extension decides the folder, the section to click and whether the script tag has to be
    // switched off.
    const bool php = name.endsWith(".vtp");
    writeSnippet(m_host->AppDir() + (php ? "/PHP" : "/js"), name, bytes);
    start();
    if (!php)
        m_panel->insjsClick();
    // The caption is the name up to its first dot, such as "it" for it.vtp.
    click(php ? 2 : 1, name.section('.', 0, 0));
    // Checked before the text, so that a file that could not be read shows its message in the
    // test's output.
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(marked(), inserted);
}

void tst_ToolPanelSnippets::phpSnippetGoneIsAnError()
{
    const QString path = writeSnippet(m_host->AppDir() + "/PHP", "gone.vtp", "x");
    start();
    // Removed only after start(), so the item is still listed while its file is gone.
    QFile::remove(path);
    click(2, "gone");
    QCOMPARE(marked(), QStringLiteral("|"));
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().startsWith("Cannot open file"), qPrintable(m_errors.first()));
}

void tst_ToolPanelSnippets::javascriptTagAndPopUp()
{
    start();
    click(1, "Javascript Tag");
    // This item writes the tag without line breaks and leaves the caret between its two halves.
    QCOMPARE(marked(), QStringLiteral("<script language=javascript>|</script>"));
    setText("|");
    m_panel->insjsClick();
    click(1, "Pop-Up");
    // Only the start and the end of the call are compared; the address in between is left open.
    QVERIFY2(marked().startsWith("window.open('https://"), qPrintable(marked()));
    QVERIFY(marked().endsWith("','Tag','width=298,height=184,resizable=no,menubar=no,toolbar=no,status=no,"
                              "scrollbars=no,top=220,left=220');|"));
}

void tst_ToolPanelSnippets::convertQuotes()
{
    start();
    // Only the quotes inside the selection get a backslash, and the caret ends behind the
    // converted text.
    setText("echo [\"a\" . \"b\"];");
    click(2, "Convert selected \" into \\\"");
    QCOMPARE(marked(), QStringLiteral("echo \\\"a\\\" . \\\"b\\\"|;"));
    // With nothing selected, the item changes neither the text nor the caret.
    setText("say \"|hi\"");
    click(2, "Convert selected \" into \\\"");
    QCOMPARE(marked(), QStringLiteral("say \"|hi\""));
}

QTEST_MAIN(tst_ToolPanelSnippets)
#include "tst_ToolPanelSnippets.moc"
#include "moc_ToolPanelFixture.cpp"
