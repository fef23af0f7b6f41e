#include "editing/Editor.h"

#include "TestSupport.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

// Set once the test runs on a session bus of its own (see main).
const char kPrivateBus[] = "VELTRANO_TEST_PRIVATE_BUS";

struct Heard
{
    QAccessible::Event type;
    int offset;
    int end;
    QString text;
    bool operator==(const Heard &) const = default;
};

QObject *s_watched = nullptr;
QList<Heard> s_heard;

void hear(QAccessibleEvent *event)
{
    if (event->object() != s_watched)
        return;
    switch (event->type()) {
    case QAccessible::TextCaretMoved: {
        const int offset = static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition();
        s_heard.append({event->type(), offset, offset, {}});
        break;
    }
    case QAccessible::TextInserted: {
        auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        s_heard.append({event->type(), e->changePosition(), e->changePosition(), e->textInserted()});
        break;
    }
    case QAccessible::TextRemoved: {
        auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        s_heard.append({event->type(), e->changePosition(), e->changePosition(), e->textRemoved()});
        break;
    }
    case QAccessible::TextSelectionChanged: {
        auto *e = static_cast<QAccessibleTextSelectionEvent *>(event);
        s_heard.append({event->type(), e->selectionStart(), e->selectionEnd(), {}});
        break;
    }
    default:
        break;
    }
}

Heard caret(int offset)
{
    return {QAccessible::TextCaretMoved, offset, offset, {}};
}

Heard inserted(int offset, const QString &text)
{
    return {QAccessible::TextInserted, offset, offset, text};
}

Heard removed(int offset, const QString &text)
{
    return {QAccessible::TextRemoved, offset, offset, text};
}

int countOf(QAccessible::Event type)
{
    return int(std::count_if(s_heard.cbegin(), s_heard.cend(), [type](const Heard &h) { return h.type == type; }));
}

} // namespace

// The editor on a real accessibility bus: Qt's AT-SPI bridge is active, the events it is told
// are the editor's own, and a client of libatspi (what screen readers use) reads the text, the
// caret and the line at the caret in another process.
class tst_EditorAccessible_x11 : public QObject
{
    Q_OBJECT

    QString m_reader = QStringLiteral(VELTRANO_SOURCE_DIR "/tests/editing/data/atspi_reader.py");

    static void show(Editor &editor)
    {
        editor.setWindowTitle(QStringLiteral("tst_EditorAccessible_x11"));
        editor.resize(500, 300);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
    }

