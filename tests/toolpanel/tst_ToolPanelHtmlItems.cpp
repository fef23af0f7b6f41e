/*
 * Clicks the items of section 0 and compares the editor's text before and after. Callbacks and a
 * stub wizard answer in place of the dialogs, and they have to be set before the click that uses
 * them. In setText() a | places the caret and [ ] a selection, and marked() reports the result in
 * a similar notation.
 */
#include "ToolPanelFixture.h"

// The tool panel's HTML items: font and colour, image and file links, the Arabic head and the
// table.
class tst_ToolPanelHtmlItems : public ToolPanelFixture
{
    Q_OBJECT

private slots:
    void font();
    void fontCancelled();
    void selectColor();
    void browseForImage_data();
    void browseForImage();
    void browseForFileUsesOpenDialog();
    void arabicHead();
    void table();
};

void tst_ToolPanelHtmlItems::font()
{
    start();
    // A chooser fills in the value it is given and returns true to accept it; returning false
    // cancels.
    m_panel->setFontChooser([](HtmlAids::FontChoice &font) {
        font.family = "Arial";
        font.points = 12;
        font.bold = true;
        return true;
    });
    m_panel->setColorChooser([](QColor &colour) {
        colour = QColor(255, 0, 0);
        return true;
    });
    setText("a|b");
    click(0, "Font");
    // 12 points become size=3, bold adds the outer <b>, and with nothing selected the caret lands
    // between the tags.
    QCOMPARE(marked(), QStringLiteral("a<b><font face= \"Arial\" size=3 color=#FF0000>|</font></b>b"));

    // A selection is wrapped instead of replaced, and the caret ends up behind the closing tags.
    setText("x[sel]y");
    click(0, "Font");
    QCOMPARE(marked(), QStringLiteral("x<b><font face= \"Arial\" size=3 color=#FF0000>sel</font></b>|y"));
}

void tst_ToolPanelHtmlItems::fontCancelled()
{
    start();
    bool colourAsked = false;
    m_panel->setFontChooser([](HtmlAids::FontChoice &) { return false; });
    // The flag shows whether the colour question still comes up after the font was refused; it
    // must not.
    m_panel->setColorChooser([&](QColor &) { colourAsked = true; return true; });
    setText("a|b");
    click(0, "Font");
    QCOMPARE(marked(), QStringLiteral("a|b"));
    QVERIFY(!colourAsked);

    // Now the font is accepted and the colour refused, which must insert nothing either.
    m_panel->setFontChooser([](HtmlAids::FontChoice &font) { font.family = "Arial"; font.points = 12; return true; });
    m_panel->setColorChooser([](QColor &) { return false; });
    click(0, "Font");
    QCOMPARE(marked(), QStringLiteral("a|b"));
}

void tst_ToolPanelHtmlItems::selectColor()
{
    start();
    // The parts 0x0a and 0x01 show that each keeps its leading zero and that letters are capitals:
    // #0ABC01.
    m_panel->setColorChooser([](QColor &colour) { colour = QColor(0x0a, 0xbc, 0x01); return true; });
    click(0, "Select Color");
    QCOMPARE(marked(), QStringLiteral("#0ABC01|"));
    m_panel->setColorChooser([](QColor &) { return false; });
    click(0, "Select Color");
    QCOMPARE(marked(), QStringLiteral("#0ABC01|"));
}

void tst_ToolPanelHtmlItems::browseForImage_data()
{
    QTest::addColumn<QString>("document");   // below the test folder; empty for Untitled
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("link");       // "@" the test folder
    QTest::addRow("untitled") << "" << "site/my pics/a b.png" << "file://@/site/my%20pics/a%20b.png";
    QTest::addRow("saved, below its folder") << "site/page.html" << "site/my pics/a b.png" << "my%20pics/a%20b.png";
    QTest::addRow("saved, beside it") << "site/page.html" << "site/logo.gif" << "logo.gif";
    // "site2" begins with "site", so comparing bare path prefixes would wrongly treat the image as
    // lying below the document's folder.
    QTest::addRow("saved, in a folder sharing its prefix") << "site/page.html" << "site2/logo.gif"
                                                           << "file://@/site2/logo.gif";
}

void tst_ToolPanelHtmlItems::browseForImage()
{
    QFETCH(QString, document);
    QFETCH(QString, image);
    QFETCH(QString, link);
    start();
    if (!document.isEmpty())
        m_host->document().SetFileName(m_dir.filePath(document));
    QString startedIn, filter;
    // The responder notes how the dialog was set up before answering with the row's image.
    m_panel->OpenPictureDialog().setResponder([&](FileDialog &dialog) {
        startedIn = dialog.initialDir;
        filter = dialog.filter;
        return m_dir.filePath(image);
    });
    click(0, "Browse For Image");
    QVERIFY(filter.startsWith("All Images (*.jpg;*.jpeg;*.gif;*.png;*.jpe;*.bmp;*.ico;*.emf;*.wmf)|"));
    // The test folder's path is known only at run time, so it replaces the @ here.
    QCOMPARE(marked(), link.replace('@', m_dir.path()) + '|');
    if (!document.isEmpty())
        QCOMPARE(startedIn, m_dir.filePath("site") + '/');
}

void tst_ToolPanelHtmlItems::browseForFileUsesOpenDialog()
{
    start();
    m_host->document().SetFileName(m_dir.filePath("site/page.html"));
    // This item asks through the host's OpenDialog, where the image item uses the panel's own
    // OpenPictureDialog.
    m_host->OpenDialog().setResponder([&](FileDialog &) { return m_dir.filePath("site/docs/read me.pdf"); });
    click(0, "Browse for File");
    QCOMPARE(marked(), QStringLiteral("docs/read%20me.pdf|"));
    // A responder that returns a null string leaves the text as it was.
    m_host->OpenDialog().setResponder([&](FileDialog &) { return QString(); });
    click(0, "Browse for File");
    QCOMPARE(marked(), QStringLiteral("docs/read%20me.pdf|"));
}

void tst_ToolPanelHtmlItems::arabicHead()
{
    start();
    // The caret starts behind </head>, yet the meta line must go in front of that tag, and the
    // caret moves there with it.
    setText("<head>\n<title>t</title>\n</head>|");
    click(0, "Arabic HEAD");
    QCOMPARE(marked(), QStringLiteral("<head>\n<title>t</title>\n<meta http-equiv=\"Content-Type\" "
                                      "content=\"text/html; charset=windows-1256\">\n|</head>"));
}

void tst_ToolPanelHtmlItems::table()
{
    start();
    struct CountingWizard : TableWizard
    {
        int opened = 0;
        void openTableWizard() override { ++opened; }
    } wizard;
    // The host gets the address of the local stub, so the stub has to outlive the click.
    m_host->provide<TableWizard>(&wizard);
    click(0, "Table");
    QCOMPARE(wizard.opened, 1);
}

QTEST_MAIN(tst_ToolPanelHtmlItems)
#include "tst_ToolPanelHtmlItems.moc"
#include "moc_ToolPanelFixture.cpp"
