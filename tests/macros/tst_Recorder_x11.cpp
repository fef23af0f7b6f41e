/*
 * Sends key and mouse events through the X server and checks both what the recorder stores and
 * what a playback does to real widgets. Input is injected with type(), click() or fakeKey(), comes
 * back to the recorder as events, and is decoded by records() for comparison. All of this is
 * asynchronous, so results are waited for with the QTRY macros before the next step relies on
 * them. The tests share the recorder and the server's key state, which is why cleanup() releases
 * keys and resets the recorder after each one.
 */
#include "base/SkinInputDialog.h"
#include "base/SkinMessage.h"
#include "editing/Editor.h"
#include "macros/MacroCommands.h"
#include "macros/TRecorder.h"
#include "macros/Tmacrosform.h"
#include "macros/VirtualKeys.h"
#include "macros/X11JournalHooks.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "TestHost.h"

namespace {

// X keysyms the test types.
constexpr uint32_t kControlL = 0xffe3;
// Pressed while Ctrl is down, this key is recorded as VirtualKey::Cancel and acts as Ctrl+Break.
constexpr uint32_t kPause = 0xff13;
constexpr uint32_t kShiftL = 0xffe1;

// A key event as a macro file holds it, the key named by its keysym.
EventMsg keyEvent(uint32_t message, uint8_t virtualKey, uint32_t keysym, uint32_t time = 0)
{
    // The virtual key and the keysym travel in separate fields, and the last field stays 0.
    // Without a time given, the event is due at once.
    return EventMsg{message, virtualKey, keysym, time, 0};
}

// A macro is its records one after another, without a header or separator.
QByteArray macro(const QList<EventMsg> &events)
{
    QByteArray bytes;
    for (const EventMsg &event : events)
        bytes += TRecorder::toRecord(event);
    return bytes;
}

QList<EventMsg> records(const QByteArray &events)
{
    QList<EventMsg> list;
    // The loop ends before an incomplete record: bytes for two and a half records give two events.
    for (qint64 at = 0; at + TRecorder::RecordSize <= events.size(); at += TRecorder::RecordSize)
        list << TRecorder::fromRecord(events.constData() + at);
    return list;
}

// The low byte of paramL is the virtual key, which for letters is the capital's code, so typing
// "hello" yields "HELLO". Modifier keys would add characters of their own.
QString keysDown(const QList<EventMsg> &list)
{
    QString keys;
    for (const EventMsg &e : list) {
        if (e.message == InputMessage::KeyDown)
            keys += QChar(char(e.paramL & 0xFF));
    }
    return keys;
}

} // namespace

// Recording and playback on a real X server (Xvfb): RECORD sees what XTEST injects, and the
// recorder plays it back into the focused widget.
class tst_Recorder_x11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_appDir;

    // A host with the macro panel and the Macros window, its application folder the test's.
    struct MacroHost : TestHost
    {
        MacroCommands *commands;
        explicit MacroHost(const QString &appDir)
        {
            setAppDir(appDir);
            // The application folder is set before the commands and their window are created, so
            // they meet it from the start.
            commands = new MacroCommands(this);
            commands->createTmacrosform();
        }
        ExPanel *macroPanel() { return panel(Host::Panel::Macros); }
        // Shows the window and gives the editor the focus.
        bool showActive()
        {
            window().show();
            window().activateWindow();
            // Injected keys go to whichever window has the server's focus, so the editor is given
            // the focus only once the window is active. False means that the wait timed out.
            if (!QTest::qWaitForWindowActive(&window()))
                return false;
            editor().setFocus();
            return true;
        }
    };

    // The cast is unchecked and relies on the recorder running on the X11 hooks. initTestCase()
    // already calls this with no host made, so Recorder() has to deliver a recorder without one.
    X11Journal &journal() { return static_cast<X11JournalHooks *>(Recorder()->hooks())->journal(); }

    // The character code is used as the keysym, which holds for printable Latin-1: 'h' is 0x68 in
    // both. No Shift is pressed, so texts should be in lower case.
    void type(const QString &text)
    {
        for (QChar c : text) {
            journal().fakeKey(c.unicode(), true);
            journal().fakeKey(c.unicode(), false);
        }
    }

    void click(QWidget *widget)
    {
        // The pointer is moved first because a button event carries no position of its own; it
        // lands wherever the pointer is. Button 1 is the left one.
        const QPoint at = widget->mapToGlobal(widget->rect().center());
        journal().fakeMotion(at.x(), at.y());
        journal().fakeButton(1, true);
        journal().fakeButton(1, false);
    }

    // Waits until the recorder has received the key-up of the last key typed.
    bool recorded(const QString &keys)
    {
        // "keys" must not be empty: the match on the key-downs is what guarantees that the list
        // has a last element to look at. Seeing only the key-down would not be enough, as a Stop
        // at that moment would cut off the release.
        const QList<EventMsg> list = records(Recorder()->Events());
        return keysDown(list).endsWith(keys.toUpper()) && list.constLast().message == InputMessage::KeyUp;
    }

