/*
 * Stores the correction pairs, reads and writes them as settings, and applies them either
 * throughout a text or only at its end. Both ways share the same whole-word test and the same case
 * handling, so the options act alike in each. List order matters: over a whole text every pair
 * gets its turn, while at the end of a text the first pair that fits wins.
 */
#include "prefs/AutoCorrectList.h"

#include "base/AppError.h"
#include "settings/IniView.h"
#include "settings/SettingsKeys.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// An edge is good at the end of the text or when either side of it is not a word character. An
// original that begins or ends with punctuation is therefore free on that side: "(c)" matches
// inside "a(c)b". The length must be at least 1 and the range inside the text; the callers skip
// empty originals.
bool wholeWordAt(const QString &text, qsizetype from, qsizetype length)
{
    const bool startsOk = from == 0 || !AutoCorrectList::isWordCharacter(text.at(from - 1))
                          || !AutoCorrectList::isWordCharacter(text.at(from));
    const qsizetype end = from + length;
    const bool endsOk = end >= text.size() || !AutoCorrectList::isWordCharacter(text.at(end))
                        || !AutoCorrectList::isWordCharacter(text.at(end - 1));
    return startsOk && endsOk;
}

// A missing value takes its default from the definition's text, where "1" means on, and not from
// the member initialisers.
bool flag(const IniView &ini, const ValueDef &def)
{
    return ini.readBool(QLatin1String(def.name), QLatin1String(def.defaultText) == QLatin1String("1"));
}

} // namespace

bool AutoCorrectList::isWordCharacter(QChar c)
{
    // Combining marks count, so "cafe" followed by a separate accent is not taken for the whole
    // word "cafe".
    return c.isLetterOrNumber() || c == u'_' || c.isMark();
}

bool AutoCorrectList::add(const QString &original, const QString &correction)
{
    if (original.isEmpty() || correction.isEmpty())
        return false;
    // Duplicates are not refused. With two pairs for one original, matchAtEnd uses the earlier.
    m_pairs.append({original, correction});
    return true;
}

bool AutoCorrectList::replace(int index, const QString &original, const QString &correction)
{
    if (index < 0 || index >= m_pairs.size() || original.isEmpty() || correction.isEmpty())
        return false;
    m_pairs[index] = {original, correction};
    return true;
}

void AutoCorrectList::remove(int index)
{
    if (index >= 0 && index < m_pairs.size())
        m_pairs.removeAt(index);
}

void AutoCorrectList::load(const IniView &ini)
{
    m_pairs.clear();
    const QString countName = QLatin1String(Values::AutoCount.name);
    constexpr int kUnreadable = std::numeric_limits<int>::min();
    const int count = ini.readInteger(countName, 0);
    // Text that does not convert gives back the default, and 0 could also be a real count. Reading
    // again with a default no real count would have tells them apart: "abc" gives 0, then
    // kUnreadable. A missing Count is valid and means no pairs; a negative one is treated as
    // unreadable.
    const bool countConverts = !ini.valueExists(countName)
                               || (ini.readInteger(countName, kUnreadable) != kUnreadable && count >= 0);
    QList<int> indexes;
    if (countConverts) {
        for (int i = 0; i < count; ++i)
            indexes << i;
    } else {
        // A count that does not convert would hide every pair, and the next save would store the
        // empty list: every pair the key holds is read instead.
        static const QRegularExpression pairName(QStringLiteral("^(?:Original|Correction)(\\d+)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        for (const QString &name : ini.valueNames()) {
            const QRegularExpressionMatch match = pairName.match(name);
            bool ok = false;
            const int i = match.hasMatch() ? match.captured(1).toInt(&ok) : -1;
            // Original3 and Correction3 both yield 3, which is kept once. Digits too large for an
            // int fail to convert and are skipped.
            if (ok && !indexes.contains(i))
                indexes << i;
        }
        // Sorted as numbers, 2 before 10, because the order of the pairs decides which applies
        // first.
        std::sort(indexes.begin(), indexes.end());
    }
    for (const int i : std::as_const(indexes)) {
        const QString original = ini.readString(Values::autoOriginal(i), QString());
        const QString correction = ini.readString(Values::autoCorrection(i), QString());
        // Appended directly, since add() would refuse a pair with one empty side. Skipped numbers
        // close up, so a pair's index in the list can differ from its number in the settings.
        if (!original.isEmpty() || !correction.isEmpty())
            m_pairs.append({original, correction});
    }
    enabled = flag(ini, Values::AutoEnabled);
    ignoreCase = flag(ini, Values::AutoIgnoreCase);
    maintainCase = flag(ini, Values::AutoMaintainCase);
    correctOnMouseDown = flag(ini, Values::AutoCorrectOnMouseDown);
    if (!countConverts)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(ini.readString(countName, QString())));
}

