/*
 * Exercises a settings store that keeps a tree of keys with named string and integer values in one
 * text file. The usual path is to write through one store and read back through a second one on
 * the same path, so that the values have to pass through the file. Other tests put raw bytes at
 * that path first, or change the file behind a store's back, and then look at the values, the
 * reports and the bytes left on disk. The check interval decides whether a store looks at the file
 * again: 0 is used where a change must be noticed, INT_MAX where the store must go on with what it
 * has read.
 */
#include "base/AppError.h"
#include "settings/RegistryStore.h"

#include <QtTest>

#include <climits>

namespace {

// Ends in a backslash on purpose: the same key is also written without one, and both forms must
// lead to one key.
const QString General = QStringLiteral("Software\\Veltrano\\General\\");

// Yields an empty array for a file that cannot be opened as well as for an empty one, so a
// comparison with non-empty bytes also proves that the file exists.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rewrites the file in place and does not create its folder, so a test that has not yet written
// through a store must call mkpath first. A failed check returns from this helper alone; the test
// is marked as failed but its body goes on.
void put(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

} // namespace

// Qt Test runs the private slots as test functions, except init, which it calls before each of
// them and before each data row. A slot ending in _data supplies the rows for the slot of the same
// name without that ending.
class tst_RegistryStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void eachDamagedFileIsKept();
    void manyValuesUnderOneKey();

    void namesIgnoreCase_data();
    void namesIgnoreCase();
    void firstSpellingIsKept();
    void treeQueries();
    void stringsRoundTrip_data();
    void stringsRoundTrip();
    void integersRoundTrip_data();
    void integersRoundTrip();
    void readIntegerDefault_data();
    void readIntegerDefault();
    void fileFormat();
    void handWrittenFileIsRead();
    void damagedFileIsReportedOnceAndKept_data();
    void damagedFileIsReportedOnceAndKept();
    void oneBadLineCostsThatLine();
    void failedWriteChangesNothing();
    void externalChangeIsPickedUp();
    void batchWritesOnce();
    void twoInstancesKeepEachOthersSettings_data();
    void twoInstancesKeepEachOthersSettings();
    void linkAtTheFileIsRefused();

private:
    // The Veltrano folder does not exist after init. Tests that start with a store's write
    // therefore also check that the store creates it.
    QString filePath() const { return m_dir->filePath(QStringLiteral("Veltrano/registry.ini")); }

