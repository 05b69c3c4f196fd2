#pragma once

#include <QByteArray>

#include <sys/socket.h>
#include <sys/un.h>

namespace Platform {

// The address of the local socket `name`: a path (which ends with a NUL), or
// with `abstract` a name of the abstract namespace, which no folder holds
// (it begins with one). False where the name is empty, holds a NUL or does
// not fit.
bool localSocketAddress(const QByteArray &name, bool abstract, sockaddr_un &address, socklen_t &length);

} // namespace Platform
