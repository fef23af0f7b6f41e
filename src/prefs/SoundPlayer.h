#pragma once

#include <QString>
#include <QtPlugin>

// Sound files are played by Qt Multimedia from a plugin (plugins/libveltrano_sound.so beside the
// executable): its libraries (the sound server's client, the codecs) are loaded the first time a
// correction plays a file, never at start-up.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts playing a sound file and returns at once.
    virtual void play(const QString &fileName) = 0;
};

#define SoundPlayer_iid "org.veltrano.SoundPlayer/1.0"
Q_DECLARE_INTERFACE(SoundPlayer, SoundPlayer_iid)
