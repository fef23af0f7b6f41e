#include "phpintel/PhpProjectIndex.h"

#include "phpintel/PhpSymbolReader.h"
#include "phpintel/PhpTreeWatch.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <memory>

namespace {

// A batch is what one engine reads in one go: big enough that its start-up (about 20 ms) is
// small beside the reading, small enough that the engines finish together.
constexpr qint64 kBatchBytes = 384 * 1024;
constexpr int kBatchFiles = 96;
// A PHP file larger than this is generated or data (a dump, a bundled library in one file): its
// tokens would take the engine hundreds of megabytes and minutes, for declarations nobody jumps to.
// It is kept in the index with no declarations, and read when it shrinks below the limit.
constexpr qint64 kLargestReadFile = 4 * 1024 * 1024;
// Changes come in bursts (a checkout, a save that writes and renames): read them once it calms.
constexpr int kChangeDelayMs = 150;

} // namespace

struct PhpProjectIndex::Loaded
{
    PhpIndexFiles cached;
    PhpProject::Listing listing;
};

PhpProjectIndex::PhpProjectIndex(QObject *parent)
    : QObject(parent), m_engine(PhpSymbolReader::enginePath()), m_reader(new PhpSymbolReader(this)),
      m_watch(new PhpTreeWatch(this))
{
    m_parallel = qBound(1, QThread::idealThreadCount(), 4);
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(kChangeDelayMs);
    connect(&m_changeTimer, &QTimer::timeout, this, &PhpProjectIndex::applyChanges);
    connect(m_watch, &PhpTreeWatch::changed, this, [this](const QString &path) {
        m_changes.insert(path);
        m_changeTimer.start();
    });
}

PhpProjectIndex::~PhpProjectIndex()
{
    m_reader->cancel();
    // A cache being written is finished: the next start reads it.
    for (const QPointer<QThread> &thread : std::as_const(m_threads)) {
        if (thread)
            thread->wait();
    }
}

void PhpProjectIndex::setEngineProgram(const QString &program)
{
    m_engine = program.isEmpty() ? PhpSymbolReader::enginePath() : program;
    m_reader->setProgram(m_engine);
}

QString PhpProjectIndex::cachePath() const
{
    return m_root.isEmpty() ? QString() : PhpIndexStore::cachePath(m_root);
}

void PhpProjectIndex::background(std::function<void()> work, std::function<void()> done)
{
    QThread *thread = QThread::create(std::move(work));
    // Owned, so that one whose deletion was still to come goes with the index.
    thread->setParent(this);
    connect(thread, &QThread::finished, this, std::move(done));
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_threads.removeAll(nullptr);
    m_threads.append(thread);
    thread->start(QThread::LowPriority);
}

void PhpProjectIndex::open(const QString &root)
{
    const QString clean = root.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    if (clean == m_root && m_state != State::Closed)
        return;
    ++m_generation;
    m_reader->cancel();
    m_watch->clear();
    m_watched.clear();
    m_changes.clear();
    m_changeTimer.stop();
    m_files.clear();
    m_queue.clear();
    m_queued.clear();
    m_alone.clear();
    m_running = m_done = m_total = 0;
    m_unsaved = false;
    m_truncated = false;
    m_lookupsStale = true;
    m_root = clean;
    if (m_root.isEmpty()) {
        m_state = State::Closed;
        emit updated();
        return;
    }
    m_state = State::Loading;
    auto loaded = std::make_shared<Loaded>();
    const QString path = cachePath();
    const QString engine = m_engine;
    const int generation = m_generation;
    background(
        [loaded, path, engine, root = m_root] {
            loaded->cached = PhpIndexStore::read(path, root, PhpIndexStore::engineStamp(engine));
            loaded->listing = PhpProject::list(root);
        },
        [this, loaded, generation] {
            if (generation == m_generation)
                adopt(*loaded);
        });
}