void AutoCorrectList::save(IniView &ini) const
{
    ini.writeInteger(QLatin1String(Values::AutoCount.name), int(m_pairs.size()));
    // Numbers the pairs from 0 without gaps, as load's loop up to Count expects.
    for (int i = 0; i < m_pairs.size(); ++i) {
        ini.writeString(Values::autoOriginal(i), m_pairs[i].original);
        ini.writeString(Values::autoCorrection(i), m_pairs[i].correction);
    }
    ini.writeBool(QLatin1String(Values::AutoEnabled.name), enabled);
    ini.writeBool(QLatin1String(Values::AutoIgnoreCase.name), ignoreCase);
    ini.writeBool(QLatin1String(Values::AutoMaintainCase.name), maintainCase);
    ini.writeBool(QLatin1String(Values::AutoCorrectOnMouseDown.name), correctOnMouseDown);
}

// With the correction "the", "TEH" gives "THE" and "Teh" gives "The". For "teh" the correction is
// returned exactly as written, capitals included.
QString AutoCorrectList::keepCase(const QString &matched, const QString &correction)
{
    bool anyLetter = false;
    bool allUpper = true;
    for (QChar c : matched) {
        if (c.isLetter()) {
            anyLetter = true;
            allUpper = allUpper && c.isUpper();
        }
    }
    // Also protects the lookup further down, which needs a first letter to exist.
    if (!anyLetter)
        return correction;
    // One capital letter alone ("I") says nothing about the rest of the word.
    qsizetype letters = 0;
    for (QChar c : matched)
        letters += c.isLetter() ? 1 : 0;
    // A lone capital falls through to the first-letter rule: "I" with the correction "it is" gives
    // "It is", not "IT IS".
    if (allUpper && letters > 1)
        return correction.toUpper();
    const qsizetype first = std::find_if(matched.cbegin(), matched.cend(), [](QChar c) { return c.isLetter(); })
                            - matched.cbegin();
    if (matched.at(first).isUpper()) {
        QString result = correction;
        // Looks for the first letter, not the first character, so "(the)" becomes "(The)". A
        // correction without letters stays as it is.
        const qsizetype at = std::find_if(result.cbegin(), result.cend(), [](QChar c) { return c.isLetter(); })
                             - result.cbegin();
        if (at < result.size())
            result.replace(at, 1, result.at(at).toUpper());
        return result;
    }
    return correction;
}

QString AutoCorrectList::replacementFor(const QString &matched, const QString &correction) const
{
    return maintainCase ? keepCase(matched, correction) : correction;
}

QString AutoCorrectList::applyAll(const QString &text) const
{
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result = text;
    for (const Pair &pair : m_pairs) {
        if (pair.original.isEmpty())
            continue;
        QString next;
        qsizetype from = 0;
        // The search goes on at from, while copied marks how much of result is already in next.
        // Between them lies text that was passed over and still has to be copied.
        qsizetype copied = 0;
        for (;;) {
            const qsizetype at = result.indexOf(pair.original, from, cs);
            if (at < 0)
                break;
            if (!wholeWordAt(result, at, pair.original.size())) {
                // Moves on by one character, not by the whole hit, because a good match may
                // overlap the rejected one. With the original "a a" in "xa a a", the hit at 1
                // fails on the "x" and the one at 3 is valid.
                from = at + 1;
                continue;
            }
            next += QStringView(result).mid(copied, at - copied);
            next += replacementFor(result.mid(at, pair.original.size()), pair.correction);
            // Continues behind the original in the old text, so a pair never sees its own output:
            // "a" to "a a" ends after one pass.
            copied = from = at + pair.original.size();
        }
        // An original has at least one character, so 0 means no replacement was made; next is then
        // empty and must not overwrite result.
        if (copied > 0) {
            next += QStringView(result).mid(copied);
            result = next;
        }
    }
    return result;
}

// The text must reach at least one character further back than the original, unless a line or the
// text starts there. Given only "teh" out of "xteh", the start would pass as a word start.
std::optional<AutoCorrectList::Match> AutoCorrectList::matchAtEnd(const QString &textBefore) const
{
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const Pair &pair : m_pairs) {
        const qsizetype n = pair.original.size();
        if (n == 0 || n > textBefore.size() || !textBefore.endsWith(pair.original, cs))
            continue;
        const qsizetype at = textBefore.size() - n;
        if (!wholeWordAt(textBefore, at, n))
            continue;
        // For "say Teh" and the pair "teh" to "the", n is 3 and at is 4; the match has length 3
        // and, with the case kept, the replacement "The".
        return Match{n, replacementFor(textBefore.mid(at), pair.correction)};
    }
    return std::nullopt;
}
