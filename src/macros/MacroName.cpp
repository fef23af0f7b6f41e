/*
 * Joins folder and name as plain text, without looking at the disk. Only a slash or a name that is
 * exactly one or two dots is refused, so "..x" and "a.b" pass.
 */
#include "macros/MacroName.h"

#include "base/AppError.h"

#include <QCoreApplication>

QString macroFilePath(const QString &folder, const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        throw AppError(QCoreApplication::translate("MacroCommands",
                                                   "\"%1\" cannot be a macro name: macros are saved in the macros "
                                                   "folder, and a name with \"/\" or a name \".\" or \"..\" would "
                                                   "leave it.").arg(name));
    return folder + QLatin1Char('/') + name;
}
