/*
 * One executable plays two parts. Started plainly, it runs the slots against a single Accessories
 * object whose history list carries over from slot to slot. Started with --copy, it puts a text on
 * the clipboard or the selection, prints a line and stays in its event loop. A slot waits for that
 * line, polls until the new text has come through the X server, and finally kills the helper.
 */
#include "accessories/Accessories.h"
#include "accessories/Tclipform.h"
#include "settings/RegistryStore.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <memory>

#include "TestHost.h"

// The clipboard watcher on a real X server: what another program copies is recorded, what is
// merely selected (the PRIMARY selection) is not.
class tst_ClipboardWatcher_x11 : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHost> m_host;
    // Usable only between initTestCase and cleanupTestCase, which destroys the host it was built
    // on.
    Accessories *m_accessories = nullptr;

    // Reads the full texts from the items' UserRole data, top row first, so the latest copy is
    // expected at index 0.
    QStringList history()
    {
        QStringList texts;
        QListWidget *list = m_accessories->clipform()->cliplist();
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->data(Qt::UserRole).toString();
        return texts;
    }

    // Another program: this executable started with --copy, owning the selection until it ends.
    static std::unique_ptr<QProcess> otherProgram(const QString &mode, const QString &text)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(), {"--copy", mode, text});
        process->waitForReadyRead(10000);   // "copied" once it owns the selection
        return process;
    }

private slots:
    void initTestCase()
    {
        // Test mode comes first, so that paths taken from QStandardPaths lead to the test location
        // before a settings file is removed.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        m_host = std::make_unique<TestHost>();
        m_accessories = new Accessories(m_host.get());
        m_accessories->createTclipform();
    }

    void cleanupTestCase() { m_host.reset(); }

    void copiedInAnotherProgramComesFirst()
    {
        QApplication::clipboard()->setText("ours");
        // Our own copy is compared at once, without polling. The exact one-entry list also needs
        // this slot to run before others add history.
        QCOMPARE(history(), QStringList{"ours"});
        auto other = otherProgram("clipboard", "from another program");
        QTRY_COMPARE(history(), (QStringList{"from another program", "ours"}));
        other->kill();
        other->waitForFinished();
    }

    void selectedTextIsNotACopy()
    {
        QVERIFY(QApplication::clipboard()->supportsSelection());
        const QStringList before = history();
        QApplication::clipboard()->setText("selected here", QClipboard::Selection);
        auto other = otherProgram("selection", "selected elsewhere");
        // The other program owns the selection once it says so; ours learns it from the X server.
        QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection), QString("selected elsewhere"));
        // Handles events still queued, so that an entry wrongly made for the selection would be in
        // the list before it is compared.
        QCoreApplication::processEvents();
        QCOMPARE(history(), before);
        other->kill();
        other->waitForFinished();
    }
};

int main(int argc, char **argv)
{
    // Checked before QTest sees the arguments. The four are program, --copy, mode and text; a mode
    // other than "selection" means the clipboard.
    if (argc == 4 && std::strcmp(argv[1], "--copy") == 0) {
        QApplication app(argc, argv);
        const bool selection = std::strcmp(argv[2], "selection") == 0;
        QApplication::clipboard()->setText(QString::fromUtf8(argv[3]), selection ? QClipboard::Selection
                                                                                 : QClipboard::Clipboard);
        // Fires once exec() runs. The flush matters because stdout is a pipe here, and buffered
        // output would leave the parent waiting.
        QTimer::singleShot(0, [] { std::fputs("copied\n", stdout); std::fflush(stdout); });
        // An X11 selection is served by its owner on request, so the process must keep handling
        // events until it is killed.
        return app.exec();
    }
    QApplication app(argc, argv);
    tst_ClipboardWatcher_x11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ClipboardWatcher_x11.moc"
