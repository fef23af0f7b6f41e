#pragma once

#include <QString>
#include <QStringList>

// What the preferences ask of the spell checker. The spelling subsystem provides it as a Host
// service; the preferences look it up (it may be missing in a test host) and never see the
// checker itself.
class SpellControl
{
public:
    virtual ~SpellControl() = default;
    // The display names of the dictionaries found, in list order.
    virtual QStringList dictionaryNames() const = 0;
    // Loads the named dictionary (a name from dictionaryNames(); any other is ignored). Loading
    // takes a while, so before the main window shows it is deferred until it has.
    virtual void loadDictionary(const QString &name) = 0;
    virtual QString loadedDictionary() const = 0;
    virtual void setCheckWhileTyping(bool on) = 0;
};
