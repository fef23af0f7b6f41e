#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class Editor;

// The abbreviation list (SynAC.txt): a line holding the abbreviation, then one or more lines that
// begin with "=", each the text of one line of the expansion after the "=". An entry ends at an
// empty line or at a line not beginning with "=". Abbreviations compare without regard to case;
// of two equal ones the first counts.
class Abbreviations
{
public:
    static Abbreviations parse(const QByteArray &text);
    // A missing or unreadable file gives an empty list.
    static Abbreviations read(const QString &path);
    // The user's own list (in the user data folder), made from the installed one (in appDir)
    // when there is none yet; its path.
    static QString userCopy(const QString &appDir);

    int size() const { return int(m_entries.size()); }
    // The expansion lines of an abbreviation; null when it is not listed.
    const QStringList *find(const QString &abbreviation) const;

    // Shift+Space: the word before the caret (back to a space, a control character or one of
    // "()[].") is replaced by its expansion, the later lines indented to the word's column (tabs
    // and spaces when the editor indents with tabs); the caret goes to the last "|", which is
    // removed. One undo step. False, and nothing changed, when the word is not listed.
    bool expand(Editor &editor) const;

private:
    QHash<QString, QStringList> m_entries;  // keyed by the upper-case abbreviation
};
