#include "devices/list/CompositeDeviceEnumerator.h"

#include "devices/tandem/CompositeTandemProtocol.h"
#include "devices/tandem/ITandemProtocol.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QHash>

NV_LOGGING_CATEGORY(lcCompositeEnumerator, "dev_list.composite_enumerator")

namespace {

std::shared_ptr<CompositeTandemProtocol> compositeOf(const DeviceControllerPtr &device)
{
    auto compositeProtocol = std::dynamic_pointer_cast<CompositeTandemProtocol>(device->protocol());
    NV_ASSERT(compositeProtocol, "compositeProtocol");
    return compositeProtocol;
}

std::shared_ptr<ITandemProtocol> tandemOf(const DeviceProtocol::IProtocolPtr &protocol)
{
    if (!qobject_cast<ITandemProtocol *>(protocol.get()))
        return nullptr;
    return std::static_pointer_cast<ITandemProtocol>(protocol);
}

} // namespace

struct CompositeDeviceEnumerator::Impl
{
    QHash<Global::DeviceId, DeviceControllerPtr> devices;
    QList<std::shared_ptr<ITandemProtocol>> pendingParts;
};

CompositeDeviceEnumerator::CompositeDeviceEnumerator(
    const std::shared_ptr<DeviceProtocol::ProtocolCollection> &collection)
    : m_impl(new Impl)
{
    using DeviceProtocol::ProtocolCollection;
    connect(collection.get(), &ProtocolCollection::protocolAdded, this, &CompositeDeviceEnumerator::onProtocolAdded);
    connect(collection.get(), &ProtocolCollection::protocolInitialized, this,
            &CompositeDeviceEnumerator::onProtocolInitialized);
    connect(collection.get(), &ProtocolCollection::protocolRemoved, this,
            &CompositeDeviceEnumerator::onProtocolRemoved);
}

CompositeDeviceEnumerator::~CompositeDeviceEnumerator()
{
    QString remaining;
    QDebug(&remaining) << impl().devices;
    NV_ASSERT(impl().devices.isEmpty(), QStringLiteral("Not all devices were removed: ") + remaining);
    QString pending;
    QDebug(&pending) << impl().pendingParts;
    NV_ASSERT(impl().pendingParts.isEmpty(), QStringLiteral("Not all pending parts were removed: ") + pending);
}

QList<DeviceControllerPtr> CompositeDeviceEnumerator::devices(DevicesList::DeviceFilter filter) const
{
    return DevicesList::select(impl().devices, filter);
}

QFuture<std::true_type> CompositeDeviceEnumerator::cleanup()
{
    return FutureUtils::makeCompletionFuture();
}

void CompositeDeviceEnumerator::onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol)
{
    const std::shared_ptr<ITandemProtocol> part = tandemOf(protocol);
    if (!part)
        return;
    const auto enumConfigOpt = part->manifest().config<DeviceManifest::FeatureId::Enumeration>();
    NV_ASSERT(enumConfigOpt, part->debugName());
    if (!enumConfigOpt->flags.testFlag(DeviceManifest::Enumeration::Flag::PartOfCompositeDevice))
        return;

    if (enumConfigOpt->attachedProtocols.isEmpty()) {
        for (const DeviceControllerPtr &device : std::as_const(impl().devices)) {
            const auto composite = compositeOf(device);
            if (composite->canAttach(part)) {
                composite->attach(part);
                return;
            }
        }
        impl().pendingParts.append(part);
        return;
    }

    const auto composite = std::make_shared<CompositeTandemProtocol>(part);
    // Every waiting part that fits, not just the first: a main part that comes
    // last must still be able to reach Ok.
    for (auto it = impl().pendingParts.begin(); it != impl().pendingParts.end();) {
        if (composite->canAttach(*it)) {
            composite->attach(*it);
            it = impl().pendingParts.erase(it);
        } else {
            ++it;
        }
    }
    const DeviceControllerPtr device = DeviceController::create(composite);
    emit devicePreAdded(device);
    impl().devices.insert(part->id(), device);
    emit deviceAdded(device);
    if (composite->status() == DeviceProtocol::IProtocol::Status::Ok) {
        device->setInitialized(true);
        emit deviceInitialized(device);
    }
}

void CompositeDeviceEnumerator::onProtocolInitialized(const DeviceProtocol::IProtocolPtr &)
{
    for (const DeviceControllerPtr &device : impl().devices.values()) {
        if (device->isInitialized()
            || compositeOf(device)->status() == DeviceProtocol::IProtocol::Status::Uninitialized)
            continue;
        device->setInitialized(true);
        emit deviceInitialized(device);
    }
}

void CompositeDeviceEnumerator::onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol)
{
    const std::shared_ptr<ITandemProtocol> part = tandemOf(protocol);
    if (!part)
        return;
    if (impl().pendingParts.removeOne(part))
        return;
    for (const DeviceControllerPtr &device : impl().devices.values()) {
        const auto composite = compositeOf(device);
        if (composite->isMainProtocol(part)) {
            // The parts wait for their main part to come back.
            impl().pendingParts.append(composite->partProtocols());
            emit devicePreRemoved(device);
            impl().devices.remove(device->id());
            emit deviceRemoved(device);
            return;
        }
        if (!composite->isAttached(part))
            continue;
        composite->detach(part);
        if (device->isInitialized()) {
            emit devicePreRemoved(device);
            emit deviceRemoved(device);
            device->setInitialized(false);
            emit devicePreAdded(device);
            emit deviceAdded(device);
        }
    }
}
