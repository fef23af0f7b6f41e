/*
 * Finds and sets the desktop's default application for the listed kinds of file by reading and
 * editing mimeapps.list files as plain text. A lookup walks the list files in order, parses each
 * one's default group and takes the first named application that has a desktop file on disk.
 * Setting first makes sure the program's own desktop file exists, then reads the user's list,
 * works out the new text in memory and writes it only when it differs. Nothing read from the files
 * is kept between calls, so each lookup sees them as they are at that moment.
 */
#include "prefs/FileTypes.h"

#include "base/AppError.h"
#include "base/SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// Outside any namespace, as Q_INIT_RESOURCE requires: the resource lives in a static library.
static void initDesktopEntryResource()
{
    Q_INIT_RESOURCE(DesktopEntry);
}

namespace {

const QByteArray kGroup = "[Default Applications]";

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// A variable that is set but empty counts as unset, as the XDG base directory rules ask; the same
// holds in dataHome and dirs.
QString configHome()
{
    const QString home = env("XDG_CONFIG_HOME");
    return home.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : home;
}

QString dataHome()
{
    const QString home = env("XDG_DATA_HOME");
    return home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home;
}

QStringList dirs(const char *name, const QString &fallback)
{
    QStringList list = env(name).split(u':', Qt::SkipEmptyParts);
    return list.isEmpty() ? fallback.split(u':') : list;
}

// Lower-cased names of the current desktop, for the desktop-specific lists.
QStringList desktops()
{
    QStringList names;
    for (const QString &name : env("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        names << name.toLower();
    return names;
}

// The desktop-specific lists come before the general one, so they win in a lookup. With
// XDG_CURRENT_DESKTOP "One:Two" the order is one-mimeapps.list, two-mimeapps.list, mimeapps.list.
QStringList listsIn(const QString &folder)
{
    QStringList files;
    for (const QString &desktop : desktops())
        files << folder + u'/' + desktop + QStringLiteral("-mimeapps.list");
    files << folder + QStringLiteral("/mimeapps.list");
    return files;
}

// The entries of key in the [Default Applications] group of a mimeapps.list text.
std::optional<QStringList> defaultsIn(const QByteArray &text, const QString &mimeType)
{
    // Gives nullopt when the key is absent and an empty list when it has no value ("text/html=");
    // defaultApplication goes on to the next file in both cases. The first line with the key
    // decides.
    bool inGroup = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Any other header ends the group, so the same key under another group is not taken
            // for a default.
            inGroup = line == kGroup;
            continue;
        }
        if (!inGroup || line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || QString::fromUtf8(line.left(eq).trimmed()) != mimeType)
            continue;
        QStringList entries;
        // The usual closing ';' leaves an empty last piece, which is dropped here.
        for (const QByteArray &entry : line.mid(eq + 1).split(';')) {
            if (!entry.trimmed().isEmpty())
                entries << QString::fromUtf8(entry.trimmed());
        }
        return entries;
    }
    return std::nullopt;
}

bool installed(const QString &desktopId)
{
    // A desktop id "a-b.desktop" may also be the file "a/b.desktop".
    const QString nested = QString(desktopId).replace(u'-', u'/');
    for (const QString &folder : FileTypes::applicationFolders()) {
        if (QFileInfo::exists(folder + u'/' + desktopId) || QFileInfo::exists(folder + u'/' + nested))
            return true;
    }
    return false;
}

} // namespace

