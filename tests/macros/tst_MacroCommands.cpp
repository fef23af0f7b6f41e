/*
 * Drives the macro panel's commands and compares what they leave behind: button states, texts
 * shown, the recorder's bytes and the files on disk. No real input is involved, since key events
 * are handed straight to the recorder's callback. The message and name dialogs are answered by
 * responders that log their text in m_asked and reply from m_answer, m_name and m_nameGiven, so a
 * test sets those fields before it clicks. Recorder, host and panel are built anew before each
 * test and both macro folders are emptied, so tests share nothing but the folders themselves.
 */
#include "base/ExPanel.h"
#include "base/SkinInputDialog.h"
#include "base/SkinMessage.h"
#include "base/UserData.h"
#include "macros/JournalHooks.h"
#include "macros/MacroCommands.h"
#include "macros/TRecorder.h"
#include "macros/Tmacrosform.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "TestHost.h"

namespace {

// The journal facility of an offscreen test: hooks are granted (or refused) and never called.
class FakeHooks : public JournalHooks
{
public:
    // Read at the moment of installing, so a test can set it after init() has built the recorder
    // and make just the next Record or Play fail.
    bool refuse = false;
    // The clock stands still unless a test moves it; recordKeys() stamps its events relative to
    // this value.
    uint32_t now = 1000;
    bool installRecordHook() override { return !refuse; }
    bool installPlaybackHook() override { return !refuse; }
    void removeHook() override {}
    uint32_t tickCount() override { return now; }
};

} // namespace