    // Replaced in init, which deletes the previous folder with everything in it, so no settings
    // file or kept copy reaches the next test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_RegistryStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_RegistryStore::namesIgnoreCase_data()
{
    QTest::addColumn<QString>("readKey");
    QTest::addColumn<QString>("readName");
    QTest::addRow("value name in lower case") << General << "pvir";
    QTest::addRow("value name in upper case") << General << "PVIR";
    QTest::addRow("key path in other case") << "software\\VELTRANO\\general\\" << "Pvir";
    QTest::addRow("key path without trailing backslash") << "Software\\Veltrano\\General" << "Pvir";
    // Empty parts between backslashes do not count, so \Software\\Veltrano\General has the same
    // three parts as the path that was written.
    QTest::addRow("key path with leading and doubled backslashes") << "\\Software\\\\Veltrano\\General" << "pvir";
}

void tst_RegistryStore::namesIgnoreCase()
{
    QFETCH(QString, readKey);
    QFETCH(QString, readName);
    RegistryStore writer(filePath());
    writer.writeString(General, QStringLiteral("Pvir"), QStringLiteral("1"));

    // Takes the store as const, so the queries must be callable on a const object even when they
    // have to read the file first.
    const auto check = [&](const RegistryStore &store) {
        QVERIFY(store.valueExists(readKey, readName));
        QVERIFY(store.keyExists(readKey));
        QCOMPARE(store.readString(readKey, readName), QStringLiteral("1"));
    };
    check(writer);
    // The new store has nothing in memory, so here the case-blind lookup runs on names that were
    // parsed from the file.
    check(RegistryStore(filePath()));
}

void tst_RegistryStore::firstSpellingIsKept()
{
    RegistryStore store(filePath());
    store.writeString(General, QStringLiteral("Pvir"), QStringLiteral("1"));
    // The path matches the existing key in other case, so just Sub is new. PVIR is the first
    // spelling under Sub and is kept there in capitals, although the parent key has Pvir.
    store.writeString(QStringLiteral("SOFTWARE\\veltrano\\GENERAL\\Sub"), QStringLiteral("PVIR"), QStringLiteral("0"));
    // Same key and same value as the first write: the text changes from 1 to 0, while the name
    // stays Pvir.
    store.writeString(QStringLiteral("software\\veltrano\\general"), QStringLiteral("PVIR"), QStringLiteral("0"));

    RegistryStore reread(filePath());
    QCOMPARE(reread.valueNames(General), QStringList{QStringLiteral("Pvir")});
    QCOMPARE(reread.readString(General, QStringLiteral("pvir")), QStringLiteral("0"));
    QCOMPARE(reread.subkeyNames(QStringLiteral("Software\\Veltrano")), QStringList{QStringLiteral("General")});
    QCOMPARE(reread.subkeyNames(General), QStringList{QStringLiteral("Sub")});
    // The section line is built from the spellings first stored for each part, not from the
    // SOFTWARE\veltrano\GENERAL path passed to the write.
    QVERIFY(contents(filePath()).contains("[Software\\Veltrano\\General\\Sub]\n\"PVIR\"=\"0\"\n"));
}

void tst_RegistryStore::treeQueries()
{
    RegistryStore store(filePath());
    store.writeString(QStringLiteral("Software\\Veltrano\\Recent\\"), QStringLiteral("file1"), QStringLiteral("/a"));
    store.writeString(QStringLiteral("Software\\Veltrano\\Recent\\"), QStringLiteral("file2"), QStringLiteral("/b"));
    store.writeInteger(QStringLiteral("Software\\Veltrano\\Highlighterss\\PHP\\Comment"), QStringLiteral("Style"), 2);

    // Software holds no value itself; a key exists as soon as something is stored below it.
    QVERIFY(store.keyExists(QStringLiteral("Software")));
    QVERIFY(store.keyExists(QStringLiteral("Software\\Veltrano\\Highlighterss")));
    // Keys match by whole parts. Highlighters is a mere beginning of Highlighterss and must not be
    // found, which a plain prefix test on the path would get wrong.
    QVERIFY(!store.keyExists(QStringLiteral("Software\\Veltrano\\Highlighters")));
    QVERIFY(!store.valueExists(QStringLiteral("Software\\Veltrano\\Recent"), QStringLiteral("file3")));
    // Subkeys come in the order of their creation, not by alphabet: Recent was written before
    // Highlighterss.
    QCOMPARE(store.subkeyNames(QStringLiteral("Software\\Veltrano")),
             (QStringList{QStringLiteral("Recent"), QStringLiteral("Highlighterss")}));
    QCOMPARE(store.valueType(QStringLiteral("Software\\Veltrano\\Highlighterss\\PHP\\Comment"), QStringLiteral("style")),
             RegistryStore::ValueType::Integer);

    // The result tells whether a value was removed. FILE1 matches file1 and gives true; the second
    // call finds nothing left and gives false.
    QVERIFY(store.deleteValue(QStringLiteral("Software\\Veltrano\\Recent"), QStringLiteral("FILE1")));
    QVERIFY(!store.deleteValue(QStringLiteral("Software\\Veltrano\\Recent"), QStringLiteral("file1")));
    RegistryStore reread(filePath());
    QCOMPARE(reread.valueNames(QStringLiteral("Software\\Veltrano\\Recent")), QStringList{QStringLiteral("file2")});
}

void tst_RegistryStore::stringsRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addRow("plain") << "Font Name" << "DejaVu Sans Mono";
    QTest::addRow("empty") << "Dic" << "";
    QTest::addRow("windows folder with backslashes") << "Path" << "C:\\program Files\\EasyPHP\\www\\";
    // The value ends in a backslash followed by a quote. If the writer escaped quotes but not
    // backslashes, the reader could not tell where the text ends.
    QTest::addRow("double quotes") << "Original0" << "say \"hi\" \\\"";
    QTest::addRow("CR LF and tab") << "Correction0" << "a\r\nb\tc\n";
    // The space after \x7f matters in the source: a hex escape takes as many hex digits as follow,
    // so the e of end would otherwise become part of it.
    QTest::addRow("other control characters") << "x" << QString::fromUtf8("\x01\x1f\x7f end");
    QTest::addRow("non-ASCII") << "Unicode" << QString::fromUtf8("Ünïcødé ✓ 中文 русский");
    // Both the name and the value contain quotes, brackets and an equals sign, and the value has
    // line breaks around a section line. Unescaped, they would be read as a new section with an
    // integer in it.
    QTest::addRow("looks like file syntax") << "\"=[x]" << "]\n[Software]\n\"a\"=dword:1";
    // Spaces inside the quotes belong to the text, so a reader that trims lines or tokens must not
    // trim these.
    QTest::addRow("surrounding spaces") << "  spaced  " << "  both ends  ";
}

