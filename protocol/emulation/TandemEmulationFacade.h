#pragma once

#include "protocol/emulator/Emulator.h"
#include "protocol/wire/Types.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

namespace Tandem {

// One node of an emulated hub.
struct EmulatedHubNode
{
    quint8 nodeId = 0;
    quint16 deviceId = 0; // the node description's first identifier
    quint8 connected = 0; // 0: disconnected

    bool operator==(const EmulatedHubNode &other) const = default;
};

// A handle on one emulated device: injects device-side events, which the
// device then reports to the host as notifications, and reaches the nodes of
// an emulated hub. It does not own the device.
class TandemEmulationFacade : public QObject
{
    Q_OBJECT

public:
    explicit TandemEmulationFacade(EmulatedDevice *device, QObject *parent = nullptr);
    // With the lock that serializes every call into the device (the emulation
    // transport shares its own, since its frame traffic comes from another
    // thread).
    TandemEmulationFacade(EmulatedDevice *device, std::shared_ptr<std::recursive_mutex> deviceLock,
                          QObject *parent = nullptr);
    ~TandemEmulationFacade() override;

    EmulatedDevice *device() const;
    std::shared_ptr<std::recursive_mutex> deviceLock() const;

    void emulateMediaDockStateChange(quint8 state, quint8 position);
    void emulateNumpadStateChange(quint8 state, quint8 position);
    void emulateKeyPress(quint16 keyId);
    void emulateKeyRelease(quint16 keyId);
    void emulateBatteryStatusChange(quint8 level, quint8 chargingState);
    void emulatePairingStateChange(quint8 reason, const QString &serialNumber);
    // Throws std::invalid_argument for an unknown type; nothing is posted then.
    void emulateSensorValue(quint8 sensorIndex, TD_NumericType type, double value);
    void emulateNodeConnectionChange(quint8 nodeId, quint8 connected);

    // At most 5 nodes, in the emulator's order.
    QList<EmulatedHubNode> nodes() const;
    // Null when the hub has no such node.
    EmulatedDevice *deviceNode(quint8 nodeId) const;
    // The handle on a node's device, sharing this device's lock (the node
    // runs inside the hub's emulator calls); kept for this facade's life.
    // Null when the hub has no such node.
    TandemEmulationFacade *node(quint8 nodeId);

private:
    void post(quint8 kind, const EmulatorEvent &event);

    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem
