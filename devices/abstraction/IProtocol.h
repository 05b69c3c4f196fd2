#pragma once

#include "devices/abstraction/DeviceId.h"
#include "devices/manifest/Manifest.h"

#include <QDebug>
#include <QFuture>
#include <QMetaType>
#include <QObject>
#include <QVersionNumber>

#include <cstdint>
#include <memory>
#include <type_traits>

class DeviceController;
using DeviceControllerPtr = std::shared_ptr<DeviceController>;

namespace DeviceProtocol {

class IFeature;
class IProtocol;
using IProtocolPtr = std::shared_ptr<IProtocol>;

// One connected device, or one part of a device that the program talks to
// separately (a dongle, a node behind it). Everything outside the device
// layer reaches a device through this interface.
class IProtocol : public QObject
{
    Q_OBJECT

public:
    enum class Status : int32_t {
        Uninitialized = 0,
        ReadyToAttachFeatures = 1,
        Ok = 2,
        Busy = 3, // another application holds the session
        FwVersionTooOld = 4,
        Bootloader = 5,
        ReplugRequired = 6,
        ResetToDefaultRequired = 7, // the device reported corrupted storage
    };
    Q_ENUM(Status)

    IProtocol(const DeviceManifest::Manifest &manifest, Global::DeviceId id, const IProtocolPtr &parentProtocol);
    ~IProtocol() override;

    virtual QFuture<std::true_type> init() = 0;
    virtual QFuture<std::true_type> deinit() = 0;
    // Lets the writes of the device's features end, within a bound, before
    // a clean-up closes the session: finishes once they have, or at the
    // bound with what was cut off logged. Finished at once for a protocol
    // without a session of its own, whose features are those of the
    // protocols it stands for.
    virtual QFuture<std::true_type> finishWrites();
    // finishWrites, then deinit: how a clean-up closes the device.
    QFuture<std::true_type> deinitAfterWrites();
    // Served by the built-in device emulator.
    virtual bool isEmulated() const = 0;
    // A placeholder without a device session.
    virtual bool isDummy() const = 0;
    // True exactly when `feature(id)` is not null.
    virtual bool hasFeature(DeviceManifest::FeatureId id) const = 0;
    virtual std::shared_ptr<IFeature> feature(DeviceManifest::FeatureId id) = 0;
    virtual std::shared_ptr<const IFeature> feature(DeviceManifest::FeatureId id) const = 0;

    Global::DeviceId id() const;
    const DeviceManifest::Manifest &manifest() const;
    QString modelName() const;
    // "<model> {<first eight hex digits of the id>}", the prefix of the
    // device's log lines.
    QString debugName() const;
    IProtocolPtr parentProtocol() const;

    Global::DeviceSerialNumber serialNumber() const;
    // Set once; an empty but non-null text counts as set.
    void setSerialNumber(const Global::DeviceSerialNumber &serialNumber);
    QVersionNumber mainMcuFwVersion() const;
    // Set once.
    void setMainMcuFwVersion(const QVersionNumber &version);

    Status status() const;
    // Emits statusChanged when the value differs.
    void setStatus(Status status);

    // Kept weakly: the controller owns the protocol, not the other way round.
    void setDeviceController(const DeviceControllerPtr &controller);
    DeviceControllerPtr deviceController() const;

signals:
    void statusChanged(DeviceProtocol::IProtocol::Status status);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// "IProtocol(<debugName>)", or "IProtocol(null)".
QDebug operator<<(QDebug debug, const IProtocolPtr &protocol);

} // namespace DeviceProtocol

Q_DECLARE_METATYPE(std::shared_ptr<DeviceProtocol::IProtocol>)
