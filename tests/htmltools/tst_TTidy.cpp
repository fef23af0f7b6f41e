/*
 * Exercises TTidy at three levels: the life of one run, the mapping of its properties onto libtidy
 * options, and byte equality with the `tidy` command. A run follows one order: applyATidyValues
 * sets up the options, a report handler may be attached, SetSource supplies the page, and an
 * Execute call returns the text and feeds messages to the handler. Options live in the library
 * document behind Doc(), so what one run changes is still there for the next. The comparisons with
 * the command rely on this: they save the options after the run and pass them on as a config file.
 */
#include "htmltools/ATidyValues.h"
#include "htmltools/TTidy.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One report callback copied into a value, so that a test can inspect the messages once the run is
// over.
struct Message
{
    TTidy::TidyReportLevel level;
    quint32 line, col;
    QString msg;
};

// Reads a test page as raw bytes. A missing page ends the whole test program through qFatal, so no
// test goes on with an empty source.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(VELTRANO_SOURCE_DIR "/tests/htmltools/data/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

} // namespace

// The Tidy binding against the library it wraps and against the `tidy` command, which shares the
// library and so must give the same bytes for the same options.
class tst_TTidy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // An empty string does not count as a source: the run returns an empty result and the handler
    // is not called even once.
    void emptySourceGivesNothing()
    {
        TTidy tidy;
        applyATidyValues(&tidy);
        QList<Message> messages;
        tidy.setOnReport([&](TTidy *, TTidy::TidyReportLevel l, quint32 line, quint32 col, const QString &m, bool &) {
            messages.append({l, line, col, m});
        });
        tidy.SetSource(QString());
        QVERIFY(!tidy.hasSource());
        QCOMPARE(tidy.ExecuteHtml(), QString());
        QVERIFY(messages.isEmpty());
    }

    // A run uses up its source. The first ExecuteHtml leaves hasSource() false, so the second
    // returns nothing instead of repeating the result.
    void secondRunNeedsNewSource()
    {
        TTidy tidy;
        applyATidyValues(&tidy);
        tidy.SetSource(QStringLiteral("<p>x</p>"));
        QVERIFY(!tidy.ExecuteHtml().isEmpty());
        QVERIFY(!tidy.hasSource());
        QCOMPARE(tidy.ExecuteHtml(), QString());
    }

    // The rows sit around the rule for very short output. "x" gives "x\n", which is just two
    // characters but stays because it does not begin with a line break.
    void shortResults_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("result");
        QTest::addRow("a lone line break becomes empty") << "<p></p>" << "";
        QTest::addRow("two characters not starting with a break stay") << "x" << "x\n";
        QTest::addRow("longer results stay") << "<br>" << "<br>\n";
    }

    void shortResults()
    {
        QFETCH(QString, source);
        QFETCH(QString, result);
        TTidy tidy;
        applyATidyValues(&tidy);
        tidy.setBodyOnly(true);
        tidy.setForceOutput(true);
        tidy.SetSource(source);
        QCOMPARE(tidy.ExecuteHtml(), result);
    }

    // Each Execute call switches on its own output option and leaves the others alone. After an
    // XML run and then an HTML run both flags are set, while the XHTML flag, whose mode was not
    // run, stays off.
    void outputModeStaysSet()
    {
        TTidy tidy;
        applyATidyValues(&tidy);
        tidy.SetSource(QStringLiteral("<p>x</p>"));
        tidy.ExecuteXml();
        tidy.SetSource(QStringLiteral("<p>x</p>"));
        tidy.ExecuteHtml();
        QVERIFY(tidyOptGetBool(tidy.Doc(), TidyXmlOut));
        QVERIFY(tidyOptGetBool(tidy.Doc(), TidyHtmlOut));
        QVERIFY(!tidyOptGetBool(tidy.Doc(), TidyXhtmlOut));
    }

    void handlerDecidesWriting_data()
    {
        QTest::addColumn<bool>("writeOut");
        QTest::addRow("handler lets the library write") << true;
        QTest::addRow("handler suppresses writing") << false;
    }

    // The handler's last argument arrives as true, and its value on return decides whether libtidy
    // also writes the message to its error sink. A buffer takes the place of that sink here so the
    // text can be searched.
    void handlerDecidesWriting()
    {
        QFETCH(bool, writeOut);
        TTidy tidy;
        applyATidyValues(&tidy);
        TidyBuffer errors;
        tidyBufInit(&errors);
        tidySetErrorBuffer(tidy.Doc(), &errors);
        int calls = 0;
        tidy.setOnReport([&](TTidy *sender, TTidy::TidyReportLevel, quint32, quint32, const QString &, bool &bWriteOut) {
            // A failed check returns from the lambda only; Qt Test still records the failure and
            // the run carries on.
            QCOMPARE(sender, &tidy);
            QVERIFY(bWriteOut);
            bWriteOut = writeOut;
            ++calls;
        });
        tidy.SetSource(QStringLiteral("<p><b>x</p>"));
        tidy.ExecuteHtml();
        // This constructor makes a deep copy, so the text outlives the tidyBufFree on the next
        // line.
        const QByteArray written(reinterpret_cast<const char *>(errors.bp), qsizetype(errors.size));
        tidyBufFree(&errors);
        // Without this check the suppressing row would also pass if the handler had never been
        // called.
        QVERIFY(calls > 0);
        QCOMPARE(written.contains("Warning: missing </b> before </p>"), writeOut);
    }

    void messagesCarryLevelPositionAndText()
    {
        TTidy tidy;
        applyATidyValues(&tidy);
        QList<Message> messages;
        tidy.setOnReport([&](TTidy *, TTidy::TidyReportLevel l, quint32 line, quint32 col, const QString &m, bool &w) {
            messages.append({l, line, col, m});
            w = false;
        });
        tidy.SetSource(QStringLiteral("<title>t</title>\n<p><b>x</p>"));
        tidy.ExecuteHtml();
        // Searched by text because other messages about the page may come before this one.
        const auto found = std::find_if(messages.begin(), messages.end(),
                                        [](const Message &m) { return m.msg == "missing </b> before </p>"; });
        QVERIFY(found != messages.end());
        QCOMPARE(found->level, TTidy::TidyWarning);
        QCOMPARE(found->line, 2u);
        QCOMPARE(found->col, 4u);
        // Clearing the handler removes the filter: nothing arrives any more.
        tidy.setOnReport({});
        messages.clear();
        tidy.SetSource(QStringLiteral("<p><b>x</p>"));
        tidy.ExecuteHtml();
        QVERIFY(messages.isEmpty());
    }

    // With an error-level message and no forced output, the run returns an empty string. The check
    // for such a message comes first, since an empty result alone would not show the reason.
    void errorsWithoutForceOutputGiveNothing()
    {
        TTidy tidy;
        applyATidyValues(&tidy);
        QList<Message> messages;
        tidy.setOnReport([&](TTidy *, TTidy::TidyReportLevel l, quint32 line, quint32 col, const QString &m, bool &w) {
            messages.append({l, line, col, m});
            w = false;
        });
        tidy.SetSource(QStringLiteral("<p>a<x-unknown>b</x-unknown></p>\n<table><tr><td>x</td></tr></table></table>\n<blink>z"));
        const QString result = tidy.ExecuteXhtml();
        const bool anyError = std::any_of(messages.begin(), messages.end(),
                                          [](const Message &m) { return m.level == TTidy::TidyError; });
        QVERIFY(anyError);
        QCOMPARE(result, QString());
    }

    // Congruent is both request and answer: set to true before the run, it reads true afterwards
    // if the output converged. The run also turns IndentContent from TidyTrue to TidyFalse.
    void congruentRunConverges()
    {
        TTidy tidy;
        applyATidyValues(&tidy);
        tidy.setIndentContent(TTidy::TidyTrue);
        tidy.setCongruent(true);
        tidy.SetSource(fixture(QStringLiteral("fonttags.html")));
        const QString result = tidy.ExecuteHtml();
        QCOMPARE(tidy.IndentContent(), TTidy::TidyFalse);
        QVERIFY(tidy.Congruent());
        QVERIFY(result.contains("Welcome!"));
        // Without it, one pass, and nothing claims convergence.
        tidy.setCongruent(false);
        tidy.SetSource(fixture(QStringLiteral("fonttags.html")));
        // IndentContent is still off from the first run, so this single pass works with the same
        // indentation and can be compared with the earlier result.
        QCOMPARE(tidy.ExecuteHtml(), result);
        QVERIFY(!tidy.Congruent());
    }

    // Properties are views of the library's options, bound by meaning where this release renamed
    // them or renumbered their values.
    void propertiesAreLibraryOptions()
    {
        TTidy tidy;
        tidy.setHideEndTags(true);
        QVERIFY(tidyOptGetBool(tidy.Doc(), TidyOmitOptionalTags));
        // Written through the library and read through the property, the reverse of the step
        // before, which shows that TTidy keeps no separate copy.
        tidyOptSetBool(tidy.Doc(), TidyOmitOptionalTags, no);
        QVERIFY(!tidy.HideEndTags());

        tidy.setInCharEncoding(TTidy::TidyUTF8);
        QCOMPARE(tidyOptGetInt(tidy.Doc(), TidyInCharEncoding), ulong(TidyEncUtf8));
        tidy.setOutCharEncoding(TTidy::TidyShiftJIS);
        QCOMPARE(tidyOptGetInt(tidy.Doc(), TidyOutCharEncoding), ulong(TidyEncShiftjis));
        tidyOptSetInt(tidy.Doc(), TidyCharEncoding, TidyEncLatin1);
        QCOMPARE(tidy.CharEncoding(), TTidy::TidyLatin1);

        tidy.setWrapLen(40);
        QCOMPARE(tidyOptGetInt(tidy.Doc(), TidyWrapLen), 40ul);
        tidy.setUpperCaseAttrs(true);
        QVERIFY(tidy.UpperCaseAttrs());
        tidy.setBodyOnly(false);
        // The library holds this option as a multi-state number, not a Boolean, so false has to
        // arrive as TidyNoState.
        QCOMPARE(tidyOptGetInt(tidy.Doc(), TidyBodyOnly), ulong(TidyNoState));
        tidy.setAltText(QStringLiteral("picture"));
        QCOMPARE(QString::fromUtf8(tidyOptGetValue(tidy.Doc(), TidyAltText)), QString("picture"));
        tidy.setDropFontTags(true);   // gone from this release: no effect
        QVERIFY(!tidy.DropFontTags());
    }

    // Each "&" becomes "&amp;": the output outgrows the first buffer and the library's -ENOMEM
    // answer sizes the second call.
    void outputLargerThanTheFirstBuffer()
    {
        const QString tidyCommand = QStandardPaths::findExecutable(QStringLiteral("tidy"));
        if (tidyCommand.isEmpty())
            QSKIP("the tidy command is not installed");
        QTemporaryDir dir;
        QFile page(dir.filePath("amp.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        const QByteArray source = "<title>t</title><p>" + QByteArray(100000, '&') + "</p>";
        page.write(source);
        // Closing flushes the page to disk, where the command will read it.
        page.close();
        TTidy tidy;
        applyATidyValues(&tidy);
        tidy.setOnReport([](TTidy *, TTidy::TidyReportLevel, quint32, quint32, const QString &, bool &w) { w = false; });
        tidy.SetSource(source);
        tidy.ExecuteHtml();
        // The source is 100,023 bytes, which puts the bound at 465,628. The ampersands alone come
        // to 500,000 bytes of output.
        QVERIFY(tidy.lastOutput().size() > source.size() * 4 + 65536);
        const QByteArray config = dir.filePath(QStringLiteral("tidy.cfg")).toUtf8();
        // Saved after the run so that the output mode set by ExecuteHtml is in the file too.
        QCOMPARE(tidyOptSaveFile(tidy.Doc(), config.constData()), 0);
        QProcess process;
        process.start(tidyCommand, {"-config", QString::fromUtf8(config), "--indent-spaces", "2", "-q", page.fileName()});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(tidy.lastOutput(), process.readAllStandardOutput());
    }

    // Pairs four pages with three modes, giving twelve rows named like "broken.html as xml".
    void sameBytesAsTidyCommand_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mode");
        for (const char *file : {"fonttags.html", "phpblocks.php", "page.xhtml", "broken.html"})
            for (const char *mode : {"html", "xhtml", "xml"})
                QTest::addRow("%s as %s", file, mode) << file << mode;
    }

    void sameBytesAsTidyCommand()
    {
        QFETCH(QString, file);
        QFETCH(QString, mode);
        const QString tidyCommand = QStandardPaths::findExecutable(QStringLiteral("tidy"));
        if (tidyCommand.isEmpty())
            QSKIP("the tidy command is not installed");
        TTidy tidy;
        applyATidyValues(&tidy);
        tidy.setOnReport([](TTidy *, TTidy::TidyReportLevel, quint32, quint32, const QString &, bool &w) { w = false; });
        tidy.SetSource(fixture(file));
        if (mode == "html")
            tidy.ExecuteHtml();
        else if (mode == "xhtml")
            tidy.ExecuteXhtml();
        else
            tidy.ExecuteXml();

        // The component's options, the output mode included, handed to the command as a config.
        QTemporaryDir dir;
        const QByteArray config = dir.filePath(QStringLiteral("tidy.cfg")).toUtf8();
        QCOMPARE(tidyOptSaveFile(tidy.Doc(), config.constData()), 0);
        QProcess process;
        process.start(tidyCommand, {"-config", QString::fromUtf8(config), "--indent-spaces", "2", "-q",
                                    QStringLiteral(VELTRANO_SOURCE_DIR "/tests/htmltools/data/") + file});
        QVERIFY(process.waitForFinished(30000));
        QByteArray expected = process.readAllStandardOutput();
        // Applies the short-output rule to the command's bytes: a lone "\n" becomes empty, "x\n"
        // stays. The isEmpty test must come first, as expected[0] needs at least one byte.
        if (!expected.isEmpty() && expected.size() < 3 && (expected[0] == '\n' || expected[0] == '\r'))
            expected.clear();
        // Two empty outputs would compare equal, so an empty one is accepted for broken.html
        // alone.
        QVERIFY(!expected.isEmpty() || file == "broken.html");
        QCOMPARE(tidy.lastOutput(), expected);
    }
};

QTEST_MAIN(tst_TTidy)
#include "tst_TTidy.moc"
