// The journal of unsaved work, read back at the next start from the user data folder: a journal
// may be cut short by the crash it is there for, or damaged. It is found, its header read and its
// text taken as a recovery would; a header read must come back the same once written again.
#include "base/AppError.h"
#include "document/UnsavedJournal.h"

#include "FuzzSupport.h"

#include <QDir>
#include <QFile>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool home = [] {
        qputenv("XDG_DATA_HOME", QFile::encodeName(Fuzz::scratchFolder()));
        return QDir().mkpath(UnsavedJournal::folder());
    }();
    if (!home)
        std::abort();
    const QByteArray bytes = Fuzz::bytes(data, size);
    {
        QFile file(UnsavedJournal::folder() + QStringLiteral("/1-1-1.journal"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    std::vector<UnsavedJournal::Orphan> orphans = UnsavedJournal::orphans();
    for (UnsavedJournal::Orphan &orphan : orphans) {
        QByteArray text;
        try {
            text = UnsavedJournal::text(orphan);
        } catch (const AppError &) {
            std::abort();   // the journal is there and readable
        }
        if (orphan.textOffset > bytes.size() || text != bytes.mid(orphan.textOffset))
            std::abort();
        const QByteArray again = UnsavedJournal::format(orphan.fileName, orphan.breaks, orphan.eightBit, text);
        UnsavedJournal::Orphan read;
        if (!UnsavedJournal::parseHeader(again, read) || read.fileName != orphan.fileName
            || read.breaks != orphan.breaks || read.eightBit != orphan.eightBit || again.mid(read.textOffset) != text)
            std::abort();
        UnsavedJournal::drop(orphan);
    }
    // A journal not offered (damaged) stays for the user to find; this run clears it.
    QFile::remove(UnsavedJournal::folder() + QStringLiteral("/1-1-1.journal"));
    QFile::remove(UnsavedJournal::folder() + QStringLiteral("/1-1-1.lock"));
    return 0;
}
