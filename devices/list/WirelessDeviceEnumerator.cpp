#include "devices/list/WirelessDeviceEnumerator.h"

#include "devices/tandem/WirelessTandemProtocol.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QHash>

NV_LOGGING_CATEGORY(lcWirelessEnumerator, "dev_list.wireless_enumerator")

using DeviceProtocol::IProtocol;
using DeviceProtocol::IProtocolPtr;
using Flag = DeviceManifest::Enumeration::Flag;

QDebug operator<<(QDebug debug, const WirelessDeviceId &id)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "WirelessDevice{vid:" << id.usbId.vid << ";pid:" << id.usbId.pid << ";sn:\""
                              << id.serialNumber << "\"}";
    return debug;
}

namespace {

struct WirelessDeviceProvider
{
    DeviceControllerPtr activeDevice;
    std::shared_ptr<WirelessTandemProtocol> protocol;
};

WirelessDeviceId identityOf(const IProtocolPtr &protocol)
{
    return {protocol->manifest().id(), protocol->serialNumber()};
}

bool servesModel(const IProtocolPtr &dongle, DeviceManifest::UsbId model)
{
    const auto hubConfig = dongle->manifest().config<DeviceManifest::FeatureId::Hub>();
    NV_ASSERT(hubConfig, "hubConfig");
    return hubConfig->supportedNodes.contains(model);
}

} // namespace

struct WirelessDeviceEnumerator::Impl
{
    WirelessDeviceEnumerator *q = nullptr;
    QHash<WirelessDeviceId, std::shared_ptr<WirelessDeviceProvider>> deviceProviders;
    QHash<IProtocolPtr, DeviceControllerPtr> dongleDevices;

    std::shared_ptr<WirelessDeviceProvider> provider(const WirelessDeviceId &id) const
    {
        const auto found = deviceProviders.constFind(id);
        NV_ASSERT_CAT(lcWirelessEnumerator(), found != deviceProviders.cend(), "found != deviceProviders.end()");
        return found.value();
    }

    void initialize(const DeviceControllerPtr &device)
    {
        device->setInitialized(true);
        emit q->deviceInitialized(device);
    }
};

WirelessDeviceEnumerator::WirelessDeviceEnumerator(
    const std::shared_ptr<DeviceProtocol::ProtocolCollection> &collection)
    : m_impl(new Impl)
{
    impl().q = this;
    using DeviceProtocol::ProtocolCollection;
    connect(collection.get(), &ProtocolCollection::protocolAdded, this, &WirelessDeviceEnumerator::onProtocolAdded);
    connect(collection.get(), &ProtocolCollection::protocolInitialized, this,
            &WirelessDeviceEnumerator::onProtocolInitialized);
    connect(collection.get(), &ProtocolCollection::protocolRemoved, this,
            &WirelessDeviceEnumerator::onProtocolRemoved);
}

WirelessDeviceEnumerator::~WirelessDeviceEnumerator()
{
    QString remaining;
    QDebug(&remaining) << impl().deviceProviders.keys();
    NV_ASSERT(impl().deviceProviders.isEmpty(), QStringLiteral("Not all devices were removed: ") + remaining);
}

QList<DeviceControllerPtr> WirelessDeviceEnumerator::devices(DevicesList::DeviceFilter filter) const
{
    QList<DeviceControllerPtr> active;
    active.reserve(impl().deviceProviders.size());
    for (const auto &provider : impl().deviceProviders.values())
        if (provider->activeDevice)
            active.append(provider->activeDevice);
    return DevicesList::select(active, filter);
}

QFuture<std::true_type> WirelessDeviceEnumerator::cleanup()
{
    return FutureUtils::makeCompletionFuture();
}

void WirelessDeviceEnumerator::onProtocolAdded(const IProtocolPtr &protocol)
{
    const auto enumConfigOpt = protocol->manifest().config<DeviceManifest::FeatureId::Enumeration>();
    NV_ASSERT(enumConfigOpt, "enumConfigOpt");
    if (enumConfigOpt->flags.testFlag(Flag::WirelessDongle)) {
        // A dongle with current firmware only carries nodes.
        if (protocol->status() == IProtocol::Status::FwVersionTooOld && !attachDongleToDevice(protocol))
            addDongleDevice(protocol);
        return;
    }
    if (!enumConfigOpt->flags.testFlag(Flag::WirelessDevice))
        return;

    const WirelessDeviceId id = identityOf(protocol);
    if (const auto provider = impl().deviceProviders.value(id)) {
        provider->protocol->attach(protocol);
    } else {
        auto created = std::make_shared<WirelessDeviceProvider>();
        created->protocol = std::make_shared<WirelessTandemProtocol>(protocol);
        impl().deviceProviders.insert(id, created);
        WirelessTandemProtocol *joint = created->protocol.get();
        connect(joint, &WirelessTandemProtocol::activeProtocolAboutToBeChanged, this,
                [this, id] { onActiveProtocolAboutToBeChanged(id); });
        connect(joint, &WirelessTandemProtocol::activeProtocolChanged, this,
                [this, id] { onActiveProtocolChanged(id); });
        connect(joint, &IProtocol::statusChanged, this,
                [this, id](IProtocol::Status status) { onStatusChanged(id, status); });
        onActiveProtocolChanged(id);
    }
    attachDonglesOfDevice(id);
}

