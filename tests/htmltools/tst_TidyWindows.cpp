/*
 * Runs Tidy through its real windows. A typical test sets the document, triggers the "tidy"
 * action, clicks a run button of the options window, then reads the result editor and the report
 * list. The message boxes a run raises are collected in m_asked, so a run that went through leaves
 * it empty and a failed one leaves the fatal message there. The table-driven tests check the
 * pieces beneath: how a report line is coded, split into runs and drawn, how text is cut into
 * lines, and how the check boxes reach the TTidy component that the runs share.
 */
#include "HtmlToolWindowsFixture.h"

// Tidy as the user meets it from its commands: its options window, its result and its report.
class tst_TidyWindows : public HtmlToolWindowsFixture
{
    Q_OBJECT

private slots:
    // A coded line is the line number padded to six places, a colon, the column padded to six,
    // then the level word between codes. \x02 switches bold on and off; \x03 followed by a number
    // starts a palette colour, and a bare \x03 ends it.
    void reportLine_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("expected");
        // The literal is cut after \x03 because a hex escape takes in all the hex digits that
        // follow: written in one piece, the 7 would become part of the character instead of the
        // colour number.
        QTest::addRow("info line 12 col 5") << int(TTidy::TidyInfo) << 12 << 5
                                            << "    12:     5\x02\x03" "7   Info: \x03\x02msg";
        QTest::addRow("warning") << int(TTidy::TidyWarning) << 1 << 1 << "     1:     1\x02\x03" "15   Warning: \x03\x02msg";
        QTest::addRow("access") << int(TTidy::TidyAccess) << 3 << 44 << "     3:    44\x02\x03" "12   Access: \x03\x02msg";
        // Six places are a minimum width, not a limit: the seven digits of 1234567 are kept whole
        // and push the rest of the line one place to the right.
        QTest::addRow("error with a wide number") << int(TTidy::TidyError) << 1234567 << 2
                                                  << "1234567:     2\x02\x03" "4   Error: \x03\x02msg";
        QTest::addRow("bad document has no position") << int(TTidy::TidyBadDocument) << 9 << 9
                                                       << "\x02\x03" "2   Bad Document: \x03\x02msg";
        QTest::addRow("fatal has no position") << int(TTidy::TidyFatal) << 9 << 9 << "\x02\x03" "5   Fatal: \x03\x02msg";
        // A configuration message gives an empty string, so even its "msg" is dropped.
        QTest::addRow("config has no line") << int(TTidy::TidyConfig) << 1 << 1 << "";
    }

    // Levels travel through the table as int, a type QTest already knows, and are cast back to the
    // enum for the call.
    void reportLine()
    {
        QFETCH(int, level);
        QFETCH(int, line);
        QFETCH(int, col);
        QFETCH(QString, expected);
        QCOMPARE(TidyReportView::reportLine(TTidy::TidyReportLevel(level), quint32(line), quint32(col), "msg"), expected);
    }

    // The word column holds the exact text between the colour codes, so its three leading spaces
    // and its trailing space count. The entry is the number after \x03, and the colour is what the
    // palette must give for that number.
    void reportCodesRender_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("info orange") << int(TTidy::TidyInfo) << "   Info: " << 7 << QColor(255, 128, 64);
        QTest::addRow("warning silver") << int(TTidy::TidyWarning) << "   Warning: " << 15 << QColor(192, 192, 192);
        QTest::addRow("access blue") << int(TTidy::TidyAccess) << "   Access: " << 12 << QColor(0, 0, 255);
        QTest::addRow("error red") << int(TTidy::TidyError) << "   Error: " << 4 << QColor(255, 0, 0);
        QTest::addRow("bad document navy") << int(TTidy::TidyBadDocument) << "   Bad Document: " << 2 << QColor(0, 0, 128);
        QTest::addRow("fatal maroon") << int(TTidy::TidyFatal) << "   Fatal: " << 5 << QColor(128, 0, 0);
    }

    void reportCodesRender()
    {
        QFETCH(int, level);
        QFETCH(QString, word);
        QFETCH(int, entry);
        QFETCH(QColor, colour);
        // For a warning this splits into the position, the bold word in entry 15 and the plain
        // message. A bad document or a fatal error has no position run, so the level run is looked
        // up by content and not by index.
        const auto runs = TidyReportView::runs(
            TidyReportView::reportLine(TTidy::TidyReportLevel(level), 1, 2, "the message"));
        const TidyReportView::Run levelRun{word, true, entry};
        // Once both codes are closed the message is back to normal: not bold, and -1 for no
        // palette entry.
        const TidyReportView::Run message{"the message", false, -1};
        QVERIFY(runs.contains(levelRun));
        QCOMPARE(runs.last(), message);
        QCOMPARE(TidyReportView::paletteColor(entry), colour);

        // The view holds the line without its codes, and draws the level word bold in its colour.
        TidyReportView view;
        view.appendLine(TidyReportView::reportLine(TTidy::TidyReportLevel(level), 1, 2, "the message"));
        // The appended line is drawn out by hand here, so the count and the model can be read at
        // once without running the event loop.
        view.drawPending();
        QCOMPARE(view.shownLines(), 1);
        const QString shown = view.model()->index(0, 0).data().toString();
        QVERIFY2(shown.endsWith(word + "the message"), qPrintable(shown));
        QVERIFY(!shown.contains(QChar(2)) && !shown.contains(QChar(3)));
        const TidyReportView::Line drawn = TidyReportView::layoutLine(view.lines().first());
        QCOMPARE(drawn.text, shown);
        // For an info message the position takes 13 characters and the word's spaces three more,
        // so "Info:" is found at 16. A range that starts at 13 with length 9 covers it.
        const int at = int(shown.indexOf(word.trimmed()));
        const auto format = std::find_if(drawn.formats.begin(), drawn.formats.end(), [at](const QTextLayout::FormatRange &r) {
            return r.start <= at && at < r.start + r.length;
        });
        QVERIFY(format != drawn.formats.end());
        QCOMPARE(format->format.foreground().color(), colour);
        QCOMPARE(format->format.fontWeight(), int(QFont::Bold));
        // The view is never shown, so it gets a size here for grab() to render.
        view.resize(400, 100);
        const QImage image = view.grab().toImage();
        bool painted = false;
        // The comparison is exact, so it takes a pixel wholly covered by a stroke; smoothed edges
        // are blends with the background and do not count. The scan stops at the first hit.
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = QColor(image.pixel(x, y)) == colour;
        QVERIFY2(painted, "no pixel of the level's colour");
    }

    // The result window acts as a modal one: the main window is disabled while it is visible,
    // stays usable itself, and hiding it enables the main window again.
    void xhtmlRunShowsResultAndWarnings()
    {
        // Neither the paragraph nor the bold tag is closed and there is no doctype, so the run has
        // something to repair and something to report.
        setDocument("<title>t</title>\n<p><b>bold text\n");
        host().action("tidy")->trigger();
        child<QPushButton>(options(), "PARSEXHTML")->click();
        QVERIFY(m_asked.isEmpty());
        QVERIFY(!options()->isVisible());
        QVERIFY(result()->isVisible());
        QVERIFY(!window().isEnabled());
        QVERIFY(result()->isEnabled());
        const QString text = result()->Memo1()->text();
        QVERIFY(text.startsWith("<!DOCTYPE html"));
        QVERIFY(text.contains("xmlns=\"http://www.w3.org/1999/xhtml\""));
        QVERIFY(text.contains("<b>bold text</b>"));
        const QStringList lines = result()->errormemo()->lines();
        QVERIFY(lines.contains("     1:     1\x02\x03" "15   Warning: \x03\x02missing <!DOCTYPE> declaration"));
        result()->hide();
        QVERIFY(window().isEnabled());
    }

    // Text after a tag starts where the tag ends: every style of the result has the window's one
    // font, so each character of a line of mixed styles takes one column.
    void resultDrawsEveryStyleInOneFont()
    {
        // The page brings tags, text, a comment, an attribute, an entity and script together, so
        // that the lexer has several styles to use.
        setDocument("<!DOCTYPE html>\n<html><head><title>mod_rewrite - Apache HTTP Server Version 2.4</title></head>\n"
                    "<body><!-- note --><p class=\"x\">&amp; text</p><script>var a = 1;</script></body></html>\n");
        host().action("tidy")->trigger();
        child<QPushButton>(options(), "htmltidybut")->click();
        QsciScintilla *memo = result()->Memo1();
        QVERIFY(memo->text().contains("Version 2.4</title>"));
        // Gives a style's font as "family size". Scintilla fills the buffer with a zero-terminated
        // name, hence the cut at the first zero, and gives the size in hundredths of a point. A
        // missing family would leave a leading space, which is ruled out below before the styles
        // are compared.
        auto fontOf = [memo](unsigned long style) {
            QByteArray family(256, '\0');
            memo->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, style, static_cast<void *>(family.data()));
            family.truncate(qstrlen(family.constData()));
            return family + " " + QByteArray::number(memo->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, style));
        };
        const QByteArray font = fontOf(QsciScintillaBase::STYLE_DEFAULT);
        QVERIFY(!font.startsWith(' '));
        for (unsigned long style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
            // Style numbers without a description are not used by the lexer, so their fonts do not
            // matter.
            if (!memo->lexer()->description(int(style)).isEmpty())
                QVERIFY2(fontOf(style) == font, qPrintable(QString("style %1: %2, not %3").arg(style).arg(fontOf(style), font)));
        }
        // Scintilla styles text lazily, as it is needed for display. Colouring from 0 to -1, the
        // end of the document, makes the style bytes read below valid.
        memo->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        const int line = int(memo->text().left(memo->text().indexOf("Version 2.4")).count('\n'));
        const long start = memo->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = memo->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        // Makes sure that the measured line really mixes styles; in a line of one style the even
        // spacing would prove nothing.
        QVERIFY(memo->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(start))
                != memo->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(start + 8)));
        auto x = [memo](long pos) { return memo->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos); };
        // The average width of a character over the line. With a column of 8 pixels, the tenth
        // position after the start must lie 80 pixels to the right of it, give or take 1.5 for
        // rounding. One style with a wider font would shift the positions after it out of that
        // range.
        const double column = double(x(end) - x(start)) / double(end - start);
        for (long pos = start; pos <= end; ++pos)
            QVERIFY2(std::abs(x(pos) - x(start) - column * double(pos - start)) < 1.5, qPrintable(QString("column %1").arg(pos - start)));
    }

    // The characters of the page as it is read, whatever the set chosen for pages that declare none.
    void eightBitDocumentReachesTidyAsItsText_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("results");
        // Tidy may write the character itself, a named entity or a number, so each row lists all
        // three forms: \xe9 is U+00E9, which is 233 in decimal.
        QTest::addRow("Latin-1, nothing declared") << int(CodePage::Windows1252) << QByteArray("<title>t</title>\n<p>caf\xe9</p>\n")
                                                   << QStringList{"<p>caf\u00e9</p>", "<p>caf&eacute;</p>", "<p>caf&#233;</p>"};
        // The page's own declaration has to win over the chosen set: \xf2 is U+00F2 in Latin-1 but
        // another character in Windows-1256.
        QTest::addRow("Latin-1 declared, Arabic chosen")
            << int(CodePage::Windows1256)
            << QByteArray("<meta charset=\"iso-8859-1\"><title>t</title>\n<p>Ci\xf2</p>\n")
            << QStringList{"<p>Ci\u00f2</p>", "<p>Ci&ograve;</p>", "<p>Ci&#242;</p>"};
        // In KOI8-R \xf0 is the Cyrillic capital U+041F, decimal 1055; taken as Windows-1252 it
        // would be a Latin letter.
        QTest::addRow("KOI8-R declared") << int(CodePage::Windows1252)
                                         << QByteArray("<meta charset=koi8-r><title>t</title>\n<p>\xf0</p>\n")
                                         << QStringList{"<p>\u041f</p>", "<p>&Pcy;</p>", "<p>&#1055;</p>"};
    }

    void eightBitDocumentReachesTidyAsItsText()
    {
        QFETCH(int, chosen);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, results);
        // The chosen set matters while the file is opened, when bytes become text. It is a global
        // setting, so it goes back to Windows-1252 right after, before Tidy runs.
        CodePage::setCurrent(CodePage::Id(chosen));
        QTemporaryDir dir;
        QFile page(dir.filePath("page.htm"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(bytes);
        page.close();
        host().document().PerformFileOpen(page.fileName());
        CodePage::setCurrent(CodePage::Windows1252);
        host().action("tidy")->trigger();
        child<QPushButton>(options(), "PARSEXHTML")->click();
        const QString text = result()->Memo1()->text();
        QVERIFY2(std::any_of(results.cbegin(), results.cend(), [&](const QString &r) { return text.contains(r); }),
                 qPrintable(text));
    }

    void errorsWithoutForceOutputKeepTheResult()
    {
        // A marker text: if the failed run wrote anything to the result editor, even an empty
        // text, this would be gone.
        result()->Memo1()->setText("earlier result");
        // The second closing table tag and the unknown element x-y are there to make Tidy report
        // errors, not just warnings.
        setDocument("<p>text</p>\n<table><tr><td>x</td></tr></table></table>\n<x-y>");
        host().action("tidy")->trigger();
        child<QPushButton>(options(), "htmltidybut")->click();
        QCOMPARE(m_asked, QStringList{Ttidyadv::fatalMessage()});
        QCOMPARE(result()->Memo1()->text(), QString("earlier result"));
        // The report is filled in even though the run gave no result, so the user can see what
        // stopped it.
        const QStringList lines = result()->errormemo()->lines();
        QVERIFY(std::any_of(lines.begin(), lines.end(),
                            [](const QString &l) { return l.contains("\x03" "4   Error: "); }));

        // With "Force Output" the same page gives a result.
        m_asked.clear();
        host().action("tidy")->trigger();
        // The box is ticked after the window has opened, so the run has to read it when the button
        // is clicked.
        child<QCheckBox>(options(), "forceit")->setChecked(true);
        child<QPushButton>(options(), "htmltidybut")->click();
        QVERIFY(m_asked.isEmpty());
        QVERIFY(result()->Memo1()->text().contains("<td>x</td>"));
    }

    // An empty document raises the same box as a fatal page, but Tidy has nothing to report, so
    // the list stays empty.
    void emptyDocumentGivesTheBox()
    {
        setDocument(QString());
        host().action("tidy")->trigger();
        child<QPushButton>(options(), "PARSEXML")->click();
        QCOMPARE(m_asked, QStringList{Ttidyadv::fatalMessage()});
        QVERIFY(result()->errormemo()->lines().isEmpty());
    }

    // Both functions must agree on what a line is: \r, \n and \r\n each end one, and a break at
    // the very end does not open another.
    void editorLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withCrLf");
        QTest::addColumn<QStringList>("lines");
        // Empty text has no lines at all, so no break is added to it.
        QTest::addRow("empty") << "" << "" << QStringList();
        QTest::addRow("last line without a break") << "a\nb" << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::addRow("a final break opens no line") << "a\r\n" << "a\r\n" << QStringList{"a"};
        // Here \r ends "a", \n ends "b", the \r\n that follows ends an empty line, and "c" gets
        // the break it lacks.
        QTest::addRow("mixed breaks") << "a\rb\n\r\nc" << "a\r\nb\r\n\r\nc\r\n" << QStringList{"a", "b", "", "c"};
    }

    void editorLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, withCrLf);
        QFETCH(QStringList, lines);
        QCOMPARE(Ttidyadv::linesWithCrLf(text), withCrLf);
        QCOMPARE(Thcform::linesOf(text), lines);
    }

    // Both states are run, so an option whose default happens to match one of them still has to
    // follow its box in the other.
    void checkBoxesFeedTheComponent_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addRow("ticked") << true;
        QTest::addRow("unticked") << false;
    }

    void checkBoxesFeedTheComponent()
    {
        QFETCH(bool, ticked);
        TTidy *tidy = tools()->ATidy();
        for (const char *name : {"mkclean", "jnstyles", "jnclasses", "msword2000", "endtags", "comments",
                                 "fixdacomments", "breakforeBR", "shwarning", "forceit"})
            child<QCheckBox>(options(), name)->setChecked(ticked);
        // The window is shown first so that the check after ApplyTidyOptions() proves that
        // applying closes it.
        options()->show();
        options()->ApplyTidyOptions();
        QVERIFY(!options()->isVisible());
        QCOMPARE(tidy->MakeClean(), ticked);
        QCOMPARE(tidy->JoinStyles(), ticked);
        QCOMPARE(tidy->JoinClasses(), ticked);
        QCOMPARE(tidy->Word2000(), ticked);
        // None of the boxes set above is named for this option, yet it has to follow them like the
        // rest.
        QCOMPARE(tidy->MakeBare(), ticked);
        QCOMPARE(tidy->HideEndTags(), ticked);
        QCOMPARE(tidy->HideComments(), ticked);
        QCOMPARE(tidy->FixComments(), ticked);
        QCOMPARE(tidy->BreakBeforeBR(), ticked);
        QCOMPARE(tidy->ShowWarnings(), ticked);
        QCOMPARE(tidy->ForceOutput(), ticked);
    }

    // The three runs share one component and their order matters: each check depends on what the
    // run before left in XmlDecl.
    void xmlOptionsWaitForAnXmlRun()
    {
        TTidy *tidy = tools()->ATidy();
        setDocument("<p>x</p>");
        QVERIFY(child<QCheckBox>(options(), "xmldec")->isChecked());
        // The box is ticked, but a plain HTML run does not pass it on.
        options()->htmltidybutClick();
        QVERIFY(!tidy->XmlDecl());
        options()->PARSEXMLClick();
        QVERIFY(tidy->XmlDecl());
        QVERIFY(result()->Memo1()->text().startsWith("<?xml"));
        child<QCheckBox>(options(), "xmldec")->setChecked(false);
        // The box is now clear, but an XHTML run does not pass it on either, so the value from the
        // XML run remains.
        options()->PARSEXHTMLClick();
        QVERIFY(tidy->XmlDecl());
    }
};

// The class is defined in this source file, so its moc output has to be included after it.
QTEST_MAIN(tst_TidyWindows)
#include "tst_TidyWindows.moc"
#include "moc_HtmlToolWindowsFixture.cpp"
