#include "base/AppError.h"
#include "base/SkinMessage.h"
#include "base/SafeWrite.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "search/FileReplacer.h"
#include "settings/RegistryStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A POSIX ACL as the kernel stores it in system.posix_acl_access / _default: a version, then
// (tag, permissions, id) entries sorted by tag. Each gives the owner rw (rwx), the user nobody rw
// (rwx), the group r (rx), a mask rw (rwx) and others r (rx).
QByteArray aclForNobody(bool folder)
{
    struct Entry { quint16 tag, perm; quint32 id; };
    const quint16 rw = folder ? 7 : 6, r = folder ? 5 : 4;
    const quint32 none = 0xffffffff;
    const Entry entries[] = {{0x01, rw, none}, {0x02, rw, kNobody}, {0x04, r, none}, {0x10, rw, none}, {0x20, r, none}};
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(2, out.data());
    for (const Entry &e : entries) {
        char bytes[8];
        qToLittleEndian(e.tag, bytes);
        qToLittleEndian(e.perm, bytes + 2);
        qToLittleEndian(e.id, bytes + 4);
        out.append(bytes, 8);
    }
    return out;
}

// What makes a file the same file to its users, besides its bytes.
QString describe(const QString &path, ino_t *inode = nullptr)
{
    struct stat st;
    if (::stat(encoded(path).constData(), &st) != 0)
        return QStringLiteral("<missing>");
    if (inode)
        *inode = st.st_ino;
    QString out = QStringLiteral("owner %1:%2 mode %3 links %4")
                      .arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8).arg(st.st_nlink);
    char names[4096];
    const ssize_t size = ::listxattr(encoded(path).constData(), names, sizeof names);
    QList<QByteArray> list = size > 0 ? QByteArray(names, size).split('\0') : QList<QByteArray>();
    std::sort(list.begin(), list.end());
    for (const QByteArray &name : list) {
        if (name.isEmpty())
            continue;
        char value[4096];
        const ssize_t n = ::getxattr(encoded(path).constData(), name.constData(), value, sizeof value);
        out += QStringLiteral(" %1=%2").arg(QString::fromLatin1(name), QString::fromLatin1(QByteArray(value, int(n)).toHex()));
    }
    const QFileInfo info(path);
    if (info.isSymLink())
        out += QStringLiteral(" link to ") + QFile::decodeName(QFile::encodeName(info.symLinkTarget()));
    return out;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Root's writes go where they like; a read-only folder only stops another user. Undone on leaving.
class RunAsNobody
{
public:
    explicit RunAsNobody(bool on) : m_on(on && ::geteuid() == 0)
    {
        if (m_on && (::setegid(kNogroup) != 0 || ::seteuid(kNobody) != 0))
            qFatal("cannot take the identity of nobody");
    }
    ~RunAsNobody()
    {
        if (m_on && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot become root again");
    }

private:
    bool m_on;
};

// A full disk as a file size limit (it binds root too), its signal ignored so that the write fails.
class DiskFull
{
public:
    explicit DiskFull(bool on) : m_on(on)
    {
        if (!m_on)
            return;
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFull()
    {
        if (m_on)
            ::setrlimit(RLIMIT_FSIZE, &m_old);
    }

private:
    bool m_on;
    rlimit m_old{};
};

} // namespace

// Saving and replacing in files leave a file the same file: owner, group, mode, ACL, extended
// attributes, hard links, the symbolic link to it; they work in a read-only folder; a full disk
// leaves the old bytes; a crash during an in-place write is undone at the next start.
class tst_SafeWrite : public QObject
{
    Q_OBJECT

public:
    enum Fixture { Owner, Group, Mode, ModeTwoLinks, Acl, FolderDefaultAcl, Xattr, TwoLinks, Symlink, ReadOnlyFolder, Full, TwoLinksFull };
    enum Route { Save, Replace };

private:
    // Under the build folder: /tmp may be a tmpfs, which keeps no user attributes.
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_folders = 0;

