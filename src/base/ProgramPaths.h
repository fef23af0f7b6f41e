#pragma once

#include <QString>

// Where the program's own files are. In the build tree (and a copy laid out the same way) they
// all sit beside the executable. An installed copy keeps them apart, as the file system hierarchy
// wants: the executable in bin/, the engine process and the web plugin in libexec/veltrano/, the
// application folder's read-only data in share/veltrano/; they are found relative to the
// executable, so a copy installed under any prefix works.
namespace ProgramPaths {

// The application folder (PHP.lng, data/, Macros/...) for an executable in exeDir.
QString dataFolder(const QString &exeDir);
// The folder of veltrano-php and plugins/ for an executable in exeDir.
QString helperFolder(const QString &exeDir);

// The same for the running program.
QString dataFolder();
QString helperFolder();

} // namespace ProgramPaths