void tst_RegistryStore::stringsRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    {
        // The neighbours before and after show damage beyond the value itself: text that leaks out
        // of its quotes would add, drop or swallow names around it.
        RegistryStore store(filePath());
        store.writeString(General, QStringLiteral("before"), QStringLiteral("1"));
        store.writeString(General, name, value);
        store.writeString(General, QStringLiteral("after"), QStringLiteral("2"));
    }
    RegistryStore reread(filePath());
    // Compares the whole list, so the order of writing must survive the file too.
    QCOMPARE(reread.valueNames(General), (QStringList{QStringLiteral("before"), name, QStringLiteral("after")}));
    QCOMPARE(reread.readString(General, name), value);
    QCOMPARE(reread.valueType(General, name), RegistryStore::ValueType::String);
    QCOMPARE(reread.readString(General, QStringLiteral("after")), QStringLiteral("2"));
}

void tst_RegistryStore::integersRoundTrip_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addRow("zero") << 0;
    QTest::addRow("ten") << 10;
    QTest::addRow("minus one") << -1;
    QTest::addRow("smallest") << qint32(INT_MIN);
    QTest::addRow("largest") << qint32(INT_MAX);
    // The colour does not fit a positive qint32: 0xFF00000F is 4278190095, which becomes
    // -16777201. The same 32 bits must come back, sign included.
    QTest::addRow("system colour 0xFF00000F") << qint32(0xFF00000Fu);
}

void tst_RegistryStore::integersRoundTrip()
{
    QFETCH(qint32, value);
    const QString key = QStringLiteral("Software\\Veltrano\\Highlighters\\HTML\\Comment\\");
    RegistryStore(filePath()).writeInteger(key, QStringLiteral("Foreground"), value);
    RegistryStore reread(filePath());
    QCOMPARE(reread.valueType(key, QStringLiteral("foreground")), RegistryStore::ValueType::Integer);
    // The default 12345 is none of the stored values, so a value that was lost cannot pass as one
    // that was read.
    QCOMPARE(reread.readInteger(key, QStringLiteral("foreground"), 12345), value);
}

void tst_RegistryStore::readIntegerDefault_data()
{
    QTest::addColumn<QString>("stored"); // null: missing
    QTest::addColumn<qint32>("expected");
    QTest::addRow("missing") << QString() << 7;
    // A value stored as a string is still read as an integer when its text is a number: "42" gives
    // 42, not the default 7.
    QTest::addRow("decimal text") << "42" << 42;
    QTest::addRow("text that is no number") << "abc" << 7;
    QTest::addRow("empty text") << "" << 7;
}

void tst_RegistryStore::readIntegerDefault()
{
    QFETCH(QString, stored);
    QFETCH(qint32, expected);
    RegistryStore store(filePath());
    // Tests for null and not for empty, because the row with empty text must really be stored;
    // otherwise it would repeat the missing row.
    if (!stored.isNull())
        store.writeString(General, QStringLiteral("n"), stored);
    QCOMPARE(store.readInteger(General, QStringLiteral("n"), 7), expected);
}

