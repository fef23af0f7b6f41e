/*
 * Builds zip archives with libzip, some of them malformed or hostile, and checks what ZipExtractor
 * writes to disk or refuses. Each test starts from an empty site/target folder with an empty
 * "outside" folder beside site, so that an entry escaping the target leaves a trace. For a
 * refusal, a test expects an AppError whose message gives the reason, and then checks that the
 * disk is unchanged. Refusal covers the whole archive: harmless entries next to a bad one must not
 * be written either.
 */
#include "base/AppError.h"
#include "toolpanel/ZipExtractor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <zip.h>

namespace {

// One entry for writeZip(). A name ending in / makes a folder and its data is ignored; for a
// symbolic link the data is the path it points to.
struct ZipEntry
{
    QByteArray name;
    QByteArray data;
    quint32 mode = S_IFREG | 0644;   // 0: no Unix attributes
};

// Writes an archive as a hostile tool could: any name, any Unix file type.
bool writeZip(const QString &path, const QList<ZipEntry> &entries, bool stored = false)
{
    int error = 0;
    // ZIP_TRUNCATE drops the contents of an archive already at this path, so none of its entries
    // carry over.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipEntry &entry : entries) {
        zip_int64_t index;
        if (entry.name.endsWith('/')) {
            index = zip_dir_add(archive, entry.name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The last argument 0 leaves the buffer with the caller. libzip reads it only in
            // zip_close(), so the entries must stay alive until then.
            zip_source_t *source = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
            index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
            // zip_file_add() takes over the source only when it succeeds; after a failure it still
            // has to be freed here.
            if (index < 0)
                zip_source_free(source);
            else if (stored)
                zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        // zip_discard() closes the archive without writing it.
        if (index < 0)
            return zip_discard(archive), false;
        // The Unix mode belongs in the upper 16 bits of the attributes: S_IFREG | 0644 is 0x81A4
        // and is stored as 0x81A40000.
        if (entry.mode)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, entry.mode << 16);
    }
    // The file is written only now, so success is not known before this call returns.
    return zip_close(archive) == 0;
}

// A file that cannot be opened gives "<missing>", which keeps it apart from an empty file in a
// comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class tst_ZipExtractor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void extractsFilesAndFolders();
    void refusesHostileEntry_data();
    void refusesHostileEntry();
    void hostileArchiveNamesEveryEntry();
    void declaredSizeMismatch_data();
    void declaredSizeMismatch();
    void totalLimit();
    void damagedArchive();
    void neverThroughFolderLink();
    void fileLinkIsReplacedNotFollowed();
    void targetFolderLink();

private:
    QString archive() const { return m_dir.filePath("a.zip"); }
    QString target() const { return m_dir.filePath("site/target"); }
    QString outside() const { return m_dir.filePath("outside"); }
    // Nothing in the target folder, nothing new outside it.
    void verifyNothingWritten();

    QTemporaryDir m_dir;
};

// Qt Test calls this before every test function and every data row, so no row sees files of the
// one before.
void tst_ZipExtractor::init()
{
    // This removes the temporary folder itself too; mkpath() then creates it again along with the
    // folders below it.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(target());
    QDir().mkpath(outside());
}

