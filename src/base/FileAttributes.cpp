#include "base/FileAttributes.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Calls a list or get function of the xattr family, growing the buffer when the value grew
// between the size query and the read.
bool readSized(const std::function<ssize_t(char *, size_t)> &call, QByteArray &out)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return false;
        out.resize(size);
        const ssize_t got = size == 0 ? 0 : call(out.data(), size_t(out.size()));
        if (got >= 0) {
            out.resize(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    errno = ERANGE;
    return false;
}

// A file system without extended attributes has none: that is an empty list, not a failure.
bool unsupported(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP;
}

QList<QByteArray> names(const QByteArray &list)
{
    QList<QByteArray> out;
    for (const QByteArray &name : list.split('\0')) {
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

} // namespace

bool FileAttributes::read(const QByteArray &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return false;
    m_owner = st.st_uid;
    m_group = st.st_gid;
    m_mode = st.st_mode & 07777;
    m_extended.clear();
    QByteArray list;
    if (!readSized([&](char *buf, size_t n) { return ::listxattr(path.constData(), buf, n); }, list))
        return unsupported(errno);
    for (const QByteArray &name : names(list)) {
        QByteArray value;
        if (!readSized([&](char *buf, size_t n) { return ::getxattr(path.constData(), name.constData(), buf, n); },
                       value)) {
            if (errno == ENODATA)   // removed since it was listed
                continue;
            return false;
        }
        m_extended.append({name, value});
    }
    return true;
}

bool FileAttributes::applyExtended(int fd) const
{
    QByteArray list;
    if (!readSized([&](char *buf, size_t n) { return ::flistxattr(fd, buf, n); }, list)) {
        if (!unsupported(errno) || !m_extended.isEmpty())
            return false;
        list.clear();
    }
    const QList<QByteArray> present = names(list);
    // What the new file got by itself (an ACL from the folder's default ACL, a security label)
    // goes unless the old file had it too.
    for (const QByteArray &name : present) {
        const bool wanted = std::any_of(m_extended.cbegin(), m_extended.cend(),
                                        [&](const Attribute &a) { return a.first == name; });
        if (!wanted && ::fremovexattr(fd, name.constData()) != 0)
            return false;
    }
    for (const Attribute &a : m_extended) {
        QByteArray current;
        // A value already right is left alone: setting a security label the process may not
        // set would fail even when nothing changes.
        if (present.contains(a.first)
            && readSized([&](char *buf, size_t n) { return ::fgetxattr(fd, a.first.constData(), buf, n); }, current)
            && current == a.second)
            continue;
        if (::fsetxattr(fd, a.first.constData(), a.second.constData(), size_t(a.second.size()), 0) != 0)
            return false;
    }
    return true;
}

bool FileAttributes::clearedByWrite() const
{
    return (m_mode & (S_ISUID | S_ISGID))
           || std::any_of(m_extended.cbegin(), m_extended.cend(),
                          [](const Attribute &a) { return a.first == "security.capability"; });
}

void FileAttributes::restoreClearedByWrite(int fd) const
{
    // The kernel clears them to protect the file: a process that may not set them again (not the
    // owner, no capability) leaves the file as any other writer would.
    if (m_mode & (S_ISUID | S_ISGID))
        ::fchmod(fd, m_mode);
    for (const Attribute &a : m_extended) {
        if (a.first == "security.capability")
            ::fsetxattr(fd, a.first.constData(), a.second.constData(), size_t(a.second.size()), 0);
    }
}

bool FileAttributes::applyTo(int fd) const
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    // Owner before mode: a change of owner clears the set-user-ID and set-group-ID bits.
    if ((st.st_uid != m_owner || st.st_gid != m_group)
        && ::fchown(fd, st.st_uid != m_owner ? m_owner : uid_t(-1), st.st_gid != m_group ? m_group : gid_t(-1)) != 0)
        return false;
    // The ACL sets the group bits from its mask, and chmod sets the mask from the group bits:
    // either order ends with the old file's pair.
    if (!applyExtended(fd) || ::fchmod(fd, m_mode) != 0 || ::fstat(fd, &st) != 0)
        return false;
    // The kernel drops what a process may not set (a set-group-ID bit for a group it is not in)
    // without an error.
    if (st.st_uid != m_owner || st.st_gid != m_group || (st.st_mode & 07777) != m_mode) {
        errno = EPERM;
        return false;
    }
    return true;
}
