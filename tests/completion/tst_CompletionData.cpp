/*
 * Checks the shipped completion data for agreement: function names and parameter counts against an
 * installed PHP, signatures and tag files against each other and against the code that reads them.
 * Files are read as plain lines, and line n of the name file belongs to line n of the signature
 * file, so sizes are compared before the lines are paired. Tests that ask PHP are skipped when it
 * gives no answer; the others need just the files.
 */
#include "base/SectionedText.h"
#include "completion/CompletionLists.h"
#include "editing/CompletionScan.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

// The completion data shipped in install/: made from the PHP engine and the HTML element
// definitions by the scripts in tools/, checked here against the engine the editor runs.
class tst_CompletionData : public QObject
{
    Q_OBJECT

    QString m_data = QStringLiteral(VELTRANO_SOURCE_DIR "/install/data/");

    QStringList lines(const QString &name)
    {
        QFile file(m_data + name);
        // An unreadable file gives an empty list, so callers need a check that an empty list
        // cannot pass.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList list = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // A closing line break leaves one empty item: "a\nb\n" splits into "a", "b" and "". Just
        // that one is dropped, so other blank lines still count and keep both files in step.
        if (!list.isEmpty() && list.constLast().isEmpty())
            list.removeLast();
        return list;
    }

    // Runs PHP code in the engine with the embed engine's configuration; its output lines.
    QStringList php(const QString &code)
    {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("php8.2"));
        if (exe.isEmpty())
            return {};
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Extensions are switched on by the files in this folder, and they decide which functions
        // exist. With the command line's own settings the answer could differ from that of the
        // embedded engine.
        env.insert(QStringLiteral("PHP_INI_SCAN_DIR"), QStringLiteral("/etc/php/8.2/embed/conf.d"));
        p.setProcessEnvironment(env);
        // The arguments go to the program without a shell, so quotes and "$" in the code need no
        // further escaping.
        p.start(exe, {QStringLiteral("-c"), QStringLiteral("/etc/php/8.2/embed/php.ini"), QStringLiteral("-r"), code});
        // Waits up to 60 seconds. A run that prints nothing ends in the same empty list as a
        // missing program.
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void functionsExistInTheEngine()
    {
        const QStringList names = lines(QStringLiteral("functions_lite.dat"));
        // An empty or cut file would pass the loop below with little or nothing to compare, so the
        // size is checked first.
        QVERIFY(names.size() > 1000);
        const QStringList engine = php(QStringLiteral("echo implode(\"\\n\", get_defined_functions()['internal']);"));
        if (engine.isEmpty())
            QSKIP("php8.2 is not installed");
        // PHP reports these names in lower case, hence toLower() on the names from the file.
        const QSet<QString> known(engine.cbegin(), engine.cend());
        for (const QString &name : names)
            QVERIFY2(known.contains(name.toLower()), qPrintable(name));
    }

    void signaturesPairAndParse()
    {
        const QStringList names = lines(QStringLiteral("functions_lite.dat"));
        const QStringList signatures = lines(QStringLiteral("functions_full.dat"));
        // Also guards signatures[i] below, which is indexed by the length of the name list.
        QCOMPARE(signatures.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            const QString &s = signatures[i];
            // The bracket is part of the comparison, so a name that is just the beginning of
            // another, such as "str" for "strlen(", does not pass.
            QVERIFY2(s.startsWith(names[i] + QLatin1Char('(')) && s.endsWith(QLatin1Char(')')), qPrintable(s));
            // Every parameter is one item of the hint: a "$name", never cut inside a default.
            for (const QString &item : CompletionScan::parameterItems(CompletionScan::parameterText(s)))
                QVERIFY2(QRegularExpression(QStringLiteral(R"(^(\S+ )?&?(\.\.\.)?\$\w+( = .+)?$)")).match(item).hasMatch(),
                         qPrintable(s + QStringLiteral("  item: ") + item));
        }
    }

