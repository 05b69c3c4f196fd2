#pragma once

// A child process that takes something and holds it, as another process of
// this user or of another one would, until the test ends it.

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// A child that runs `hold` (true: it holds what it took), tells so, and then
// runs `then` (by default nothing) and lives on until it is killed; its pid,
// or -1 where `hold` failed. Only what a forked child may do belongs in
// either.
inline pid_t holdInChild(const std::function<bool()> &hold, const std::function<void()> &then = {})
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const char held = hold() ? 1 : 0;
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &held, 1);
        ::close(ready[1]);
        if (held && then)
            then();
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    const bool told = child > 0 && ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    if (!told || held != 1) {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        return -1;
    }
    return child;
}

inline void endChild(pid_t child)
{
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

} // namespace TestSupport
