#include "foundation/EntryRename.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CommonUtils {

namespace {

// A hard link the file system or the kernel does not make: of a folder
// ever, of another user's file under protected hard links, or on a file
// system without links.
bool isLinkRefused(int error)
{
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EMLINK;
}

bool sameEntry(const struct stat &first, const struct stat &second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// `to` made now, an empty folder for a folder and an empty file of the
// user's for anything else, and `from` renamed over it: the plain rename
// replaces, so it is only let replace what was made for it. Where it fails
// the entry made goes again.
int renameOverReserved(int fromAt, const char *from, int toAt, const char *to, bool folder)
{
    if (folder) {
        if (::mkdirat(toAt, to, 0700) != 0)
            return -1;
    } else {
        const int made = ::openat(toAt, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (made < 0)
            return -1;
        ::close(made);
    }
    struct stat reserved {};
    if (::fstatat(toAt, to, &reserved, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (::renameat(fromAt, from, toAt, to) == 0)
        return 0;
    const int error = errno;
    struct stat now {};
    if (::fstatat(toAt, to, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameEntry(now, reserved))
        ::unlinkat(toAt, to, folder ? AT_REMOVEDIR : 0);
    errno = error;
    return -1;
}

} // namespace

bool isFlagRefused(int error)
{
    return error == EINVAL || error == ENOSYS;
}

int renameNoReplace(int fromAt, const char *from, int toAt, const char *to)
{
    if (::renameat2(fromAt, from, toAt, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (!isFlagRefused(errno))
        return -1;
    struct stat status {};
    if (::fstatat(fromAt, from, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    const bool folder = S_ISDIR(status.st_mode);
    if (!folder) {
        // As a rename that replaces nothing: the link fails where `to` is taken.
        if (::linkat(fromAt, from, toAt, to, 0) == 0) {
            if (::unlinkat(fromAt, from, 0) == 0)
                return 0;
            const int error = errno;
            ::unlinkat(toAt, to, 0);
            errno = error;
            return -1;
        }
        if (!isLinkRefused(errno))
            return -1;
    }
    return renameOverReserved(fromAt, from, toAt, to, folder);
}

int exchangeEntries(int at, const char *first, const char *second)
{
    return ::renameat2(at, first, at, second, RENAME_EXCHANGE);
}

} // namespace CommonUtils
