#pragma once

#include <QList>
#include <QString>

#include <optional>

class IniView;

// The correction pairs of auto-correction and the rules that apply them, without an editor.
//
// A pair matches a whole word (or words): the text to be replaced must not be preceded or
// followed by a letter, digit or underscore, so "teh" never touches "tehran". With IgnoreCase the
// match ignores case; with MaintainCase the replacement takes the case of the text it replaces
// (all upper case, or a capital first letter). Applying the list to a text runs the pairs one
// after the other over the whole text, each over the result of those before it, so pairs chain:
// with "a" -> "b" and "b" -> "c", "a" ends as "c".
class AutoCorrectList
{
public:
    struct Pair
    {
        QString original;
        QString correction;
        bool operator==(const Pair &) const = default;
    };

    const QList<Pair> &pairs() const { return m_pairs; }
    // False (and nothing added) when the text to be replaced or the replacement is empty: an
    // empty original would match everywhere.
    bool add(const QString &original, const QString &correction);
    bool replace(int index, const QString &original, const QString &correction);
    void remove(int index);
    void clear() { m_pairs.clear(); }

    bool enabled = true;
    bool ignoreCase = true;
    bool maintainCase = true;
    bool correctOnMouseDown = true;

    // The "auto" key: Count, Original<i>, Correction<i> and the four options. A pair is loaded
    // when one of its texts is non-empty; one whose original is empty never matches. A Count that
    // is not a whole number throws ConvertError once everything is loaded, with every pair the
    // key holds.
    void load(const IniView &ini);
    void save(IniView &ini) const;

    // Every pair over the whole text, in list order.
    QString applyAll(const QString &text) const;

    // Correction as you type: the pair whose original ends textBefore as a whole word, the first
    // in list order.
    struct Match
    {
        qsizetype length;     // characters of textBefore replaced
        QString replacement;  // with the case kept
    };
    std::optional<Match> matchAtEnd(const QString &textBefore) const;

    // The replacement in the case of the matched text.
    static QString keepCase(const QString &matched, const QString &correction);
    static bool isWordCharacter(QChar c);

private:
    QString replacementFor(const QString &matched, const QString &correction) const;

    QList<Pair> m_pairs;
};
