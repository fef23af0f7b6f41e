/*
 * Keeps a project's PHP index on disk as one binary QDataStream file and loads it back. The stream
 * opens with a magic number and layout version, then the project root and the engine's stamp, then
 * one entry per source file with its declarations. read() gives an empty index when a header value
 * differs or the bytes are short, damaged or too many, so the caller sees a whole index or none.
 * The writer and Reader must agree field for field.
 */
#include "phpintel/PhpIndexStore.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

namespace {

constexpr quint32 kMagic = 0x56504958;   // "VPIX"
// Raised whenever the layout below or what a declaration holds changes.
constexpr quint32 kVersion = 1;

// The order here is the file layout, and Reader::symbol() takes the fields back in the same order.
// The symbol's file is left out, since the entry's key already names it and read() fills it in.
QDataStream &operator<<(QDataStream &out, const PhpSymbol &s)
{
    return out << quint32(s.kind) << s.name << s.container << qint32(s.line) << qint32(s.column) << qint32(s.endLine)
               << s.signature << s.doc << s.modifiers << s.extends << s.implements << s.traits;
}

// Qt's readers allocate whatever length a string or list gives before reading it: in a damaged
// file a length past the end is refused first. The end is taken once (a file's size is a system
// call).
struct Reader
{
    QDataStream &in;
    qint64 end;

    explicit Reader(QDataStream &stream)
        : in(stream), end(stream.device()->isSequential() ? -1 : stream.device()->size())
    {
    }

    // Says whether that many bytes are left, and otherwise marks the stream corrupt, which ends
    // the loops over lists, files and symbols. With size 500 and position 460, fits(40) passes and
    // fits(41) fails. An earlier error stays, as QDataStream keeps the first status set.
    bool fits(quint64 bytes)
    {
        QIODevice *device = in.device();
        const qint64 left = end < 0 ? device->bytesAvailable() : end - device->pos();
        if (in.status() == QDataStream::Ok && bytes <= quint64(qMax<qint64>(left, 0)))
            return true;
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }

    // Peeks at the big-endian length that Qt writes before a QString or QByteArray, so the stream
    // operator still finds it. 0xffffffff marks a null value with no bytes after it; otherwise the
    // 4 length bytes and the text must both fit.
    template <class Text> void text(Text &value)
    {
        char head[4];
        if (in.device()->peek(head, 4) < 4) {
            in.setStatus(QDataStream::ReadPastEnd);
            return;
        }
        const quint32 length = qFromBigEndian<quint32>(head);
        if (length == 0xffffffffu || fits(4 + quint64(length)))
            in >> value;
    }

    void texts(QStringList &list)
    {
        quint32 count = 0;
        in >> count;
        list.clear();
        // Each string takes at least its 4 length bytes, so a count of 1000 needs 4000 bytes left.
        // The product is taken in 64 bits, where it cannot overflow.
        if (!fits(quint64(count) * 4))
            return;
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QString value;
            text(value);
            list.append(value);
        }
    }

    void symbol(PhpSymbol &s)
    {
        quint32 kind = 0;
        qint32 line = 0, column = 0, endLine = 0;
        in >> kind;
        text(s.name);
        text(s.container);
        in >> line >> column >> endLine;
        text(s.signature);
        text(s.doc);
        text(s.modifiers);
        texts(s.extends);
        texts(s.implements);
        texts(s.traits);
        s.kind = PhpSymbol::Kind(kind);
        s.line = line;
        s.column = column;
        s.endLine = endLine;
    }
};

} // namespace

namespace PhpIndexStore {

QString cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Veltrano");
}

QString cachePath(const QString &root)
{
    // The first 20 of SHA-1's 40 hex digits name the file. read() compares the stored root too, so
    // an index of another folder under the same name reads as empty.
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(root), QCryptographicHash::Sha1).toHex().left(20);
    return cacheFolder() + QStringLiteral("/phpindex/") + QString::fromLatin1(hash) + QStringLiteral(".idx");
}

QByteArray engineStamp(const QString &enginePath)
{
    const PhpProject::Stamp stamp = PhpProject::stampOf(enginePath);
    return QByteArray::number(stamp.mtimeNs) + ':' + QByteArray::number(stamp.size);
}

PhpIndexFiles read(const QString &path, const QString &root, const QByteArray &engine)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read(file, root, engine);
}

PhpIndexFiles read(QIODevice &device, const QString &root, const QByteArray &engine)
{
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    QString storedRoot;
    QByteArray storedEngine;
    qint32 count = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion)
        return {};
    Reader reader(in);
    reader.text(storedRoot);
    reader.text(storedEngine);
    in >> count;
    if (storedRoot != root || storedEngine != engine || count < 0)
        return {};
    PhpIndexFiles files;
    // The counts are not trusted for allocations: a damaged file may hold any number there.
    files.reserve(qMin(count, 4096));
    // The same containers and modifiers recur in every declaration of a class: one string each.
    QSet<QString> pool;
    // Swaps a text for the pool's equal one; QString shares its data, so the duplicate's memory is
    // freed.
    const auto shared = [&pool](QString &text) {
        const auto it = pool.constFind(text);
        if (it != pool.cend())
            text = *it;
        else
            pool.insert(text);
    };
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString name;
        PhpIndexedFile entry;
        qint32 symbols = 0;
        reader.text(name);
        in >> entry.stamp.mtimeNs >> entry.stamp.size;
        reader.text(entry.error);
        in >> symbols;
        if (symbols < 0)
            return {};
        for (qint32 j = 0; j < symbols && in.status() == QDataStream::Ok; ++j) {
            PhpSymbol symbol;
            reader.symbol(symbol);
            // One string for the whole file, shared by its declarations.
            symbol.file = name;
            shared(symbol.container);
            shared(symbol.modifiers);
            entry.symbols.append(std::move(symbol));
        }
        files.insert(name, std::move(entry));
    }
    // A failed read only ends the loops above, so the status is tested here before a part-filled
    // index can be returned. Bytes left over after the last entry also refuse the file.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return files;
}

bool write(QIODevice &device, const QString &root, const QByteArray &engine, const PhpIndexFiles &files)
{
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << root << engine << qint32(files.size());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        out << it.key() << it->stamp.mtimeNs << it->stamp.size << it->error << qint32(it->symbols.size());
        for (const PhpSymbol &symbol : it->symbols)
            out << symbol;
    }
    return out.status() == QDataStream::Ok;
}

bool write(const QString &path, const QString &root, const QByteArray &engine, const PhpIndexFiles &files,
           QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // QSaveFile writes to a temporary file and commit() renames it over the old one. When the
    // write fails, commit() is not reached and the previous index stays.
    if (!write(file, root, engine, files) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace PhpIndexStore