void PhpProjectIndex::adopt(const Loaded &read)
{
    m_files = read.cached;
    m_truncated = read.listing.truncated;
    const bool hadCache = !m_files.isEmpty();
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (!read.listing.files.contains(it.key())) {
            it = m_files.erase(it);
            m_unsaved = true;
        } else {
            ++it;
        }
    }
    for (auto it = read.listing.files.cbegin(); it != read.listing.files.cend(); ++it) {
        const auto known = m_files.constFind(it.key());
        if (known == m_files.cend() || !(known->stamp == it.value()))
            enqueue(it.key(), it.value());
    }
    for (const QString &folder : read.listing.folders)
        addFolder(folder);
    m_lookupsStale = true;
    m_state = State::Indexing;
    emit loaded();
    if (hadCache)
        emit updated();
    if (!m_queue.isEmpty() && !QFileInfo(m_engine).isExecutable()) {
        m_queue.clear();
        m_queued.clear();
        emit failed(tr("The PHP engine cannot be started (%1): it is missing or cannot be run.").arg(m_engine));
    }
    pump();
    if (m_running == 0)
        finishPass();
}

void PhpProjectIndex::addFolder(const QString &folder)
{
    if (m_watched.contains(folder))
        return;
    // Past the system's limit of watches the index is still right at the next start, by stamp.
    if (m_watch->watch(folder))
        m_watched.insert(folder);
}

void PhpProjectIndex::enqueue(const QString &file, const PhpProject::Stamp &stamp)
{
    if (!m_queued.contains(file))
        m_queue.append(file);
    m_queued.insert(file, stamp);
    ++m_total;
    if (m_state == State::Ready)
        m_state = State::Indexing;
}

void PhpProjectIndex::pump()
{
    while (m_running < m_parallel && !m_queue.isEmpty()) {
        QHash<QString, PhpProject::Stamp> batch;
        QStringList files;
        qint64 bytes = 0;
        while (!m_queue.isEmpty() && files.size() < kBatchFiles && bytes < kBatchBytes) {
            if (!files.isEmpty() && (m_alone.contains(m_queue.constFirst()) || m_alone.contains(files.constFirst())))
                break;
            const QString file = m_queue.takeFirst();
            const PhpProject::Stamp stamp = m_queued.take(file);
            if (stamp.size > kLargestReadFile) {
                m_files.insert(file, PhpIndexedFile{stamp, {}, tr("The file is too large to be indexed.")});
                ++m_done;
                markChanged();
                continue;
            }
            batch.insert(file, stamp);
            files.append(file);
            bytes += stamp.size;
        }
        if (files.isEmpty())
            break;
        ++m_running;
        const int generation = m_generation;
        m_reader->readFiles(files, [this, generation, batch](const QList<PhpFileSymbols> &read, const QString &error) {
            batchDone(generation, batch, read, error);
        });
    }
}

void PhpProjectIndex::batchDone(int generation, const QHash<QString, PhpProject::Stamp> &batch,
                                const QList<PhpFileSymbols> &files, const QString &error)
{
    if (generation != m_generation)
        return;
    --m_running;
    if (!error.isEmpty() && batch.size() > 1) {
        // One file ended the engine (a crash, its memory): the others are read without it, each
        // in an engine of its own so that the one is found.
        for (auto it = batch.cbegin(); it != batch.cend(); ++it) {
            if (!m_queued.contains(it.key())) {
                m_queue.prepend(it.key());
                m_queued.insert(it.key(), it.value());
            }
            m_alone.insert(it.key());
        }
        pump();
        return;
    }
    QSet<QString> answered;
    for (const PhpFileSymbols &file : files) {
        const auto stamp = batch.constFind(file.file);
        if (stamp == batch.cend())
            continue;
        // A file changed again while it was read is in the queue again, and read after this.
        m_files.insert(file.file, PhpIndexedFile{stamp.value(), file.symbols, file.error});
        answered.insert(file.file);
    }
    for (auto it = batch.cbegin(); it != batch.cend(); ++it) {
        m_alone.remove(it.key());
        // Not read again at each start: it stays as it is until it changes.
        if (!answered.contains(it.key()))
            m_files.insert(it.key(), PhpIndexedFile{it.value(), {},
                                                    error.isEmpty() ? tr("The engine did not answer for this file.") : error});
    }
    m_done += int(batch.size());
    markChanged();
    emit progress(m_done, m_total);
    pump();
    if (m_running == 0 && m_queue.isEmpty())
        finishPass();
}

void PhpProjectIndex::markChanged()
{
    m_lookupsStale = true;
    m_unsaved = true;
    emit updated();
}

