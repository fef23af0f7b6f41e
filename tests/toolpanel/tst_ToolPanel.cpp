#include "TestHost.h"
#include "TestSupport.h"

#include "base/FileDialogs.h"
#include "base/TableWizard.h"
#include "toolpanel/ButtonsBar.h"
#include "toolpanel/ToolPanel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// The tool panel as the user meets it: the main window's creation fills it from the snippet
// folders, and each test clicks its items.
class tst_ToolPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sectionsInOrder();
    void fixedItems_data();
    void fixedItems();
    void libraryListing();
    void userSnippetJoinsInstalled();
    void dottedNameLooksUpShortName();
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
    void font();
    void fontCancelled();
    void selectColor();
    void browseForImage_data();
    void browseForImage();
    void browseForFileUsesOpenDialog();
    void arabicHead();
    void table();
    void convertQuotes();
    void goTo_data();
    void goTo();
    void characters_data();
    void characters();
    void accent_data();
    void accent();
    void css_data();
    void css();
    void mouseAndKeyboard();

private:
    // The text with "|" at the caret, or "[" at the anchor and "]" at the caret of a selection; line
    // breaks as "\n".
    QString marked() const;
    // The main window's creation, then an empty document.
    void start()
    {
        m_host->create();
        setText("|");
    }
    void setText(const QString &text) { TestSupport::setMarked(m_host->editor(), text); }
    void click(int section, const QString &caption) { QVERIFY2(bar()->clickItem(section, caption), qPrintable(caption)); }
    ButtonsBar *bar() const { return m_panel->bsskinButtonsbar1(); }
    QString writeSnippet(const QString &root, const QString &name, const QByteArray &text);
    QString userRoot() const { return m_host->userDataDir(); }

    QTemporaryDir m_dir;
    std::unique_ptr<TestHost> m_host;
    ToolPanel *m_panel = nullptr;
    QStringList m_errors;
};

void tst_ToolPanel::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void tst_ToolPanel::init()
{
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path() + "/app/js");
    QDir().mkpath(m_dir.path() + "/app/PHP");
    QDir(UserData::dir() + "/js").removeRecursively();
    QDir(UserData::dir() + "/PHP").removeRecursively();
    m_host = std::make_unique<TestHost>();
    m_host->setAppDir(m_dir.path() + "/app");
    m_errors.clear();
    m_host->bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind kind, SkinMessage::Buttons) {
        if (kind == SkinMessage::Error)
            m_errors << text;
        return SkinMessage::Ok;
    });
    m_panel = new ToolPanel(m_host.get());
}

void tst_ToolPanel::cleanup()
{
    m_host.reset();
}

