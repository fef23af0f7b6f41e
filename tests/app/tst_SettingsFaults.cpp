/*
 * Runs the main window against a settings file that is damaged, huge, replaced by a folder or
 * impossible to write. Each row first prepares the fault on disk; then a TForm1 starts, opens a
 * page twice and closes, while a responder collects the message boxes. The list of messages and
 * the files are checked after the window is gone, so the checks also cover what closing does.
 * init() empties the settings folder before each row, so no row sees the files of another.
 */
#include "app/TForm1.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "settings/RegistryStore.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

// The settings file as a crash, a full disk or another program may leave it: the program starts,
// tells the user once, quits normally, and the user's other settings are kept (in the file, or in
// the copy kept beside it).
class tst_SettingsFaults : public QObject
{
    Q_OBJECT

    static QString path() { return RegistryStore::defaultFilePath(); }
    static QString folder() { return QFileInfo(path()).absolutePath(); }
    static QByteArray read(const QString &name)
    {
        // A file that cannot be opened reads as "<missing>", so a comparison can tell it from an
        // empty one.
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static const QByteArray &otherSettings()
    {
        static const QByteArray text = "[Software\\Veltrano\\PHP]\n\"Path\"=\"/srv/site/\"\n";
        return text;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegistryStore::instance().setCheckInterval(0);
    }

    void init()
    {
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
    }

    void startsTellsOnceAndQuits_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("otherSettingsRead");
        QByteArray garbage(64 * 1024, '\0');
        // A fixed formula gives the same bytes in every run: 13, 252, 235 and so on. As 7919 is
        // odd, each stretch of 256 bytes holds every byte value once.
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919 + 13) % 256);
        QTest::addRow("binary garbage") << "file" << garbage << false;
        QTest::addRow("half-written line") << "file" << otherSettings() + "[Software\\Veltrano\\General]\n\"Dir\"=\"/op"
                                           << true;
        // The repeated line has 8 bytes and 50 << 17 is 6,553,600, which makes 52,428,800 bytes,
        // the 50 MB of the row's name.
        QTest::addRow("50 MB") << "file" << otherSettings() + QByteArray("\"v\"=\"x\"\n").repeated(50 << 17) << false;
        QTest::addRow("made a folder") << "folder" << QByteArray() << false;
        QTest::addRow("unwritable") << "unwritable" << otherSettings() << true;
    }

    void startsTellsOnceAndQuits()
    {
        QFETCH(QString, fault);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, otherSettingsRead);
        bool mounted = false;
        if (fault == "folder") {
            QVERIFY(QDir().mkpath(path()));
        } else {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        if (fault == "unwritable") {
            // Root writes through permissions: a read-only mount of the folder binds it too.
            if (::geteuid() == 0) {
                const QByteArray f = QFile::encodeName(folder());
                mounted = ::system(("mount --bind '" + f + "' '" + f + "' && mount -o remount,ro,bind '" + f + "'")
                                       .constData())
                    == 0;
                if (!mounted)
                    QSKIP("no read-only mount here");
            } else {
                // Without the folder's write bit no file can be created, renamed or removed in it,
                // even by its owner.
                QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
            }
        }
        // Runs after a failed check too, since QVERIFY returns early; the next init() needs a
        // writable folder to empty.
        const auto restore = qScopeGuard([&] {
            if (mounted)
                ::system(("umount '" + QFile::encodeName(folder()) + "'").constData());
            QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });

        QStringList told;
        {
            TForm1 form;
            form.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
                told << text;
                return SkinMessage::Ok;
            });
            form.show();
            // An unwritable file can still be read without a complaint, so in that row the message
            // may come only with the writes below.
            QTRY_VERIFY(!told.isEmpty() || fault == "unwritable");
            // Using the program writes settings (the folder of an opened file).
            QTemporaryDir dir;
            QFile page(dir.filePath("page.htm"));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("<p>x</p>\n");
            page.close();
            form.document().PerformFileOpen(page.fileName());
            form.document().PerformFileOpen(page.fileName());
            QVERIFY(form.close());
        }
        // Two opens and a close gave several chances to complain; exactly one message is accepted.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.constFirst().contains("settings file"), qPrintable(told.constFirst()));
        if (otherSettingsRead)
            QCOMPARE(RegistryStore(path()).readString("Software\\Veltrano\\PHP", "Path"), QString("/srv/site/"));
        if (fault == "file")   // the damaged file is kept as it was
            QCOMPARE(read(path() + ".corrupt"), bytes);
    }
};

QTEST_MAIN(tst_SettingsFaults)
#include "tst_SettingsFaults.moc"
