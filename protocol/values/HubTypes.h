#pragma once

// Value types of the Tandem hub feature.

#include "protocol/values/EnumNames.h"

#include <QMetaType>

#include <cstdint>

// A node behind a hub; printed as a decimal number, no name table.
typedef uint8_t TD_Hub_NodeId;

// State a hub reports for itself.
enum TD_Hub_HubState : uint8_t {
    TD_Hub_HubState_Operational = 0,
    TD_Hub_HubState_Overflow = 1,
};

// Protocol a node speaks.
enum TD_Hub_NodeProtocol : uint8_t {
    TD_Hub_NodeProtocol_None = 0,
    TD_Hub_NodeProtocol_Tandem = 1,
};

// State of a node.
enum TD_Hub_NodeState : uint8_t {
    TD_Hub_NodeState_Inactive = 0,
    TD_Hub_NodeState_Active = 1,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_Hub_HubState)
TANDEM_DECLARE_ENUM_NAMES(TD_Hub_NodeProtocol)
TANDEM_DECLARE_ENUM_NAMES(TD_Hub_NodeState)

TANDEM_DECLARE_ENUM_STREAM_IN(TD_Hub_HubState)
TANDEM_DECLARE_ENUM_STREAM_IN(TD_Hub_NodeProtocol)
TANDEM_DECLARE_ENUM_STREAM_IN(TD_Hub_NodeState)

} // namespace Tandem

Q_DECLARE_METATYPE(TD_Hub_HubState)
Q_DECLARE_METATYPE(TD_Hub_NodeState)
