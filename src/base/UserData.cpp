/*
 * Builds paths under the user's data folder; each one goes through dir(), which asks for the
 * folder to be created on every call.
 */
#include "base/UserData.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace UserData {

QString dir()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                         + QStringLiteral("/Veltrano");
    QDir().mkpath(path);
    return path;
}

QString writablePath(const QString &name)
{
    const QString path = dir() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QString find(const QString &name, const QString &appDir)
{
    const QString own = dir() + QLatin1Char('/') + name;
    if (QFileInfo::exists(own))
        return own;
    // Returned without a check, so the path may name no file.
    return appDir + QLatin1Char('/') + name;
}

} // namespace UserData
