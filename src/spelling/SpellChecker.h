#pragma once

#include "base/SharedFile.h"
#include "settings/SpellDictionaries.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

class Hunspell;
class QThread;

// The spell checker over Hunspell: the dictionaries found, the one loaded, the user's own words
// (language + ".user.dic") and the skip list (dictionary name + "skiplist.dic"), both kept in the
// user data folder's "spell" folder. Loading a dictionary takes a while (a tenth of a second for
// English, more for big ones), so it runs on a thread of its own; the checker answers "correct"
// for everything until it is loaded. Both lists are shared with the other running instances: a
// save merges in the words another one saved since (SharedFile), and they count here too.
class SpellChecker : public QObject
{
    Q_OBJECT

public:
    explicit SpellChecker(QObject *parent = nullptr);
    ~SpellChecker() override;

    // Finds the dictionaries of folders; userFolder holds the user dictionaries and skip lists.
    void setFolders(const QStringList &folders, const QString &userFolder);
    const QList<SpellDictionary> &dictionaries() const { return m_dictionaries; }
    QStringList dictionaryNames() const;

    // Starts loading the dictionary of that display name; a name that is not listed is refused
    // (false) and changes nothing. Loading the dictionary already loaded or being loaded does
    // nothing.
    bool load(const QString &name);
    // Waits until a load started by load() has finished (or failed).
    void waitLoaded();
    bool isLoading() const { return m_job != nullptr; }
    bool isLoaded() const { return m_hunspell != nullptr; }
    // The dictionary loaded, or being loaded when a load is running.
    QString dictionaryName() const;
    // The loaded dictionary's language ("English", "French").
    QString language() const { return m_language; }

    // Word characters: letters and digits of any script with their combining marks, "-" and the
    // apostrophes ' ` and ´. With a French dictionary the apostrophe (') delimits words instead, so
    // that an elided form such as l'eau is two words.
    bool isWordChar(char32_t c) const;
    bool apostropheDelimits() const;
    // The word part of a candidate: without the apostrophes and hyphens at its ends (quotes around
    // a word, dashes), which are not part of any dictionary word.
    static QString stripEnds(const QString &word, int *offset = nullptr);
    // The characters stripEnds takes away: the apostrophes and the hyphen.
    static bool isEndMark(char32_t c);

    // True when the word counts as correct: empty after trimming, a single letter, containing a
    // digit, in the skip list, in the user dictionary, or accepted by the dictionary (and when no
    // dictionary is loaded).
    bool check(const QString &word);
    // Candidate spellings, in the dictionary's order, in the word's case pattern (all upper case,
    // or first letter upper case). Never called from the periodic tick: a suggestion for a long
    // misspelt word can take a tenth of a second.
    QStringList suggestions(const QString &word);

    // Adds the word's lower-case form to the user dictionary and saves it. The word counts as
    // correct from now on even when saving fails; the failure is thrown as AppError.
    void addToUserDictionary(const QString &word);
    // Adds the word's lower-case form to the skip list (for the rest of the run) and saves the
    // list; a failure to save is thrown as AppError.
    void addToSkipList(const QString &word);
    bool isSkipped(const QString &word) const;
    QStringList skipList() const;
    QString userDictionaryPath() const;
    QString skipListPath() const;

signals:
    // A dictionary finished loading; what counted as correct may have changed.
    void dictionaryLoaded(const QString &name);
    // Loading a dictionary failed; the message is for the user.
    void loadFailed(const QString &message);
    // The user dictionary or the skip list gained a word.
    void wordsChanged();

private:
    struct LoadJob;
    void finishLoad(std::shared_ptr<LoadJob> job);
    bool dictionaryAccepts(const QString &word);
    std::string encode(const QString &word, bool *ok) const;
    QString decode(const std::string &word) const;
    // Saves words into file, merged with what another instance saved there; returns the words the
    // file now holds.
    QStringList saveWords(SharedFile &file, QStringList words);
    void takeUserWords(const QStringList &words);

    QList<SpellDictionary> m_dictionaries;
    QString m_userFolder;
    std::unique_ptr<Hunspell> m_hunspell;
    QString m_encoding;        // the dictionary's, as its .aff names it
    QString m_name;            // of the loaded dictionary
    QString m_language;
    QString m_locale;
    QSet<QString> m_userWords; // lower case
    QStringList m_userOrder;   // as saved
    QSet<QString> m_skip;      // lower case
    QStringList m_skipOrder;
    SharedFile m_userFile;
    SharedFile m_skipFile;
    QHash<QString, bool> m_cache;
    std::shared_ptr<LoadJob> m_job;
    QThread *m_thread = nullptr;
};
