// Drives an emulated device with arbitrary host requests and device events:
// a keyboard with every attachable module, sensors, controls, display targets
// and ARGB channels, a mouse, or a hub whose nodes are reached both directly
// and with packets cut into frames and carried by the hub's SendFrame. Two sessions are open on every
// device before the input starts, so requests reach the modules and not only
// the session checks. Besides the sanitizers' checks: an answer never claims
// more parameters than its buffer holds, and keeps the request's ids.

#include "protocol/emulator/Emulator.h"
#include "protocol/wire/CommandIds.h"

#include "fuzz/common/FuzzInput.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Fuzz::check;
using Fuzz::Input;

const EmulatedControlDescription kControls[] = {
    {3, TD_NumericType_UInt16, {0, 0}, TD_NumericType_UInt16, {100, 0}, 1},
    {0, TD_NumericType_UInt8, {}, TD_NumericType_UInt8, {}, 0},
    {0, TD_NumericType_Float32, {}, TD_NumericType_Float32, {0, 0, 0x80, 0x3F}, 1},
};

const EmulatedSensorDescription kSensors[] = {
    {2, 0xFF, TD_NumericType_Int16, {21, 0}, 1},
    {1, 0, TD_NumericType_UInt16, {}, 0},
    {7, 0, TD_NumericType_Float32, {}, 1},
};

EmulatedDeviceDescription base(uint16_t modelId, const char *serial)
{
    EmulatedDeviceDescription d{};
    d.modelId = modelId;
    d.hardwareRevision = 1;
    d.firmwareVersion = 0x01020003;
    d.serialNumber = serial;
    d.userDataStorageSize = 4096;
    return d;
}

EmulatedDeviceDescription keyboard()
{
    EmulatedDeviceDescription d = base(0x1001, "KB00000000000001");
    d.lightingLayerCount = 4;
    d.physicalLayout = 1;
    d.visualLayout = 1;
    d.numpadState = 1;
    d.numpadPosition = 2;
    d.mediaDockState = 1;
    d.mediaDockPosition = 1;
    d.sensorCount = 3;
    d.sensors = kSensors;
    d.controlCount = 3;
    d.controls = kControls;
    d.mediaSlotCount = 4;
    d.displayTargetCount = 3;
    d.displayTargetMask = 0b101;
    d.argbChannelCount = 3;
    d.argbChannelMask = 0b101;
    return d;
}

EmulatedDeviceDescription mouse()
{
    EmulatedDeviceDescription d = base(0x2001, "MS00000000000001");
    d.lightingLayerCount = 2;
    return d;
}

const EmulatedDeviceDescription kKeyboard = keyboard();
const EmulatedDeviceDescription kMouse = mouse();
const EmulatedDeviceDescription kHub = base(0x3001, "HB00000000000001");
const EmulatedHubNodeEntry kNodes[] = {{1, 1, &kKeyboard}, {2, 0, &kMouse}, {7, 0, &kKeyboard}};
const EmulatedHubConfig kHubNodes{kNodes, uint16_t(sizeof kNodes / sizeof kNodes[0])};

// Every feature the emulator knows, so that most requests reach a module.
const TD_FeatureId kFeatures[] = {
    TD_FeatureId_Root,          TD_FeatureId_DFU,          TD_FeatureId_DeviceInfo,    TD_FeatureId_Storage,
    TD_FeatureId_Hub,           TD_FeatureId_UsbDevice,    TD_FeatureId_Keyboard,      TD_FeatureId_Mouse,
    TD_FeatureId_Battery,       TD_FeatureId_Pairing,      TD_FeatureId_Lightings,     TD_FeatureId_Bindings,
    TD_FeatureId_Macros,        TD_FeatureId_NumpadModule, TD_FeatureId_MediaDockModule, TD_FeatureId_Sensors,
    TD_FeatureId_Controls,      TD_FeatureId_ArgbDevice,   TD_FeatureId_DisplayUnit,   TD_FeatureId_KeyValueStorage,
    TD_FeatureId_OneCordDevice,
};
constexpr size_t kFeatureCount = sizeof kFeatures / sizeof kFeatures[0];

// Reads every byte a notification claims, so a bad length shows.
void onNotification(void *, TD_SessionId, const TD_Packet *packet)
{
    check(packet != nullptr);
    volatile uint8_t sum = 0;
    for (uint16_t index = 0; index < packet->parametersLength; ++index)
        sum = uint8_t(sum + packet->parameters[index]);
}

void onLog(void *, const char *line)
{
    check(line != nullptr && std::strlen(line) <= 100);
}

void request(EmulatedDevice *device, TD_SessionId session, TD_FeatureId feature, uint8_t command,
             std::vector<uint8_t> params, uint16_t capacity)
{
    TD_Packet in{};
    in.status = TD_Status_Success;
    in.requestId = uint8_t(command * 31 + feature);
    in.featureId = feature;
    in.commandId = command;
    in.parameters = params.empty() ? nullptr : params.data();
    in.parametersLength = uint16_t(params.size());
    std::vector<uint8_t> area(capacity);
    TD_Packet out{};
    out.parameters = area.empty() ? nullptr : area.data();
    out.parametersLength = capacity;
    emulatorHandleRequest(device, session, &in, &out);
    check(out.parametersLength <= capacity);
    check(out.requestId == in.requestId && out.featureId == in.featureId && out.commandId == in.commandId);
    volatile uint8_t sum = 0;
    for (uint16_t index = 0; index < out.parametersLength; ++index)
        sum = uint8_t(sum + area[index]);
}