void PhpProjectIndex::finishPass()
{
    m_done = m_total = 0;
    if (!m_unsaved) {
        m_state = State::Ready;
        emit ready();
        return;
    }
    m_unsaved = false;
    // Copies share the declarations' data: the thread writes what the index held now.
    const PhpIndexFiles files = m_files;
    const QString path = cachePath();
    const QString root = m_root;
    const QString engine = m_engine;
    const int generation = m_generation;
    background([files, path, root, engine] {
                   // A cache that cannot be written is made again at the next start.
                   PhpIndexStore::write(path, root, PhpIndexStore::engineStamp(engine), files, nullptr);
               },
               [this, generation] {
                   if (generation != m_generation || m_running > 0 || !m_queue.isEmpty())
                       return;
                   m_state = State::Ready;
                   emit ready();
               });
}

void PhpProjectIndex::refresh(const QString &file)
{
    if (m_root.isEmpty())
        return;
    m_changes.insert(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
    m_changeTimer.start(0);
}

void PhpProjectIndex::dropUnder(const QString &path)
{
    // Iterating for a change detaches the table from a copy being written: the lookups' pointers
    // are into the old one.
    m_lookupsStale = true;
    bool dropped = false;
    const QString prefix = path + u'/';
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (it.key() == path || it.key().startsWith(prefix)) {
            it = m_files.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    for (auto it = m_watched.begin(); it != m_watched.end();) {
        if (*it == path || it->startsWith(prefix))
            it = m_watched.erase(it);
        else
            ++it;
    }
    if (dropped)
        markChanged();
}

void PhpProjectIndex::applyChanges()
{
    if (m_state == State::Loading || m_state == State::Closed) {
        // The first listing is not adopted yet: it sees these changes itself, or they come later.
        if (m_state == State::Loading && !m_changes.isEmpty())
            m_changeTimer.start();
        return;
    }
    const QSet<QString> changes = std::exchange(m_changes, {});
    const QString rootPrefix = m_root + u'/';
    for (const QString &path : changes) {
        if (path != m_root && !path.startsWith(rootPrefix))
            continue;
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink()) {
            if (PhpProject::isSkippedFolder(info.fileName()))
                continue;
            // A folder made or moved in: everything in it is new.
            const PhpProject::Listing listing = PhpProject::list(path);
            for (auto it = listing.files.cbegin(); it != listing.files.cend(); ++it) {
                const auto known = m_files.constFind(it.key());
                if (known == m_files.cend() || !(known->stamp == it.value()))
                    enqueue(it.key(), it.value());
            }
            for (const QString &folder : listing.folders)
                addFolder(folder);
        } else if (!info.exists()) {
            dropUnder(path);
        } else if (PhpProject::isPhpFile(path)) {
            const PhpProject::Stamp stamp = PhpProject::stampOf(path);
            const auto known = m_files.constFind(path);
            if (stamp.size < 0)
                dropUnder(path);
            else if (known == m_files.cend() || !(known->stamp == stamp))
                enqueue(path, stamp);
        }
    }
    const bool idle = m_running == 0;
    pump();
    if (idle && m_running == 0 && m_queue.isEmpty() && m_unsaved)
        finishPass();
}

void PhpProjectIndex::findReferences(const QString &name, ReferencesDone done)
{
    QStringList all = m_files.keys();
    std::sort(all.begin(), all.end());
    struct Search
    {
        int left = 0;
        QList<PhpReference> found;
        QString error;
        ReferencesDone done;
    };
    auto search = std::make_shared<Search>();
    search->done = std::move(done);
    const int parts = int(qMin<qsizetype>(m_parallel, qMax<qsizetype>(1, all.size() / 50)));
    search->left = parts;
    const int generation = m_generation;
    for (int part = 0; part < parts; ++part) {
        // Interleaved, so that each engine gets big and small folders alike.
        QStringList files;
        for (qsizetype i = part; i < all.size(); i += parts)
            files.append(all.at(i));
        m_reader->findReferences(files, name, [this, search, generation](const QList<PhpReference> &found,
                                                                         const QString &error) {
            search->found += found;
            if (!error.isEmpty())
                search->error = error;
            if (--search->left > 0 || generation != m_generation)
                return;
            std::stable_sort(search->found.begin(), search->found.end(), [](const PhpReference &a, const PhpReference &b) {
                return a.file != b.file ? a.file < b.file : a.line != b.line ? a.line < b.line : a.column < b.column;
            });
            search->done(search->found, search->error);
        });
    }
}
