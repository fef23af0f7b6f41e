/*
 * Runs Editor objects through snippet insertion and text searches and compares text, selection and
 * the effect of undo with fixed expectations. Rows write the caret or selection as marks inside
 * the document; the test strips them, loads the bytes and sets the position through Scintilla.
 * Scintilla positions count bytes, while the expected selections count characters. Table rows get
 * a new editor each, so no undo history or setting carries over.
 */
#include "editing/Editor.h"
#include "editing/TextRoutines.h"

#include "TestSupport.h"

#include <QtTest>

// The snippet insertion engine: markers, the trailing ";" rule, character indexes, undo; and the
// text routines it shares with the other editing aids.
class tst_InsertTemplate : public QObject
{
    Q_OBJECT

    static void load(Editor &editor, const QByteArray &bytes) { TestSupport::loadBytes(editor, bytes); }

private slots:
    void insertTemplate_data()
    {
        // Rows wrap this column in QByteArray because QtTest stores a bare literal as QString,
        // which would not match the column type.
        QTest::addColumn<QByteArray>("document");   // "[" and "]" mark the selection, "^" a caret
        QTest::addColumn<QString>("snippet");
        QTest::addColumn<bool>("pvir");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");

        QTest::addRow("no marker: caret after the text") << QByteArray("^") << "<br>" << false << "<br>" << 4 << 4;
        QTest::addRow("one marker: caret there") << QByteArray("^") << "<? | ?>" << false << "<?  ?>" << 3 << 3;
        // 10 characters stand before the first marker and 12 between the two, hence 10 to 22.
        QTest::addRow("two markers select between") << QByteArray("^") << "<img src=\"|yourfile.jpg|\">" << false
                                                    << "<img src=\"yourfile.jpg\">" << 10 << 22;
        QTest::addRow("adjacent markers") << QByteArray("^") << "a||b" << false << "ab" << 1 << 1;
        // Just the first two bars act as markers: 17 characters precede the word language, which
        // has 8, so the selection is 17 to 25.
        QTest::addRow("third marker stays text")
            << QByteArray("^") << "$l = pspell_new(\"|language|\", (A|B));" << true
            << "$l = pspell_new(\"language\", (A|B));" << 17 << 25;
        QTest::addRow("final ; dropped") << QByteArray("^") << "break;" << false << "break" << 5 << 5;
        QTest::addRow("final ; kept with pvir") << QByteArray("^") << "break;" << true << "break;" << 6 << 6;
        // Once the markers are out the text ends in ";", which is dropped. The selection still
        // covers the 15 characters of the quoted string, quotes included.
        QTest::addRow("; before the last marker dropped too")
            << QByteArray("^") << "echo |\"anything here\"|;" << false << "echo \"anything here\"" << 5 << 20;
        // The marker stood at 8, behind the ";". Dropping that leaves 7 characters, so the caret
        // is pulled back to 7.
        QTest::addRow(";| at the end: caret clamps to the end") << QByteArray("^") << "echo $x;|" << false << "echo $x" << 7 << 7;
        // The replaced selection starts at 6, and 3 characters precede the first marker, which
        // gives 9.
        QTest::addRow("selection replaced, markers from its start")
            << QByteArray("hello [world]") << "<b>|x|</b>" << false << "hello <b>x</b>" << 9 << 10;
        QTest::addRow("CR LF counts two") << QByteArray("^") << "else {\r\n|\r\n}\r\n" << false << "else {\r\n\r\n}\r\n" << 8 << 8;
        // Marker offsets count the snippet's own characters: a, CR and b make 3, although the
        // inserted break is CR LF. The selection 3 to 4 therefore covers b.
        QTest::addRow("lone CR counts one: one nearer the start")
            << QByteArray("^") << "a\rb|c|" << false << "a\r\nbc" << 3 << 4;
        // The caret is at byte 2 but at character 1, since the accented letter takes two bytes;
        // one more character before the marker gives 2.
        QTest::addRow("multi-byte character before the caret")
            << QByteArray("\xc3\xa9^") << "<|x|>" << false << "\u00e9<x>" << 2 << 3;
        // Character indexes count a line break as two even when the document holds a lone LF: 3
        // letters, 2 for the break and 1 for the bracket give 6.
        QTest::addRow("after a line break of an LF document")
            << QByteArray("one\n^") << "<|x|>" << false << "one\n<x>" << 6 << 7;
        QTest::addRow("empty template deletes the selection") << QByteArray("a[bc]d") << "" << false << "ad" << 1 << 1;
    }

