#pragma once

// The number of a channel, control or sensor within its feature, and the
// request parameters of a command that names only the slot.

#include "protocol/wire/Payload.h"

#include <QByteArray>
#include <QtGlobal>

namespace Tandem {

using Index = quint8;

inline QByteArray indexPayload(Index index)
{
    PayloadWriter writer;
    writer << index;
    return writer.data();
}

} // namespace Tandem
