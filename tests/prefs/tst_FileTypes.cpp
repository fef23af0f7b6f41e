/*
 * Default applications are tested against a private XDG tree inside one temporary folder, which
 * the environment variables point to and which is emptied before each test.
 * FileTypes::withDefault() is checked on bytes alone, without files. defaultApplication() is
 * checked against lists written into the user's and the system's folder. The dialog tests then go
 * the whole way from a check box to the files on disk and back. The last test compares the MIME
 * types the program offers with those in the desktop entry of the source tree.
 */
#include "TestHost.h"

#include "prefs/FileTypes.h"
#include "prefs/Preferences.h"
#include "prefs/TPrefform.h"
#include "settings/Installation.h"
#include "settings/RegistryStore.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// "Use Veltrano as the default viewer": the XDG default application in the user's
// mimeapps.list, read as text and edited as text, every other line kept byte for byte. Runs with
// its own XDG folders, never the user's.
class tst_FileTypes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_xdg;

    QString config() const { return m_xdg.filePath("config"); }
    QString data() const { return m_xdg.filePath("data"); }
    QString share() const { return m_xdg.filePath("share"); }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // An unreadable file gives a marker instead of empty bytes, so a comparison can tell a missing
    // file from an empty one.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Another editor, installed system-wide.
    void installOther() { write(share() + "/applications/other.desktop", "[Desktop Entry]\nType=Application\n"); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegistryStore::instance().setCheckInterval(0);
        // These replace the search folders of the machine completely, so neither its installed
        // programs nor its default lists can influence a result. Nothing is ever written to "etc",
        // so it adds no list.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data()));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_xdg.filePath("etc")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(share()));
        // XDG lets a desktop have its own list, named after this variable, that goes before
        // mimeapps.list. Without the variable the outcome does not depend on the desktop the tests
        // run under.
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void init()
    {
        // The folder is emptied and made again under the same path, because the environment
        // variables keep pointing to it for the whole run.
        QDir(m_xdg.path()).removeRecursively();
        QDir().mkpath(m_xdg.path());
        // The old settings file goes first, so ensureInstalled() does not meet what an earlier
        // test stored there.
        QFile::remove(RegistryStore::defaultFilePath());
        ensureInstalled(RegistryStore::instance(), QStringLiteral(VELTRANO_APPDIR));
    }

    void editingKeepsEverythingElse_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addRow("no file") << QByteArray() << QByteArray("[Default Applications]\ntext/css=veltrano.desktop;\n");
        // The new key goes behind the last line of its group that is not blank, here the indented
        // comment, so the blank line still separates the groups. The same key under Added
        // Associations is not touched.
        QTest::addRow("other groups, comments and keys kept")
            << QByteArray("# mine\n[Added Associations]\ntext/css=other.desktop;\n\n[Default Applications]\n"
                          "image/png=viewer.desktop;\n  # keep me\n\n[Removed Associations]\nx/y=z.desktop;\n")
            << QByteArray("# mine\n[Added Associations]\ntext/css=other.desktop;\n\n[Default Applications]\n"
                          "image/png=viewer.desktop;\n  # keep me\ntext/css=veltrano.desktop;\n\n"
                          "[Removed Associations]\nx/y=z.desktop;\n");
        // Our entry moves to the front and is not listed twice; the others keep their order behind
        // it. The rewritten line also gets its closing semicolon, while z=1 stays as it is.
        QTest::addRow("an existing default stays as a fallback")
            << QByteArray("[Default Applications]\ntext/css=other.desktop;veltrano.desktop;more.desktop\nz=1\n")
            << QByteArray("[Default Applications]\ntext/css=veltrano.desktop;other.desktop;more.desktop;\nz=1\n");
        // The unfinished last line is ended first, then a blank line and the new group follow.
        // Without that the group header would be glued to the old entry.
        QTest::addRow("no group yet, no final line break")
            << QByteArray("[Added Associations]\ntext/css=other.desktop;")
            << QByteArray("[Added Associations]\ntext/css=other.desktop;\n\n[Default Applications]\n"
                          "text/css=veltrano.desktop;\n");
        // The rewritten line takes over the line ending of the file, so no single LF gets in
        // between the CR LF lines.
        QTest::addRow("CR LF lines")
            << QByteArray("[Default Applications]\r\ntext/css=other.desktop;\r\na=b\r\n")
            << QByteArray("[Default Applications]\r\ntext/css=veltrano.desktop;other.desktop;\r\na=b\r\n");
    }
    void editingKeepsEverythingElse()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(FileTypes::withDefault(before, {"text/css"}, "veltrano.desktop"), after);
    }

    void theDefaultIsReadInXdgOrder_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QString>("expected");
        QTest::addRow("nothing") << QByteArray() << QByteArray() << QString();
        QTest::addRow("the user's list first")
            << QByteArray("[Default Applications]\napplication/x-php=veltrano.desktop;\n")
            << QByteArray("[Default Applications]\napplication/x-php=other.desktop;\n") << "veltrano.desktop";
        QTest::addRow("the system's when the user's has none")
            << QByteArray("[Default Applications]\ntext/html=veltrano.desktop;\n")
            << QByteArray("[Default Applications]\napplication/x-php=other.desktop;\n") << "other.desktop";
        // No desktop file exists for gone.desktop, so the search goes on to the next name in the
        // same line.
        QTest::addRow("an entry not installed is passed over")
            << QByteArray("[Default Applications]\napplication/x-php=gone.desktop;other.desktop;\n") << QByteArray()
            << "other.desktop";
        QTest::addRow("only the default group counts")
            << QByteArray("[Added Associations]\napplication/x-php=veltrano.desktop;\n") << QByteArray() << QString();
    }
    void theDefaultIsReadInXdgOrder()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, system);
        QFETCH(QString, expected);
        // Both applications need a desktop entry on disk before the lookup, since names that are
        // not installed are passed over and the expected results would come out empty.
        installOther();
        FileTypes::ensureDesktopEntry("/usr/bin/veltrano");
        // An empty column means that the list does not exist at all, not that it is an empty file.
        if (!user.isEmpty())
            write(config() + "/mimeapps.list", user);
        if (!system.isEmpty())
            write(share() + "/applications/mimeapps.list", system);
        QCOMPARE(FileTypes::defaultApplication("application/x-php"), expected);
    }

    // "File Types", tick "PHP Files", Ok: the user's mimeapps.list names our desktop entry, which
    // is written for a run from the build tree; the page reads it back ticked. Unticking and Ok
    // changes nothing.
    void tickingThroughTheDialog()
    {
        installOther();
        const QByteArray mine("# my choices\n[Default Applications]\ntext/html=other.desktop;\n");
        write(config() + "/mimeapps.list", mine);
        TestHost host;
        Preferences prefs(&host, host.highlighters());
        // The form has to be created before form() is dereferenced and its boxes are looked up by
        // object name.
        prefs.createTPrefform();
        TPrefform &form = *prefs.form();
        auto *php = form.findChild<QCheckBox *>("phpfile");
        auto *html = form.findChild<QCheckBox *>("HTMLFILE");
        QVERIFY(!php->isChecked());
        QVERIFY(!html->isChecked());
        // Showing the dialog sets the boxes from the current defaults, so the tick has to come
        // afterwards or it could be overwritten.
        prefs.showpref();
        php->setChecked(true);
        form.findChild<QPushButton *>("bsSkinButton1")->click();
        QCOMPARE(host.lastError(), QString());
        // The HTML box was left unticked, and its line with another program must survive Ok along
        // with the comment. Only the PHP line is added, at the end of the group.
        QCOMPARE(read(config() + "/mimeapps.list"),
                 QByteArray("# my choices\n[Default Applications]\ntext/html=other.desktop;\n"
                            "application/x-php=veltrano.desktop;\n"));
        const QByteArray entry = read(data() + "/applications/veltrano.desktop");
        QVERIFY2(entry.contains("MimeType=application/x-php;"), entry);
        // The path is in quotes so that a folder name with spaces stays one argument; %f stands
        // for the file to open.
        QVERIFY2(entry.contains("Exec=\"" + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\" %f"),
                 entry);
        prefs.showpref();
        QVERIFY(php->isChecked());
        php->setChecked(false);
        form.findChild<QPushButton *>("bsSkinButton1")->click();
        // Showing the dialog again reads the stored default, which unticking did not remove, so
        // the tick is back.
        prefs.showpref();
        QVERIFY(php->isChecked());
        QCOMPARE(FileTypes::defaultApplication("application/x-php"), QString("veltrano.desktop"));
    }

    // Reading the types writes nothing, not even our desktop entry.
    void readingWritesNothing()
    {
        TestHost host;
        Preferences prefs(&host, host.highlighters());
        prefs.createTPrefform();
        prefs.showpref();
        prefs.form()->findChild<QPushButton *>("bsSkinButton2")->click();
        QVERIFY(!QFileInfo::exists(config() + "/mimeapps.list"));
        // The tree was emptied before this test, so the folder could exist only if opening or
        // closing the dialog had created it.
        QVERIFY(!QFileInfo::exists(data() + "/applications"));
    }

    // Every extension the dialog offers has its MIME type in the desktop entry we install.
    void theDesktopEntryCoversEveryType()
    {
        const QByteArray entry = read(QStringLiteral(VELTRANO_SOURCE_DIR "/desktop/veltrano.desktop"));
        // The leading line break ties the match to the start of a line, so the text inside another
        // key or value is not taken for it.
        const qsizetype at = entry.indexOf("\nMimeType=");
        QVERIFY(at >= 0);
        // The 10 skips the line break and "MimeType=". With at = 20 and the next line break at 55,
        // the value is the 25 bytes from 30 on. Splitting it makes contains() compare whole types,
        // so a type that is merely the beginning of a longer one does not count.
        const QList<QByteArray> listed = entry.mid(at + 10, entry.indexOf('\n', at + 1) - at - 10).split(';');
        for (const FileTypes::Type &type : FileTypes::types()) {
            for (const QString &mime : type.mimeTypes)
                QVERIFY2(listed.contains(mime.toUtf8()), qPrintable(mime));
        }
    }
};

QTEST_MAIN(tst_FileTypes)
#include "tst_FileTypes.moc"
