/*
 * Runs the journal recorder against a fake hook facility whose clock and refusals the tests set by
 * hand, so no real input is captured or replayed. Events go in through record(), which calls the
 * record procedure as the system would, and are used up by play(), which asks for an event, moves
 * the clock and skips on until the recorder is idle. The recorder's callback gathers state changes
 * in m_changes. Tests with a _data twin run once per row, and each row gets its own recorder from
 * init(), since only one may live at a time.
 */
#include "base/AppError.h"
#include "macros/JournalHooks.h"
#include "macros/TRecorder.h"
#include "macros/VirtualKeys.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A journal facility the test drives: its clock is set by hand, and it can refuse hooks.
class FakeHooks : public JournalHooks
{
public:
    bool refuseRecord = false;
    bool refusePlayback = false;
    int installed = 0;   // 0 none, 1 record, 2 playback
    int removals = 0;
    // Handed out as the tick count. It stands still unless a test sets it or play() adds a delay.
    uint32_t now = 0;

    // The assignment inside the && both notes which hook is in place and yields true, its value
    // being non-zero. A refusal stops before it, so installed keeps its former value.
    bool installRecordHook() override { return !refuseRecord && (installed = 1); }
    bool installPlaybackHook() override { return !refusePlayback && (installed = 2); }
    // Counts each call, even one made with no hook in place, so that a test can notice a needless
    // removal.
    void removeHook() override { installed = 0; ++removals; }
    uint32_t tickCount() override { return now; }
};

// Builds a key event. The low byte of paramL is the virtual key, which the tests read back with &
// 0xFF, and the same 38 sits above it for every key: 'A' (0x41) gives 0x2641. paramH and hwnd are
// fixed values that recordingStoresTimesFromItsStart() looks for in the stored record.
EventMsg key(uint32_t message, uint8_t virtualKey, uint32_t time)
{
    EventMsg event;
    event.message = message;
    event.paramL = virtualKey | (38u << 8);
    event.paramH = 0x61;
    event.time = time;
    event.hwnd = 0x1234;
    return event;
}

// The times the recorder stored, in order.
QList<uint32_t> storedTimes(const TRecorder &recorder)
{
    QList<uint32_t> times;
    // The bound asks for a whole record, so nothing is read past the end of the list: 40 bytes
    // give the offsets 0 and 20.
    for (qint64 at = 0; at + TRecorder::RecordSize <= recorder.Events().size(); at += TRecorder::RecordSize)
        times << TRecorder::fromRecord(recorder.Events().constData() + at).time;
    return times;
}

} // namespace

// The journal recorder's own rules, on a fake journal facility: states and their failures, the
// record stream, the timing of a playback and the macro file.
class tst_TRecorder : public QObject
{
    Q_OBJECT

    FakeHooks *m_hooks = nullptr;
    // Owns the recorder, which in turn takes over the fake hooks. m_hooks is a borrowed pointer
    // into it and must not be used once this is reset.
    std::unique_ptr<TRecorder> m_recorder;
    QList<TRecorderState> m_changes;

    TRecorder &recorder() { return *m_recorder; }

    // Feeds the events in order, handing over the address of a copy of each. The fake clock does
    // not move here: stored times come from the events' own time and the tick at which recording
    // began.
    void record(const QList<EventMsg> &events)
    {
        for (EventMsg event : events)
            recorder().JournalRecordProc(HookCode::Action, &event);
    }

