/*
 * Triggers the preview actions of the host window and checks what the fixture recorded: addresses
 * shown in the browser page (m_navigated), those opened outside (m_opened) and message boxes
 * (m_boxes). The first two tests run from tables, one over document states and one over things
 * planted where the temporary page would go. The last drives the address field and the history
 * buttons, with the test standing in for the browser's announcements. The widgets need a
 * QApplication, hence the written-out main.
 */
#include "PhpCommandsFixture.h"

// Preview in the browser page and in the default browser: which file each shows, the temporary
// page never written through a link, and the browser page's buttons.
class tst_PhpPreview : public PhpCommandsFixture
{
    Q_OBJECT

private slots:
    void previewNeverFollowsALink_data();
    void previewNeverFollowsALink();
    void preview_data();
    void preview();
    void browserButtons();
};

void tst_PhpPreview::preview_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("target");   // "$doc" the saved file, "$dir" its folder, "$app" AppDir

    // An unmodified document is shown from its own file; edits need a temporary page, placed
    // beside a saved document or in the user data folder for an untitled one.
    QTest::addRow("saved, unmodified: the file itself") << true << false << "i" << "$doc";
    QTest::addRow("saved, modified: __tmp__.htm beside it") << true << true << "i" << "$dir/__tmp__.htm";
    QTest::addRow("untitled, modified: __tmp__.htm in the user data folder") << false << true << "i" << "$data/__tmp__.htm";
    QTest::addRow("external, saved") << true << false << "e" << "$doc";
    QTest::addRow("external, untitled modified") << false << true << "e" << "$data/__tmp__.htm";
}

void tst_PhpPreview::preview()
{
    QFETCH(bool, saved);
    QFETCH(bool, modified);
    QFETCH(QString, mode);
    QFETCH(QString, target);

    const QString dir = m_dir.path() + "/site";
    QDir().mkpath(dir);
    const QString doc = dir + "/a.html";
    // A page left there by an earlier row could otherwise satisfy the content checks below.
    QFile::remove(UserData::dir() + "/__tmp__.htm");
    setText("<p>saved</p>");
    if (saved) {
        // The file receives "saved" before the text changes, so for a modified document "changed"
        // can be read back only from the temporary page.
        m_host->document().writeFile(doc);
        m_host->document().SetFileName(doc);
    }
    m_host->editor().setModified(false);
    if (modified)
        setText("<p>changed</p>");
    m_host->editor().setModified(modified);

    m_host->action(mode == "e" ? "PreviewHTMLInDefaultBrowse1" : "BrowsePreview")->trigger();
    target.replace("$doc", doc).replace("$dir", dir).replace("$data", UserData::dir());
    QCOMPARE(mode == "e" ? m_opened : m_navigated, QStringList{target});
    // The other way of showing must stay unused, so its record has to be empty.
    QCOMPARE(mode == "e" ? m_navigated : m_opened, QStringList{});
    QCOMPARE(m_host->pages()->currentIndex(), mode == "e" ? 0 : 1);
    QCOMPARE(readAll(target), savedText());
    QVERIFY(readAll(target).startsWith(modified ? "<p>changed</p>" : "<p>saved</p>"));
    QCOMPARE(QFileInfo::exists(dir + "/__tmp__.htm"), modified && saved);
}

void tst_PhpPreview::previewNeverFollowsALink_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    // Two commands times four kinds give eight rows; addRow fills the command into the row name
    // printf-style.
    for (const char *command : {"BrowsePreview", "CheckPreviewPHP1"}) {
        QTest::addRow("%s, link to a file", command) << command << "link" << "is a symbolic link";
        QTest::addRow("%s, link to no file yet", command) << command << "dangling" << "is a symbolic link";
        QTest::addRow("%s, second hard link", command) << command << "hard" << "hard link";
        QTest::addRow("%s, FIFO", command) << command << "fifo" << "not a regular file";
    }
}