    QString newFolder()
    {
        const QString folder = m_dir->filePath(QString::number(++m_folders));
        QDir().mkpath(folder);
        return folder;
    }

    static void write(Route route, const QString &path, const QByteArray &added, bool asNobody)
    {
        if (route == Save) {
            QWidget owner;
            SkinMessage messages(&owner);
            auto *editor = new Editor(&owner);
            Highlighters highlighters;
            Document document(editor, &highlighters, &messages, &owner);
            document.PerformFileOpen(path);
            editor->insert(QString::fromLatin1(added));
            RunAsNobody identity(asNobody);
            document.FileSave();
            QVERIFY(!editor->isModified());
        } else {
            RunAsNobody identity(asNobody);
            QCOMPARE(FileReplacer("foo", QString::fromLatin1(added) + "foo", false).run({path}), 1);
        }
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        m_dir = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() + "/tst_SafeWrite-XXXXXX");
        QVERIFY(m_dir->isValid());
        // Another user (nobody) reaches the fixtures of the read-only folder.
        QFile::setPermissions(m_dir->path(), QFile::permissions(m_dir->path()) | QFile::ExeOther | QFile::ReadOther);
        QDir().mkpath(SafeWrite::recoveryFolder());
    }

    void keepsTheFile_data()
    {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<int>("route");
        const QList<std::pair<const char *, Fixture>> fixtures = {
            {"owner", Owner}, {"group", Group}, {"mode", Mode}, {"mode, two hard links", ModeTwoLinks}, {"ACL", Acl},
            {"folder's default ACL not taken", FolderDefaultAcl}, {"extended attribute", Xattr},
            {"two hard links", TwoLinks}, {"symbolic link", Symlink}, {"read-only folder", ReadOnlyFolder},
            {"disk full", Full}, {"disk full, two hard links", TwoLinksFull}};
        for (const auto &[name, fixture] : fixtures) {
            QTest::addRow("%s, save", name) << int(fixture) << int(Save);
            QTest::addRow("%s, replace in files", name) << int(fixture) << int(Replace);
        }
    }