namespace FileTypes {

const QList<Type> &types()
{
    // isDefault looks at the first MIME type alone, so each entry needs at least one. makeDefault
    // sets all of them: for JavaScript both names are written, but the box follows
    // "application/javascript".
    static const QList<Type> list = {
        {"phpfile", "PHP Files", {"php", "php3", "php4"}, {"application/x-php"}},
        {"HTMLFILE", "HTML Files", {"html", "htm"}, {"text/html"}},
        {"txtfile", "Txt Files", {"txt"}, {"text/plain"}},
        {"sqlfile", "SQL Files", {"sql"}, {"application/sql"}},
        {"jsfile", "JavaScript Files", {"js"}, {"application/javascript", "text/javascript"}},
        {"CSSFile", "CSS Files", {"css"}, {"text/css"}},
        {"xmlfile", "XML Files", {"xml"}, {"application/xml"}},
    };
    return list;
}

QString desktopId()
{
    return QStringLiteral("veltrano.desktop");
}

QString userMimeAppsPath()
{
    return configHome() + QStringLiteral("/mimeapps.list");
}

QStringList mimeAppsFiles()
{
    QStringList files = listsIn(configHome());
    for (const QString &dir : dirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")))
        files << listsIn(dir);
    files << listsIn(dataHome() + QStringLiteral("/applications"));
    for (const QString &dir : dirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
        files << listsIn(dir + QStringLiteral("/applications"));
    return files;
}

QStringList applicationFolders()
{
    QStringList folders{dataHome() + QStringLiteral("/applications")};
    for (const QString &dir : dirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
        folders << dir + QStringLiteral("/applications");
    return folders;
}

QString defaultApplication(const QString &mimeType)
{
    // A list that cannot be opened is passed over, since many of these paths normally do not
    // exist. An entry whose desktop file is gone is skipped too, and when a file names only such
    // entries the search moves on to the next file.
    for (const QString &path : mimeAppsFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const std::optional<QStringList> entries = defaultsIn(file.readAll(), mimeType);
        if (!entries)
            continue;
        for (const QString &entry : *entries) {
            if (installed(entry))
                return entry;
        }
    }
    return QString();
}

bool isDefault(const Type &type)
{
    return defaultApplication(type.mimeTypes.constFirst()) == desktopId();
}

// Works on lines and joins them again, so untouched lines keep their bytes. For
// "text/html=a.desktop;" and the id "v.desktop" the line becomes "text/html=v.desktop;a.desktop;".
QByteArray withDefault(const QByteArray &text, const QStringList &mimeTypes, const QString &desktopId)
{
    QList<QByteArray> lines = text.split('\n');
    // A final line break leaves an empty last piece: it is not a line.
    const bool endsWithBreak = text.isEmpty() || text.endsWith('\n');
    if (endsWithBreak)
        lines.removeLast();
    const QByteArray lastLine = lines.isEmpty() ? QByteArray() : lines.constLast();
    const QByteArray id = desktopId.toUtf8();
    // Puts the id in front and drops its earlier mention, so setting the same default again does
    // not make the list grow.
    auto valueFor = [&](const QByteArray &old) {
        QByteArray value = id + ';';
        for (const QByteArray &entry : old.split(';')) {
            const QByteArray e = entry.trimmed();
            if (!e.isEmpty() && e != id)
                value += e + ';';
        }
        return value;
    };
    qsizetype group = -1;
    for (qsizetype i = 0; i < lines.size() && group < 0; ++i) {
        if (lines[i].trimmed() == kGroup)
            group = i;
    }
    // Without the group, its header goes at the end, after a blank line unless the text is empty
    // or already ends in one. From here on lines holds at least the header.
    if (group < 0) {
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
            lines << QByteArray();
        lines << kGroup;
        group = lines.size() - 1;
    }
    for (const QString &type : mimeTypes) {
        const QByteArray key = type.toUtf8();
        // A new key goes right after this line, so blank lines before the next group stay below
        // it. With the header at 0, a key at 1, a blank at 2 and another group at 3, the new line
        // is inserted at 2.
        qsizetype last = group;   // the group's last line that is not blank
        bool done = false;
        for (qsizetype i = group + 1; i < lines.size() && !lines[i].trimmed().startsWith('['); ++i) {
            const QByteArray line = lines[i].trimmed();
            if (!line.isEmpty())
                last = i;
            const qsizetype eq = line.indexOf('=');
            if (line.startsWith('#') || eq < 0 || line.left(eq).trimmed() != key)
                continue;
            // Keeps a CR of a CR LF file.
            const QByteArray cr = lines[i].endsWith('\r') ? QByteArray("\r") : QByteArray();
            lines[i] = key + '=' + valueFor(line.mid(eq + 1)) + cr;
            done = true;
            break;
        }
        if (!done)
            lines.insert(last + 1, key + '=' + id + ';');
    }
    QByteArray out = lines.join('\n');
    // A last line without a line break keeps it that way, unless a line of ours now follows it.
    if (endsWithBreak || lines.constLast() != lastLine)
        out += '\n';
    return out;
}

QString ensureDesktopEntry(const QString &execPath)
{
    // An entry found in any application folder is returned as it stands; only when there is none
    // is one written to the user's folder.
    for (const QString &folder : applicationFolders()) {
        const QString path = folder + u'/' + desktopId();
        if (QFileInfo::exists(path))
            return path;
    }
    // Must run before the ":/" path is opened: a resource in a static library is not registered by
    // itself.
    initDesktopEntryResource();
    QFile source(QStringLiteral(":/prefs/veltrano.desktop"));
    if (!source.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("The desktop entry is missing from the program."));
    QByteArray entry;
    for (const QByteArray &line : source.readAll().split('\n')) {
        // Quotes allow a path with spaces: /opt/my app/v gives Exec="/opt/my app/v" %f.
        // Backslashes are doubled before quotes are escaped, or the backslashes added for the
        // quotes would be doubled as well.
        if (line.startsWith("Exec="))
            entry += "Exec=\"" + execPath.toUtf8().replace('\\', "\\\\").replace('"', "\\\"") + "\" %f";
        else
            entry += line;
        entry += '\n';
    }
    // Each piece got a line break, one more than the source had: "a\n" splits into "a" and "",
    // which gives "a\n\n".
    entry.chop(1);
    const QString folder = dataHome() + QStringLiteral("/applications");
    if (!QDir().mkpath(folder))
        throw AppError(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
    const QString path = folder + u'/' + desktopId();
    SafeWrite write(path, SafeWrite::RefuseLinks);
    write.open();
    write.writeAll(entry);
    write.commit();
    return path;
}

void makeDefault(const QList<Type> &chosen)
{
    if (chosen.isEmpty())
        return;
    // Comes first because a lookup ignores an id that has no desktop file; if it throws, the
    // user's list has not been touched.
    ensureDesktopEntry(QCoreApplication::applicationFilePath());
    QStringList mimeTypes;
    for (const Type &type : chosen)
        mimeTypes << type.mimeTypes;
    const QString path = userMimeAppsPath();
    QByteArray text;
    QFile file(path);
    // A missing file counts as empty text and is created below. One that exists but cannot be
    // opened must stop here, or the write would replace the user's other associations with ours
    // alone.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
        text = file.readAll();
        file.close();
    }
    const QByteArray edited = withDefault(text, mimeTypes, desktopId());
    if (edited == text)
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The desktop's file, which every program that sets a default writes: a link to it (a dotfile
    // manager's) is followed as other programs follow it; only the program's own files refuse links.
    SafeWrite write(path);
    write.open();
    write.writeAll(edited);
    write.commit();
}

} // namespace FileTypes
