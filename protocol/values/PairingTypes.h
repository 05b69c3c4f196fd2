#pragma once

// Enumerations of the Tandem pairing feature.

#include "protocol/values/EnumNames.h"

#include <QMetaType>

#include <cstdint>

// Pairing state of a device.
enum TD_Pairing_State : uint8_t {
    TD_Pairing_State_NotPaired = 0,
    TD_Pairing_State_Pairing = 1,
    TD_Pairing_State_Paired = 2,
};

// Why the pairing state changed.
enum TD_Pairing_StateChangeReason : uint8_t {
    TD_Pairing_StateChangeReason_None = 0,
    TD_Pairing_StateChangeReason_Request = 1,
    TD_Pairing_StateChangeReason_Success = 2,
    TD_Pairing_StateChangeReason_Timeout = 3,
    TD_Pairing_StateChangeReason_Failure = 4,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_Pairing_State)
TANDEM_DECLARE_ENUM_NAMES(TD_Pairing_StateChangeReason)

TANDEM_DECLARE_ENUM_STREAM(TD_Pairing_State)
TANDEM_DECLARE_ENUM_STREAM(TD_Pairing_StateChangeReason)

} // namespace Tandem

Q_DECLARE_METATYPE(TD_Pairing_StateChangeReason)
