/*
 * Runs the two script installers from the tool panel's menu down to the files on disk, with
 * message boxes and the browser page replaced by recorders. The init slot builds a fresh folder
 * tree, host and panel for each test; a test then adjusts the publish settings, queues its answers
 * and calls clickSetup. What the installer asked ends up in m_boxes, what it opened in m_shown,
 * and the rest is read from the publish folder. Answers must be queued before the click, since the
 * installer's questions are answered while it runs.
 */
#include "TestHost.h"

#include "base/PageShower.h"
#include "php/PublishServer.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"
#include "toolpanel/ButtonsBar.h"
#include "toolpanel/ScriptInstaller.h"
#include "toolpanel/ToolPanel.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zip.h>

namespace {

// The browser page as the installers reach it, the PHP subsystem's service: here a recorder.
class RecordingPages : public PageShower
{
public:
    // Must hold a function before a page is shown, as calling an empty std::function throws; init
    // sets it, and a test may put its own in place.
    std::function<void(const QString &address, const QString &publishFolder)> show;
    void showPage(const QString &address, const QString &publishFolder) override { show(address, publishFolder); }
};

// Lets the system choose: the port in the zeroed address is 0, so bind picks an unused one and
// getsockname reads it back. Returns -1 if either call fails.
int freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // Closing the socket gives the port up again, so that the PHP server can bind it.
    close(fd);
    return port;
}

// A file that can't be opened reads as a marker text, so a failed comparison tells an absent file
// from an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A page as a browser gets it, through PHP's own HTTP client.
QByteArray fetch(const QString &address)
{
    QProcess php;
    // The address travels as an argument after the -- and is read from argv, so it needs no
    // quoting inside the PHP code.
    php.start(QStringLiteral("php"), {QStringLiteral("-r"), QStringLiteral("echo file_get_contents($argv[1]);"),
                                      QStringLiteral("--"), address});
    php.waitForFinished(20000);
    return php.readAllStandardOutput();
}

} // namespace

// "Setup Dorvane Counter" and "Setup Dorvane Gallery" as the user clicks them, with the archives
// the build lays into the application folder.
class tst_ScriptInstaller : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void publishFolderNotSet_data();
    void publishFolderNotSet();
    void cancelled();
    void installsCounter();
    void installsGallery();
    void existingFolder_data();
    void existingFolder();
    void existingFolderIsLink();
    void publishFolderMissing();
    void hostileArchiveLeavesNothing();
    void counterWorksOnBuiltInServer();

private:
    // A failing QVERIFY leaves just this helper, not the calling test, which runs on with the
    // failure already recorded.
    void clickSetup(const char *item) { QVERIFY(m_panel->bsskinButtonsbar1()->clickItem(ToolPanel::PhpSnippets, item)); }
    void setPublish(const QString &folder, const QString &address);
    QString www() const { return m_dir.filePath("www"); }

    QTemporaryDir m_dir;
    std::unique_ptr<TestHost> m_host;
    ToolPanel *m_panel = nullptr;
    QStringList m_boxes;   // "kind/buttons: text"
    // Replies for the coming questions, taken from the front, so they are queued in the order in
    // which the boxes appear.
    QList<SkinMessage::Answer> m_answers;
    QStringList m_shown;   // "address @ folder"
    RecordingPages m_pages;
};

void tst_ScriptInstaller::initTestCase()
{
    // Comes before init asks for the registry file's path: from here on QStandardPaths answers
    // with test locations instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

// Qt calls this before each test and again for each data row, so nothing written by one row is
// seen by the next.
void tst_ScriptInstaller::init()
{
    QFile::remove(RegistryStore::defaultFilePath());
    // This removes the temporary folder itself along with its contents; the mkpath calls below
    // create it again.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path() + "/work");
    QDir().mkpath(www());
    QDir().mkpath(m_dir.path() + "/app/dorvane_scripts");
    // The archives are copied anew each time because one test replaces counter.zip with its own.
    for (const char *name : {"counter.zip", "gallery.zip"})
        QVERIFY(QFile::copy(QStringLiteral(VELTRANO_APPDIR "/dorvane_scripts/") + name,
                            m_dir.path() + "/app/dorvane_scripts/" + name));
    // Set again for each test, as the former work folder was deleted above. A relative publish
    // folder would resolve to here, which is why publishFolderNotSet looks into it.
    QDir::setCurrent(m_dir.path() + "/work");
    m_host = std::make_unique<TestHost>();
    m_host->setAppDir(m_dir.path() + "/app");
    m_boxes.clear();
    m_answers.clear();
    m_shown.clear();
    m_host->bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind kind, SkinMessage::Buttons buttons) {
        m_boxes << QStringLiteral("%1/%2: %3").arg(kind).arg(buttons).arg(text);
        // An error box is answered without using up a queued reply, so the queue needs entries for
        // questions alone. A question that finds the queue empty gets Ok as well.
        if (kind == SkinMessage::Error || m_answers.isEmpty())
            return SkinMessage::Ok;
        return m_answers.takeFirst();
    });
    m_pages.show = [this](const QString &address, const QString &folder) { m_shown << address + " @ " + folder; };
    m_host->provide<PageShower>(&m_pages);
    m_panel = new ToolPanel(m_host.get());
    m_host->create();
    // The default settings carry both final separators; tests that need other values overwrite
    // them afterwards.
    setPublish(www() + '/', "http://127.0.0.1:8765/");
}

