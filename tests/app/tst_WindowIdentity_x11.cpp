#include "app/Application.h"
#include "app/InfoWindows.h"
#include "app/TForm1.h"
#include "app/WindowIdentity.h"
#include "base/SkinMessage.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// How the desktop sees the program's windows: the X11 class the desktop entry's StartupWMClass
// names, the icon, and the version in About.
class tst_WindowIdentity_x11 : public QObject
{
    Q_OBJECT

    // A property of the window as the X server holds it.
    static QString serverProperty(QWidget *window, const QString &property)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), property});
        if (!xprop.waitForFinished(10000))
            return QStringLiteral("<xprop failed>");
        return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
    }

    void windowsCarryTheClassAndIcon()
    {
        TForm1 form;
        form.bsSkinMessage1().setResponder([](const QString &, SkinMessage::Kind, SkinMessage::Buttons) {
            return SkinMessage::No;
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(serverProperty(&form, "WM_CLASS"), QString("WM_CLASS(STRING) = \"veltrano\", \"veltrano\""));
        // The icon follows the first frame.
        QString icon;
        QTRY_VERIFY2_WITH_TIMEOUT((icon = serverProperty(&form, "_NET_WM_ICON")).contains("Icon (16 x 16)")
                                      && icon.contains("Icon (48 x 48)"),
                                  qPrintable(icon.left(200)), 10000);
        QCOMPARE(QGuiApplication::desktopFileName(), QString("veltrano"));

        // A dialog belongs to the same program for the dock.
        TAboutForm about(&form);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(serverProperty(&about, "WM_CLASS"), QString("WM_CLASS(STRING) = \"veltrano\", \"veltrano\""));
        QVERIFY(!about.windowIcon().isNull());
    }

    void iconHasEverySize()
    {
        const QList<QSize> sizes = WindowIdentity::programIcon().availableSizes();
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(WindowIdentity::programIcon().pixmap(48, 48).size(), QSize(48, 48));
    }

    void aboutShowsTheBuildVersionAndLicence()
    {
        QVERIFY(TAboutForm::aboutText().contains(QStringLiteral("Version " VELTRANO_VERSION "\n")));
        QVERIFY(TAboutForm::aboutText().contains(QStringLiteral("GPL-3.0-or-later")));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(VELTRANO_VERSION));
    }
};

// The program's own application object, which gives windows their identity.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    tst_WindowIdentity_x11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WindowIdentity_x11.moc"