    // Runs a playback to its end as the system would, and returns when each event was used.
    QList<uint32_t> play()
    {
        QList<uint32_t> when;
        // GetNext returns how long the event has still to wait. The clock jumps by that delay
        // instead of sleeping, and Skip goes on to the next event or ends the playback after the
        // last. The guard gives up after 1000 rounds, so a recorder that stays in rsPlaying fails
        // a comparison rather than hanging the test.
        for (int guard = 0; recorder().State() == rsPlaying && guard < 1000; ++guard) {
            EventMsg event;
            const int32_t delay = recorder().JournalPlaybackProc(HookCode::GetNext, &event);
            m_hooks->now += uint32_t(delay);
            when << m_hooks->now;
            recorder().JournalPlaybackProc(HookCode::Skip, &event);
        }
        return when;
    }

private slots:
    void init()
    {
        auto hooks = std::make_unique<FakeHooks>();
        // Taken before the move, which leaves the unique_ptr empty.
        m_hooks = hooks.get();
        m_recorder = TRecorder::create(std::move(hooks));
        // A null here would mean that a recorder from before is still alive, as create() refuses a
        // second one.
        QVERIFY(m_recorder);
        // The list belongs to the test object, which outlives the single tests, so changes from
        // the test or row before would otherwise still be in it.
        m_changes.clear();
        m_recorder->OnStateChange = [this](TRecorderState s) { m_changes << s; };
    }

    // Makes room for the next init(), which could not create its recorder while this one lives.
    void cleanup() { m_recorder.reset(); }

    // While a recorder lives, create() gives null and instance() keeps pointing to the living one.
    // Calling init() by hand shows that destroying it frees the place again.
    void oneRecorderInTheProcess()
    {
        QVERIFY(!TRecorder::create(std::make_unique<FakeHooks>()));
        QCOMPARE(TRecorder::instance(), m_recorder.get());
        m_recorder.reset();
        QVERIFY(!TRecorder::instance());
        init();
        QCOMPARE(TRecorder::instance(), m_recorder.get());
    }

    // A record is five 32-bit fields in the order message, paramL, paramH, time, hwnd, each with
    // its lowest byte first: paramL 0x04030201 becomes 01 02 03 04. Together they make the 20
    // bytes on which the offsets and sizes in the other tests rest.
    void recordFormat()
    {
        EventMsg event;
        event.message = 0x0100;
        event.paramL = 0x04030201;
        event.paramH = 0x0a;
        event.time = 0xdeadbeef;
        event.hwnd = 0x11223344;
        const QByteArray bytes = TRecorder::toRecord(event);
        QCOMPARE(bytes.toHex(), QByteArray("00010000" "01020304" "0a000000" "efbeadde" "44332211"));
        const EventMsg back = TRecorder::fromRecord(bytes.constData());
        QCOMPARE(back.paramL, event.paramL);
        QCOMPARE(back.time, event.time);
        QCOMPARE(back.hwnd, event.hwnd);
    }

    // The due time is start + stored / 100 * speed in whole numbers, with the division first: 1234
    // / 100 = 12, and 12 * 10 = 120. Multiplying first would give 123 in the second row.
    void playbackTime_data()
    {
        QTest::addColumn<uint32_t>("stored");
        QTest::addColumn<int32_t>("speed");
        QTest::addColumn<uint32_t>("start");
        QTest::addColumn<uint32_t>("due");
        QTest::addRow("real time rounds down to 100 ms") << 1234u << 100 << 0u << 1200u;
        QTest::addRow("normal is ten times faster") << 1234u << 10 << 0u << 120u;
        QTest::addRow("very fast is a hundred times faster") << 1234u << 1 << 0u << 12u;
        QTest::addRow("under 100 ms plays at once") << 99u << 100 << 500u << 500u;
        // 0xFFFFFF00 lies 256 ticks before the 32-bit counter returns to 0, so 1000 ticks later it
        // shows 1000 - 256 = 744.
        QTest::addRow("the tick counter wraps") << 1000u << 100 << 0xFFFFFF00u << 744u;
    }

    void playbackTime()
    {
        QFETCH(uint32_t, stored);
        QFETCH(int32_t, speed);
        QFETCH(uint32_t, start);
        QFETCH(uint32_t, due);
        QCOMPARE(TRecorder::playbackTime(stored, speed, start), due);
    }

