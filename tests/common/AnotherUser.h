#pragma once

// A user other than root (nobody's ids), for the tests of what a file's mode
// keeps from its user (root writes any file), and of what another user does
// meanwhile in a folder left open to them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <functional>
#include <initializer_list>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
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

// A folder within that user's reach for their files: the temporary folder
// where that user can reach it, else /tmp (a TMPDIR may be root's alone);
// empty where neither is within reach.
inline QString reachableParent()
{
    if (::geteuid() != 0)
        return QDir::tempPath();
    for (const QString &parent : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        if (reaches({{QFile::encodeName(parent).constData(), X_OK}}))
            return parent;
    }
    return QString();
}

// `work` as that user, its answer (0 to 255) the child's exit code: in a
// child with their ids where this process is root, here where it is not;
// -1 where no child took on the ids.
inline int answerAs(const std::function<int()> &work)
{
    if (::geteuid() != 0)
        return work();
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(become() ? work() & 0xff : 255);
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// That user putting a file of theirs at `path` again and again, whenever
// nothing lies there, in a child with their ids, for as long as this lives.
class Planting
{
public:
    explicit Planting(const QByteArray &path)
        : m_child(::fork())
    {
        if (m_child != 0)
            return;
        if (!become())
            ::_exit(1);
        for (;;) {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
            if (fd >= 0)
                ::close(fd);
            sched_yield();
        }
    }
    ~Planting()
    {
        if (m_child <= 0)
            return;
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
    Planting(const Planting &) = delete;
    Planting &operator=(const Planting &) = delete;

    [[nodiscard]] bool started() const { return m_child > 0; }

private:
    pid_t m_child;
};

} // namespace AnotherUser
