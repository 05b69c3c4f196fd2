#pragma once

// A process that holds an instance's lock as a running copy would, but never
// takes a later start's request: it listens and never reads, closes each
// connection unread, or answers what no copy answers (a line of its own, or
// a part of a copy's answer, and closes); or it listens
// nowhere, naming in its lock where it would. What a later start meets from
// a copy that hangs or from something else in its place.

#include "common/HeldInChild.h"

#include <QByteArray>

#include <cstring>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace TestSupport {

struct LockHolder
{
    enum class Connections { NeverRead, ClosedUnread, AnsweredOtherwise };

    // The lock file it holds (a flock), made where missing.
    QByteArray lock;
    // Written in the lock after its pid, as the data folder's names the
    // socket: "<pid>\n<named>\n".
    QByteArray named;
    // Where it listens; empty: nowhere.
    QByteArray socket;
    Connections connections = Connections::NeverRead;
    // What it answers (AnsweredOtherwise) before it closes the connection.
    QByteArray answer = "hello\n";

    // Its pid once it holds the lock and listens, or -1; it lives until
    // end().
    pid_t start() const
    {
        // Made before the fork: the child only writes it, after its pid.
        const QByteArray afterPid = '\n' + named + '\n';
        int listening = -2;
        return holdInChild([this, &afterPid, &listening] { return (listening = hold(afterPid)) >= -1; },
                           [this, &listening] { serve(listening); });
    }

    static void end(pid_t holder) { endChild(holder); }

private:
    // The digits of `value` at the end of `text`; where they begin.
    static const char *decimal(pid_t value, char (&text)[24])
    {
        char *digit = std::end(text);
        do {
            *--digit = char('0' + value % 10);
            value /= 10;
        } while (value > 0);
        return digit;
    }

    // The listening socket, -1 where it listens nowhere, -2 where it failed.
    // In the forked child: nothing here allocates.
    int hold(const QByteArray &afterPid) const
    {
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        char text[24];
        const char *pid = decimal(::getpid(), text);
        const auto digits = ssize_t(std::end(text) - pid);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0
            || ::write(fd, pid, size_t(digits)) != digits
            || ::write(fd, afterPid.constData(), size_t(afterPid.size())) != afterPid.size())
            return -2;
        if (socket.isEmpty())
            return -1;
        ::unlink(socket.constData());
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ::strncpy(address.sun_path, socket.constData(), sizeof(address.sun_path) - 1);
        if (listening < 0 || ::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(listening, 16) != 0)
            return -2;
        return listening;
    }

    void serve(int listening) const
    {
        std::vector<int> kept;
        for (;;) {
            const int connection = listening >= 0 ? ::accept(listening, nullptr, nullptr) : -1;
            if (connection < 0) {
                ::pause();
                continue;
            }
            if (connections == Connections::NeverRead) {
                kept.push_back(connection);
                continue;
            }
            // The request has come, and is left unread or read.
            pollfd request{connection, POLLIN, 0};
            ::poll(&request, 1, -1);
            if (connections == Connections::AnsweredOtherwise) {
                char line[1024];
                [[maybe_unused]] const ssize_t got = ::read(connection, line, sizeof(line));
                [[maybe_unused]] const ssize_t sent =
                    ::send(connection, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
            }
            ::close(connection);
        }
    }
};

} // namespace TestSupport
