#include "EditorFixture.h"

// The editor's positions and text: character indexes, line breaks, UTF-8 checks and positions
// exact along long lines.
class tst_Editor : public EditorFixture
{
    Q_OBJECT

private slots:
    void charIndexes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("index");
        // "ab" + break + "c\xc3\xa9d": the index of 'd' is 2 + 2 + 2 = 6 in every style.
        QTest::addRow("CR LF, start") << QByteArray("ab\r\nc\xc3\xa9" "d") << 0 << 0;
        QTest::addRow("CR LF, after break") << QByteArray("ab\r\nc\xc3\xa9" "d") << 4 << 4;
        QTest::addRow("CR LF, after multi-byte") << QByteArray("ab\r\nc\xc3\xa9" "d") << 7 << 6;
        QTest::addRow("LF, after break") << QByteArray("ab\nc\xc3\xa9" "d") << 3 << 4;
        QTest::addRow("LF, after multi-byte") << QByteArray("ab\nc\xc3\xa9" "d") << 6 << 6;
        QTest::addRow("CR, after multi-byte") << QByteArray("ab\rc\xc3\xa9" "d") << 6 << 6;
        QTest::addRow("LF, third line") << QByteArray("a\nb\nc") << 4 << 6;
        // An 8-bit file is edited as UTF-8: its 'd' lies a byte further on, one character further.
        QTest::addRow("8-bit text, byte per character") << QByteArray("ab\nc\xe9" "d") << 6 << 6;
        QTest::addRow("end of text") << QByteArray("x\ny") << 3 << 4;
    }

    void charIndexes()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, pos);
        QFETCH(int, index);
        Editor editor;
        load(editor, text);
        QCOMPARE(editor.charIndexFromPosition(pos), qint64(index));
        QCOMPARE(editor.positionFromCharIndex(index), qint64(pos));
    }

    // Typing changes no marker and no fold level: the serial moves all the same.
    void changeSerialMovesWithTyping()
    {
        Editor editor;
        load(editor, "abc");
        const quint64 loaded = editor.changeSerial();
        QTest::keyClick(&editor, Qt::Key_X);
        QCOMPARE(editor.text(), QStringLiteral("xabc"));
        const quint64 typed = editor.changeSerial();
        QVERIFY(typed != loaded);
        QTest::keyClick(&editor, Qt::Key_Delete);
        QVERIFY(editor.changeSerial() != typed);
    }

    void indexInsideLineBreakLandsOnALineEdge()
    {
        Editor editor;
        load(editor, "ab\ncd\n");
        // Index 3 is the second half of the first break (it counts two): the end of the line.
        QCOMPARE(editor.positionFromCharIndex(3), qint64(2));
        QCOMPARE(editor.positionFromCharIndex(4), qint64(3));
        QCOMPARE(editor.positionFromCharIndex(100), editor.length());
    }

    void normalizeLineBreaks()
    {
        Editor editor;
        load(editor, "x\n");
        QCOMPARE(editor.normalizeLineBreaks("a\r\nb\rc\nd"), QByteArray("a\nb\nc\nd"));
        load(editor, "x\r\n");
        QCOMPARE(editor.normalizeLineBreaks("a\r\nb\rc\nd"), QByteArray("a\r\nb\r\nc\r\nd"));
    }

    void lineBreakCounter_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("split");
        QTest::addColumn<QString>("counts");   // crlf/lf/cr
        QTest::addRow("CR LF split across chunks") << QByteArray("a\r\nb") << 2 << "1/0/0";
        QTest::addRow("lone CR at a chunk end") << QByteArray("a\rb") << 2 << "0/0/1";
        QTest::addRow("CR at the very end") << QByteArray("a\r") << 2 << "0/0/1";
        QTest::addRow("CR CR LF") << QByteArray("\r\r\n") << 1 << "1/0/1";
        QTest::addRow("LF CR") << QByteArray("\n\r") << 1 << "0/1/1";
        QTest::addRow("NUL is not a break") << QByteArray("a\0b\n", 4) << 1 << "0/1/0";
    }

    void lineBreakCounter()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, split);
        QFETCH(QString, counts);
        LineBreakCounter counter;
        counter.feed(bytes.constData(), size_t(split));
        counter.feed(bytes.constData() + split, size_t(bytes.size() - split));
        counter.finish();
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(counter.crlf()).arg(counter.lf()).arg(counter.cr()), counts);
    }

    void utf8Validator_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addRow("ASCII") << QByteArray("plain text, long enough for the fast path") << true;
        QTest::addRow("two, three and four bytes") << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80") << true;
        QTest::addRow("Latin-1 byte") << QByteArray("caf\xe9") << false;
        QTest::addRow("overlong slash") << QByteArray("\xc0\xaf") << false;
        QTest::addRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
        QTest::addRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::addRow("truncated at the end") << QByteArray("ok\xe2\x82") << false;
    }

    void utf8Validator()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        // Every split point must give the same answer as one chunk.
        for (int split = 0; split <= bytes.size(); ++split) {
            Utf8Validator v;
            v.feed(bytes.constData(), size_t(split));
            v.feed(bytes.constData() + split, size_t(bytes.size() - split));
            QCOMPARE(v.valid(), valid);
        }
    }

    // Where the editor puts each character of a line of plain ASCII is where Qt's own layout of the
    // same text in the same font puts it, in a fixed-pitch font (measured by multiplying) and in a
    // proportional one with kerning pairs (laid out).
    void asciiPositionsMatchTheTextLayout_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addRow("fixed pitch") << QStringLiteral("DejaVu Sans Mono");
        QTest::addRow("proportional") << QStringLiteral("DejaVu Sans");
    }

    void asciiPositionsMatchTheTextLayout()
    {
        QFETCH(QString, family);
        using B = QsciScintillaBase;
        Editor editor;
        editor.resize(1200, 200);
        editor.SendScintilla(B::SCI_STYLESETFONT, B::STYLE_DEFAULT, family.toLatin1().constData());
        editor.SendScintilla(B::SCI_STYLESETSIZE, B::STYLE_DEFAULT, 13);
        editor.SendScintilla(B::SCI_STYLECLEARALL);
        const QByteArray text = "AVAV To Ty WAVE {x:1}, fi ffl -> != ~!@#$%^&*()_+";
        load(editor, text);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QFont font(family);
        font.setPointSizeF(13);
        QTextLayout layout(QString::fromLatin1(text), font, editor.viewport());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const auto x = [&](int pos) {
            return double(editor.SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(pos)));
        };
        // The editor answers in whole pixels, cut towards its left.
        for (int i = 1; i <= text.size(); ++i)
            QVERIFY2(std::abs(x(i) - x(0) - std::floor(line.cursorToX(i))) <= 1.0,
                     qPrintable(QStringLiteral("at %1: %2 against %3").arg(i).arg(x(i) - x(0)).arg(line.cursorToX(i))));
    }

    // A single line far wider than 2^24 pixels, where a float position can no longer hold every
    // pixel: next to its end, each character still starts one character's width after the last.
    void positionsStayExactFarAlongALongLine()
    {
        using B = QsciScintillaBase;
        Editor editor;
        editor.resize(800, 200);
        editor.SendScintilla(B::SCI_STYLESETFONT, B::STYLE_DEFAULT, "DejaVu Sans Mono");
        // A size whose character width is far from the 4 pixels a float steps by past 2^25.
        const QByteArray hundred(100, 'a');
        double width = 0;
        for (int size = 30; size < 60; ++size) {
            editor.SendScintilla(B::SCI_STYLESETSIZE, B::STYLE_DEFAULT, size);
            width = editor.SendScintilla(B::SCI_TEXTWIDTH, B::STYLE_DEFAULT, hundred.constData()) / 100.0;
            if (std::fmod(width, 4.0) > 1.2 && std::fmod(width, 4.0) < 2.8)
                break;
        }
        editor.SendScintilla(B::SCI_STYLECLEARALL);
        const qint64 length = qint64((1 << 25) / width) + 1000;
        load(editor, QByteArray(length, 'a'));
        editor.show();
        editor.SendScintilla(B::SCI_GOTOPOS, static_cast<unsigned long>(length));
        const auto x = [&](qint64 pos) {
            return double(editor.SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(pos)));
        };
        const qint64 from = length - 200;
        for (qint64 pos = from; pos < from + 100; ++pos)
            QVERIFY2(std::abs(x(pos + 1) - x(pos) - width) < 1.0,
                     qPrintable(QStringLiteral("%1 to %2 at %3").arg(x(pos)).arg(x(pos + 1)).arg(pos)));
        // The width of a hundred characters comes in whole pixels, and so do both ends.
        QVERIFY(std::abs(x(from + 100) - x(from) - 100 * width) < 2.0);
    }
};

QTEST_MAIN(tst_Editor)
#include "tst_Editor.moc"
#include "moc_EditorFixture.cpp"
