/*
 * Prints through the real form into a PDF and examines the file with the command-line tools
 * pdftotext, pdfinfo, pdftoppm and pdffonts, which must be installed. A test sets the form's check
 * boxes, points its printer at a PDF and puts a responder in place of the print dialog.
 * FilePrintCmd then shows the form, and its Printbutton does the printing. Errors are read from
 * the host's lastError.
 */
#include "DocumentCommandsFixture.h"

// Printing: the pages the printer gets, bold kept, and the command without a printer.
class tst_DocumentPrint : public DocumentCommandsFixture
{
    Q_OBJECT

private slots:
    void print_data()
    {
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<bool>("blackAndWhite");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("from");   // 0: all pages
        QTest::addColumn<int>("to");
        QTest::addRow("colour, no numbers") << false << false << 1 << 0 << 0;
        QTest::addRow("line numbers") << true << false << 1 << 0 << 0;
        QTest::addRow("black and white") << false << true << 1 << 0 << 0;
        QTest::addRow("two copies") << false << false << 2 << 0 << 0;
        // The end of the range lies beyond the last page, so printing has to stop there.
        QTest::addRow("range past the end") << false << false << 1 << 2 << 99;
    }

    void print()
    {
        QFETCH(bool, numbers);
        QFETCH(bool, blackAndWhite);
        QFETCH(int, copies);
        QFETCH(int, from);
        QFETCH(int, to);
        Fixture f;
        QByteArray script = "<?php\n";
        for (int i = 2; i <= 120; ++i)
            script += "$v" + QByteArray::number(i) + " = \"text\"; // line\n";
        TestSupport::loadBytes(f.editor(), script);
        f.editor().setLexer(f.host.highlighters().lexer(0));
        f.document().SetFileName(path("script.php"));
        Tprintform *form = f.commands.printform();
        form->numbers()->setChecked(numbers);
        form->bw()->setChecked(blackAndWhite);
        const QString pdf = path("out.pdf");
        // The rows share one file name, so a PDF left by the row before could pass for this one's.
        QFile::remove(pdf);
        form->printer().setOutputFormat(QPrinter::PdfFormat);
        form->printer().setOutputFileName(pdf);
        int offeredTo = 0;
        form->setPrintDialogResponder([&](QPrinter &printer) {
            // Read before the range is changed, this is the last page the form offers, and so the
            // number of pages in the document.
            offeredTo = printer.toPage();
            printer.setCopyCount(copies);
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            // True stands for a dialog the user accepted.
            return true;
        });
        f.host.action("FilePrintCmd")->trigger();
        QVERIFY(form->isVisible());
        form->findChild<QPushButton *>("Printbutton")->click();
        QVERIFY(!form->isVisible());
        QCOMPARE(f.host.lastError(), QString());
        // The range row starts at page 2, so the script has to fill at least two pages.
        QVERIFY(offeredTo >= 2);
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished());
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        // The last line is on the last page, which the range row prints too.
        QVERIFY(out.contains("$v120 = \"text\";"));
        // With three pages offered, the range from 2 to 99 leaves 3 - 2 + 1 = 2.
        const int pages = from > 0 ? offeredTo - from + 1 : offeredTo;
        // pdftotext ends each page with a form feed, so two copies of three pages give 6.
        QCOMPARE(out.count('\f'), copies * pages);
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished());
        QVERIFY(info.readAllStandardOutput().contains("script.php"));
        // A printed line number stands in front of the text as "117 $v117"; without numbers the
        // line begins with the variable and nothing matches.
        const QRegularExpression numbered("^\\s*117\\s+\\$v117 ", QRegularExpression::MultilineOption);
        QCOMPARE(out.contains(numbered), numbers);
        QProcess render;
        // Only the first page is drawn, at a low resolution that still tells coloured text from
        // grey.
        render.start("pdftoppm", {"-r", "40", "-f", "1", "-l", "1", "-png", pdf, path("page")});
        QVERIFY(render.waitForFinished());
        const QImage page(path("page-1.png"));
        QVERIFY(!page.isNull());
        bool coloured = false;
        for (int y = 0; y < page.height() && !coloured; ++y) {
            for (int x = 0; x < page.width() && !coloured; ++x) {
                const QColor c = page.pixelColor(x, y);
                // In a grey pixel the three channels are equal. The margin of 40 lets small
                // differences pass as grey, while pure blue, with 0 against 255, counts as
                // coloured.
                coloured = std::abs(c.red() - c.green()) > 40 || std::abs(c.green() - c.blue()) > 40;
            }
        }
        QCOMPARE(coloured, !blackAndWhite);
    }

    // The bold styles print in a bold face; without syntax colours every style is the plain one.
    void printShowsBold_data()
    {
        QTest::addColumn<bool>("syntax");
        QTest::addRow("syntax colours") << true;
        QTest::addRow("plain") << false;
    }

    void printShowsBold()
    {
        QFETCH(bool, syntax);
        Fixture f;
        TestSupport::loadBytes(f.editor(), "<?php\n$total = 1; // sum\necho $total;\n");
        f.document().SetFileName(path("bold.php"));
        Tprintform *form = f.commands.printform();
        form->syntax()->setChecked(syntax);
        const QString pdf = path("bold.pdf");
        QFile::remove(pdf);
        form->printer().setOutputFormat(QPrinter::PdfFormat);
        form->printer().setOutputFileName(pdf);
        form->setPrintDialogResponder([](QPrinter &) { return true; });
        f.host.action("FilePrintCmd")->trigger();
        form->findChild<QPushButton *>("Printbutton")->click();
        QCOMPARE(f.host.lastError(), QString());
        QProcess fonts;
        fonts.start("pdffonts", {pdf});
        QVERIFY(fonts.waitForFinished());
        QCOMPARE(fonts.exitCode(), 0);
        const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
        // pdffonts prints two heading lines, so more than two line ends mean that at least one
        // font is listed.
        QVERIFY2(list.count('\n') > 2, qPrintable(list));
        // The bold face shows in the font's name, and it may appear only with syntax colours on.
        QVERIFY2(list.contains("Bold") == syntax, qPrintable(list));
    }

    void printWithoutAPrinter()
    {
        // The message can only be provoked where no printer exists, so the test is skipped
        // elsewhere.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here");
        Fixture f;
        f.commands.printform()->findChild<QPushButton *>("Printbutton")->click();
        QVERIFY(f.host.lastError().contains("no printer installed"));
    }
};

DOCUMENT_COMMANDS_TEST_MAIN(tst_DocumentPrint)

#include "tst_DocumentPrint.moc"
#include "moc_DocumentCommandsFixture.cpp"
