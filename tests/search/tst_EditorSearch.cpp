/*
 * Checks the search and replace run that EditorSearch makes on an Editor, by comparing the
 * resulting text, the caret and the returned match count. The table test sets up a marked text,
 * picks the plain or the regex engine, answers the run's questions from a list and turns the
 * editor's state back into a marked string. The smaller tests cover undo, the modified flag, a
 * document in an 8-bit code page and a pattern that does not compile. Each test function makes its
 * own Editor, so no state carries over between rows.
 */
#include "base/AppError.h"
#include "editing/Editor.h"
#include "search/EditorSearch.h"

#include <QBuffer>
#include <QtTest>

#include "TestSupport.h"

// The editor's search-and-replace operation. Texts are written with the selection marked: '[' is
// the anchor and ']' the caret ("]foo[" is a selection with the caret before it), '|' a caret
// with nothing selected.
class tst_EditorSearch : public QObject
{
    Q_OBJECT

    static void setMarked(Editor &editor, const QString &marked) { TestSupport::setMarked(editor, marked); }

    // Turns the editor's state back into the notation that setMarked() takes. Scintilla positions
    // count bytes, so they serve as QString indices here because the texts compared this way are
    // plain ASCII.
    static QString marked(Editor &editor)
    {
        QString text = editor.text();
        const long anchor = editor.SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
        const long caret = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        if (anchor == caret)
            return text.insert(caret, '|');
        // The later position is filled first, so that the earlier one still fits. With anchor 3
        // and caret 0, "foo" becomes "foo[" and then "]foo[".
        text.insert(std::max(anchor, caret), anchor > caret ? '[' : ']');
        return text.insert(std::min(anchor, caret), anchor > caret ? ']' : '[');
    }

private slots:
    void searchReplace_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("regex");
        // The replies to the run's questions in the order they are asked. The list must be exactly
        // as long as the number of questions, so an empty one also states that nothing is asked.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("after");
        // The expected return value: matches come upon, whether they were replaced, skipped or
        // cancelled.
        QTest::addColumn<int>("met");

