#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The ini-like text format of the tag-assistance data files and of the JavaScript snippet files:
// "[name]" starts a section, every other line is an entry of the current section.
//  - lines are trimmed of spaces and control characters; empty lines and ";" lines are skipped;
//  - lines before the first section are ignored;
//  - in an entry holding "=", the spaces around the first "=" are removed;
//  - section names compare without regard to case, and the first of two equal names counts;
//  - a missing file reads as a file without sections.
class SectionedText
{
public:
    static SectionedText parse(const QByteArray &utf8);
    static SectionedText parseText(const QString &text);
    // Reads the file; a missing or unreadable file gives an empty text.
    static SectionedText read(const QString &path);

    bool hasSection(const QString &name) const;
    // The entries of a section in file order; empty when there is no such section.
    QStringList section(const QString &name) const;
    // The section names in file order, as first written.
    QStringList sectionNames() const { return m_names; }

private:
    QStringList m_names;
    QHash<QString, QStringList> m_sections; // keyed by the lower-case name
};