    void playbackRunsOnTheComputedTimes_data()
    {
        QTest::addColumn<int32_t>("speed");
        QTest::addColumn<QList<uint32_t>>("when");
        // Stored times 5000 (first: at once), 5000 and 6234; the playback starts at tick 7000.
        QTest::addRow("real time") << 100 << QList<uint32_t>{7000, 12000, 13200};
        // 5000 / 100 * 10 = 500 and 6234 / 100 * 10 = 620 ticks, both counted from the start at
        // 7000 and not from the event before.
        QTest::addRow("normal") << 10 << QList<uint32_t>{7000, 7500, 7620};
        QTest::addRow("very fast") << 1 << QList<uint32_t>{7000, 7050, 7062};
    }

    void playbackRunsOnTheComputedTimes()
    {
        QFETCH(int32_t, speed);
        QFETCH(QList<uint32_t>, when);
        m_hooks->now = 1000;
        recorder().StartRecording(false);
        // Recording began at tick 1000, so these are stored as 5000, 5000 and 6234.
        record({key(0x0100, 'A', 6000), key(0x0101, 'A', 6000), key(0x0100, 'B', 7234)});
        recorder().Stop();
        recorder().SetSpeed(speed);
        m_hooks->now = 7000;
        recorder().StartPlayback();
        QCOMPARE(m_hooks->installed, 2);
        // The first event is used at the start tick itself, while the second, stored with the same
        // time, waits for its computed one. The Skip after the third ends the playback and takes
        // the hook away.
        QCOMPARE(play(), when);
        QCOMPARE(recorder().State(), rsIdle);
        QCOMPARE(m_hooks->installed, 0);
    }

    // The first event is due at once however late it was recorded, here 90000 ticks after the
    // start. The state changes inside the Skip that follows the last event, without a further
    // request.
    void oneEventPlaysAtOnceAndEnds()
    {
        recorder().StartRecording(false);
        record({key(0x0100, 'A', 90000)});
        recorder().Stop();
        m_hooks->now = 5;
        recorder().StartPlayback();
        EventMsg event;
        QCOMPARE(recorder().JournalPlaybackProc(HookCode::GetNext, &event), 0);
        QCOMPARE(event.paramL & 0xFF, uint32_t('A'));
        QCOMPARE(recorder().JournalPlaybackProc(HookCode::Skip, &event), 0);
        QCOMPARE(recorder().State(), rsIdle);
        // Each change is reported once, the end of the playback in the same way as Stop().
        QCOMPARE(m_changes, (QList<TRecorderState>{rsRecording, rsIdle, rsPlaying, rsIdle}));
    }

    // The second column is what Speed() tells after the call. A new recorder stands at 10, so zero
    // and negative values leave that in place instead of being clamped to some limit.
    void setSpeedIgnoresNonPositive_data()
    {
        QTest::addColumn<int32_t>("percent");
        QTest::addColumn<int32_t>("speed");
        QTest::addRow("zero") << 0 << 10;
        QTest::addRow("negative") << -5 << 10;
        QTest::addRow("positive") << 100 << 100;
    }

    void setSpeedIgnoresNonPositive()
    {
        QFETCH(int32_t, percent);
        QFETCH(int32_t, speed);
        QCOMPARE(recorder().Speed(), 10);
        recorder().SetSpeed(percent);
        QCOMPARE(recorder().Speed(), speed);
    }

