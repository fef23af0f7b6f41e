#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// "Use Veltrano as the default viewer" for a file type: on this platform the XDG default
// application of the type's MIME types, kept in the [Default Applications] group of
// mimeapps.list and naming our desktop entry.
//
// Reading looks through the mimeapps.list files in the freedesktop.org lookup order (the
// user's configuration first, then the system's, then the application folders) and reads them as
// text: no process starts and nothing is written. Setting edits only the user's
// $XDG_CONFIG_HOME/mimeapps.list, as text: every other line, comment and group stays as it was.
namespace FileTypes {

struct Type
{
    const char *box;       // the check box of the File Types page
    const char *caption;
    QStringList extensions;
    QStringList mimeTypes; // the first is the one the box shows
};

// The seven boxes in the page's order.
const QList<Type> &types();
QString desktopId();   // "veltrano.desktop"

// The mimeapps.list files in lookup order, and the application folders desktop ids live in.
QStringList mimeAppsFiles();
QStringList applicationFolders();
QString userMimeAppsPath();

// The default application's desktop id for a MIME type ("" when no list names an installed one).
QString defaultApplication(const QString &mimeType);
bool isDefault(const Type &type);

// text with our desktop id made the default of each MIME type (the applications it named before
// stay behind it as fallbacks); everything else byte for byte as it was.
QByteArray withDefault(const QByteArray &text, const QStringList &mimeTypes, const QString &desktopId);
// Makes us the default of the types in the user's mimeapps.list (a safe write) after making sure
// our desktop entry exists. Throws AppError when a file cannot be written.
void makeDefault(const QList<Type> &types);

// Writes our desktop entry to $XDG_DATA_HOME/applications when no application folder has one
// (a run from the build tree; an installed copy has it), starting execPath. Returns its path.
QString ensureDesktopEntry(const QString &execPath);

} // namespace FileTypes