void tst_RegistryStore::fileFormat()
{
    RegistryStore store(filePath());
    store.writeString(General, QStringLiteral("Font Size"), QStringLiteral("10"));
    // Holds a backslash, quotes, CR, LF and a control character in one value. In the file each of
    // them becomes an escape, with \x and two hex digits for the control character, so the value
    // stays on one line.
    store.writeString(General, QStringLiteral("Path"), QStringLiteral("a\\\"b\"\r\n\x01"));
    store.writeInteger(QStringLiteral("Software\\Veltrano\\Highlighter\\JS\\Comment"), QStringLiteral("Style"), 10);
    // Fixes the exact bytes: LF line ends, a blank line between sections, no trailing backslash in
    // a section name, and integers as eight lower-case hex digits, so 10 is written as 0000000a.
    QCOMPARE(contents(filePath()),
             QByteArray("[Software\\Veltrano\\General]\n"
                        "\"Font Size\"=\"10\"\n"
                        "\"Path\"=\"a\\\\\\\"b\\\"\\r\\n\\x01\"\n"
                        "\n"
                        "[Software\\Veltrano\\Highlighter\\JS\\Comment]\n"
                        "\"Style\"=dword:0000000a\n"));
}

void tst_RegistryStore::handWrittenFileIsRead()
{
    QVERIFY(QDir().mkpath(QFileInfo(filePath()).absolutePath()));
    // The reader must accept more than the writer produces: a byte order mark, a comment after a
    // semicolon, blank lines, CR LF, a trailing backslash in the section, spaces around the equals
    // sign, DWORD in capitals and fewer than eight digits.
    put(filePath(), "\xEF\xBB\xBF; edited by hand\r\n"
                    "\r\n"
                    "[Software\\Veltrano\\General\\]\r\n"
                    "\"Skin\" = \"stored\"\r\n"
                    "[Software\\Veltrano\\Highlighters\\SQL\\Comment]\r\n"
                    "\"Background\"=DWORD:FF00000F\r\n"
                    "\"Style\"=dword:3\r\n");
    RegistryStore store(filePath());
    QCOMPARE(store.readString(General, QStringLiteral("skin")), QStringLiteral("stored"));
    const QString comment = QStringLiteral("Software\\Veltrano\\Highlighters\\SQL\\Comment");
    QCOMPARE(store.readInteger(comment, QStringLiteral("Background")), qint32(0xFF00000Fu));
    QCOMPARE(store.readInteger(comment, QStringLiteral("Style")), 3);
}

void tst_RegistryStore::damagedFileIsReportedOnceAndKept_data()
{
    QTest::addColumn<QByteArray>("damaged");
    QTest::addRow("not the format at all") << QByteArray("just some text\n");
    QTest::addRow("value before any section") << QByteArray("\"Dir\"=\"/opt\"\n[Software]\n");
    QTest::addRow("unknown value type") << QByteArray("[Software]\n\"Dir\"=hex:01,02\n");
    QTest::addRow("unterminated quote") << QByteArray("[Software]\n\"Dir\"=\"/opt\n");
    QTest::addRow("unknown escape") << QByteArray("[Software]\n\"Dir\"=\"C:\\q\"\n");
    // The number itself is just 1, but nine digits are more than 32 bits can need, so the line is
    // refused rather than cut down.
    QTest::addRow("dword of nine digits") << QByteArray("[Software]\n\"n\"=dword:000000001\n");
    QTest::addRow("unclosed section") << QByteArray("[Software\n\"n\"=\"1\"\n");
    QTest::addRow("not UTF-8") << QByteArray("[Software]\n\"Dir\"=\"\xff\xfe\"\n");
    // The text breaks off inside a quoted value. /op must not be taken as the setting, as nothing
    // shows that it is complete.
    QTest::addRow("half a file after a crash") << QByteArray("[Software\\Veltrano\\General]\n\"Dir\"=\"/op");
    // Each line here is well formed, so it is the size that makes the file unacceptable: 200,000
    // lines of 19 bytes and the section line make 3,800,011 bytes.
    QTest::addRow("larger than a settings file can be")
        << "[Software]\n" + QByteArray("\"Dir\"=\"/somewhere\"\n").repeated(200000);
}

