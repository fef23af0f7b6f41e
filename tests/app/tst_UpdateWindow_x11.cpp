#include "app/InfoWindows.h"
#include "base/WebView.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QStandardPaths>
#include <QtTest>

#include "TestHost.h"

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
        const QString site = QStringLiteral("https://veltrano.example");
        TestHost host;
        new Tupdateit(&host, [site] { return site; });
        auto *window = host.window().findChild<Tupdateit *>();
        QVERIFY(window);
        QVERIFY(!window->updateweb());   // nothing of the web engine before it is needed
        QVERIFY(host.menu("Help")->actions().contains(host.action("Update_")));
        host.action("Update_")->trigger();
        QVERIFY(window->isVisible());
        QVERIFY(window->updateweb());
        QCOMPARE(window->updateweb()->objectName(), QString("updateweb"));
        QCOMPARE(WebView::url(window->updateweb()), QUrl(site + "/update.php?version=27"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_UpdateWindow_x11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_UpdateWindow_x11.moc"
