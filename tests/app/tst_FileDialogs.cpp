#include "app/StartupWindows.h"
#include "app/TForm1.h"
#include "base/FileDialogs.h"
#include "base/SkinMessage.h"
#include "toolpanel/ToolPanel.h"
#include "prefs/TPrefform.h"
#include "settings/Installation.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>

#include "TestSupport.h"

namespace {

// Runs open (which shows a file dialog and waits in it) and, once the dialog is up, inside on
// it; then cancels the dialog unless inside closed it. Answers whether a dialog of Qt's own
// came; one that never shows (a platform's) is cancelled after a while.
bool whileShown(const std::function<void()> &open, const std::function<void(QFileDialog &)> &inside)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    const QDeadlineTimer giveUp(20000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (giveUp.hasExpired()) {
            poll.stop();
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QFileDialog *>(w))
                    dialog->reject();
            }
            return;
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog || !dialog->isVisible() || seen)
                continue;
            seen = true;
            poll.stop();
            inside(*dialog);
            if (dialog->isVisible())
                dialog->reject();
            return;
        }
    });
    poll.start();
    open();
    return seen;
}

// The listing's type column for path, once the dialog's model has looked at it ("" until then).
QString typeShown(QFileDialog &dialog, const QString &path)
{
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!model)
        return QString();
    const QModelIndex index = model->index(path, 2);
    return index.isValid() ? model->data(index).toString() : QString();
}

} // namespace

