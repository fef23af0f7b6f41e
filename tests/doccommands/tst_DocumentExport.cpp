/*
 * Exports the editor's text through the exphtml and expRTF actions and compares the files with the
 * text and styles in the editor. exportAs scripts the name the file dialog returns, without an
 * extension, and triggers the action. The result is read back with QTextDocument or RtfReader
 * where text and looks matter, so those checks do not hang on the exact markup. The expected looks
 * come from Scintilla's style queries, which take byte positions in UTF-8, while QString counts
 * UTF-16 units.
 */
#include "DocumentCommandsFixture.h"

// Export to HTML and RTF: the text whole and escaped, its looks kept, the question before an
// existing file is replaced.
class tst_DocumentExport : public DocumentCommandsFixture
{
    Q_OBJECT

private slots:
    void exportHtml()
    {
        Fixture f;
        f.editor().setText(kPage);
        // Cleared so that the last check of this test shows whether the export itself marks the
        // document as modified.
        f.editor().setModified(false);
        f.exportAs("exphtml", path("report"));
        const QByteArray html = readAll(path("report.html"));
        QVERIFY(html.contains("<meta charset=\"utf-8\">"));
        QVERIFY(html.contains("<title>Exported Veltrano File</title>"));
        QVERIFY(html.contains("font-size: medium"));
        QVERIFY(!html.contains("background"));
        for (const char *entity : {"&amp;", "&lt;", "&gt;", "&quot;"})
            QVERIFY(html.contains(entity));
        // The page holds a literal <b>, which must come out escaped; a raw one would turn into
        // markup and vanish from the text.
        QVERIFY(!html.contains("<b>"));
        QTextDocument parsed;
        parsed.setHtml(QString::fromUtf8(html));
        // (Qt's parser adds white space of its own after the <pre>.)
        QCOMPARE(parsed.toPlainText().left(kPage.size()), kPage);
        // Past the page's own length only white space may follow.
        QCOMPARE(parsed.toPlainText().mid(kPage.size()).trimmed(), QString());
        // Each character has the colour of its style in the editor: PHP's variable is not HTML's.
        const int variable = int(kPage.indexOf("$total"));
        const int tag = int(kPage.indexOf("body"));
        auto colourAt = [&](int index) {
            QTextCursor cursor(&parsed);
            // charFormat gives the format of the character before the cursor, hence the position
            // one past the index.
            cursor.setPosition(index + 1);
            return cursor.charFormat().foreground().color();
        };
        auto editorColour = [&](int index) {
            const QByteArray prefix = kPage.left(index).toUtf8();
            const long style = f.editor().SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(prefix.size()));
            const long bgr = f.editor().SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(style));
            // Scintilla packs a colour with red in the lowest byte: 0x0000ff is pure red, 0xff0000
            // pure blue.
            return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
        };
        QCOMPARE(colourAt(variable), editorColour(variable));
        QCOMPARE(colourAt(tag), editorColour(tag));
        // If both had one colour, the two comparisons above would also pass for an export that
        // ignores styles.
        QVERIFY(colourAt(variable) != colourAt(tag));
        QVERIFY(!f.editor().isModified());
    }

    void exportRtf()
    {
        Fixture f;
        f.editor().setText(kPage);
        f.exportAs("expRTF", path("report"));
        const QByteArray rtf = readAll(path("report.rtf"));
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.contains("{\\colortbl;"));
        // RTF writes a character beyond ASCII as its decimal code, 0xE9 = 233 and 0x4E2D = 20013,
        // followed by a "?" for readers without Unicode.
        QVERIFY(rtf.contains("\\u233?"));
        QVERIFY(rtf.contains("\\u20013?"));
        for (char c : rtf)
            QVERIFY(static_cast<unsigned char>(c) < 0x80);
        QString expected = kPage;
        // The reader returns line ends as CR LF, while the page has LF alone.
        expected.replace("\n", "\r\n");
        QCOMPARE(RtfReader::plainText(rtf), expected);
    }

    // Bold and italic as the editor draws them: QScintilla keeps a font's weight negated, which
    // Scintilla's own bold query reads as not bold.
    void exportKeepsBoldAndItalic()
    {
        Fixture f;
        f.editor().setText(kPage);
        f.exportAs("exphtml", path("look"));
        f.exportAs("expRTF", path("look"));
        auto styleAt = [&](int index) {
            const QByteArray prefix = kPage.left(index).toUtf8();
            return static_cast<unsigned long>(f.editor().SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(prefix.size())));
        };
        auto boldAt = [&](int index) {
            // The absolute value undoes the negated weight, and the threshold is the one used for
            // the parsed HTML below.
            return std::abs(f.editor().SendScintilla(QsciScintillaBase::SCI_STYLEGETWEIGHT, styleAt(index))) >= QFont::DemiBold;
        };
        auto italicAt = [&](int index) { return f.editor().SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, styleAt(index)) != 0; };
        const int variable = int(kPage.indexOf("$total"));
        QVERIFY(boldAt(variable));
        QVERIFY(!boldAt(int(kPage.indexOf("Fish"))));

        QTextDocument parsed;
        parsed.setHtml(QString::fromUtf8(readAll(path("look.html"))));
        int bold = 0;
        for (int i = 0; i < kPage.size(); ++i) {
            // White space has no visible weight to compare, and a low surrogate is the second half
            // of a character already checked.
            if (kPage[i].isSpace() || kPage[i].isLowSurrogate())
                continue;
            QTextCursor cursor(&parsed);
            cursor.setPosition(i + 1);
            const QTextCharFormat format = cursor.charFormat();
            QVERIFY2((format.fontWeight() >= QFont::DemiBold) == boldAt(i), qPrintable(QString("bold at %1").arg(i)));
            QVERIFY2(format.fontItalic() == italicAt(i), qPrintable(QString("italic at %1").arg(i)));
            bold += boldAt(i);
        }
        // Keeps the loop from passing on a page where nothing is bold.
        QVERIFY(bold > 0);

        // The switches before the variable turn bold on.
        const QByteArray rtf = readAll(path("look.rtf"));
        const qsizetype at = rtf.indexOf("$total");
        // The last colour switch before the variable opens its run of control words; the slice
        // from there up to $total must turn bold and italic on and must not turn bold off.
        const qsizetype switches = rtf.lastIndexOf("\\cf", at);
        QVERIFY(at > 0 && switches > 0);
        const QByteArray before = rtf.mid(switches, at - switches);
        QVERIFY2(before.contains("\\b\\i") && !before.contains("\\b0"), before.constData());
        QVERIFY(rtf.contains("\\b0"));
    }

    // The added extension hides the name from the dialog's question: the program asks.
    void exportAsksBeforeOverwriting()
    {
        Fixture f;
        f.editor().setText("new");
        writeAll(path("kept.html"), "old");
        f.answers = {SkinMessage::No};
        f.exportAs("exphtml", path("kept"));
        // The question names the full file with the extension added, not the "kept" that the
        // dialog returned.
        QCOMPARE(f.asked, QStringList{"OK to overwrite " + path("kept.html")});
        QCOMPARE(readAll(path("kept.html")), QByteArray("old"));
        f.answers = {SkinMessage::Yes};
        f.exportAs("exphtml", path("kept"));
        QVERIFY(readAll(path("kept.html")).contains("new"));
    }

    // A document far beyond the view is exported coloured to its end.
    void exportStylesTheWholeDocument()
    {
        Fixture f;
        QByteArray big;
        // Three times the gap puts the end of the text well outside what the editor styles on its
        // own.
        while (big.size() < 3 * Editor::kLazyStylingGap)
            big += "<p>text</p>\n";
        big += "<?php $last = 1; ?>\n";
        TestSupport::loadBytes(f.editor(), big);
        f.exportAs("exphtml", path("big"));
        const QByteArray html = readAll(path("big.html"));
        auto classAt = [&](qsizetype at) {
            // Finds the nearest span opened before the position; 13 is the length of <span class="
            // and so leads to the class name, which ends at the next quote.
            const qsizetype open = html.lastIndexOf("<span class=\"", at) + 13;
            return html.mid(open, html.indexOf('"', open) - open);
        };
        const qsizetype last = html.lastIndexOf("$last");
        const qsizetype text = html.indexOf("text");
        QVERIFY(last > 0 && text > 0);
        // Unstyled, the variable would look like the page's plain text.
        QVERIFY(classAt(last) != classAt(text));
        // Compared with the nearest plain text as well: had the styling stopped early, that text
        // and the variable would share one look.
        QVERIFY(classAt(last) != classAt(html.lastIndexOf("text")));
    }
};

DOCUMENT_COMMANDS_TEST_MAIN(tst_DocumentExport)

#include "tst_DocumentExport.moc"
#include "moc_DocumentCommandsFixture.cpp"
