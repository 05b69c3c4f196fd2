#include "devices/tandem/ITandemHub.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_STATIC_LOGGING_CATEGORY(lcTandemHubTable, "tandem_protocol.hub")

ITandemHub::~ITandemHub() = default;

void ITandemHub::registerNode(TD_Hub_NodeId nodeId, const DeviceProtocol::IProtocolPtr &protocol)
{
    Nodes oldNodes = nodes();
    NV_ASSERT(!oldNodes.contains(nodeId), QString());
    oldNodes.insert(nodeId, protocol);
    setNodes(oldNodes);
}

void ITandemHub::unregisterNode(TD_Hub_NodeId nodeId)
{
    Nodes oldNodes = nodes();
    NV_ASSERT(oldNodes.contains(nodeId), QString());
    oldNodes.remove(nodeId);
    setNodes(oldNodes);
}
