// Hub feature of an emulated device: a dongle with emulated devices behind
// it. Each node is a whole emulated device with a frame core of its own that
// turns the frames the host tunnels through SendFrame into packets, and the
// node's answers and notifications back into frames, which leave as
// FrameReceived notifications.

#include "protocol/emulator/EmulatorModule.h"

#include <cstring>

namespace {

enum : uint16_t {
    MaxNodes = 255,
    NodeMtu = 54,
    NodeSlotCount = 50,
    NodeQueueSize = 1000,
    PacketAreaFactor = 8, // request and response areas are 8 MTUs
};

struct EmulatedHubModule;

struct EmulatedNode
{
    uint8_t nodeId;
    EmulatedDevice *logTarget; // the hub's device, which relays the node's log
    uint8_t nodeState;         // TD_Hub_NodeState
    uint8_t nodeProtocol;      // TD_Hub_NodeProtocol
    uint16_t mtu;
    EmulatedDevice *device;
    TD_FrameCore *frameCore;
    EmulatedHubModule *hub;
    uint16_t modelId;
    uint8_t connected;
};

struct EmulatedHubModule
{
    EmulatedDevice *device;
    uint8_t hubState; // TD_Hub_HubState
    uint8_t nodeCount;
    EmulatedNode nodes[MaxNodes]; // in order of first appearance; never moved
};

void pumpNodes(EmulatedHubModule *hub);

EmulatedNode *findNode(EmulatedHubModule *hub, uint8_t nodeId)
{
    for (uint8_t index = 0; index < hub->nodeCount; ++index) {
        if (hub->nodes[index].nodeId == nodeId)
            return &hub->nodes[index];
    }
    return nullptr;
}

EmulatedNode *findConnectedNode(EmulatedHubModule *hub, uint8_t nodeId)
{
    EmulatedNode *node = findNode(hub, nodeId);
    return node && node->connected ? node : nullptr;
}

// ---- Notifications ----

struct FramePayload
{
    uint8_t nodeId;
    const uint8_t *frame;
    uint16_t length;
};

uint16_t encodeFrameReceived(TD_Buffer *buffer, const void *data)
{
    const auto *payload = static_cast<const FramePayload *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, payload->nodeId);
    emulatorWriteBytes(&writer, payload->frame, payload->length);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

uint16_t encodeNodeConnected(TD_Buffer *buffer, const void *data)
{
    const auto *node = static_cast<const EmulatedNode *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, node->nodeId);
    emulatorWriteU8(&writer, node->nodeState);
    emulatorWriteU8(&writer, node->nodeProtocol);
    emulatorWriteU16(&writer, node->mtu);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyFrameReceived(EmulatedHubModule *hub, uint8_t nodeId, const uint8_t *frame, uint16_t length)
{
    emulatorLogInfo(hub->device, "Notify frame received. Node %d", int(nodeId));
    const FramePayload payload = {nodeId, frame, length};
    emulatorNotifyAll(hub->device, TD_FeatureId_Hub, TD_Hub_Notification_FrameReceived, encodeFrameReceived, &payload);
}

void notifyNodeConnected(EmulatedHubModule *hub, const EmulatedNode *node)
{
    emulatorLogInfo(hub->device, "Notify node connected. Node %d", int(node->nodeId));
    emulatorNotifyAll(hub->device, TD_FeatureId_Hub, TD_Hub_Notification_NodeConnected, encodeNodeConnected, node);
}

void notifyNodeDisconnected(EmulatedHubModule *hub, uint8_t nodeId)
{
    emulatorLogInfo(hub->device, "Notify node disconnected. Node %d", int(nodeId));
    const EmulatorSmallPayload payload = {{nodeId}, 1};
    emulatorNotifyAll(hub->device, TD_FeatureId_Hub, TD_Hub_Notification_NodeDisconnected, emulatorEncodeSmallPayload,
                      &payload);
}

// Nothing raises the three senders below today; they complete the feature.
[[maybe_unused]] void notifyHubStateChanged(EmulatedHubModule *hub)
{
    emulatorLogInfo(hub->device, "Notify hub state changed. State %d", int(hub->hubState));
    const EmulatorSmallPayload payload = {{hub->hubState}, 1};
    emulatorNotifyAll(hub->device, TD_FeatureId_Hub, TD_Hub_Notification_HubStateChanged, emulatorEncodeSmallPayload,
                      &payload);
}

[[maybe_unused]] void notifyNodeStateChanged(EmulatedHubModule *hub, const EmulatedNode *node)
{
    emulatorLogInfo(hub->device, "Notify node state changed. Node %d, state %d", int(node->nodeId),
                    int(node->nodeState));
    const EmulatorSmallPayload payload = {{node->nodeId, node->nodeState}, 2};
    emulatorNotifyAll(hub->device, TD_FeatureId_Hub, TD_Hub_Notification_NodeStateChanged, emulatorEncodeSmallPayload,
                      &payload);
}

[[maybe_unused]] void notifyReset(EmulatedHubModule *hub)
{
    emulatorLogInfo(hub->device, "Notify state changed");
    emulatorNotifyAll(hub->device, TD_FeatureId_Hub, TD_Hub_Notification_Reset, nullptr, nullptr);
}

// ---- The nodes' callbacks ----

void onNodeSend(void *userData, TD_SessionId sessionId, const TD_Packet *packet)
{
    auto *node = static_cast<EmulatedNode *>(userData);
    TD_FrameCore_sendPacket(node->frameCore, sessionId, packet);
    pumpNodes(node->hub);
}

void onNodeLog(void *userData, const char *line)
{
    const auto *node = static_cast<const EmulatedNode *>(userData);
    if (!line || strlen(line) < 3)
        return;
    const char *message = line + 3;
    switch (line[0]) {
    case 'C':
        emulatorLogCritical(node->logTarget, "Node %d: %s", int(node->nodeId), message);
        break;
    case 'D':
        emulatorLogDebug(node->logTarget, "Node %d: %s", int(node->nodeId), message);
        break;
    case 'I':
        emulatorLogInfo(node->logTarget, "Node %d: %s", int(node->nodeId), message);
        break;
    case 'W':
        emulatorLogWarning(node->logTarget, "Node %d: %s", int(node->nodeId), message);
        break;
    default:
        break;
    }
}

// Answers every complete packet a node has received, then sends every frame
// the node has queued. Re-entered when a node's answer raises a notification;
// the inner run finds the packets already taken and sends what is queued.
void pumpNode(EmulatedHubModule *hub, EmulatedNode *node)
{
    if (!node->device || !node->frameCore)
        return; // its creation ran out of memory
    const uint16_t areaSize = uint16_t(node->mtu * PacketAreaFactor);
    uint8_t requestArea[NodeMtu * PacketAreaFactor];
    uint8_t responseArea[NodeMtu * PacketAreaFactor];
    for (;;) {
        TD_SessionId sessionId = 0;
        TD_Packet request = {};
        request.parameters = requestArea;
        request.parametersLength = areaSize;
        const TD_ErrorCode result = TD_FrameCore_getIncomingPacket(node->frameCore, &sessionId, &request);
        if (result == TD_ErrorCode_InvalidCommandParametersBuffer)
            continue; // a packet too large for the area was dropped; take the next one
        if (result != TD_ErrorCode_Success)
            break;
        TD_Packet response = {};
        response.parameters = responseArea;
        response.parametersLength = areaSize;
        emulatorHandleRequest(node->device, sessionId, &request, &response);
        TD_FrameCore_sendPacket(node->frameCore, sessionId, &response);
    }

    uint8_t frame[NodeMtu];
    for (;;) {
        TD_Buffer buffer = {frame, TD_FrameCore_outgoingFrameSize(node->frameCore)};
        if (TD_FrameCore_getOutgoingFrame(node->frameCore, &buffer) != TD_ErrorCode_Success)
            break;
        notifyFrameReceived(hub, node->nodeId, frame, buffer.length);
    }
}

// Every node in list order, connected or not.
void pumpNodes(EmulatedHubModule *hub)
{
    for (uint8_t index = 0; index < hub->nodeCount; ++index)
        pumpNode(hub, &hub->nodes[index]);
}

void releaseNode(EmulatedNode *node)
{
    emulatorDestroyDevice(node->device);
    node->device = nullptr;
    if (node->frameCore)
        TD_FrameCore_destroy(node->frameCore);
    node->frameCore = nullptr;
}

// ---- Commands ----

TD_Status getState(EmulatedHubModule *hub, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(hub->device, request, 0, "Get hub state"))
        return TD_Status_InvalidSize;
    emulatorLogInfo(hub->device, "Get hub state");
    uint8_t connected = 0;
    for (uint8_t index = 0; index < hub->nodeCount; ++index)
        connected = uint8_t(connected + (hub->nodes[index].connected ? 1 : 0));
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, hub->hubState);
    emulatorWriteU8(&writer, connected);
    for (uint8_t index = 0; index < hub->nodeCount; ++index) {
        if (hub->nodes[index].connected)
            emulatorWriteU8(&writer, hub->nodes[index].nodeId);
    }
    return emulatorWriterFinish(&writer, response);
}