void tst_RegistryStore::damagedFileIsReportedOnceAndKept()
{
    QFETCH(QByteArray, damaged);
    QVERIFY(QDir().mkpath(QFileInfo(filePath()).absolutePath()));
    put(filePath(), damaged);

    RegistryStore store(filePath());
    // With 0 the store may look at the file on each access, which makes this the hard case for
    // reporting the damage a single time.
    store.setCheckInterval(0);
    QStringList reports;
    store.setErrorReporter([&reports](const QString &message) { reports += message; });

    QCOMPARE(store.readString(QStringLiteral("Software"), QStringLiteral("Dir")), QString());
    QVERIFY(!store.valueExists(General, QStringLiteral("Dir")));
    // Two reads have been made, and some rows hold more than one bad line, yet there is one
    // message.
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.first().contains(filePath()), qPrintable(reports.first()));

    store.writeString(General, QStringLiteral("Dir"), QStringLiteral("/opt/veltrano"));
    // The copy must hold the damaged bytes unchanged, including the parts that the store could not
    // read.
    QCOMPARE(contents(filePath() + QLatin1String(".corrupt")), damaged);
    // The new file holds nothing but what was written now. In the half-file row the broken Dir was
    // under this same key, and it is replaced, not doubled.
    QCOMPARE(RegistryStore(filePath()).valueNames(General), QStringList{QStringLiteral("Dir")});

    // A second write must not move the good file over the kept copy.
    store.writeString(General, QStringLiteral("Skin"), QStringLiteral("stored"));
    QCOMPARE(contents(filePath() + QLatin1String(".corrupt")), damaged);
    QCOMPARE(reports.size(), 1);
}

void tst_RegistryStore::oneBadLineCostsThatLine()
{
    QVERIFY(QDir().mkpath(QFileInfo(filePath()).absolutePath()));
    const QByteArray damaged = "[Software\\Veltrano\\General]\n\"Dir\"=\"/opt\"\n\"Skin\"=hex:01\n\"Pvir\"=dword:00000001\n"
                               "[Software\\Veltrano\\Broken\n\"Lost\"=\"x\"\n[Software\\Veltrano\\PHP]\n\"Path\"=\"/srv/\"\n";
    put(filePath(), damaged);
    RegistryStore store(filePath());
    QStringList reports;
    store.setErrorReporter([&reports](const QString &message) { reports += message; });
    QCOMPARE(store.readString(General, QStringLiteral("Dir")), QStringLiteral("/opt"));
    // Pvir stands right after the bad Skin line, so this shows that the section goes on after an
    // error.
    QCOMPARE(store.readInteger(General, QStringLiteral("Pvir")), 1);
    QVERIFY(!store.valueExists(General, QStringLiteral("Skin")));
    QCOMPARE(store.readString(QStringLiteral("Software\\Veltrano\\PHP"), QStringLiteral("Path")), QStringLiteral("/srv/"));
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.first().contains("lines 3, 5, 6"), qPrintable(reports.first()));
    // Nothing has been written yet, but the message already names the place of the copy, so the
    // user can find it.
    QVERIFY2(reports.first().contains(filePath() + ".corrupt"), qPrintable(reports.first()));
    // The first write keeps the damaged file aside and writes what was understood.
    store.writeString(General, QStringLiteral("Skin"), QStringLiteral("stored"));
    QCOMPARE(contents(filePath() + QLatin1String(".corrupt")), damaged);
    QCOMPARE(RegistryStore(filePath()).readString(General, QStringLiteral("Dir")), QStringLiteral("/opt"));
}

