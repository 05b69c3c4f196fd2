#include "protocol/values/PairingTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcPairingTypes, "tandem.pairing_types")

TANDEM_DEFINE_ENUM_NAMES(TD_Pairing_State,
    {TD_Pairing_State_NotPaired, "NotPaired"},
    {TD_Pairing_State_Pairing, "Pairing"},
    {TD_Pairing_State_Paired, "Paired"})

TANDEM_DEFINE_ENUM_NAMES(TD_Pairing_StateChangeReason,
    {TD_Pairing_StateChangeReason_None, "None"},
    {TD_Pairing_StateChangeReason_Request, "Request"},
    {TD_Pairing_StateChangeReason_Success, "Success"},
    {TD_Pairing_StateChangeReason_Timeout, "Timeout"},
    {TD_Pairing_StateChangeReason_Failure, "Failure"})

} // namespace Tandem
