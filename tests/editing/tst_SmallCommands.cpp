/*
 * Triggers the bookmark, line jump, case and file insertion commands by their actions in a fresh
 * host and compares the editor's text, caret and marks afterwards. Dialogs are answered by
 * responder lambdas, set before the trigger, that hand back a file name or a typed value and
 * record what was asked or reported. Files to insert are written as exact bytes into a temporary
 * directory, so each encoding can be checked. The integer parser and the RTF reader are also
 * called directly, without a command in between.
 */
#include "base/FileDialogs.h"
#include "base/SkinInputDialog.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "editing/Bookmarks.h"
#include "editing/Editor.h"
#include "editing/RtfReader.h"
#include "editing/SmallCommands.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "TestHost.h"
#include "TestSupport.h"

namespace {

// A host with the small commands and the bookmark buttons.
class SmallCommandsHost : public TestHost
{
public:
    SmallCommandsHost()
    {
        // The tests look actions up by name, so both sets are registered while the host is being
        // constructed.
        new SmallCommands(this);
        bookmarks().registerOn(this);
    }
};

} // namespace

// Bookmarks, Go To Line, upper and lower case, Insert File and its RTF reader, driven through
// their commands.
class tst_SmallCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString makeFile(const QString &name, const QByteArray &bytes) { return TestSupport::writeFile(m_dir, name, bytes); }

    static QString lines(int n)
    {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("line %1").arg(i);
        return l.join("\r\n");
    }

    // The editor's text, NUL characters included.
    static QString wholeText(const Editor &editor)
    {
        // The length is passed explicitly, because a conversion that stops at the first NUL would
        // cut the text short. fromUtf8() copies the bytes at once, as Scintilla's pointer need not
        // stay valid after a later edit.
        const auto *text = reinterpret_cast<const char *>(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        return QString::fromUtf8(text, editor.length());
    }

    static int caretLine(TestHost &host)
    {
        int line = 0, column = 0;
        host.editor().caretLineColumn(&line, &column);
        return line;
    }

private slots:
    void initTestCase()
    {
        // Test mode has to be on before the settings path is asked for, so that a path taken from
        // QStandardPaths leads to the test location and not to the user's own file.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
    }

    void bookmarksOnTheCaretLine()
    {
        SmallCommandsHost host;
        host.editor().setText(lines(5));
        host.editor().setCursorPosition(2, 0);
        host.action("mark1")->trigger();
        // The same button pressed again on a marked line adds a second mark instead of taking the
        // first away, which is why picture 0 is expected twice below.
        host.action("mark1")->trigger();
        host.bookmarks().addmark(2, 1);   // the PHP check's error mark
        host.editor().setCursorPosition(3, 0);
        host.action("mark3")->trigger();
        Bookmarks *marks = &host.bookmarks();
        QCOMPARE(marks->picturesOn(2), (QList<int>{0, 0, 1}));
        QCOMPARE(marks->picturesOn(3), QList<int>{2});

        // Another column than the one used for marking: removal goes by the caret's line alone.
        host.editor().setCursorPosition(2, 3);
        host.action("RemoveBookmarks")->trigger();
        QVERIFY(marks->picturesOn(2).isEmpty());
        QCOMPARE(marks->picturesOn(3), QList<int>{2});   // other lines keep theirs
        // The counter stands one above the number of slots handed out: four marks give 5 here, and
        // the 255 marks of the next test give 256.
        QCOMPARE(marks->counter(), 5);                    // removed marks keep their slots
    }

    void markTableFillsUp()
    {
        SmallCommandsHost host;
        host.editor().setText(lines(3));
        Bookmarks *marks = &host.bookmarks();
        for (int i = 0; i < 255; ++i)
            QVERIFY(marks->addmark(i % 2, 0));
        QCOMPARE(marks->counter(), 256);
        QVERIFY(!marks->addmark(2, 1));    // all 255 in place: refused
        marks->removeMarksOn(1);           // frees the slots of line 2's marks
        QVERIFY(marks->addmark(2, 1));     // and one is used again
        QCOMPARE(marks->picturesOn(2), QList<int>{1});
    }

    void toInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::addRow("digits") << "12" << true << 12;
        QTest::addRow("leading spaces and sign") << "  -7" << true << -7;
        QTest::addRow("plus") << "+3" << true << 3;
        QTest::addRow("dollar hex") << "$1F" << true << 31;
        QTest::addRow("0x hex") << "0x10" << true << 16;
        QTest::addRow("x hex") << "xff" << true << 255;
        // Hexadecimal input may fill all 32 bits and is then read as a signed int, whereas decimal
        // 2147483648, one above the largest int, is refused.
        QTest::addRow("hex wraps") << "$FFFFFFFF" << true << -1;
        QTest::addRow("largest") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int literal.
        QTest::addRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::addRow("out of range") << "2147483648" << false << 0;
        QTest::addRow("letters after digits") << "12ab" << false << 0;
        QTest::addRow("trailing space") << "12 " << false << 0;
        QTest::addRow("empty") << "" << false << 0;
        QTest::addRow("sign alone") << "-" << false << 0;
        QTest::addRow("dollar alone") << "$" << false << 0;
        // An Arabic-Indic three, which QChar::isDigit() accepts; a parser relying on that test
        // would let it through.
        QTest::addRow("non-ASCII digit") << "\u0663" << false << 0;
    }

    void toInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const auto result = SmallCommands::toInteger(text);
        QCOMPARE(result.has_value(), ok);
        // A refused text gives an empty optional, which must not be dereferenced; the value column
        // is a mere filler in those rows.
        if (ok)
            QCOMPARE(*result, value);
    }

    void goToLine_data()
    {
        QTest::addColumn<QString>("answer");   // "<cancel>" cancels the input box
        QTest::addColumn<int>("line");         // 0: an error box, the caret stays
        QTest::addRow("a line") << "7" << 7;
        QTest::addRow("zero goes to line 1") << "0" << 1;
        QTest::addRow("past the end goes to the last line") << "9999" << 40;
        QTest::addRow("hexadecimal") << "$1F" << 31;
        QTest::addRow("cancel goes to line 1") << "<cancel>" << 1;
        QTest::addRow("digits then letters") << "12ab" << 0;
        QTest::addRow("empty") << "" << 0;
    }

    void goToLine()
    {
        QFETCH(QString, answer);
        QFETCH(int, line);
        SmallCommandsHost host;
        host.editor().setText(lines(40));
        // The selection on the fifth line gives both outcomes something to show: a jump must clear
        // it, a refused answer must leave it and the caret alone.
        host.editor().setSelection(4, 0, 4, 3);
        QString caption, prompt, proposed;
        host.bsSkinInputDialog1().setResponder([&](const QString &c, const QString &p, QString &value) {
            caption = c;
            prompt = p;
            proposed = value;
            if (answer == "<cancel>")
                return false;
            value = answer;
            return true;
        });
        QStringList errors;
        host.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            errors << text;
            return SkinMessage::Ok;
        });
        host.action("GoToLine1")->trigger();
        QCOMPARE(caption, QString("Go To Line"));
        QCOMPARE(prompt, QString("Line :"));
        QCOMPARE(proposed, QString("1"));
        if (line == 0) {
            QCOMPARE(errors, QStringList{"ERROR : '" + answer + "' is not a valid integer"});
            QVERIFY(host.editor().hasSelectedText());
            QCOMPARE(caretLine(host), 5);
        } else {
            QVERIFY(errors.isEmpty());
            QCOMPARE(caretLine(host), line);
            QVERIFY(!host.editor().hasSelectedText());
            int l = 0, column = 0;
            host.editor().caretLineColumn(&l, &column);
            QCOMPARE(column, 1);
        }
    }

    void changeCase()
    {
        SmallCommandsHost host;
        host.editor().setText("Mixed \u00e9t\u00e9 Text");
        host.editor().setSelStart(0);
        host.editor().setSelEnd(9);
        host.action("ToUpperCase1")->trigger();
        // Positions 0 to 9 cover "Mixed été". ASCII letters change and é does not, so the t
        // between the two becomes T. The caret is left where the selection ended, at 9.
        QCOMPARE(host.editor().text(), QString("MIXED \u00e9T\u00e9 Text"));
        QVERIFY(!host.editor().hasSelectedText());
        QCOMPARE(host.editor().selStart(), qint64(9));
        host.editor().selectAll();
        host.action("ToLowerCase1")->trigger();
        QCOMPARE(host.editor().text(), QString("mixed \u00e9t\u00e9 text"));
        host.action("ToUpperCase1")->trigger();   // nothing selected: nothing changes
        QCOMPARE(host.editor().text(), QString("mixed \u00e9t\u00e9 text"));
    }

    // selStart and selEnd count characters, not UTF-8 bytes: behind "café" the caret is at 4
    // although the text takes 5 bytes. In rows without | markers both are equal, at the end of the
    // inserted text.
    void insertFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        // The markers stand at 1 and 3; with the first one gone the second moves to 2, so "b" is
        // selected from 1 to 2.
        QTest::addRow("markers select") << QByteArray("a|b|c") << "abc" << 1 << 2;
        QTest::addRow("final ; dropped") << QByteArray("echo 1;") << "echo 1" << 6 << 6;
        QTest::addRow("8-bit text") << QByteArray("caf\xe9") << "caf\u00e9" << 4 << 4;
        QTest::addRow("8-bit text, windows-1252 quotes") << QByteArray("\x93q\x94") << "\u201cq\u201d" << 3 << 3;
        // Byte F0 is П in KOI8-R but ð in windows-1252, so this row shows which set was used. The
        // tag has 21 characters, hence the caret at 22.
        QTest::addRow("8-bit text in the set it declares") << QByteArray("<meta charset=koi8-r>\xf0")
                                                           << "<meta charset=koi8-r>\u041f" << 22 << 22;
        // A byte order mark names the form and is not part of the text.
        QTest::addRow("UTF-16LE with its mark") << QByteArray("\xff\xfeh\0\xe9\0|\0\xac\x20|\0\r\0\n\0x\0", 18)
                                                << "h\u00e9\u20ac\r\nx" << 2 << 3;
        // The size must be given because the literal contains NUL bytes: 2 for the mark and 16 for
        // eight units make 18.
        QTest::addRow("UTF-16BE with its mark") << QByteArray("\xfe\xff\0h\0\xe9\0|\x20\xac\0|\0\r\0\n\0x", 18)
                                                << "h\u00e9\u20ac\r\nx" << 2 << 3;
        QTest::addRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbfh\xc3\xa9\xe2\x82\xac") << "h\u00e9\u20ac" << 3 << 3;
        QTest::addRow("UTF-8") << QByteArray("h\xc3\xa9\xe2\x82\xac") << "h\u00e9\u20ac" << 3 << 3;
        QTest::addRow("Latin-1 with a NUL byte") << QByteArray("h\xe9\0x", 4) << QString::fromUtf8("h\xc3\xa9\0x", 5) << 4 << 4;
    }

    void insertFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, inserted);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        SmallCommandsHost host;
        host.editor().setText("");
        const QString file = makeFile("insert.txt", content);
        host.document().OpenDialog()->setResponder([&](FileDialog &) { return file; });
        host.action("InsertFile1")->trigger();
        QCOMPARE(wholeText(host.editor()), inserted);
        QCOMPARE(host.editor().selStart(), qint64(selStart));
        QCOMPARE(host.editor().selEnd(), qint64(selEnd));
        // Inserting is not opening: the document keeps its untitled name.
        QCOMPARE(host.document().FileName(), Document::untitled());
    }

    void insertFileOfBrokenUtf16IsAnError_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Five bytes: the mark, a whole unit for h and half a unit for i.
        QTest::addRow("a unit cut short") << QByteArray("\xff\xfeh\0i", 5);
        // D83D is the first half of a surrogate pair, but a plain i follows in place of the second
        // half. The byte count is even, so checking the length alone would not find this.
        QTest::addRow("a lone surrogate") << QByteArray("\xff\xfeh\0\x3d\xd8i\0", 8);
    }

    void insertFileOfBrokenUtf16IsAnError()
    {
        SmallCommandsHost host;
        // Text already in the editor shows that a failed decoding neither inserts a part nor
        // clears anything.
        host.editor().setText("kept");
        QFETCH(QByteArray, content);
        const QString file = makeFile("broken.txt", content);
        host.document().OpenDialog()->setResponder([&](FileDialog &) { return file; });
        QStringList errors;
        host.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            errors << text;
            return SkinMessage::Ok;
        });
        host.action("InsertFile1")->trigger();
        QCOMPARE(errors, QStringList{"Cannot insert file \"" + file + "\". It is not valid UTF-16LE text."});
        QCOMPARE(host.editor().text(), QString("kept"));
    }

    void rtfReader()
    {
        QFile f(QStringLiteral(VELTRANO_SOURCE_DIR "/tests/editing/data/sample.rtf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        QVERIFY(RtfReader::isRtf(rtf));
        // The reader passes the | markers and the ; through as plain text. It is Insert File,
        // further down, that turns the markers into the selection of "here".
        QCOMPARE(RtfReader::plainText(rtf),
                 QString("Caf\u00e9 bold text\r\nSecond line with \u20acuro, {braces} and a tab\tend|here|;\r\n"));
        // Through Insert File the RTF text is a template like any other.
        SmallCommandsHost host;
        host.editor().setText("");
        host.document().OpenDialog()->setResponder([&](FileDialog &) { return f.fileName(); });
        host.action("InsertFile1")->trigger();
        QVERIFY(host.editor().text().startsWith("Caf\u00e9 bold text\r\nSecond line"));
        QCOMPARE(host.editor().selectedText(), QString("here"));
    }
};

// The class is defined in a .cpp and uses Q_OBJECT, so its moc output has to be included below,
// after the class definition.
QTEST_MAIN(tst_SmallCommands)
#include "tst_SmallCommands.moc"
