#include "TestHost.h"
#include "TestSupport.h"
#include "emmet/EmmetCommands.h"
#include "emmet/EmmetLibrary.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

// The plugin carries the bundle compiled at build time; an application folder whose bundle is
// another (a packager's newer emmet, a local fix) gets that bundle, evaluated from its file, not
// the one compiled in. The library loads once a process, so this is a program of its own.
class tst_EmmetBundle : public QObject
{
    Q_OBJECT

private slots:
    void replacedBundleIsTheOneThatRuns()
    {
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir appDir;
        QVERIFY(appDir.isValid());
        QFile shipped(QDir(QStringLiteral(VELTRANO_APPDIR)).filePath(QString::fromLatin1(EmmetLibrary::kScript)));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        // The shipped library with its expansion's tags in capitals.
        const QByteArray bundle = shipped.readAll()
            + "\nvar shippedExpand = exports.default;\n"
              "exports.default = function (abbreviation, config) {\n"
              "    return shippedExpand(abbreviation, config).replace(/<(\\/?)([a-z]+)/g,"
              " function (all, slash, name) { return '<' + slash + name.toUpperCase(); });\n"
              "};\n";
        QVERIFY(QDir(appDir.path()).mkpath(QStringLiteral("emmet")));
        TestSupport::writeFile(appDir, QString::fromLatin1(EmmetLibrary::kScript), bundle);

        TestHost host;
        new EmmetCommands(&host);
        host.create();
        host.setAppDir(appDir.path());
        host.window().show();
        QVERIFY(QTest::qWaitForWindowActive(&host.window()));
        const QString path = TestSupport::writeFile(appDir, QStringLiteral("page.html"), "<p>ul>li</p>\n");
        host.document().PerformFileOpen(path);
        host.editor().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 8);
        host.editor().setFocus();
        QTest::keyClick(&host.editor(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY2(host.lastError().isEmpty(), qPrintable(host.lastError()));
        QCOMPARE(host.editor().text(), QStringLiteral("<p><UL>\n\t<LI></LI>\n</UL></p>\n"));
    }
};

QTEST_MAIN(tst_EmmetBundle)
#include "tst_EmmetBundle.moc"
