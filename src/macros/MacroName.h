#pragma once

#include <QString>

// The file of the macro the user names, in the macros folder. A name is a file name, not a path:
// one that would leave the folder ("../x", "/etc/x", anything with a slash, "." or "..") throws
// AppError with the reason.
QString macroFilePath(const QString &folder, const QString &name);
