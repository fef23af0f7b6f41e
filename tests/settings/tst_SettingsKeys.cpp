/*
 * Checks the typed settings calls against a store file in a temporary folder. init makes a new
 * folder and store before each test function and each data row, so a value exists only if the
 * running test wrote it. Each test puts a short-lived Settings over that store, writes values or
 * leaves them out, and reads them back. Two tests also go to the store directly, one to see the
 * raw text and one to plant a value that is only partly filled in.
 */
#include "base/AppError.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QtTest>

class tst_SettingsKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void flag_data();
    void flag();
    void integer_data();
    void integer();
    void colourThatDoesNotConvert();
    void defaultsOnlyForMissingValues();
    void addRecentFile_data();
    void addRecentFile();
    void attributeKeepsWhatIsMissing();

private:
    // Declared before m_store, because members are destroyed in reverse order: the store goes
    // first, then the folder that holds its file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RegistryStore> m_store;
};

void tst_SettingsKeys::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<RegistryStore>(m_dir->filePath(QStringLiteral("registry.ini")));
}

// Only the exact text "1" reads as on. " 1" is not trimmed and "11" is not taken as a nonzero
// number, so both are off, like "true".
void tst_SettingsKeys::flag_data()
{
    QTest::addColumn<QString>("stored"); // null: missing
    QTest::addColumn<bool>("on");
    QTest::addRow("\"1\"") << "1" << true;
    QTest::addRow("\"0\"") << "0" << false;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("\"true\"") << "true" << false;
    QTest::addRow("\"11\"") << "11" << false;
    QTest::addRow("\" 1\"") << " 1" << false;
    QTest::addRow("missing, no default") << QString() << false;
}

void tst_SettingsKeys::flag()
{
    QFETCH(QString, stored);
    QFETCH(bool, on);
    Settings settings(*m_store);
    // A null string leaves the value out of the store. The "empty" row holds "", which is not
    // null, so it does write.
    if (!stored.isNull())
        settings.write(Values::Pvir, stored);
    QCOMPARE(settings.flag(Values::Pvir), on);
}

// -1 in the second column marks the rows that must throw, so it cannot serve as a stored number
// here; the negative row uses -3.
void tst_SettingsKeys::integer_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value"); // -1: ConvertError
    QTest::addRow("whole number") << "10" << 10;
    QTest::addRow("negative") << "-3" << -3;
    QTest::addRow("empty") << "" << -1;
    QTest::addRow("fraction") << "10.5" << -1;
    QTest::addRow("words") << "ten" << -1;
}

void tst_SettingsKeys::integer()
{
    QFETCH(QString, stored);
    QFETCH(int, value);
    Settings settings(*m_store);
    settings.write(Values::FontSize, stored);
    if (value != -1) {
        QCOMPARE(settings.integer(Values::FontSize), value);
        return;
    }
    // Caught by hand because the message counts as well as the type: for "10.5" it must read
    // '10.5' is not a valid integer value.
    try {
        settings.integer(Values::FontSize);
        QFAIL("no ConvertError");
    } catch (const ConvertError &e) {
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(stored));
    }
}

void tst_SettingsKeys::colourThatDoesNotConvert()
{
    Settings settings(*m_store);
    settings.setColor(Values::GutterColor, Colors::clBtnFace);
    // The store holds the name of the colour, not its number.
    QCOMPARE(m_store->readString(QLatin1String(Keys::General), QStringLiteral("gutter color")), QStringLiteral("clBtnFace"));
    QCOMPARE(settings.color(Values::GutterColor), Colors::clBtnFace);
    QVERIFY_THROWS_EXCEPTION(ConvertError, settings.color(Values::FontColor)); // missing reads empty
}

void tst_SettingsKeys::defaultsOnlyForMissingValues()
{
    Settings settings(*m_store);
    QCOMPARE(settings.read(Values::Unicode), QStringLiteral("Arabic"));
    QCOMPARE(settings.read(Values::PublishUrl), QStringLiteral("http://localhost/"));
    QVERIFY(settings.flag(Values::AutoEnabled));
    QVERIFY(!settings.flag(Values::AutoPlaySound));
    // An empty text counts as stored, so the default must not come back. QString() and "" compare
    // equal, so either may be read.
    settings.write(Values::PublishUrl, QString());
    QCOMPARE(settings.read(Values::PublishUrl), QString());
}

// The list is newest first and holds four. With a, b, c, d, opening e gives e, a, b, c; opening c
// instead moves it up from third place, shifts a and b down and leaves d where it was.
void tst_SettingsKeys::addRecentFile_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QStringList>("after");
    QTest::addRow("first file") << QStringList() << "/a" << QStringList{"/a"};
    QTest::addRow("new file pushes the others down") << QStringList{"/a", "/b"} << "/c" << QStringList{"/c", "/a", "/b"};
    QTest::addRow("fourth falls out") << QStringList{"/a", "/b", "/c", "/d"} << "/e" << QStringList{"/e", "/a", "/b", "/c"};
    QTest::addRow("known file moves to the top") << QStringList{"/a", "/b", "/c", "/d"} << "/c" << QStringList{"/c", "/a", "/b", "/d"};
    QTest::addRow("top file stays") << QStringList{"/a", "/b", "/c"} << "/a" << QStringList{"/a", "/b", "/c"};
    QTest::addRow("paths compare with case") << QStringList{"/a", "/b"} << "/A" << QStringList{"/A", "/a", "/b"};
}

void tst_SettingsKeys::addRecentFile()
{
    QFETCH(QStringList, before);
    QFETCH(QString, opened);
    QFETCH(QStringList, after);
    Settings settings(*m_store);
    // RecentFiles is indexed from 0, while hasRecentFile and recentFile below count from 1.
    for (qsizetype i = 0; i < before.size(); ++i)
        settings.write(Values::RecentFiles.at(i), before.at(i));
    settings.addRecentFile(opened);
    QStringList list;
    // Stops at the first slot without a file, so a gap in the list would shorten it and fail the
    // comparison.
    for (int k = 1; k <= 4 && settings.hasRecentFile(k); ++k)
        list += settings.recentFile(k);
    QCOMPARE(list, after);
}

void tst_SettingsKeys::attributeKeepsWhatIsMissing()
{
    Settings settings(*m_store);
    QVERIFY(!settings.attribute(Keys::HighlighterPHP, QStringLiteral("Comment")).foreground);

    // Written past Settings, because setAttribute takes all three parts at once and this entry
    // must have a foreground only.
    m_store->writeInteger(QStringLiteral("Software\\Veltrano\\Highlighterss\\PHP\\Comment"),
                          QStringLiteral("foreground"), Colors::clHotLight);
    const Settings::AttributeStyle partial = settings.attribute(Keys::HighlighterPHP, QStringLiteral("Comment"));
    QCOMPARE(partial.foreground, std::optional<TColor>(Colors::clHotLight));
    QVERIFY(!partial.background);
    QVERIFY(!partial.style);

    settings.setAttribute(Keys::HighlighterJS, QStringLiteral("Reserved word"), Colors::clNone, Colors::clNavy,
                          Values::StyleBold | Values::StyleItalic);
    // A second store object on the same path, so the values must have got beyond m_store itself.
    RegistryStore reread(m_store->filePath());
    const Settings::AttributeStyle full = Settings(reread).attribute(Keys::HighlighterJS, QStringLiteral("Reserved word"));
    // clNone is a stored value like any other colour, unlike the missing background above.
    QCOMPARE(full.background, std::optional<TColor>(Colors::clNone));
    QCOMPARE(full.foreground, std::optional<TColor>(Colors::clNavy));
    // Bold and italic together come to 3. The number is spelt out so that a changed flag value,
    // which would alter the meaning of stored settings, fails here.
    QCOMPARE(full.style, std::optional<int>(3));
}

// No widget is used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_SettingsKeys)
#include "tst_SettingsKeys.moc"
