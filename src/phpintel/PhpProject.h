#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What a PHP project is on the disk: its folder and the files that are indexed.
namespace PhpProject {

// The nearest folder at or above the document's folder that holds composer.json, .git or
// wp-config.php; the document's folder when none does. Absolute, without links resolved.
QString rootOf(const QString &documentPath);

// A file of PHP code by its name: .php, .inc or .phtml (any case).
bool isPhpFile(const QString &fileName);

// What tells a changed file from the one indexed.
struct Stamp
{
    qint64 mtimeNs = 0;
    qint64 size = -1;
    bool operator==(const Stamp &other) const = default;
};
// -1 size for a file that cannot be read.
Stamp stampOf(const QString &file);

// The PHP files under root and the folders holding them. Folders of version control and
// node_modules are left out, and links to folders are not followed (they may loop); at most
// kMaxFiles files, truncated set past that. The root folder, the home folder and the temporary
// folder are no project's tree: a document there without a project has only its neighbours.
struct Listing
{
    QHash<QString, Stamp> files;
    QStringList folders;
    bool truncated = false;
};
constexpr int kMaxFiles = 50000;
Listing list(const QString &root);
// A folder seen by list() (a new one under the project, or one it skipped).
bool isSkippedFolder(const QString &name);

} // namespace PhpProject
