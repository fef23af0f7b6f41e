#pragma once

#include <QString>

// The sound played on a correction. A new one is the default beep, played asynchronously.
class TAsSoundInfo
{
public:
    enum Option { assoAsync = 1, assoNoDefault = 2, assoNoWait = 4 };
    enum Type { asstAlias, asstFileName, asstBeep };

    QString FileName;
    int Options = assoAsync;
    Type SoundType = asstBeep;

    void Assign(const TAsSoundInfo &other) { *this = other; }
    // The beep, or the named sound file. A file that cannot be played falls back to the beep
    // unless assoNoDefault is set. There are no registry sound aliases here: an alias plays the
    // beep. Sound files play asynchronously whatever the options say, so a correction never waits
    // for its sound; the player (a plugin) is loaded on the first file played, never at start-up,
    // and when it cannot be loaded the error says why, once.
    void Play() const;
};
