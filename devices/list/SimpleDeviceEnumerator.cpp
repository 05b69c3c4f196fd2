#include "devices/list/SimpleDeviceEnumerator.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QHash>

NV_LOGGING_CATEGORY(lcSimpleEnumerator, "dev_list.simple_enumerator")

struct SimpleDeviceEnumerator::Impl
{
    QHash<Global::DeviceId, DeviceControllerPtr> devices;
};

SimpleDeviceEnumerator::SimpleDeviceEnumerator(const std::shared_ptr<DeviceProtocol::ProtocolCollection> &collection)
    : m_impl(new Impl)
{
    using DeviceProtocol::ProtocolCollection;
    connect(collection.get(), &ProtocolCollection::protocolAdded, this, &SimpleDeviceEnumerator::onProtocolAdded);
    connect(collection.get(), &ProtocolCollection::protocolInitialized, this,
            &SimpleDeviceEnumerator::onProtocolInitialized);
    connect(collection.get(), &ProtocolCollection::protocolRemoved, this, &SimpleDeviceEnumerator::onProtocolRemoved);
}

SimpleDeviceEnumerator::~SimpleDeviceEnumerator()
{
    QString remaining;
    QDebug(&remaining) << impl().devices;
    NV_ASSERT(impl().devices.isEmpty(), QStringLiteral("Not all devices were removed: ") + remaining);
}

QList<DeviceControllerPtr> SimpleDeviceEnumerator::devices(DevicesList::DeviceFilter filter) const
{
    return DevicesList::select(impl().devices, filter);
}

QFuture<std::true_type> SimpleDeviceEnumerator::cleanup()
{
    return FutureUtils::makeCompletionFuture();
}

void SimpleDeviceEnumerator::onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol)
{
    const auto enumConfigOpt = protocol->manifest().config<DeviceManifest::FeatureId::Enumeration>();
    NV_ASSERT(enumConfigOpt, protocol->debugName());
    if (!enumConfigOpt->flags.testFlag(DeviceManifest::Enumeration::Flag::SimpleDevice))
        return;
    const DeviceControllerPtr device = DeviceController::create(protocol);
    emit devicePreAdded(device);
    impl().devices.insert(protocol->id(), device);
    qCDebug(lcSimpleEnumerator) << "Add" << device;
    emit deviceAdded(device);
}

void SimpleDeviceEnumerator::onProtocolInitialized(const DeviceProtocol::IProtocolPtr &protocol)
{
    // Whatever status the protocol settled at: consumers read it themselves.
    const DeviceControllerPtr device = impl().devices.value(protocol->id());
    if (!device)
        return;
    qCDebug(lcSimpleEnumerator) << "Set initialized" << device;
    device->setInitialized(true);
    emit deviceInitialized(device);
}

void SimpleDeviceEnumerator::onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol)
{
    const DeviceControllerPtr device = impl().devices.value(protocol->id());
    if (!device)
        return;
    qCDebug(lcSimpleEnumerator) << "Remove" << device;
    emit devicePreRemoved(device);
    impl().devices.remove(protocol->id());
    emit deviceRemoved(device);
}
