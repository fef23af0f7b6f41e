#pragma once

#include <QString>

// The user data folder, $XDG_DATA_HOME/Veltrano (default ~/.local/share/Veltrano). Everything
// the program writes at run time goes there: the application folder is read-only once installed.
namespace UserData {

// The folder, created on first use.
QString dir();
// dir() + "/" + name with its parent folders created, for writing.
QString writablePath(const QString &name);
// The user's own copy of a data file when there is one, else the application folder's: a file
// the user edited wins over the installed one.
QString find(const QString &name, const QString &appDir);

} // namespace UserData
