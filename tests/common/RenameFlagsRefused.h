#pragma once

// For a test linked with --wrap=renameat2 and --wrap=linkat (one source of
// its program includes this): while a Refused of kFlags or kLinks lives,
// renameat2 refuses every flag with EINVAL, even to a free name, as NFS,
// eCryptfs and FUSE file systems without rename2 do; with kLinks hard links
// are refused too (EPERM), as some of those refuse them. kNone refuses
// nothing, for the rows of a table that run where nothing is refused.

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace RenameFlags {

inline std::atomic<bool> flagsRefused{false};
inline std::atomic<bool> linksRefused{false};
// Calls of renameat2 with a flag while refused.
inline std::atomic<int> refusedCalls{0};

enum Refusal { kNone = 0, kFlags = 1, kLinks = 2 };

struct Refused
{
    explicit Refused(int refusal = kFlags)
    {
        refusedCalls = 0;
        flagsRefused = refusal >= kFlags;
        linksRefused = refusal >= kLinks;
    }
    ~Refused()
    {
        flagsRefused = false;
        linksRefused = false;
    }
    Refused(const Refused &) = delete;
    Refused &operator=(const Refused &) = delete;
};

} // namespace RenameFlags

extern "C" int __real_renameat2(int fromAt, const char *from, int toAt, const char *to, unsigned int flags);
extern "C" int __wrap_renameat2(int fromAt, const char *from, int toAt, const char *to, unsigned int flags)
{
    if (flags != 0 && RenameFlags::flagsRefused) {
        ++RenameFlags::refusedCalls;
        errno = EINVAL;
        return -1;
    }
    return __real_renameat2(fromAt, from, toAt, to, flags);
}

extern "C" int __real_linkat(int fromAt, const char *from, int toAt, const char *to, int flags);
extern "C" int __wrap_linkat(int fromAt, const char *from, int toAt, const char *to, int flags)
{
    if (RenameFlags::linksRefused) {
        errno = EPERM;
        return -1;
    }
    return __real_linkat(fromAt, from, toAt, to, flags);
}
