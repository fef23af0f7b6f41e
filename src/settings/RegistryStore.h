#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The per-user registry tree, kept in one text file. Keys are backslash paths
// ("Software\\Veltrano\\General\\"), matched without regard to case and spelled as first written;
// value names are matched without regard to case; values are strings or 32-bit integers.
//
// The file is read once, lazily, and re-read only when a cheap stat shows that someone else changed
// it, so the main window's 2 ms timer can read settings on every tick. Every write replaces the whole
// file atomically, under a lock file, over a fresh read of it: only the values this instance changed
// are written, so two running instances keep each other's settings. Reads never fail: a damaged or unreadable file is reported once through the error
// reporter and read as empty; it is kept as "<file>.corrupt" before it is first overwritten.
class RegistryStore
{
public:
    enum class ValueType { None, String, Integer };

    explicit RegistryStore(const QString &filePath);

    // The process-wide store on defaultFilePath().
    static RegistryStore &instance();
    // $XDG_CONFIG_HOME/Veltrano/registry.ini (redirected by QStandardPaths' test mode).
    static QString defaultFilePath();

    QString filePath() const { return m_filePath; }

    QString readString(const QString &key, const QString &name) const;
    void writeString(const QString &key, const QString &name, const QString &value);
    // defaultValue when the value is missing or its text is not a whole number.
    qint32 readInteger(const QString &key, const QString &name, qint32 defaultValue = 0) const;
    void writeInteger(const QString &key, const QString &name, qint32 value);

    bool valueExists(const QString &key, const QString &name) const;
    ValueType valueType(const QString &key, const QString &name) const;
    bool keyExists(const QString &key) const;
    QStringList subkeyNames(const QString &key) const;
    QStringList valueNames(const QString &key) const;
    // False when there was no such value.
    bool deleteValue(const QString &key, const QString &name);

    // Writes made between these two are kept in memory and written to the file once, by the
    // outermost endBatch() (which throws AppError as a write does): saving many values at once
    // (all highlighter attributes) costs one file write, not one each.
    void beginBatch() { ++m_batchDepth; }
    void endBatch();

    // Receives the one-time notice about a damaged or unreadable file; qWarning by default.
    void setErrorReporter(std::function<void(const QString &)> reporter);
    // How often, at most, reads look at the file's size and time; 0 looks on every read.
    void setCheckInterval(int milliseconds) { m_checkInterval = milliseconds; }

private:
    struct Value
    {
        QString name;
        ValueType type = ValueType::String;
        QString text;
        quint32 number = 0;
    };
    struct Key
    {
        QString path; // as first written, without leading or trailing backslash
        QList<Value> values;
        QHash<QString, qsizetype> byName; // case-folded name -> values[]
    };

    struct Tree
    {
        std::vector<Key> keys;
        QHash<QString, int> index; // case-folded path -> keys[]
    };
    struct FileStamp
    {
        bool exists = false;
        qint64 size = 0;
        qint64 mtimeNs = 0;
        quint64 inode = 0;
        bool operator==(const FileStamp &) const = default;
    };

    // One value set or removed by this instance: what a write makes to the file as it is then.
    struct Change
    {
        QString path;
        Value value;
        bool remove = false;
    };

    void setValue(const QString &key, const Value &value);
    static void apply(Tree &tree, const Change &change);
    void writeChanges(const std::vector<Change> &changes);
    void refresh(bool force) const;
    void load() const;
    FileStamp stamp() const;
    const Key *findKey(const QString &key) const;
    void commit(const Change &change);
    void keepDamagedFile();
    void report(const QString &message) const;

    static QString normalizedPath(const QString &key);
    static int ensureKey(Tree &tree, const QString &path);
    static qsizetype findValue(const Key &key, const QString &name);
    static void appendValue(Key &key, const Value &value);
    // The first free name among registry.ini.corrupt, registry.ini.corrupt.2, ...
    QString damagedCopyPath() const;
    static bool parse(const QByteArray &data, Tree &tree, QString *error);
    static QByteArray serialize(const Tree &tree);

    QString m_filePath;
    std::function<void(const QString &)> m_reporter;
    int m_checkInterval = 500;

    mutable Tree m_tree;
    mutable bool m_loaded = false;
    mutable bool m_damaged = false; // the file on disk could not be read; keep it before overwriting
    mutable FileStamp m_stamp;
    mutable QElapsedTimer m_sinceCheck;
    int m_batchDepth = 0;
    bool m_batchPending = false;
    std::vector<Change> m_changes; // made in the batch, not yet written
};
