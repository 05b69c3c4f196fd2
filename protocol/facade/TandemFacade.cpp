#include "protocol/facade/TandemFacade.h"

#include "protocol/engine/RootFeature.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/features/ArgbDeviceFeature.h"
#include "protocol/features/BatteryFeature.h"
#include "protocol/features/BindingsFeature.h"
#include "protocol/features/ControlsFeature.h"
#include "protocol/features/DeviceFirmwareUpgradeFeature.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/features/DisplayUnitFeature.h"
#include "protocol/features/FeatureMetaTypes.h"
#include "protocol/features/HubFeature.h"
#include "protocol/features/KeyValueStorageFeature.h"
#include "protocol/features/KeyboardFeature.h"
#include "protocol/features/LightingsFeature.h"
#include "protocol/features/MacrosFeature.h"
#include "protocol/features/MediaDockModuleFeature.h"
#include "protocol/features/MouseFeature.h"
#include "protocol/features/NumpadModuleFeature.h"
#include "protocol/features/OneCordDeviceFeature.h"
#include "protocol/features/PairingFeature.h"
#include "protocol/features/SensorsFeature.h"
#include "protocol/features/StorageFeature.h"
#include "protocol/features/UsbDeviceFeature.h"
#include "protocol/transport/Transport.h"

#include <QMetaMethod>
#include <QThread>

namespace Tandem {

struct TandemFacade::Impl
{
    mutable std::mutex adapterLock;
    std::unique_ptr<TandemAdapter> adapter;
    QThread adapterThread;
    std::shared_ptr<Transport> transport;

    RootFeature *root = nullptr;
    DeviceFirmwareUpgradeFeature *dfu = nullptr;
    DeviceInfoFeature *deviceInfo = nullptr;
    StorageFeature *storage = nullptr;
    HubFeature *hub = nullptr;
    UsbDeviceFeature *usbDevice = nullptr;
    KeyboardFeature *keyboard = nullptr;
    LightingsFeature *lightings = nullptr;
    BindingsFeature *bindings = nullptr;
    MacrosFeature *macros = nullptr;
    MediaDockModuleFeature *mediaDockModule = nullptr;
    NumpadModuleFeature *numpadModule = nullptr;
    MouseFeature *mouse = nullptr;
    SensorsFeature *sensors = nullptr;
    ControlsFeature *controls = nullptr;
    DisplayUnitFeature *displayUnit = nullptr;
    ArgbDeviceFeature *argbDevice = nullptr;
    BatteryFeature *battery = nullptr;
    PairingFeature *pairing = nullptr;
    KeyValueStorageFeature *keyValueStorage = nullptr;
    OneCordDeviceFeature *oneCordDevice = nullptr;

