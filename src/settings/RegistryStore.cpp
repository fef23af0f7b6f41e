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

QString folded(const QString &path)
{
    return path.toCaseFolded();
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

void appendEscaped(QString &out, const QString &text)
{
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (isControl(c))
                out += QLatin1String("\\x") + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
            else
                out += c;
        }
    }
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads a quoted, escaped text starting at line[pos] == '"'; pos ends after the closing quote.
bool readQuoted(QStringView line, qsizetype &pos, QString &out)
{
    if (pos >= line.size() || line[pos] != u'"')
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return true;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return false;
        switch (line[pos].unicode()) {
        case '\\': out += u'\\'; break;
        case '"': out += u'"'; break;
        case 'r': out += u'\r'; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'x': {
            if (pos + 2 >= line.size())
                return false;
            const int high = hexDigit(line[pos + 1]);
            const int low = hexDigit(line[pos + 2]);
            if (high < 0 || low < 0)
                return false;
            out += QChar(char16_t(high * 16 + low));
            pos += 2;
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

void skipSpaces(QStringView line, qsizetype &pos)
{
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
}

} // namespace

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
    m_stamp = stamp();
}

// --- loading --------------------------------------------------------------------------------

QString RegistryStore::damagedCopyPath() const
{
    QString kept = m_filePath + QLatin1String(".corrupt");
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
    if (!force && m_sinceCheck.isValid() && m_sinceCheck.elapsed() < m_checkInterval)
        return;
    m_sinceCheck.restart();
    // Writes waiting for endBatch() are newer than the file.
    if (!m_batchPending && stamp() != m_stamp)
        load();
}

void RegistryStore::load() const
{
    m_loaded = true;
    m_sinceCheck.restart();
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
    return key.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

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
    key.byName.insert(folded(value.name), key.values.size());
    key.values.append(value);
}

// --- the file format ------------------------------------------------------------------------
//
//   [Software\Veltrano\General]
//   "Font Name"="DejaVu Sans Mono"
//   "Style"=dword:0000000a
//
// UTF-8; blank lines and lines starting with ';' are ignored. A line that does not parse (or is
// not UTF-8) is skipped and makes the file count as damaged; the lines around it still count, so
// one bad line costs that line only. Values after a bad section line have no key and go with it.

bool RegistryStore::parse(const QByteArray &data, Tree &tree, QString *error)
{
    QList<int> bad;
    int current = -1;
    const QList<QByteArray> rawLines = data.split('\n');
    for (int n = 0; n < rawLines.size(); ++n) {
        QStringDecoder decoder(QStringConverter::Utf8);
        const QString line = QString(decoder.decode(rawLines.at(n))).trimmed();
        if (decoder.hasError()) {
            bad << n + 1;
            continue;
        }
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) {
                current = -1;
                bad << n + 1;
                continue;
            }
            current = ensureKey(tree, normalizedPath(line.mid(1, line.size() - 2)));
            continue;
        }
        if (current < 0) {
            bad << n + 1;
            continue;
        }
        Value value;
        qsizetype pos = 0;
        if (!readQuoted(line, pos, value.name)) {
            bad << n + 1;
            continue;
        }
        skipSpaces(line, pos);
        if (pos >= line.size() || line[pos] != u'=') {
            bad << n + 1;
            continue;
        }
        ++pos;
        skipSpaces(line, pos);
        const QStringView rest = QStringView(line).mid(pos);
        if (rest.startsWith(u'"')) {
            qsizetype at = 0;
            if (!readQuoted(rest, at, value.text) || at != rest.size()) {
                bad << n + 1;
                continue;
            }
            value.type = ValueType::String;
        } else if (rest.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
            const QStringView digits = rest.mid(6);
            bool ok = digits.size() >= 1 && digits.size() <= 8
                && std::all_of(digits.begin(), digits.end(), [](QChar c) { return hexDigit(c) >= 0; });
            value.number = ok ? digits.toUInt(&ok, 16) : 0;
            if (!ok) {
                bad << n + 1;
                continue;
            }
            value.type = ValueType::Integer;
        } else {
            bad << n + 1;
            continue;
        }
        Key &key = tree.keys[current];
        const qsizetype i = findValue(key, value.name);
        if (i < 0)
            appendValue(key, value);
        else
            key.values[i] = value;
    }
    if (bad.isEmpty())
        return true;
    QStringList numbers;
    for (int line : bad)
        numbers << QString::number(line);
    *error = bad.size() == 1 ? tr("line %1 is not understood").arg(numbers.constFirst())
                             : tr("lines %1 are not understood").arg(numbers.join(QLatin1String(", ")));
    return false;
}

QByteArray RegistryStore::serialize(const Tree &tree)
{
    // Ancestors with no values of their own are implied by their subkeys and need no section.
    QSet<QString> parents;
    for (const Key &k : tree.keys) {
        const qsizetype cut = k.path.lastIndexOf(u'\\');
        if (!k.path.isEmpty())
            parents.insert(cut < 0 ? QString() : folded(k.path.left(cut)));
    }
    std::vector<const Key *> keys;
    for (const Key &k : tree.keys) {
        if (!k.values.isEmpty() || !parents.contains(folded(k.path)))
            keys.push_back(&k);
    }
    std::sort(keys.begin(), keys.end(), [](const Key *a, const Key *b) {
        return QString::compare(a->path, b->path, Qt::CaseInsensitive) < 0;
    });

    QString out;
    for (const Key *k : keys) {
        if (!out.isEmpty())
            out += u'\n';
        out += u'[' + k->path + QLatin1String("]\n");
        for (const Value &v : k->values) {
            out += u'"';
            appendEscaped(out, v.name);
            out += QLatin1String("\"=");
            if (v.type == ValueType::Integer) {
                out += QStringLiteral("dword:%1").arg(v.number, 8, 16, QLatin1Char('0'));
            } else {
                out += u'"';
                appendEscaped(out, v.text);
                out += u'"';
            }
            out += u'\n';
        }
    }
    return out.toUtf8();
}
