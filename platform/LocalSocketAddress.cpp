#include "platform/LocalSocketAddress.h"

#include <cstddef>
#include <cstring>

namespace Platform {

bool localSocketAddress(const QByteArray &name, bool abstract, sockaddr_un &address, socklen_t &length)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.contains('\0') || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), name.constData(), size_t(name.size()));
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    return true;
}

} // namespace Platform
