#include "devices/tandem/CompositeTandemProtocol.h"

#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/PartsFwUpdate.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <map>

NV_LOGGING_CATEGORY(lcCompositeProtocol, "tandem_protocol.composite")

using DeviceManifest::FeatureId;
using Status = DeviceProtocol::IProtocol::Status;

namespace {

enum class ProtocolMode { Regular = 0, Bootloader = 1 };

struct PartKey
{
    ProtocolMode mode = ProtocolMode::Regular;
    DeviceManifest::UsbId id;
};

// A bootloader-mode device is filed under the regular id it belongs to.
PartKey partKey(const ITandemProtocol &protocol)
{
    const auto fwUpdate = protocol.manifest().config<FeatureId::FwUpdate>();
    if (fwUpdate && fwUpdate->regularDeviceId)
        return {ProtocolMode::Bootloader, *fwUpdate->regularDeviceId};
    return {ProtocolMode::Regular, protocol.manifest().id()};
}

struct ProtocolPartProvider
{
    std::shared_ptr<ITandemProtocol> regularProtocol;
    std::shared_ptr<ITandemProtocol> bootloaderProtocol;

    std::shared_ptr<ITandemProtocol> &slot(ProtocolMode mode)
    {
        return mode == ProtocolMode::Regular ? regularProtocol : bootloaderProtocol;
    }
    const std::shared_ptr<ITandemProtocol> &slot(ProtocolMode mode) const
    {
        return mode == ProtocolMode::Regular ? regularProtocol : bootloaderProtocol;
    }
    std::shared_ptr<ITandemProtocol> activeProtocol() const
    {
        return regularProtocol ? regularProtocol : bootloaderProtocol;
    }
    Status status() const
    {
        if (regularProtocol)
            return regularProtocol->status();
        return bootloaderProtocol ? Status::Bootloader : Status::Uninitialized;
    }
};

QString unexpectedDetach(const std::shared_ptr<ITandemProtocol> &expected,
                         const std::shared_ptr<ITandemProtocol> &actual)
{
    QString text;
    QDebug(&text) << "Unexpected detach. Expected" << expected << "Actual" << actual;
    return text;
}

} // namespace

struct CompositeTandemProtocol::Impl
{
    std::shared_ptr<ITandemProtocol> mainProtocol;
    // Ordered by the packed USB id: a fixed order for the lookups.
    std::map<quint32, ProtocolPartProvider> parts;
    std::shared_ptr<ICompositeFwUpdateFeature> fwUpdateFeature;

    const ProtocolPartProvider *find(DeviceManifest::UsbId id) const
    {
        const auto found = parts.find(id.packed());
        return found == parts.end() ? nullptr : &found->second;
    }
};

CompositeTandemProtocol::CompositeTandemProtocol(const std::shared_ptr<ITandemProtocol> &mainProtocol)
    : IProtocol(mainProtocol->manifest(), mainProtocol->id(), mainProtocol->parentProtocol())
    , m_impl(std::make_unique<Impl>())
{
    const auto enumConfig = manifest().config<FeatureId::Enumeration>();
    NV_ASSERT(enumConfig, QString());
    NV_ASSERT(enumConfig->flags.testFlags(DeviceManifest::Enumeration::Flag::PartOfCompositeDevice), QString());
    NV_ASSERT(!enumConfig->attachedProtocols.isEmpty(), QString());

    impl().mainProtocol = mainProtocol;
    for (auto it = enumConfig->attachedProtocols.cbegin(); it != enumConfig->attachedProtocols.cend(); ++it)
        impl().parts.emplace(it.key().packed(), ProtocolPartProvider{});
    impl().fwUpdateFeature = ICompositeFwUpdateFeature::make(mainProtocol);
    setSerialNumber(mainProtocol->serialNumber());
    connect(mainProtocol.get(), &IProtocol::statusChanged, this, &CompositeTandemProtocol::updateStatus);
    updateStatus();
}

CompositeTandemProtocol::~CompositeTandemProtocol() = default;

QFuture<std::true_type> CompositeTandemProtocol::init()
{
    return FutureUtils::makeCompletionFuture();
}

QFuture<std::true_type> CompositeTandemProtocol::deinit()
{
    return FutureUtils::makeCompletionFuture();
}

bool CompositeTandemProtocol::isEmulated() const
{
    return impl().mainProtocol->isEmulated();
}

bool CompositeTandemProtocol::isDummy() const
{
    return false;
}

