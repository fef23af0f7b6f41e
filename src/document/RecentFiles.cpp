/*
 * Reads and writes the recent files through the global settings.
 */
#include "document/RecentFiles.h"

#include "settings/SettingsKeys.h"

#include <QFileInfo>

namespace RecentFiles {

void SaveRecent(const QString &name)
{
    Settings::global().addRecentFile(name);
}

QStringList entries()
{
    const Settings settings = Settings::global();
    QStringList paths;
    // A missing value still adds an entry, so file k stays at index k - 1.
    for (int k = 1; k <= 4; ++k)
        paths << (settings.hasRecentFile(k) ? settings.recentFile(k) : QString());
    return paths;
}

QString caption(int k, const QString &path)
{
    QString name = QFileInfo(path).fileName();
    // Item 2 for "a&b.txt" reads "2- a&&b.txt".
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("%1- %2").arg(k).arg(name);
}

} // namespace RecentFiles