QString tst_ToolPanel::marked() const
{
    Editor &editor = m_host->editor();
    const QByteArray bytes = editor.text().toUtf8();
    QString text = QString::fromUtf8(bytes);
    const auto at = [&](long position) { return QString::fromUtf8(bytes.left(position)).size(); };
    const qsizetype anchor = at(editor.SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
    const qsizetype caret = at(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    if (anchor == caret) {
        text.insert(caret, '|');
    } else {
        text.insert(std::max(anchor, caret), anchor > caret ? '[' : ']');
        text.insert(std::min(anchor, caret), anchor > caret ? ']' : '[');
    }
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

QString tst_ToolPanel::writeSnippet(const QString &root, const QString &name, const QByteArray &text)
{
    const QString path = root + '/' + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_ToolPanel::sectionsInOrder()
{
    start();
    QCOMPARE(bar()->objectName(), QStringLiteral("bsskinButtonsbar1"));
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
    for (const char *name : {"menu.vtj", "my.menu.vtj", "Zebra.vtj", "apple.vtj", "notes.txt", "b.VTJ"})
        writeSnippet(app + "/js", name, "[main]\nx();\n");
    for (const char *name : {"pdo.vtp", "Mail.vtp", "a.b.vtp"})
        writeSnippet(app + "/PHP", name, "x();\n");
    start();
    QCOMPARE(bar()->itemCaptions(1), QStringList({"Javascript Tag", "Pop-Up", "apple", "b", "menu", "my", "Zebra"}));
    QCOMPARE(bar()->itemCaptions(2).mid(3), QStringList({"a", "Mail", "pdo"}));
}

void tst_ToolPanel::userSnippetJoinsInstalled()
{
    writeSnippet(m_host->AppDir() + "/js", "clock.vtj", "[main]\ninstalled();\n");
    writeSnippet(m_host->AppDir() + "/js", "alert.vtj", "[main]\nalert(1);\n");
    writeSnippet(userRoot() + "/js", "clock.vtj", "[main]\nmine();\n");
    writeSnippet(userRoot() + "/js", "banner.vtj", "[main]\nbanner();\n");
    start();
    QCOMPARE(bar()->itemCaptions(1).mid(2), QStringList({"alert", "banner", "clock"}));
    m_panel->insjsClick();
    click(1, "clock");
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
    writeSnippet(m_host->AppDir() + "/js", "my.vtj", "[main]\nfromMy();\n");
    click(1, "my");
    QCOMPARE(marked(), QStringLiteral("fromMy();\n|"));
}

void tst_ToolPanel::mainSectionAndToggle()
{
    writeSnippet(m_host->AppDir() + "/js", "clock.vtj", "; a clock\n[Main]\nshowTime();\n");
    start();
    auto *button = m_host->window().findChild<QToolButton *>("insjs");
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Insert JavaScript tag when inserting JS snippets"));
    QCOMPARE(m_host->toolRow("insjs"), 2);
    QVERIFY(!button->isChecked());

    setText("<p>|</p>");
    click(1, "clock");
    QCOMPARE(marked(), QStringLiteral("<p><script language=JavaScript>\nshowTime();\n\n</script>|</p>"));
    // One Undo takes the whole snippet back.
    m_host->editor().undo();
    QCOMPARE(m_host->editor().text(), QStringLiteral("<p></p>"));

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
void tst_ToolPanel::toggleFollowsEveryWay_data()
{
    QTest::addColumn<QString>("way");
    QTest::addRow("mouse") << "mouse";
    QTest::addRow("accessible toggle") << "toggle";
    QTest::addRow("accessible press") << "press";
}

void tst_ToolPanel::toggleFollowsEveryWay()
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
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(button);
        QVERIFY(access && access->actionInterface());
        access->actionInterface()->doAction(way == "toggle" ? QAccessibleActionInterface::toggleAction()
                                                            : QAccessibleActionInterface::pressAction());
    };
    for (const bool bare : {true, false}) {
        toggle();
        QCOMPARE(button->isChecked(), bare);
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->state().checked, bare);
        QCOMPARE(m_panel->insjsState(), bare ? 1 : 0);
        setText("<p>|</p>");
        click(1, "clock");
        QCOMPARE(marked(), bare ? QStringLiteral("<p>showTime();\n|</p>")
                                : QStringLiteral("<p><script language=JavaScript>\nshowTime();\n\n</script>|</p>"));
    }
}

void tst_ToolPanel::functionSection_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addRow("no head end tag: at the caret") << "<p>|x</p>" << "<p>function f() {\n}\nf();\n|x</p>";
    QTest::addRow("before the head end tag, main after it")
        << "<html><head></HEAD><body>|</body>" << "<html><head>function f() {\n}\nf();\n|</HEAD><body></body>";
}

void tst_ToolPanel::functionSection()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    writeSnippet(m_host->AppDir() + "/js", "f.vtj", "[function]\nfunction f() {\n}\n[main]\nf();\n");
    start();
    m_panel->insjsClick();
    setText(before);
    click(1, "f");
    QCOMPARE(marked(), after);
}

void tst_ToolPanel::htmlSectionBeforeBodyEnd()
{
    writeSnippet(m_host->AppDir() + "/js", "w.vtj", "[html]\n<div id=\"|clock|\"></div>\n");
    start();
    setText("|<body>\n</Body>");
    click(1, "w");
    QCOMPARE(marked(), QStringLiteral("<body>\n<div id=\"]clock[\"></div>\n</Body>"));
}

