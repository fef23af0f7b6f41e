#include "EditorFixture.h"

// The editor's styling and painting: around the view of a big document, the lexer's entities and
// blocks, and the caret's blink drawn as a full repaint draws it.
class tst_EditorStyling : public EditorFixture
{
    Q_OBJECT

private slots:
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

QTEST_MAIN(tst_EditorStyling)
#include "tst_EditorStyling.moc"
#include "moc_EditorFixture.cpp"