// The macro panel, its menu items, saving a macro and the Macros window, on a recorder whose
// journal facility the test stands in for. How the panel fits the main window's side area is the
// main window's own test's.
class tst_MacroCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir m_appDir;
    // Borrowed: the object belongs to the recorder, which received it in init(), so the pointer is
    // good only while m_recorder lives.
    FakeHooks *m_hooks = nullptr;
    std::unique_ptr<TRecorder> m_recorder;
    std::unique_ptr<TestHost> m_host;
    // Built on m_host, so it is not to be used once the host is gone.
    MacroCommands *m_commands = nullptr;
    // Dialog texts in the order shown. A message is logged as it is, the name dialog as caption,
    // prompt and initial value joined by "|": "Save Macro|Enter name|" means that the field
    // started empty.
    QStringList m_asked;
    SkinMessage::Answer m_answer = SkinMessage::Yes;
    QString m_name;
    // False stands for a cancelled name dialog, which is different from accepting it with an empty
    // name.
    bool m_nameGiven = true;

    // Macros are saved in the user data folder; the application folder's are installed ones.
    QString macroPath(const QString &name) const { return UserData::dir() + "/Macros/" + name; }
    QString installedPath(const QString &name) const { return m_appDir.filePath("Macros/" + name); }

    // A failing QVERIFY returns only from this helper: the test is marked as failed, but its
    // caller goes on.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(macroPath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString &name)
    {
        QFile file(macroPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // A recording of n key presses.
    void recordKeys(int n)
    {
        // Starting through the panel's command also moves the button states and applies the append
        // mode. The recording is still running on return, so the caller has to pause or stop it.
        m_commands->macrorecordClick();
        for (int i = 0; i < n; ++i) {
            EventMsg event;
            event.message = InputMessage::KeyDown;
            // Consecutive codes from 'A': n = 3 gives A, B and C. Only key-downs are sent, so n
            // presses make n records.
            event.paramL = uint32_t('A' + i);
            event.time = m_hooks->now + uint32_t(10 * i);
            // Called by hand in the place of the journal hook, because FakeHooks never delivers an
            // event.
            m_recorder->JournalRecordProc(HookCode::Action, &event);
        }
    }

    ExPanel *panel() { return m_host->panel(Host::Panel::Macros); }
    QToolButton *button(const char *name) { return panel()->findChild<QToolButton *>(name); }
    // Found among the children of the main window, so it is null until createTmacrosform() has
    // run.
    Tmacrosform *window() { return m_host->window().findChild<Tmacrosform *>(); }

private slots:
    void initTestCase()
    {
        // A data folder of our own: the macros saved are the test's.
        qputenv("HOME", m_appDir.path().toLocal8Bit());
        // Switched on before the paths below are asked for, so that whatever comes from
        // QStandardPaths lies in the test locations.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        QVERIFY(QDir(m_appDir.path()).mkdir("Macros"));
        // QFile creates no folders, so writeFile() depends on this one being there.
        QVERIFY(QDir().mkpath(UserData::dir() + "/Macros"));
    }

    void init()
    {
        auto hooks = std::make_unique<FakeHooks>();
        // Taken before the move below, which leaves the unique_ptr empty.
        m_hooks = hooks.get();
        m_recorder = TRecorder::create(std::move(hooks));
        QVERIFY(m_recorder);
        // MacroCommands is given only the host, not the recorder, so the global accessor has to
        // return the one made here.
        QCOMPARE(Recorder(), m_recorder.get());
        m_host = std::make_unique<TestHost>();
        m_host->setAppDir(m_appDir.path());
        m_commands = new MacroCommands(m_host.get());
        m_commands->createTmacrosform();
        QVERIFY(m_commands && window());
        // One test object serves all the test functions, so whatever an earlier one set must be
        // put back to the defaults.
        m_asked.clear();
        m_answer = SkinMessage::Yes;
        m_name = "greet";
        m_nameGiven = true;
        // The fields are read when the dialog is asked for, not here, so a test may still change
        // the answer after init().
        m_host->bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            m_asked << text;
            return m_answer;
        });
        // The initial value is logged before the chosen name overwrites it.
        m_host->bsSkinInputDialog1().setResponder([this](const QString &caption, const QString &prompt, QString &value) {
            m_asked << caption + "|" + prompt + "|" + value;
            value = m_name;
            return m_nameGiven;
        });
        // A leftover file would show up in the Macros window's list, or bring up the replace
        // question in a test that does not expect it.
        for (const QString &name : QDir(m_appDir.filePath("Macros")).entryList(QDir::Files))
            QFile::remove(installedPath(name));
        for (const QString &name : QDir(UserData::dir() + "/Macros").entryList(QDir::Files))
            QFile::remove(macroPath(name));
    }

    void cleanup()
    {
        // The host goes first, while the recorder that its panel works on still exists. After this
        // m_hooks and m_commands must not be used until init() sets them again.
        m_host.reset();
        m_recorder.reset();
    }

    // Save is enabled from the start although nothing has been recorded; the command itself turns
    // an empty recording away, as the "empty recording" row of save_data() shows.
    void thePanelAtStart()
    {
        const QList<std::tuple<const char *, QString, bool>> buttons = {
            {"macroplay", "Play current macro", false}, {"macropause", "Pause/Resume macro", false},
            {"macrostop", "Stop macro", false}, {"macrorecord", "Record Macro", true},
            {"macroload", "", true}, {"macrosave", "", true}};
        for (const auto &[name, hint, enabled] : buttons) {
            QVERIFY2(button(name), name);
            QCOMPARE(button(name)->toolTip(), hint);
            QCOMPARE(button(name)->isEnabled(), enabled);
        }
        QCOMPARE(panel()->findChild<QLabel *>("state")->text(), QString("Ready..."));
        auto *speed = panel()->findChild<QComboBox *>("bsSkinComboBox1");
        QCOMPARE(speed->count(), 4);
        QCOMPARE(speed->itemText(0), QString("Select Speed"));
        QCOMPARE(speed->itemText(3), QString("Very fast"));
        // With nothing selected the box shows its placeholder "Normal", which agrees with the
        // recorder's initial speed of 10. Row 0, "Select Speed", is an ordinary entry that changes
        // nothing.
        QCOMPARE(speed->currentIndex(), -1);
        QCOMPARE(speed->currentText(), QString());
        QCOMPARE(speed->placeholderText(), QString("Normal"));
        QCOMPARE(window()->windowTitle(), QString("Macros"));

        // An action without a shortcut adds an empty string after the blank, hence the trailing
        // space in "&Load Macro ".
        QStringList items;
        for (QAction *a : m_host->menu("Tools")->actions()) {
            if (a->objectName().contains("Macro"))
                items << a->text() + " " + a->shortcut().toString();
        }
        QCOMPARE(items, (QStringList{"&Load Macro ", "&Record New Macro Ctrl+Shift+R", "&Play Macro Ctrl+Shift+P"}));
    }

    // The menu items are brought in line by the host's tick, so each change is followed by tick()
    // before it is checked. Play becomes available after Stop even though no key was fed in.
    void menuItemsFollowTheButtons()
    {
        m_host->tick();
        QVERIFY(!m_host->action("PlayMacro1")->isEnabled());
        QVERIFY(m_host->action("RecordNewMacro1")->isEnabled());
        m_host->action("RecordNewMacro1")->trigger();
        m_host->tick();
        QVERIFY(!m_host->action("RecordNewMacro1")->isEnabled());
        QVERIFY(!m_host->action("PlayMacro1")->isEnabled());
        m_commands->macrostopClick();
        m_host->tick();
        QVERIFY(m_host->action("PlayMacro1")->isEnabled());
        QVERIFY(m_host->action("RecordNewMacro1")->isEnabled());
    }

    void speedChoice_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("speed");
        QTest::addRow("Select Speed leaves it") << 0 << 50;
        QTest::addRow("Normal") << 1 << 10;
        QTest::addRow("Real Time") << 2 << 100;
        QTest::addRow("Very fast") << 3 << 1;
    }

    void speedChoice()
    {
        QFETCH(int, index);
        QFETCH(int, speed);
        QCOMPARE(m_recorder->Speed(), 10);
        // 50 is a speed that no entry sets, so row 0 must leave 50 standing, and "Normal" must
        // really write 10 rather than merely find the default there.
        m_recorder->SetSpeed(50);
        m_commands->bsSkinComboBox1Change(index);
        QCOMPARE(m_recorder->Speed(), speed);
    }

    // Resume turns the append mode on, and it outlasts Play. Only the panel's Stop clears it,
    // after which the next Record starts from an empty recording.
    void resumeKeepsAppending()
    {
        recordKeys(2);
        m_commands->macropauseClick();
        m_hooks->now = 90000;
        m_commands->macropauseClick();
        QVERIFY(m_recorder->AppendMode);
        m_commands->macroplayClick();
        // The recorder is stopped directly because the panel's Stop would also clear AppendMode,
        // as the end of this test shows.
        m_recorder->Stop();
        // Record after Resume and Play goes on with the earlier recording.
        m_commands->macrorecordClick();
        QCOMPARE(m_recorder->Events().size(), 2 * TRecorder::RecordSize);
        m_commands->macrostopClick();
        QVERIFY(!m_recorder->AppendMode);
        m_commands->macrorecordClick();
        QCOMPARE(m_recorder->Events().size(), 0);
    }

    void aFailingCommandLeavesThePanelAsItWas()
    {
        // Set after the panel was built, so the failure strikes in the Record click itself. The
        // button states must change only once the recording has really started.
        m_hooks->refuse = true;
        button("macrorecord")->click();
        QCOMPARE(m_asked, QStringList{"JournalHook cannot be created"});
        QCOMPARE(m_commands->stateText(), QString("Ready..."));
        QVERIFY(button("macrorecord")->isEnabled());
        QVERIFY(!button("macrostop")->isEnabled());
    }

    void save_data()
    {
        // "keys" is the number of presses, 0 meaning that Record is not pressed at all. "existing"
        // is the content of a file already saved as "greet", empty for no such file. The answer
        // travels as an int and is cast back in save().
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("nameGiven");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("savedRecords");   // -1: the file is as it was
        QTest::addRow("a new macro") << 2 << false << true << QString() << int(SkinMessage::Yes)
                                     << QStringList{"Save Macro|Enter name|"} << 2;
        QTest::addRow("empty recording") << 0 << false << true << QString() << int(SkinMessage::Yes)
                                         << QStringList{"Macro is empty"} << -1;
        // The refusal comes before the name dialog, so it is the only text logged; the empty
        // recording above is handled in the same order.
        QTest::addRow("while paused") << 2 << true << true << QString() << int(SkinMessage::Yes)
                                      << QStringList{"Still recording... Press Stop..."} << -1;
        QTest::addRow("name cancelled") << 2 << false << false << QString() << int(SkinMessage::Yes)
                                        << QStringList{"Save Macro|Enter name|"} << -1;
        QTest::addRow("replace answered No") << 2 << false << true << QString("old") << int(SkinMessage::No)
                                             << QStringList{"Save Macro|Enter name|", "Replace existing macro greet"}
                                             << -1;
        QTest::addRow("replace answered Yes") << 3 << false << true << QString("old") << int(SkinMessage::Yes)
                                              << QStringList{"Save Macro|Enter name|", "Replace existing macro greet"}
                                              << 3;
    }

    void save()
    {
        QFETCH(int, keys);
        QFETCH(bool, paused);
        QFETCH(bool, nameGiven);
        QFETCH(QString, existing);
        QFETCH(int, answer);
        QFETCH(QStringList, asked);
        QFETCH(int, savedRecords);
        if (!existing.isEmpty())
            writeFile("greet", existing.toLatin1());
        if (keys)
            recordKeys(keys);
        // A paused recording may still be resumed, so saving has to be refused there; after Stop
        // it is complete.
        paused ? m_commands->macropauseClick() : m_commands->macrostopClick();
        m_nameGiven = nameGiven;
        m_answer = SkinMessage::Answer(answer);
        m_commands->macrosaveClick();
        QCOMPARE(m_asked, asked);
        // Nothing may have been written: either there is still no file, or it holds the old bytes.
        if (savedRecords < 0) {
            QCOMPARE(readFile("greet"), existing.isEmpty() ? QByteArray("<none>") : existing.toLatin1());
        } else {
            // The file is the recording byte for byte, without a header, so its size is a multiple
            // of RecordSize.
            QCOMPARE(readFile("greet"), m_recorder->Events());
            QCOMPARE(m_recorder->Events().size(), savedRecords * TRecorder::RecordSize);
            QCOMPARE(m_recorder->State(), rsIdle);
        }
    }

    void saveUnderAnInvalidNameShowsTheFileError()
    {
        recordKeys(1);
        m_commands->macrostopClick();
        // An empty name that was accepted still goes on to create a file; the error it meets is
        // the second text, after the name question.
        m_name = QString();
        button("macrosave")->click();
        QCOMPARE(m_asked.size(), 2);
        QVERIFY2(m_asked[1].startsWith("Cannot create file"), qPrintable(m_asked[1]));
    }

    void nameLeavingTheMacrosFolderIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reached");   // where the file would have gone, relative to the data folder
        QTest::addRow("parent folder") << "../escaped" << "escaped";
        QTest::addRow("absolute path") << UserData::dir() + "/absolute" << "absolute";
        QTest::addRow("subfolder") << "sub/x" << "Macros/sub";
        // There is no separate file to look for here, so "reached" stays empty and the existence
        // check is skipped; it would find the data folder itself.
        QTest::addRow("the parent itself") << ".." << "";
    }

    void nameLeavingTheMacrosFolderIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, reached);
        recordKeys(1);
        m_commands->macrostopClick();
        m_name = name;
        button("macrosave")->click();
        // The name question and the refusal, with no replace question in between: the name is
        // judged before any file is looked at.
        QCOMPARE(m_asked.size(), 2);
        QCOMPARE(m_asked[1], "\"" + name + "\" cannot be a macro name: macros are saved in the macros folder, and "
                             "a name with \"/\" or a name \".\" or \"..\" would leave it.");
        if (!reached.isEmpty())
            QVERIFY(!QFileInfo::exists(UserData::dir() + "/" + reached));
        // Folders are listed too, so a "sub" created on the way to "sub/x" would be noticed.
        QCOMPARE(QDir(UserData::dir() + "/Macros").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void failedWriteKeepsTheOldMacro()
    {
        // A full disk, simulated with a file size limit: the old macro under the name stays whole.
        writeFile("greet", "old macro");
        // The recording has to outgrow the limit of 4096 bytes set below. With 400 records that
        // takes at least 11 bytes each: 400 * 11 = 4400, while 400 * 10 = 4000 would still fit.
        recordKeys(400);
        m_commands->macrostopClick();
        // By default this signal ends the process when a write passes the limit. Once ignored, the
        // write fails with an error that the command can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Copying the old values keeps the hard limit; only the soft one is lowered, so it can be
        // raised again without privileges.
        rlimit limit = old;
        limit.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        button("macrosave")->click();
        // Put back before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the limit on for the tests that follow.
        setrlimit(RLIMIT_FSIZE, &old);
        QCOMPARE(m_asked.size(), 3);
        QCOMPARE(m_asked[1], QString("Replace existing macro greet"));
        QVERIFY2(m_asked[2].startsWith("Cannot write file"), qPrintable(m_asked[2]));
        QCOMPARE(readFile("greet"), QByteArray("old macro"));
        // Hidden files are included so that a temporary file left by the failed write would be
        // noticed as well.
        QCOMPARE(QDir(UserData::dir() + "/Macros").entryList(QDir::Files | QDir::Hidden), QStringList{"greet"});
    }

    void theWindowListsNamesWithoutAnExtension()
    {
        for (const char *name : {"greet", "Zeta", "alpha", "page.html", "notes.txt"})
            writeFile(name, QByteArray(20, '\0'));
        m_commands->macroloadClick();
        QVERIFY(window()->isVisible());
        QVERIFY(!m_host->window().isEnabled());
        QVERIFY(window()->isEnabled());
        // The order ignores case: by character code "Zeta" would come before "alpha". The two
        // names with an extension are left out.
        QCOMPARE(window()->fileNames(), (QStringList{"alpha", "greet", "Zeta"}));
        auto *list = window()->findChild<QListWidget *>("FileListBox1");
        QCOMPARE(list->count(), 3);
        auto *load = window()->findChild<QPushButton *>("load");
        auto *remove = window()->findChild<QPushButton *>("delete");
        QVERIFY(!load->isEnabled() && !remove->isEnabled());
        QVERIFY(window()->selectFile("greet"));
        // The timer's handler is called by hand, so the buttons follow the selection without a
        // wait for the timer.
        window()->Timer1Timer();
        QVERIFY(load->isEnabled() && remove->isEnabled());
        window()->findChild<QPushButton *>("bsSkinButton1")->click();
        QVERIFY(!window()->isVisible());
        QVERIFY(m_host->window().isEnabled());
    }

    // Macros installed with the program are listed and played beside the user's own; a user's
    // macro of the same name wins, and an installed one cannot be deleted.
    void installedMacrosAreListedBesideTheUsers()
    {
        // Different keys in the two records make it possible to tell from the recorder's bytes
        // which of the files was loaded.
        const QByteArray installed = TRecorder::toRecord(EventMsg{InputMessage::KeyDown, 'I', 0, 0, 0});
        const QByteArray own = TRecorder::toRecord(EventMsg{InputMessage::KeyDown, 'U', 0, 0, 0});
        for (const char *name : {"shared", "factory"}) {
            QFile file(installedPath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(installed);
        }
        writeFile("shared", own);
        m_commands->macroloadClick();
        QCOMPARE(window()->fileNames(), (QStringList{"factory", "shared"}));
        QCOMPARE(window()->pathOf("shared"), macroPath("shared"));
        QCOMPARE(window()->pathOf("factory"), installedPath("factory"));
        QVERIFY(window()->selectFile("factory"));
        window()->Timer1Timer();
        window()->findChild<QPushButton *>("delete")->click();
        // Entry 0 is the delete question, answered Yes by default. value() gives an empty string
        // if the second text never came, so the test fails instead of reading past the end.
        QCOMPARE(m_asked.value(1), QString("Could NOT delete factory"));
        QVERIFY(QFile::exists(installedPath("factory")));
        QVERIFY(window()->selectFile("shared"));
        window()->Timer1Timer();
        window()->findChild<QPushButton *>("load")->click();
        QCOMPARE(m_recorder->Events(), own);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::addRow("Yes deletes") << int(SkinMessage::Yes) << false;
        QTest::addRow("No keeps") << int(SkinMessage::No) << true;
    }

    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, kept);
        writeFile("greet", QByteArray(20, '\0'));
        m_commands->macroloadClick();
        QVERIFY(window()->selectFile("greet"));
        window()->Timer1Timer();
        // Set before the click, since the question is asked and answered while click() runs.
        m_answer = SkinMessage::Answer(answer);
        window()->findChild<QPushButton *>("delete")->click();
        QCOMPARE(m_asked, QStringList{"Do you really want to delete greet?"});
        QCOMPARE(QFile::exists(macroPath("greet")), kept);
        QCOMPARE(window()->fileNames().contains("greet"), kept);
        // The question left the window usable and the main window disabled.
        QVERIFY(window()->isVisible() && window()->isEnabled());
        QVERIFY(!m_host->window().isEnabled());
    }

    void loadPlaysAtOnceAndCloses()
    {
        // Three whole records followed by four stray bytes: the incomplete rest is dropped on
        // loading, so exactly three records are left.
        writeFile("greet", TRecorder::toRecord(EventMsg{InputMessage::KeyDown, 'H', 0, 0, 0}).repeated(3) + "tail");
        m_commands->macroloadClick();
        QVERIFY(window()->selectFile("greet"));
        window()->Timer1Timer();
        window()->findChild<QPushButton *>("load")->click();
        QCOMPARE(m_asked, QStringList());
        QCOMPARE(m_recorder->Events().size(), 3 * TRecorder::RecordSize);
        // FakeHooks never asks for an event, so the playback stays in this state and can be
        // checked without a race.
        QCOMPARE(m_recorder->State(), rsPlaying);
        QCOMPARE(m_commands->stateText(), QString("Ready..."));
        QVERIFY(!window()->isVisible());
        QVERIFY(m_host->window().isEnabled());
    }

    void loadFailureKeepsTheWindowOpen()
    {
        writeFile("greet", TRecorder::toRecord(EventMsg{}));
        // The file itself loads; it is the start of the playback that fails. The window then stays
        // open, with the main window still disabled, so that another macro can be chosen.
        m_hooks->refuse = true;
        m_commands->macroloadClick();
        QVERIFY(window()->selectFile("greet"));
        window()->Timer1Timer();
        window()->findChild<QPushButton *>("load")->click();
        QCOMPARE(m_asked, QStringList{"Playback hook cannot be created"});
        QVERIFY(window()->isVisible() && window()->isEnabled());
        QVERIFY(!m_host->window().isEnabled());
    }
};

// The macro creates the application and runs the private slots in the order of their declaration.
// The include below is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_MacroCommands)
#include "tst_MacroCommands.moc"