void tst_ZipExtractor::verifyNothingWritten()
{
    // Hidden and System make the listing include dot files and broken links, which would otherwise
    // go unnoticed.
    QCOMPARE(QDir(target()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList());
    QCOMPARE(QDir(outside()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList());
    // An entry that climbs one level with ".." would land in site, next to target.
    QCOMPARE(QDir(m_dir.filePath("site")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"target"});
}

void tst_ZipExtractor::extractsFilesAndFolders()
{
    // Covers an entry for the target folder itself, a file whose parent folders have no entries of
    // their own, data of 200000 bytes, an entry without a Unix mode, and a file that already
    // exists.
    QVERIFY(writeZip(archive(), {{"./", "", S_IFDIR | 0755},
                                 {"index.php", "<?php echo 1;"},
                                 {"data/", "", S_IFDIR | 0755},
                                 {"data/count.txt", "0"},
                                 {"deep/er/file.txt", QByteArray(200000, 'x'), 0},
                                 {"old.txt", "new"}}));
    // The old text is longer than the new one, so overwriting without truncating would leave "new
    // bytes" instead of "new".
    QFile old(target() + "/old.txt");
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old bytes") > 0);
    old.close();
    ZipExtractor zip(archive());
    zip.extractTo(target());
    QCOMPARE(readAll(target() + "/index.php"), QByteArray("<?php echo 1;"));
    QCOMPARE(readAll(target() + "/data/count.txt"), QByteArray("0"));
    QCOMPARE(readAll(target() + "/deep/er/file.txt"), QByteArray(200000, 'x'));
    QCOMPARE(readAll(target() + "/old.txt"), QByteArray("new"));
    // No passing files are left behind.
    QCOMPARE(QDir(target()).entryList(QDir::Files | QDir::Hidden), QStringList({"index.php", "old.txt"}));
}

void tst_ZipExtractor::refusesHostileEntry_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<quint32>("mode");
    QTest::addColumn<QString>("reason");
    QTest::addRow("parent folder") << QByteArray("../outside/evil.txt") << quint32(S_IFREG | 0644) << "\"..\"";
    // "a/.." cancels out and the second ".." leaves the target, so looking only at the start of
    // the name would miss it.
    QTest::addRow("parent folder inside the name") << QByteArray("a/../../outside/evil.txt") << quint32(S_IFREG | 0644)
                                                   << "\"..\"";
    // This path lies outside the test's own folder, which is why refusesHostileEntry() looks for
    // that file separately.
    QTest::addRow("absolute path") << QFile::encodeName(QDir::tempPath() + "/evil.txt") << quint32(S_IFREG | 0644)
                                   << "absolute path";
    // On Unix a backslash is an ordinary character in a file name, but it is refused all the same.
    QTest::addRow("backslash") << QByteArray("..\\outside\\evil.txt") << quint32(S_IFREG | 0644) << "backslash";
    QTest::addRow("drive letter") << QByteArray("C:/evil.txt") << quint32(S_IFREG | 0644) << "drive letter";
    QTest::addRow("symbolic link") << QByteArray("link") << quint32(S_IFLNK | 0777) << "symbolic link";
    QTest::addRow("character device") << QByteArray("tty") << quint32(S_IFCHR | 0666) << "device";
    QTest::addRow("block device") << QByteArray("disk") << quint32(S_IFBLK | 0666) << "device";
    QTest::addRow("named pipe") << QByteArray("pipe") << quint32(S_IFIFO | 0666) << "special file";
    QTest::addRow("control character") << QByteArray("a\nb.txt") << quint32(S_IFREG | 0644) << "control character";
}

void tst_ZipExtractor::refusesHostileEntry()
{
    QFETCH(QByteArray, name);
    QFETCH(quint32, mode);
    QFETCH(QString, reason);
    // The harmless entry comes first, so extracting entry by entry would already have written it
    // when the bad one turned up. For the link row, the data is the link's target.
    QVERIFY(writeZip(archive(), {{"good.txt", "fine"}, {name, "/etc/passwd", mode}}));
    ZipExtractor zip(archive());
    try {
        zip.extractTo(target());
        // QFAIL records the failure and returns without throwing, so the handler below does not
        // catch it.
        QFAIL("the archive was unpacked");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains(QString::fromUtf8(name) + ": "), qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        // The message must name only the entries that were refused.
        QVERIFY2(!e.message().contains("good.txt"), qPrintable(e.message()));
    }
    verifyNothingWritten();
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/evil.txt"));
}

void tst_ZipExtractor::hostileArchiveNamesEveryEntry()
{
    QVERIFY(writeZip(archive(), {{"../evil.txt", "x"},
                                 {"/tmp/evil.txt", "x"},
                                 {"link", "/etc", S_IFLNK | 0777},
                                 {"link/passwd", "x"},
                                 {"dev", "", S_IFCHR | 0600},
                                 {"ok.txt", "x"}}));
    try {
        ZipExtractor(archive()).extractTo(target());
        QFAIL("the archive was unpacked");
    } catch (const AppError &e) {
        const QStringList lines = e.message().split('\n');
        // Four of the six entries get a line: "../evil.txt", "/tmp/evil.txt", "link" and "dev".
        // "link/passwd" and "ok.txt" get none, which with the opening sentence makes five.
        QCOMPARE(lines.size(), 5);   // the sentence and one line per refused entry
        for (const char *name : {"../evil.txt: ", "/tmp/evil.txt: ", "link: ", "dev: "})
            QVERIFY2(e.message().contains(QLatin1String(name)), qPrintable(e.message()));
    }
    verifyNothingWritten();
}

void tst_ZipExtractor::declaredSizeMismatch_data()
{
    QTest::addColumn<quint32>("declared");
    QTest::addRow("smaller than the data") << quint32(5);
    QTest::addRow("larger than the data") << quint32(4000);
}

void tst_ZipExtractor::declaredSizeMismatch()
{
    QFETCH(quint32, declared);
    // Stored without compression, so the data takes up exactly its 11 bytes and only the declared
    // size will be wrong.
    QVERIFY(writeZip(archive(), {{"a.txt", "hello world"}}, true));
    // The uncompressed size in the local and the central header, as a forged archive states it.
    QByteArray bytes = readAll(archive());
    // Writes the size in the little-endian order of the zip format: 4000 is 0x0FA0 and becomes a0
    // 0f 00 00. The first match of a signature is the right one because the archive has a single
    // entry.
    const auto patch = [&](const QByteArray &signature, int offset) {
        const qsizetype at = bytes.indexOf(signature);
        QVERIFY(at >= 0);
        for (int i = 0; i < 4; ++i)
            bytes[at + offset + i] = char((declared >> (8 * i)) & 0xff);
    };
    // The uncompressed size is 22 bytes into the local header and 24 bytes into the central one.
    // Both are changed, so the two headers agree with each other and contradict only the data.
    patch(QByteArray("PK\x03\x04", 4), 22);
    patch(QByteArray("PK\x01\x02", 4), 24);
    QFile file(archive());
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    try {
        ZipExtractor(archive()).extractTo(target());
        QFAIL("the archive was unpacked");
    } catch (const AppError &e) {
        // The message may name either the entry or the archive; both are accepted.
        QVERIFY2(e.message().contains("a.txt") || e.message().contains(archive()), qPrintable(e.message()));
    }
    verifyNothingWritten();
}

void tst_ZipExtractor::totalLimit()
{
    // Each file is below the limit of 1000 and only their sum of 1200 exceeds it, so the limit has
    // to apply to the total.
    QVERIFY(writeZip(archive(), {{"a.txt", QByteArray(600, 'a')}, {"b.txt", QByteArray(600, 'b')}}));
    ZipExtractor zip(archive());
    zip.setTotalLimit(1000);
    try {
        zip.extractTo(target());
        QFAIL("the archive was unpacked");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains("1200 bytes") && e.message().contains("1000"), qPrintable(e.message()));
    }
    verifyNothingWritten();
    // A total equal to the limit is allowed, and the same object can extract after an earlier
    // refusal.
    zip.setTotalLimit(1200);
    zip.extractTo(target());
    QCOMPARE(readAll(target() + "/b.txt"), QByteArray(600, 'b'));
}

