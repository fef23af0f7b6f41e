// The zip installer's archive checks: an archive from anywhere is checked entry by entry and
// unpacked into a folder, and nothing may land outside that folder. Half the inputs are taken as
// an archive as they are; the other half describe entries (name, kind, content) that libzip packs
// into a sound archive, so that the names and file kinds themselves are what varies.
#include "base/AppError.h"
#include "toolpanel/ZipExtractor.h"

#include "FuzzSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>
#include <zip.h>

#include <list>

namespace {

// Packs the entries the input describes: after the first byte, parts cut at NUL bytes, in pairs
// of a name and a part whose first byte is the entry's kind and the rest its content.
bool pack(const QByteArray &input, const QString &path)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    const QList<QByteArray> parts = Fuzz::parts(input, 16);
    std::list<QByteArray> contents;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QByteArray &name = parts[i];
        const QByteArray &body = parts[i + 1];
        const uint8_t kind = body.isEmpty() ? 0 : uint8_t(body[0]);
        const QByteArray content = body.mid(1);
        // libzip reads the content when the archive is closed: the copy lives until then.
        contents.push_back(content);
        zip_source_t *source = zip_source_buffer(archive, contents.back().constData(), zip_uint64_t(content.size()), 0);
        if (!source)
            continue;
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            continue;
        }
        static const mode_t kTypes[] = {S_IFREG, S_IFDIR, S_IFLNK, S_IFCHR, S_IFBLK, S_IFIFO, S_IFSOCK, 0};
        const mode_t type = kTypes[kind % 8];
        if (kind & 0x80)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (type | 0644u) << 16);
        if (kind & 0x40)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const QString home = Fuzz::scratchFolder() + QStringLiteral("/zip");
    const QString archive = home + QStringLiteral("/archive.zip");
    const QString target = home + QStringLiteral("/in/target");
    QDir(home).removeRecursively();
    if (!QDir().mkpath(target))
        std::abort();
    const QByteArray rest = Fuzz::bytes(data + 1, size - 1);
    if (data[0] & 1) {
        if (!pack(rest, archive))
            return 0;
    } else {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly) || file.write(rest) != rest.size())
            std::abort();
    }
    ZipExtractor extractor(archive);
    extractor.setTotalLimit(1 << 20);
    try {
        extractor.check();
    } catch (const AppError &) {
        return 0;
    }
    for (const QString &name : extractor.entries()) {
        if (!ZipExtractor::nameProblem(name).isEmpty())
            std::abort();
    }
    try {
        extractor.extractTo(target);
    } catch (const AppError &) {
    }
    // Nothing beside the target folder, and nothing in it but files and folders.
    if (QDir(home + QStringLiteral("/in")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        != QStringList{QStringLiteral("target")})
        std::abort();
    if (QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        != QStringList({QStringLiteral("archive.zip"), QStringLiteral("in")}))
        std::abort();
    QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink() || !(info.isFile() || info.isDir()))
            std::abort();
    }
    return 0;
}
