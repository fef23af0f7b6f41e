/*
 * Checks the values that ensureInstalled() puts into a store at start-up and the folder that
 * applicationFolder() derives from it. The first start is tried on an empty store, later starts on
 * one that already holds a value. Results of ensureInstalled() are read through a newly opened
 * store, so they must have reached the file.
 */
#include "settings/Installation.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QFontDatabase>
#include <QtTest>

class tst_Installation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstStartWritesTheInstallation();
    void laterStartsKeepWhatIsThere_data();
    void laterStartsKeepWhatIsThere();
    void applicationFolder_data();
    void applicationFolder();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RegistryStore> m_store;
};

// Gives each data row an empty store, which is what makes the first start a first start.
void tst_Installation::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<RegistryStore>(m_dir->filePath(QStringLiteral("registry.ini")));
}

void tst_Installation::firstStartWritesTheInstallation()
{
    // The folder is passed with a trailing slash and must be stored without it.
    ensureInstalled(*m_store, QStringLiteral("/opt/veltrano/"));

    RegistryStore reread(m_store->filePath());
    const Settings settings(reread);
    QCOMPARE(settings.read(Values::Dir), QStringLiteral("/opt/veltrano"));
    // The font depends on the machine: the preferred one if it is installed, otherwise some other
    // name that is not empty.
    const QString font = settings.read(Values::FontName);
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono")))
        QCOMPARE(font, QStringLiteral("DejaVu Sans Mono"));
    else
        QVERIFY(!font.isEmpty());
    // The preferences convert these at start-up; a value they cannot read would stop them.
    QCOMPARE(settings.integer(Values::FontSize), 10);
    QCOMPARE(settings.color(Values::FontColor), Colors::clWindowText);
    QCOMPARE(settings.color(Values::Color), Colors::clWindow);
    QCOMPARE(settings.color(Values::GutterColor), Colors::clAppWorkSpace);
}

void tst_Installation::laterStartsKeepWhatIsThere_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::addRow("user's folder") << "Dir" << "/home/user/veltrano" << "/home/user/veltrano";
    // An empty folder counts as missing and is filled in. An empty font size further down is left
    // as it is.
    QTest::addRow("empty folder is replaced") << "Dir" << "" << "/opt/veltrano";
    QTest::addRow("user's font") << "Font Name" << "Liberation Mono" << "Liberation Mono";
    QTest::addRow("user's size") << "Font Size" << "14" << "14";
    QTest::addRow("empty size is the user's business") << "Font Size" << "" << "";
    QTest::addRow("user's text colour") << "Font Color" << "clBlack" << "clBlack";
    QTest::addRow("user's background") << "Color" << "$00F0F0F0" << "$00F0F0F0";
    QTest::addRow("user's gutter") << "Gutter Color" << "clBtnFace" << "clBtnFace";
}

void tst_Installation::laterStartsKeepWhatIsThere()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    m_store->writeString(QLatin1String(Keys::General), name, stored);
    ensureInstalled(*m_store, QStringLiteral("/opt/veltrano"));
    // The second start names another folder. In the row with the empty folder the first call
    // stores /opt/veltrano, and this one must not replace it.
    ensureInstalled(*m_store, QStringLiteral("/elsewhere"));
    QCOMPARE(RegistryStore(m_store->filePath()).readString(QLatin1String(Keys::General), name), expected);
}

void tst_Installation::applicationFolder_data()
{
    // The rows are built before init() has made the folder for a row, so its path cannot be
    // written here and "<tmp>" holds its place.
    QTest::addColumn<QString>("dir"); // null: missing; "<tmp>" the temporary folder
    QTest::addColumn<QString>("expected");
    QTest::addRow("missing falls back to the executable's folder") << QString() << "/usr/lib/veltrano";
    QTest::addRow("empty falls back") << "" << "/usr/lib/veltrano";
    QTest::addRow("folder that does not exist falls back") << "/no/such/folder" << "/usr/lib/veltrano";
    QTest::addRow("existing folder") << "<tmp>" << "<tmp>";
    QTest::addRow("existing folder with trailing slash") << "<tmp>/" << "<tmp>";
}

void tst_Installation::applicationFolder()
{
    QFETCH(QString, dir);
    QFETCH(QString, expected);
    // Resolves symbolic links first, so the comparison does not depend on how the temporary folder
    // is reached.
    const QString tmp = QDir(m_dir->path()).canonicalPath();
    if (!dir.isNull())
        m_store->writeString(QLatin1String(Keys::General), QStringLiteral("Dir"), dir.replace(QLatin1String("<tmp>"), tmp));
    // The leading :: is needed because the test function of the same name hides the free function.
    // The fallback has a trailing slash, which the result must not have.
    QCOMPARE(::applicationFolder(*m_store, QStringLiteral("/usr/lib/veltrano/")),
             expected.replace(QLatin1String("<tmp>"), tmp));
}

// Creates a GUI application object, which QFontDatabase needs.
QTEST_MAIN(tst_Installation)
#include "tst_Installation.moc"
