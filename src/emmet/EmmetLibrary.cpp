#include "emmet/EmmetLibrary.h"

#include "base/AppError.h"
#include "base/ProgramPaths.h"
#include "emmet/EmmetEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include <utility>

namespace {

EmmetEngine *&loadedEngine()
{
    static EmmetEngine *engine = nullptr;
    return engine;
}

// The plugin's instance holds the script engine with its whole heap. Qt never deletes a plugin's
// instance, so it goes with the application object, which is still there for it to be torn down.
QObject *&pluginInstance()
{
    static QObject *instance = nullptr;
    return instance;
}

void deleteEngine()
{
    delete std::exchange(pluginInstance(), nullptr);
    loadedEngine() = nullptr;
}

} // namespace

namespace EmmetLibrary {

EmmetEngine &engine(const QString &appDir)
{
    EmmetEngine *&loaded = loadedEngine();
    if (loaded)
        return *loaded;
    QPluginLoader loader(ProgramPaths::helperFolder() + QStringLiteral("/plugins/libveltrano_emmet.so"));
    QObject *instance = loader.instance();
    auto *engine = qobject_cast<EmmetEngine *>(instance);
    QString error;
    if (!engine)
        error = loader.errorString();
    else if (engine->load(QDir(appDir).filePath(QString::fromLatin1(kScript)), &error))
        loaded = engine;
    if (instance && !pluginInstance()) {
        pluginInstance() = instance;
        qAddPostRoutine(deleteEngine);
    }
    if (!loaded)
        throw AppError(QCoreApplication::translate("EmmetCommands", "Emmet cannot be started: %1").arg(error));
    return *loaded;
}

bool loaded()
{
    return loadedEngine() != nullptr;
}

} // namespace EmmetLibrary
