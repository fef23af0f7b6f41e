/*
 * Each test loads raw bytes into a fresh Editor, asks QAccessible for the editor's interface, and
 * compares its answers with offsets worked out by hand or with a QString of the same text. The
 * pointer is fetched once per test and kept across typing, reloads and mode switches, so an answer
 * left over from an earlier state of the document would fail. The two _data methods fill tables
 * whose rows Qt Test feeds one at a time to the test of the same name. Edits and selections go in
 * through the interface as well as through keys and Editor calls, and the results are read back
 * from the other side.
 */
#include "editing/Editor.h"

#include "TestSupport.h"

#include <QAccessible>
#include <QtTest>

// What a screen reader reads of the editor: the text interface answers in UTF-16 offsets (what
// Qt's accessibility counts in), whatever the bytes, line breaks and code page of the document.
class tst_EditorAccessible : public QObject
{
    Q_OBJECT

    static QAccessibleTextInterface *textOf(Editor &editor)
    {
        // Qt owns and caches the returned interface and drops it with the widget, so callers must
        // not delete it or use it after the editor is gone.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&editor);
        return iface ? iface->textInterface() : nullptr;
    }

    static QAccessibleEditableTextInterface *editableTextOf(Editor &editor)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&editor);
        return iface ? iface->editableTextInterface() : nullptr;
    }