void openSessions(EmulatedDevice *device)
{
    for (int index = 0; index < 2; ++index)
        request(device, 0, TD_FeatureId_Root, TD_Root_Command_OpenSession, {1, 0, 0, 0, 1}, 64);
}

// The frame size of a hub's node links.
constexpr uint16_t kNodeFrameSize = 54;

// A request to a node the way a host sends it: cut into frames by a frame
// core of its own, each frame carried to the node by the hub's SendFrame
// command in the hub's active session.
void throughHub(EmulatedDevice *hub, TD_FrameCore *host, Input &in)
{
    const uint8_t nodeId = in.byte() % 8;
    TD_Packet packet{};
    packet.requestId = in.byte();
    const uint8_t raw = in.byte();
    packet.featureId = kFeatures[raw % kFeatureCount];
    packet.commandId = in.byte();
    std::vector<uint8_t> params = in.bytes(in.u16() % 600);
    packet.parameters = params.empty() ? nullptr : params.data();
    packet.parametersLength = uint16_t(params.size());
    if (TD_FrameCore_sendPacket(host, in.byte() % 4, &packet) != TD_ErrorCode_Success)
        return;
    for (;;) {
        uint8_t frame[kNodeFrameSize];
        TD_Buffer buffer{frame, kNodeFrameSize};
        if (TD_FrameCore_getOutgoingFrame(host, &buffer) != TD_ErrorCode_Success)
            break;
        std::vector<uint8_t> command{nodeId};
        command.insert(command.end(), frame, frame + buffer.length);
        request(hub, 1, TD_FeatureId_Hub, TD_Hub_Command_SendFrame, std::move(command), 64);
    }
}

void step(EmulatedDevice *device, TD_FrameCore *host, Input &in)
{
    switch (in.byte() % 5) {
    case 0:
    case 1: { // a request to a known feature, through the device itself
        const TD_SessionId session = in.byte() % 4;
        const TD_FeatureId feature = kFeatures[in.byte() % kFeatureCount];
        const uint8_t command = in.byte();
        const uint16_t capacity = (in.byte() & 1) ? 4096 : uint16_t(in.byte());
        std::vector<uint8_t> params = in.bytes(in.byte());
        request(device, session, feature, command, std::move(params), capacity);
        break;
    }
    case 2: { // an event, any kind (the unknown ones too)
        EmulatorEvent event{};
        const uint8_t kind = in.byte() % (EmulatorEvent_KindCount + 1);
        event.first = in.byte();
        event.second = in.byte();
        event.key = in.u16();
        std::vector<uint8_t> bytes = in.bytes(in.byte() % 40);
        event.bytes = TD_Buffer{bytes.empty() ? nullptr : bytes.data(), uint16_t(bytes.size())};
        emulatorPostEvent(device, kind, &event);
        break;
    }
    case 3: { // a request straight to a hub node, or one with any feature id
        const uint8_t nodeId = in.byte();
        EmulatedDevice *node = emulatorFindNode(device, nodeId % 8);
        const TD_SessionId session = in.byte() % 4;
        const uint8_t raw = in.byte();
        const TD_FeatureId feature = (raw & 0x80) ? TD_FeatureId(raw) : kFeatures[raw % kFeatureCount];
        const uint8_t command = in.byte();
        std::vector<uint8_t> params = in.bytes(in.byte());
        request(node ? node : device, session, feature, command, std::move(params), 4096);
        break;
    }
    case 4:
        throughHub(device, host, in);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const uint8_t kind = in.byte() % 3;
    const EmulatedDeviceDescription *description = kind == 0 ? &kKeyboard : kind == 1 ? &kMouse : &kHub;
    const EmulatedHubConfig *hub = kind == 2 ? &kHubNodes : nullptr;
    EmulatedDevice *device = emulatorCreateDevice(nullptr, description, hub, &onNotification, &onLog);
    check(device != nullptr);
    openSessions(device);
    if (hub) {
        for (const EmulatedHubNodeEntry &entry : kNodes)
            openSessions(emulatorFindNode(device, entry.nodeId));
    }

    TD_Buffer nodes{nullptr, 0};
    EmulatorNodeEntry entries[8];
    nodes.data = reinterpret_cast<uint8_t *>(entries);
    nodes.length = 8;
    emulatorGetNodes(device, &nodes);
    check(nodes.length <= 8);

    TD_FrameCore *host = TD_FrameCore_create(nullptr, 8, 4096, kNodeFrameSize, kNodeFrameSize, nullptr);
    check(host != nullptr);
    while (!in.empty())
        step(device, host, in);
    TD_FrameCore_destroy(host);
    emulatorDestroyDevice(device);
    return 0;
}
