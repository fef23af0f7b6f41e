#include "settings/RegistryStore.h"

#include "base/AppError.h"
#include "base/SafeWrite.h"
#include "base/SharedFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RegistryStore", text);
}

constexpr qint64 kMaxFileSize = 2 * 1024 * 1024;

// Both indexes are filled and searched with this form, so "Font" and "FONT" meet at "font". An
// entry inserted without it could not be found again.
QString folded(const QString &path)
{
    return path.toCaseFolded();
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

} // namespace

// Nothing is read here: the first access loads the file, so an error reporter set before that also
// hears about a damaged file.
RegistryStore::RegistryStore(const QString &filePath)
    : m_filePath(filePath)
{
}

RegistryStore &RegistryStore::instance()
{
    static RegistryStore store(defaultFilePath());
    return store;
}

QString RegistryStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/Veltrano/registry.ini");
}

void RegistryStore::setErrorReporter(std::function<void(const QString &)> reporter)
{
    m_reporter = std::move(reporter);
}

// --- reading --------------------------------------------------------------------------------

QString RegistryStore::readString(const QString &key, const QString &name) const
{
    refresh(false);
    const Key *k = findKey(key);
    const qsizetype i = k ? findValue(*k, name) : -1;
    if (i < 0)
        return QString();
    const Value &v = k->values.at(i);
    // Integers are held as unsigned 32-bit patterns, so the cast brings the sign back: 0xFFFFFFFF
    // reads as "-1".
    return v.type == ValueType::Integer ? QString::number(qint32(v.number)) : v.text;
}

qint32 RegistryStore::readInteger(const QString &key, const QString &name, qint32 defaultValue) const
{
    refresh(false);
    const Key *k = findKey(key);
    const qsizetype i = k ? findValue(*k, name) : -1;
    if (i < 0)
        return defaultValue;
    const Value &v = k->values.at(i);
    if (v.type == ValueType::Integer)
        return qint32(v.number);
    bool ok = false;
    // Text that is not entirely a decimal number, such as "10px", or that exceeds the int range
    // gives the default.
    const int number = v.text.toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool RegistryStore::valueExists(const QString &key, const QString &name) const
{
    return valueType(key, name) != ValueType::None;
}

RegistryStore::ValueType RegistryStore::valueType(const QString &key, const QString &name) const
{
    refresh(false);
    const Key *k = findKey(key);
    const qsizetype i = k ? findValue(*k, name) : -1;
    return i < 0 ? ValueType::None : k->values.at(i).type;
}

bool RegistryStore::keyExists(const QString &key) const
{
    refresh(false);
    // The root counts as existing even when the tree holds no entry for it, as ensureKey() creates
    // one only when asked for the empty path.
    return normalizedPath(key).isEmpty() || findKey(key) != nullptr;
}

QStringList RegistryStore::subkeyNames(const QString &key) const
{
    refresh(false);
    const QString parent = folded(normalizedPath(key));
    const QString prefix = parent.isEmpty() ? QString() : parent + u'\\';
    QStringList names;
    for (const Key &k : m_tree.keys) {
        if (k.path.isEmpty())
            continue;
        const QString path = folded(k.path);
        // Only direct children pass: for the parent "A", "A\B" gives "B", but "A\B\C" has a
        // further backslash after the prefix. For the root the prefix is empty, so the top-level
        // keys match.
        if (path.startsWith(prefix) && path.indexOf(u'\\', prefix.size()) < 0)
            names += k.path.section(u'\\', -1);
    }
    return names;
}

QStringList RegistryStore::valueNames(const QString &key) const
{
    refresh(false);
    QStringList names;
    if (const Key *k = findKey(key)) {
        for (const Value &v : k->values)
            names += v.name;
    }
    return names;
}

// --- writing --------------------------------------------------------------------------------

void RegistryStore::writeString(const QString &key, const QString &name, const QString &value)
{
    setValue(key, Value{name, ValueType::String, value, 0});
}

void RegistryStore::writeInteger(const QString &key, const QString &name, qint32 value)
{
    // The cast keeps the bits of a negative number: -1 is held as 0xFFFFFFFF and written as
    // dword:ffffffff.
    setValue(key, Value{name, ValueType::Integer, QString(), quint32(value)});
}

void RegistryStore::setValue(const QString &key, const Value &value)
{
    const QString path = normalizedPath(key);
    if (std::any_of(path.cbegin(), path.cend(), isControl))
        throw AppError(tr("'%1' is not a valid settings key").arg(key));
    refresh(true);
    if (const Key *k = findKey(path)) {
        const qsizetype i = findValue(*k, value.name);
        if (i >= 0 && k->values.at(i).type == value.type && k->values.at(i).text == value.text
            && k->values.at(i).number == value.number)
            return;
    }
    commit(Change{path, value, false});
}

bool RegistryStore::deleteValue(const QString &key, const QString &name)
{
    refresh(true);
    const Key *k = findKey(key);
    if (!k || findValue(*k, name) < 0)
        return false;
    commit(Change{normalizedPath(key), Value{name, ValueType::String, QString(), 0}, true});
    return true;
}

void RegistryStore::apply(Tree &tree, const Change &change)
{
    if (change.remove) {
        const auto found = tree.index.constFind(folded(change.path));
        if (found == tree.index.cend())
            return;
        Key &target = tree.keys[*found];
        const qsizetype i = findValue(target, change.value.name);
        if (i < 0)
            return;
        target.values.removeAt(i);
        target.byName.clear();
        for (qsizetype j = 0; j < target.values.size(); ++j)
            target.byName.insert(folded(target.values.at(j).name), j);
        return;
    }
    Key &k = tree.keys[ensureKey(tree, change.path)];
    const qsizetype i = findValue(k, change.value.name);
    if (i < 0) {
        appendValue(k, change.value);
    } else {
        const QString firstSpelling = k.values.at(i).name;
        k.values[i] = change.value;
        k.values[i].name = firstSpelling;
    }
}

void RegistryStore::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_batchPending)
        return;
    m_batchPending = false;
    writeChanges(std::exchange(m_changes, {}));
}

