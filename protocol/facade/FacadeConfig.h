#pragma once

#include "protocol/wire/Types.h"

#include <QHash>
#include <QPair>

namespace Tandem {

// (feature id, command id) -> time-out in milliseconds.
using RequestTimeouts = QHash<QPair<TD_FeatureId, TD_CommandId>, quint16>;

// The one per-command exception to the default time-out: DFU Commit (2, 6)
// may take 10000 ms while the device writes its firmware.
RequestTimeouts defaultRequestTimeouts();

// How a facade builds its request adapter. A default-constructed value is the
// configuration every facade of the program uses.
struct FacadeConfig
{
    enum AdapterKind : quint32 {
        Concurrent = 0, // many requests in flight
        Sequential = 1, // one request at a time, inside transactions
    };

    quint16 reassemblySlotCount = 50;
    quint16 outgoingQueueSize = 20000;
    quint16 defaultRequestTimeoutMs = 2000;
    RequestTimeouts requestTimeouts = defaultRequestTimeouts();
    AdapterKind adapterKind = Sequential;
};

} // namespace Tandem
