/*
 * Finds snippet files under a list of root folders and turns them into captions, and captions back
 * into paths. captions() gathers the file names of the roots, and pathOf() later walks the same
 * roots in the same order and stops at the first file it finds, so the order of the roots decides
 * which of two files with one name is read. Nothing is cached: each call looks at the disk again.
 */
#include "toolpanel/SnippetLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

SnippetLibrary::SnippetLibrary(const QString &folder, const QString &suffix, const QStringList &roots)
    : m_folder(folder), m_suffix(suffix), m_roots(roots)
{
}

QString SnippetLibrary::captionOf(const QString &fileName)
{
    return fileName.left(fileName.indexOf(QLatin1Char('.')));
}

QStringList SnippetLibrary::captions() const
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &root : m_roots) {
        if (root.isEmpty())
            continue;
        const QDir dir(root + QLatin1Char('/') + m_folder);
        // The mask is matched without regard to case, as the file list of the design did ("A.VTJ").
        const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.") + m_suffix},
                                                      QDir::Files | QDir::Readable, QDir::NoSort);
        for (const QFileInfo &file : files) {
            // The key is the name with its suffix, so "a.vtj" in two roots gives one caption.
            if (!seen.contains(file.fileName())) {
                seen.insert(file.fileName());
                names << file.fileName();
            }
        }
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // Names that differ only in case fall back to the exact comparison, which keeps their
        // order fixed: "A.vtj" comes before "a.vtj".
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    QStringList result;
    for (const QString &name : names)
        result << captionOf(name);
    return result;
}

QString SnippetLibrary::pathOf(const QString &caption) const
{
    for (const QString &root : m_roots) {
        if (root.isEmpty())
            continue;
        const QString path = root + QLatin1Char('/') + m_folder + QLatin1Char('/') + caption + QLatin1Char('.') + m_suffix;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString SnippetLibrary::sectionText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}