void RegistryStore::commit(const Change &change)
{
    if (m_batchDepth > 0) {
        apply(m_tree, change);
        m_changes.push_back(change);
        m_batchPending = true;
        return;
    }
    writeChanges({change});
}

// Another instance may have written the file since this one read it: under the lock, the file is read
// afresh and only this instance's changes are made to it, so that both instances' settings stay. The
// new tree becomes the store's only when it is on disk, so a failed write leaves the file as it was.
void RegistryStore::writeChanges(const std::vector<Change> &changes)
{
    const auto failed = [this](const QString &reason) {
        return AppError(tr("Could not write the settings file \"%1\": %2").arg(m_filePath, reason));
    };
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QLockFile lock(m_filePath + QLatin1String(".lock"));
    if (!lock.tryLock(SharedFile::kLockWait))
        throw failed(lock.error() == QLockFile::LockFailedError
                         ? tr("another instance of the program is writing it")
                         : tr("its lock file cannot be made"));
    // Read again only when someone else wrote it since (a write here replaces it, a change shows in
    // its time, size or inode). A damaged file was read as far as it could be; that, with this
    // instance's changes (made again: a change is idempotent), is what goes on, and the file itself
    // is kept aside.
    if (!m_damaged && (!m_loaded || stamp() != m_stamp))
        load();
    Tree next = m_tree;
    keepDamagedFile();
    for (const Change &change : changes)
        apply(next, change);
    const QByteArray data = serialize(next);
    try {
        SafeWrite::write(m_filePath, data, SafeWrite::RefuseLinks);
    } catch (const AppError &e) {
        throw failed(e.message());
    }
    m_tree = std::move(next);
    m_stamp = stamp();
    m_sinceCheck.restart();
}

// A file that could not be read is the user's data all the same: move it aside before the first
// write replaces it.
void RegistryStore::keepDamagedFile()
{
    if (!m_damaged)
        return;
    if (QFileInfo::exists(m_filePath)) {
        // Each damaged file under its own name: an earlier one may be all that is left of the
        // user's settings.
        const QString kept = damagedCopyPath();
        if (!QFile::rename(m_filePath, kept))
            throw AppError(tr("Could not keep the damaged settings file \"%1\" as \"%2\"; nothing was written.")
                               .arg(m_filePath, kept));
    }
    m_damaged = false;
    // The file is now gone from its path. With the stamp renewed, a save that fails after this
    // does not make refresh() replace the tree in memory with an empty one.
    m_stamp = stamp();
}

// --- loading --------------------------------------------------------------------------------

QString RegistryStore::damagedCopyPath() const
{
    QString kept = m_filePath + QLatin1String(".corrupt");
    // exists() follows links and is false for a dangling one, hence the second test. The names
    // tried are ".corrupt", ".corrupt.2", ".corrupt.3" and so on.
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = m_filePath + QLatin1String(".corrupt.") + QString::number(n);
    return kept;
}

void RegistryStore::refresh(bool force) const
{
    if (!m_loaded) {
        load();
        return;
    }
    // Reads in quick succession share one file check; within the interval they may miss an outside
    // change. Writes pass force and skip this shortcut.
    if (!force && m_sinceCheck.isValid() && m_sinceCheck.elapsed() < m_checkInterval)
        return;
    m_sinceCheck.restart();
    // Writes waiting for endBatch() are newer than the file.
    if (!m_batchPending && stamp() != m_stamp)
        load();
}

