#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Unpacks a zip archive into a folder without ever writing outside it. Every entry is checked
// before anything is written: a name with a ".." part, an absolute name, a backslash or a drive
// letter, a symbolic link, a device or other special file, an encrypted entry, and sizes over the
// limits are refused, and the refusal names each such entry. While writing, no symbolic link met
// inside the target folder is followed, and each entry must hold exactly its declared size.
class ZipExtractor
{
public:
    static constexpr qint64 kDefaultTotalLimit = 256ll * 1024 * 1024;
    static constexpr int kDefaultEntryLimit = 20000;

    explicit ZipExtractor(const QString &archive);

    void setTotalLimit(qint64 bytes) { m_totalLimit = bytes; }

    // Why an entry of this name may not be unpacked, or an empty text.
    static QString nameProblem(const QString &name);

    // Opens and checks the archive; throws AppError naming the archive's fault or every refused
    // entry. Nothing is written.
    void check();
    // check(), then unpacks into folder, which must exist and not be a symbolic link. Existing
    // files of the same names are replaced (each one whole or not at all). Throws AppError.
    void extractTo(const QString &folder);

    // The entries check() accepted, in archive order ("sub/" for a folder).
    QStringList entries() const;

private:
    struct Entry
    {
        quint64 index;
        QString name;
        bool folder;
        quint64 size;
    };

    QString m_archive;
    qint64 m_totalLimit = kDefaultTotalLimit;
    int m_entryLimit = kDefaultEntryLimit;
    QList<Entry> m_entries;
};
