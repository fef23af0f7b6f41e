/*
 * Parses ini-like text into sections held as lists of entry lines. read loads the bytes and hands
 * them to parse, which decodes them as UTF-8 for parseText, where one pass over the lines does the
 * work. Entries are stored under the lower-cased section name and the lookups lower-case their
 * argument the same way, while the names as written are kept apart in file order.
 */
#include "base/SectionedText.h"

#include <QFile>

namespace {

bool isBlank(QChar c) { return c.isSpace() || c.unicode() < 32 || c.unicode() == 127; }

QString trimmed(const QString &line)
{
    qsizetype start = 0, end = line.size();
    while (start < end && isBlank(line[start]))
        ++start;
    while (end > start && isBlank(line[end - 1]))
        --end;
    return line.mid(start, end - start);
}

// Only plain spaces go, not tabs, and a later "=" keeps its own: "a  = b = c" becomes "a=b = c".
QString withoutSpacesAroundEquals(const QString &entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    if (eq < 0)
        return entry;
    qsizetype left = eq, right = eq + 1;
    while (left > 0 && entry[left - 1] == u' ')
        --left;
    while (right < entry.size() && entry[right] == u' ')
        ++right;
    return entry.left(left) + u'=' + entry.mid(right);
}

} // namespace

SectionedText SectionedText::parse(const QByteArray &utf8)
{
    return parseText(QString::fromUtf8(utf8));
}

SectionedText SectionedText::parseText(const QString &whole)
{
    SectionedText text;
    QString current;       // the lower-case name of the section being read
    bool inSection = false;
    bool skipping = false; // inside a repeated section, whose entries do not count
    for (const QStringView raw : QStringView(whole).split(u'\n')) {
        // The trim also takes off the "\r" that splitting CRLF text at "\n" leaves behind.
        const QString line = trimmed(raw.toString());
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = trimmed(line.mid(1, line.size() - 2));
            const QString key = name.toLower();
            inSection = true;
            // A repeated header leaves current as it was, so skipping alone keeps its entries from
            // being added to another section.
            skipping = text.m_sections.contains(key);
            if (!skipping) {
                text.m_names.append(name);
                text.m_sections.insert(key, {});
                current = key;
            }
            continue;
        }
        if (inSection && !skipping)
            text.m_sections[current].append(withoutSpacesAroundEquals(line));
    }
    return text;
}

SectionedText SectionedText::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

bool SectionedText::hasSection(const QString &name) const
{
    return m_sections.contains(name.toLower());
}

QStringList SectionedText::section(const QString &name) const
{
    return m_sections.value(name.toLower());
}
