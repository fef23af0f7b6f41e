// Export, printing and the unsaved-work journal on big documents, through the same commands the
// File menu runs (a small host stands in for the main window). Prints one line per measure:
//   export_html_10M / export_rtf_10M  seconds from the command to the file written, styling the
//                                     whole page included (a fresh load each)
//   print_5000_lines                  seconds for the print-out to a PDF, the dry run that
//                                     counts the pages included
//   journal_stall_100M                the longest the event loop went without running while
//                                     the journal of a modified 100 MB page was written
// Usage: document_io DATA_DIR [OUT_DIR]
#include "../tests/TestHost.h"

#include "base/FileDialogs.h"
#include "document/UnsavedJournal.h"
#include "doccommands/DocumentCommands.h"
#include "doccommands/Tprintform.h"

#include <Qsci/qsciprinter.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// CPU seconds of this process: on a machine shared with other work, wall time alone says little.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}
double g_cpu = 0;

struct Bench
{
    TestHost host;
    DocumentCommands commands{&host, [] { return false; }};
    Bench()
    {
        commands.createTprintform();
        host.editor().setLexer(host.highlighters().lexer(0));
        host.bsSkinMessage1().setResponder([](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            std::fprintf(stderr, "box: %s\n", qPrintable(text));
            return SkinMessage::Yes;
        });
    }
    void open(const QString &path) { host.document().PerformFileOpen(path); }
};

double exportOnce(const QString &page, const QString &action, const QString &target)
{
    Bench b;
    b.open(page);
    b.commands.expfile()->setResponder([target](FileDialog &) { return target; });
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    if (qEnvironmentVariableIsSet("BENCH_SPLIT")) {
        b.host.editor().ensureStyled(0, b.host.editor().length());
        std::fprintf(stderr, "  styling %.3f s\n", timer.nsecsElapsed() / 1e9);
    }
    b.host.action(action)->trigger();
    const double seconds = timer.nsecsElapsed() / 1e9;
    g_cpu = cpuSeconds() - cpu;
    if (!QFile::exists(target))
        std::fprintf(stderr, "export to %s failed: %s\n", qPrintable(target), qPrintable(b.host.lastError()));
    return seconds;
}

double printOnce(const QString &script, const QString &pdf)
{
    Bench b;
    b.open(script);
    Tprintform *form = b.commands.printform();
    form->printer().setOutputFormat(QPrinter::PdfFormat);
    form->printer().setOutputFileName(pdf);
    form->setPrintDialogResponder([](QPrinter &) { return true; });
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    form->findChild<QPushButton *>(QStringLiteral("Printbutton"))->click();
    g_cpu = cpuSeconds() - cpu;
    return timer.nsecsElapsed() / 1e9;
}

// The longest gap between turns of the event loop while the journal is written.
double journalStall(const QString &page, double *total)
{
    Bench b;
    b.open(page);
    Editor &editor = b.host.editor();
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    editor.insert(QStringLiteral("x"));
    // A change in the middle, as typing leaves the gap there.
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(editor.length() / 2));
    editor.insert(QStringLiteral("y"));
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    UnsavedJournal *journal = b.commands.journal();
    bool done = false;
    QObject::connect(journal, &UnsavedJournal::written, [&](const QString &error) {
        if (!error.isEmpty())
            std::fprintf(stderr, "journal: %s\n", qPrintable(error));
        done = true;
    });
    beat.start();
    clock.start();
    // The quiet timer's own call, timed as one turn of the loop.
    QTimer::singleShot(5, journal, &UnsavedJournal::writeNow);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    *total = clock.nsecsElapsed() / 1e9;
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    return longest / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc < 2) {
        std::fprintf(stderr, "usage: document_io DATA_DIR [OUT_DIR]\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir scratch;
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();
    const QStringList targets{out + "/mixed.html", out + "/mixed.rtf", out + "/script.pdf"};
    for (const QString &target : targets)
        QFile::remove(target);
    double wall = exportOnce(data + "/mixed_10M.php", "exphtml", targets[0]);
    std::printf("export_html_10M %.3f s (CPU %.3f s)\n", wall, g_cpu);
    wall = exportOnce(data + "/mixed_10M.php", "expRTF", targets[1]);
    std::printf("export_rtf_10M %.3f s (CPU %.3f s)\n", wall, g_cpu);
    wall = printOnce(data + "/script_clean.php", targets[2]);
    std::printf("print_5000_lines %.3f s (CPU %.3f s)\n", wall, g_cpu);
    double total = 0;
    const double stall = journalStall(data + "/mixed_100M.php", &total);
    std::printf("journal_stall_100M %.1f ms (journal written in %.2f s)\n", stall * 1000, total);
    std::fflush(stdout);
    return 0;
}