// F10 on a modified page of a cloned repository holding "__tmp__.htm -> ../.bashrc", and F12's
// "tmp.htm" in the user data folder: the file the link leads to stays as it is, nothing is made,
// nothing is shown, and the box names the link.
void tst_PhpPreview::previewNeverFollowsALink()
{
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, told);
    const QString repo = m_dir.path() + "/repo";
    QDir().mkpath(repo);
    const QString bashrc = m_dir.path() + "/.bashrc";
    {
        QFile file(bashrc);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("alias ll='ls -l'\n");
    }
    // The two commands write to different places: F10 beside the document, F12 to the user data
    // folder.
    const bool f10 = command == "BrowsePreview";
    const QString preview = f10 ? repo + "/__tmp__.htm" : UserData::dir() + "/tmp.htm";
    QDir().mkpath(QFileInfo(preview).absolutePath());
    // Creating a link or FIFO fails when the name is already taken.
    QFile::remove(preview);
    const QByteArray name = QFile::encodeName(preview);
    // Each kind would do its own harm if opened for writing: a link passes the write on to
    // .bashrc, a dangling one creates "created", a hard link shares .bashrc's content, and a FIFO
    // blocks until someone reads. The hard link also needs both folders on one file system.
    if (kind == "link")
        QVERIFY(QFile::link(bashrc, preview));
    else if (kind == "dangling")
        QVERIFY(QFile::link(m_dir.path() + "/created", preview));
    else if (kind == "hard")
        QCOMPARE(::link(QFile::encodeName(bashrc).constData(), name.constData()), 0);
    else
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    // Runs even when a failed check returns early, so the planted entry cannot disturb later
    // tests. Removing a link leaves its target alone.
    const auto removePlanted = qScopeGuard([&] { QFile::remove(preview); });
    setText("<p>saved</p>");
    m_host->document().writeFile(repo + "/index.html");
    m_host->document().SetFileName(repo + "/index.html");
    setText("<p>changed <?php echo 'x'; ?></p>");
    // The document must count as modified, or F10 would show index.html itself and write no
    // temporary page.
    m_host->editor().setModified(true);
    m_host->action(command)->trigger();
    // Must come before m_boxes[0] is read: a mismatch returns here instead of indexing an empty
    // list.
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes[0].contains(told) && m_boxes[0].contains(QDir::toNativeSeparators(preview)), qPrintable(m_boxes[0]));
    QCOMPARE(readAll(bashrc), QString("alias ll='ls -l'\n"));
    QVERIFY(!QFileInfo::exists(m_dir.path() + "/created"));
    QCOMPARE(m_navigated, QStringList{});
}

void tst_PhpPreview::browserButtons()
{
    BrowserPage *page = m_php->browser();
    // The browser control announces every navigation; here the recorder plays its part.
    page->setNavigator([page](const QString &address) { page->WebBrowserBeforeNavigate2(address); });
    // Gives one digit per button in the order back, forward, refresh, stop, after a tick so that
    // the states are current. "1011" means that only forward is disabled.
    auto enabled = [this] {
        m_host->tick();
        QString states;
        for (const char *name : {"back", "forward", "refresh", "stop"})
            states += m_host->action(name)->isEnabled() ? '1' : '0';
        return states;
    };
    QCOMPARE(enabled(), QString("0000"));
    for (const char *address : {"A", "B", "C"}) {
        page->Weburl()->setText(address);
        QTest::keyClick(page->Weburl(), Qt::Key_Return);   // Enter navigates like OK
    }
    QCOMPARE(page->history().list(), (QStringList{"A", "B", "C"}));
    QCOMPARE(enabled(), QString("1011"));
    m_host->action("back")->trigger();
    QCOMPARE(page->Weburl()->text(), QString("B"));
    // Announcing the entry the history already stands on must not add it again: with A behind and
    // C ahead, all four are enabled.
    page->WebBrowserBeforeNavigate2("B");   // what going back makes the browser announce
    QCOMPARE(enabled(), QString("1111"));
    page->Weburl()->setText("D");
    m_host->window().findChild<QWidget *>("bsSkinButton1")->metaObject()->invokeMethod(
        m_host->window().findChild<QWidget *>("bsSkinButton1"), "click");
    // Navigating from B to D drops C, the entry ahead, and leaves the index at 2, on D.
    QCOMPARE(page->history().list(), (QStringList{"A", "B", "D"}));
    QCOMPARE(page->history().HistoryIndex(), 2);
    m_host->action("back")->trigger();
    QCOMPARE(page->Weburl()->text(), QString("B"));
    // Refresh and stop depend on an address being present; mid(2) picks just those two digits.
    page->Weburl()->clear();
    QCOMPARE(enabled().mid(2), QString("00"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_PhpPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PhpPreview.moc"
#include "moc_PhpCommandsFixture.cpp"