private slots:
    void initTestCase()
    {
        // A data folder of our own: the macros saved are the test's.
        qputenv("HOME", m_appDir.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        QVERIFY(QDir(m_appDir.path()).mkdir("Macros"));
        // A failure here makes Qt Test skip all the tests, which could not work without both
        // extensions.
        QVERIFY2(journal().canRecord() && journal().canPlay(), "the X server offers no RECORD or XTEST");
    }

    // The keycodes and buttons down on the X server, empty when none is.
    QString held()
    {
        // Gives text such as "key 37, button 1", so a failing comparison names what was left down.
        QStringList down;
        for (unsigned code : journal().keysDown())
            down << QString("key %1").arg(code);
        for (unsigned button : journal().buttonsDown())
            down << QString("button %1").arg(button);
        return down.join(", ");
    }

    // A macro file in the macros folder, loaded into the recorder.
    void loadMacro(const QString &name, const QList<EventMsg> &events)
    {
        QFile file(m_appDir.filePath("Macros/" + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(macro(events));
        // Closing flushes the buffered bytes; the recorder opens the file by its path and would
        // otherwise find it incomplete.
        file.close();
        Recorder()->LoadFromFile(file.fileName());
        // Checks that every record was taken in. A failure returns only from this helper, not from
        // the test that called it.
        QCOMPARE(Recorder()->Events().size(), events.size() * TRecorder::RecordSize);
    }

    void cleanup()
    {
        // Nothing the test typed stays down for the next one, whatever failed.
        for (uint32_t keysym : {kPause, kControlL, kShiftL})
            journal().fakeKey(keysym, false);
        Recorder()->Stop();
        // Left on, it would make the next test's recording continue the previous one's events.
        Recorder()->AppendMode = false;
        // The tests that rely on event times expect this speed; recordAndPlayIntoATextField()
        // lowers it to 1.
        Recorder()->SetSpeed(10);
    }

    void recordAndPlayIntoATextField()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *target = new QLineEdit(&window);
        auto *other = new QLineEdit(&window);
        layout->addWidget(target);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The focus starts on the other field, so only the recorded click can bring it to the
        // target. The same is arranged before the playback, where "other" staying empty proves
        // that the click was replayed before the keys.
        other->setFocus();

        TRecorder *recorder = Recorder();
        recorder->StartRecording(false);
        QCOMPARE(recorder->State(), rsRecording);
        click(target);
        type("hello");
        QTRY_COMPARE(target->text(), QString("hello"));
        // The widget and the recorder get the input by separate ways, so the text being there does
        // not mean that the last key-up has been recorded.
        QTRY_VERIFY(recorded("hello"));
        recorder->Stop();

        const QList<EventMsg> list = records(recorder->Events());
        const QPoint at = target->mapToGlobal(target->rect().center());
        auto press = std::find_if(list.cbegin(), list.cend(),
                                  [](const EventMsg &e) { return e.message == InputMessage::LButtonDown; });
        QVERIFY(press != list.cend());
        // Only the lower 16 bits of paramH are the y coordinate of a button event; the bits above
        // carry something else.
        QCOMPARE(QPoint(int(press->paramL), int(press->paramH & 0xFFFF)), at);
        // The move must come before the press and lead to the same point, or a playback would
        // click wherever the pointer happened to be. For a move the whole of paramH is y, so
        // nothing is masked.
        QVERIFY(std::any_of(list.cbegin(), press, [&](const EventMsg &e) {
            return e.message == InputMessage::MouseMove && QPoint(int(e.paramL), int(e.paramH)) == at;
        }));
        QCOMPARE(keysDown(list), QString("HELLO"));
        for (int i = 1; i < list.size(); ++i)
            QVERIFY(list[i].time >= list[i - 1].time);
        // Times are counted from about the start of the recording, so a short one stays well under
        // 60000 ms.
        QVERIFY(list.constLast().time < 60000);

        target->clear();
        other->setFocus();
        // A hundredth of the recorded time, where 100 is real time, so the test does not wait out
        // the original pauses.
        recorder->SetSpeed(1);
        recorder->StartPlayback();
        QTRY_COMPARE(target->text(), QString("hello"));
        // The recorder returns to idle by itself after the last event; nobody calls Stop here.
        QTRY_COMPARE(recorder->State(), rsIdle);
        QCOMPARE(other->text(), QString());
    }

    void ctrlBreakEndsTheRecording()
    {
        TRecorder *recorder = Recorder();
        recorder->StartRecording(false);
        journal().fakeKey(kControlL, true);
        journal().fakeKey(kPause, true);
        // No Stop is called: the key pair alone has to end the recording. The keys are let go only
        // afterwards, so their releases are not part of it.
        QTRY_COMPARE(recorder->State(), rsIdle);
        journal().fakeKey(kPause, false);
        journal().fakeKey(kControlL, false);
        const QList<EventMsg> list = records(recorder->Events());
        // Guards the access to the last but one record below.
        QVERIFY(list.size() >= 2);
        QCOMPARE(list.constLast().message, InputMessage::KeyDown);
        // The macro ends with the Cancel key-down, preceded by the Ctrl key-down and without
        // either release. This is the state that playbackLeavesNothingHeld() starts from.
        QCOMPARE(list.constLast().paramL & 0xFF, uint32_t(VirtualKey::Cancel));
        QCOMPARE(list[list.size() - 2].paramL & 0xFF, uint32_t(VirtualKey::Control));
        // The hook is gone: later input is not recorded.
        QVERIFY(!journal().recording());
    }

    // A macro ended by Ctrl+Break holds Ctrl and Pause down at its end, and one may end with a
    // button held: the playback lets go of them when it ends.
    void playbackLeavesNothingHeld_data()
    {
        // True means that the test makes the macro itself by recording up to a Ctrl+Break, and
        // "events" is then unused.
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QList<EventMsg>>("events");
        QTest::addRow("recording ended by Ctrl+Break") << true << QList<EventMsg>{};
        // The shift binds tighter than the "or", so the value is 3 | 65536 = 65539: y = 3 in the
        // lower half and 1 in the upper.
        QTest::addRow("a button held") << false << QList<EventMsg>{{InputMessage::MouseMove, 3, 3, 0, 0},
                                                                   {InputMessage::LButtonDown, 3, 3 | 1u << 16, 0, 0}};
        // A hostile macro file: Ctrl and Shift pressed and a letter down, none of them let go.
        QTest::addRow("keys down and never up") << false
                                                << QList<EventMsg>{keyEvent(InputMessage::KeyDown, 0x11, kControlL),
                                                                   keyEvent(InputMessage::KeyDown, 0x10, kShiftL),
                                                                   keyEvent(InputMessage::KeyDown, 'Q', 'q')};
    }

    void playbackLeavesNothingHeld()
    {
        QFETCH(bool, recorded);
        QFETCH(QList<EventMsg>, events);
        TRecorder *recorder = Recorder();
        if (recorded) {
            recorder->StartRecording(false);
            journal().fakeKey(kControlL, true);
            journal().fakeKey(kPause, true);
            QTRY_COMPARE(recorder->State(), rsIdle);
            journal().fakeKey(kPause, false);
            journal().fakeKey(kControlL, false);
            QCOMPARE(records(recorder->Events()).constLast().paramL & 0xFF, uint32_t(VirtualKey::Cancel));
        } else {
            loadMacro("held", events);
        }
        // Nothing may be down beforehand, or what is found after the playback could not be put
        // down to it.
        QCOMPARE(held(), QString());

        recorder->StartPlayback();
        QTRY_COMPARE(recorder->State(), rsIdle);
        // Compared at once, without a retry: the keys and buttons must already be released when
        // the state turns idle.
        QCOMPARE(held(), QString());
    }

    // The user's Ctrl+Break stops a playback from the panel half-way, with the Shift it holds let
    // go; the panel stays as Play left it.
    void ctrlBreakStopsAPlayback()
    {
        MacroHost host(m_appDir.path());
        auto *window = host.commands->macrosWindow();
        QVERIFY(host.showActive());
        Editor *editor = &host.editor();
        // The recorder loads the file here too, but what matters is that it lies in the
        // application's Macros folder, where the window finds it when opened from the menu.
        editor->setText(QString());
        // "A" at once, "b" a minute later.
        loadMacro("long", {keyEvent(InputMessage::KeyDown, 0x10, kShiftL), keyEvent(InputMessage::KeyDown, 'A', 'a'),
                           keyEvent(InputMessage::KeyUp, 'A', 'a'),
                           keyEvent(InputMessage::KeyDown, 'B', 'b', 600000)});
        host.action("LoadMacro1")->trigger();
        QVERIFY(window->selectFile("long"));
        window->loadClick();
        // The capital shows that the macro's Shift is down. It has no release in the file, so the
        // stop has to let go of it.
        QTRY_COMPARE(editor->text(), QString("A"));
        // "b" is still far off: at speed 10, a tenth of real time, 600000 ms become 60000, the
        // minute mentioned above.
        QCOMPARE(Recorder()->State(), rsPlaying);

        journal().fakeKey(kControlL, true);
        journal().fakeKey(kPause, true);
        QTRY_COMPARE(Recorder()->State(), rsIdle);
        journal().fakeKey(kPause, false);
        journal().fakeKey(kControlL, false);
        QCOMPARE(held(), QString());
        QCOMPARE(host.macroPanel()->findChild<QLabel *>("state")->text(), QString("Ready..."));
        QString states;
        for (const char *name : {"macroplay", "macropause", "macrostop", "macrorecord"})
            states += host.macroPanel()->findChild<QToolButton *>(name)->isEnabled() ? '1' : '0';
        // Play and Record are enabled, Pause and Stop are not. Playing does not change this, so a
        // stopped playback needs no repair of the panel.
        QCOMPARE(states, QString("1001"));
    }

    // A macro continued after its recording was ended by Ctrl+Break holds that Ctrl+Break inside:
    // the playback sends it on and goes on to the end.
    void thePlaybacksOwnCtrlBreakDoesNotStopIt()
    {
        QWidget window;
        auto *target = new QLineEdit(&window);
        new QVBoxLayout(&window);
        window.layout()->addWidget(target);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        target->setFocus();
        // The Ctrl+Break comes back to the recorder as input just like the user's own, and must
        // not be taken for it. At speed 10 the 3000 ms before "x" last 300 ms, during which a
        // wrong stop would take effect and "x" would never arrive.
        loadMacro("inside", {keyEvent(InputMessage::KeyDown, VirtualKey::Control, kControlL),
                             keyEvent(InputMessage::KeyDown, VirtualKey::Cancel, kPause),
                             keyEvent(InputMessage::KeyUp, VirtualKey::Cancel, kPause),
                             keyEvent(InputMessage::KeyUp, VirtualKey::Control, kControlL),
                             // Late enough for the recording of the input to have seen the Ctrl+Break.
                             keyEvent(InputMessage::KeyDown, 'X', 'x', 3000), keyEvent(InputMessage::KeyUp, 'X', 'x', 3000)});
        Recorder()->StartPlayback();
        QTRY_COMPARE(target->text(), QString("x"));
        QTRY_COMPARE(Recorder()->State(), rsIdle);
    }

    void panelCommandTable_data()
    {
        // The commands are object names of buttons, clicked in this order.
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("enabled");   // play, pause, stop, record as 1 and 0
        QTest::addColumn<int>("recorderState");
        QTest::addRow("start") << QStringList{} << "Ready..." << "0001" << int(rsIdle);
        QTest::addRow("record") << QStringList{"macrorecord"} << "Recording..." << "0110" << int(rsRecording);
        QTest::addRow("stop") << QStringList{"macrorecord", "macrostop"} << "Ready..." << "1001" << int(rsIdle);
        // The recorder knows no paused state: it is idle, and only the panel remembers that the
        // recording can go on. After a resume Play stays enabled, unlike in a first recording
        // ("1110" against "0110").
        QTest::addRow("pause") << QStringList{"macrorecord", "macropause"} << "Paused..." << "1110" << int(rsIdle);
        QTest::addRow("resume") << QStringList{"macrorecord", "macropause", "macropause"} << "Recording..." << "1110"
                                << int(rsRecording);
        // The panel does not show a playback as such: it reads "Ready..." with Play and Record
        // enabled while the recorder is playing.
        QTest::addRow("play after pause") << QStringList{"macrorecord", "macropause", "macroplay"} << "Ready..."
                                          << "1001" << int(rsPlaying);
    }

    void panelCommandTable()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, state);
        QFETCH(QString, enabled);
        QFETCH(int, recorderState);
        MacroHost host(m_appDir.path());
        QStringList errors;
        // Any message counts as a failure in this test; the texts are gathered so that they can be
        // printed.
        host.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            errors << text;
            return SkinMessage::Ok;
        });
        QVERIFY(host.showActive());
        for (const QString &name : commands) {
            auto *button = host.macroPanel()->findChild<QToolButton *>(name);
            // A click on a disabled button does nothing, so a wrong step in the table would
            // otherwise pass unnoticed.
            QVERIFY(button->isEnabled());
            button->click();
            // Something to play: a key typed while recording.
            if (name == "macrorecord") {
                type("x");
                // The key-up must be in before the next button is clicked, since Pause or Stop
                // would cut it off.
                QTRY_VERIFY(recorded("x"));
            }
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(host.macroPanel()->findChild<QLabel *>("state")->text(), state);
        QString states;
        for (const char *name : {"macroplay", "macropause", "macrostop", "macrorecord"})
            states += host.macroPanel()->findChild<QToolButton *>(name)->isEnabled() ? '1' : '0';
        QCOMPARE(states, enabled);
        QCOMPARE(int(Recorder()->State()), recorderState);
        // The menu items take over the button states on the host's tick, so they are compared only
        // after it.
        host.tick();
        QCOMPARE(host.action("PlayMacro1")->isEnabled(), enabled[0] == '1');
        QCOMPARE(host.action("RecordNewMacro1")->isEnabled(), enabled[3] == '1');
        // The playback has to finish while the host still exists, so that its keys go to this
        // window and do not run into the next test.
        if (recorderState == rsPlaying)
            QTRY_COMPARE(Recorder()->State(), rsIdle);
    }

    // Record "hello" into the editor, save it as "greet", load it from the Macros window: the
    // editor receives "hello" again.
    void recordSaveAndLoadAMacro()
    {
        MacroHost host(m_appDir.path());
        auto *commands = host.commands;
        auto *window = commands->macrosWindow();
        QVERIFY(commands && window);
        // Answers the name dialog as a user would who types "greet" and accepts.
        host.bsSkinInputDialog1().setResponder([](const QString &, const QString &, QString &value) {
            value = "greet";
            return true;
        });
        QStringList errors;
        host.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            errors << text;
            return SkinMessage::Ok;
        });
        QVERIFY(host.showActive());
        Editor *editor = &host.editor();
        editor->setText(QString());

        host.action("RecordNewMacro1")->trigger();
        type("hello");
        QTRY_COMPARE(editor->text(), QString("hello"));
        QTRY_VERIFY(recorded("hello"));
        // Saving is refused while a recording is paused, so it is stopped for good first.
        commands->macrostopClick();
        commands->macrosaveClick();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // The whole recording has reached the disk: the file has as many bytes as the recorder
        // holds.
        QCOMPARE(QFileInfo(commands->macrosFolder() + "/greet").size(), Recorder()->Events().size());

        host.action("LoadMacro1")->trigger();
        QVERIFY(window->isVisible());
        QVERIFY(!host.window().isEnabled());
        QVERIFY(window->selectFile("greet"));
        // Loading starts the playback at once. The window must close and the main window be
        // enabled again, or the injected keys would not reach the editor.
        window->loadClick();
        QVERIFY(!window->isVisible());
        QVERIFY(host.window().isEnabled());
        // The editor still holds the text typed while recording, and the playback adds to it:
        // "hello" twice.
        QTRY_COMPARE(editor->text(), QString("hellohello"));
        QTRY_COMPARE(Recorder()->State(), rsIdle);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }
};

// The test object is declared after the application and therefore destroyed before it. qExec()
// returns the number of failures, so the exit code is 0 only if everything passed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_Recorder_x11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_Recorder_x11.moc"