void RegistryStore::load() const
{
    // Set before any reporting, so a reporter that reads the store gets the previous tree and does
    // not start another load.
    m_loaded = true;
    m_sinceCheck.restart();
    // Taken before reading: if the file changes meanwhile, the stamp is already out of date and a
    // later check loads it again.
    m_stamp = stamp();
    m_damaged = false;
    Tree tree;
    if (m_stamp.exists) {
        QFile file(m_filePath);
        QString error;
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
        } else if (file.size() > kMaxFileSize) {
            // The program's own settings take a few kilobytes; a file this large was not written by
            // it, and reading it would hold the start-up for many seconds.
            error = tr("it is %1 MB, larger than a settings file can be").arg(file.size() / (1024 * 1024));
        } else {
            const QByteArray data = file.readAll();
            if (file.error() != QFileDevice::NoError)
                error = file.errorString();
            else
                parse(data, tree, &error);
        }
        if (!error.isEmpty()) {
            m_damaged = true;
            // parse() fills the tree with the lines it understood, so an empty tree means nothing
            // was recovered and selects the first message.
            report(tree.keys.empty()
                       ? tr("The settings file \"%1\" could not be read (%2); the settings start empty "
                            "and the file will be kept as \"%3\".").arg(m_filePath, error, damagedCopyPath())
                       : tr("Parts of the settings file \"%1\" could not be read (%2); those lines are "
                            "skipped and the file will be kept as \"%3\".").arg(m_filePath, error, damagedCopyPath()));
        }
    }
    m_tree = std::move(tree);
}

RegistryStore::FileStamp RegistryStore::stamp() const
{
    struct stat st;
    if (::stat(QFile::encodeName(m_filePath).constData(), &st) != 0)
        return FileStamp();
    // Size and time alone can match after a quick rewrite of equal length; the inode number also
    // tells a file that was replaced by renaming.
    return FileStamp{true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     quint64(st.st_ino)};
}

void RegistryStore::report(const QString &message) const
{
    if (m_reporter)
        m_reporter(message);
    else
        qWarning().noquote() << message;
}

// --- the tree -------------------------------------------------------------------------------

QString RegistryStore::normalizedPath(const QString &key)
{
    // Leading, trailing and doubled backslashes disappear: "\A\\B\" becomes "A\B". The spelling is
    // kept; folding is a separate step.
    return key.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

// The pointer leads into m_tree and is stale once a load or commit replaces the tree, so callers
// refresh first and look up afterwards.
const RegistryStore::Key *RegistryStore::findKey(const QString &key) const
{
    const auto it = m_tree.index.constFind(folded(normalizedPath(key)));
    return it == m_tree.index.cend() ? nullptr : &m_tree.keys[*it];
}

// Creates the key and its missing ancestors; a new segment under an existing key takes that key's
// spelling, as the registry keeps the name a key was created with.
int RegistryStore::ensureKey(Tree &tree, const QString &path)
{
    if (path.isEmpty()) {
        if (!tree.index.contains(QString())) {
            tree.keys.push_back(Key{QString(), {}});
            tree.index.insert(QString(), int(tree.keys.size() - 1));
        }
        return tree.index.value(QString());
    }
    int at = -1;
    QString spelled;
    QString foldedPath;
    const QStringList segments = path.split(u'\\');
    for (const QString &segment : segments) {
        foldedPath = foldedPath.isEmpty() ? folded(segment) : foldedPath + u'\\' + folded(segment);
        const auto it = tree.index.constFind(foldedPath);
        if (it != tree.index.cend()) {
            at = *it;
            spelled = tree.keys[at].path;
            continue;
        }
        // With "Software" present, asking for "software\New" takes "Software" from the existing
        // key and creates "Software\New", indexed as "software\new".
        spelled = spelled.isEmpty() ? segment : spelled + u'\\' + segment;
        tree.keys.push_back(Key{spelled, {}});
        at = int(tree.keys.size() - 1);
        tree.index.insert(foldedPath, at);
    }
    return at;
}

// By an index: a file with many thousands of values under one key reads in linear time.
qsizetype RegistryStore::findValue(const Key &key, const QString &name)
{
    return key.byName.value(folded(name), -1);
}

void RegistryStore::appendValue(Key &key, const Value &value)
{
    // The size before the append is the position the new value gets, so the index entry has to be
    // made first.
    key.byName.insert(folded(value.name), key.values.size());
    key.values.append(value);
}