void tst_RegistryStore::failedWriteChangesNothing()
{
    // Runs as root too, where permissions would not stop the write: the folder is replaced by a file.
    RegistryStore store(filePath());
    // Keeps the store from looking at the file by itself, so that the failure below comes from the
    // write.
    store.setCheckInterval(INT_MAX);
    store.writeString(General, QStringLiteral("Dir"), QStringLiteral("/old"));
    const QByteArray before = contents(filePath());

    const QString folder = QFileInfo(filePath()).absolutePath();
    QVERIFY(QDir().rename(folder, folder + QLatin1String(".away")));
    // With a plain file at the folder's path, neither the settings file nor a temporary file
    // beside it can be created, whatever rights the user has.
    put(folder, "a file where the folder was");

    try {
        store.writeString(General, QStringLiteral("Dir"), QStringLiteral("/new"));
        QFAIL("no AppError");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains(filePath()), qPrintable(e.message()));
    }
    // Leaves open what is read while the folder is gone, but it must not be the value that was
    // never saved.
    QVERIFY(store.readString(General, QStringLiteral("Dir")) != QLatin1String("/new"));

    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().rename(folder + QLatin1String(".away"), folder));
    // From here the store looks at the file again, so the restored folder must bring back /old
    // without a new store.
    store.setCheckInterval(0);
    QCOMPARE(store.readString(General, QStringLiteral("Dir")), QStringLiteral("/old"));
    QCOMPARE(contents(filePath()), before);
    // A temporary file left beside the settings would show up in this list.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("registry.ini")});
}

void tst_RegistryStore::externalChangeIsPickedUp()
{
    RegistryStore store(filePath());
    store.setCheckInterval(0);
    store.writeString(General, QStringLiteral("Open Dir"), QStringLiteral("/first/"));
    QCOMPARE(store.readString(General, QStringLiteral("Open Dir")), QStringLiteral("/first/"));

    // The temporary store stands for another program instance; it writes and is gone before the
    // first store reads again.
    RegistryStore(filePath()).writeString(General, QStringLiteral("Open Dir"), QStringLiteral("/second/"));
    QCOMPARE(store.readString(General, QStringLiteral("Open Dir")), QStringLiteral("/second/"));

    // Written in place by an editor rather than replaced.
    put(filePath(), contents(filePath()).replace("/second/", "/third/"));
    QCOMPARE(store.readString(General, QStringLiteral("Open Dir")), QStringLiteral("/third/"));

    // A write merges with what is on disk instead of overwriting it with a stale copy.
    RegistryStore(filePath()).writeString(General, QStringLiteral("Skin"), QStringLiteral("stored"));
    // Set after the other store has written Skin and before this one has looked again, so that
    // Skin can survive the next write only if the write itself reads the file.
    store.setCheckInterval(INT_MAX);
    store.writeString(General, QStringLiteral("Bak"), QStringLiteral("1"));
    QCOMPARE(RegistryStore(filePath()).readString(General, QStringLiteral("Skin")), QStringLiteral("stored"));

    // A file that has vanished counts as empty settings: the values still in memory must go, not
    // live on.
    QVERIFY(QFile::remove(filePath()));
    store.setCheckInterval(0);
    QVERIFY(!store.valueExists(General, QStringLiteral("Bak")));
}

// Two running instances on one settings file, each with the file read before the other wrote
// (B never looks again on its own): every write goes over the file as it is, with only the writer's
// own changes, so neither loses the other's settings.
void tst_RegistryStore::twoInstancesKeepEachOthersSettings_data()
{
    // Any text other than set, batch or delete takes the last branch of the test, where B writes
    // A's value.
    QTest::addColumn<QString>("b");   // what B does after A has written
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("each sets its own value") << "set" << QStringList{"Kept=old", "FromA=a", "FromB=b"};
    // FromB was set before A wrote, but it reaches the file at endBatch. It is added to the file
    // as it then is, which puts it after FromA.
    QTest::addRow("B's batch") << "batch" << QStringList{"Kept=old", "FromA=a", "FromB=b", "Other=c"};
    // The deletion is also applied to the current file: Kept goes, while FromA, which B has never
    // read, stays.
    QTest::addRow("B deletes a value") << "delete" << QStringList{"FromA=a"};
    QTest::addRow("both set one value: the later wins") << "same" << QStringList{"Kept=old", "FromA=b"};
}

