#include "document/Highlighters.h"
#include "base/LineBreaks.h"
#include "editing/Editor.h"

#include "TestSupport.h"

#include <QClipboard>
#include <QPaintEvent>
#include <QScreen>
#include <Qsci/qsciprinter.h>
#include <QTextLayout>
#include <QtTest>

#include <cmath>

// The editor wrapper: character indexes (every line break two, a multi-byte character one),
// loading through the byte scanners, and styling bounded by the view in big documents.
class tst_Editor : public QObject
{
    Q_OBJECT

    // A device that cannot go back, like a pipe.
    class OneWayDevice : public QIODevice
    {
    public:
        explicit OneWayDevice(const QByteArray &bytes) : m_bytes(bytes) {}
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char *data, qint64 max) override
        {
            const qint64 n = std::min<qint64>(max, m_bytes.size() - m_at);
            std::memcpy(data, m_bytes.constData() + m_at, size_t(n));
            m_at += n;
            return n;
        }
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        QByteArray m_bytes;
        qint64 m_at = 0;
    };

    static void load(Editor &editor, const QByteArray &bytes) { TestSupport::loadBytes(editor, bytes); }
    // The whole text, NUL characters included.
    static QString shownText(const Editor &editor)
    {
        const auto *text = reinterpret_cast<const char *>(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        return QString::fromUtf8(text, editor.length());
    }

    static QByteArray pageUnit() { return "<p class=\"x\">Some text of the page</p>\n"; }
    // 4 MB of page text ending in a PHP block.
    static QByteArray bigPage()
    {
        QByteArray page;
        while (page.size() < 4 * 1024 * 1024)
            page += pageUnit();
        return page + "<?php\n$last = 1;\n?>\n";
    }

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

    void loadingIsNotUndoableAndSetsTheCodePage()
    {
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
        for (int b = 0; b < 256; ++b) {
            if (b != '\r' && b != '\n')
                every += char(b);
        }
        every += '\n';
        const QByteArray ascii(200 * 1024, 'a');   // several read chunks when the size is not known
        QTest::addRow("every byte value") << every << false << QString("\u00fe\u00ff\n");
        QTest::addRow("not UTF-8 after chunks of ASCII") << ascii + "\n\xe9\n" << false << QString("a\n\u00e9\n");
        QTest::addRow("the same from a pipe") << ascii + "\n\xe9\n" << true << QString("a\n\u00e9\n");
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
        QCOMPARE(out.data(), QByteArray("caf\xc3\xa9 \xce\xa9\n"));
        // Taken back, the text fits the file's code page again.
        editor.undo();
        QVERIFY(editor.fileEncodingHoldsText());
        QBuffer again;
        again.open(QIODevice::WriteOnly);
        editor.writeTo(again);
        QCOMPARE(again.data(), QByteArray("caf\xe9\n"));
    }

    void bigDocumentIsStyledAroundTheView()
    {
        // 4 MB of page text ending in a PHP block: jumping to the end lexes what is shown, not
        // the megabytes before it, and the shown PHP gets PHP styles.
        const QByteArray page = bigPage();
        const QByteArray unit = pageUnit();
        Highlighters highlighters;
        Editor editor;
        editor.setLexer(highlighters.lexer(0));
        editor.resize(600, 400);
        load(editor, page);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        const auto varPos = static_cast<unsigned long>(page.indexOf("$last"));
        QTRY_COMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, varPos)), 123);   // PHP variable
        // The middle of the document was skipped: still the default style there.
        const unsigned long middle = static_cast<unsigned long>((page.size() / 2 / unit.size()) * unit.size() + 1);   // the "p" of a tag
        QCOMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, middle)), 0);
        // Scrolling there lexes it.
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, middle);
        QTRY_COMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, middle)), 1);   // a tag
    }

    // A loaded document gets the lexer with its keywords and properties, as setting it does: a known
    // tag and an unknown one differ. Lexing is no change of the text: there is no folding to
    // compute, and the change serial stays.
    void loadedTextIsLexedAsAfterSettingTheLexer()
    {
        const QByteArray page = "<div>\n<p>x</p>\n<zork>y</zork>\n</div>\n";
        Highlighters highlighters;
        QByteArray folds;
        auto styles = [&](bool setAfterLoading) {
            Editor editor;
            editor.setLexer(highlighters.lexer(0));
            load(editor, page);
            if (setAfterLoading)
                editor.setLexer(highlighters.lexer(0));
            const quint64 serial = editor.changeSerial();
            editor.ensureStyled(0, editor.length());
            QByteArray result;
            for (qint64 pos = 0; pos < editor.length(); ++pos)
                result += char(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
            for (int line = 0; line < 4; ++line)
                folds += QByteArray::number(editor.SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line)), 16) + ' ';
            folds += editor.changeSerial() == serial ? "same serial " : "serial moved ";
            return result;
        };
        const QByteArray loaded = styles(false);
        QCOMPARE(loaded, styles(true));
        QVERIFY(loaded.at(page.indexOf("p>")) != loaded.at(page.indexOf("zork")));
        QCOMPARE(folds, QByteArray("400 400 400 400 same serial 400 400 400 400 same serial "));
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
        QTest::addRow("CR LF, gap inside a break") << QByteArray("ab\r\ncd") << 3 << QByteArray("X") << true << QByteArray("ab\r\ncd\r\n") << true;
        QTest::addRow("CR, edit inside") << QByteArray("ab\rcd\r") << 1 << QByteArray("X") << false << QByteArray("aXb\rcd\r") << true;
        QTest::addRow("LF put into CR LF text") << QByteArray("ab\r\ncd\r\n") << 1 << QByteArray("\n") << false << QByteArray("a\r\nb\r\ncd\r\n") << false;
        QTest::addRow("CR put into LF text") << QByteArray("ab\ncd\n") << 3 << QByteArray("\r") << false << QByteArray("ab\n\ncd\n") << false;
        // Megabytes written as they are before the CR turns up: the conversion goes on from there.
        QByteArray lines;
        for (int i = 0; i < (3 << 20) / 16; ++i)
            lines += QByteArray::number(100000000000000LL + i) + '\n';
        const int far = (5 << 19) + 5;
        QTest::addRow("CR LF put far into LF text") << lines << far << QByteArray("\r\n") << false
                                                     << QByteArray(lines).insert(far, '\n') << false;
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
        const long gap = editor.SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION);
        QCOMPARE(gap, long(at + (takeBack ? 0 : insert.size())));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        editor.writeTo(out);
        QCOMPARE(out.data(), written);
        if (asHeld)
            QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION), gap);
    }

    // Export, printing and spelling read the styles of any range, in view or not.
    void ensureStyledLexesARangeOutOfView()
    {
        const QByteArray page = bigPage();
        const QByteArray unit = pageUnit();
        Highlighters highlighters;
        Editor editor;
        editor.setLexer(highlighters.lexer(0));
        load(editor, page);
        const qint64 varPos = page.indexOf("$last");
        const qint64 middle = (page.size() / 2 / unit.size()) * unit.size() + 1;   // the "p" of a tag
        const auto styleAt = [&](qint64 pos) {
            return int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
        };
        editor.ensureStyled(varPos - 10, page.size());
        QCOMPARE(styleAt(varPos), 123);   // PHP variable
        QCOMPARE(styleAt(middle), 0);     // the far text before it stays unlexed
        editor.ensureStyled(middle, middle + unit.size());
        QCOMPARE(styleAt(middle), 1);     // a tag
        // Styling a range again changes nothing; the end stays lexed after the middle was.
        editor.ensureStyled(varPos - 10, page.size());
        QCOMPARE(styleAt(varPos), 123);
        QCOMPARE(styleAt(middle), 1);
    }

    // Text the hypertext lexer once stopped the program on (an entity left open before "<!",
    // also across a server block; a server block closed inside a script before "<!"): whichever
    // way it gets into the document, every highlighter lexes it to the end and keeps its colours.
    void lexerTakesEntitiesAndBlocksBeforeSgml_data()
    {
        QTest::addColumn<int>("highlighter");
        QTest::addColumn<QByteArray>("shape");
        const char *const shapes[] = {"&<!", "&amp<!--", "&<?\?><!", "<script><%?><!", "<script><?php ?><!DOCTYPE"};
        for (int h = 0; h < Highlighters::Count; ++h) {
            for (const char *shape : shapes)
                QTest::addRow("%d %s", h, shape) << h << QByteArray(shape);
        }
    }

    void lexerTakesEntitiesAndBlocksBeforeSgml()
    {
        QFETCH(int, highlighter);
        QFETCH(QByteArray, shape);
        using B = QsciScintillaBase;
        const QByteArray clean = "<?php $a = 1; ?>\n<p class=\"c\">x <!-- c --> y</p>\n";
        const auto at = static_cast<unsigned long>(clean.indexOf(" y</p>"));
        Highlighters highlighters;
        Editor editor;
        editor.setLexer(highlighters.lexer(highlighter));
        const auto text = [&] { return editor.bytes(0, int(editor.length())).left(editor.length()); };
        // What a paint, an export or a direct request lexes, to the end, with colours.
        const auto lexedInColour = [&] {
            editor.ensureStyled(0, editor.length());
            editor.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
            if (editor.SendScintilla(B::SCI_GETENDSTYLED) != editor.length())
                return false;
            for (qint64 pos = 0; pos < editor.length(); ++pos) {
                if (editor.SendScintilla(B::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)) != 0)
                    return true;
            }
            return false;
        };

        // Opening a file that holds it.
        load(editor, clean + shape + "\n");
        QVERIFY(lexedInColour());
        // Typing it, undoing and redoing the typing.
        load(editor, clean);
        editor.SendScintilla(B::SCI_GOTOPOS, at);
        QTest::keyClicks(&editor, QString::fromLatin1(shape));
        QVERIFY(text().contains(shape));
        QVERIFY(lexedInColour());
        while (editor.SendScintilla(B::SCI_CANUNDO))
            editor.undo();
        QCOMPARE(text(), clean);
        QVERIFY(lexedInColour());
        while (editor.SendScintilla(B::SCI_CANREDO))
            editor.redo();
        QVERIFY(text().contains(shape));
        QVERIFY(lexedInColour());
        // Pasting it.
        load(editor, clean);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(shape));
        editor.SendScintilla(B::SCI_GOTOPOS, at);
        editor.paste();
        QVERIFY(text().contains(shape));
        QVERIFY(lexedInColour());
        // Replacing the whole text with one that holds it.
        editor.selectAll();
        editor.InsertPlainText(QString::fromLatin1(shape + clean));
        QCOMPARE(text(), shape + clean);
        QVERIFY(lexedInColour());
        // Choosing another highlighter and back while the text is there.
        editor.setLexer(highlighters.lexer((highlighter + 1) % Highlighters::Count));
        QVERIFY(lexedInColour());
        editor.setLexer(highlighters.lexer(highlighter));
        QVERIFY(lexedInColour());
        // Printing, which lexes what it prints.
        QTemporaryDir dir;
        QsciPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("out.pdf"));
        QVERIFY(printer.printRange(&editor));
        QVERIFY(QFileInfo(dir.filePath("out.pdf")).size() > 0);
        QVERIFY(lexedInColour());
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

    // Edits of every kind near entities, "<!" and server blocks (a fixed sequence from one seed):
    // lexing never stops the program and always reaches the end of the text.
    void editsNearEntitiesLexToTheEnd_data()
    {
        QTest::addColumn<int>("highlighter");
        QTest::newRow("page") << int(Highlighters::MultiLanguage);
        QTest::newRow("html") << int(Highlighters::Html);
        QTest::newRow("php") << int(Highlighters::Php);
        QTest::newRow("xml") << int(Highlighters::Xml);
    }

    void editsNearEntitiesLexToTheEnd()
    {
        QFETCH(int, highlighter);
        using B = QsciScintillaBase;
        Highlighters highlighters;
        Editor editor;
        editor.setLexer(highlighters.lexer(highlighter));
        load(editor, "<p>a&b <!-- c --> d;</p>\n");
        static const char *const pieces[] = {"&", "<", "!", "a", "#1", ";", " ", "\n", "<!--", "&amp", "x<", "-", "?>", "<?php ", "<script>", "<%", "%>"};
        QRandomGenerator random(20261215);
        for (int step = 0; step < 3000; ++step) {
            const qint64 size = editor.length();
            const auto at = static_cast<unsigned long>(random.bounded(int(size + 1)));
            switch (random.bounded(4)) {
            case 0:
            case 1:
                editor.SendScintilla(B::SCI_INSERTTEXT, at, pieces[random.bounded(int(std::size(pieces)))]);
                break;
            case 2:
                if (size > 0)
                    editor.SendScintilla(B::SCI_DELETERANGE, std::min<unsigned long>(at, static_cast<unsigned long>(size - 1)),
                                         static_cast<long>(std::min<qint64>(1 + random.bounded(3), size - std::min<qint64>(at, size - 1))));
                break;
            default:
                if (editor.SendScintilla(B::SCI_CANUNDO))
                    editor.undo();
                break;
            }
            if (editor.length() > 400)
                editor.setDocumentBytes("<p>&amp; x</p>\n");
            editor.ensureStyled(0, editor.length());
            editor.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
            QCOMPARE(editor.SendScintilla(B::SCI_GETENDSTYLED), editor.length());
        }
    }

    // A blink repaints only the caret's cell: whatever phase the caret is in, the window shows
    // exactly what a full repaint in that phase draws, with no caret left behind anywhere.
    void caretBlinkLeavesTheWindowAsAFullRepaintDrawsIt_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("overtype");
        QTest::addRow("line start") << 0 << false;
        QTest::addRow("inside a word") << 10 << false;
        QTest::addRow("before a tab") << 16 << false;
        QTest::addRow("before a wide character") << 22 << false;
        QTest::addRow("line end") << 26 << false;
        QTest::addRow("overtype, inside a word") << 10 << true;
        QTest::addRow("overtype, before a wide character") << 22 << true;
    }
    void caretBlinkLeavesTheWindowAsAFullRepaintDrawsIt()
    {
        QFETCH(int, position);
        QFETCH(bool, overtype);
        Highlighters highlighters;
        Editor editor;
        editor.setLexer(highlighters.lexer(Highlighters::MultiLanguage));
        editor.resize(500, 200);
        load(editor, "<?php echo $abc;\t// \xe4\xb8\xad\xe6\x96\x87 ok\n<p>second</p>\n");
        editor.show();
        QApplication::setActiveWindow(&editor);
        editor.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.SendScintilla(QsciScintillaBase::SCI_SETOVERTYPE, overtype ? 1UL : 0UL);
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
        editor.SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 150UL);
        QWidget *view = editor.viewport();
        struct Blinks : QObject
        {
            QList<QRect> rects;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    rects << static_cast<QPaintEvent *>(event)->rect();
                return false;
            }
        } blinks;
        QTest::qWait(400);   // the move's own repaints are done
        view->installEventFilter(&blinks);
        QScreen *screen = editor.screen();
        for (int phase = 0; phase < 4; ++phase) {
            const int seen = blinks.rects.size();
            QTRY_VERIFY(blinks.rects.size() > seen);
            QCoreApplication::processEvents();
            const QImage blinked = screen->grabWindow(editor.winId()).toImage();
            view->repaint();
            const QImage full = screen->grabWindow(editor.winId()).toImage();
            QCOMPARE(blinks.rects.size(), seen + 2);   // the blink and the full repaint
            QVERIFY2(blinked == full, qPrintable(QString("phase %1").arg(phase)));
            QVERIFY(blinks.rects.at(seen).width() < 60);
        }
    }
};

QTEST_MAIN(tst_Editor)
#include "tst_Editor.moc"