    void insertTemplate()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, snippet);
        QFETCH(bool, pvir);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        Editor editor;
        editor.setPvir(pvir);
        QByteArray bytes = document;
        const qsizetype caret = bytes.indexOf('^');
        const qsizetype from = bytes.indexOf('[');
        bytes.replace("^", "").replace("[", "");
        // Looked up after "[" is gone, so the offset already fits the stripped text: "hello
        // [world]" gives 6 and 11. Searching earlier would put the end one byte too far.
        const qsizetype to = bytes.indexOf(']');
        bytes.replace("]", "");
        load(editor, bytes);
        if (from >= 0)
            editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(from), static_cast<long>(to));
        else
            editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        const QString before = editor.text();

        editor.InsertTemplate(snippet);
        QCOMPARE(editor.text(), text);
        QCOMPARE(editor.selStart(), qint64(selStart));
        QCOMPARE(editor.selEnd(), qint64(selEnd));
        // The caret stands at the start of the selection.
        QCOMPARE(editor.charIndexFromPosition(editor.caretPosition()), qint64(selStart));

        editor.undo();   // one undo step per call
        // The removal of a selection and the insertion have to come back together; two separate
        // steps would leave the selected text missing here.
        QCOMPARE(editor.text(), before);
    }

    void plainTextKeepsEverything()
    {
        Editor editor;
        // Bars and ";" are ordinary characters on this path, so the caret ends behind all 9 of
        // them.
        editor.InsertPlainText("&nbsp;|x|");
        QCOMPARE(editor.text(), QString("&nbsp;|x|"));
        QCOMPARE(editor.selStart(), qint64(9));
    }

    void textRoutines()
    {
        // ASCII letters change case while accented ones stay, unlike with QString::toUpper.
        QCOMPARE(TextRoutines::up("abz \u00e9\u00e0 AZ 09"), QString("ABZ \u00e9\u00e0 AZ 09"));
        QCOMPARE(TextRoutines::low("ABZ \u00c9 az"), QString("abz \u00c9 az"));
        QCOMPARE(TextRoutines::ekleb("abc"), QString("cba"));
        QCOMPARE(TextRoutines::ekleb(""), QString(""));
    }

    void between_data()
    {
        QTest::addColumn<QByteArray>("document");   // "^" is the caret
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("result");
        QTest::addRow("inside PHP") << QByteArray("<p><?php echo ^") << "<?" << "?>" << true;
        QTest::addRow("after the closing mark") << QByteArray("<?php echo 1; ?> text ^") << "<?" << "?>" << false;
        QTest::addRow("reopened") << QByteArray("<? a ?> b <? c^") << "<?" << "?>" << true;
        QTest::addRow("no opening mark") << QByteArray("plain text ^") << "<?" << "?>" << false;
        // Just the first character of the mark stands before the caret, and a mark counts only
        // when it is complete there.
        QTest::addRow("caret inside the opening mark") << QByteArray("<^?php") << "<?" << "?>" << false;
        QTest::addRow("ASCII letters without case") << QByteArray("<SCRIPT>var x^") << "<script" << "</script>" << true;
        // Both marks end at offset 3; on such a tie the closing one wins.
        QTest::addRow("both marks end at one character") << QByteArray("<b>^") << "b>" << ">" << false;
        QTest::addRow("line breaks between") << QByteArray("<?\r\n\r\nx^") << "<?" << "?>" << true;
    }

    void between()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(bool, result);
        Editor editor;
        // Taken before replace, which changes document in place and leaves no "^" to find.
        const qsizetype caret = document.indexOf('^');
        load(editor, document.replace("^", ""));
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        QCOMPARE(TextRoutines::between(editor, open, close), result);
    }

    void betweenAcrossReadChunks()
    {
        // Marks far before the caret and one straddling a 64 KB chunk border are still found.
        for (int pad : {0, 1, 65535, 65536, 70000}) {
            // The opening mark ends up 6 to 70006 bytes before the caret; pads 65535 and 65536
            // give 65541 and 65542, just past 64 KB.
            Editor editor;
            QByteArray text = "<?php " + QByteArray(pad, 'x');
            load(editor, text);
            editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
            QVERIFY2(TextRoutines::between(editor, "<?", "?>"), qPrintable(QString::number(pad)));
            editor.InsertPlainText("?>");
            // InsertPlainText leaves the caret behind the new closing mark, which is now the
            // nearer one, so the answer flips.
            QVERIFY(!TextRoutines::between(editor, "<?", "?>"));
        }
    }
};

QTEST_MAIN(tst_InsertTemplate)
#include "tst_InsertTemplate.moc"