    // The reader runs while this process goes on answering the bridge's calls.
    void startReader(QProcess &reader, const QString &mode)
    {
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {m_reader, QString::number(QCoreApplication::applicationPid()), mode});
    }

    static QJsonObject answerOf(QProcess &reader)
    {
        return QJsonDocument::fromJson(reader.readLine()).object();
    }

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet(kPrivateBus))
            QSKIP("dbus-run-session is missing: no session bus of the test's own");
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "Qt's AT-SPI bridge never became active", 20000);
    }

    void init()
    {
        s_heard.clear();
        s_watched = nullptr;
    }

    void cleanup()
    {
        QAccessible::installUpdateHandler(nullptr);
    }

    void caretSelectionAndChangesAreAnnounced()
    {
        Editor editor;
        TestSupport::loadBytes(editor, "alpha beta\r\ngamma");
        show(editor);
        s_watched = &editor;
        QAccessible::installUpdateHandler(hear);

        QTest::keyClick(&editor, Qt::Key_Down);
        QTRY_VERIFY(s_heard.contains(caret(12)));

        s_heard.clear();
        QTest::keyClick(&editor, Qt::Key_X);
        QTRY_VERIFY(s_heard.contains(caret(13)));
        QCOMPARE(s_heard.first(), inserted(12, QStringLiteral("x")));

        s_heard.clear();
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QTRY_VERIFY(s_heard.contains(caret(12)));
        QCOMPARE(s_heard.first(), removed(12, QStringLiteral("x")));

        s_heard.clear();
        QTest::keyClick(&editor, Qt::Key_End, Qt::ShiftModifier);
        QTRY_VERIFY(s_heard.contains(Heard{QAccessible::TextSelectionChanged, 12, 17, {}}));

        // Typing over the selection, a character outside the BMP: two units.
        s_heard.clear();
        editor.InsertPlainText(QString::fromUtf8("\xf0\x9f\x98\x80"));
        QTRY_VERIFY(s_heard.contains(caret(14)));
        QCOMPARE(s_heard.mid(0, 2), (QList<Heard>{removed(12, QStringLiteral("gamma")),
                                                  inserted(12, QString::fromUtf8("\xf0\x9f\x98\x80"))}));

        s_heard.clear();
        editor.undo();
        QTRY_VERIFY(s_heard.contains(caret(17)));
        QVERIFY(s_heard.contains(removed(12, QString::fromUtf8("\xf0\x9f\x98\x80"))));
        QVERIFY(s_heard.contains(inserted(12, QStringLiteral("gamma"))));
    }

    // A burst of changes or a huge one is not copied into events: the caret event follows it.
    void floodsAreNotAnnouncedChangeByChange()
    {
        Editor editor;
        TestSupport::loadBytes(editor, "x");
        show(editor);
        s_watched = &editor;
        QAccessible::installUpdateHandler(hear);
        {
            UndoStep step(editor);
            for (int i = 0; i < 500; ++i)
                editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "y");
        }
        editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTRY_VERIFY(s_heard.contains(caret(501)));
        QVERIFY(countOf(QAccessible::TextInserted) > 0);
        QVERIFY(countOf(QAccessible::TextInserted) < 500);

        s_heard.clear();
        editor.InsertPlainText(QString(3 << 20, QLatin1Char('z')));
        QTRY_VERIFY(s_heard.contains(caret(501 + (3 << 20))));
        QCOMPARE(countOf(QAccessible::TextInserted), 0);
    }

    void screenReaderReadsTextCaretAndLine()
    {
        Editor editor;
        TestSupport::loadBytes(editor, "first line\r\ns\xc3\xa9\xf0\x9f\x98\x80nd\r\nthird");
        show(editor);
        QTest::keyClick(&editor, Qt::Key_Down);
        QTest::keyClick(&editor, Qt::Key_End);
        QTest::keyClick(&editor, Qt::Key_Left);
        QTest::keyClick(&editor, Qt::Key_Left);   // after the surrogate pair: offset 16

        QProcess reader;
        startReader(reader, QStringLiteral("read"));
        QTRY_VERIFY_WITH_TIMEOUT(reader.state() == QProcess::NotRunning, 60000);
        if (reader.exitCode() == 3)
            QSKIP(reader.readAllStandardError().constData());
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        const QJsonObject answer = answerOf(reader);
        QCOMPARE(answer.value("text").toString(), QString::fromUtf8("first line\r\ns\xc3\xa9\xf0\x9f\x98\x80nd\r\nthird"));
        QCOMPARE(answer.value("count").toInt(), 25);
        QCOMPARE(answer.value("caret").toInt(), 16);
        QCOMPARE(answer.value("line").toString(), QString::fromUtf8("s\xc3\xa9\xf0\x9f\x98\x80nd\r\n"));
        QCOMPARE(answer.value("lineStart").toInt(), 12);
        QCOMPARE(answer.value("lineEnd").toInt(), 20);
    }

    // What a screen reader does on every caret move: hear the event, read the line there.
    void screenReaderHearsCaretMovesAndReadsTheLine()
    {
        Editor editor;
        TestSupport::loadBytes(editor, "first line\r\nsecond\r\nthird");
        show(editor);
        QProcess reader;
        startReader(reader, QStringLiteral("listen"));
        QTRY_VERIFY_WITH_TIMEOUT(reader.canReadLine() || reader.state() == QProcess::NotRunning, 60000);
        if (reader.exitCode() == 3 && reader.state() == QProcess::NotRunning)
            QSKIP(reader.readAllStandardError().constData());
        QCOMPARE(reader.readLine(), QByteArray("listening\n"));
        // The bridge hears of the new listener through the registry, a moment after the reader
        // registered: move the caret until an event reaches the reader.
        const auto answered = [&] { return reader.canReadLine() || reader.state() == QProcess::NotRunning; };
        for (int i = 0; i < 50 && !answered(); ++i) {
            QTest::keyClick(&editor, i % 2 ? Qt::Key_Up : Qt::Key_Down);
            if (QTest::qWaitFor(answered, 500))
                break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(reader.state() == QProcess::NotRunning, 30000);
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        const QJsonObject answer = answerOf(reader);
        const int offset = answer.value("caret").toInt();
        QVERIFY2(offset == 0 || offset == 12, qPrintable(QString::number(offset)));
        QCOMPARE(answer.value("line").toString(), offset == 0 ? QStringLiteral("first line\r\n") : QStringLiteral("second\r\n"));
    }
};

int main(int argc, char **argv)
{
    // A session bus of the test's own (dbus-run-session ends it, and the accessibility bus it
    // starts, with the test): the test needs an accessibility bus and must not talk to the bus or
    // the screen reader of a desktop it happens to run on.
    if (!qEnvironmentVariableIsSet(kPrivateBus)) {
        qputenv(kPrivateBus, "1");
        std::vector<char *> args{const_cast<char *>("dbus-run-session"), const_cast<char *>("--")};
        args.insert(args.end(), argv, argv + argc);
        args.push_back(nullptr);
        execvp(args[0], args.data());
        qunsetenv(kPrivateBus);
    } else {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        // Started now, the accessibility bus is there when Qt looks for it at start-up.
        std::system("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                    "org.a11y.Bus.GetAddress >/dev/null 2>&1");
    }
    QApplication app(argc, argv);
    tst_EditorAccessible_x11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_EditorAccessible_x11.moc"