void tst_ScriptInstaller::cleanup()
{
    m_host.reset();
}

// Writes to the global settings after the panel already exists, so these tests also rely on the
// installer reading the values at the click and not at construction.
void tst_ScriptInstaller::setPublish(const QString &folder, const QString &address)
{
    Settings settings = Settings::global();
    settings.write(Values::PublishPath, folder);
    settings.write(Values::PublishUrl, address);
}

void tst_ScriptInstaller::publishFolderNotSet_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addRow("empty") << "";
    QTest::addRow("relative") << "www/";
}

void tst_ScriptInstaller::publishFolderNotSet()
{
    QFETCH(QString, folder);
    setPublish(folder, "http://localhost/");
    clickSetup("Setup Dorvane Counter");
    // Told at once, pointing to the preferences; nothing lands in the current folder.
    QCOMPARE(m_boxes.size(), 1);
    // The prefix is built from the enum values, so the check covers the box's kind and buttons
    // without fixing its whole wording.
    QVERIFY2(m_boxes.first().startsWith(QStringLiteral("%1/%2: ").arg(SkinMessage::Error).arg(SkinMessage::OkOnly)),
             qPrintable(m_boxes.first()));
    QVERIFY2(m_boxes.first().contains("Preferences"), qPrintable(m_boxes.first()));
    QCOMPARE(QDir(m_dir.path() + "/work").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(m_shown.isEmpty());
}

void tst_ScriptInstaller::cancelled()
{
    m_answers << SkinMessage::Cancel;
    clickSetup("Setup Dorvane Counter");
    QCOMPARE(m_boxes, QStringList(QStringLiteral("%1/%2: This will setup Dorvane Counter into your site : \n%3")
                                      .arg(SkinMessage::Confirmation)
                                      .arg(SkinMessage::OkCancel)
                                      .arg(www() + "/dorvane_counter")));
    QVERIFY(!QFileInfo::exists(www() + "/dorvane_counter"));
    QVERIFY(m_shown.isEmpty());
}

void tst_ScriptInstaller::installsCounter()
{
    // A folder and an address without their final separators are joined all the same.
    setPublish(www(), "http://127.0.0.1:8765");
    m_answers << SkinMessage::Ok;
    clickSetup("Setup Dorvane Counter");
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(readAll(www() + "/dorvane_counter/install.php").startsWith("<?php"));
    QVERIFY(QFileInfo(www() + "/dorvane_counter/counter.php").isFile());
    QVERIFY(QFileInfo(www() + "/dorvane_counter/data").isDir());
    // The address gains its slash when joined, while the folder is handed to the page exactly as
    // it was set, without one.
    QCOMPARE(m_shown, QStringList("http://127.0.0.1:8765/dorvane_counter/install.php @ " + www()));
}

void tst_ScriptInstaller::installsGallery()
{
    m_answers << SkinMessage::Ok;
    clickSetup("Setup Dorvane Gallery");
    // The box text says gallery in lower case although the menu item has a capital. Using value(0)
    // yields an empty string if no box appeared, so the check fails instead of running past the
    // list.
    QVERIFY2(m_boxes.value(0).endsWith("This will setup Dorvane gallery into your site : \n" + www() + "/dorvane_gallery"),
             qPrintable(m_boxes.value(0)));
    QVERIFY(QFileInfo(www() + "/dorvane_gallery/index.php").isFile());
    QVERIFY(!QDir(www() + "/dorvane_gallery/images").entryList(QDir::Files).isEmpty());
    // The gallery opens its readme.txt, whereas the counter opens install.php.
    QCOMPARE(m_shown, QStringList("http://127.0.0.1:8765/dorvane_gallery/readme.txt @ " + www() + '/'));
}

void tst_ScriptInstaller::existingFolder_data()
{
    QTest::addColumn<bool>("writeInto");
    QTest::addRow("answered No") << false;
    QTest::addRow("answered Yes") << true;
}

void tst_ScriptInstaller::existingFolder()
{
    QFETCH(bool, writeInto);
    QDir().mkpath(www() + "/dorvane_counter");
    // The user's own file bears the name of one in the archive, so its content afterwards tells
    // whether the installer wrote over it.
    QFile mine(www() + "/dorvane_counter/install.php");
    QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("my own page") > 0);
    // Closing flushes the text to disk before the installer looks at the folder.
    mine.close();
    // The first reply accepts the setup, the second answers the question about the folder that
    // already exists.
    m_answers << SkinMessage::Ok << (writeInto ? SkinMessage::Yes : SkinMessage::No);
    clickSetup("Setup Dorvane Counter");
    QCOMPARE(m_boxes.size(), 2);
    QVERIFY2(m_boxes[1].startsWith(QStringLiteral("%1/%2: The folder").arg(SkinMessage::Confirmation).arg(SkinMessage::YesNo)),
             qPrintable(m_boxes[1]));
    if (writeInto) {
        QVERIFY(readAll(mine.fileName()).startsWith("<?php"));
        QCOMPARE(m_shown.size(), 1);
    } else {
        QCOMPARE(readAll(mine.fileName()), QByteArray("my own page"));
        QVERIFY(!QFileInfo::exists(www() + "/dorvane_counter/counter.php"));
        QVERIFY(m_shown.isEmpty());
    }
}

