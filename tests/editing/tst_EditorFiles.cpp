/*
 * Loads bytes into an editor, edits them where the case needs it, writes them to a QBuffer and
 * compares the result byte for byte. Input that is not valid UTF-8 is taken as eight bit and goes
 * back unchanged, until a character outside the code page turns the whole output into UTF-8. The
 * last test places Scintilla's gap by an insertion or deletion first, since the writer has to read
 * around it.
 */
#include "EditorFixture.h"

// The editor's loading and writing of files: not undoable, in their code page, written back byte
// for byte or as UTF-8 where the text needs it.
class tst_EditorFiles : public EditorFixture
{
    Q_OBJECT

private slots:
    void loadingIsNotUndoableAndSetsTheCodePage()
    {
        // The insertion gives the editor an undo history, so the check after the load shows that
        // loading drops it. A lone E9 before a line break is not valid UTF-8 and selects eight
        // bit; C3 A9 is the same letter in UTF-8.
        Editor editor;
        editor.insert("typed");
        load(editor, "caf\xe9\n");
        QVERIFY(!editor.isUndoAvailable());
        QVERIFY(!editor.isModified());
        QCOMPARE(editor.fileEncoding(), DocumentText::FileEncoding::EightBit);
        QCOMPARE(editor.text(), QString("caf\u00e9\n"));
        load(editor, "caf\xc3\xa9\n");
        QCOMPARE(editor.fileEncoding(), DocumentText::FileEncoding::Utf8);
        QVERIFY(editor.unicodeMode());
        editor.insert("x");
        QVERIFY(editor.isUndoAvailable());
    }

    void eightBitFileIsWrittenBackByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("sequential");
        QTest::addColumn<QString>("tail");   // the last characters of the text as shown
        QByteArray every;
        // CR and LF are left out and a single LF closes the run, 255 bytes in all: with a CR as
        // well, the text would mix break styles and could not come back byte for byte.
        for (int b = 0; b < 256; ++b) {
            if (b != '\r' && b != '\n')
                every += char(b);
        }
        every += '\n';
        const QByteArray ascii(200 * 1024, 'a');   // several read chunks when the size is not known
        QTest::addRow("every byte value") << every << false << QString("\u00fe\u00ff\n");
        QTest::addRow("not UTF-8 after chunks of ASCII") << ascii + "\n\xe9\n" << false << QString("a\n\u00e9\n");
        QTest::addRow("the same from a pipe") << ascii + "\n\xe9\n" << true << QString("a\n\u00e9\n");
        // E2 82 opens a three-byte UTF-8 sequence that the end of the data cuts off, so the last
        // two bytes alone decide for eight bit, and they are shown as two characters.
        QTest::addRow("UTF-8 cut short at the end, from a pipe") << ascii + "\n\xe2\x82" << true
                                                                 << QString("a\n\u00e2\u201a");
    }

    void eightBitFileIsWrittenBackByteForByte()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sequential);
        QFETCH(QString, tail);
        Editor editor;
        OneWayDevice pipe(bytes);
        QBuffer buffer(&bytes);
        QIODevice &device = sequential ? static_cast<QIODevice &>(pipe) : buffer;
        QVERIFY(device.open(QIODevice::ReadOnly));
        editor.loadFrom(device, 0);
        QCOMPARE(editor.fileEncoding(), DocumentText::FileEncoding::EightBit);
        QVERIFY(shownText(editor).endsWith(tail));
        QVERIFY(editor.fileEncodingHoldsText());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        editor.writeTo(out);
        // Only the row cut short lacks a final break, so only there is the output one LF longer
        // than the input.
        QByteArray expected = bytes;
        if (!expected.endsWith('\n'))
            expected += '\n';   // a saved file ends with a line break
        QCOMPARE(out.data(), expected);
    }

    void textBeyondTheCodePageIsWrittenAsUtf8()
    {
        Editor editor;
        load(editor, "caf\xe9\n");
        editor.setSelStart(4);
        editor.InsertPlainText(QString(" \u03a9"));
        QCOMPARE(editor.text(), QString("caf\u00e9 \u03a9\n"));
        QVERIFY(!editor.fileEncodingHoldsText());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        editor.writeTo(out);
        // The letter before the insertion changes too, from the one byte E9 to C3 A9: the encoding
        // is chosen for the whole file.
        QCOMPARE(out.data(), QByteArray("caf\xc3\xa9 \xce\xa9\n"));
        // Taken back, the text fits the file's code page again.
        editor.undo();
        QVERIFY(editor.fileEncodingHoldsText());
        QBuffer again;
        again.open(QIODevice::WriteOnly);
        editor.writeTo(again);
        QCOMPARE(again.data(), QByteArray("caf\xe9\n"));
    }

    // Writing reads the text on both sides of Scintilla's gap, wherever the last edit left it,
    // without moving it; breaks of another style are still written in the document's.
    void writingFollowsTheLastEdit_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("insert");
        QTest::addColumn<bool>("takeBack");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("asHeld");   // no break to convert: written straight from the text
        QTest::addRow("LF, edit inside") << QByteArray("ab\ncd\n") << 4 << QByteArray("X") << false << QByteArray("ab\ncXd\n") << true;
        QTest::addRow("LF, edit at the start") << QByteArray("ab\ncd") << 0 << QByteArray("X") << false << QByteArray("Xab\ncd\n") << true;
        QTest::addRow("LF, edit at the end") << QByteArray("ab\ncd") << 5 << QByteArray("X") << false << QByteArray("ab\ncdX\n") << true;
        // Position 3 lies between CR and LF. X goes in and out again, which leaves the text as
        // loaded but the gap inside the break; both halves must still be written as one CR LF.
        QTest::addRow("CR LF, gap inside a break") << QByteArray("ab\r\ncd") << 3 << QByteArray("X") << true << QByteArray("ab\r\ncd\r\n") << true;
        QTest::addRow("CR, edit inside") << QByteArray("ab\rcd\r") << 1 << QByteArray("X") << false << QByteArray("aXb\rcd\r") << true;
        QTest::addRow("LF put into CR LF text") << QByteArray("ab\r\ncd\r\n") << 1 << QByteArray("\n") << false << QByteArray("a\r\nb\r\ncd\r\n") << false;
        QTest::addRow("CR put into LF text") << QByteArray("ab\ncd\n") << 3 << QByteArray("\r") << false << QByteArray("ab\n\ncd\n") << false;
        // Megabytes written as they are before the CR turns up: the conversion goes on from there.
        QByteArray lines;
        // Fifteen digits and an LF make lines of 16 bytes, 196608 of them, 3 MB in all. The
        // insertion point below is 2621445, five bytes into a line and about 2.5 MB from the
        // start.
        for (int i = 0; i < (3 << 20) / 16; ++i)
            lines += QByteArray::number(100000000000000LL + i) + '\n';
        const int far = (5 << 19) + 5;
        QTest::addRow("CR LF put far into LF text") << lines << far << QByteArray("\r\n") << false
                                                     << QByteArray(lines).insert(far, '\n') << false;
        // The explicit lengths keep the zero bytes, at which a plain C string would end. X parts
        // the CR from the LF, and the mixed breaks come out as held, with no final break added.
        QTest::addRow("binary, kept as it is") << QByteArray("a\0b\r\nc\nd", 9) << 4 << QByteArray("X") << false << QByteArray("a\0b\rX\nc\nd", 10) << true;
    }

    void writingFollowsTheLastEdit()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, at);
        QFETCH(QByteArray, insert);
        QFETCH(bool, takeBack);
        QFETCH(QByteArray, written);
        QFETCH(bool, asHeld);
        Editor editor;
        load(editor, text);
        editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(at), insert.constData());
        if (takeBack)
            editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(at), long(insert.size()));
        // The gap lies behind inserted text, or where deleted text began: X put in at 4 leaves it
        // at 5, X put in at 3 and taken back leaves it at 3. Checking this first makes sure the
        // row tests the gap position it is meant for.
        const long gap = editor.SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION);
        QCOMPARE(gap, long(at + (takeBack ? 0 : insert.size())));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        editor.writeTo(out);
        QCOMPARE(out.data(), written);
        if (asHeld)
            QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION), gap);
    }
};

QTEST_MAIN(tst_EditorFiles)
#include "tst_EditorFiles.moc"
#include "moc_EditorFixture.cpp"