    std::atomic<quint32> options { 0 };
};

TandemFacade::TandemFacade(std::shared_ptr<Transport> transport, const FacadeConfig &config, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    registerFeatureMetaTypes();
    Impl *d = impl();
    d->adapter = TandemAdapter::create(this, transport, config);
    d->adapterThread.setObjectName(QStringLiteral("TandemAdapter"));
    d->transport = std::move(transport);

    d->root = new RootFeature(this);
    d->dfu = new DeviceFirmwareUpgradeFeature(this);
    d->deviceInfo = new DeviceInfoFeature(this);
    d->storage = new StorageFeature(this);
    d->hub = new HubFeature(this);
    d->usbDevice = new UsbDeviceFeature(this);
    d->keyboard = new KeyboardFeature(this);
    d->lightings = new LightingsFeature(this);
    d->bindings = new BindingsFeature(this);
    d->macros = new MacrosFeature(this);
    d->mediaDockModule = new MediaDockModuleFeature(this);
    d->numpadModule = new NumpadModuleFeature(this);
    d->mouse = new MouseFeature(this);
    d->sensors = new SensorsFeature(this);
    d->controls = new ControlsFeature(this);
    d->displayUnit = new DisplayUnitFeature(this);
    d->argbDevice = new ArgbDeviceFeature(this);
    d->battery = new BatteryFeature(this);
    d->pairing = new PairingFeature(this);
    d->keyValueStorage = new KeyValueStorageFeature(this);
    d->oneCordDevice = new OneCordDeviceFeature(this);
    d->options = 0;

    {
        std::lock_guard lock(d->adapterLock);
        TandemAdapter *adapter = d->adapter.get();
        adapter->moveToThread(&d->adapterThread);
        // The adapter's signals repeated as the facade's own, emitted on the
        // facade's thread (at once when already there); queued only while
        // something listens to the facade's signal, so a request costs no
        // event here otherwise.
        const auto listened = [this](auto signal) { return isSignalConnected(QMetaMethod::fromSignal(signal)); };
        const auto post = [this](auto emitter) {
            if (QThread::currentThread() == thread())
                emitter();
            else
                QMetaObject::invokeMethod(this, emitter, Qt::QueuedConnection);
        };
        connect(adapter, &TandemAdapter::requestSended, adapter,
                [=, this](TD_FeatureId featureId, TD_CommandId commandId, const QByteArray &params) {
                    if (listened(&TandemFacade::requestSended))
                        post([=, this] { Q_EMIT requestSended(featureId, commandId, params); });
                },
                Qt::DirectConnection);
        connect(adapter, &TandemAdapter::responseReceived, adapter,
                [=, this](TD_FeatureId featureId, TD_CommandId commandId, const QByteArray &params) {
                    if (listened(&TandemFacade::responseReceived))
                        post([=, this] { Q_EMIT responseReceived(featureId, commandId, params); });
                },
                Qt::DirectConnection);
        connect(adapter, &TandemAdapter::notificationReceived, adapter,
                [=, this](TD_FeatureId featureId, TD_CommandId notificationId, const QByteArray &params) {
                    if (listened(&TandemFacade::notificationReceived))
                        post([=, this] { Q_EMIT notificationReceived(featureId, notificationId, params); });
                },
                Qt::DirectConnection);
        connect(adapter, &TandemAdapter::requestFailed, adapter,
                [=, this](TD_FeatureId featureId, TD_CommandId commandId, const Tandem::BaseException &error) {
                    if (listened(&TandemFacade::requestFailed))
                        post([=, this] { Q_EMIT requestFailed(featureId, commandId, error); });
                },
                Qt::DirectConnection);
    }
    d->adapterThread.start(QThread::InheritPriority);
}

TandemFacade::~TandemFacade()
{
    Impl *d = impl();
    std::unique_ptr<TandemAdapter> adapter;
    {
        std::lock_guard lock(d->adapterLock);
        adapter = std::move(d->adapter);
    }

    if (adapter) {
        // Right before its thread ends, the adapter stops its timer and comes
        // back to this thread, so that it can be closed and really deleted
        // here: nothing would run a deleteLater on the ended thread.
        QThread *home = QThread::currentThread();
        TandemAdapter *raw = adapter.get();
        connect(&d->adapterThread, &QThread::finished, raw, [raw, home]() { raw->prepareForShutdown(home); },
                Qt::DirectConnection);
    }
    d->adapterThread.quit();
    d->adapterThread.wait();

    if (adapter) {
        adapter->close();
        adapter.reset();
    }

    delete d->oneCordDevice;
    delete d->keyValueStorage;
    delete d->pairing;
    delete d->battery;
    delete d->argbDevice;
    delete d->displayUnit;
    delete d->controls;
    delete d->sensors;
    delete d->mouse;
    delete d->numpadModule;
    delete d->mediaDockModule;
    delete d->macros;
    delete d->bindings;
    delete d->lightings;
    delete d->keyboard;
    delete d->usbDevice;
    delete d->hub;
    delete d->storage;
    delete d->deviceInfo;
    delete d->dfu;
    delete d->root;
    d->root = nullptr;

    d->transport.reset();
}

std::shared_ptr<Transport> TandemFacade::transport() const
{
    return impl()->transport;
}

TandemFacade::LockedAdapter TandemFacade::lockedAdapter() const
{
    const Impl *d = impl();
    std::unique_lock lock(d->adapterLock);
    TandemAdapter *adapter = d->adapter.get();
    return LockedAdapter(std::move(lock), adapter);
}

TD_SessionId TandemFacade::sessionId() const
{
    const RootFeature *root = impl()->root;
    return root ? root->sessionId() : TD_SessionId(0);
}

quint32 TandemFacade::options() const
{
    return impl()->options;
}

void TandemFacade::setOptions(quint32 options)
{
    impl()->options = options;
}

void TandemFacade::setOption(quint32 options, bool on)
{
    if (on)
        impl()->options |= options;
    else
        impl()->options &= ~options;
}

RootFeature *TandemFacade::rootFeature() const { return impl()->root; }
DeviceFirmwareUpgradeFeature *TandemFacade::dfuFeature() const { return impl()->dfu; }
DeviceInfoFeature *TandemFacade::deviceInfoFeature() const { return impl()->deviceInfo; }
StorageFeature *TandemFacade::storageFeature() const { return impl()->storage; }
HubFeature *TandemFacade::hubFeature() const { return impl()->hub; }
UsbDeviceFeature *TandemFacade::usbDeviceFeature() const { return impl()->usbDevice; }
KeyboardFeature *TandemFacade::keyboardFeature() const { return impl()->keyboard; }
LightingsFeature *TandemFacade::lightingsFeature() const { return impl()->lightings; }
BindingsFeature *TandemFacade::bindingsFeature() const { return impl()->bindings; }
MacrosFeature *TandemFacade::macrosFeature() const { return impl()->macros; }
MediaDockModuleFeature *TandemFacade::mediaDockModuleFeature() const { return impl()->mediaDockModule; }
NumpadModuleFeature *TandemFacade::numpadModuleFeature() const { return impl()->numpadModule; }
MouseFeature *TandemFacade::mouseFeature() const { return impl()->mouse; }
SensorsFeature *TandemFacade::sensorsFeature() const { return impl()->sensors; }
ControlsFeature *TandemFacade::controlsFeature() const { return impl()->controls; }
DisplayUnitFeature *TandemFacade::displayUnitFeature() const { return impl()->displayUnit; }
ArgbDeviceFeature *TandemFacade::argbDeviceFeature() const { return impl()->argbDevice; }
BatteryFeature *TandemFacade::batteryFeature() const { return impl()->battery; }
PairingFeature *TandemFacade::pairingFeature() const { return impl()->pairing; }
KeyValueStorageFeature *TandemFacade::keyValueStorageFeature() const { return impl()->keyValueStorage; }
OneCordDeviceFeature *TandemFacade::oneCordDeviceFeature() const { return impl()->oneCordDevice; }

} // namespace Tandem
