/*
 * Unpacks a zip archive into a folder, with the entries checked before the first file is written.
 * check() walks the archive's directory, collects the reasons against its entries and throws them
 * as one error; only when there are none does it fill m_entries. extractTo() runs check(), opens
 * the archive again and walks m_entries, going down from the target folder one descriptor at a
 * time and putting each file in place through a temporary name. Failures are thrown as AppError,
 * and the small owner types at the top close archives, entries and descriptors while the error
 * travels up.
 */
#include "toolpanel/ZipExtractor.h"

#include "base/AppError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <zip.h>

#include <cerrno>
#include <dlfcn.h>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("ZipExtractor", text); }

// libzip is opened the first time an archive is read: it brings libcrypto and the compressors
// with it, which every start would otherwise map and relocate before the first window.
#define VELTRANO_ZIP_FUNCTIONS(X)                                                                                   \
    X(zip_discard) X(zip_fclose) X(zip_open) X(zip_error_init_with_code) X(zip_error_strerror) X(zip_error_fini)  \
    X(zip_get_name) X(zip_get_num_entries) X(zip_stat_init) X(zip_stat_index) X(zip_file_get_external_attributes) \
    X(zip_fopen_index) X(zip_strerror) X(zip_fread) X(zip_file_strerror)

// The list of names gives one pointer each, typed from the declaration in zip.h. A further libzip
// function has to be added to that list, which also makes libzip() look it up.
struct LibZip
{
#define VELTRANO_ZIP_POINTER(name) decltype(&::name) name = nullptr;
    VELTRANO_ZIP_FUNCTIONS(VELTRANO_ZIP_POINTER)
#undef VELTRANO_ZIP_POINTER
};

