#pragma once

// A user other than root (nobody's ids), for the tests of what a file's mode
// keeps from its user: root writes any file.

#include <initializer_list>
#include <utility>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace AnotherUser {

constexpr uid_t kUid = 65534;
constexpr gid_t kGid = 65534;

// Takes on that user's ids for good; only syscalls, so a forked child may call it.
inline bool become()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(kGid) == 0 && ::setuid(kUid) == 0;
}

// Whether that user has each path's access (as access(2) asks it): tried in
// a child with their ids, so only root gets a yes.
inline bool reaches(std::initializer_list<std::pair<const char *, int>> paths)
{
    const pid_t child = ::fork();
    if (child == 0) {
        bool reached = become();
        for (const auto &[path, mode] : paths)
            reached = reached && ::access(path, mode) == 0;
        ::_exit(reached ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace AnotherUser
