/*
 * Pairs up Hunspell .dic and .aff files from an ordered list of folders, names them for display
 * and picks the one to use. find() works in passes: it collects the pairs, counts how many share a
 * language, builds the names from those counts and sorts last, since a name is final only when all
 * pairs are known. choose() works on such a list and returns a display name, which byName() turns
 * back into an entry.
 */
#include "settings/SpellDictionaries.h"

#include "base/UserData.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

namespace SpellDictionaries {

QStringList folders(const QString &appDir)
{
    return {appDir + "/spell", UserData::dir() + "/spell", QStringLiteral("/usr/share/hunspell")};
}

namespace {

QString upperFirst(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

// The locale of a base name such as "en_US", "fr" or "de_DE_frami", or C when it names none.
QLocale localeOf(const QString &base)
{
    const QStringList parts = base.split(u'_');
    // Only language and region are looked up, so "de_DE_frami" is treated as "de_DE".
    const QString code = parts.size() >= 2 ? parts[0] + u'_' + parts[1] : parts[0];
    const QLocale locale(code);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return QLocale::c();
    // QLocale falls back to the system locale for codes it does not know.
    if (QLocale::languageToCode(locale.language()) != parts[0].toLower())
        return QLocale::c();
    return locale;
}

} // namespace

QList<SpellDictionary> find(const QStringList &folderList)
{
    QList<SpellDictionary> found;
    QSet<QString> seen;
    for (const QString &folder : folderList) {
        const QDir dir(folder);
        const auto entries = dir.entryInfoList({QStringLiteral("*.dic")}, QDir::Files | QDir::Readable,
                                               QDir::Name);
        for (const QFileInfo &dic : entries) {
            // Only the last suffix is cut, so "French.user.dic" gives "French.user", which the
            // next test recognises as a word list.
            const QString base = dic.completeBaseName();
            if (base.endsWith(QLatin1String(".user")) || base.isEmpty() || seen.contains(base))
                continue;
            const QString aff = dir.filePath(base + ".aff");
            if (!QFileInfo(aff).isFile())
                continue;
            // Marked as seen only once the .aff is found, so a lone .dic in an early folder does
            // not hide a complete pair of the same name in a later one.
            seen.insert(base);
            found.append({QString(), base, aff, dic.filePath()});
        }
    }
    QHash<QString, int> perLanguage;
    for (const SpellDictionary &d : found) {
        const QLocale locale = localeOf(d.locale);
        if (locale.language() != QLocale::C)
            ++perLanguage[QLocale::languageToString(locale.language())];
    }
    for (SpellDictionary &d : found) {
        const QLocale locale = localeOf(d.locale);
        if (locale.language() == QLocale::C) {
            d.name = upperFirst(d.locale);
            d.language = d.name;
            continue;
        }
        d.name = upperFirst(QLocale::languageToString(locale.language()));
        d.language = d.name;
        // d.name still holds the bare language name here, which is the key of the counts. A lone
        // fr_FR stays "French"; beside fr_BE it becomes "French (France)", and a plain "fr"
        // becomes "French (fr)".
        if (perLanguage.value(d.name) > 1) {
            const bool hasRegion = d.locale.contains(u'_');
            d.name += hasRegion ? " (" + QLocale::territoryToString(locale.territory()) + u')'
                                : QStringLiteral(" (") + d.locale + u')';
        }
    }
    // Two files can still share a display name ("de_DE" and "de_DE_frami"): keep them apart.
    QHash<QString, int> uses;
    // Counting ends before any name changes, so both files get a suffix: "German (Germany)
    // [de_DE]" and "German (Germany) [de_DE_frami]".
    for (const SpellDictionary &d : found)
        ++uses[d.name];
    for (SpellDictionary &d : found)
        if (uses.value(d.name) > 1)
            d.name += " [" + d.locale + u']';
    std::sort(found.begin(), found.end(), [](const SpellDictionary &a, const SpellDictionary &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return found;
}

// The match is exact, case included. The result points into the list and is valid only while that
// list lives unchanged.
const SpellDictionary *byName(const QList<SpellDictionary> &list, const QString &name)
{
    for (const SpellDictionary &d : list)
        if (d.name == name)
            return &d;
    return nullptr;
}

namespace {

// "fr_FR" of "fr_FR.UTF-8" or "de_AT@euro"; empty for C, POSIX and nothing.
QString userLocale()
{
    // The first variable that is not empty decides alone: with LC_ALL=C and LANG=fr_FR.UTF-8 the
    // result is empty, and choose() goes on to English.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty())
            continue;
        const QString name = value.section(u'.', 0, 0).section(u'@', 0, 0);
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            return QString();
        return name;
    }
    return QString();
}

} // namespace

QString choose(const QList<SpellDictionary> &list, const QString &stored)
{
    if (byName(list, stored))
        return stored;
    const auto withLocale = [&](const QString &locale) -> const SpellDictionary * {
        for (const SpellDictionary &d : list)
            if (d.locale.compare(locale, Qt::CaseInsensitive) == 0)
                return &d;
        return nullptr;
    };
    // Compares only the part before the first underscore and takes the first hit, so the order of
    // the list decides between regions.
    const auto ofLanguage = [&](const QString &language) -> const SpellDictionary * {
        for (const SpellDictionary &d : list)
            if (d.locale.section(u'_', 0, 0).compare(language, Qt::CaseInsensitive) == 0)
                return &d;
        return nullptr;
    };
    const QString locale = userLocale();
    const QString language = locale.section(u'_', 0, 0);
    if (!language.isEmpty()) {
        // QLocale falls back to the system locale for a code it does not know.
        const QLocale main(language);
        const QString mainLocale = QLocale::languageToCode(main.language()) == language.toLower() ? main.name() : locale;
        // The candidates run from the closest match to the loosest, and the first one found wins.
        // For de_AT they are de_AT, de_DE, plain de and then the first entry whose language is de.
        for (const SpellDictionary *d : {withLocale(locale), withLocale(mainLocale), withLocale(language), ofLanguage(language)})
            if (d)
                return d->name;
    }
    if (const SpellDictionary *d = withLocale(QStringLiteral("en_US")))
        return d->name;
    if (const SpellDictionary *d = ofLanguage(QStringLiteral("en")))
        return d->name;
    // Reached when neither the user's language nor English is there; the empty list needs its own
    // case because first() requires an element.
    return list.isEmpty() ? QString() : list.first().name;
}

} // namespace SpellDictionaries