bool CompositeTandemProtocol::hasFeature(FeatureId id) const
{
    return feature(id) != nullptr;
}

std::shared_ptr<DeviceProtocol::IFeature> CompositeTandemProtocol::feature(FeatureId id)
{
    return std::const_pointer_cast<DeviceProtocol::IFeature>(std::as_const(*this).feature(id));
}

std::shared_ptr<const DeviceProtocol::IFeature> CompositeTandemProtocol::feature(FeatureId id) const
{
    if (id == FeatureId::FwUpdate)
        return impl().fwUpdateFeature;
    if (auto found = std::as_const(*impl().mainProtocol).feature(id))
        return found;
    for (const auto &[key, part] : impl().parts) {
        for (const auto &protocol : {part.regularProtocol, part.bootloaderProtocol}) {
            if (!protocol)
                continue;
            if (auto found = std::as_const(*protocol).feature(id))
                return found;
        }
    }
    return nullptr;
}

bool CompositeTandemProtocol::canAttach(const std::shared_ptr<ITandemProtocol> &protocol) const
{
    const ProtocolPartProvider *part = impl().find(partKey(*protocol).id);
    return part && !part->regularProtocol && !part->bootloaderProtocol;
}

bool CompositeTandemProtocol::isAttached(const std::shared_ptr<ITandemProtocol> &protocol) const
{
    const PartKey key = partKey(*protocol);
    const ProtocolPartProvider *part = impl().find(key.id);
    return part && part->slot(key.mode) == protocol;
}

void CompositeTandemProtocol::attach(const std::shared_ptr<ITandemProtocol> &protocol)
{
    NV_ASSERT(canAttach(protocol), QString());
    NV_ASSERT(!isAttached(protocol), QString());
    const PartKey key = partKey(*protocol);
    const auto found = impl().parts.find(key.id.packed());
    NV_ASSERT(found != impl().parts.end(), QString());
    ProtocolPartProvider *part = &found->second;
    connect(protocol.get(), &IProtocol::statusChanged, this, &CompositeTandemProtocol::updateStatus);
    part->slot(key.mode) = protocol;
    if (impl().fwUpdateFeature)
        impl().fwUpdateFeature->onPartAttached(protocol);
    updateStatus();
}

void CompositeTandemProtocol::detach(const std::shared_ptr<ITandemProtocol> &protocol)
{
    NV_ASSERT(isAttached(protocol), QString());
    const PartKey key = partKey(*protocol);
    const auto found = impl().parts.find(key.id.packed());
    NV_ASSERT(found != impl().parts.end(), QString());
    ProtocolPartProvider *part = &found->second;
    disconnect(protocol.get(), nullptr, this, nullptr);
    std::shared_ptr<ITandemProtocol> &slot = part->slot(key.mode);
    if (key.mode == ProtocolMode::Regular) {
        const auto &regularProtocol = slot;
        NV_ASSERT(regularProtocol == protocol, unexpectedDetach(regularProtocol, protocol));
    } else {
        const auto &bootloaderProtocol = slot;
        NV_ASSERT(bootloaderProtocol == protocol, unexpectedDetach(bootloaderProtocol, protocol));
    }
    slot.reset();
    if (impl().fwUpdateFeature)
        impl().fwUpdateFeature->onPartDetached(protocol);
    updateStatus();
}

QList<std::shared_ptr<ITandemProtocol>> CompositeTandemProtocol::partProtocols() const
{
    QList<std::shared_ptr<ITandemProtocol>> result;
    for (const auto &[key, part] : impl().parts) {
        if (auto active = part.activeProtocol())
            result.append(active);
    }
    return result;
}

bool CompositeTandemProtocol::isMainProtocol(const std::shared_ptr<ITandemProtocol> &protocol) const
{
    return protocol == impl().mainProtocol;
}

void CompositeTandemProtocol::updateStatus()
{
    bool bootloaderSeen = impl().mainProtocol->status() == Status::Bootloader;
    bool allOk = impl().mainProtocol->status() == Status::Ok;
    for (const auto &[key, part] : impl().parts) {
        const Status partStatus = part.status();
        bootloaderSeen = bootloaderSeen || partStatus == Status::Bootloader;
        allOk = allOk && partStatus == Status::Ok;
    }
    if (bootloaderSeen) {
        setStatus(Status::Bootloader);
        return;
    }
    if (status() == Status::Ok && !allOk)
        setStatus(Status::ReplugRequired);
    else if (status() != Status::Ok && allOk)
        setStatus(Status::Ok);
}
