#pragma once

// One device's protocol stack: the request adapter on a thread of its own,
// a share of the device's transport, and one object of each of the 21
// protocol features.
//
// The features are reached through the accessors; each feature sends its
// requests through lockedAdapter(). See protocol/emulation/TandemEmulationTransport.h for
// building a facade over an emulated device in a test.

#include "protocol/engine/FacadeConfig.h"
#include "protocol/engine/ITandemAdapterOwner.h"
#include "protocol/wire/Exceptions.h"
#include "protocol/wire/Types.h"

#include <QByteArray>
#include <QObject>

#include <memory>
#include <mutex>

namespace Tandem {

class Transport;
class TandemAdapter;

class RootFeature;
class DeviceFirmwareUpgradeFeature;
class DeviceInfoFeature;
class StorageFeature;
class HubFeature;
class UsbDeviceFeature;
class KeyboardFeature;
class LightingsFeature;
class BindingsFeature;
class MacrosFeature;
class MediaDockModuleFeature;
class NumpadModuleFeature;
class MouseFeature;
class SensorsFeature;
class ControlsFeature;
class DisplayUnitFeature;
class ArgbDeviceFeature;
class BatteryFeature;
class PairingFeature;
class KeyValueStorageFeature;
class OneCordDeviceFeature;

class TandemFacade : public QObject, public ITandemAdapterOwner
{
    Q_OBJECT

public:
    using LockedAdapter = Tandem::LockedAdapter;

    TandemFacade(std::shared_ptr<Transport> transport, const FacadeConfig &config = FacadeConfig(),
                 QObject *parent = nullptr);
    ~TandemFacade() override;

    std::shared_ptr<Transport> transport() const override;
    LockedAdapter lockedAdapter() const override;
    TD_SessionId sessionId() const override;

    quint32 options() const override;
    void setOptions(quint32 options);
    void setOption(quint32 options, bool on);

    RootFeature *rootFeature() const;
    DeviceFirmwareUpgradeFeature *dfuFeature() const;
    DeviceInfoFeature *deviceInfoFeature() const;
    StorageFeature *storageFeature() const;
    HubFeature *hubFeature() const;
    UsbDeviceFeature *usbDeviceFeature() const;
    KeyboardFeature *keyboardFeature() const;
    LightingsFeature *lightingsFeature() const;
    BindingsFeature *bindingsFeature() const;
    MacrosFeature *macrosFeature() const;
    MediaDockModuleFeature *mediaDockModuleFeature() const;
    NumpadModuleFeature *numpadModuleFeature() const;
    MouseFeature *mouseFeature() const;
    SensorsFeature *sensorsFeature() const;
    ControlsFeature *controlsFeature() const;
    DisplayUnitFeature *displayUnitFeature() const;
    ArgbDeviceFeature *argbDeviceFeature() const;
    BatteryFeature *batteryFeature() const;
    PairingFeature *pairingFeature() const;
    KeyValueStorageFeature *keyValueStorageFeature() const;
    OneCordDeviceFeature *oneCordDeviceFeature() const;

Q_SIGNALS:
    void requestSended(TD_FeatureId featureId, TD_CommandId commandId, QByteArray params);
    void responseReceived(TD_FeatureId featureId, TD_CommandId commandId, QByteArray params);
    void notificationReceived(TD_FeatureId featureId, TD_CommandId notificationId, QByteArray params);
    void requestFailed(TD_FeatureId featureId, TD_CommandId commandId, Tandem::BaseException error);

private:
    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem
