/*
 * Checks a view that gives INI-style access to a single key of a RegistryStore. reads() puts a
 * value in through the store and reads it through the view. writesDecimalText() goes the other way
 * and looks at the result with a second store on the same file.
 */
#include "settings/IniView.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QtTest>

class tst_IniView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void reads_data();
    void reads();
    void writesDecimalText();

private:
    // Declared before m_store, so on destruction the store goes first and its folder after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RegistryStore> m_store;
};

// Runs before each test function and each data row, so no row sees a value that another one
// stored.
void tst_IniView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<RegistryStore>(m_dir->filePath(QStringLiteral("registry.ini")));
}

void tst_IniView::reads_data()
{
    // A null string and an empty one differ here: null means nothing is written, "" writes an
    // empty value.
    QTest::addColumn<QString>("stored"); // null: missing
    QTest::addColumn<bool>("dword");     // stored as REG_DWORD instead of text
    QTest::addColumn<QString>("string"); // readString(name, "dflt")
    QTest::addColumn<int>("integer");    // readInteger(name, 5)
    QTest::addColumn<bool>("boolean");   // readBool(name, true)
    QTest::addRow("missing takes every default") << QString() << false << "dflt" << 5 << true;
    // The empty text itself is returned as a string, while the number and the flag fall back to
    // their defaults.
    QTest::addRow("empty text is a value, not a number") << "" << false << "" << 5 << true;
    // The default passed is true, so false can come from nowhere but the stored 0.
    QTest::addRow("flag off") << "0" << false << "0" << 0 << false;
    QTest::addRow("flag on") << "1" << false << "1" << 1 << true;
    QTest::addRow("count") << "12" << false << "12" << 12 << true;
    QTest::addRow("text that is no number") << "yes" << false << "yes" << 5 << true;
    QTest::addRow("integer kept as REG_DWORD") << "0" << true << "0" << 0 << false;
}

void tst_IniView::reads()
{
    QFETCH(QString, stored);
    QFETCH(bool, dword);
    QFETCH(QString, string);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    const QString key = QLatin1String(Keys::Auto);
    if (dword)
        m_store->writeInteger(key, QStringLiteral("Enabled"), stored.toInt());
    else if (!stored.isNull())
        m_store->writeString(key, QStringLiteral("Enabled"), stored);

    // The value was stored as "Enabled" and is read as "enabled", so this also relies on names
    // ignoring case.
    const IniView ini(*m_store, key);
    QCOMPARE(ini.readString(QStringLiteral("enabled"), QStringLiteral("dflt")), string);
    QCOMPARE(ini.readInteger(QStringLiteral("enabled"), 5), integer);
    QCOMPARE(ini.readBool(QStringLiteral("enabled"), true), boolean);
}

void tst_IniView::writesDecimalText()
{
    IniView ini(*m_store, QLatin1String(Keys::Auto));
    ini.writeInteger(QStringLiteral("Count"), 2);
    ini.writeBool(QStringLiteral("PlaySound"), false);
    ini.writeString(QStringLiteral("Original0"), QStringLiteral("teh"));

    // A second store has nothing in memory from the first one, so it shows what reached the file.
    RegistryStore reread(m_store->filePath());
    const QString key = QLatin1String(Keys::Auto);
    // Numbers and flags go in as text, not as REG_DWORD: 2 becomes "2" and false becomes "0".
    QCOMPARE(reread.valueType(key, QStringLiteral("Count")), RegistryStore::ValueType::String);
    QCOMPARE(reread.readString(key, QStringLiteral("Count")), QStringLiteral("2"));
    QCOMPARE(reread.readString(key, QStringLiteral("PlaySound")), QStringLiteral("0"));
    QCOMPARE(reread.readString(key, QStringLiteral("original0")), QStringLiteral("teh"));
}

QTEST_GUILESS_MAIN(tst_IniView)
#include "tst_IniView.moc"