void tst_ToolPanel::linesTrimmedAndEqualsSpacing()
{
    writeSnippet(m_host->AppDir() + "/js", "t.vtj",
                 "[main]\n    var a   =  b == c;\n\n\t\tif (a) {\n; a comment line\n    }\n");
    start();
    m_panel->insjsClick();
    click(1, "t");
    QCOMPARE(marked(), QStringLiteral("var a=b == c;\nif (a) {\n}\n|"));
}

void tst_ToolPanel::phpSnippetUnchanged()
{
    writeSnippet(m_host->AppDir() + "/PHP", "db.vtp", "  $a = 1;|\r\n\r\n  echo \"x\";");
    start();
    click(2, "db");
    QCOMPARE(marked(), QStringLiteral("  $a = 1;|\n\n  echo \"x\";|"));
}

void tst_ToolPanel::eightBitSnippetsReadInTheirSet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("inserted");
    QTest::addRow("PHP, Latin-1") << "it.vtp" << QByteArray("echo 'Ci\xf2 \x93x\x94';") << QStringLiteral("echo 'Ci\u00f2 \u201cx\u201d';|");
    QTest::addRow("PHP, UTF-8") << "u.vtp" << QByteArray("echo 'Ci\xc3\xb2';") << QStringLiteral("echo 'Ci\u00f2';|");
    QTest::addRow("JavaScript, Latin-1") << "it.vtj" << QByteArray("[main]\nalert('Ci\xf2');\n")
                                         << QStringLiteral("alert('Ci\u00f2');\n|");
}

void tst_ToolPanel::eightBitSnippetsReadInTheirSet()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, inserted);
    const bool php = name.endsWith(".vtp");
    writeSnippet(m_host->AppDir() + (php ? "/PHP" : "/js"), name, bytes);
    start();
    if (!php)
        m_panel->insjsClick();
    click(php ? 2 : 1, name.section('.', 0, 0));
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(marked(), inserted);
}

void tst_ToolPanel::phpSnippetGoneIsAnError()
{
    const QString path = writeSnippet(m_host->AppDir() + "/PHP", "gone.vtp", "x");
    start();
    QFile::remove(path);
    click(2, "gone");
    QCOMPARE(marked(), QStringLiteral("|"));
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().startsWith("Cannot open file"), qPrintable(m_errors.first()));
}

void tst_ToolPanel::javascriptTagAndPopUp()
{
    start();
    click(1, "Javascript Tag");
    QCOMPARE(marked(), QStringLiteral("<script language=javascript>|</script>"));
    setText("|");
    m_panel->insjsClick();
    click(1, "Pop-Up");
    QVERIFY2(marked().startsWith("window.open('https://"), qPrintable(marked()));
    QVERIFY(marked().endsWith("','Tag','width=298,height=184,resizable=no,menubar=no,toolbar=no,status=no,"
                              "scrollbars=no,top=220,left=220');|"));
}

void tst_ToolPanel::font()
{
    start();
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
    QCOMPARE(marked(), QStringLiteral("a<b><font face= \"Arial\" size=3 color=#FF0000>|</font></b>b"));

    setText("x[sel]y");
    click(0, "Font");
    QCOMPARE(marked(), QStringLiteral("x<b><font face= \"Arial\" size=3 color=#FF0000>sel</font></b>|y"));
}

void tst_ToolPanel::fontCancelled()
{
    start();
    bool colourAsked = false;
    m_panel->setFontChooser([](HtmlAids::FontChoice &) { return false; });
    m_panel->setColorChooser([&](QColor &) { colourAsked = true; return true; });
    setText("a|b");
    click(0, "Font");
    QCOMPARE(marked(), QStringLiteral("a|b"));
    QVERIFY(!colourAsked);

    m_panel->setFontChooser([](HtmlAids::FontChoice &font) { font.family = "Arial"; font.points = 12; return true; });
    m_panel->setColorChooser([](QColor &) { return false; });
    click(0, "Font");
    QCOMPARE(marked(), QStringLiteral("a|b"));
}

