// Times "Expand Emmet Abbreviation" in process, at the end of a page (after its text, the way a
// user adds to it): the first expansion (the plugin, the script engine and the library loaded by
// it), then warm ones, in the page's HTML ("ul>li.item*3") and in a <style> element ("m10"; its
// first expansion parses the library's CSS snippets). Each from the key until the editor has
// painted. Prints one line per figure; run under QT_QPA_PLATFORM=offscreen.
//   emmet_run FILE

#include "TestHost.h"
#include "emmet/EmmetCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWarmRuns = 20;

double expandAndPaint(Editor &editor)
{
    QElapsedTimer t;
    t.start();
    QTest::keyClick(&editor, Qt::Key_E, Qt::ControlModifier);
    editor.viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

// The first expansion after the text is added, then the median of warm ones (each undone).
std::pair<double, double> measure(Editor &editor, const QString &tail)
{
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    editor.InsertPlainText(tail);
    editor.viewport()->repaint();
    const QString before = editor.text();
    const double first = expandAndPaint(editor);
    if (editor.text() == before) {
        std::fprintf(stderr, "nothing was expanded\n");
        std::exit(1);
    }
    std::vector<double> warm;
    for (int i = 0; i < kWarmRuns; ++i) {
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        editor.viewport()->repaint();
        warm.push_back(expandAndPaint(editor));
    }
    std::sort(warm.begin(), warm.end());
    return {first, warm[warm.size() / 2]};
}

// The peer: the editor inserting the expansion's text as it would a paste, until painted (the
// median of as many runs, each undone).
double insertPeer(Editor &editor, const QString &before)
{
    const QString after = editor.text();
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head
           && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QString inserted = after.mid(head, after.size() - head - tail);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    std::vector<double> times;
    for (int i = 0; i < kWarmRuns; ++i) {
        QElapsedTimer t;
        t.start();
        editor.InsertPlainText(inserted);
        editor.viewport()->repaint();
        times.push_back(t.nsecsElapsed() / 1e6);
        editor.undo();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: emmet_run FILE\n");
        return 2;
    }
    TestHost host;
    new EmmetCommands(&host);
    host.create();
    host.bsSkinMessage1().setResponder([](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(1);
        return SkinMessage::Ok;
    });
    host.window().resize(1000, 700);
    host.window().show();
    if (!QTest::qWaitForWindowActive(&host.window()))
        return 1;
    host.document().PerformFileOpen(QString::fromLocal8Bit(argv[1]));
    Editor &editor = host.editor();
    editor.setFocus();
    const auto [markupFirst, markupWarm] = measure(editor, QStringLiteral("\n<div>\n\tul>li.item*3"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QString before = editor.text();
    QTest::keyClick(&editor, Qt::Key_E, Qt::ControlModifier);
    const double markupInsert = insertPeer(editor, before);
    const auto [cssFirst, cssWarm] = measure(editor, QStringLiteral("\n</div>\n<style>\nbody {\n\tm10"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    before = editor.text();
    QTest::keyClick(&editor, Qt::Key_E, Qt::ControlModifier);
    const double cssInsert = insertPeer(editor, before);
    std::printf("markup_first %.1f ms (script engine and library loaded)\n", markupFirst);
    std::printf("markup_warm %.1f ms\n", markupWarm);
    std::printf("stylesheet_first %.1f ms (CSS snippets parsed)\n", cssFirst);
    std::printf("stylesheet_warm %.1f ms\n", cssWarm);
    std::printf("markup_insert %.1f ms (the same text inserted as a paste)\n", markupInsert);
    std::printf("stylesheet_insert %.1f ms\n", cssInsert);
    return 0;
}