    void keepsTheFile()
    {
        QFETCH(int, fixture);
        QFETCH(int, route);
        const bool root = ::geteuid() == 0;
        if ((fixture == Owner || fixture == Group) && !root)
            QSKIP("giving a file to another user needs root");
        const bool full = fixture == Full || fixture == TwoLinksFull;
        const QString folder = newFolder();
        QString path = folder + "/page.php";
        QString file = path;   // the file itself, path being a link to it
        QString other;         // its second name
        // Replace in files follows a link only to a file in the folder it was listed from or
        // below it: there the file lies below the link's folder.
        const QString realFolder = route == Replace ? folder + "/links/real" : folder + "/real";
        if (fixture == Symlink) {
            QDir().mkpath(realFolder);
            QDir().mkpath(folder + "/links");
            file = realFolder + "/page.php";
            path = folder + "/links/page.php";
        }
        QVERIFY(writeFile(file, "foo\n"));
        const QByteArray f = encoded(file);
        switch (fixture) {
        case Owner:
            QCOMPARE(::chown(f.constData(), kNobody, kNogroup), 0);
            break;
        case Group:
            QCOMPARE(::chown(f.constData(), uid_t(-1), kNogroup), 0);
            break;
        case Mode:
        case ModeTwoLinks:
            QCOMPARE(::chmod(f.constData(), 02751), 0);   // set-group-ID: a write clears it
            if (fixture == ModeTwoLinks) {
                other = folder + "/other.php";
                QCOMPARE(::link(f.constData(), encoded(other).constData()), 0);
            }
            break;
        case Acl:
        case FolderDefaultAcl: {
            const bool onFolder = fixture == FolderDefaultAcl;
            const QByteArray acl = aclForNobody(onFolder);
            const QByteArray target = onFolder ? encoded(folder) : f;
            if (::setxattr(target.constData(), onFolder ? "system.posix_acl_default" : "system.posix_acl_access",
                           acl.constData(), size_t(acl.size()), 0) != 0)
                QSKIP("this file system keeps no ACL");
            break;
        }
        case Xattr:
            if (::setxattr(f.constData(), "user.origin", "kept", 4, 0) != 0)
                QSKIP("this file system keeps no user attributes");
            break;
        case TwoLinks:
        case TwoLinksFull:
            other = folder + "/other.php";
            QCOMPARE(::link(f.constData(), encoded(other).constData()), 0);
            break;
        case Symlink:
            QCOMPARE(::symlink(route == Replace ? "real/page.php" : "../real/page.php", encoded(path).constData()), 0);
            break;
        case ReadOnlyFolder:
            // Root writes in any folder: the file and the safety copies become nobody's, and nobody saves.
            if (root) {
                QCOMPARE(::chown(f.constData(), kNobody, kNogroup), 0);
                QCOMPARE(::chown(encoded(SafeWrite::recoveryFolder()).constData(), kNobody, kNogroup), 0);
            }
            QCOMPARE(::chmod(encoded(folder).constData(), 0555), 0);
            break;
        default:
            break;
        }
        const auto restoreFolder = qScopeGuard([&] {
            ::chmod(encoded(folder).constData(), 0755);
            ::chown(encoded(SafeWrite::recoveryFolder()).constData(), ::geteuid(), ::getegid());
        });

        ino_t inodeBefore = 0, inodeAfter = 0;
        const QString before = describe(path, &inodeBefore);
        const QStringList namesBefore = entries(folder);
        const QByteArray added = full ? QByteArray(64 * 1024, 'x') : QByteArray("new ");
        bool failed = false;
        {
            DiskFull limit(full);
            try {
                write(Route(route), path, added, fixture == ReadOnlyFolder);
            } catch (const AppError &e) {
                failed = true;
                QVERIFY2(e.message().startsWith("Cannot write file"), qPrintable(e.message()));
            }
        }
        QCOMPARE(failed, full);
        const QByteArray expected = full ? QByteArray("foo\n") : added + "foo\n";
        QCOMPARE(readFile(path), expected);
        QCOMPARE(describe(path, &inodeAfter), before);
        if (!other.isEmpty() || fixture == ReadOnlyFolder || full)
            QCOMPARE(inodeAfter, inodeBefore);
        if (!other.isEmpty())
            QCOMPARE(readFile(other), expected);
        if (fixture == Symlink)
            QVERIFY(QFileInfo(path).isSymLink());
        // No temporary file and no safety copy stays behind.
        QCOMPARE(entries(folder), namesBefore);
        QCOMPARE(entries(SafeWrite::recoveryFolder()), QStringList());
    }

    void newFileIsCreated()
    {
        const QString path = newFolder() + "/new.php";
        SafeWrite::write(path, "made\n");
        QCOMPARE(readFile(path), QByteArray("made\n"));
        QCOMPARE(entries(QFileInfo(path).absolutePath()), QStringList{"new.php"});
    }

