// Times the completion aids in process, on the big page with the real data files: the function
// list opening and filtering after a key (painted), and typing at the end of the page with the
// aids on against the editor alone. Prints one line per figure; run under QT_QPA_PLATFORM=offscreen.
//   completion_run FILE APPDIR

#include "TestHost.h"
#include "TestSupport.h"
#include "completion/CompletionCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// Sends a key to the editor and lets the window paint what it changed.
double timedKey(Editor &editor, QWidget *popup, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QElapsedTimer t;
    t.start();
    QTest::keyClick(&editor, key, mods);
    // Drawn into a picture: the offscreen platform may skip painting a window nobody sees.
    if (popup && popup->isVisible())
        popup->grab();
    editor.viewport()->repaint();
    return ms(t);
}

double typeText(TestHost &host, const QString &text)
{
    Editor &editor = host.editor();
    QElapsedTimer t;
    t.start();
    for (QChar c : text) {
        QTest::keyClick(&editor, c.toLatin1());
        host.tick();
    }
    editor.viewport()->repaint();
    return ms(t);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: completion_run FILE APPDIR\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray page = file.readAll() + "\n<?php\n";
    const QString text = QStringLiteral("the quick brown fox jumps over the lazy dog ").repeated(5).left(200);

    // The editor alone.
    double plain = 0;
    {
        TestHost host;
        host.setAppDir(QString::fromLocal8Bit(argv[2]));
        host.window().show();
        TestSupport::loadBytes(host.editor(), page);
        host.editor().setFocus();
        QTest::keyClick(&host.editor(), Qt::Key_End, Qt::ControlModifier);
        host.tick();
        plain = typeText(host, text);
    }

    TestHost host;
    host.setAppDir(QString::fromLocal8Bit(argv[2]));
    auto *completion = new CompletionCommands(&host);
    host.create();
    host.window().show();
    Editor &editor = host.editor();
    TestSupport::loadBytes(editor, page);
    editor.setFocus();
    QElapsedTimer t;
    t.start();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    const double end = ms(t);
    t.restart();
    host.tick();
    const double context = ms(t);

    QElapsedTimer firstTimer;
    firstTimer.start();
    QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
    QWidget *popup = completion->popup();
    popup->grab();
    const double first = ms(firstTimer);
    const int all = completion->popup()->visibleCount();
    double filter = 0;
    for (Qt::Key k : {Qt::Key_S, Qt::Key_T, Qt::Key_R})
        filter = std::max(filter, timedKey(editor, popup, k));
    const int left = completion->popup()->visibleCount();
    timedKey(editor, popup, Qt::Key_Escape);
    const double again = timedKey(editor, popup, Qt::Key_Space, Qt::ControlModifier);
    timedKey(editor, popup, Qt::Key_Escape);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, "?>");
    QTest::keyClick(&editor, Qt::Key_Return);
    host.tick();
    const double aided = typeText(host, text);

    t.restart();
    for (int i = 0; i < 10000; ++i)
        host.tick();
    const double idleTicks = ms(t);
    std::printf("an idle tick of the aids %.2f us\n", idleTicks * 1000 / 10000);
    std::printf("ctrl_end %.1f ms, then the first PHP context at the end %.1f ms\n", end, context);
    std::printf("function_list_first_open %.1f ms (%d items, data read)\n", first, all);
    std::printf("function_list_filter_slowest_key %.1f ms (%d left after \"str\")\n", filter, left);
    std::printf("function_list_open_again %.1f ms\n", again);
    std::printf("typing_200_at_end plain %.1f ms, with the aids %.1f ms\n", plain, aided);
    return 0;
}
