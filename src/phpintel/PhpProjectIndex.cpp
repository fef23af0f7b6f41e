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
            batch.insert(file, stamp);
            files.append(file);
            bytes += stamp.size;
        }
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
            m_files.insert(it.key(), PhpIndexedFile{it.value(), {}, error.isEmpty() ? tr("The engine did not answer for this file.") : error});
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
    background([files, path, root, engine] { PhpIndexStore::write(path, root, PhpIndexStore::engineStamp(engine), files, nullptr); },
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

// --- Queries ---

void PhpProjectIndex::ensureLookups() const
{
    if (!m_lookupsStale)
        return;
    m_lookupsStale = false;
    m_names.clear();
    m_symbols.clear();
    m_byShortName.clear();
    m_byQualified.clear();
    m_byContainer.clear();
    for (const PhpIndexedFile &file : m_files) {
        for (const PhpSymbol &symbol : file.symbols) {
            if (symbol.isMember()) {
                m_byContainer.insert(symbol.container.toLower(), &symbol);
            } else if (symbol.kind != PhpSymbol::Namespace && symbol.kind != PhpSymbol::Import) {
                m_byShortName.insert(symbol.name.toLower(), &symbol);
                m_byQualified.insert(symbol.qualifiedName().toLower(), &symbol);
            }
        }
    }
}

namespace {

// Constants are named with case; their namespace is not.
bool sameCase(const PhpSymbol &symbol, const QString &name)
{
    if (symbol.kind != PhpSymbol::Constant)
        return true;
    const qsizetype cut = name.lastIndexOf(u'\\');
    return QStringView(name).mid(cut + 1) == symbol.name;
}

void sortGlobalFirst(PhpSymbolList &list)
{
    std::stable_sort(list.begin(), list.end(), [](const PhpSymbol &a, const PhpSymbol &b) {
        if (a.container.isEmpty() != b.container.isEmpty())
            return a.container.isEmpty();
        if (a.file != b.file)
            return a.file < b.file;
        return a.line < b.line;
    });
}

} // namespace

PhpSymbolList PhpProjectIndex::find(const QString &name, PhpSymbol::Kinds kinds) const
{
    ensureLookups();
    const QString bare = name.startsWith(u'\\') ? name.mid(1) : name;
    if (bare.isEmpty())
        return {};
    const bool qualified = bare.contains(u'\\') || name.startsWith(u'\\');
    const auto &table = qualified ? m_byQualified : m_byShortName;
    PhpSymbolList found;
    const QString key = bare.toLower();
    for (auto it = table.constFind(key); it != table.cend() && it.key() == key; ++it) {
        const PhpSymbol &symbol = **it;
        if ((kinds & symbol.kind) && sameCase(symbol, bare))
            found.append(symbol);
    }
    sortGlobalFirst(found);
    return found;
}

PhpSymbolList PhpProjectIndex::resolve(const QString &name, const QString &fromNamespace, PhpSymbol::Kinds kinds) const
{
    if (name.startsWith(u'\\'))
        return find(name, kinds);
    if (!fromNamespace.isEmpty()) {
        const PhpSymbolList inNamespace = find(QStringLiteral("\\") + fromNamespace + u'\\' + name, kinds);
        if (!inNamespace.isEmpty())
            return inNamespace;
    }
    if (!name.contains(u'\\') || fromNamespace.isEmpty()) {
        const PhpSymbolList global = find(QStringLiteral("\\") + name, kinds);
        if (!global.isEmpty())
            return global;
    }
    return find(name, kinds);
}

QString PhpProjectIndex::namespaceAt(const PhpSymbolList &fileSymbols, int line)
{
    QString found;
    for (const PhpSymbol &symbol : fileSymbols) {
        if (symbol.kind == PhpSymbol::Namespace && symbol.line <= line && line <= symbol.endLine)
            found = symbol.name;
    }
    return found;
}

PhpSymbolList PhpProjectIndex::resolveIn(const PhpSymbolList &fileSymbols, int line, const QString &name,
                                         PhpSymbol::Kinds kinds) const
{
    if (name.startsWith(u'\\'))
        return find(name, kinds);
    const QString ns = namespaceAt(fileSymbols, line);
    if (name.startsWith(QLatin1String("namespace\\"), Qt::CaseInsensitive))
        return find(QStringLiteral("\\") + (ns.isEmpty() ? QString() : ns + u'\\') + name.mid(10), kinds);
    const qsizetype cut = name.indexOf(u'\\');
    const QString first = cut < 0 ? name : name.left(cut);
    const QString rest = cut < 0 ? QString() : name.mid(cut);
    PhpSymbolList found;
    for (const PhpSymbol &import : fileSymbols) {
        if (import.kind != PhpSymbol::Import || import.container != ns)
            continue;
        // A class import names the first part of any name; a function or constant import only an
        // unqualified name of its kind. Constants keep their case.
        PhpSymbol::Kinds as;
        if (import.modifiers.isEmpty() && import.name.compare(first, Qt::CaseInsensitive) == 0)
            as = cut < 0 ? (kinds & PhpSymbol::ClassLikes) : kinds;
        else if (cut < 0 && import.modifiers == QLatin1String("function") && import.name.compare(name, Qt::CaseInsensitive) == 0)
            as = kinds & PhpSymbol::Function;
        else if (cut < 0 && import.modifiers == QLatin1String("const") && import.name == name)
            as = kinds & PhpSymbol::Constant;
        if (as)
            found += find(QStringLiteral("\\") + import.signature + rest, as);
    }
    if (!found.isEmpty())
        return found;
    return resolve(name, ns, kinds);
}

const PhpSymbol *PhpProjectIndex::classLike(const QString &name) const
{
    ensureLookups();
    const QString bare = name.startsWith(u'\\') ? name.mid(1) : name;
    const bool qualified = bare.contains(u'\\') || name.startsWith(u'\\');
    const auto &table = qualified ? m_byQualified : m_byShortName;
    const QString key = bare.toLower();
    const PhpSymbol *best = nullptr;
    for (auto it = table.constFind(key); it != table.cend() && it.key() == key; ++it) {
        if (!((*it)->kind & PhpSymbol::ClassLikes))
            continue;
        // Of several, the global one, then the first by file: the same answer every time.
        if (!best || ((*it)->container.isEmpty() && !best->container.isEmpty())
            || ((*it)->container.isEmpty() == best->container.isEmpty() && (*it)->file < best->file))
            best = *it;
    }
    return best;
}

PhpSymbolList PhpProjectIndex::members(const QString &className, PhpSymbol::Kinds kinds, bool inherited) const
{
    PhpSymbolList found;
    const PhpSymbol *start = classLike(className);
    if (!start)
        return found;
    QSet<QString> visited;
    QSet<QString> seen;   // kind and name of the members found, so that an override hides
    QList<const PhpSymbol *> order{start};
    for (qsizetype i = 0; i < order.size(); ++i) {
        const PhpSymbol *cls = order.at(i);
        const QString key = cls->qualifiedName().toLower();
        if (visited.contains(key))
            continue;
        visited.insert(key);
        QList<const PhpSymbol *> own;
        for (auto it = m_byContainer.constFind(key); it != m_byContainer.cend() && it.key() == key; ++it)
            own.append(*it);
        std::sort(own.begin(), own.end(), [](const PhpSymbol *a, const PhpSymbol *b) {
            return a->file != b->file ? a->file < b->file : a->line < b->line;
        });
        for (const PhpSymbol *member : std::as_const(own)) {
            if (!(kinds & member->kind))
                continue;
            // Methods are named without regard to case; properties and constants with it.
            const QString name = member->kind == PhpSymbol::Method ? member->name.toLower() : member->name;
            const QString id = QString::number(member->kind == PhpSymbol::EnumCase ? PhpSymbol::ClassConstant : member->kind)
                             + u':' + name;
            if (seen.contains(id))
                continue;
            seen.insert(id);
            found.append(*member);
        }
        if (!inherited)
            break;
        for (const QStringList *bases : {&cls->traits, &cls->extends, &cls->implements}) {
            for (const QString &base : *bases) {
                if (const PhpSymbol *next = classLike(QStringLiteral("\\") + base))
                    order.append(next);
            }
        }
    }
    return found;
}

PhpSymbolList PhpProjectIndex::symbols(PhpSymbol::Kinds kinds) const
{
    ensureLookups();
    const auto known = m_symbols.constFind(kinds.toInt());
    if (known != m_symbols.cend())
        return *known;
    PhpSymbolList &found = m_symbols[kinds.toInt()];
    QStringList paths = m_files.keys();
    std::sort(paths.begin(), paths.end());
    for (const QString &path : std::as_const(paths)) {
        for (const PhpSymbol &symbol : m_files.value(path).symbols) {
            if (kinds & symbol.kind)
                found.append(symbol);
        }
    }
    return found;
}

QStringList PhpProjectIndex::names(PhpSymbol::Kinds kinds) const
{
    ensureLookups();
    const auto known = m_names.constFind(kinds.toInt());
    if (known != m_names.cend())
        return *known;
    QSet<QString> unique;
    for (const PhpIndexedFile &file : m_files) {
        for (const PhpSymbol &symbol : file.symbols) {
            if (kinds & symbol.kind)
                unique.insert(symbol.name);
        }
    }
    QStringList list(unique.cbegin(), unique.cend());
    std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    m_names.insert(kinds.toInt(), list);
    return list;
}

PhpSymbolList PhpProjectIndex::fileSymbols(const QString &file) const
{
    return m_files.value(QDir::cleanPath(QFileInfo(file).absoluteFilePath())).symbols;
}

int PhpProjectIndex::symbolCount() const
{
    int count = 0;
    for (const PhpIndexedFile &file : m_files)
        count += int(file.symbols.size());
    return count;
}