// The program's file dialogs as the user meets them: Qt's own dialog with the filters each
// command gives, listing any folder (/proc included) without reading a file.
class tst_FileDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        ensureInstalled(RegistryStore::instance(), QStringLiteral(VELTRANO_APPDIR));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("filters");
        const QStringList open{"All Supported Types (*.htm *.html *.php *.php3 *.php4 *.txt *.sql)",
                               "HTML Files (*.htm *.html)", "PHP Files (*.php *.php3 *.php4)", "Text Files (*.txt)",
                               "SQL Files (*.sql)", "JavaScript Files (*.js)", "All Files (*)"};
        QStringList save = open;
        save.removeAll("JavaScript Files (*.js)");
        QTest::addRow("Open") << "FileOpenCmd" << open;
        QTest::addRow("Save As") << "FileSaveAsCmd" << save;
        QTest::addRow("Export to HTML") << "exphtml" << QStringList{"HTML Documents (*.htm *.html)"};
        QTest::addRow("Export to RTF") << "expRTF" << QStringList{"Rich Text Format Documents (*.rtf)"};
        QTest::addRow("Load Skin") << "LoadSkin1" << QStringList{"Skins (*.ini)", "All Files (*)"};
        QTest::addRow("Browse For Image")
            << "image"
            << QStringList{"All Images (*.jpg *.jpeg *.gif *.png *.jpe *.bmp *.ico *.emf *.wmf)",
                           "JPEG Files (*.jpg *.jpeg *.jpe)", "GIF Files (*.gif)", "Bitmaps (*.bmp)", "Icons (*.ico)"};
        QTest::addRow("Browse for File") << "file" << open;
        QTest::addRow("correction sound") << "sound" << QStringList{"Sound Files (*.wav *.wave)", "All Files (*)"};
    }
    // What the filter box offers: each label once with its patterns once, the ones Qt matches by.
    void filters()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, filters);
        TForm1 form;
        createStartupWindows(&form);
        form.bsSkinMessage1().setResponder([](const QString &, SkinMessage::Kind, SkinMessage::Buttons) { return SkinMessage::No; });
        QStringList offered;
        QStringList boxItems;
        bool native = true;
        const bool shown = whileShown(
            [&] {
                if (command == "image" || command == "file")
                    form.toolPanel().browseClick(command == "image");
                else if (command == "sound")
                    form.findChild<TPrefform *>("Prefform")->btnBrowseClick();
                else
                    form.action(command)->trigger();
            },
            [&](QFileDialog &dialog) {
                offered = dialog.nameFilters();
                native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
                auto *box = dialog.findChild<QComboBox *>("fileTypeCombo");
                QVERIFY(box);
                for (int i = 0; i < box->count(); ++i)
                    boxItems << box->itemText(i);
            });
        QVERIFY(shown);
        QCOMPARE(offered, filters);
        QCOMPARE(boxItems, filters);
        QVERIFY(!native);
    }

    // Typing a folder of the kernel's files into the name box lists it and the program goes on:
    // a read of /proc/kmsg (or of any file there) would wait forever.
    void procStaysResponsive()
    {
        if (!QFileInfo::exists("/proc/kmsg"))
            QSKIP("no /proc/kmsg here");
        TForm1 form;
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(5);
        const bool shown = whileShown([&] { form.action("FileOpenCmd")->trigger(); }, [&](QFileDialog &dialog) {
            auto *name = dialog.findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            QTest::keyClicks(name, "/proc/");
            // The listing has reached kmsg and the files after it.
            QTRY_VERIFY_WITH_TIMEOUT(!typeShown(dialog, "/proc/kmsg").isEmpty(), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(!typeShown(dialog, "/proc/version").isEmpty(), 30000);
            const int before = ticks;
            QTRY_VERIFY(ticks > before);
        });
        QVERIFY(shown);
    }

    // Listing a folder opens none of its files: icons and types go by the names.
    void listingOpensNoFile()
    {
        QTemporaryDir dir;
        for (const char *name : {"notes", "page.html", "script.php", "data.bin", "README"})
            TestSupport::writeFile(dir, QString::fromLatin1(name), "<?php echo 1; ?>\n<html></html>\n");
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_OPEN | IN_ACCESS) >= 0);
        TForm1 form;
        form.OpenDialog().initialDir = dir.path();
        QString htmlType;
        const bool shown = whileShown([&] { form.action("FileOpenCmd")->trigger(); }, [&](QFileDialog &dialog) {
            dialog.selectNameFilter("All Files (*)");
            for (const char *name : {"notes", "page.html", "script.php", "data.bin", "README"})
                QTRY_VERIFY(!typeShown(dialog, dir.filePath(QString::fromLatin1(name))).isEmpty());
            htmlType = typeShown(dialog, dir.filePath("page.html"));
        });
        QVERIFY(shown);
        QStringList opened;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    opened << QString::fromLocal8Bit(event->name);
                p += sizeof(inotify_event) + event->len;
            }
        }
        close(watch);
        QCOMPARE(opened, QStringList());
        // The name still tells the type.
        QVERIFY2(htmlType.contains("HTML", Qt::CaseInsensitive), qPrintable(htmlType));
    }

    // A Save As that fails leaves the dialog where it was: the next one does not open in the
    // folder that refused the file.
    void failedSaveAsIsNotRemembered()
    {
        TForm1 form;
        QStringList errors;
        form.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            errors << text;
            return SkinMessage::No;
        });
        form.SaveDialog().initialDir = m_dir.path();
        form.editor().insert("text");
        const QString refused = m_dir.filePath("refused");
        QVERIFY(QDir().mkpath(refused));
        QVERIFY(QFile::setPermissions(refused, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const bool writable = QFileInfo(refused).isWritable();   // as root
        const QString target = writable ? "/proc/page.php" : refused + "/page.php";
        bool shown = whileShown([&] { form.action("FileSaveAsCmd")->trigger(); }, [&](QFileDialog &dialog) {
            auto *name = dialog.findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            name->setText(target);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(shown);
        QCOMPARE(errors.size(), 1);
        QVERIFY(!QFileInfo::exists(target));
        QString next;
        shown = whileShown([&] { form.action("FileSaveAsCmd")->trigger(); },
                           [&](QFileDialog &dialog) { next = dialog.directory().absolutePath(); });
        QVERIFY(shown);
        QCOMPARE(next, QDir(m_dir.path()).absolutePath());
        // A save that works is remembered.
        shown = whileShown([&] { form.action("FileSaveAsCmd")->trigger(); }, [&](QFileDialog &dialog) {
            QVERIFY(QDir().mkpath(m_dir.filePath("kept")));
            auto *name = dialog.findChild<QLineEdit *>("fileNameEdit");
            name->setText(m_dir.filePath("kept/page.php"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(shown);
        QCOMPARE(errors.size(), 1);
        shown = whileShown([&] { form.action("FileSaveAsCmd")->trigger(); },
                           [&](QFileDialog &dialog) { next = dialog.directory().absolutePath(); });
        QCOMPARE(next, QDir(m_dir.filePath("kept")).absolutePath());
        QFile::setPermissions(refused, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

QTEST_MAIN(tst_FileDialogs)
#include "tst_FileDialogs.moc"
