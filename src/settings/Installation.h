#pragma once

#include <QString>

class RegistryStore;

// There is no installer: the first start on a machine writes what an installation would have
// written. Only missing values are written ("Dir" also when empty), so a second start, or a user's
// own choices, are left alone. Needs a QGuiApplication for the font lookup.
void ensureInstalled(RegistryStore &store, const QString &appFolder);

// "Dir" when it names an existing folder, else exeDir. A missing "Dir" must not turn the data
// paths ("<AppDir>/PHP.lng", ...) into paths at the root of the file system.
QString applicationFolder(const RegistryStore &store, const QString &exeDir);