void tst_ToolPanel::selectColor()
{
    start();
    m_panel->setColorChooser([](QColor &colour) { colour = QColor(0x0a, 0xbc, 0x01); return true; });
    click(0, "Select Color");
    QCOMPARE(marked(), QStringLiteral("#0ABC01|"));
    m_panel->setColorChooser([](QColor &) { return false; });
    click(0, "Select Color");
    QCOMPARE(marked(), QStringLiteral("#0ABC01|"));
}

void tst_ToolPanel::browseForImage_data()
{
    QTest::addColumn<QString>("document");   // below the test folder; empty for Untitled
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("link");       // "@" the test folder
    QTest::addRow("untitled") << "" << "site/my pics/a b.png" << "file://@/site/my%20pics/a%20b.png";
    QTest::addRow("saved, below its folder") << "site/page.html" << "site/my pics/a b.png" << "my%20pics/a%20b.png";
    QTest::addRow("saved, beside it") << "site/page.html" << "site/logo.gif" << "logo.gif";
    QTest::addRow("saved, in a folder sharing its prefix") << "site/page.html" << "site2/logo.gif"
                                                           << "file://@/site2/logo.gif";
}

void tst_ToolPanel::browseForImage()
{
    QFETCH(QString, document);
    QFETCH(QString, image);
    QFETCH(QString, link);
    start();
    if (!document.isEmpty())
        m_host->document().SetFileName(m_dir.filePath(document));
    QString startedIn, filter;
    m_panel->OpenPictureDialog().setResponder([&](FileDialog &dialog) {
        startedIn = dialog.initialDir;
        filter = dialog.filter;
        return m_dir.filePath(image);
    });
    click(0, "Browse For Image");
    QVERIFY(filter.startsWith("All Images (*.jpg;*.jpeg;*.gif;*.png;*.jpe;*.bmp;*.ico;*.emf;*.wmf)|"));
    QCOMPARE(marked(), link.replace('@', m_dir.path()) + '|');
    if (!document.isEmpty())
        QCOMPARE(startedIn, m_dir.filePath("site") + '/');
}

void tst_ToolPanel::browseForFileUsesOpenDialog()
{
    start();
    m_host->document().SetFileName(m_dir.filePath("site/page.html"));
    m_host->OpenDialog().setResponder([&](FileDialog &) { return m_dir.filePath("site/docs/read me.pdf"); });
    click(0, "Browse for File");
    QCOMPARE(marked(), QStringLiteral("docs/read%20me.pdf|"));
    m_host->OpenDialog().setResponder([&](FileDialog &) { return QString(); });
    click(0, "Browse for File");
    QCOMPARE(marked(), QStringLiteral("docs/read%20me.pdf|"));
}

void tst_ToolPanel::arabicHead()
{
    start();
    setText("<head>\n<title>t</title>\n</head>|");
    click(0, "Arabic HEAD");
    QCOMPARE(marked(), QStringLiteral("<head>\n<title>t</title>\n<meta http-equiv=\"Content-Type\" "
                                      "content=\"text/html; charset=windows-1256\">\n|</head>"));
}

void tst_ToolPanel::table()
{
    start();
    struct CountingWizard : TableWizard
    {
        int opened = 0;
        void openTableWizard() override { ++opened; }
    } wizard;
    m_host->provide<TableWizard>(&wizard);
    click(0, "Table");
    QCOMPARE(wizard.opened, 1);
}

void tst_ToolPanel::convertQuotes()
{
    start();
    setText("echo [\"a\" . \"b\"];");
    click(2, "Convert selected \" into \\\"");
    QCOMPARE(marked(), QStringLiteral("echo \\\"a\\\" . \\\"b\\\"|;"));
    setText("say \"|hi\"");
    click(2, "Convert selected \" into \\\"");
    QCOMPARE(marked(), QStringLiteral("say \"|hi\""));
}