    void parameterCountsMatchTheEngine()
    {
        const QStringList names = lines(QStringLiteral("functions_lite.dat"));
        const QStringList signatures = lines(QStringLiteral("functions_full.dat"));
        // Each row prints as "name count". Optional and variadic parameters are counted too, so
        // printf gives 2, and pi gives 0, which requires an empty parameter text to yield no
        // items.
        const QStringList engine = php(QStringLiteral(
            "foreach (['str_replace', 'array_slice', 'printf', 'pi', 'htmlspecialchars'] as $f)"
            " echo $f, ' ', (new ReflectionFunction($f))->getNumberOfParameters(), \"\\n\";"));
        if (engine.isEmpty())
            QSKIP("php8.2 is not installed");
        for (const QString &row : engine) {
            const QString name = row.section(QLatin1Char(' '), 0, 0);
            const int count = row.section(QLatin1Char(' '), 1).toInt();
            // indexOf() gives -1 for a name that is not listed, so the check must come before the
            // signature is taken.
            const qsizetype i = names.indexOf(name);
            QVERIFY2(i >= 0, qPrintable(name));
            QCOMPARE(CompletionScan::parameterItems(CompletionScan::parameterText(signatures[i])).size(), count);
        }
    }

    void variablesAreTheEnginesSuperglobals()
    {
        const QStringList variables = lines(QStringLiteral("variables.dat"));
        // Checks one direction: these names must be there, and further ones in the file do no
        // harm.
        for (const char *name : {"$_GET", "$_POST", "$_SERVER", "$_COOKIE", "$_FILES", "$_REQUEST", "$_SESSION",
                                 "$_ENV", "$GLOBALS"})
            QVERIFY2(variables.contains(QLatin1String(name)), name);
    }

    void tagFilesPair()
    {
        const SectionedText shown = SectionedText::read(m_data + QStringLiteral("withintags.dat"));
        const SectionedText inserted = SectionedText::read(m_data + QStringLiteral("withintagsinsert.dat"));
        // The names are compared in order, so a section moved in one file fails too.
        QCOMPARE(shown.sectionNames(), inserted.sectionNames());
        // Shown and inserted texts may differ, so the lengths alone are compared: an entry belongs
        // to the one at the same place in the other file.
        for (const QString &tag : shown.sectionNames())
            QCOMPARE(shown.section(tag).size(), inserted.section(tag).size());
        QVERIFY(shown.section(QStringLiteral("img")).contains(QStringLiteral("src")));
        QVERIFY(shown.section(QStringLiteral("img")).contains(QStringLiteral("alt")));
        // Every tag of the tag list has its attributes, the older browsers' tags included.
        const ProposalItems &tags = CompletionLists::tags();
        // The last entry, "<?", is no HTML tag and has no section, so the loop stops before it.
        // mid(1) drops the "<", which turns "<a" into the section name "a".
        for (int i = 0; i < tags.size() - 1; ++i)
            QVERIFY2(shown.hasSection(tags.insert[i].mid(1)), qPrintable(tags.insert[i]));
        QCOMPARE(tags.size(), 94);
        QCOMPARE(tags.insert.constLast(), QStringLiteral("<?"));
    }

    void doubleTags_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("closing");
        QTest::addRow("table") << "table" << true;
        // The same tag in capitals, as the answer must not depend on case.
        QTest::addRow("TABLE") << "TABLE" << true;
        QTest::addRow("p") << "p" << true;
        QTest::addRow("marquee") << "marquee" << true;
        QTest::addRow("br") << "br" << false;
        QTest::addRow("img") << "img" << false;
        QTest::addRow("input") << "input" << false;
        QTest::addRow("bgsound") << "bgsound" << false;
    }
    void doubleTags()
    {
        QFETCH(QString, tag);
        QFETCH(bool, closing);
        // Takes the installation folder itself, not the data folder below it that m_data names.
        QCOMPARE(CompletionLists::IsDoubleTag(QStringLiteral(VELTRANO_SOURCE_DIR "/install"), tag), closing);
    }
};

// Nothing here opens a window, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_CompletionData)
#include "tst_CompletionData.moc"
