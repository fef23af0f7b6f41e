#pragma once

#include <QString>
#include <QStringList>

// The four most recently opened files ("Software\Veltrano\Recent\" file1..file4, file1 the newest).
namespace RecentFiles {

// Moves name to the top of the list (or puts it there); the entries above its old place move down
// one, the fourth falls out.
void SaveRecent(const QString &name);
// The remembered paths, file1 first; an empty text where a value does not exist.
QStringList entries();
// The caption of menu item k (1..4): "k- " and the file-name part, its "&" shown as itself
// rather than taken as an accelerator.
QString caption(int k, const QString &path);

} // namespace RecentFiles