void tst_RegistryStore::twoInstancesKeepEachOthersSettings()
{
    QFETCH(QString, b);
    QFETCH(QStringList, expected);
    RegistryStore(filePath()).writeString(General, QStringLiteral("Kept"), QStringLiteral("old"));
    RegistryStore storeA(filePath());
    RegistryStore storeB(filePath());
    storeB.setCheckInterval(INT_MAX);
    // These reads are needed, not just checks: they make both stores load the file before either
    // writes, so that B's copy is out of date once A has written.
    QCOMPARE(storeA.readString(General, QStringLiteral("Kept")), QStringLiteral("old"));
    QCOMPARE(storeB.readString(General, QStringLiteral("Kept")), QStringLiteral("old"));
    if (b == "batch") {
        // The batch must be open before A writes, so that B holds an unsaved change while the file
        // changes under it.
        storeB.beginBatch();
        storeB.writeString(General, QStringLiteral("FromB"), QStringLiteral("b"));
    }
    storeA.writeString(General, QStringLiteral("FromA"), QStringLiteral("a"));
    if (b == "set") {
        storeB.writeString(General, QStringLiteral("FromB"), QStringLiteral("b"));
    } else if (b == "batch") {
        storeB.writeString(General, QStringLiteral("Other"), QStringLiteral("c"));
        storeB.endBatch();
    } else if (b == "delete") {
        QVERIFY(storeB.deleteValue(General, QStringLiteral("Kept")));
    } else {
        storeB.writeString(General, QStringLiteral("FromA"), QStringLiteral("b"));
    }
    RegistryStore reread(filePath());
    // Collects name=value pairs in file order, so that one comparison covers names, values and
    // order.
    QStringList values;
    for (const QString &name : reread.valueNames(General))
        values << name + u'=' + reread.readString(General, name);
    QCOMPARE(values, expected);
    storeA.setCheckInterval(0);
    QCOMPARE(storeA.valueNames(General), reread.valueNames(General));
    // Writing must leave no lock file behind, since the next writer would find it.
    QVERIFY(!QFileInfo::exists(filePath() + QLatin1String(".lock")));
}

// A settings file that is a link is not written through; the message names it.
void tst_RegistryStore::linkAtTheFileIsRefused()
{
    QVERIFY(QDir().mkpath(QFileInfo(filePath()).absolutePath()));
    const QString victim = m_dir->filePath(QStringLiteral("victim"));
    const QByteArray settings = "[Software\\Veltrano\\General]\n\"Dir\"=\"/old\"\n";
    put(victim, settings);
    // The first argument is the target and the second the new link, so the settings path now leads
    // to victim.
    QVERIFY(QFile::link(victim, filePath()));
    RegistryStore store(filePath());
    // Reading through the link is allowed; the refusal concerns writing.
    QCOMPARE(store.readString(General, QStringLiteral("Dir")), QStringLiteral("/old"));
    try {
        store.writeString(General, QStringLiteral("Dir"), QStringLiteral("/new"));
        QFAIL("no AppError");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains(filePath()) && e.message().contains(QLatin1String("symbolic link")),
                 qPrintable(e.message()));
    }
    QCOMPARE(contents(victim), settings);
    // The link must also remain a link: replacing it with a regular file would leave victim
    // unchanged and still break the rule.
    QVERIFY(QFileInfo(filePath()).isSymLink());
}

// Runs the slots with a QCoreApplication, so no display is needed. The moc file has to be included
// because the Q_OBJECT class is declared in this source file; slots may be defined after it, as
// the class already declares them.
QTEST_GUILESS_MAIN(tst_RegistryStore)
#include "tst_RegistryStore.moc"

