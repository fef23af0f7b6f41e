/*
 * Scans folders for Hunspell file pairs and gives each a display name that tells it apart in a
 * list. find() works in passes: it collects the pairs, counts the dictionaries of each language,
 * names them, and adds the file's base name where names still clash. Each count is finished before
 * the names it concerns change, so all clashing entries get a suffix, not just the later ones. The
 * caller keeps the list, and byName() points into it.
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
    // A third part is left out, so "de_DE_frami" is looked up as "de_DE".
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
            const QString base = dic.completeBaseName();
            // completeBaseName() cuts only the last suffix, so "French.user.dic" gives
            // "French.user" and is skipped.
            if (base.endsWith(QLatin1String(".user")) || base.isEmpty() || seen.contains(base))
                continue;
            const QString aff = dir.filePath(base + ".aff");
            if (!QFileInfo(aff).isFile())
                continue;
            // Marked only once the pair is complete, so a .dic without its .aff does not hide a
            // full pair in a later folder.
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
        // Taken before a region is added, so fr_FR and fr_BE both keep the language "French".
        d.language = d.name;
        // With fr, fr_FR and fr_BE found the count is 3, and the names become "French (fr)",
        // "French (France)" and "French (Belgium)".
        if (perLanguage.value(d.name) > 1) {
            const bool hasRegion = d.locale.contains(u'_');
            d.name += hasRegion ? " (" + QLocale::territoryToString(locale.territory()) + u')'
                                : QStringLiteral(" (") + d.locale + u')';
        }
    }
    // Two files can still share a display name ("de_DE" and "de_DE_frami"): keep them apart.
    QHash<QString, int> uses;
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

const SpellDictionary *byName(const QList<SpellDictionary> &list, const QString &name)
{
    // The match is exact, including case. The pointer is valid only while the caller's list stays
    // unchanged.
    for (const SpellDictionary &d : list)
        if (d.name == name)
            return &d;
    return nullptr;
}

} // namespace SpellDictionaries
