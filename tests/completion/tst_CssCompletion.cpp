/*
 * Types CSS into the editor and checks when the property and value lists open, what they hold and
 * what a choice leaves in the text. Each test picks a lexer with its text, a style sheet or an
 * HTML page, because CSS also occurs in style elements and style attributes. The expected entries
 * come from the installed data, so a change there can alter the results. The tests cover choosing
 * by key, lists that open while typing, and the places where none may open.
 */
#include "TestHost.h"
#include "TestSupport.h"
#include "completion/CompletionCommands.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>

#include <QStandardPaths>
#include <QTest>

// CSS completion over the installed data (generated from mdn-data), as the keys reach the editor.
class tst_CssCompletion : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHost> m_host;
    CompletionCommands *m_completion = nullptr;
    // Both lexers are children of the host's window and are deleted with it in cleanup(), so
    // init() has to make new ones each time.
    QsciLexerCSS *m_sheet = nullptr;
    QsciLexerHTML *m_page = nullptr;

    Editor &editor() { return m_host->editor(); }
    // The lexer is set before the text, so the text is read as the right language from the start.
    void start(bool sheet, const QString &marked)
    {
        // The two lexer types have no common type of their own, so one side is cast to the base
        // class for the "?:" to compile.
        editor().setLexer(sheet ? static_cast<QsciLexer *>(m_sheet) : m_page);
        TestSupport::setMarked(editor(), marked);
        editor().setFocus();
        m_host->tick();
    }
    QString marked()
    {
        QString text = editor().text();
        // Mixes a byte position with a QString index, which fits as long as the text before the
        // caret is ASCII.
        text.insert(int(editor().SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)), QLatin1Char('|'));
        return text;
    }
    // With no popup yet this gives an empty list, so a check fails with a plain message instead of
    // reading through a null pointer. Tests use value(0) for the same reason: it returns an empty
    // string when there is no entry.
    QStringList shown() const { return m_completion->popup() ? m_completion->popup()->shownTexts() : QStringList(); }
    CompletionCommands::List open() const { return m_completion->openList(); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        m_host = std::make_unique<TestHost>();
        // Uses the full installed data, unlike tst_CompletionCommands with its small files.
        m_host->setAppDir(QStringLiteral(VELTRANO_SOURCE_DIR "/install"));
        m_completion = new CompletionCommands(m_host.get());
        m_sheet = new QsciLexerCSS(&m_host->window());
        m_page = new QsciLexerHTML(&m_host->window());
        m_host->create();
        m_host->window().show();
        QVERIFY(QTest::qWaitForWindowActive(&m_host->window()));
    }
    void cleanup()
    {
        m_host.reset();
    }

    // disp, Ctrl+Space: "display"; chosen, then ":" lists its values.
    void propertyThenValues_data()
    {
        // "sheet" chooses the lexer, "text" has the caret where typing begins, and "done" is the
        // text after both choices.
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("done");
        QTest::addRow("style sheet") << true << "body {\n  color: red;\n  |\n}\n"
                                     << "body {\n  color: red;\n  display:flex|\n}\n";
        QTest::addRow("style element") << false << "<html><head><style>\nbody {\n  |\n}\n</style></head></html>"
                                       << "<html><head><style>\nbody {\n  display:flex|\n}\n</style></head></html>";
        // The declaration stands two braces deep, where the outer block holds rules and the inner
        // one properties.
        QTest::addRow("nested in @media") << true << "@media screen {\n  p { margin: 0; | }\n}"
                                          << "@media screen {\n  p { margin: 0; display:flex| }\n}";
        QTest::addRow("style attribute") << false << "<p class=\"a\" style=\"|\">text</p>"
                                         << "<p class=\"a\" style=\"display:flex|\">text</p>";
        // Single quotes around the attribute and a finished declaration before the caret: the word
        // after ";" must again be taken as a property.
        QTest::addRow("after a declaration in the attribute") << false << "<div style='color: red; |'>"
                                                               << "<div style='color: red; display:flex|'>";
    }
    void propertyThenValues()
    {
        QFETCH(bool, sheet);
        QFETCH(QString, text);
        QFETCH(QString, done);
        start(sheet, text);
        QTest::keyClicks(&editor(), QStringLiteral("disp"));
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(open(), CompletionCommands::List::Css);
        QCOMPARE(shown().value(0), QStringLiteral("display"));
        // Return inserts the bare name. The ":" is typed by the test afterwards, and that opens
        // the second list.
        QTest::keyClick(&editor(), Qt::Key_Return);
        QCOMPARE(open(), CompletionCommands::List::None);
        QTest::keyClick(&editor(), ':');
        QCOMPARE(open(), CompletionCommands::List::Css);
        QVERIFY2(shown().contains(QStringLiteral("flex")), qPrintable(shown().join(' ')));
        QVERIFY(shown().contains(QStringLiteral("inline-block")));
        // The values belong to the property: "red" is fit for a colour but not for display.
        QVERIFY(!shown().contains(QStringLiteral("red")));
        QTest::keyClicks(&editor(), QStringLiteral("fle"));
        // Other values may also begin with "fle", so just the first entry, the one Return takes,
        // is compared.
        QCOMPARE(shown().value(0), QStringLiteral("flex"));
        QTest::keyClick(&editor(), Qt::Key_Return);
        QCOMPARE(marked(), done);
    }

    // Typing opens the lists by itself: at a property's first letter, at the value's ":" and at
    // a value's first letter; ":" and ";" finish the choice and are typed.
    void typingOpensAndEnds()
    {
        start(true, "a {\n  |\n}");
        QTest::keyClick(&editor(), 'b');
        QCOMPARE(open(), CompletionCommands::List::Css);
        // The hyphen is part of the word: the list stays open across it and goes on narrowing to
        // background-color.
        QTest::keyClicks(&editor(), QStringLiteral("ackground-co"));
        QCOMPARE(shown().value(0), QStringLiteral("background-color"));
        // A single key does two things here: it completes the property from the open list and then
        // opens the list of its values.
        QTest::keyClick(&editor(), ':');
        QCOMPARE(open(), CompletionCommands::List::Css);
        // A colour property takes the named colours.
        QVERIFY(shown().contains(QStringLiteral("rebeccapurple")));
        QVERIFY(shown().contains(QStringLiteral("transparent")));
        // The space between ":" and the value neither closes the list nor counts as part of the
        // word, so " rebe" still finds its one match.
        QTest::keyClicks(&editor(), QStringLiteral(" rebe"));
        QCOMPARE(shown(), QStringList{"rebeccapurple"});
        QTest::keyClick(&editor(), ';');
        QCOMPARE(open(), CompletionCommands::List::None);
        QCOMPARE(marked(), QStringLiteral("a {\n  background-color: rebeccapurple;|\n}"));
    }

    // In a style attribute a space starts the next CSS word, not another attribute of the tag.
    void spaceInStyleAttribute()
    {
        start(false, "<p style=\"color: red;|\">");
        QTest::keyClicks(&editor(), QStringLiteral(" di"));
        QCOMPARE(open(), CompletionCommands::List::Css);
        // Both direction and display begin with "di", and direction comes first. An attribute list
        // would hold neither.
        QCOMPARE(shown().value(0), QStringLiteral("direction"));
        QTest::keyClick(&editor(), Qt::Key_Escape);
        // The caret is now behind the closing quote, so the same key starts a new attribute of the
        // tag.
        start(false, "<p style=\"color: red\"|>");
        QTest::keyClick(&editor(), ' ');
        QCOMPARE(open(), CompletionCommands::List::Attributes);
    }

    // Where CSS has no property or value to offer, neither the key nor typing opens a list.
    void noListOutsideDeclarations_data()
    {
        // Each text has exactly one bar, since the last check of the test replaces every bar it
        // finds.
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("text");
        QTest::addRow("selector") << true << "bo|";
        QTest::addRow("selector after a rule") << true << "a { color: red }\nbo|";
        QTest::addRow("comment") << true << "a { /* disp| */ }";
        QTest::addRow("string") << true << "a { content: \"disp|\" }";
        // A word after "#" is a colour number, not the start of a value name.
        QTest::addRow("colour value") << true << "a { color: #ab|";
        QTest::addRow("second word of a property") << true << "a { disp la| }";
        // "re" would match "red", but the property is unknown and so has no values to offer.
        QTest::addRow("unknown property") << true << "a { colr: re| }";
        QTest::addRow("page text") << false << "<p>disp|</p>";
        QTest::addRow("after the style element") << false << "<style>a { }</style>\n<p>disp|";
        QTest::addRow("other attribute") << false << "<p title=\"disp|\">";
        // The closing quote has ended the CSS, although the caret is still inside the tag.
        QTest::addRow("closed style attribute") << false << "<p style=\"color: red\" disp|";
    }
    void noListOutsideDeclarations()
    {
        QFETCH(bool, sheet);
        QFETCH(QString, text);
        start(sheet, text);
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(open(), CompletionCommands::List::None);
        const QString before = marked();
        // Tries typing as well as the key, since a letter can open a list by itself.
        QTest::keyClick(&editor(), 'x');
        QCOMPARE(open(), CompletionCommands::List::None);
        // The letter must arrive as plain text at the caret: "bo|" becomes "box|". replace()
        // changes its string, so it works on a copy of the constant one.
        QCOMPARE(marked(), QString(before).replace(QStringLiteral("|"), QStringLiteral("x|")));
    }
};

QTEST_MAIN(tst_CssCompletion)
#include "tst_CssCompletion.moc"
