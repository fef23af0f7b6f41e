// The settings file reader: registry.ini is the user's to edit, and damage happens. Everything is
// read; then a write makes the store write the whole tree back, and a second store reading that
// file must see every value the first one saw, unchanged.
#include "settings/RegistryStore.h"

#include "FuzzSupport.h"

#include <QFile>

namespace {

struct Entry
{
    RegistryStore::ValueType type;
    QString text;
    qint32 number;
    bool operator==(const Entry &) const = default;
};

// Every value under key and its subkeys, by "key\0name".
void collect(const RegistryStore &store, const QString &key, QHash<QString, Entry> &into, int depth = 0)
{
    if (depth > 64)
        return;
    for (const QString &name : store.valueNames(key)) {
        const auto type = store.valueType(key, name);
        into.insert(key.toCaseFolded() + QChar(0) + name.toCaseFolded(),
                    Entry{type, store.readString(key, name), store.readInteger(key, name, -1)});
    }
    for (const QString &sub : store.subkeyNames(key))
        collect(store, key.isEmpty() ? sub : key + u'\\' + sub, into, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::scratchFolder() + QStringLiteral("/registry.ini");
    QFile::remove(path + QStringLiteral(".corrupt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QHash<QString, Entry> seen;
    {
        RegistryStore store(path);
        store.setErrorReporter([](const QString &) {});
        collect(store, QString(), seen);
        store.writeString(QStringLiteral("Software\\Veltrano\\Fuzz"), QStringLiteral("written"), QStringLiteral("1"));
    }
    RegistryStore again(path);
    again.setErrorReporter([](const QString &) { std::abort(); });   // what we wrote must read cleanly
    QHash<QString, Entry> reread;
    collect(again, QString(), reread);
    reread.remove(QStringLiteral("software\\veltrano\\fuzz") + QChar(0) + QStringLiteral("written"));
    if (reread != seen)
        std::abort();
    return 0;
}