const LibZip &libzip()
{
    // A failed load throws before the static is set, so the next archive tries again.
    static const LibZip lib = [] {
        // RTLD_NOW makes unresolved symbols fail here, where they are reported, not in the middle
        // of a later call. The handle is never closed, so the pointers stay good for the life of
        // the process.
        void *handle = dlopen(VELTRANO_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw AppError(tr("The zip library cannot be loaded. %1").arg(QString::fromLocal8Bit(dlerror())));
        LibZip loaded;
#define VELTRANO_ZIP_RESOLVE(name)                                                                                 \
    loaded.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                       \
    if (!loaded.name)                                                                                              \
        throw AppError(tr("The zip library cannot be loaded. %1").arg(QString::fromLocal8Bit(dlerror())));
        VELTRANO_ZIP_FUNCTIONS(VELTRANO_ZIP_RESOLVE)
#undef VELTRANO_ZIP_RESOLVE
        return loaded;
    }();
    return lib;
}

struct ZipCloser
{
    // zip_discard closes without writing anything back, which fits an archive opened for reading.
    void operator()(zip_t *archive) const { libzip().zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser
{
    void operator()(zip_file_t *file) const { libzip().zip_fclose(file); }
};

// A descriptor closed when it goes out of scope.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    Fd(Fd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd &operator=(Fd &&other) noexcept
    {
        // The descriptor is taken out of other before reset() closes the old one. In a self-move
        // of 5, -1 is left behind, nothing is closed and 5 is stored back.
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

Zip openArchive(const QString &path)
{
    int code = 0;
    // Without ZIP_CHECKCONS: it refuses sound archives of streaming writers (libarchive's among
    // them), whose local headers leave the sizes to a data descriptor. The sizes that count are
    // the central directory's, and each entry is held to them while it is read.
    zip_t *archive = libzip().zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        // There is no archive to ask for its error, so the code is turned into text through a
        // temporary zip_error_t. The message is copied before zip_error_fini releases it.
        zip_error_t error;
        libzip().zip_error_init_with_code(&error, code);
        const QString message = QString::fromLocal8Bit(libzip().zip_error_strerror(&error));
        libzip().zip_error_fini(&error);
        throw AppError(tr("Cannot read the archive \"%1\". %2").arg(path, message));
    }
    return Zip(archive);
}

QString entryName(zip_t *archive, zip_uint64_t index)
{
    const char *name = libzip().zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

// The entry's own parts, "." parts left out.
QStringList partsOf(const QString &name)
{
    // "a//./b/" gives "a" and "b". A ".." part is kept, so that nameProblem() can see it.
    QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

} // namespace

ZipExtractor::ZipExtractor(const QString &archive)
    : m_archive(archive)
{
}

// Returns the first reason found to refuse a name, or an empty text when there is none.
QString ZipExtractor::nameProblem(const QString &name)
{
    if (name.isEmpty())
        return tr("an empty name");
    if (name.startsWith(QLatin1Char('/')))
        return tr("an absolute path");
    if (name.contains(QLatin1Char('\\')))
        return tr("a backslash in the name");
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(name).hasMatch())
        return tr("a drive letter");
    // Whole parts are compared: "a/../b" is refused, "a..b" is not.
    if (partsOf(name).contains(QStringLiteral("..")))
        return tr("a \"..\" part that leads out of the folder");
    for (const QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return tr("a control character in the name");
    }
    return {};
}

void ZipExtractor::check()
{
    // Cleared first and filled only at the very end, so after a refusal entries() is empty and
    // does not show the list of an earlier check.
    m_entries.clear();
    const Zip archive = openArchive(m_archive);
    const zip_int64_t count = libzip().zip_get_num_entries(archive.get(), 0);
    if (count > m_entryLimit)
        throw AppError(tr("The archive \"%1\" is refused: it holds %2 entries, more than %3.")
                           .arg(m_archive).arg(count).arg(m_entryLimit));
    QStringList refused;
    quint64 total = 0;
    QList<Entry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = entryName(archive.get(), zip_uint64_t(i));
        zip_stat_t st;
        libzip().zip_stat_init(&st);
        // problem keeps the first reason found, except that an unreadable size replaces a name
        // problem. The later tests need it empty, so st.size is used only when it is valid.
        QString problem = nameProblem(name);
        if (libzip().zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            problem = tr("no readable size");
        bool folder = name.endsWith(QLatin1Char('/'));
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (problem.isEmpty()
            && libzip().zip_file_get_external_attributes(archive.get(), zip_uint64_t(i), 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX) {
            // For an entry made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 gives
            // 0xA1FF, whose type bits 0xA000 mean a symbolic link. A directory type counts as a
            // folder even without a slash at the end of the name.
            const mode_t type = (attributes >> 16) & S_IFMT;
            if (type == S_IFLNK)
                problem = tr("a symbolic link");
            else if (type == S_IFCHR || type == S_IFBLK || type == S_IFIFO || type == S_IFSOCK)
                problem = tr("a device or other special file");
            else if (type == S_IFDIR)
                folder = true;
        }
        if (problem.isEmpty() && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            problem = tr("encrypted");
        // "./" names the target folder itself; a file needs a name.
        if (problem.isEmpty() && !folder && partsOf(name).isEmpty())
            problem = tr("no file name");
        // extractTo() only makes the folder and reads no data for it, so content here would be
        // lost without a word.
        if (problem.isEmpty() && folder && st.size != 0)
            problem = tr("a folder with content");
        if (!problem.isEmpty()) {
            refused << tr("%1: %2").arg(name.isEmpty() ? tr("(no name)") : name, problem);
            continue;
        }
        total += st.size;
        entries.append({zip_uint64_t(i), name, folder, st.size});
    }
    if (total > quint64(m_totalLimit))
        refused << tr("the files hold %1 bytes unpacked, more than the limit of %2 bytes").arg(total).arg(m_totalLimit);
    if (!refused.isEmpty()) {
        constexpr int kShown = 20;
        // With 23 refusals the first 20 are listed, followed by "and 3 more".
        const qsizetype more = refused.size() - kShown;
        if (more > 0)
            refused = refused.mid(0, kShown) << tr("and %1 more").arg(more);
        throw AppError(tr("The archive \"%1\" is refused; nothing was unpacked:\n%2").arg(m_archive, refused.join(u'\n')));
    }
    m_entries = entries;
}

QStringList ZipExtractor::entries() const
{
    QStringList names;
    for (const Entry &entry : m_entries)
        names << entry.name;
    return names;
}

void ZipExtractor::extractTo(const QString &folder)
{
    check();
    Fd root(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // A link refused by O_NOFOLLOW together with O_DIRECTORY can come back as ELOOP or as ENOTDIR.
    // The latter also stands for a plain file, so isSymLink() decides the wording.
    if (root.get() < 0)
        throw AppError(errno == ELOOP || (errno == ENOTDIR && QFileInfo(folder).isSymLink()) ? tr("The folder \"%1\" is a symbolic link; nothing was unpacked.").arg(folder)
                                      : tr("Cannot open the folder \"%1\". %2").arg(folder, systemError(errno)));
    const Zip archive = openArchive(m_archive);
    // An error in this loop leaves the entries already unpacked in place; only the temporary file
    // of the failing one is removed.
    for (const Entry &entry : m_entries) {
        const QStringList parts = partsOf(entry.name);
        // For "a/b/c.txt" the first two parts are folders to walk; for the folder "a/b/" both
        // parts are.
        const qsizetype folders = entry.folder ? parts.size() : parts.size() - 1;
        // Each entry starts from a copy of the root descriptor, as the walk replaces and closes
        // dir at every level.
        Fd dir(::dup(root.get()));
        QString path = folder;
        for (qsizetype i = 0; i < folders; ++i) {
            const QByteArray part = QFile::encodeName(parts[i]);
            path += QLatin1Char('/') + parts[i];
            if (::mkdirat(dir.get(), part.constData(), 0755) != 0 && errno != EEXIST)
                throw AppError(tr("Cannot create the folder \"%1\". %2").arg(path, systemError(errno)));
            // Never through a link: an existing "sub" that points elsewhere is not written into.
            Fd next(::openat(dir.get(), part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (next.get() < 0)
                throw AppError(errno == ELOOP || errno == ENOTDIR
                                   ? tr("\"%1\" is a symbolic link or not a folder; \"%2\" was not unpacked.").arg(path, entry.name)
                                   : tr("Cannot open the folder \"%1\". %2").arg(path, systemError(errno)));
            dir = std::move(next);
        }
        if (entry.folder)
            continue;
        const QByteArray name = QFile::encodeName(parts.last());
        path += QLatin1Char('/') + parts.last();

        // The file is written under a passing name and renamed over its place: an existing file (or
        // link) of that name is replaced whole, never written through.
        QByteArray temporary;
        Fd out;
        for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
            temporary = ".veltrano-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
            // O_EXCL makes sure that a new file is created; when the random name is taken another
            // is tried, up to 100 times. out holds nothing at this point, so reset() closes
            // nothing and errno is still that of openat.
            out.reset(::openat(dir.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
            if (out.get() < 0 && errno != EEXIST)
                break;
        }
        if (out.get() < 0)
            throw AppError(tr("Cannot create file \"%1\". %2").arg(path, systemError(errno)));
        // Always throws, so no code after a call to it runs. The message is built from errno
        // before unlinkat can change it.
        const auto fail = [&](const QString &message) {
            ::unlinkat(dir.get(), temporary.constData(), 0);
            throw AppError(message);
        };
        std::unique_ptr<zip_file_t, ZipFileCloser> in(libzip().zip_fopen_index(archive.get(), entry.index, 0));
        if (!in)
            fail(tr("Cannot read \"%1\" from the archive. %2").arg(entry.name, QString::fromLocal8Bit(libzip().zip_strerror(archive.get()))));
        quint64 written = 0;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t got = libzip().zip_fread(in.get(), buffer, sizeof buffer);
            if (got < 0)
                fail(tr("Cannot read \"%1\" from the archive. %2").arg(entry.name, QString::fromLocal8Bit(libzip().zip_file_strerror(in.get()))));
            if (got == 0)
                break;
            written += quint64(got);
            // Tested before writing, so no more than the declared size reaches the disk: with 10
            // declared, a first read of 12 fails with nothing written.
            if (written > entry.size)
                fail(tr("\"%1\" holds more than its declared %2 bytes; it was not unpacked.").arg(entry.name).arg(entry.size));
            for (zip_int64_t done = 0; done < got;) {
                // write may take fewer bytes than offered: when it takes 60 of 100, the next turn
                // offers the remaining 40.
                const ssize_t n = ::write(out.get(), buffer + done, size_t(got - done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    fail(tr("Cannot write file \"%1\". %2").arg(path, systemError(errno)));
                done += n;
            }
        }
        if (written != entry.size)
            fail(tr("\"%1\" holds %2 bytes, not its declared %3; it was not unpacked.").arg(entry.name).arg(written).arg(entry.size));
        // From here the descriptor is closed by hand, because the result of close counts. The
        // fsync error is saved since close may overwrite errno, and close stands first in the test
        // so that it runs even when fsync failed.
        const int fd = out.release();
        const bool synced = ::fsync(fd) == 0;
        const int syncError = errno;
        if (::close(fd) != 0 || !synced)
            fail(tr("Cannot write file \"%1\". %2").arg(path, systemError(synced ? errno : syncError)));
        // Renaming within one folder swaps the file in whole, after its data was synced. If two
        // entries share a name, the later one replaces the earlier.
        if (::renameat(dir.get(), temporary.constData(), dir.get(), name.constData()) != 0)
            fail(tr("Cannot create file \"%1\". %2").arg(path, systemError(errno)));
    }
}
