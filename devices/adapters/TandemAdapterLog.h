#pragma once

#include "devices/tandem/ITandemProtocol.h"

#include <QString>

#include <memory>

// The device's name at the start of an adapter's log lines. A reply can
// still arrive while the protocol is being torn down: then there is none.
inline QString debugNameOf(const std::shared_ptr<ITandemProtocol> &protocol)
{
    return protocol ? protocol->debugName() : QStringLiteral("(gone)");
}