void tst_ScriptInstaller::existingFolderIsLink()
{
    QDir().mkpath(m_dir.path() + "/elsewhere");
    // QFile::link takes the target first and the new link's name second: dorvane_counter in the
    // publish folder points to elsewhere.
    QVERIFY(QFile::link(m_dir.path() + "/elsewhere", www() + "/dorvane_counter"));
    // Yes is queued too, to show that agreeing to write into the folder does not make the
    // installer follow the link.
    m_answers << SkinMessage::Ok << SkinMessage::Yes;
    clickSetup("Setup Dorvane Counter");
    QVERIFY2(m_boxes.last().contains("symbolic link"), qPrintable(m_boxes.join('\n')));
    QCOMPARE(QDir(m_dir.path() + "/elsewhere").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(m_shown.isEmpty());
}

void tst_ScriptInstaller::publishFolderMissing()
{
    setPublish(m_dir.path() + "/nowhere/", "http://localhost/");
    m_answers << SkinMessage::Ok;
    clickSetup("Setup Dorvane Counter");
    QVERIFY2(m_boxes.last().contains("does not exist"), qPrintable(m_boxes.join('\n')));
    // The publish folder itself must exist beforehand; the installer does not create it.
    QVERIFY(!QFileInfo::exists(m_dir.path() + "/nowhere"));
}

void tst_ScriptInstaller::hostileArchiveLeavesNothing()
{
    const QString path = m_dir.path() + "/app/dorvane_scripts/counter.zip";
    // Without this ZIP_CREATE would open the copied archive and add the entry to it, instead of
    // starting a new one.
    QFile::remove(path);
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE, &error);
    QVERIFY(archive);
    // libzip reads a buffer source when the archive is closed, so the bytes must live until
    // zip_close; the 0 passed with them below says that libzip must not free them. The size leaves
    // out the final NUL.
    static const char evil[] = "<?php system($_GET['c']);";
    zip_source_t *source = zip_source_buffer(archive, evil, sizeof evil - 1, 0);
    QVERIFY(zip_file_add(archive, "../evil.php", source, 0) >= 0);
    QCOMPARE(zip_close(archive), 0);

    m_answers << SkinMessage::Ok;
    clickSetup("Setup Dorvane Counter");
    QVERIFY2(m_boxes.last().contains("../evil.php: "), qPrintable(m_boxes.join('\n')));
    QVERIFY(!QFileInfo::exists(www() + "/dorvane_counter"));
    // Taken from the dorvane_counter folder, the entry ../evil.php would land here, one level up.
    QVERIFY(!QFileInfo::exists(www() + "/evil.php"));
    QVERIFY(m_shown.isEmpty());
}

void tst_ScriptInstaller::counterWorksOnBuiltInServer()
{
    if (QStandardPaths::findExecutable("php").isEmpty())
        QSKIP("the php command is not installed");
    const int port = freePort();
    QVERIFY(port > 0);
    setPublish(www() + '/', QStringLiteral("http://127.0.0.1:%1/").arg(port));
    PublishServer server;
    // The server is started from within the page callback, before the address is recorded, so it
    // is up by the time the test fetches the page. The lambda refers to locals of this test; init
    // installs another one before the next test runs.
    m_pages.show = [&](const QString &address, const QString &folder) {
        server.ensureFor(address, folder);
        m_shown << address;
    };
    m_answers << SkinMessage::Ok;
    clickSetup("Setup Dorvane Counter");
    QCOMPARE(m_shown.size(), 1);
    const QByteArray page = fetch(m_shown.first());
    QVERIFY2(page.contains("The counter is installed and ready."), page.constData());
    const QString counter = QStringLiteral("http://127.0.0.1:%1/dorvane_counter/counter.php").arg(port);
    QCOMPARE(fetch(counter), QByteArray("1"));
    QCOMPARE(fetch(counter), QByteArray("2"));
    // A peek reads the count without raising it, so the answer stays at 2.
    QCOMPARE(fetch(counter + "?peek=1"), QByteArray("2"));
    QVERIFY(fetch(counter + "?format=svg").startsWith("<svg"));
    // The two plain requests and the SVG one each counted, the peek did not: 1, 2, 2, then 3 on
    // disk.
    QCOMPARE(readAll(www() + "/dorvane_counter/data/count.txt"), QByteArray("3"));
}

QTEST_MAIN(tst_ScriptInstaller)
#include "tst_ScriptInstaller.moc"
