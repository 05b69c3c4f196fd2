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

// Bits of a facade's options (TandemFacade::setOptions); every engine and
// feature test of an option names it here.
enum FacadeOption : quint32 {
    FacadeOption_None = 0,
    // Notifications carry one leading byte before their parameters; it is
    // dropped before they are dispatched.
    FacadeOption_NotificationLeadingByte = 1u << 0,
    // The mouse's DPI notification carries no session id.
    FacadeOption_DpiNotificationWithoutSession = 1u << 1,
};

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