    // The two texts are spelled differently, "NotReady" and "Not ready", and are compared whole.
    void notReadyFailuresChangeNothing_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("startPlayback");
        QTest::addColumn<QString>("message");
        QTest::addRow("record while recording") << false << false << "Recorder: NotReady to record.";
        QTest::addRow("record while playing") << true << false << "Recorder: NotReady to record.";
        QTest::addRow("play while recording") << false << true << "Recorder: Not ready to play.";
        QTest::addRow("play while playing") << true << true << "Recorder: Not ready to play.";
    }

    void notReadyFailuresChangeNothing()
    {
        QFETCH(bool, playing);
        QFETCH(bool, startPlayback);
        QFETCH(QString, message);
        recorder().StartRecording(false);
        record({key(0x0100, 'A', 10), key(0x0101, 'A', 20)});
        if (playing) {
            recorder().Stop();
            recorder().StartPlayback();
        }
        // Taken just before the refused call, after the setup has made its own changes, so the
        // comparisons at the end see only what that call did.
        const TRecorderState state = recorder().State();
        const QByteArray events = recorder().Events();
        const qint64 position = recorder().position();
        const int hook = m_hooks->installed;
        try {
            startPlayback ? recorder().StartPlayback() : recorder().StartRecording(true);
            // QFAIL notes the failure and leaves the test, so a missing exception does not run on
            // into the comparisons.
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(recorder().State(), state);
        QCOMPARE(recorder().Events(), events);
        QCOMPARE(recorder().position(), position);
        QCOMPARE(m_hooks->installed, hook);
    }

    void refusedHooksLeaveTheRecorderIdle_data()
    {
        QTest::addColumn<bool>("playback");
        QTest::addColumn<QString>("message");
        QTest::addRow("record hook") << false << "JournalHook cannot be created";
        QTest::addRow("playback hook") << true << "Playback hook cannot be created";
    }

    void refusedHooksLeaveTheRecorderIdle()
    {
        QFETCH(bool, playback);
        QFETCH(QString, message);
        recorder().StartRecording(false);
        // Gives the playback row something to play, as an empty list has an error of its own, and
        // gives the refused recording something to empty.
        record({key(0x0100, 'A', 10)});
        recorder().Stop();
        // Set only now, because the recording above needs a hook that can be installed.
        m_hooks->refuseRecord = m_hooks->refusePlayback = true;
        // Drops the changes of the setup: a refused start reports none at all, not even a short
        // rsRecording followed by rsIdle.
        m_changes.clear();
        try {
            playback ? recorder().StartPlayback() : recorder().StartRecording(false);
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(recorder().State(), rsIdle);
        QVERIFY(!recorder().hooked());
        QVERIFY(m_changes.isEmpty());
        // A refused new recording has already emptied the list.
        QCOMPARE(recorder().Events().isEmpty(), !playback);
    }

    // A new recorder has an empty list. Asking it to play is an error, and no hook is left in
    // place.
    void nothingToPlay()
    {
        try {
            recorder().StartPlayback();
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QString("Recorder: Nothing to play"));
        }
        QCOMPARE(m_hooks->installed, 0);
    }

    void recordingStoresTimesFromItsStart()
    {
        // A high start makes a tick count and a difference easy to tell apart: the event at 50300
        // has to be stored as 50300 - 50000 = 300.
        m_hooks->now = 50000;
        recorder().StartRecording(false);
        QCOMPARE(m_hooks->installed, 1);
        record({key(0x0100, 'A', 50300), key(0x0101, 'A', 50400)});
        QCOMPARE(storedTimes(recorder()), (QList<uint32_t>{300, 100 + 300}));
        // The notices of system-modal dialogs and the chain's calls store nothing.
        EventMsg other = key(0x0100, 'B', 50500);
        recorder().JournalRecordProc(HookCode::SysModalOn, &other);
        recorder().JournalRecordProc(-1, &other);
        QCOMPARE(recorder().Events().size(), 2 * TRecorder::RecordSize);
        // paramH and hwnd are kept as they came, unlike the time.
        const EventMsg stored = TRecorder::fromRecord(recorder().Events().constData());
        QCOMPARE(stored.paramH, uint32_t(0x61));
        QCOMPARE(stored.hwnd, uint32_t(0x1234));
    }

    void continuedRecordingLeavesOutThePause_data()
    {
        QTest::addColumn<bool>("emptyBefore");
        QTest::addColumn<QList<uint32_t>>("times");
        QTest::addRow("after a pause") << false << QList<uint32_t>{300, 400, 600};
        QTest::addRow("on an empty list, like a new recording") << true << QList<uint32_t>{200};
    }

    void continuedRecordingLeavesOutThePause()
    {
        QFETCH(bool, emptyBefore);
        QFETCH(QList<uint32_t>, times);
        m_hooks->now = 1000;
        recorder().StartRecording(false);
        if (!emptyBefore)
            record({key(0x0100, 'A', 1300), key(0x0101, 'A', 1400)});
        recorder().Stop();
        m_hooks->now = 60000;   // a minute paused
        recorder().StartRecording(true);
        // The start is moved back by the last stored time: 60000 - 400 = 59600. The event at 60200
        // is then stored as 600, which is 200 after the restart, and the pause leaves no gap. With
        // an empty list nothing is taken off and the same event gets 200.
        QCOMPARE(recorder().StartTick(), emptyBefore ? 60000u : 60000u - 400u);
        record({key(0x0100, 'B', 60200)});
        recorder().Stop();
        QCOMPARE(storedTimes(recorder()), times);
    }

    // The recorder stops itself from within the record procedure when the Break key comes in,
    // without a call to Stop(). The event is stored before that, so the list ends with the Break.
    void ctrlBreakEndsTheRecording()
    {
        recorder().StartRecording(false);
        record({key(0x0100, VirtualKey::Control, 10), key(0x0100, VirtualKey::Cancel, 20)});
        QCOMPARE(recorder().State(), rsIdle);
        QCOMPARE(m_hooks->installed, 0);
        QCOMPARE(recorder().Events().size(), 2 * TRecorder::RecordSize);
        const EventMsg last = TRecorder::fromRecord(recorder().Events().constData() + TRecorder::RecordSize);
        QCOMPARE(last.message, uint32_t(0x0100));
        QCOMPARE(last.paramL & 0xFF, uint32_t(VirtualKey::Cancel));
    }

    void theUsersCtrlBreakEndsAPlayback_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<int>("state");
        QTest::addRow("Ctrl+Break while playing") << true << int(VirtualKey::Cancel) << int(rsIdle);
        QTest::addRow("another key while playing") << true << int('A') << int(rsPlaying);
        QTest::addRow("Ctrl+Break told while recording changes nothing") << false << int(VirtualKey::Cancel)
                                                                            << int(rsRecording);
    }

    void theUsersCtrlBreakEndsAPlayback()
    {
        QFETCH(bool, playing);
        QFETCH(int, virtualKey);
        QFETCH(int, state);
        recorder().StartRecording(false);
        record({key(0x0100, 'A', 10), key(0x0100, 'B', 5000)});
        if (playing) {
            recorder().Stop();
            recorder().StartPlayback();
        }
        // Nothing steps the playback in this test, so a change to rsIdle can come only from this
        // key.
        recorder().userInputWhilePlaying(key(0x0100, uint8_t(virtualKey), 20));
        QCOMPARE(int(recorder().State()), state);
        // A hook has to be in place exactly when the recorder is not idle.
        QCOMPARE(m_hooks->installed != 0, state != rsIdle);
        // The user's key is judged but not stored: the two recorded events are still the whole
        // list.
        QCOMPARE(recorder().Events().size(), 2 * TRecorder::RecordSize);
    }

    // With nothing started, Stop() neither calls removeHook() nor reports a change. After a
    // recording it does each of them once.
    void stopRemovesTheHookEvenWhenIdle()
    {
        recorder().Stop();
        QCOMPARE(m_hooks->removals, 0);
        QVERIFY(m_changes.isEmpty());
        recorder().StartRecording(false);
        recorder().Stop();
        QCOMPARE(m_hooks->removals, 1);
        QCOMPARE(m_changes, (QList<TRecorderState>{rsRecording, rsIdle}));
    }

    void saveAndLoad_data()
    {
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("extraBytes");
        QTest::addColumn<int>("loaded");
        QTest::addRow("round trip") << 3 << 0 << 3;
        QTest::addRow("an empty list saves an empty file") << 0 << 0 << 0;
        // Two records and 7 bytes make 47 bytes, and 47 / 20 gives 2 whole records to load.
        QTest::addRow("a partial record at the end is ignored") << 2 << 7 << 2;
    }

    void saveAndLoad()
    {
        QFETCH(int, events);
        QFETCH(int, extraBytes);
        QFETCH(int, loaded);
        QTemporaryDir dir;
        const QString path = dir.filePath("greet");
        recorder().StartRecording(false);
        for (int i = 0; i < events; ++i)
            record({key(0x0100, uint8_t('A' + i), uint32_t(100 * i))});
        const QByteArray recorded = recorder().Events();
        // Called while the recording still runs. A save that succeeds ends it, whereas a failed
        // one leaves it running, as saveIntoAMissingFolderFails() shows.
        recorder().SaveToFile(path);
        QCOMPARE(recorder().State(), rsIdle);
        QCOMPARE(QFileInfo(path).size(), qint64(20 * events));
        {
            // The block closes the file, and so writes out the extra bytes, before LoadFromFile()
            // reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write(QByteArray(extraBytes, 'x'));
        }
        recorder().StartRecording(false);   // a different list in memory
        record({key(0x0100, 'Z', 5)});
        recorder().LoadFromFile(path);
        QCOMPARE(recorder().State(), rsIdle);
        QCOMPARE(recorder().Events(), recorded.left(20 * loaded));
        // Loading ends the running recording, replaces its list and leaves the position behind the
        // last whole record.
        QCOMPARE(recorder().position(), qint64(20 * loaded));
    }

    void loadingAMissingFileChangesNothing()
    {
        recorder().StartRecording(false);
        record({key(0x0100, 'A', 5)});
        // The folder exists until the end of this statement but holds no such file. The call
        // returns without an error, and the recording goes on with its one event.
        recorder().LoadFromFile(QTemporaryDir().filePath("none"));
        QCOMPARE(recorder().State(), rsRecording);
        QCOMPARE(recorder().Events().size(), 20);
    }

    void saveIntoAMissingFolderFails()
    {
        QTemporaryDir dir;
        recorder().StartRecording(false);
        // filePath() only puts the path together and creates no folder, so the file cannot be
        // made.
        QVERIFY_THROWS_EXCEPTION(AppError, recorder().SaveToFile(dir.filePath("no/such/greet")));
        QCOMPARE(recorder().State(), rsRecording);
    }

    // Keysyms follow X11, where letters and digits have their ASCII codes. The last column is what
    // the virtual key leads back to, which need not be the keysym put in: 0x48 and 0x68 both give
    // 'H', and 'H' gives 0x68.
    void virtualKeys_data()
    {
        QTest::addColumn<uint32_t>("keysym");
        QTest::addColumn<bool>("control");
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<uint32_t>("back");
        QTest::addRow("letter") << 0x68u << false << int('H') << 0x68u;
        QTest::addRow("capital letter names the same key") << 0x48u << false << int('H') << 0x68u;
        QTest::addRow("digit") << 0x35u << false << int('5') << 0x35u;
        QTest::addRow("F5") << 0xffc2u << false << 0x74 << 0xffc2u;
        QTest::addRow("Return") << 0xff0du << false << 0x0D << 0xff0du;
        QTest::addRow("Pause") << 0xff13u << false << 0x13 << 0xff13u;
        // Ctrl turns the Pause key's 0x13 into 3, and both lead back to the same keysym.
        QTest::addRow("Ctrl+Pause is Break") << 0xff13u << true << 3 << 0xff13u;
        QTest::addRow("Control") << 0xffe3u << false << 0x11 << 0xffe3u;
        // 0 means "no such key" in both directions.
        QTest::addRow("unknown keysym") << 0x1000000u << false << 0 << 0u;
    }

    void virtualKeys()
    {
        QFETCH(uint32_t, keysym);
        QFETCH(bool, control);
        QFETCH(int, virtualKey);
        QFETCH(uint32_t, back);
        QCOMPARE(int(virtualKeyFromKeysym(keysym, control)), virtualKey);
        QCOMPARE(keysymFromVirtualKey(uint8_t(virtualKey)), back);
    }
};

// Sets up a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_TRecorder)
#include "tst_TRecorder.moc"