void tst_ToolPanel::goTo_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("error");
    QTest::addRow("body in capitals") << "<HTML>\n<BODY bgcolor=white>|" << "<body" << "<HTML>\n<|BODY bgcolor=white>"
                                      << "";
    QTest::addRow("first of two") << "<?php ?>\n<?php|" << "<?" << "<|?php ?>\n<?php" << "";
    QTest::addRow("end of PHP") << "|<?php ?>" << "?>" << "<?php ?|>" << "";
    QTest::addRow("missing") << "<p>|</p>" << "<body" << "<p>|</p>" << "Can't find <body";
    QTest::addRow("after a multi-byte character") << QString::fromUtf8("é|<head>") << "<head>"
                                                  << QString::fromUtf8("é<|head>") << "";
}

void tst_ToolPanel::goTo()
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

void tst_ToolPanel::characters_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    const char *table[][2] = {{"Line Break", "<br>"},          {"Non-breaking Space", "&nbsp;"},
                              {"Left Quote", "&#8220;"},       {"Right Quote", "&#8221;"},
                              {"Em Dash", "&#8212;"},          {"Pound", "&pound;"},
                              {"Euro", "&#8364;"},             {"Yen", "&yen;"},
                              {"copyright", "&copy;"},         {"Registered Trademark", "&reg;"},
                              {"Trademark", "&#8482;"},        {">", "&gt;"},
                              {"<", "&lt;"}};
    for (const auto &row : table)
        QTest::addRow("%s", row[0]) << row[0] << row[1];
}

void tst_ToolPanel::characters()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    start();
    m_host->editor().setPvir(false);   // the entities keep their ";" all the same
    setText("a[x]b");
    click(4, item);
    QCOMPARE(marked(), "a" + text + "|b");
}

void tst_ToolPanel::accent_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("error");
    QTest::addRow("e") << true << "e" << "&eacute;|" << "";
    QTest::addRow("E") << true << "E" << "&Eacute;|" << "";
    QTest::addRow("y") << true << "y" << "|" << "Please enter a vowel";
    QTest::addRow("ab") << true << "ab" << "|" << "Please enter only one character";
    QTest::addRow("cancel gives the default") << false << "o" << "&aacute;|" << "";
}

void tst_ToolPanel::accent()
{
    QFETCH(bool, confirm);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    QFETCH(QString, error);
    start();
    QString asked;
    m_host->bsSkinInputDialog1().setResponder([&](const QString &caption, const QString &prompt, QString &value) {
        asked = caption + '/' + prompt + '/' + value;
        value = answer;
        return confirm;
    });
    click(4, "Accent");
    QCOMPARE(asked, QStringLiteral("Accent/Please do write the adequate vowel/a"));
    QCOMPARE(marked(), after);
    QCOMPARE(m_errors.join('\n'), error);
}

void tst_ToolPanel::css_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("after");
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

void tst_ToolPanel::css()
{
    QFETCH(QString, item);
    QFETCH(QString, after);
    start();
    setText("|<body>\n</BODY>");
    click(5, item);
    QCOMPARE(marked(), after);
}

// A click on an item runs it once and gives the typing back to the editor; Enter on a focused
// item runs it too.
void tst_ToolPanel::mouseAndKeyboard()
{
    start();
    m_host->window().resize(800, 600);
    m_host->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_host->window()));
    m_host->panel(Host::Panel::Tools)->show();
    bar()->setCurrentIndex(ToolPanel::Characters);
    QListWidget *list = bar()->sectionList(ToolPanel::Characters);
    QListWidgetItem *item = list->item(0);
    QCOMPARE(item->text(), QStringLiteral("Line Break"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(marked(), QStringLiteral("<br>|"));
    QVERIFY(m_host->editor().hasFocus());

    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(marked(), QStringLiteral("<br>&nbsp;|"));
}

QTEST_MAIN(tst_ToolPanel)
#include "tst_ToolPanel.moc"
