#include "app/InfoWindows.h"
#include "app/StartupWindows.h"
#include "app/TForm1.h"
#include "base/WebView.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QStandardPaths>
#include <QtTest>

// Help › Update: the web engine comes from its plugin only when the window is first used.
class tst_UpdateWindow_x11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
    }

    void updateBrowsesTheSite()
    {
        TForm1 form;
        createStartupWindows(&form);
        auto *window = form.findChild<Tupdateit *>();
        QVERIFY(window);
        QVERIFY(!window->updateweb());   // nothing of the web engine before it is needed
        QVERIFY(!form.SiteAddress().isEmpty());
        form.action("Update_")->trigger();
        QVERIFY(window->isVisible());
        QVERIFY(window->updateweb());
        QCOMPARE(window->updateweb()->objectName(), QString("updateweb"));
        QCOMPARE(WebView::url(window->updateweb()), QUrl(form.SiteAddress() + "/update.php?version=27"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_UpdateWindow_x11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_UpdateWindow_x11.moc"
