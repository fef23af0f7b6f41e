#include "base/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#if !defined(VELTRANO_BIN_TO_DATA) || !defined(VELTRANO_BIN_TO_HELPERS)
#error "The install layout comes from the build (GNUInstallDirs)"
#endif

namespace {

// An installed copy is recognised by its data folder where the layout puts it; anything else is
// laid out as the build tree is.
bool isInstalled(const QString &exeDir)
{
    return QFileInfo(QDir(exeDir).filePath(QStringLiteral(VELTRANO_BIN_TO_DATA "/PHP.lng"))).isFile();
}

QString below(const QString &exeDir, const char *relative)
{
    return QDir::cleanPath(QDir(exeDir).filePath(QString::fromUtf8(relative)));
}

} // namespace

namespace ProgramPaths {

QString dataFolder(const QString &exeDir)
{
    return isInstalled(exeDir) ? below(exeDir, VELTRANO_BIN_TO_DATA) : exeDir;
}

QString helperFolder(const QString &exeDir)
{
    return isInstalled(exeDir) ? below(exeDir, VELTRANO_BIN_TO_HELPERS) : exeDir;
}

QString dataFolder()
{
    return dataFolder(QCoreApplication::applicationDirPath());
}

QString helperFolder()
{
    return helperFolder(QCoreApplication::applicationDirPath());
}

} // namespace ProgramPaths
