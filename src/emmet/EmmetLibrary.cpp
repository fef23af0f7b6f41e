#include "emmet/EmmetLibrary.h"

#include "base/AppError.h"
#include "base/ProgramPaths.h"
#include "emmet/EmmetEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace {

EmmetEngine *&loadedEngine()
{
    static EmmetEngine *engine = nullptr;
    return engine;
}

} // namespace

namespace EmmetLibrary {

EmmetEngine &engine(const QString &appDir)
{
    EmmetEngine *&loaded = loadedEngine();
    if (loaded)
        return *loaded;
    QPluginLoader loader(ProgramPaths::helperFolder() + QStringLiteral("/plugins/libveltrano_emmet.so"));
    auto *engine = qobject_cast<EmmetEngine *>(loader.instance());
    QString error;
    if (!engine)
        error = loader.errorString();
    else if (engine->load(QDir(appDir).filePath(QString::fromLatin1(kScript)), &error))
        loaded = engine;
    if (!loaded)
        throw AppError(QCoreApplication::translate("EmmetCommands", "Emmet cannot be started: %1").arg(error));
    return *loaded;
}

bool loaded()
{
    return loadedEngine() != nullptr;
}

} // namespace EmmetLibrary
