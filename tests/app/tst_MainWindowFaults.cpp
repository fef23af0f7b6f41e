#include "TForm1Fixture.h"

// The main window when something fails: settings that cannot be written or read, a command that
// throws, the application data missing.
class tst_MainWindowFaults : public TForm1Fixture
{
    Q_OBJECT

private slots:
    // The settings folder cannot be written: opening still picks the highlighter by extension,
    // the user is told once, and the program still closes.
    void unwritableSettingsNeverBlockOpenOrClose()
    {
        const QString folder = QFileInfo(RegistryStore::defaultFilePath()).absolutePath();
        const QString aside = folder + ".aside";
        QDir(aside).removeRecursively();
        QVERIFY(!QFileInfo::exists(folder) || QDir().rename(folder, aside));
        // The settings folder comes back whatever the checks below say.
        const auto restore = qScopeGuard([&] {
            QFile::remove(folder);
            if (QFileInfo::exists(aside))
                QDir().rename(aside, folder);
        });
        {
            QFile blocker(folder);   // a file where the folder should be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QStringList asked;
        {
            TForm1 form;
            answerAll(form, SkinMessage::Ok, &asked);
            form.show();
            form.document().PerformFileOpen(makeFile("style.css", "a { color: red; }\n"));
            QCOMPARE(form.document().combohigh()->currentText(), QString("CSS Highlighting"));
            form.document().PerformFileOpen(makeFile("again.css", "b {}\n"));
            QVERIFY(form.close());
        }
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.constFirst().contains("settings file"), qPrintable(asked.constFirst()));
    }

    // A damaged settings file is reported in a box when the window shows, naming the copy kept.
    void damagedSettingsFileIsReportedAtStart()
    {
        const QString path = RegistryStore::defaultFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile::remove(path + ".corrupt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
            file.write("\nthis line is damaged\n");
        }
        TForm1 form;
        QStringList asked;
        answerAll(form, SkinMessage::Ok, &asked);
        form.show();
        QTRY_COMPARE(asked.size(), 1);
        QVERIFY2(asked.constFirst().contains(path + ".corrupt"), qPrintable(asked.constFirst()));
        // One write keeps the damaged file aside; the rest of the settings are kept.
        Settings::global().write(Values::OpenDir, "/tmp/");
        QVERIFY(QFileInfo::exists(path + ".corrupt"));
    }

    void failingCommandShowsErrorBox()
    {
        TForm1 form;
        QStringList asked;
        answerAll(form, SkinMessage::Ok, &asked);
        QAction *failing = form.registerAction("Failing", "Failing", QKeySequence(), QString(),
                                               [] { throw AppError("Cannot open file \"x\"."); });
        failing->trigger();
        QCOMPARE(asked, QStringList{"Cannot open file \"x\"."});
    }

    void missingApplicationDataIsReportedAndTheWindowStillOpens()
    {
        QTemporaryDir emptyAppDir;
        RegistryStore::instance().writeString(Keys::General, "Dir", emptyAppDir.path());
        TForm1 form;
        QVERIFY(form.creationError().contains("PHP.lng"));
        QCOMPARE(form.AppDir(), emptyAppDir.path());
        QCOMPARE(form.FileName(), Document::untitled());
        QCOMPARE(form.windowTitle(), QString("Untitled - Dorvane Veltrano"));
    }
};

QTEST_MAIN(tst_MainWindowFaults)
#include "tst_MainWindowFaults.moc"
#include "moc_TForm1Fixture.cpp"
