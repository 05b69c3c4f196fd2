#pragma once

// A name of the abstract socket namespace held by another user, as anyone
// may bind one: the user's name for a data folder taken before the user's
// own start.

#include "common/HeldInChild.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace TestSupport {

// How the other user's child holds the name.
enum class Squat {
    // Listening there.
    Listening,
    // Bound, not listening: a connection is refused.
    Bound,
    // Listening with its queue full: a connection is not taken now.
    QueueFull,
};

// A child of another user's (nobody's; of this one's where the test is not
// root) that holds `socket`, an abstract "@name", as `squat` says; its pid,
// or -1.
inline pid_t holdNameAsStranger(const QString &socket, Squat squat = Squat::Listening)
{
    const QByteArray name = socket.mid(1).toUtf8();
    return holdInChild([&name, squat] {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if ((::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) || fd < 0
            || ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0)
            return false;
        if (squat == Squat::Bound)
            return true;
        // A queue of none holds one connection, its own.
        if (::listen(fd, squat == Squat::QueueFull ? 0 : 4) != 0)
            return false;
        const int own = squat == Squat::QueueFull ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0) : -1;
        return squat != Squat::QueueFull
               || (own >= 0 && ::connect(own, reinterpret_cast<sockaddr *>(&address), length) == 0);
    });
}

} // namespace TestSupport