    // A big file replaced by a save is let go of off the caller's path: the new bytes are in
    // place at once, and no descriptor of the old file stays behind to keep its blocks.
    void bigReplacedFileIsLetGo()
    {
        const QString path = newFolder() + "/big.php";
        QVERIFY(writeFile(path, QByteArray(12 << 20, 'o')));
        const QByteArray added(10 << 20, 'n');
        SafeWrite::write(path, added);
        QCOMPARE(readFile(path), added);
        auto heldDeleted = [] {
            const QDir fds(QStringLiteral("/proc/self/fd"));
            for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
                const QString to = QFile::symLinkTarget(fds.filePath(fd));
                if (to.contains(QLatin1String("big.php")))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY(!heldDeleted());
    }

    void readOnlyFileIsRefused()
    {
        const QString path = newFolder() + "/locked.php";
        QVERIFY(writeFile(path, "old"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        QVERIFY_THROWS_EXCEPTION(AppError, SafeWrite::write(path, "new"));
        QCOMPARE(readFile(path), QByteArray("old"));
    }

    void recovery_data()
    {
        QTest::addColumn<bool>("locked");         // the entry's writer is alive (another instance)
        QTest::addColumn<bool>("folderGone");     // the file cannot be written back
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("message");     // the one message, "" for none
        QTest::addColumn<QStringList>("left");    // the recovery folder afterwards
        QTest::addRow("cut off by a crash: put back")
            << false << false << QByteArray("whole old text\n")
            << "The program stopped while it was saving \"$file\". The file has been put back as it was before "
               "that save."
            << QStringList();
        QTest::addRow("in use by another instance: left alone")
            << true << false << QByteArray("half wri") << "" << QStringList{"1-2-3.data", "1-2-3.record"};
        QTest::addRow("file's folder gone: the copy kept for the user")
            << false << true << QByteArray("half wri")
            << "The program stopped while it was saving \"$file\", and the file cannot be put back as it was: No "
               "such file or directory. Its content before that save is kept in \"$data\"."
            << QStringList{"1-2-3.data", "1-2-3.kept"};
    }

    void recovery()
    {
        QFETCH(bool, locked);
        QFETCH(bool, folderGone);
        QFETCH(QByteArray, after);
        QFETCH(QString, message);
        QFETCH(QStringList, left);
        // What an in-place write leaves when the program dies half way: the file holds part of the
        // new bytes; the recovery folder the old ones and the record naming the file.
        const QString folder = newFolder();
        const QString path = folder + "/page.php";
        QVERIFY(writeFile(path, "half wri"));
        const QString named = folderGone ? folder + "/gone/page.php" : path;
        const QString recovery = SafeWrite::recoveryFolder();
        const QByteArray old = "whole old text\n";
        QVERIFY(writeFile(recovery + "/1-2-3.data", old));
        const QJsonObject record{{"file", named}, {"size", old.size()}};
        QVERIFY(writeFile(recovery + "/1-2-3.record", QJsonDocument(record).toJson()));
        // Leftovers of a process that died while making or removing an entry.
        QVERIFY(writeFile(recovery + "/4-5-6.data", "orphan"));
        QVERIFY(writeFile(recovery + "/7-8-9.tmp", "{"));
        const int writer = ::open(encoded(recovery + "/1-2-3.data").constData(), O_RDONLY | O_CLOEXEC);
        if (locked)
            QCOMPARE(::flock(writer, LOCK_EX), 0);

        const QStringList messages = SafeWrite::recoverInterrupted();
        ::close(writer);
        message.replace("$file", named).replace("$data", recovery + "/1-2-3.data");
        QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(readFile(path), after);
        QCOMPARE(entries(recovery), left);
        for (const QString &name : left)
            QFile::remove(recovery + "/" + name);
    }

    // A file the program names itself, with a link or another name planted under that name (a
    // cloned repository can hold "index.bak -> ../.profile"): refused, naming the link, and the file
    // it leads to is untouched; a plain file or none is written, also in place.
    void ownFileRefusesLinks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told");   // empty: written
        QTest::addRow("symbolic link to a file") << "link" << "is a symbolic link";
        QTest::addRow("symbolic link to no file yet") << "dangling" << "is a symbolic link";
        QTest::addRow("second hard link") << "hard" << "hard link";
        QTest::addRow("FIFO") << "fifo" << "not a regular file";
        QTest::addRow("folder") << "folder" << "Is a directory";
        QTest::addRow("plain file: replaced") << "plain" << "";
        QTest::addRow("plain file in a read-only folder: in place") << "in place" << "";
        QTest::addRow("no file: made with the mode asked") << "none" << "";
        QTest::addRow("through a linked folder: written there") << "linked folder" << "";
    }

    void ownFileRefusesLinks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        const QString folder = newFolder();
        const QString victim = folder + "/.profile";
        QVERIFY(writeFile(victim, "precious"));
        QString path = folder + "/index.bak";
        const QByteArray name = encoded(path);
        if (kind == "link")
            QCOMPARE(::symlink(".profile", name.constData()), 0);
        else if (kind == "dangling")
            QCOMPARE(::symlink("created", name.constData()), 0);
        else if (kind == "hard")
            QCOMPARE(::link(encoded(victim).constData(), name.constData()), 0);
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "plain" || kind == "in place")
            QVERIFY(writeFile(path, "old backup"));
        if (kind == "in place") {
            if (::geteuid() == 0) {
                QCOMPARE(::chown(name.constData(), kNobody, kNogroup), 0);
                QCOMPARE(::chown(encoded(SafeWrite::recoveryFolder()).constData(), kNobody, kNogroup), 0);
            }
            QCOMPARE(::chmod(encoded(folder).constData(), 0555), 0);
        }
        const auto restore = qScopeGuard([&] {
            ::chmod(encoded(folder).constData(), 0755);
            ::chown(encoded(SafeWrite::recoveryFolder()).constData(), ::geteuid(), ::getegid());
        });
        if (kind == "linked folder") {
            QVERIFY(QDir().mkdir(folder + "/real"));
            QCOMPARE(::symlink("real", encoded(folder + "/via").constData()), 0);
            path = folder + "/via/index.bak";
        }
        const QStringList before = entries(folder);
        QString message;
        try {
            RunAsNobody identity(kind == "in place");
            SafeWrite file(path, SafeWrite::RefuseLinks, 0600);
            file.open();
            QCOMPARE(file.method(), kind == "in place" ? SafeWrite::InPlace
                                    : kind == "plain"  ? SafeWrite::Replace
                                                       : SafeWrite::Create);
            file.writeAll("page text");
            file.commit();
        } catch (const AppError &e) {
            message = e.message();
        }
        QCOMPARE(readFile(victim), QByteArray("precious"));
        QCOMPARE(entries(SafeWrite::recoveryFolder()), QStringList());
        if (!told.isEmpty()) {
            QVERIFY2(message.contains(told) && message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
            QCOMPARE(entries(folder), before);   // nothing made, no temporary left
            QCOMPARE(QFileInfo(path).isSymLink(), kind == "link" || kind == "dangling");
            return;
        }
        QCOMPARE(message, QString());
        QCOMPARE(readFile(path), QByteArray("page text"));
        if (kind == "none")
            QCOMPARE(QFileInfo(path).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        if (kind == "linked folder") {
            QVERIFY(QFileInfo(folder + "/via").isSymLink());
            QCOMPARE(readFile(folder + "/real/index.bak"), QByteArray("page text"));
        }
    }

    void failedInPlaceWriteIsUndone()
    {
        // The write breaks off after part of the new bytes went into the file (a second hard link
        // makes it an in-place write): the old bytes are back, and no safety copy stays.
        const QString folder = newFolder();
        const QString path = folder + "/a.php";
        QVERIFY(writeFile(path, "old text\n"));
        QCOMPARE(::link(encoded(path).constData(), encoded(folder + "/b.php").constData()), 0);
        SafeWrite file(path);
        file.open();
        QCOMPARE(file.method(), SafeWrite::InPlace);
        QCOMPARE(entries(SafeWrite::recoveryFolder()).filter(".record").size(), 1);
        file.writeAll("NEW BYTES AND MORE");
        file.cancel();
        QCOMPARE(readFile(folder + "/b.php"), QByteArray("old text\n"));
        QCOMPARE(entries(SafeWrite::recoveryFolder()), QStringList());
    }
};

QTEST_MAIN(tst_SafeWrite)
#include "tst_SafeWrite.moc"
