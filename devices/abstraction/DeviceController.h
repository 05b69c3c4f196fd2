#pragma once

#include "devices/abstraction/IProtocol.h"

#include <QDebug>
#include <QObject>

#include <memory>

// One device as the program outside the device layer sees it. Always held
// through a DeviceControllerPtr made by create().
class DeviceController : public QObject
{
    Q_OBJECT

public:
    // `protocol` must not be null; the protocol keeps a weak reference back.
    static DeviceControllerPtr create(const DeviceProtocol::IProtocolPtr &protocol);

    explicit DeviceController(const DeviceProtocol::IProtocolPtr &protocol);
    ~DeviceController() override;

    Global::DeviceId id() const;
    DeviceProtocol::IProtocolPtr protocol() const;
    const DeviceManifest::Manifest &manifest() const;
    QString modelName() const;
    DeviceManifest::UsbId usbId() const;
    Global::DeviceSerialNumber serialNumber() const;

    // Maintained by the device enumerators; no signal.
    bool isInitialized() const;
    void setInitialized(bool initialized);

    // A device in its bootloader or with too old a firmware is never treated
    // as a dongle, whatever its manifest says.
    bool isDongle() const;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// "Device(<model> <id>)", or "Device(null)".
QDebug operator<<(QDebug debug, const DeviceControllerPtr &device);

Q_DECLARE_METATYPE(DeviceControllerPtr)
