/*
 * Installs the build once into a temporary prefix, then compares the folders ProgramPaths returns
 * for the build tree, for a hand-made copy and for that prefix. The remaining tests read the same
 * prefix: they list its files, render the manual page and start the installed program. They depend
 * on the install in initTestCase having succeeded, and the prefix is deleted together with the
 * test object.
 */
#include "base/ProgramPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Where the program finds its data and helpers: beside it in the build tree, in the install layout
// once `cmake --install` has put it under a prefix.
class tst_ProgramPaths : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;

    // Creates an empty file along with its missing parent folders. A failed QVERIFY returns from
    // this helper only, so the calling test is marked failed but runs on.
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    // A failure here makes Qt Test skip the test functions, which would otherwise examine an empty
    // prefix.
    void initTestCase()
    {
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        QVERIFY(!cmake.isEmpty());
        QProcess install;
        // Merged channels let the one readAll below put both cmake's output and its errors into
        // the failure message.
        install.setProcessChannelMode(QProcess::MergedChannels);
        // The build tree to install from is the parent of the application folder, hence the "/..".
        install.start(cmake, {QStringLiteral("--install"), QStringLiteral(VELTRANO_APPDIR "/.."), QStringLiteral("--prefix"),
                              m_prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    }

    void buildTreeKeepsEverythingBesideTheProgram()
    {
        QCOMPARE(ProgramPaths::dataFolder(QStringLiteral(VELTRANO_APPDIR)), QStringLiteral(VELTRANO_APPDIR));
        QCOMPARE(ProgramPaths::helperFolder(QStringLiteral(VELTRANO_APPDIR)), QStringLiteral(VELTRANO_APPDIR));
        // The running test lives in the build tree too.
        QCOMPARE(ProgramPaths::dataFolder(), QCoreApplication::applicationDirPath());
    }

    void copyLaidOutLikeTheBuildTree()
    {
        QTemporaryDir copy;
        // Both files are empty and not executable, so the folder has to be recognised without
        // reading or running them.
        touch(copy.filePath(QStringLiteral("PHP.lng")));
        touch(copy.filePath(QStringLiteral("veltrano-php")));
        QCOMPARE(ProgramPaths::dataFolder(copy.path()), copy.path());
        QCOMPARE(ProgramPaths::helperFolder(copy.path()), copy.path());
    }

    void installedFilesFollowTheLayout()
    {
        QStringList files;
        QDirIterator it(m_prefix.path(), QDir::Files, QDirIterator::Subdirectories);
        // Relative paths drop the random prefix name, so that <prefix>/bin/veltrano is compared as
        // bin/veltrano.
        while (it.hasNext())
            files << QDir(m_prefix.path()).relativeFilePath(it.next());
        files.sort();
        for (const char *expected : {"bin/veltrano", "libexec/veltrano/veltrano-php", "libexec/veltrano/plugins/libveltrano_web.so",
                                     "libexec/veltrano/plugins/libveltrano_sound.so",
                                     "share/veltrano/PHP.lng", "share/veltrano/site.veltrano",
                                     "share/applications/veltrano.desktop", "share/metainfo/org.veltrano.Veltrano.metainfo.xml",
                                     "share/icons/hicolor/scalable/apps/veltrano.svg",
                                     "share/icons/hicolor/16x16/apps/veltrano.png",
                                     "share/icons/hicolor/256x256/apps/veltrano.png", "share/man/man1/veltrano.1"})
            QVERIFY2(files.contains(QString::fromLatin1(expected)), expected);
        // The check in the other direction: a file installed to a new place fails here until its
        // folder is added to the list.
        for (const QString &file : files) {
            // Folders are matched with their closing slash, so share/veltrano-extra/x would not
            // pass as share/veltrano/. The program and the manual page must match in full.
            const bool placed = file == QLatin1String("bin/veltrano") || file.startsWith(QLatin1String("libexec/veltrano/"))
                || file.startsWith(QLatin1String("share/veltrano/")) || file.startsWith(QLatin1String("share/applications/"))
                || file.startsWith(QLatin1String("share/metainfo/")) || file.startsWith(QLatin1String("share/icons/hicolor/"))
                || file == QLatin1String("share/man/man1/veltrano.1");
            QVERIFY2(placed, qPrintable(file));
        }
        // Nothing the program needs at run time is left behind in the build's application folder.
        QVERIFY(!files.contains(QStringLiteral("bin/veltrano-php")));
        QVERIFY(!files.contains(QStringLiteral("bin/PHP.lng")));
    }

    void installedProgramFindsItsFiles()
    {
        const QString bin = m_prefix.filePath(QStringLiteral("bin"));
        // The strings are compared exactly, so an equivalent path such as bin/../share/veltrano
        // would fail.
        QCOMPARE(ProgramPaths::dataFolder(bin), m_prefix.filePath(QStringLiteral("share/veltrano")));
        QCOMPARE(ProgramPaths::helperFolder(bin), m_prefix.filePath(QStringLiteral("libexec/veltrano")));
        // Comparing paths does not show that the files are there; the helper must also have kept
        // its execute permission through the install.
        QVERIFY(QFileInfo(ProgramPaths::helperFolder(bin) + QStringLiteral("/veltrano-php")).isExecutable());
        QVERIFY(QFileInfo(ProgramPaths::helperFolder(bin) + QStringLiteral("/plugins/libveltrano_web.so")).isFile());
    }

    void manualPageReads()
    {
        const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
        if (man.isEmpty())
            QSKIP("man is not installed");
        QProcess reader;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With cat as the pager man prints the page and ends instead of waiting for a key, and the
        // fixed width keeps the layout independent of the terminal.
        environment.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        reader.setProcessEnvironment(environment);
        // The -l option makes man read the given file rather than look up a page of that name, so
        // a copy installed on the system is not tested by mistake.
        reader.start(man, {QStringLiteral("--warnings"), QStringLiteral("-l"), m_prefix.filePath(QStringLiteral("share/man/man1/veltrano.1"))});
        QVERIFY(reader.waitForFinished(30000));
        // --warnings makes groff report every fault of the page on the error output.
        QCOMPARE(QString::fromUtf8(reader.readAllStandardError()), QString());
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        QCOMPARE(reader.exitCode(), 0);
        QVERIFY2(text.contains(QStringLiteral("--line")) && text.contains(QStringLiteral("--version")), qPrintable(text));
    }

    void installedProgramRuns()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without DISPLAY there is no X server to find, so --version has to be answered without
        // one.
        environment.remove(QStringLiteral("DISPLAY"));
        program.setProcessEnvironment(environment);
        program.start(m_prefix.filePath(QStringLiteral("bin/veltrano")), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        // The whole output is compared, so an extra line on standard output fails as much as a
        // wrong version does.
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), QStringLiteral("veltrano " VELTRANO_VERSION "\n"));
    }
};

QTEST_MAIN(tst_ProgramPaths)
#include "tst_ProgramPaths.moc"
