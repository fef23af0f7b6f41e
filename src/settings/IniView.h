#pragma once

#include <QString>
#include <QStringList>

class RegistryStore;

// One key of the settings tree seen as an ini section: every value is a string, integers and flags
// are decimal texts, and each read names the default for a missing value. The auto-correction
// settings have always been kept this way.
class IniView
{
public:
    IniView(RegistryStore &store, const QString &key);

    QString key() const { return m_key; }

    bool valueExists(const QString &name) const;
    QStringList valueNames() const;
    QString readString(const QString &name, const QString &defaultValue) const;
    // defaultValue also when the text is not a whole number.
    int readInteger(const QString &name, int defaultValue) const;
    // Any whole number other than 0 is true ("1"/"0" as written).
    bool readBool(const QString &name, bool defaultValue) const;

    void writeString(const QString &name, const QString &value);
    void writeInteger(const QString &name, int value);
    void writeBool(const QString &name, bool value);

private:
    RegistryStore *m_store;
    QString m_key;
};