void tst_ZipExtractor::damagedArchive()
{
    QFile file(archive());
    // Starts with a local header's signature but has no central directory, so it cannot be read as
    // an archive.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("PK\x03\x04 this is not an archive") > 0);
    file.close();
    try {
        ZipExtractor(archive()).extractTo(target());
        QFAIL("the archive was unpacked");
    } catch (const AppError &e) {
        QVERIFY2(e.message().startsWith("Cannot read the archive"), qPrintable(e.message()));
    }
    verifyNothingWritten();
}

void tst_ZipExtractor::neverThroughFolderLink()
{
    // The entry's name is harmless in itself; only a look at the disk shows that "sub" leads out
    // of the target. The link stays in the target, so this test checks the outside file instead of
    // calling verifyNothingWritten().
    QVERIFY(QFile::link(outside(), target() + "/sub"));
    QVERIFY(writeZip(archive(), {{"sub/evil.txt", "x"}}));
    try {
        ZipExtractor(archive()).extractTo(target());
        QFAIL("the archive was unpacked through a link");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains("symbolic link"), qPrintable(e.message()));
    }
    QVERIFY(!QFileInfo::exists(outside() + "/evil.txt"));
}

void tst_ZipExtractor::fileLinkIsReplacedNotFollowed()
{
    QFile victim(outside() + "/victim.txt");
    QVERIFY(victim.open(QIODevice::WriteOnly) && victim.write("keep me") > 0);
    victim.close();
    // Here the link stands where the file itself goes, not in its parent path. It is replaced by a
    // regular file, where a linked folder makes the extraction fail.
    QVERIFY(QFile::link(victim.fileName(), target() + "/index.php"));
    QVERIFY(writeZip(archive(), {{"index.php", "new page"}}));
    ZipExtractor(archive()).extractTo(target());
    // Had the link been followed, the new page would have overwritten this file.
    QCOMPARE(readAll(victim.fileName()), QByteArray("keep me"));
    QVERIFY(!QFileInfo(target() + "/index.php").isSymLink());
    QCOMPARE(readAll(target() + "/index.php"), QByteArray("new page"));
}

void tst_ZipExtractor::targetFolderLink()
{
    // This time the folder passed to extractTo() is itself a link, which is refused even though
    // the caller chose it.
    QVERIFY(QFile::link(outside(), m_dir.filePath("site/link")));
    QVERIFY(writeZip(archive(), {{"a.txt", "x"}}));
    try {
        ZipExtractor(archive()).extractTo(m_dir.filePath("site/link"));
        QFAIL("the archive was unpacked through a link");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains("symbolic link"), qPrintable(e.message()));
    }
    QVERIFY(!QFileInfo::exists(outside() + "/a.txt"));
}

// These tests use no windows, so the variant without a GUI application is enough.
QTEST_GUILESS_MAIN(tst_ZipExtractor)
#include "tst_ZipExtractor.moc"