TD_Status getNodeInfo(EmulatedHubModule *hub, const TD_Buffer *request, TD_Buffer *response)
{
    if (!emulatorRequireSize(hub->device, request, 1, "Get node info"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t nodeId = emulatorReadU8(&reader);
    const EmulatedNode *node = findConnectedNode(hub, nodeId);
    if (!node) {
        emulatorLogWarning(hub->device, "Cannot get node %d info", int(nodeId));
        return TD_Status_InvalidState;
    }
    emulatorLogInfo(hub->device, "Get node %d info", int(nodeId));
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, node->nodeState);
    emulatorWriteU8(&writer, node->nodeProtocol);
    emulatorWriteU16(&writer, node->mtu);
    return emulatorWriterFinish(&writer, response);
}

TD_Status sendFrame(EmulatedHubModule *hub, TD_SessionId sessionId, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = hub->device;
    if (!emulatorRequireActive(device, sessionId, "Send frame"))
        return TD_Status_NotActive;
    if (!emulatorRequireMinSize(device, request, 2, "Send frame"))
        return TD_Status_InvalidSize;
    const uint8_t nodeId = request->data[0];
    EmulatedNode *node = findConnectedNode(hub, nodeId);
    if (!node || !node->frameCore) {
        emulatorLogWarning(device, "Send frame failed. Invalid node id %d", int(nodeId));
        return TD_Status_InvalidState;
    }
    const uint16_t frameLength = uint16_t(request->length - 1);
    if (frameLength > node->mtu) {
        emulatorLogWarning(device, "Send frame failed. Invalid size %d. MTU %d", int(frameLength), int(node->mtu));
        return TD_Status_InvalidSize;
    }
    // A frame the node's frame core rejects is dropped there; the hub still
    // accepted it.
    const TD_Buffer frame = {request->data + 1, frameLength};
    TD_FrameCore_processIncomingFrame(node->frameCore, &frame);
    pumpNodes(hub);
    response->length = 0;
    return TD_Status_Success;
}

// ---- Module ----

void construct(void *state, EmulatedDevice *device, const EmulatedHubConfig *hubConfig)
{
    auto *hub = static_cast<EmulatedHubModule *>(state);
    hub->hubState = 0; // Operational
    hub->nodeCount = 0;
    const EmulatedHubConfig noNodes = {nullptr, 0};
    for (uint16_t index = 0; index < hubConfig->nodeCount; ++index) {
        const EmulatedHubNodeEntry &entry = hubConfig->nodes[index];
        EmulatedNode *node = findNode(hub, entry.nodeId);
        if (node) {
            releaseNode(node); // a repeated id is set up anew from the later entry
        } else {
            if (hub->nodeCount >= MaxNodes)
                break;
            node = &hub->nodes[hub->nodeCount++];
        }
        node->nodeId = entry.nodeId;
        node->logTarget = device;
        node->nodeState = 1;    // Active
        node->nodeProtocol = 1; // Tandem
        node->mtu = NodeMtu;
        node->hub = hub;
        node->modelId = entry.description ? entry.description->modelId : uint16_t(0);
        node->connected = 1;
        // Nodes are built from the same module table as their hub.
        node->device = emulatorCreateDeviceWithModules(node, entry.description, &noNodes, onNodeSend, onNodeLog,
                                                       device->modules);
        node->frameCore = TD_FrameCore_create(node, NodeSlotCount, NodeQueueSize, NodeMtu, NodeMtu, nullptr);
    }
}

void destruct(void *state)
{
    auto *hub = static_cast<EmulatedHubModule *>(state);
    for (uint8_t index = 0; index < hub->nodeCount; ++index)
        releaseNode(&hub->nodes[index]);
    hub->nodeCount = 0;
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *hub = static_cast<EmulatedHubModule *>(state);
    switch (commandId) {
    case TD_Hub_Command_GetState:
        return getState(hub, request, response);
    case TD_Hub_Command_GetNodeInfo:
        return getNodeInfo(hub, request, response);
    case TD_Hub_Command_SendFrame:
        return sendFrame(hub, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

void postEvent(void *state, uint8_t kind, const EmulatorEvent *event)
{
    if (kind != EmulatorEvent_NodeConnection)
        return;
    auto *hub = static_cast<EmulatedHubModule *>(state);
    const uint8_t nodeId = event->first;
    const uint8_t connected = event->second;
    EmulatedNode *node = findNode(hub, nodeId);
    if (!node) {
        emulatorLogWarning(hub->device, "Emulate node connection change failed. Invalid node id %d", int(nodeId));
        return;
    }
    if (node->connected == connected)
        return;
    node->connected = connected;
    if (connected) {
        notifyNodeConnected(hub, node);
    } else {
        notifyNodeDisconnected(hub, nodeId);
        emulatorClearSessions(node->device);
    }
}

bool nodeAt(void *state, uint16_t index, EmulatorNodeEntry *entry)
{
    const auto *hub = static_cast<const EmulatedHubModule *>(state);
    if (index >= hub->nodeCount)
        return false;
    const EmulatedNode &node = hub->nodes[index];
    entry->nodeId = node.nodeId;
    entry->modelId = node.modelId;
    entry->connected = node.connected;
    return true;
}

EmulatedDevice *findNodeDevice(void *state, uint8_t nodeId)
{
    EmulatedNode *node = findNode(static_cast<EmulatedHubModule *>(state), nodeId);
    return node ? node->device : nullptr;
}

} // namespace

extern const EmulatorModule emulatorHubModule;
const EmulatorModule emulatorHubModule = {
    "Hub",     TD_FeatureId_Hub, sizeof(EmulatedHubModule), construct, destruct, dispatch,
    postEvent, nullptr,          nodeAt,                    findNodeDevice,
};