bool WirelessDeviceEnumerator::attachDongleToDevice(const IProtocolPtr &dongle)
{
    for (const auto &[id, provider] : impl().deviceProviders.asKeyValueRange()) {
        if (!servesModel(dongle, id.usbId) || provider->protocol->isAttached(dongle))
            continue;
        provider->protocol->attach(dongle);
        return true;
    }
    return false;
}

void WirelessDeviceEnumerator::attachDonglesOfDevice(const WirelessDeviceId &id)
{
    const auto provider = impl().provider(id);
    for (const IProtocolPtr &dongle : impl().dongleDevices.keys()) {
        if (!servesModel(dongle, id.usbId) || provider->protocol->isAttached(dongle))
            continue;
        provider->protocol->attach(dongle);
        removeDongleDevice(dongle);
    }
}

void WirelessDeviceEnumerator::addDongleDevice(const IProtocolPtr &dongle)
{
    const DeviceControllerPtr device = DeviceController::create(dongle);
    emit devicePreAdded(device);
    impl().dongleDevices.insert(dongle, device);
    emit deviceAdded(device);
}

void WirelessDeviceEnumerator::removeDongleDevice(const IProtocolPtr &dongle)
{
    const DeviceControllerPtr device = impl().dongleDevices.value(dongle);
    if (!device)
        return;
    emit devicePreRemoved(device);
    impl().dongleDevices.remove(dongle);
    emit deviceRemoved(device);
}

void WirelessDeviceEnumerator::onActiveProtocolAboutToBeChanged(const WirelessDeviceId &id)
{
    const auto provider = impl().provider(id);
    const DeviceControllerPtr device = provider->activeDevice;
    if (!device)
        return;
    emit devicePreRemoved(device);
    provider->activeDevice.reset();
    emit deviceRemoved(device);
}

void WirelessDeviceEnumerator::onActiveProtocolChanged(const WirelessDeviceId &id)
{
    const auto provider = impl().provider(id);
    NV_ASSERT(!provider->activeDevice, "The device should be removed upon activeProtocolAboutToBeChanged signal");
    if (!provider->protocol->hasActiveProtocol())
        return;
    const DeviceControllerPtr device = DeviceController::create(provider->protocol);
    emit devicePreAdded(device);
    provider->activeDevice = device;
    emit deviceAdded(device);
    if (provider->protocol->status() == IProtocol::Status::Ok)
        impl().initialize(device);
}

void WirelessDeviceEnumerator::onStatusChanged(const WirelessDeviceId &id, IProtocol::Status status)
{
    const DeviceControllerPtr device = impl().provider(id)->activeDevice;
    if (!device)
        return;
    if (status == IProtocol::Status::Ok) {
        if (!device->isInitialized())
            impl().initialize(device);
    } else if (device->isInitialized()) {
        emit devicePreRemoved(device);
        emit deviceRemoved(device);
        device->setInitialized(false);
        emit devicePreAdded(device);
        emit deviceAdded(device);
    }
}

void WirelessDeviceEnumerator::onProtocolInitialized(const IProtocolPtr &)
{
    for (const auto &provider : impl().deviceProviders.values()) {
        if (provider->activeDevice && !provider->activeDevice->isInitialized()
            && provider->protocol->status() == IProtocol::Status::Ok)
            impl().initialize(provider->activeDevice);
    }
}

void WirelessDeviceEnumerator::onProtocolRemoved(const IProtocolPtr &protocol)
{
    const auto enumConfigOpt = protocol->manifest().config<DeviceManifest::FeatureId::Enumeration>();
    NV_ASSERT(enumConfigOpt, "enumConfigOpt");
    if (enumConfigOpt->flags.testFlag(Flag::WirelessDongle)) {
        if (!detachDongle(protocol))
            removeDongleDevice(protocol);
        return;
    }
    if (!enumConfigOpt->flags.testFlag(Flag::WirelessDevice))
        return;

    const WirelessDeviceId id = identityOf(protocol);
    const auto provider = impl().deviceProviders.value(id);
    if (!provider) {
        qCWarning(lcWirelessEnumerator) << "Cannot detach" << protocol->debugName();
        return;
    }
    // The joint protocol lets go of this very protocol, held or waiting.
    provider->protocol->detach(protocol);
    if (provider->protocol->hasActiveProtocol())
        return;
    if (const IProtocolPtr dongle = provider->protocol->protocol(WirelessTandemProtocol::ProtocolType::Dongle))
        addDongleDevice(dongle);
    impl().deviceProviders.remove(id);
}

bool WirelessDeviceEnumerator::detachDongle(const IProtocolPtr &dongle)
{
    // By object: a dongle that goes must not take another device's dongle.
    for (const auto &provider : impl().deviceProviders.values()) {
        if (provider->protocol->protocol(WirelessTandemProtocol::ProtocolType::Dongle) == dongle) {
            provider->protocol->detach(dongle);
            return true;
        }
    }
    return false;
}
