#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <sys/types.h>

// What a file carries besides its bytes and that a file written to replace it must carry too: owner,
// group, permission bits and the extended attributes, the POSIX ACL among them (it is the
// system.posix_acl_access attribute).
class FileAttributes
{
public:
    // Reads them from path, following symbolic links. False, errno set, when one cannot be read.
    bool read(const QByteArray &path);
    // Gives them to the open file fd and checks they took. False, errno set, when one cannot be
    // given (the process may not give the owner, the file system lacks an attribute...).
    bool applyTo(int fd) const;
    // Whether writing to a file clears some of them (set-user-ID and set-group-ID bits, file
    // capabilities), so that they must be given again after the write.
    bool clearedByWrite() const;
    // Gives back to fd, as far as the process may, what a write cleared.
    void restoreClearedByWrite(int fd) const;

private:
    using Attribute = QPair<QByteArray, QByteArray>;
    bool applyExtended(int fd) const;

    uid_t m_owner = 0;
    gid_t m_group = 0;
    mode_t m_mode = 0;
    QList<Attribute> m_extended;
};
