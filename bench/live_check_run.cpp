// Times the check while typing in process (offscreen), in the editor with the check joined as the
// main window joins it: on the 5,000-line script, from the pause (the check's timer firing) until
// the error is shown and painted, and until a fixed text's marks are gone; beside it `php -l` on
// the same text. Then typing 200 characters at the end of the 50 MB page with the check on
// against the same with it off, each followed by the pause. Prints one line per figure.
//   live_check_run DATA_DIR RUNS
#include "TestHost.h"
#include "TestSupport.h"
#include "phpintel/LiveCheck.h"
#include "phpintel/LiveCheckMarks.h"
#include "settings/SettingsKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// From the pause until the check's result is on the screen, in ms.
double shownAfterPause(TestHost &host, LiveCheck &check)
{
    QElapsedTimer t;
    QObject::connect(&check, &LiveCheck::started, &check, [&t] { t.start(); }, Qt::DirectConnection);
    QSignalSpy checked(&check, &LiveCheck::checked);
    if (!checked.wait(10000))
        qFatal("no check");
    host.editor().viewport()->repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    check.disconnect(&check);
    return ms;
}

double phpLint(const QString &path)
{
    QElapsedTimer t;
    t.start();
    QProcess php;
    php.start(QStringLiteral("php"), {QStringLiteral("-l"), path});
    php.waitForFinished(-1);
    return t.nsecsElapsed() / 1e6;
}

// 200 characters at the end, each with the main window's tick, then the pause; ms of typing and
// of the pause's own work beyond its 300 ms.
std::pair<double, double> typeAtEnd(TestHost &host, LiveCheck &check, const QString &text)
{
    Editor &editor = host.editor();
    QSignalSpy checked(&check, &LiveCheck::checked);
    QElapsedTimer t, sinceLastKey;
    t.start();
    for (QChar c : text) {
        QTest::keyClick(&editor, c.toLatin1());
        sinceLastKey.start();
        host.tick();
    }
    editor.viewport()->repaint();
    const double typing = t.nsecsElapsed() / 1e6;
    if (!checked.wait(10000))
        qFatal("no pause");
    return {typing, sinceLastKey.nsecsElapsed() / 1e6 - LiveCheck::kPauseMs};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc < 3) {
        std::fprintf(stderr, "usage: live_check_run DATA_DIR RUNS\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const int runs = std::max(1, atoi(argv[2]));
    Settings::global().setFlag(Values::CheckPhpWhileTyping, true);

    QList<double> shown, cleared, lint;
    {
        TestHost host;
        auto *check = new LiveCheck(&host);
        host.window().show();
        Editor &editor = host.editor();
        host.document().combohigh()->setCurrentIndex(Highlighters::Php);
        TestSupport::loadBytes(editor, readFile(data + QStringLiteral("/script_clean.php")));
        shownAfterPause(host, *check);   // the first check starts the engine
        const int line = editor.lines() / 2;
        for (int i = 0; i < runs; ++i) {
            editor.setCursorPosition(line, editor.text(line).size());
            QTest::keyClick(&editor, '(');
            shown << shownAfterPause(host, *check);
            if (check->marks()->isEmpty())
                qFatal("no error shown");
            QTest::keyClick(&editor, Qt::Key_Backspace);
            cleared << shownAfterPause(host, *check);
            if (!check->marks()->isEmpty())
                qFatal("error not cleared");
            lint << phpLint(data + QStringLiteral("/script_error.php"));
        }
    }
    std::printf("errors_shown_5000 %.1f ms\ncleared_5000 %.1f ms\nphp_l_5000 %.1f ms\n", median(shown), median(cleared),
                median(lint));

    const QByteArray page = readFile(data + QStringLiteral("/mixed_50M.php"));
    const QString text = QStringLiteral("the quick brown fox jumps over the lazy dog ").repeated(5).left(200);
    QList<double> typingOn, typingOff, pauseOn, pauseOff;
    TestHost host;
    auto *check = new LiveCheck(&host);
    host.window().show();
    TestSupport::loadBytes(host.editor(), page);
    host.editor().setFocus();
    QTest::keyClick(&host.editor(), Qt::Key_End, Qt::ControlModifier);
    host.tick();
    for (int i = 0; i < runs; ++i) {
        for (bool on : {true, false}) {
            Settings::global().setFlag(Values::CheckPhpWhileTyping, on);
            const auto [typing, pause] = typeAtEnd(host, *check, text);
            (on ? typingOn : typingOff) << typing;
            (on ? pauseOn : pauseOff) << pause;
        }
    }
    std::printf("typing_50M_on %.1f ms\ntyping_50M_off %.1f ms\npause_50M_on %.1f ms\npause_50M_off %.1f ms\n",
                median(typingOn), median(typingOff), median(pauseOn), median(pauseOff));
    return 0;
}