        using O = SearchOption;
        const int all = int(O::Replace | O::ReplaceAll);
        const int ask = int(O::Replace | O::ReplaceAll | O::Prompt);
        QTest::addRow("find forward from the caret") << "foo foo| foo foo" << "foo" << "" << 0 << false
                                                     << QList<int>() << "foo foo [foo] foo" << 1;
        // The caret ends before the match, at 4, and the anchor after it, at 7; a forward search
        // leaves them the other way round.
        QTest::addRow("find backwards from the caret") << "foo foo |foo" << "foo" << "" << int(O::Backwards) << false
                                                       << QList<int>() << "foo ]foo[ foo" << 1;
        QTest::addRow("no wrap forward") << "foo bar|" << "foo" << "" << 0 << false << QList<int>() << "foo bar|" << 0;
        QTest::addRow("no wrap backwards") << "|bar foo" << "foo" << "" << int(O::Backwards) << false << QList<int>()
                                           << "|bar foo" << 0;
        // Replace All with an empty text has to return 0 at once; an empty text would otherwise
        // match at every position.
        QTest::addRow("empty search text meets nothing") << "|foo" << "" << "x" << all << false << QList<int>() << "|foo" << 0;
        QTest::addRow("any case") << "Foo |foo FOO" << "FOO" << "" << 0 << false << QList<int>() << "Foo [foo] FOO" << 1;
        QTest::addRow("match case") << "Foo |foo FOO" << "FOO" << "" << int(O::MatchCase) << false << QList<int>()
                                    << "Foo foo [FOO]" << 1;
        QTest::addRow("part of a word") << "|foobar foo" << "foo" << "" << 0 << false << QList<int>() << "[foo]bar foo" << 1;
        QTest::addRow("whole word") << "|foobar foo" << "foo" << "" << int(O::WholeWord) << false << QList<int>()
                                    << "foobar [foo]" << 1;
        QTest::addRow("entire scope starts at the top") << "foo |foo" << "foo" << "" << int(O::EntireScope) << false
                                                        << QList<int>() << "[foo] foo" << 1;
        QTest::addRow("replace all from the caret") << "foo |foo foo" << "foo" << "X" << all << false << QList<int>()
                                                    << "foo X X|" << 2;
        // The run starts at 7 and goes towards the top, so the last "foo" is out of reach and the
        // caret stops before the replacement made last.
        QTest::addRow("replace all backwards") << "foo foo| foo" << "foo" << "X" << (all | int(O::Backwards)) << false
                                               << QList<int>() << "|X X foo" << 2;
        QTest::addRow("replace only the first without replace all") << "|foo foo" << "foo" << "X" << int(O::Replace)
                                                                     << false << QList<int>() << "X| foo" << 1;
        // The end of the range has to move with the replacements. It starts at 15; once both
        // matches have shrunk by two characters the outer "foo" lies at 12 to 15 and would fall
        // inside an end that had stayed put.
        QTest::addRow("selected only") << "foo [foo bar foo] foo" << "foo" << "X" << (all | int(O::SelectedOnly))
                                       << false << QList<int>() << "foo X bar X| foo" << 2;
        QTest::addRow("selected only backwards") << "foo [foo bar foo] foo" << "foo" << "X"
                                                 << (all | int(O::SelectedOnly | O::Backwards)) << false << QList<int>()
                                                 << "foo |X bar X foo" << 2;
        // The search text has a bare line feed while the document has \r\n, and the two must still
        // match.
        QTest::addRow("line break in the search text") << "|x\r\ny x y" << "x\ny" << "z" << all << false
                                                       << QList<int>() << "z| x y" << 1;
        // The line feed is written as the document's own line end, two characters, so the caret
        // lands at 3.
        QTest::addRow("line break in the replacement") << "|a b" << " " << "\n" << all << false << QList<int>()
                                                       << "a\r\n|b" << 1;
        QTest::addRow("regex back-references") << "|a1 b2" << "([a-z])([0-9])" << "\\2\\1" << all << true
                                               << QList<int>() << "1a 2b|" << 2;
        QTest::addRow("regex any case") << "|Foo" << "fo+" << "x" << all << true << QList<int>() << "x|" << 1;
        // The "cat" inside "concat" fits the pattern but has a letter before it, so the whole word
        // rule applies to regex matches too.
        QTest::addRow("regex whole word") << "|cat concat cat" << "ca." << "dog" << (all | int(O::WholeWord)) << true
                                          << QList<int>() << "dog concat dog|" << 2;
        // The pattern matches nothing at 0, 1 and 2, which makes three replacements. The run has
        // to step over a character after an empty match, or it would stay at 0 for good.
        QTest::addRow("regex empty matches move on") << "|ab" << "x*" << "-" << all << true << QList<int>() << "-a-b-|" << 3;
        // The skipped and the cancelled match count as well, hence 3 with a single replacement.
        // The match cancelled on stays selected.
        QTest::addRow("skip, replace, cancel") << "|foo foo foo" << "foo" << "X" << ask << false
                                               << QList<int>{raSkip, raReplace, raCancel} << "foo X [foo]" << 3;
        // One answer settles the remaining matches: three are replaced after a single question.
        QTest::addRow("yes to all at the first question") << "|foo foo foo" << "foo" << "X" << ask << false
                                                          << QList<int>{raReplaceAll} << "X X X|" << 3;
        QTest::addRow("cancel at the first question") << "|foo foo" << "foo" << "X" << ask << false
                                                      << QList<int>{raCancel} << "[foo] foo" << 1;
        QTest::addRow("skipping every match counts them") << "|foo foo" << "foo" << "X" << ask << false
                                                          << QList<int>{raSkip, raSkip} << "foo [foo]" << 2;
    }

    void searchReplace()
    {
        QFETCH(QString, before);
        QFETCH(QString, search);
        QFETCH(QString, replace);
        QFETCH(int, options);
        QFETCH(bool, regex);
        QFETCH(QList<int>, answers);
        QFETCH(QString, after);
        QFETCH(int, met);

        Editor editor;
        setMarked(editor, before);
        EditorSearch search_(&editor);
        search_.setEngine(regex ? SearchEngine::SynEditRegex : SearchEngine::SynEditSearch);
        QList<int> asked;
        search_.setOnReplaceText([&](const QString &s, const QString &r, int line, int column) {
            // Recorded before the checks, so that the size of the list is the number of the
            // current question, counted from 1.
            asked << column;
            // The question shows the match selected.
            if (s != search || r != replace || editor.selectedText() != editor.text().mid(
                    editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 3) || line != 0)
                return raCancel;
            // A question beyond the listed answers cancels the run instead of reading past the
            // list; the size comparison at the end then fails the row.
            return asked.size() <= answers.size() ? TSynReplaceAction(answers.at(asked.size() - 1)) : raCancel;
        });
        QCOMPARE(search_.SearchReplace(search, replace, SearchOptions(options)), met);
        QCOMPARE(marked(editor), after);
        QCOMPARE(asked.size(), answers.size());
    }

    // Three replacements must be undone by a single undo. That no further undo is left also needs
    // setMarked() to leave no undo step of its own.
    void aRunIsOneUndoStep()
    {
        Editor editor;
        setMarked(editor, "|foo foo foo");
        EditorSearch search(&editor);
        QCOMPARE(search.SearchReplace("foo", "bar", SearchOption::Replace | SearchOption::ReplaceAll), 3);
        QCOMPARE(editor.text(), QString("bar bar bar"));
        editor.undo();
        QCOMPARE(editor.text(), QString("foo foo foo"));
        QVERIFY(!editor.isUndoAvailable());
    }

    // The flag has to be set through something the undo history knows: the text stays the same,
    // yet one undo takes the document back to unmodified.
    void modifiedFlagWithoutChange()
    {
        Editor editor;
        editor.setText("foo");
        editor.setModified(false);
        EditorSearch::setModifiedFlag(&editor);
        QVERIFY(editor.isModified());
        QCOMPARE(editor.text(), QString("foo"));
        editor.undo();
        QVERIFY(!editor.isModified());
    }

    // A document that is not UTF-8 holds one byte per character, é being E9: texts are looked for
    // and put in as such bytes, and a character without a byte is neither found nor written.
    void eightBitDocument_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<int>("met");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("refused");
        // The bytes the document writes: its 8-bit code page while that holds the text, else UTF-8.
        QTest::addRow("é found and replaced") << "é" << "è" << 1 << QByteArray("caf\xe8 ?\r\n") << false;
        QTest::addRow("Ω is no question mark") << "Ω" << "x" << 0 << QByteArray("caf\xe9 ?\r\n") << false;
        // The document leaves its code page to hold the new character: "é" goes from the byte E9
        // to C3 A9, and "Ω" is written as CE A9.
        QTest::addRow("a replacement the code page cannot hold is kept")
            << "?" << "Ω" << 1 << QByteArray("caf\xc3\xa9 \xce\xa9\r\n") << false;
    }

    void eightBitDocument()
    {
        QFETCH(QString, search);
        QFETCH(QString, replace);
        QFETCH(int, met);
        QFETCH(QByteArray, after);
        QFETCH(bool, refused);
        Editor editor;
        TestSupport::loadBytes(editor, "caf\xe9 ?");
        // The rows rest on this: E9 followed by a space is not valid UTF-8, so the text is taken
        // as 8-bit.
        QCOMPARE(editor.fileEncoding(), DocumentText::FileEncoding::EightBit);
        EditorSearch search_(&editor);
        const SearchOptions options = SearchOption::Replace | SearchOption::ReplaceAll | SearchOption::MatchCase;
        if (refused)
            QVERIFY_THROWS_EXCEPTION(AppError, search_.SearchReplace(search, replace, options));
        else
            QCOMPARE(search_.SearchReplace(search, replace, options), met);
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        editor.writeTo(written);
        QCOMPARE(written.data(), after);
    }

    void invalidRegexIsReported()
    {
        Editor editor;
        setMarked(editor, "|a(b");
        EditorSearch search(&editor);
        search.setEngine(SearchEngine::SynEditRegex);
        // The text holds "a(" literally, so falling back to a plain search would select it and
        // show up in the comparison below.
        QVERIFY_THROWS_EXCEPTION(AppError, search.SearchReplace("a(", "", {}));
        QCOMPARE(marked(editor), QString("|a(b"));
    }
};

QTEST_MAIN(tst_EditorSearch)
#include "tst_EditorSearch.moc"
