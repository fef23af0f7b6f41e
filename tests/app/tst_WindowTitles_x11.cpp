/*
 * Drives the main form through opening a file, starting a new one and opening again, and after
 * each step compares the title that the external xprop tool reads from the X server, so what Qt
 * believes the title to be plays no part. One helper turns xprop's output into a plain title or a
 * bracketed failure text. The steps share one form and build on each other, with the Find dialog
 * last, when the main title has already changed several times.
 */
#include "app/StartupWindows.h"
#include "app/TForm1.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The titles the window system shows: the main window's is its document's file name and
// "Dorvane Veltrano", a dialog's is its own caption; nothing is appended to either.
class tst_WindowTitles_x11 : public QObject
{
    Q_OBJECT

    // The title as the X server holds it (WM_NAME and _NET_WM_NAME must agree).
    static QString serverTitle(QWidget *window)
    {
        QProcess xprop;
        xprop.start("xprop", {"-id", QString::number(window->winId()), "WM_NAME", "_NET_WM_NAME"});
        if (!xprop.waitForFinished(5000))
            return "<xprop failed>";
        const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
        QStringList titles;
        // The greedy group runs to the last quote on its line, so a title holding quotes is not
        // cut short: = "Untitled" at a line's end yields Untitled.
        const QRegularExpression quoted(R"re(= "(.*)"$)re", QRegularExpression::MultilineOption);
        for (auto it = quoted.globalMatch(out); it.hasNext();)
            titles << it.next().captured(1);
        // An unset property leaves fewer than two titles and fails here too; the raw output then
        // shows up in the failed comparison.
        if (titles.size() != 2 || titles[0] != titles[1])
            return "<" + out.trimmed() + ">";
        return titles[0];
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
    }

    void titlesAreTheWindowsOwnCaptions()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("notes.php"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?php echo 1;\n");
        file.close();

        TForm1 form;
        createStartupWindows(&form);
        form.bsSkinMessage1().setResponder([](const QString &, SkinMessage::Kind, SkinMessage::Buttons) {
            return SkinMessage::No;
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The title reaches the server some time after the window is exposed, so the comparison is
        // retried until it holds or times out.
        QTRY_COMPARE(serverTitle(&form), QString("Untitled - Dorvane Veltrano"));

        form.document().PerformFileOpen(file.fileName());
        QTRY_COMPARE(serverTitle(&form), QString("notes.php - Dorvane Veltrano"));
        form.action("FileNewCmd")->trigger();
        QTRY_COMPARE(serverTitle(&form), QString("Untitled - Dorvane Veltrano"));
        form.document().PerformFileOpen(file.fileName());
        QTRY_COMPARE(serverTitle(&form), QString("notes.php - Dorvane Veltrano"));

        // A dialog after the document changed: its own caption only.
        form.action("Find1")->trigger();
        QWidget *find = nullptr;
        // The test holds no pointer to the dialog, so it is searched for by caption among the
        // visible top-level windows.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == "Find / Replace")
                find = w;
        }
        QVERIFY(find);
        QVERIFY(QTest::qWaitForWindowExposed(find));
        QTRY_COMPARE(serverTitle(find), QString("Find / Replace"));
        find->hide();
    }
};

QTEST_MAIN(tst_WindowTitles_x11)
#include "tst_WindowTitles_x11.moc"
