/*
 * Runs tables of items through sections 3, 4 and 5 and compares the editor's text and caret with
 * each row's expected result. Every test calls start() before it touches the editor, then clicks
 * the item by its caption. Messages the panel reports are gathered in m_errors, and the tests that
 * check them join the list, so an empty error column means that none was reported.
 */
#include "ToolPanelFixture.h"

// The tool panel's Go To, Characters and CSS sections.
class tst_ToolPanelSections : public ToolPanelFixture
{
    Q_OBJECT

private slots:
    void goTo_data();
    void goTo();
    void characters_data();
    void characters();
    void accent_data();
    void accent();
    void css_data();
    void css();
};

void tst_ToolPanelSections::goTo_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("error");
    // The search ignores case, and the caret stops one character into the match, behind the "<".
    QTest::addRow("body in capitals") << "<HTML>\n<BODY bgcolor=white>|" << "<body" << "<HTML>\n<|BODY bgcolor=white>"
                                      << "";
    // The caret starts near the second "<?", but the first one in the document is the target.
    QTest::addRow("first of two") << "<?php ?>\n<?php|" << "<?" << "<|?php ?>\n<?php" << "";
    // One character into "?>" puts the caret between the two signs.
    QTest::addRow("end of PHP") << "|<?php ?>" << "?>" << "<?php ?|>" << "";
    // When the text is missing the caret stays put and the message names the item.
    QTest::addRow("missing") << "<p>|</p>" << "<body" << "<p>|</p>" << "Can't find <body";
    // In UTF-8 é takes two bytes, so a byte offset used as a character position would put the
    // caret one place too far.
    QTest::addRow("after a multi-byte character") << QString::fromUtf8("é|<head>") << "<head>"
                                                  << QString::fromUtf8("é<|head>") << "";
}

void tst_ToolPanelSections::goTo()
{
    QFETCH(QString, before);
    QFETCH(QString, item);
    QFETCH(QString, after);
    QFETCH(QString, error);
    start();
    setText(before);
    click(3, item);
    QCOMPARE(marked(), after);
    QCOMPARE(m_errors.join('\n'), error);
}

void tst_ToolPanelSections::characters_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    // Accent is left out of this table because it asks a question first; accent() covers it.
    const char *table[][2] = {{"Line Break", "<br>"},          {"Non-breaking Space", "&nbsp;"},
                              {"Left Quote", "&#8220;"},       {"Right Quote", "&#8221;"},
                              {"Em Dash", "&#8212;"},          {"Pound", "&pound;"},
                              {"Euro", "&#8364;"},             {"Yen", "&yen;"},
                              {"copyright", "&copy;"},         {"Registered Trademark", "&reg;"},
                              {"Trademark", "&#8482;"},        {">", "&gt;"},
                              {"<", "&lt;"}};
    // addRow() takes a printf-style format, so the caption is passed as an argument to "%s".
    for (const auto &row : table)
        QTest::addRow("%s", row[0]) << row[0] << row[1];
}

void tst_ToolPanelSections::characters()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    start();
    m_host->editor().setPvir(false);   // the entities keep their ";" all the same
    // The selected x is replaced by the entity, not wrapped in it: a[x]b with Pound gives
    // a&pound;|b.
    setText("a[x]b");
    click(4, item);
    QCOMPARE(marked(), "a" + text + "|b");
}

void tst_ToolPanelSections::accent_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("error");
    QTest::addRow("e") << true << "e" << "&eacute;|" << "";
    QTest::addRow("E") << true << "E" << "&Eacute;|" << "";
    QTest::addRow("y") << true << "y" << "|" << "Please enter a vowel";
    QTest::addRow("ab") << true << "ab" << "|" << "Please enter only one character";
    // The responder writes "o" but returns false, so the typed letter is ignored and the offered
    // "a" is used, giving &aacute;.
    QTest::addRow("cancel gives the default") << false << "o" << "&aacute;|" << "";
}

void tst_ToolPanelSections::accent()
{
    QFETCH(bool, confirm);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    QFETCH(QString, error);
    start();
    QString asked;
    m_host->bsSkinInputDialog1().setResponder([&](const QString &caption, const QString &prompt, QString &value) {
        // On entry, value holds the letter the dialog offers, so it is noted before the answer
        // overwrites it.
        asked = caption + '/' + prompt + '/' + value;
        value = answer;
        return confirm;
    });
    click(4, "Accent");
    QCOMPARE(asked, QStringLiteral("Accent/Please do write the adequate vowel/a"));
    // A refused answer inserts nothing and leaves only the caret.
    QCOMPARE(marked(), after);
    QCOMPARE(m_errors.join('\n'), error);
}

void tst_ToolPanelSections::css_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("after");
    // marked() sets the first colour value between ] and [, while the other row ends with a plain
    // caret behind </style>.
    QTest::addRow("Custom ScrollBar")
        << "Custom ScrollBar"
        << "<body>\n<style>\nBODY {scrollbar-face-color: \"]#000000[\"; scrollbar-arrow-color: \"#000000\"; "
           "scrollbar-track-color: \"#000000\"; scrollbar-3dlight-color:\"#333333\"; scrollbar-darkshadow-color: "
           "\"#333333\"; }\n</style></BODY>";
    QTest::addRow("Fixed Background  Image")
        << "Fixed Background  Image"
        << "<body>\n<style>\nBODY {background: red url(\"pendant.gif\");\nbackground-repeat: repeat-y;\n"
           "background-attachment: fixed;\n}\n</style>|</BODY>";
}

void tst_ToolPanelSections::css()
{
    QFETCH(QString, item);
    QFETCH(QString, after);
    start();
    // The caret is in front of <body>, yet the style block must land before </BODY>, which is
    // found in capitals too.
    setText("|<body>\n</BODY>");
    click(5, item);
    QCOMPARE(marked(), after);
}

QTEST_MAIN(tst_ToolPanelSections)
#include "tst_ToolPanelSections.moc"
#include "moc_ToolPanelFixture.cpp"
