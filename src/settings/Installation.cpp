/*
 * Fills a settings store with its starting values and works out which folder the program's data
 * lives in. ensureInstalled opens a batch, lets writeDefaults test and set each value, and closes
 * the batch, which is when the file is written. applicationFolder only reads, and falls back to
 * the caller's folder when the stored one is unusable.
 */
#include "settings/Installation.h"

#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

QString monospaceFamily()
{
    const QString preferred = QStringLiteral("DejaVu Sans Mono");
    // The font database needs a QGuiApplication; with a plain QCoreApplication or none, the
    // generic family name is the answer.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QStringLiteral("Monospace");
    if (QFontDatabase::families().contains(preferred))
        return preferred;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void writeIfMissing(RegistryStore &store, const ValueDef &def, const QString &text)
{
    if (!store.valueExists(QLatin1String(def.key), QLatin1String(def.name)))
        store.writeString(QLatin1String(def.key), QLatin1String(def.name), text);
}

QString withoutTrailingSlash(const QString &folder)
{
    // "/opt//app/" becomes "/opt/app", so callers can append "/name"; the root "/" keeps its
    // slash.
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

void writeDefaults(RegistryStore &store, const QString &appFolder)
{
    const QString key = QLatin1String(Values::Dir.key);
    const QString dir = QLatin1String(Values::Dir.name);
    // A missing value and an empty one both read as empty here, so both are filled in.
    if (store.readString(key, dir).isEmpty())
        store.writeString(key, dir, withoutTrailingSlash(appFolder));

    // Tested here and not through writeIfMissing, whose argument would run the font lookup even
    // when a font is already stored.
    if (!store.valueExists(QLatin1String(Values::FontName.key), QLatin1String(Values::FontName.name)))
        store.writeString(QLatin1String(Values::FontName.key), QLatin1String(Values::FontName.name),
                          monospaceFamily());
    writeIfMissing(store, Values::FontSize, QStringLiteral("10"));
    writeIfMissing(store, Values::FontColor, QStringLiteral("clWindowText"));
    writeIfMissing(store, Values::Color, QStringLiteral("clWindow"));
    writeIfMissing(store, Values::GutterColor, QStringLiteral("clAppWorkSpace"));
    // The preferences show line numbers on by default, but a missing value reads as off.
    writeIfMissing(store, Values::Numbers, QStringLiteral("1"));
}

} // namespace

void ensureInstalled(RegistryStore &store, const QString &appFolder)
{
    // One write of the settings file for all of it: each value on its own costs a synced write
    // before the first window can show.
    store.beginBatch();
    try {
        writeDefaults(store, appFolder);
    } catch (...) {
        // The batch must be closed on failure too: left open, later writes to this store would
        // stay in memory. Values set before the failure are still written.
        store.endBatch();
        throw;
    }
    store.endBatch();
}

QString applicationFolder(const RegistryStore &store, const QString &exeDir)
{
    const QString dir = store.readString(QLatin1String(Values::Dir.key), QLatin1String(Values::Dir.name));
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        return withoutTrailingSlash(dir);
    return withoutTrailingSlash(exeDir);
}
