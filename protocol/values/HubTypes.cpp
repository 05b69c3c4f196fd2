#include "protocol/values/HubTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcHubTypes, "tandem.hub_types")

TANDEM_DEFINE_ENUM_NAMES(TD_Hub_HubState,
    {TD_Hub_HubState_Operational, "Operational"},
    {TD_Hub_HubState_Overflow, "Overflow"})

TANDEM_DEFINE_ENUM_NAMES(TD_Hub_NodeProtocol,
    {TD_Hub_NodeProtocol_None, "None"},
    {TD_Hub_NodeProtocol_Tandem, "Tandem"})

TANDEM_DEFINE_ENUM_NAMES(TD_Hub_NodeState,
    {TD_Hub_NodeState_Inactive, "Inactive"},
    {TD_Hub_NodeState_Active, "Active"})

} // namespace Tandem
