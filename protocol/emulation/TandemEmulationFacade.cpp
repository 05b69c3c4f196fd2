#include "protocol/emulation/TandemEmulationFacade.h"

#include "protocol/emulation/EmulatorStateFile.h"

#include "protocol/values/Numeric.h"

#include <QByteArray>

#include <map>

namespace Tandem {

namespace {
constexpr uint16_t MaxListedNodes = 5;

EmulatorEvent pairEvent(quint8 first, quint8 second)
{
    EmulatorEvent event {};
    event.first = first;
    event.second = second;
    return event;
}

EmulatorEvent keyEvent(quint16 keyId)
{
    EmulatorEvent event {};
    event.key = keyId;
    return event;
}

// A view of `bytes`, which must outlive the post.
EmulatorEvent bytesEvent(quint8 first, QByteArray &bytes)
{
    EmulatorEvent event {};
    event.first = first;
    event.bytes.data = reinterpret_cast<uint8_t *>(bytes.data());
    event.bytes.length = uint16_t(qMin<qsizetype>(bytes.size(), 0xFFFF));
    return event;
}
} // namespace

struct TandemEmulationFacade::Impl
{
    EmulatedDevice *device = nullptr;
    std::shared_ptr<std::recursive_mutex> deviceLock;
    std::mutex nodesLock;
    std::map<quint8, std::unique_ptr<TandemEmulationFacade>> nodes;

    // Without a shared lock the caller serializes its calls itself.
    template <typename Fn>
    auto locked(Fn &&fn) const
    {
        if (deviceLock) {
            std::lock_guard guard(*deviceLock);
            return fn();
        }
        return fn();
    }
};

TandemEmulationFacade::TandemEmulationFacade(EmulatedDevice *device, QObject *parent)
    : TandemEmulationFacade(device, nullptr, parent)
{
}

TandemEmulationFacade::TandemEmulationFacade(EmulatedDevice *device, std::shared_ptr<std::recursive_mutex> deviceLock,
                                             QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl()->device = device;
    impl()->deviceLock = std::move(deviceLock);
}

TandemEmulationFacade::~TandemEmulationFacade() = default;

EmulatedDevice *TandemEmulationFacade::device() const
{
    return impl()->device;
}

std::shared_ptr<std::recursive_mutex> TandemEmulationFacade::deviceLock() const
{
    return impl()->deviceLock;
}

void TandemEmulationFacade::post(quint8 kind, const EmulatorEvent &event)
{
    impl()->locked([&]() { emulatorPostEvent(impl()->device, kind, &event); });
    if (EmulatorStateFile *stateFile = EmulatorStateFile::instance())
        stateFile->touch();
}

void TandemEmulationFacade::emulateMediaDockStateChange(quint8 state, quint8 position)
{
    post(EmulatorEvent_MediaDockState, pairEvent(state, position));
}

void TandemEmulationFacade::emulateNumpadStateChange(quint8 state, quint8 position)
{
    post(EmulatorEvent_NumpadState, pairEvent(state, position));
}

void TandemEmulationFacade::emulateKeyPress(quint16 keyId)
{
    post(EmulatorEvent_KeyPress, keyEvent(keyId));
}

void TandemEmulationFacade::emulateKeyRelease(quint16 keyId)
{
    post(EmulatorEvent_KeyRelease, keyEvent(keyId));
}

void TandemEmulationFacade::emulateBatteryStatusChange(quint8 level, quint8 chargingState)
{
    post(EmulatorEvent_BatteryStatus, pairEvent(level, chargingState));
}

void TandemEmulationFacade::emulatePairingStateChange(quint8 reason, const QString &serialNumber)
{
    QByteArray bytes = serialNumber.toUtf8();
    post(EmulatorEvent_PairingStateChange, bytesEvent(reason, bytes));
}

void TandemEmulationFacade::emulateSensorValue(quint8 sensorIndex, TD_NumericType type, double value)
{
    QByteArray bytes = Numeric::fromDouble(value, type).bytes();
    post(EmulatorEvent_SensorValue, bytesEvent(sensorIndex, bytes));
}

void TandemEmulationFacade::emulateNodeConnectionChange(quint8 nodeId, quint8 connected)
{
    post(EmulatorEvent_NodeConnection, pairEvent(nodeId, connected));
}

QList<EmulatedHubNode> TandemEmulationFacade::nodes() const
{
    EmulatorNodeEntry entries[MaxListedNodes] {};
    TD_Buffer room { reinterpret_cast<uint8_t *>(entries), MaxListedNodes };
    impl()->locked([&]() { emulatorGetNodes(impl()->device, &room); });

    QList<EmulatedHubNode> result;
    for (uint16_t i = 0; i < qMin<uint16_t>(room.length, MaxListedNodes); ++i)
        result.append(EmulatedHubNode { entries[i].nodeId, entries[i].modelId, entries[i].connected });
    return result;
}

EmulatedDevice *TandemEmulationFacade::deviceNode(quint8 nodeId) const
{
    return impl()->locked([&]() { return emulatorFindNode(impl()->device, nodeId); });
}

TandemEmulationFacade *TandemEmulationFacade::node(quint8 nodeId)
{
    Impl *d = impl();
    std::lock_guard guard(d->nodesLock);
    auto &slot = d->nodes[nodeId];
    if (!slot) {
        EmulatedDevice *nodeDevice = deviceNode(nodeId);
        if (!nodeDevice) {
            d->nodes.erase(nodeId);
            return nullptr;
        }
        slot = std::make_unique<TandemEmulationFacade>(nodeDevice, d->deviceLock);
    }
    return slot.get();
}

} // namespace Tandem
