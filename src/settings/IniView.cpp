/*
 * Forwards each call to a borrowed store with the bound key added, holding no values of its own,
 * so the store must outlive the view. Flags pass through the integer methods, and integers are
 * written as decimal strings.
 */
#include "settings/IniView.h"

#include "settings/RegistryStore.h"

IniView::IniView(RegistryStore &store, const QString &key)
    : m_store(&store)
    , m_key(key)
{
}

bool IniView::valueExists(const QString &name) const
{
    return m_store->valueExists(m_key, name);
}

QStringList IniView::valueNames() const
{
    return m_store->valueNames(m_key);
}

QString IniView::readString(const QString &name, const QString &defaultValue) const
{
    // The store answers an empty string for a missing value too, so existence is asked first: a
    // stored empty text is returned as it is, not replaced by the default.
    return valueExists(name) ? m_store->readString(m_key, name) : defaultValue;
}

int IniView::readInteger(const QString &name, int defaultValue) const
{
    // The store answers integers stored either way: as REG_DWORD or as decimal text.
    return m_store->readInteger(m_key, name, defaultValue);
}

bool IniView::readBool(const QString &name, bool defaultValue) const
{
    // "-1" reads as true, while "true" is not a whole number and gives defaultValue.
    return readInteger(name, defaultValue ? 1 : 0) != 0;
}

void IniView::writeString(const QString &name, const QString &value)
{
    m_store->writeString(m_key, name, value);
}

void IniView::writeInteger(const QString &name, int value)
{
    m_store->writeString(m_key, name, QString::number(value));
}

void IniView::writeBool(const QString &name, bool value)
{
    writeInteger(name, value ? 1 : 0);
}
