#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include "base/ProjectNames.h"
#include "base/SectionedText.h"

// A list's items: what it shows (with display commands) and, at the same index, what it inserts.
struct ProposalItems
{
    QStringList display;
    QStringList insert;
    int size() const { return int(std::min(display.size(), insert.size())); }
};

// The data of the completion aids. The function list and the parameter hints come from
// data/functions_lite.dat (names), data/functions_full.dat (signatures, line i for name i) and
// data/variables.dat; a missing or short file gives a shorter list, never a mismatched one.
class CompletionLists
{
public:
    // LoadCP: reads the three files from folder (the user's copy of a file first, see UserData).
    void LoadCP(const QString &appDir);

    // The function and variable list.
    const ProposalItems &functions() const { return m_functions; }
    // The function list followed by the project's names (kept while names' generation stays).
    const ProposalItems &functionsWith(const ProjectNames &names) const;
    // A list of the project's names, each shown with its kind and signature.
    static ProposalItems projectItems(const QList<ProjectNames::Name> &names);
    // The tag list: the built-in tags, then "<?".
    static const ProposalItems &tags();
    // The index of a function name (any case) in FunctionNames, or -1.
    int functionIndex(const QString &name) const;
    const QStringList &FunctionNames() const { return m_functionNames; }
    // The parameter texts, as many as FunctionNames.
    const QStringList &FunctionParams() const { return m_functionParams; }

    // The attribute list of a tag from withintags.dat and withintagsinsert.dat (re-read when the
    // files change); an empty list when either has no section for the tag.
    ProposalItems attributes(const QString &appDir, const QString &tag);
    // Whether dbltag.dat lists the tag (any case), read afresh.
    static bool IsDoubleTag(const QString &appDir, const QString &tag);

    static QString dataFile(const QString &appDir, const QString &name);

private:
    struct CachedFile
    {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        SectionedText text;
    };
    const SectionedText &cached(CachedFile &file, const QString &path);

    ProposalItems m_functions;
    QStringList m_functionNames;
    QStringList m_functionParams;
    QHash<QString, int> m_functionIndex;  // upper-case name -> first index
    mutable ProposalItems m_withProject;
    mutable quint64 m_projectGeneration = 0;
    mutable const ProjectNames *m_projectNames = nullptr;
    CachedFile m_withinTags;
    CachedFile m_withinTagsInsert;
};
