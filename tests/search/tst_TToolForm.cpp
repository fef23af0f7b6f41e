/*
 * Tests the find/replace window, TToolForm, against a real editor inside a TestHost. A Fixture
 * joins the two and replaces both kinds of dialog by responders: messages are recorded and
 * answered with OK, and the question for a match is recorded and answered from a prepared list. A
 * test sets the editor's text and selection in marked form, fills the boxes, runs a command and
 * compares the marked text with what was said and asked. The placement of the confirmation dialog
 * is tested apart from this, as plain arithmetic. Buttons change state on the host's tick, so
 * tests that click or check them tick first.
 */
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "search/TConfirmReplaceDialog.h"
#include "search/TToolForm.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

#include "TestHost.h"
#include "TestSupport.h"

// The find/replace window, its per-match question and the confirmation dialog's placement.
// Editor texts mark the selection: '[' anchor, ']' caret, '|' a caret with nothing selected.
class tst_TToolForm : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Members are initialised in this order, and the window below takes the host's address.
        // Destruction runs the other way round, so the window goes first.
        TestHost host;
        TToolForm tool{&host};
        QStringList said;
        QStringList asked;
        // Answers are used from the front, one per question. When they run out the question is
        // rejected, which ends the command, so a test with too few answers cannot hang.
        QList<int> answers;

        Fixture()
        {
            host.bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
                said << text;
                return SkinMessage::Ok;
            });
            // The responder is set for the dialog class and holds a pointer to this fixture. Only
            // one fixture can therefore be in use at a time, and the destructor has to take the
            // responder away.
            TConfirmReplaceDialog::setResponder([this](TConfirmReplaceDialog *dialog) {
                asked << dialog->lblConfirmation()->text();
                return answers.isEmpty() ? int(QDialog::Rejected) : answers.takeFirst();
            });
        }
        ~Fixture() { TConfirmReplaceDialog::setResponder({}); }

        void setMarked(const QString &marked)
        {
            TestSupport::setMarked(host.editor(), marked);
            // Filling the editor counts as a change. The flag is cleared so that a test can tell
            // whether the command itself modified the document.
            host.editor().setModified(false);
        }

        QString marked()
        {
            Editor *editor = &host.editor();
            QString text = editor->text();
            // Scintilla counts positions in bytes, while the marks are inserted by character. The
            // two agree as long as the text is ASCII, as it is where this method is used.
            const long anchor = editor->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
            const long caret = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
            if (anchor == caret)
                return text.insert(caret, '|');
            // The later mark goes in first, as inserting the earlier one would shift its position.
            // With anchor 13 and caret 10 in "foo foo x foo foo", '[' goes in at 13 and then ']'
            // at 10, giving "foo foo x ]foo[ foo".
            text.insert(std::max(anchor, caret), anchor > caret ? '[' : ']');
            return text.insert(std::min(anchor, caret), anchor > caret ? ']' : '[');
        }
    };

    // Pastes text into a text box as a user does (Ctrl+V).
    static void pasteInto(PlainTextBox *box, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        // The paste then replaces what the box held instead of adding to it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A settings file from an earlier run would change the starting state. Test mode comes
        // first, so that the path asked for lies in the test location.
        QFile::remove(RegistryStore::defaultFilePath());
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y1");
        QTest::addColumn<int>("y2");
        QTest::addColumn<QPoint>("placed");
        // The dialog is 377 x 144.
        const QRect wide(100, 100, 800, 600);   // two thirds down: y 500
        // The line ends at 215, above the mark at 500, so the dialog goes 4 pixels below it: 215 +
        // 4 = 219.
        QTest::addRow("upper part: below the line") << wide << 300 << 200 << 215 << QPoint(300, 219);
        // The line ends at 615, past the mark, so the dialog goes 4 pixels above its top: 600 -
        // 144 - 4 = 452.
        QTest::addRow("lower third: above the line") << wide << 300 << 600 << 615 << QPoint(300, 452);
        // The mark itself still counts as the upper part: 500 is not past 500, so the dialog goes
        // to 504.
        QTest::addRow("line ending on the two-thirds mark: below") << wide << 300 << 485 << 500 << QPoint(300, 504);
        // The rectangle ends at 100 + 800 = 900, so the left edge may be at most 900 - 377 = 523.
        QTest::addRow("near the right edge: kept inside") << wide << 700 << 200 << 215 << QPoint(523, 219);
        // The dialog is 77 pixels wider than the rectangle, so it sticks out on both sides. Half
        // of that, cut to 38, is taken from the left edge: 100 - 38 = 62, and the match's own x
        // plays no part.
        QTest::addRow("narrow rectangle: centred") << QRect(100, 0, 300, 900) << 150 << 10 << 25 << QPoint(62, 29);
        QTest::addRow("as wide as the dialog: centred") << QRect(40, 0, 377, 900) << 150 << 10 << 25 << QPoint(40, 29);
        // Two thirds of 100 is 66.67, rounded to 67. A line ending at 67 is therefore not past the
        // mark; cutting down to 66 would have put the dialog above.
        QTest::addRow("two thirds rounded to the nearest pixel") << QRect(0, 0, 800, 100) << 0 << 50 << 67
                                                                 << QPoint(0, 71);
        // The line ends at 68, past 67, so the dialog goes above: 51 - 144 - 4 = -97. Unlike the
        // sides, the top is not kept inside the rectangle.
        QTest::addRow("one pixel past the rounded mark") << QRect(0, 0, 800, 100) << 0 << 51 << 68 << QPoint(0, -97);
    }

    void placement()
    {
        QFETCH(QRect, rect);
        QFETCH(int, x);
        QFETCH(int, y1);
        QFETCH(int, y2);
        QFETCH(QPoint, placed);
        QCOMPARE(TConfirmReplaceDialog::placement(rect, QSize(377, 144), x, y1, y2), placed);
    }

    void placeNearMatchAsksAndMoves()
    {
        TConfirmReplaceDialog *dialog = TConfirmReplaceDialog::instance();
        // The dialog is created once and shared, so asking again must give the same object.
        QCOMPARE(TConfirmReplaceDialog::instance(), dialog);
        dialog->PlaceNearMatch(QRect(100, 100, 800, 600), 300, 200, 215, "foo");
        QCOMPARE(dialog->lblConfirmation()->text(), QString("Replace this occurence of \"foo\"?"));
        QCOMPARE(dialog->pos(), QPoint(300, 219));
        delete dialog;
        // Deleting the dialog also has to clear the shared pointer; otherwise the next user would
        // get a dangling one.
        QVERIFY(!TConfirmReplaceDialog::existing());
    }

    void optionMapping_data()
    {
        QTest::addColumn<bool>("casesen");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<int>("findOptions");
        using O = SearchOption;
        QTest::addRow("nothing checked") << false << false << false << 0 << false << 0;
        QTest::addRow("case and whole words") << true << true << false << 0 << false
                                              << int(O::MatchCase | O::WholeWord);
        // Direction 1 stands for backwards. The regex box adds no option bit: it chooses the
        // search engine, which is checked separately.
        QTest::addRow("selection, backwards, regex") << false << false << true << 1 << true
                                                     << int(O::SelectedOnly | O::Backwards);
    }

    void optionMapping()
    {
        QFETCH(bool, casesen);
        QFETCH(bool, whole);
        QFETCH(bool, selected);
        QFETCH(int, direction);
        QFETCH(bool, regex);
        QFETCH(int, findOptions);
        Fixture f;
        f.setMarked("|x");
        // The editor holds only x, so searching for y finds nothing. The commands then just record
        // their options, and no question comes up.
        f.tool.ftext()->setPlainText("y");
        f.tool.casesen()->setChecked(casesen);
        f.tool.whole()->setChecked(whole);
        f.tool.selected()->setChecked(selected);
        f.tool.setDirection(direction);
        f.tool.engine()->setChecked(regex);
        f.tool.fnextExecute();
        QCOMPARE(int(f.tool.lastOptions()), findOptions);
        QCOMPARE(f.tool.editorSearch().engine(), regex ? SearchEngine::SynEditRegex : SearchEngine::SynEditSearch);
        // Replace All takes the same boxes and adds three options of its own. Prompt is among
        // them, so it too asks at a match.
        f.tool.ReplaceAllClick();
        QCOMPARE(int(f.tool.lastOptions()),
                 findOptions | int(SearchOption::Replace | SearchOption::ReplaceAll | SearchOption::Prompt));
    }

    void notFound_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        // The selection covers 3 to 5. A failed search drops it and leaves the caret where the
        // search had started: at the end going forward, at the start going backwards. The message
        // names the file without its folder.
        QTest::addRow("forward: caret at the former end") << "/site/page.php" << false << "ab cd|"
                                                          << "Couldn't find foo in page.php";
        QTest::addRow("backwards: caret at the former start") << "" << true << "ab |cd"
                                                               << "Couldn't find foo in Untitled";
    }

    void notFound()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, backwards);
        QFETCH(QString, after);
        QFETCH(QString, message);
        Fixture f;
        if (!fileName.isEmpty())
            f.host.document().SetFileName(fileName);
        f.setMarked("ab [cd]");
        f.tool.ftext()->setPlainText("foo");
        f.tool.setDirection(backwards ? 1 : 0);
        f.tool.fnextExecute();
        QCOMPARE(f.said, QStringList{message});
        QCOMPARE(f.marked(), after);
    }

    void equalTextsAreSkippedButMarkModified()
    {
        Fixture f;
        f.setMarked("|foo foo");
        f.tool.ftext()->setPlainText("foo");
        f.tool.rtext()->setPlainText("foo");
        f.tool.ReplaceClick();
        // Replacing foo by foo changes nothing, so the user is not asked, and no message says the
        // text was not found. The document still counts as modified, a flag that setMarked had
        // cleared.
        QVERIFY(f.asked.isEmpty());
        QVERIFY(f.said.isEmpty());
        QVERIFY(f.host.editor().isModified());
        QCOMPARE(f.host.editor().text(), QString("foo foo"));
    }

    void replaceCommands_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("dialogKept");
        using D = TConfirmReplaceDialog;
        // The answer covers the matches still to come, so three replacements need one question.
        QTest::addRow("replace: yes to all at the first question") << false << QList<int>{D::YesToAll}
                                                                   << "bar bar bar|" << 1 << false;
        // No leaves the first match, Yes replaces the second, and rejecting the dialog stops at
        // the third, which stays selected.
        QTest::addRow("replace: no, yes, escape") << false << QList<int>{D::No, D::Yes, QDialog::Rejected}
                                                  << "foo bar [foo]" << 3 << false;
        // In Replace All, Cancel skips its match and the command goes on, so the two later ones
        // are still replaced. The dialog object also outlives the command here, unlike in the
        // Replace rows.
        QTest::addRow("replace all: cancel first, then yes") << true << QList<int>{D::Cancel, D::Yes, D::Yes}
                                                             << "foo bar bar|" << 3 << true;
    }

    void replaceCommands()
    {
        QFETCH(bool, all);
        QFETCH(QList<int>, answers);
        QFETCH(QString, after);
        QFETCH(int, questions);
        QFETCH(bool, dialogKept);
        Fixture f;
        f.setMarked("|foo foo foo");
        f.answers = answers;
        f.tool.ftext()->setPlainText("foo");
        f.tool.rtext()->setPlainText("bar");
        all ? f.tool.ReplaceAllClick() : f.tool.ReplaceClick();
        QCOMPARE(f.marked(), after);
        QCOMPARE(f.asked.size(), questions);
        QCOMPARE(f.asked.constFirst(), QString("Replace this occurence of \"foo\"?"));
        QCOMPARE(bool(TConfirmReplaceDialog::existing()), dialogKept);
        // One undo step takes the whole command back.
        f.host.editor().undo();
        // The editor is back at the start after a single undo, even in the row with three
        // replacements.
        QCOMPARE(f.host.editor().text(), QString("foo foo foo"));
        // The kept dialog is shared by the class and would still exist when another row checks for
        // it. Where there is none, deleting a null pointer does nothing.
        delete TConfirmReplaceDialog::existing();
    }

    void findNextOrShow_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("after");
        QTest::addRow("empty search box shows the window") << "" << true << "|a foo";
        QTest::addRow("search text: found at once") << "foo" << false << "a [foo]";
    }

    void findNextOrShow()
    {
        QFETCH(QString, search);
        QFETCH(bool, shown);
        QFETCH(QString, after);
        Fixture f;
        f.setMarked("|a foo");
        f.tool.ftext()->setPlainText(search);
        // One action has two outcomes: with an empty search box there is nothing to look for, so
        // the window opens and the caret stays. Otherwise the match is selected and the window
        // remains closed.
        f.host.action("fnext")->trigger();
        QCOMPARE(f.tool.isVisible(), shown);
        QCOMPARE(f.marked(), after);
        f.tool.hide();
    }

    // What is pasted into the boxes is what is looked for and put in, character for character.
    void textBoxesKeepTheirCharacters_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("after");
        // Were the no-break space read as an ordinary one, the first pair would be found as well.
        QTest::addRow("no-break space is not a space") << "a b a\u00a0b" << "a\u00a0b" << "c" << "a b c";
        QTest::addRow("line separator is one character") << "x-y\r\nz" << "-" << "\u2028" << "x\u2028y\r\nz";
        // The lengths are given because the text would otherwise end at the NUL.
        QTest::addRow("NUL characters") << QString::fromUtf8("a\0b", 3) << QString::fromUtf8("\0", 1)
                                        << QString::fromUtf8("[\0]", 3) << QString::fromUtf8("a[\0]b", 5);
    }

    void textBoxesKeepTheirCharacters()
    {
        QFETCH(QString, before);
        QFETCH(QString, search);
        QFETCH(QString, replace);
        QFETCH(QString, after);
        Fixture f;
        TestSupport::loadBytes(f.host.editor(), before.toUtf8());
        f.answers = {TConfirmReplaceDialog::YesToAll};
        pasteInto(f.tool.ftext(), search);
        pasteInto(f.tool.rtext(), replace);
        QCOMPARE(f.tool.ftext()->toPlainText(), search);
        QCOMPARE(f.tool.rtext()->toPlainText(), replace);
        // The tick enables the button from the content of the search box. A click on a disabled
        // button does nothing, and the text would stay as it was.
        f.host.tick();
        f.tool.ReplaceAll()->click();
        QVERIFY(f.said.isEmpty());
        QCOMPARE(PlainTextBox::textOf(f.host.editor()), after);
    }

    // F3 with "Selected text only" walks the matches inside the selection; with nothing selected
    // it searches from the caret.
    void findNextInTheSelection_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("afterEachF3");
        QTest::addColumn<int>("notFound");
        // The first find narrows the selection to one match, yet the second still reaches the
        // other, so the window has to remember the range first selected. The third finds nothing
        // inside it, says so and leaves the caret behind the last match, although another foo
        // follows.
        QTest::addRow("forward") << "foo [foo x foo] foo" << false
                                 << QStringList{"foo [foo] x foo foo", "foo foo x [foo] foo", "foo foo x foo| foo"} << 1;
        // The search runs from the end of the range to its start and selects with the caret in
        // front, hence the reversed marks.
        QTest::addRow("backwards") << "foo [foo x foo] foo" << true
                                   << QStringList{"foo foo x ]foo[ foo", "foo ]foo[ x foo foo", "foo |foo x foo foo"} << 1;
        // Without a selection there is no range to stay in, so the box has no effect and the
        // matches up to the end of the text are found.
        QTest::addRow("nothing selected: from the caret") << "foo |x foo foo" << false
                                                          << QStringList{"foo x [foo] foo", "foo x foo [foo]"} << 0;
        // The second foo lies outside the range, so the second press reports nothing found and
        // only drops the selection.
        QTest::addRow("a match beyond the selection is not found") << "[foo x] foo" << false
                                                                   << QStringList{"[foo] x foo", "foo| x foo"} << 1;
    }

    void findNextInTheSelection()
    {
        QFETCH(QString, before);
        QFETCH(bool, backwards);
        QFETCH(QStringList, afterEachF3);
        QFETCH(int, notFound);
        Fixture f;
        f.setMarked(before);
        f.tool.ftext()->setPlainText("foo");
        f.tool.selected()->setChecked(true);
        f.tool.setDirection(backwards ? 1 : 0);
        QStringList seen;
        // The presses share one fixture, because what the window remembers from one to the next is
        // the point of the test.
        for (int i = 0; i < afterEachF3.size(); ++i) {
            f.host.action("fnext")->trigger();
            seen << f.marked();
        }
        QCOMPARE(seen, afterEachF3);
        QCOMPARE(f.said.size(), notFound);
    }

    void replaceAllStaysInTheSelection()
    {
        Fixture f;
        f.setMarked("foo [foo foo] foo");
        f.answers = {TConfirmReplaceDialog::YesToAll};
        f.tool.ftext()->setPlainText("foo");
        f.tool.rtext()->setPlainText("bar");
        f.tool.selected()->setChecked(true);
        f.tool.ReplaceAllClick();
        // Yes to all stops at the end of the selection: the first and the last foo stay, and the
        // caret ends behind the last replacement.
        QCOMPARE(f.marked(), QString("foo bar bar| foo"));
        QVERIFY(f.said.isEmpty());
    }

    void commandsOnTheMainWindow()
    {
        Fixture f;
        QAction *find = f.host.action("Find1");
        QVERIFY(find);
        QCOMPARE(find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QVERIFY(f.host.menu("Edit")->actions().contains(find));
        QCOMPARE(f.host.action("fnext")->shortcut(), QKeySequence(Qt::Key_F3));
        auto *button = f.host.window().findChild<QToolButton *>("bsSkinSpeedButton17");
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QString("Find/Replace"));
        // Triggering the action returns while the modal window is open, so it can be checked here
        // and has to be hidden again below.
        find->trigger();
        QVERIFY(f.tool.isVisible());
        QVERIFY(f.tool.isModal());
        f.tool.hide();
    }

    void buttonsFollowTheSearchBox()
    {
        Fixture f;
        // The tick stands in for the timer of the running program. Without it the buttons would
        // keep the state they had before the text changed.
        f.host.tick();
        QVERIFY(!f.tool.find()->isEnabled());
        QVERIFY(!f.tool.ReplaceAll()->isEnabled());
        f.tool.ftext()->setPlainText("x");
        f.host.tick();
        QVERIFY(f.tool.find()->isEnabled());
        QVERIFY(f.tool.Replace()->isEnabled());
        QVERIFY(f.tool.ReplaceAll()->isEnabled());
    }
};

QTEST_MAIN(tst_TToolForm)
#include "tst_TToolForm.moc"
