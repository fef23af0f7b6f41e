#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

// The files that make the editor a desktop program: the menu entry, the icons and the software
// centre's description, checked by the freedesktop validators and against the file types the
// editor opens.
class tst_DesktopFiles : public QObject
{
    Q_OBJECT

    static QString desktopDir() { return QStringLiteral(VELTRANO_SOURCE_DIR "/desktop"); }

    // Runs a validator; its output is the failure message, so a rejected file says why.
    static void validate(const QString &program, const QStringList &arguments)
    {
        const QString path = QStandardPaths::findExecutable(program);
        QVERIFY2(!path.isEmpty(), qPrintable(program + " is missing: scripts/deps installs it"));
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(path, arguments);
        QVERIFY(process.waitForFinished(60000));
        const QByteArray output = process.readAll();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, output.constData());
    }

    static QStringList entryList(const QString &key)
    {
        QFile file(desktopDir() + QStringLiteral("/veltrano.desktop"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // QSettings would split on ';' and ','; the entry is read by hand.
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.startsWith(key.toUtf8() + '='))
                return QString::fromUtf8(line.mid(key.size() + 1)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
        return {};
    }

private slots:
    void desktopEntryIsValid()
    {
        validate(QStringLiteral("desktop-file-validate"), {desktopDir() + QStringLiteral("/veltrano.desktop")});
    }

    void metainfoIsValid()
    {
        validate(QStringLiteral("appstreamcli"),
                 {QStringLiteral("validate"), QStringLiteral("--no-net"),
                  desktopDir() + QStringLiteral("/org.veltrano.Veltrano.metainfo.xml")});
        QFile metainfo(desktopDir() + QStringLiteral("/org.veltrano.Veltrano.metainfo.xml"));
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        QVERIFY(metainfo.readAll().contains("<project_license>GPL-3.0-or-later</project_license>"));
    }

    void entryNamesTheProgramAndItsWindow()
    {
        QCOMPARE(entryList(QStringLiteral("Exec")), QStringList{QStringLiteral("veltrano %f")});
        QCOMPARE(entryList(QStringLiteral("Icon")), QStringList{QStringLiteral("veltrano")});
        QCOMPARE(entryList(QStringLiteral("StartupWMClass")), QStringList{QStringLiteral("veltrano")});
        QCOMPARE(entryList(QStringLiteral("Categories")),
                 (QStringList{QStringLiteral("Development"), QStringLiteral("TextEditor"), QStringLiteral("WebDevelopment")}));
    }

    // Every extension of the File Types page is offered to the editor by the desktop, whatever
    // name (or alias) this machine's MIME database gives its type.
    void entryClaimsEveryFileType_data()
    {
        QTest::addColumn<QString>("extension");
        for (const char *extension : {"php", "php3", "php4", "html", "htm", "css", "xml", "txt", "sql", "js"})
            QTest::addRow("%s", extension) << QString::fromLatin1(extension);
    }

    void entryClaimsEveryFileType()
    {
        QFETCH(QString, extension);
        const QStringList claimed = entryList(QStringLiteral("MimeType"));
        const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("page.") + extension, QMimeDatabase::MatchExtension);
        QVERIFY2(type.isValid() && !type.isDefault(), qPrintable(extension));
        QStringList names = type.aliases();
        names << type.name();
        bool found = false;
        for (const QString &name : names)
            found = found || claimed.contains(name);
        QVERIFY2(found, qPrintable(type.name() + " is not in the desktop entry"));
    }

    // The software centre announces the version the build reports.
    void newestReleaseIsTheBuildsVersion()
    {
        QFile file(desktopDir() + QStringLiteral("/org.veltrano.Veltrano.metainfo.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpression release(QStringLiteral("<release version=\"([^\"]+)\""));
        QCOMPARE(release.match(text).captured(1), QStringLiteral(VELTRANO_VERSION));
    }

    void iconsHaveTheirSizes_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }

    void iconsHaveTheirSizes()
    {
        QFETCH(int, size);
        const QImage image(desktopDir() + QStringLiteral("/icons/%1x%1/veltrano.png").arg(size));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
    }
};

QTEST_MAIN(tst_DesktopFiles)
#include "tst_DesktopFiles.moc"
