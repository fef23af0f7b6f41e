/*
 * Gives typed access to settings that the store keeps mostly as text. Flags, integers and colours
 * all pass through read() and write(), so a missing value first becomes its default text and is
 * then parsed like a stored one. Highlighter attributes bypass that path and use the store's
 * integer values directly, with empty fields for what is missing. Settings holds only a pointer,
 * so the store must outlive it and its copies.
 */
#include "settings/SettingsKeys.h"

#include "base/AppError.h"
#include "settings/RegistryStore.h"

QString Keys::highlighterAttribute(const char *highlighterKey, const QString &attribute)
{
    QString key = QString::fromLatin1(highlighterKey);
    // The key works with or without its final backslash: "X\CSS" and "X\CSS\" with "Comment" both
    // give "X\CSS\Comment\".
    if (!key.endsWith(u'\\'))
        key += u'\\';
    return key + attribute + u'\\';
}

QString Values::autoOriginal(int i)
{
    return QLatin1String("Original") + QString::number(i);
}

QString Values::autoCorrection(int i)
{
    return QLatin1String("Correction") + QString::number(i);
}

Settings::Settings(RegistryStore &store)
    : m_store(&store)
{
}

Settings Settings::global()
{
    return Settings(RegistryStore::instance());
}

bool Settings::exists(const ValueDef &def) const
{
    return m_store->valueExists(QLatin1String(def.key), QLatin1String(def.name));
}

QString Settings::read(const ValueDef &def) const
{
    const QString key = QLatin1String(def.key);
    const QString name = QLatin1String(def.name);
    // Existence is tested first so that a stored empty text comes back as empty and is not
    // replaced by the default.
    if (!m_store->valueExists(key, name))
        return QString::fromLatin1(def.defaultText);
    return m_store->readString(key, name);
}

void Settings::write(const ValueDef &def, const QString &text)
{
    m_store->writeString(QLatin1String(def.key), QLatin1String(def.name), text);
}

bool Settings::flag(const ValueDef &def) const
{
    return read(def) == QLatin1String("1");
}

void Settings::setFlag(const ValueDef &def, bool on)
{
    write(def, on ? QStringLiteral("1") : QStringLiteral("0"));
}

int Settings::integer(const ValueDef &def) const
{
    // A definition whose default is empty, such as FontSize, makes this throw when the value is
    // missing, because an empty text does not parse.
    const QString text = read(def);
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

void Settings::setInteger(const ValueDef &def, int value)
{
    write(def, QString::number(value));
}

TColor Settings::color(const ValueDef &def) const
{
    return stringToColor(read(def));
}

void Settings::setColor(const ValueDef &def, TColor color)
{
    write(def, colorToString(color));
}

QString Settings::recentFile(int k) const
{
    // k counts from 1 and the array from 0; at() throws std::out_of_range for a k outside 1 to 4.
    return read(Values::RecentFiles.at(k - 1));
}

bool Settings::hasRecentFile(int k) const
{
    return exists(Values::RecentFiles.at(k - 1));
}

void Settings::addRecentFile(const QString &path)
{
    // 5 stands for "not listed", one past the last entry.
    int position = 5;
    for (int k = 1; k <= 4; ++k) {
        if (hasRecentFile(k) && recentFile(k) == path) {
            position = k;
            break;
        }
    }
    // Runs from the bottom up so that each entry is copied before it is overwritten. A new path
    // moves 3 to 4, 2 to 3 and 1 to 2; a path found at 3 moves only 2 and 1; one found at 1 moves
    // nothing.
    for (int k = std::min(position - 1, 3); k >= 1; --k) {
        if (hasRecentFile(k))
            write(Values::RecentFiles.at(k), recentFile(k));
    }
    write(Values::RecentFiles.at(0), path);
}

Settings::AttributeStyle Settings::attribute(const char *highlighterKey, const QString &attribute) const
{
    const QString key = Keys::highlighterAttribute(highlighterKey, attribute);
    AttributeStyle result;
    // A value stored as text is accepted too if it is decimal, so the string "255" reads like the
    // integer 255.
    const auto dword = [&](const char *name) -> std::optional<int> {
        switch (m_store->valueType(key, QLatin1String(name))) {
        case RegistryStore::ValueType::None:
            return std::nullopt;
        case RegistryStore::ValueType::Integer:
            return m_store->readInteger(key, QLatin1String(name));
        case RegistryStore::ValueType::String:
            break;
        }
        const QString text = m_store->readString(key, QLatin1String(name));
        bool ok = false;
        const int value = text.toInt(&ok, 10);
        if (!ok) {
            result.unreadable << text;
            return std::nullopt;
        }
        return value;
    };
    if (!m_store->keyExists(key))
        return result;
    result.background = dword(Values::AttributeBackground);
    result.foreground = dword(Values::AttributeForeground);
    result.style = dword(Values::AttributeStyle);
    return result;
}

void Settings::setAttribute(const char *highlighterKey, const QString &attribute, TColor background,
                            TColor foreground, int style)
{
    const QString key = Keys::highlighterAttribute(highlighterKey, attribute);
    m_store->writeInteger(key, QLatin1String(Values::AttributeBackground), background);
    m_store->writeInteger(key, QLatin1String(Values::AttributeForeground), foreground);
    m_store->writeInteger(key, QLatin1String(Values::AttributeStyle), style);
}
