/*
 * Finds a document's project folder and lists the PHP files in it with their stamps, a stamp being
 * a file's modification time and size. list() walks the tree through listFolder(), which fills one
 * shared Listing and stops at kMaxFiles with truncated set.
 */
#include "phpintel/PhpProject.h"

#include <QDir>
#include <QFileInfo>

#include <dirent.h>
#include <sys/stat.h>

namespace {

void listFolder(const QString &folder, PhpProject::Listing &listing, bool recursive)
{
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    listing.folders.append(folder);
    QStringList subfolders;
    while (dirent *entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString path = folder + u'/' + name;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            // A link counts as what it points to, except that a link to a folder is not entered.
            struct stat info;
            if (lstat(QFile::encodeName(path).constData(), &info) != 0)
                continue;
            // lstat() does not follow the link, so it stays DT_LNK and goes on to the name test,
            // where stampOf() follows it and turns down what is no regular file.
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
        }
        if (type == DT_DIR) {
            if (recursive && !PhpProject::isSkippedFolder(name))
                subfolders.append(path);
        } else if (PhpProject::isPhpFile(name)) {
            if (listing.files.size() >= PhpProject::kMaxFiles) {
                listing.truncated = true;
                break;
            }
            // A dangling link holds no code.
            const PhpProject::Stamp stamp = PhpProject::stampOf(path);
            if (stamp.size >= 0)
                listing.files.insert(path, stamp);
        }
    }
    // Subfolders are entered after closedir(), so one directory handle is open at a time however
    // deep the tree.
    closedir(dir);
    for (const QString &sub : std::as_const(subfolders)) {
        if (listing.truncated)
            return;
        listFolder(sub, listing, true);
    }
}

} // namespace

namespace PhpProject {

// Climbs from the document's folder to the nearest one holding a marker: /srv/shop/src/a.php with
// /srv/shop/composer.json gives /srv/shop. Without a marker up to the root, the document's own
// folder is the project.
QString rootOf(const QString &documentPath)
{
    const QString start = QFileInfo(documentPath).absolutePath();
    QDir dir(start);
    for (;;) {
        for (const char *marker : {"composer.json", ".git", "wp-config.php"}) {
            if (QFileInfo::exists(dir.filePath(QLatin1String(marker))))
                return dir.absolutePath();
        }
        if (!dir.cdUp())
            return start;
    }
}

bool isPhpFile(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".php"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".inc"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".phtml"), Qt::CaseInsensitive);
}

bool isSkippedFolder(const QString &name)
{
    return name == QLatin1String(".git") || name == QLatin1String(".svn") || name == QLatin1String(".hg")
        || name == QLatin1String("node_modules");
}

// A time of 5 s and 20 ns gives 5000000020. A missing file or one that is not regular gives the
// default Stamp.
Stamp stampOf(const QString &file)
{
    struct stat info;
    if (stat(QFile::encodeName(file).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return Stamp();
    return Stamp{qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, qint64(info.st_size)};
}

Listing list(const QString &root)
{
    Listing listing;
    const QString folder = QDir::cleanPath(root);
    // The root, home and temporary folders are listed without their subfolders, which may hold far
    // more than one project.
    const bool wide = folder == QDir::rootPath() || folder == QDir::cleanPath(QDir::homePath())
                   || folder == QDir::cleanPath(QDir::tempPath());
    listFolder(folder, listing, !wide);
    return listing;
}

} // namespace PhpProject
