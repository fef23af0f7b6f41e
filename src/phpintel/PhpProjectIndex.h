#pragma once

#include "phpintel/PhpIndexStore.h"
#include "phpintel/PhpSymbols.h"

#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>

class PhpSymbolReader;
class PhpTreeWatch;
class QThread;

// The declarations of a project's PHP files (PhpProject), read with PHP's tokenizer in the engine
// process and kept up to date. Nothing here waits: the cache of the last run is read in the
// background, then the files changed since (by modification time and size) are read again by
// several engines side by side, and a watch on the project's folders reads again what changes
// later. Queries answer at once from what is known so far; updated() says that it grew.
class PhpProjectIndex : public QObject
{
    Q_OBJECT

public:
    explicit PhpProjectIndex(QObject *parent = nullptr);
    ~PhpProjectIndex() override;

    // Makes root the project indexed (nothing when it is already); an empty root closes it.
    void open(const QString &root);
    // open() of the project a document belongs to.
    void openFor(const QString &documentPath) { open(PhpProject::rootOf(documentPath)); }
    QString root() const { return m_root; }

    enum class State { Closed, Loading, Indexing, Ready };
    State state() const { return m_state; }
    // Reads the file again if it changed since it was read (the editor saved it); a file of the
    // project that was not there is added, one that went is dropped.
    void refresh(const QString &file);

    // Declarations named name (functions, class-likes and constants by default): qualified
    // ("Shop\\Model\\Product", "\\strlen") it is that one; a short name matches in every
    // namespace, the global one first. Functions and class-likes match without regard to case,
    // as PHP calls them; constants with it.
    PhpSymbolList find(const QString &name, PhpSymbol::Kinds kinds = defaultKinds()) const;
    // name as written in code of namespace fromNamespace, after the file's imports were applied:
    // fromNamespace\name first, then (for an unqualified name) the global one, as PHP resolves
    // functions and constants, and failing both, find(name).
    PhpSymbolList resolve(const QString &name, const QString &fromNamespace,
                          PhpSymbol::Kinds kinds = defaultKinds()) const;
    // name as written at line of a file with the declarations fileSymbols (a document's from
    // PhpSymbolReader, or fileSymbols()): the file's namespace there and its imports applied,
    // then as resolve().
    PhpSymbolList resolveIn(const PhpSymbolList &fileSymbols, int line, const QString &name,
                            PhpSymbol::Kinds kinds = defaultKinds()) const;
    // The namespace at line of a file with those declarations ("" for the global one).
    static QString namespaceAt(const PhpSymbolList &fileSymbols, int line);
    // The members of a class-like (qualified or short name): its own first, then with inherited
    // those of the traits it uses, its parents and its interfaces, as far as the index knows
    // them; a member a class declares hides the one of the same name it inherits.
    PhpSymbolList members(const QString &className, PhpSymbol::Kinds kinds = PhpSymbol::Members,
                          bool inherited = true) const;
    // Every declaration of those kinds, file by file in their order.
    PhpSymbolList symbols(PhpSymbol::Kinds kinds) const;
    // Their names, each once, sorted without regard to case (completion).
    QStringList names(PhpSymbol::Kinds kinds = defaultKinds()) const;
    PhpSymbolList fileSymbols(const QString &file) const;
    QStringList files() const { return m_files.keys(); }
    int fileCount() const { return int(m_files.size()); }
    int symbolCount() const;
    // The project has more PHP files than are indexed (PhpProject::kMaxFiles).
    bool isTruncated() const { return m_truncated; }

    // Find References: the uses of name (PhpSymbolReader::findReferences) in the project's files
    // as indexed now, read by the engines side by side; by file, then line. done runs once, on
    // this object's thread, unless the project is closed or another opened first.
    using ReferencesDone = std::function<void(const QList<PhpReference> &references, const QString &error)>;
    void findReferences(const QString &name, ReferencesDone done);

    static PhpSymbol::Kinds defaultKinds()
    {
        return PhpSymbol::ClassLikes | PhpSymbol::Function | PhpSymbol::Constant;
    }
    QString cachePath() const;

    // Tests and benchmarks: the engine to run, and how many run side by side (by default one
    // for each processor this process may use, at most four).
    void setEngineProgram(const QString &program);
    void setParallelism(int engines) { m_parallel = qMax(1, engines); }

signals:
    // The cache was read (it may have been empty or stale): queries answer from it.
    void loaded();
    // Of the files to read in this pass, done of total are read.
    void progress(int done, int total);
    // Declarations were added, changed or dropped.
    void updated();
    // Every file is indexed as it is on the disk, and the cache written.
    void ready();
    // The engine could not read the files (it cannot be started).
    void failed(const QString &message);

private:
    struct Loaded;
    // work runs on a thread of its own, then done on this object's.
    void background(std::function<void()> work, std::function<void()> done);
    void adopt(const Loaded &read);
    void enqueue(const QString &file, const PhpProject::Stamp &stamp);
    void pump();
    void batchDone(int generation, const QHash<QString, PhpProject::Stamp> &batch,
                   const QList<PhpFileSymbols> &files, const QString &error);
    void finishPass();
    void applyChanges();
    void dropUnder(const QString &path);
    void addFolder(const QString &folder);
    void markChanged();
    void ensureLookups() const;
    // The class-like named name, qualified or short.
    const PhpSymbol *classLike(const QString &name) const;

    QString m_root;
    State m_state = State::Closed;
    int m_generation = 0;
    int m_parallel = 1;
    QString m_engine;
    PhpIndexFiles m_files;
    QStringList m_queue;
    QHash<QString, PhpProject::Stamp> m_queued;
    QSet<QString> m_alone;   // read in an engine of its own (its batch ended the engine)
    int m_running = 0;
    int m_done = 0;
    int m_total = 0;
    bool m_unsaved = false;
    bool m_truncated = false;
    PhpSymbolReader *m_reader = nullptr;
    PhpTreeWatch *m_watch = nullptr;
    QSet<QString> m_watched;
    QSet<QString> m_changes;
    QTimer m_changeTimer;
    QList<QPointer<QThread>> m_threads;

    // What queries look names up in, made again after a change; pointers into m_files.
    mutable bool m_lookupsStale = true;
    mutable QMultiHash<QString, const PhpSymbol *> m_byShortName;    // lower-case name
    mutable QMultiHash<QString, const PhpSymbol *> m_byQualified;    // lower-case qualified name
    mutable QMultiHash<QString, const PhpSymbol *> m_byContainer;    // members, lower-case class
    // names() and symbols() by kinds, asked at every key by completion.
    mutable QHash<unsigned, QStringList> m_names;
    mutable QHash<unsigned, PhpSymbolList> m_symbols;
};
