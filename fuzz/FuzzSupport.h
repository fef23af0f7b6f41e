#pragma once

// Small helpers the fuzz targets share.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace Fuzz {

// The input as bytes (a deep copy: libFuzzer's buffer must not outlive the call).
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut at NUL bytes into at most count parts (the last part keeps any further NULs);
// missing parts are empty. Seeds of targets that read several texts are written this way.
inline QList<QByteArray> parts(const QByteArray &input, int count)
{
    QList<QByteArray> result;
    qsizetype from = 0;
    while (result.size() < count - 1) {
        const qsizetype nul = input.indexOf('\0', from);
        if (nul < 0)
            break;
        result << input.mid(from, nul - from);
        from = nul + 1;
    }
    result << input.mid(from);
    while (result.size() < count)
        result << QByteArray();
    return result;
}

// One application object for the whole run, on the offscreen platform, for targets that need
// widgets (the editor) or the application's services.
inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// A folder for the files a target writes, on a memory file system where there is one: the
// readers under test flush what they write, and a disk would make each run cost milliseconds.
inline const QString &scratchFolder()
{
    static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/veltrano-fuzz-XXXXXX")
                                                      : QDir::tempPath() + QStringLiteral("/veltrano-fuzz-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    static const QString path = dir.path();
    return path;
}

} // namespace Fuzz
