#pragma once

// A process of the user's that floods a local socket with connections that
// send nothing, as a stuck script of theirs might.

#include "common/HeldInChild.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace TestSupport {

// A child holding `count` connections to the socket at `path` open, each
// made again as soon as the other end closes it, or tried again where the
// socket's queue refused it; its pid once each was tried (as many as the
// queue takes are held then), or -1. Ended with endChild.
inline pid_t floodWithIdleConnections(const QByteArray &path, int count)
{
    auto held = std::make_shared<std::vector<pollfd>>(size_t(count), pollfd{-1, POLLIN, 0});
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const auto connectAll = [held, address] {
        for (pollfd &each : *held) {
            if (each.fd >= 0)
                continue;
            each.fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (each.fd >= 0
                && ::connect(each.fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
                ::close(each.fd);
                each.fd = -1;
            }
        }
    };
    return holdInChild(
        [count, connectAll] {
            // Ended by the case, or by its alarm.
            ::alarm(300);
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, rlim_t(count + 64));
            ::setrlimit(RLIMIT_NOFILE, &limit);
            connectAll();
            return true;
        },
        [held, connectAll] {
            for (;;) {
                ::poll(held->data(), nfds_t(held->size()), 10);
                for (pollfd &each : *held) {
                    if (each.fd >= 0 && each.revents != 0) {
                        ::close(each.fd);
                        each.fd = -1;
                    }
                    each.revents = 0;
                }
                connectAll();
            }
        });
}

} // namespace TestSupport
