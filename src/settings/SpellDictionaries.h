#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The Hunspell dictionaries the program can offer: a dictionary is a pair X.aff + X.dic in one of
// the dictionary folders. Its display name is the English name of X's language ("French" for
// fr_FR), with the region added when two dictionaries share a language ("French (Belgium)"), and
// the file's base name, first letter in upper case, when X is not a known locale.
struct SpellDictionary
{
    QString name;    // as listed in the preferences and stored under "Dic"
    QString locale;  // the file's base name, "en_US"
    QString affPath;
    QString dicPath;
    // The English name of the locale's language ("French" for fr_BE and fr_FR), or the display
    // name for a base name that is no locale: what the apostrophe rule compares and what names
    // the user dictionary shared by the regions of a language.
    QString language;
    bool operator==(const SpellDictionary &) const = default;
};

namespace SpellDictionaries {

// appDir + "/spell", then the user data folder's "spell", then /usr/share/hunspell.
QStringList folders(const QString &appDir);
// Every dictionary of the folders; of two with the same base name the first folder's wins. The
// list is sorted by display name without regard to case. The ".user" word lists are not
// dictionaries.
QList<SpellDictionary> find(const QStringList &folders);
// The dictionary of that display name, or nullptr: only a listed name selects a dictionary, so a
// stored value can never point at a file elsewhere.
const SpellDictionary *byName(const QList<SpellDictionary> &list, const QString &name);
// The dictionary to use: the stored name when it is listed; otherwise the one of the user's
// locale (the first of LC_ALL, LC_MESSAGES and LANG that is set, as "fr_FR.UTF-8"), else the
// language's main one (de_DE for de_AT), else another of its language, else English (en_US
// first), else the first; empty for an empty list.
QString choose(const QList<SpellDictionary> &list, const QString &stored);

} // namespace SpellDictionaries
