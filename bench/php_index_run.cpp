// The project index of PHP declarations on a real project, in process: php_index_run ROOT.
// Opens ROOT as the editor does for a document in it and waits until the index is ready; the
// cache is in $XDG_CACHE_HOME/Veltrano, so the caller chooses cold (an empty cache folder) or warm
// (the one a run before left). Prints one line of key=value:
//   loaded_s (the cache read and the folder listed), ready_s (everything indexed as it is on the
//   disk and, after a change, the cache written), files, declarations, engines, files_read (by the
//   engine in this run), heap_mb (the heap the index holds once ready, malloc's own count),
//   rss_mb (the growth of the resident set), cache_mb (the cache file); then what queries take
//   once ready: first_find_ms (the first one makes the lookups), find_ms, members_ms (a class's
//   members with what it inherits: of WP_REST_Posts_Controller in WordPress), names_ms (every
//   name for completion), references_s and references (Find References of wp_parse_args over
//   the whole project, by the engines).
#include "phpintel/PhpProjectIndex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <malloc.h>

namespace {

double heapMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double rssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: php_index_run ROOT\n");
        return 2;
    }
    const QString root = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    int filesRead = 0;
    double loadedAt = 0;
    QString failure;
    {
        // Settles what the first use of the event loop and the thread pool costs.
        QCoreApplication::processEvents();
    }
    const double heapBefore = heapMb();
    const double rssBefore = rssMb();
    auto *index = new PhpProjectIndex;
    QElapsedTimer clock;
    QObject::connect(index, &PhpProjectIndex::loaded, [&] { loadedAt = clock.nsecsElapsed() / 1e9; });
    QObject::connect(index, &PhpProjectIndex::progress, [&](int done, int) { filesRead = done; });
    QObject::connect(index, &PhpProjectIndex::failed, [&](const QString &why) { failure = why; });
    QObject::connect(index, &PhpProjectIndex::ready, &app, &QCoreApplication::quit);
    clock.start();
    index->open(root);
    app.exec();
    const double readyAt = clock.nsecsElapsed() / 1e9;
    if (!failure.isEmpty()) {
        fprintf(stderr, "php_index_run: %s\n", qPrintable(failure));
        return 1;
    }
    // The threads that listed the folders and wrote the cache are gone by now; what is left is
    // the index.
    malloc_trim(0);
    const double heap = heapMb() - heapBefore, rss = rssMb() - rssBefore;
    const auto ms = [&clock](const auto &query) {
        clock.restart();
        const qsizetype found = query();
        const double elapsed = clock.nsecsElapsed() / 1e6;
        return found >= 0 ? elapsed : -1.0;
    };
    const double firstFind = ms([&] { return index->find(QStringLiteral("wp_parse_args")).size(); });
    const double find = ms([&] { return index->find(QStringLiteral("esc_html")).size(); });
    const double members = ms([&] { return index->members(QStringLiteral("WP_REST_Posts_Controller")).size(); });
    const double names = ms([&] { return index->names().size(); });
    int references = -1;
    clock.restart();
    index->findReferences(QStringLiteral("wp_parse_args"), [&](const QList<PhpReference> &found, const QString &) {
        references = int(found.size());
        app.quit();
    });
    app.exec();
    const double referencesAt = clock.nsecsElapsed() / 1e9;
    printf("loaded_s=%.4f ready_s=%.4f files=%d declarations=%d engines=%d files_read=%d heap_mb=%.1f rss_mb=%.1f "
           "cache_mb=%.1f first_find_ms=%.2f find_ms=%.3f members_ms=%.2f names_ms=%.2f "
           "references_s=%.3f references=%d\n",
           loadedAt, readyAt, index->fileCount(), index->symbolCount(), qBound(1, QThread::idealThreadCount(), 4),
           filesRead, heap, rss, QFileInfo(index->cachePath()).size() / (1024.0 * 1024.0), firstFind, find, members,
           names, referencesAt, references);
    delete index;
    return 0;
}
