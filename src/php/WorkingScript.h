#pragma once

#include <QByteArray>
#include <QString>

// The working script "__tmp.php__" beside the document is written without following a link: a
// link or anything but a plain file of one name under that name (a hostile link to another file,
// a FIFO, a second hard link) is refused with the user's message and nothing is written.
namespace WorkingScript {
void write(const QString &name, const QByteArray &bytes);
}
