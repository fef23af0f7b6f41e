#pragma once

#include <QString>
#include <QStringList>

// One folder of the snippet library ("js" with its .vtj files, "PHP" with its .vtp files), looked
// up in the user data folder first and then in the application folder, so the user's own snippets
// join the installed ones and one of the same file name takes the installed one's place.
class SnippetLibrary
{
public:
    SnippetLibrary(const QString &folder, const QString &suffix, const QStringList &roots);

    // The item caption of a file: its name up to, not including, the first ".".
    static QString captionOf(const QString &fileName);
    // One caption per snippet file, sorted by file name without regard to case.
    QStringList captions() const;
    // The file a caption's click reads (caption + "." + suffix in the first root holding it), or
    // an empty text when there is none.
    QString pathOf(const QString &caption) const;

    // The text of a section of a sectioned snippet file: each line followed by CR LF.
    static QString sectionText(const QStringList &lines);

private:
    QString m_folder;
    QString m_suffix;
    QStringList m_roots;
};