private slots:
    void announcedAsEditableMultiLineText()
    {
        Editor editor;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&editor);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().editable);
        QVERIFY(iface->state().multiLine);
        QVERIFY(iface->textInterface());
        QVERIFY(iface->editableTextInterface());
        // The interface is not fetched again: the state must be worked out at the time of the
        // call, not when the interface was created.
        editor.setReadOnly(true);
        QVERIFY(iface->state().readOnly);
        QVERIFY(!iface->state().editable);
    }

    void textIsTheDocumentAsAString_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addRow("empty") << QByteArray() << 0;
        QTest::addRow("CR LF counts two") << QByteArray("ab\r\ncd") << 6;
        QTest::addRow("LF") << QByteArray("ab\ncd\n") << 6;
        QTest::addRow("CR") << QByteArray("ab\rcd") << 5;
        // Ten bytes make seven units: four for the word, two for CR LF and one for the three-byte
        // character.
        QTest::addRow("multi-byte is one") << QByteArray("caf\xc3\xa9\r\n\xe2\x82\xac") << 7;
        // The units are 1 + 2 + 1, then 2 for CR LF, 2 for the second pair and 2 for the last CR
        // LF, ten in all. The literal is split before b because b is a hex digit and would be read
        // as part of the escape.
        QTest::addRow("non-BMP is a surrogate pair")
            << QByteArray("a\xf0\x9f\x98\x80" "b\r\n\xf0\x90\x8d\x88\r\n") << 10;
        QTest::addRow("8-bit text, Latin-1 character per unit") << QByteArray("caf\xe9\r\n\xff!") << 8;
    }

    // Every range of offsets gives the same units as the document held in a QString.
    void textIsTheDocumentAsAString()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        Editor editor;
        TestSupport::loadBytes(editor, bytes);
        // A file that is not UTF-8 reads as Latin-1.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoder works only when its result is turned into a QString, so this must come
        // before hasError() is asked.
        const QString decoded = utf8(bytes);
        const QString expected = utf8.hasError() ? QString::fromLatin1(bytes) : decoded;
        // Checks the row's hand-counted number against Qt's own decoding before the editor is
        // measured by it.
        QCOMPARE(expected.size(), count);
        QAccessibleTextInterface *text = textOf(editor);
        QVERIFY(text);
        QCOMPARE(text->characterCount(), count);
        // An end of -1 stands for the end of the text.
        QCOMPARE(text->text(0, -1), expected);
        for (int i = 0; i <= count; ++i) {
            // A range may not begin or end between the halves of a pair. In the non-BMP row offset
            // 2 is the low half of the first pair, so both loops pass over it.
            if (i < count && expected[i].isLowSurrogate())
                continue;
            for (int j = i; j <= count; ++j) {
                if (j < count && expected[j].isLowSurrogate())
                    continue;
                QCOMPARE(text->text(i, j), expected.mid(i, j - i));
            }
        }
    }

    void offsetsFollowTypingAndCodePageChanges()
    {
        Editor editor;
        TestSupport::loadBytes(editor, "x\r\ny");
        QAccessibleTextInterface *text = textOf(editor);
        QCOMPARE(text->characterCount(), 4);
        editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        // The \n goes in as CR LF, the document's line break, so the insertion adds 2 + 2 + 1
        // units to the 4 already there. That gives 9, with the line break starting at 6.
        editor.InsertPlainText(QString::fromUtf8("\xf0\x9f\x98\x80\n\xc3\xa9"));
        QCOMPARE(text->characterCount(), 9);
        QCOMPARE(text->text(6, 9), QString::fromUtf8("\r\n\xc3\xa9"));
        QCOMPARE(text->cursorPosition(), 9);
        // 8-bit and back: each byte one unit, then characters again.
        editor.setUnicodeMode(false);
        // In 8-bit mode the same document counts 12 units: 4 bytes loaded, then 4 + 2 + 2 typed.
        // Any offset mapping kept from before the switch would still say 9.
        QCOMPARE(text->characterCount(), int(editor.length()));
        editor.setUnicodeMode(true);
        QCOMPARE(text->characterCount(), 9);
        // Replacing the whole document must also reset the count: four bytes, two characters.
        TestSupport::loadBytes(editor, "\xc3\xa9\xc3\xa9");
        QCOMPARE(text->characterCount(), 2);
    }

    void caretOffsetFollowsTheKeys()
    {
        Editor editor;
        // Lines start at offsets 0, 12 ("first line" + CR LF) and 20 ("s\xc3\xa9" + pair + "nd" + CR LF).
        TestSupport::loadBytes(editor, "first line\r\ns\xc3\xa9\xf0\x9f\x98\x80nd\r\nthird");
        QAccessibleTextInterface *text = textOf(editor);
        QCOMPARE(text->cursorPosition(), 0);
        QTest::keyClick(&editor, Qt::Key_Down);
        QCOMPARE(text->cursorPosition(), 12);
        QTest::keyClick(&editor, Qt::Key_End);
        // The line holds six units, s, é, two for the pair, n and d, so its end is 12 + 6, in
        // front of the CR LF.
        QCOMPARE(text->cursorPosition(), 18);
        QTest::keyClick(&editor, Qt::Key_Left);
        QTest::keyClick(&editor, Qt::Key_Left);
        QCOMPARE(text->cursorPosition(), 16);   // after the pair
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(text->cursorPosition(), 25);

        text->setCursorPosition(16);
        // The editor counts its caret in bytes: 12 for the first line, 1 for s, 2 for é and 4 for
        // the pair make 19, where the interface says 16.
        QCOMPARE(editor.caretPosition(), qint64(12 + 1 + 2 + 4));
        text->setCursorPosition(15);   // inside the pair: its start
        QCOMPARE(editor.caretPosition(), qint64(12 + 1 + 2));
        QCOMPARE(text->cursorPosition(), 14);
    }

    void selections()
    {
        Editor editor;
        TestSupport::loadBytes(editor, "first line\r\ns\xc3\xa9\xf0\x9f\x98\x80nd\r\nthird");
        QAccessibleTextInterface *text = textOf(editor);
        QCOMPARE(text->selectionCount(), 0);
        QTest::keyClick(&editor, Qt::Key_Down);
        QTest::keyClick(&editor, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1, end = -1;
        // Both ends are offsets into the document, not into the line, and the end is exclusive.
        text->selection(0, &start, &end);
        QCOMPARE(start, 12);
        QCOMPARE(end, 18);
        QCOMPARE(text->text(start, end), QString::fromUtf8("s\xc3\xa9\xf0\x9f\x98\x80nd"));

        text->setSelection(0, 6, 10);
        QCOMPARE(editor.selectedText(), QStringLiteral("line"));
        // The caret goes to the second offset given, the end of the selection.
        QCOMPARE(text->cursorPosition(), 10);
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        QVERIFY(!editor.hasSelectedText());
        // start still holds 12 from the earlier call, so the -1 below proves that asking for a
        // selection that does not exist writes to it.
        text->selection(0, &start, &end);
        QCOMPARE(start, -1);
        text->addSelection(0, 5);
        QCOMPARE(editor.selectedText(), QStringLiteral("first"));
        // A second one, as a screen reader adds it: the editor then holds both.
        text->addSelection(20, 25);
        QCOMPARE(text->selectionCount(), 2);
        // Selections are numbered from 0, so index 1 is the one added last.
        text->selection(1, &start, &end);
        QCOMPARE(text->text(start, end), QStringLiteral("third"));
    }

    void segments_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // Lines [0, 15) [15, 25) [25, 29).
        const QByteArray code("int foo(bar);\r\n  x = 1;\r\nlast");
        // Boundary types travel through the table as plain ints, and segments() casts them back.
        const int line = QAccessible::LineBoundary, word = QAccessible::WordBoundary, chr = QAccessible::CharBoundary;
        QTest::addRow("line at") << code << 3 << line << "at" << "int foo(bar);\r\n" << 0 << 15;
        QTest::addRow("line at its start") << code << 15 << line << "at" << "  x = 1;\r\n" << 15 << 25;
        // Offset 14 lies between CR and LF. The line break belongs to the line it ends, so the
        // answer is still the first line.
        QTest::addRow("line at its CR LF") << code << 14 << line << "at" << "int foo(bar);\r\n" << 0 << 15;
        // Offset 29 equals the character count. It is a valid position and belongs to the last
        // line.
        QTest::addRow("line at the end") << code << 29 << line << "at" << "last" << 25 << 29;
        QTest::addRow("line before") << code << 20 << line << "before" << "int foo(bar);\r\n" << 0 << 15;
        QTest::addRow("line after") << code << 3 << line << "after" << "  x = 1;\r\n" << 15 << 25;
        // A segment that does not exist gives an empty string with both ends -1. An existing but
        // empty one, such as the empty last line below, gives its real offset twice.
        QTest::addRow("no line before the first") << code << 2 << line << "before" << "" << -1 << -1;
        QTest::addRow("no line after the last") << code << 27 << line << "after" << "" << -1 << -1;
        QTest::addRow("empty last line") << QByteArray("a\nb\n") << 4 << line << "at" << "" << 4 << 4;
        QTest::addRow("line before the empty last") << QByteArray("a\nb\n") << 4 << line << "before" << "b\n" << 2 << 4;
        QTest::addRow("sentence is the line") << code << 18 << int(QAccessible::SentenceBoundary) << "at"
                                              << "  x = 1;\r\n" << 15 << 25;
        QTest::addRow("paragraph is the line") << code << 18 << int(QAccessible::ParagraphBoundary) << "at"
                                               << "  x = 1;\r\n" << 15 << 25;
        QTest::addRow("word at") << code << 5 << word << "at" << "foo" << 4 << 7;
        QTest::addRow("word at its start") << code << 4 << word << "at" << "foo" << 4 << 7;
        QTest::addRow("space between words") << code << 3 << word << "at" << " " << 3 << 4;
        // The segment before is the neighbour of the one holding the offset, whatever it contains:
        // offset 5 is in foo, [4, 7), so the answer is the space and not int.
        QTest::addRow("word before") << code << 5 << word << "before" << " " << 3 << 4;
        // Punctuation, spaces and the line break between two words make one segment.
        QTest::addRow("word after") << code << 9 << word << "after" << ");\r\n" << 11 << 15;
        // The separator run reaches from behind x at 17 to the 1 at 21. Such a run also stops with
        // its line: the row above ends at 15, although two more spaces stand before x.
        QTest::addRow("word on a later line") << code << 19 << word << "at" << " = " << 18 << 21;
        // In bytes au would start at 6, because é takes two. Offset 5 finds it only if units are
        // counted.
        QTest::addRow("word after a multi-byte one") << QByteArray("caf\xc3\xa9 au lait") << 5 << word << "at"
                                                     << "au" << 5 << 7;
        QTest::addRow("multi-byte word") << QByteArray("caf\xc3\xa9 au lait") << 2 << word << "at"
                                         << QString::fromUtf8("caf\xc3\xa9") << 0 << 4;
        // At the very end there is no word to stand on, so the segment is empty, whereas a line
        // query at 29 still returns the last line.
        QTest::addRow("word at the end") << code << 29 << word << "at" << "" << 29 << 29;
        QTest::addRow("word before the end") << code << 29 << word << "before" << "last" << 25 << 29;
        const QByteArray pair("a\xf0\x9f\x98\x80" "b");
        QTest::addRow("character") << pair << 0 << chr << "at" << "a" << 0 << 1;
        QTest::addRow("surrogate pair") << pair << 1 << chr << "at" << QString::fromUtf8("\xf0\x9f\x98\x80") << 1 << 3;
        // Offset 2 is the low half of the pair; the answer widens to the whole character, [1, 3).
        QTest::addRow("inside a surrogate pair") << pair << 2 << chr << "at" << QString::fromUtf8("\xf0\x9f\x98\x80")
                                                 << 1 << 3;
        QTest::addRow("character after a pair") << pair << 1 << chr << "after" << "b" << 3 << 4;
        QTest::addRow("character before b") << pair << 3 << chr << "before" << QString::fromUtf8("\xf0\x9f\x98\x80")
                                            << 1 << 3;
        QTest::addRow("no character at the end") << pair << 4 << chr << "at" << "" << 4 << 4;
        // The text has 4 units, so 4 is the last valid offset and 5 is answered like a missing
        // segment.
        QTest::addRow("out of range") << pair << 5 << chr << "at" << "" << -1 << -1;
    }

    void segments()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, where);
        QFETCH(QString, expected);
        QFETCH(int, start);
        QFETCH(int, end);
        Editor editor;
        TestSupport::loadBytes(editor, bytes);
        QAccessibleTextInterface *text = textOf(editor);
        const auto type = QAccessible::TextBoundaryType(boundary);
        // -2 is neither an offset nor the -1 of a missing segment, so an end that the call leaves
        // unwritten fails the comparison.
        int gotStart = -2, gotEnd = -2;
        const QString got = where == QLatin1String("at")       ? text->textAtOffset(offset, type, &gotStart, &gotEnd)
                            : where == QLatin1String("before") ? text->textBeforeOffset(offset, type, &gotStart, &gotEnd)
                                                               : text->textAfterOffset(offset, type, &gotStart, &gotEnd);
        QCOMPARE(got, expected);
        QCOMPARE(gotStart, start);
        QCOMPARE(gotEnd, end);
    }

    void editingThroughTheInterfaceIsOneUndoStepEach()
    {
        Editor editor;
        TestSupport::loadBytes(editor, "\xc3\xa9t\xc3\xa9\r\nhiver");
        QAccessibleEditableTextInterface *edit = editableTextOf(editor);
        QVERIFY(edit);
        edit->insertText(3, QStringLiteral(" x\ny"));   // a line break of the document's style
        QCOMPARE(editor.text(), QString::fromUtf8("\xc3\xa9t\xc3\xa9 x\r\ny\r\nhiver"));
        // The first three units are five bytes, since each é takes two.
        edit->deleteText(0, 3);
        QCOMPARE(editor.text(), QString::fromUtf8(" x\r\ny\r\nhiver"));
        // hiver now starts at 7: space, x, CR LF, y and CR LF come before it.
        edit->replaceText(7, 12, QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
        QCOMPARE(editor.text(), QString::fromUtf8(" x\r\ny\r\n\xc3\xa9t\xc3\xa9"));
        // One undo brings hiver back whole, so the removal and the insertion behind replaceText()
        // form a single step. The two undos further down take back the deletion and the first
        // insertion.
        editor.undo();
        QCOMPARE(editor.text(), QString::fromUtf8(" x\r\ny\r\nhiver"));
        editor.undo();
        editor.undo();
        QCOMPARE(editor.text(), QString::fromUtf8("\xc3\xa9t\xc3\xa9\r\nhiver"));
        editor.setReadOnly(true);
        // A read-only document must refuse edits made through the interface too, and the text
        // stays as it was.
        edit->insertText(0, QStringLiteral("no"));
        QCOMPARE(editor.text(), QString::fromUtf8("\xc3\xa9t\xc3\xa9\r\nhiver"));
    }

    void pointsAndCharactersMeet()
    {
        Editor editor;
        // The literal is split before c and f, which are hex digits and would otherwise join the
        // escapes.
        TestSupport::loadBytes(editor, "ab\xf0\x9f\x98\x80" "cd\r\n\xc3\xa9" "f");
        editor.resize(400, 200);
        editor.show();
        // Rectangles and hit tests depend on the window being laid out on screen, so the test
        // waits for it to be shown.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QAccessibleTextInterface *text = textOf(editor);
        // Left out are 3, the low half of the pair, and 6 and 7, the CR LF; the offsets listed are
        // those where a character begins.
        for (int offset : {0, 1, 2, 4, 5, 8, 9}) {
            const QRect r = text->characterRect(offset);
            QVERIFY2(r.width() > 0 && r.height() > 0, qPrintable(QString::number(offset)));
            // The rectangle is in screen coordinates, as is the point asked about, so its centre
            // can be passed straight back.
            QCOMPARE(text->offsetAtPoint(r.center()), offset);
        }
        QVERIFY(text->characterRect(1).left() < text->characterRect(2).left());
        QVERIFY(text->characterRect(0).top() < text->characterRect(8).top());
        // The point is near the bottom right corner, beyond both short lines, and must give -1
        // rather than the nearest character. It is mapped to the screen first because the
        // interface does not take widget coordinates.
        QCOMPARE(text->offsetAtPoint(editor.viewport()->mapToGlobal(QPoint(390, 190))), -1);
    }
};

// Supplies a main() with the application object that widgets need. The .moc file has to be
// included after the class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(tst_EditorAccessible)
#include "tst_EditorAccessible.moc"
