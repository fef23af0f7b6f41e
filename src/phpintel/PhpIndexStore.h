#pragma once

#include "phpintel/PhpProject.h"
#include "phpintel/PhpSymbols.h"

#include <QHash>
#include <QString>

class QIODevice;

// One indexed file: the stamp it was read at and what it declares.
struct PhpIndexedFile
{
    PhpProject::Stamp stamp;
    PhpSymbolList symbols;
    QString error;
};
using PhpIndexFiles = QHash<QString, PhpIndexedFile>;   // by absolute path

// The index of a project kept between runs, in $XDG_CACHE_HOME/Veltrano/phpindex/ (default
// ~/.cache/Veltrano), one file per project folder. It is only a cache: one that is missing, of
// another version, written by another engine or damaged reads as empty and is made again.
namespace PhpIndexStore {

QString cacheFolder();
QString cachePath(const QString &root);
// What makes an index made by another engine (a new declarations reader) stale: the engine's
// file stamp.
QByteArray engineStamp(const QString &enginePath);

PhpIndexFiles read(const QString &path, const QString &root, const QByteArray &engineStamp);
PhpIndexFiles read(QIODevice &device, const QString &root, const QByteArray &engineStamp);
// Written whole or not at all; false with error set when it cannot be.
bool write(const QString &path, const QString &root, const QByteArray &engineStamp, const PhpIndexFiles &files,
           QString *error);
// The same layout onto a device; false when it could not take all of it.
bool write(QIODevice &device, const QString &root, const QByteArray &engineStamp, const PhpIndexFiles &files);

} // namespace PhpIndexStore
