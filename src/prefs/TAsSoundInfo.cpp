/*
 * Plays the sound of a correction, either the application's beep or a file handed to a plugin that
 * is looked up once per process.
 */
#include "prefs/TAsSoundInfo.h"

#include "base/AppError.h"
#include "base/ProgramPaths.h"
#include "prefs/SoundPlayer.h"

#include <QApplication>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

// The player, loaded on the first file played; nullptr (and the error thrown once) when the
// plugin cannot be loaded.
SoundPlayer *player()
{
    static SoundPlayer *loaded = nullptr;
    static bool tried = false;
    if (tried)
        return loaded;
    // Set before loading, so a failure is remembered as well: the first call throws, later ones
    // return nullptr and Play falls back to the beep.
    tried = true;
    // The loader may go out of scope, as destroying a QPluginLoader does not unload its plugin.
    QPluginLoader loader(ProgramPaths::helperFolder() + QStringLiteral("/plugins/libveltrano_sound.so"));
    loaded = qobject_cast<SoundPlayer *>(loader.instance());
    if (!loaded)
        throw AppError(QApplication::translate("TAsSoundInfo", "Sound files cannot be played: %1")
                           .arg(loader.errorString()));
    return loaded;
}

} // namespace

void TAsSoundInfo::Play() const
{
    // An alias beeps as well, and assoNoDefault has no effect on this path.
    if (SoundType != asstFileName) {
        QApplication::beep();
        return;
    }
    const QFileInfo file(FileName);
    SoundPlayer *sound = nullptr;
    if (!FileName.isEmpty() && file.isFile() && file.isReadable()) {
        try {
            sound = player();
        } catch (...) {
            if (!(Options & assoNoDefault))
                QApplication::beep();
            throw;
        }
    }
    if (sound)
        sound->play(file.absoluteFilePath());
    else if (!(Options & assoNoDefault))
        QApplication::beep();
}
