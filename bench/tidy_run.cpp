// The Tidy binding alone on one file, as "Parse as XHTML" runs it: the stored options, the
// report filter formatting every message, the -ENOMEM serialisation. Prints the median wall time
// of N runs in seconds. Usage: tidy_run FILE [RUNS] [--helper]
// With --helper the runs go through the helper process, as the Tidy command runs them (the
// helper started and waiting before each timed run).
#include "htmltools/ATidyValues.h"
#include "htmltools/TTidy.h"
#include "htmltools/TidyProcess.h"
#include "htmltools/TidyReportView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    // The helper's "Running..." box is a widget.
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray source = file.readAll();
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const bool helper = argc > 3 && qstrcmp(argv[3], "--helper") == 0;
    TidyProcess process;
    std::vector<double> seconds;
    qsizetype outputSize = 0, reportLines = 0;
    for (int i = 0; i < runs; ++i) {
        if (helper) {
            process.prepare();
            QThread::msleep(200);   // as while the user picks the options
        }
        QElapsedTimer timer;
        timer.start();
        TTidy tidy;
        applyATidyValues(&tidy);
        if (helper)
            tidy.setProcess(&process);
        QStringList report;
        tidy.setOnReport([&](TTidy *, TTidy::TidyReportLevel level, quint32 line, quint32 col, const QString &msg,
                             bool &bWriteOut) {
            bWriteOut = false;   // as the Tidy command does: the report goes to the window
            report << TidyReportView::reportLine(level, line, col, msg);
        });
        tidy.SetSource(source);
        outputSize = tidy.ExecuteXhtml().size();
        reportLines = report.size();
        seconds.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%.3f %lld %lld\n", seconds[seconds.size() / 2], static_cast<long long>(outputSize),
                static_cast<long long>(reportLines));
    return 0;
}