// Saving the preferences writes many values: between beginBatch and endBatch they are read back
// from memory and reach the file in one write.
void tst_RegistryStore::batchWritesOnce()
{
    RegistryStore store(filePath());
    // Even with a check on each access, the unsaved values of the batch must not be replaced by
    // what the file still says.
    store.setCheckInterval(0);
    store.writeString("Software\\Veltrano\\General\\", "Font Size", "10");
    const auto fileText = [this] {
        QFile f(filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = fileText();
    store.beginBatch();
    store.writeString("Software\\Veltrano\\General\\", "Font Size", "12");
    store.writeInteger("Software\\Veltrano\\Highlighters\\HTML\\Comment\\", "Style", 3);
    QCOMPARE(store.readString("Software\\Veltrano\\General\\", "Font Size"), QString("12"));
    // The value 12 was just read back, while the file still has its old bytes, so the write has
    // not leaked out before endBatch.
    QCOMPARE(fileText(), before);
    store.endBatch();
    RegistryStore reread(filePath());
    QCOMPARE(reread.readString("Software\\Veltrano\\General\\", "Font Size"), QString("12"));
    QCOMPARE(reread.readInteger("Software\\Veltrano\\Highlighters\\HTML\\Comment\\", "Style"), 3);
}

// A second damaged file is kept beside the first copy, not over it.
void tst_RegistryStore::eachDamagedFileIsKept()
{
    QVERIFY(QDir().mkpath(QFileInfo(filePath()).absolutePath()));
    const QByteArray first = "[Software\\Veltrano\\General]\n\"Dir\"=\"/first";
    const QByteArray second = "[Software\\Veltrano\\General]\n\"Dir\"=\"/second";
    QStringList reports;
    // The first pass ends with a good file, which put then overwrites with the second damaged
    // text. A new store is made each time, so the second one has to find the first copy on disk
    // and choose another name.
    for (const QByteArray &damaged : {first, second}) {
        put(filePath(), damaged);
        RegistryStore store(filePath());
        store.setErrorReporter([&reports](const QString &message) { reports += message; });
        // There is no read before this write, so the write itself must load the file, report the
        // damage and keep the copy.
        store.writeString(General, QStringLiteral("Skin"), QStringLiteral("stored"));
    }
    QCOMPARE(contents(filePath() + QLatin1String(".corrupt")), first);
    QCOMPARE(contents(filePath() + QLatin1String(".corrupt.2")), second);
    QCOMPARE(reports.size(), 2);
    QVERIFY2(reports.last().contains(filePath() + ".corrupt.2"), qPrintable(reports.last()));
}

// 80,000 values under one key (a hostile or runaway file): every one is read, the last spelling of
// a name repeated in other case wins, and reading stays linear in the file's size.
void tst_RegistryStore::manyValuesUnderOneKey()
{
    QVERIFY(QDir().mkpath(QFileInfo(filePath()).absolutePath()));
    QByteArray data = "[Software\\Veltrano\\General]\n";
    // Each value is seven times its number, so a mixed-up lookup shows: v79999 must give 559993
    // and v6 must give 42.
    for (int i = 0; i < 80000; ++i)
        data += "\"v" + QByteArray::number(i) + "\"=\"" + QByteArray::number(i * 7) + "\"\n";
    // V17 is the same name as v17, so it replaces 119 with again and adds no entry; the count
    // below stays at 80,000.
    data += "\"V17\"=\"again\"\n";
    put(filePath(), data);
    // The file has about 1.4 million bytes and must still be accepted, so the size limit has to
    // lie between this and the 3.8 million bytes of the refused row.
    RegistryStore store(filePath());
    QCOMPARE(store.readString(General, QStringLiteral("v79999")), QStringLiteral("559993"));
    QCOMPARE(store.readString(General, QStringLiteral("v17")), QStringLiteral("again"));
    QCOMPARE(store.valueNames(General).size(), 80000);
    // Removes an entry near the front, after which v6 must still lead to its own value and not to
    // a neighbour's.
    store.deleteValue(General, QStringLiteral("v5"));
    QCOMPARE(store.readString(General, QStringLiteral("v6")), QStringLiteral("42"));
    QVERIFY(!store.valueExists(General, QStringLiteral("v5")));
    // The deletion rewrote the file, so this checks that the last of the many values also survived
    // the writing.
    QCOMPARE(RegistryStore(filePath()).readString(General, QStringLiteral("v79999")), QStringLiteral("559993"));
}
