#include "PhpCommandsFixture.h"

// Publish: the document copied into the publish folder (or shown in place) and the site address
// opened, a failed copy keeping what was published before.
class tst_PhpPublish : public PhpCommandsFixture
{
    Q_OBJECT

private slots:
    void publish_data();
    void publish();
    void publishIntoAFolderLinkedToTheSource();
    void failedCopyKeepsThePublishedOne();
};

void tst_PhpPublish::publish_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<QString>("document");       // relative to the temporary folder
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("address");        // "" for nothing shown
    QTest::addColumn<QString>("written");        // the file published into the folder, "" for none

    QTest::addRow("in place: inside the folder (upper-cased compare), nothing written")
        << true << "www/sub/p.php" << false << int(SkinMessage::Yes) << "http://pub.invalid/sub/p.php" << "";
    QTest::addRow("in place off: copied into the folder")
        << false << "www/sub/p.php" << false << int(SkinMessage::Yes) << "http://pub.invalid/p.php" << "www/p.php";
    QTest::addRow("in place, but outside the folder: copied")
        << true << "other/q.php" << false << int(SkinMessage::Yes) << "http://pub.invalid/q.php" << "www/q.php";
    QTest::addRow("modified, saved at the prompt, then copied")
        << false << "other/q.php" << true << int(SkinMessage::Yes) << "http://pub.invalid/q.php" << "www/q.php";
    QTest::addRow("modified, No at the prompt: nothing") << false << "other/q.php" << true << int(SkinMessage::No)
                                                         << "" << "";
    QTest::addRow("modified, Cancel at the prompt: nothing") << false << "other/q.php" << true
                                                             << int(SkinMessage::Cancel) << "" << "";
}

void tst_PhpPublish::publish()
{
    QFETCH(bool, inPlace);
    QFETCH(QString, document);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, address);
    QFETCH(QString, written);

    const QString root = m_dir.path() + "/";
    QDir().mkpath(root + "www/sub");
    QDir().mkpath(root + "other");
    Settings settings = Settings::global();
    // The folder's text differs in case from the document's path: the compare ignores a-z case.
    settings.write(Values::PublishPath, root + "WWW/");
    settings.write(Values::PublishUrl, "http://pub.invalid/");
    QDir().mkpath(root + "WWW");
    m_host->setPreviewInPlace(inPlace);
    setText("<?php echo 'published';");
    m_host->document().writeFile(root + document);
    m_host->document().SetFileName(root + document);
    m_host->editor().setModified(false);
    if (modified)
        m_host->editor().append("\n");   // QScintilla can only clear the flag
    QCOMPARE(m_host->editor().isModified(), modified);
    m_answer = SkinMessage::Answer(answer);

    m_host->action("publishandprev")->trigger();
    QCOMPARE(m_navigated, address.isEmpty() ? QStringList{} : QStringList{address});
    const QStringList published = QDir(root + "WWW").entryList(QDir::Files);
    if (written.isEmpty()) {
        QCOMPARE(published, QStringList{});
    } else {
        QCOMPARE(published, QStringList{QFileInfo(written).fileName()});
        QCOMPARE(readAll(root + "WWW/" + QFileInfo(written).fileName()), savedText());
    }
    QCOMPARE(m_host->pages()->currentIndex(), address.isEmpty() ? 0 : 1);
}

void tst_PhpPublish::publishIntoAFolderLinkedToTheSource()
{
    // The publish folder leads to the site's own folder: the run-first file is there already and
    // is not copied over itself (nor removed to make room for the copy).
    const QString root = m_dir.path() + "/";
    makeSite(root + "site", "<?php include 'p.php';");
    QVERIFY(QFile::link(root + "site", root + "www"));
    Settings settings = Settings::global();
    settings.write(Values::PublishPath, root + "www/");
    settings.write(Values::PublishUrl, "http://pub.invalid/");

    m_host->action("publishandprev")->trigger();
    QCOMPARE(m_boxes, QStringList{});
    QCOMPARE(m_navigated, QStringList{"http://pub.invalid/start.php"});
    QCOMPARE(readAll(root + "site/start.php"), QString("<?php include 'p.php';"));
    QCOMPARE(readAll(root + "site/p.php"), savedText());
    QCOMPARE(QDir(root + "site").entryList(QDir::Files | QDir::Hidden), (QStringList{"p.php", "start.php"}));
}

void tst_PhpPublish::failedCopyKeepsThePublishedOne()
{
    // A full disk, simulated with a file size limit: the run-first file published before stays
    // until a new copy is whole.
    const QString root = m_dir.path() + "/";
    makeSite(root + "site", "<?php // " + QByteArray(64 * 1024, 'x'));
    QDir().mkpath(root + "www");
    QFile published(root + "www/start.php");
    QVERIFY(published.open(QIODevice::WriteOnly));
    published.write("published before");
    published.close();
    Settings settings = Settings::global();
    settings.write(Values::PublishPath, root + "www/");
    settings.write(Values::PublishUrl, "http://pub.invalid/");

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    m_host->action("publishandprev")->trigger();
    setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes[0].startsWith(QString::number(SkinMessage::Error) + ":Cannot write file"), qPrintable(m_boxes[0]));
    QCOMPARE(m_navigated, QStringList{});
    QCOMPARE(readAll(root + "www/start.php"), QString("published before"));
    QCOMPARE(QDir(root + "www").entryList(QDir::Files | QDir::Hidden), (QStringList{"p.php", "start.php"}));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_PhpPublish test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PhpPublish.moc"
#include "moc_PhpCommandsFixture.cpp"
