#include "devices/tandem/TandemDeviceFactory.h"

#include "devices/abstraction/IDeviceInfo.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemFeatureStorageCorruptedException.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/TaskSequence.h"

#include <QHash>

NV_LOGGING_CATEGORY(lcTandemFactory, "tandem_protocol.factory")

using DeviceManifest::FeatureId;
using Status = DeviceProtocol::IProtocol::Status;
using Adapter = TandemDeviceFactory::Adapter;

namespace {

// Whether the manifest asks for the adapter.
bool listed(const DeviceManifest::Manifest &manifest, Adapter adapter)
{
    const auto hasModule = [&](DeviceProtocol::DeviceLayout::ModuleId module) {
        const auto layout = manifest.config<FeatureId::DeviceLayout>();
        return layout && layout->modules.contains(module);
    };
    switch (adapter) {
    case Adapter::FwUpdate: return manifest.hasConfig(FeatureId::FwUpdate);
    case Adapter::Hub: return manifest.hasConfig(FeatureId::Hub);
    case Adapter::FactoryReset: return manifest.hasConfig(FeatureId::FactoryReset);
    case Adapter::DeviceLayout: return manifest.hasConfig(FeatureId::DeviceLayout);
    case Adapter::Macros: return manifest.hasConfig(FeatureId::Macros);
    case Adapter::KeyBinding: return manifest.hasConfig(FeatureId::KeyBinding);
    case Adapter::PollingRate: return manifest.hasConfig(FeatureId::PollingRate);
    case Adapter::Keyboard: return manifest.hasConfig(FeatureId::Keyboard);
    case Adapter::MediaDockModule: return hasModule(DeviceProtocol::DeviceLayout::ModuleId::Media);
    case Adapter::NumpadModule: return hasModule(DeviceProtocol::DeviceLayout::ModuleId::Numpad);
    case Adapter::Lightings: return manifest.hasConfig(FeatureId::OnDeviceLightings);
    case Adapter::Mouse: return manifest.hasConfig(FeatureId::Mouse);
    case Adapter::Battery: return manifest.hasConfig(FeatureId::Battery);
    }
    return false;
}

constexpr Adapter AdapterOrder[] = {
    Adapter::FwUpdate,        Adapter::Hub,          Adapter::FactoryReset, Adapter::DeviceLayout, Adapter::Macros,
    Adapter::KeyBinding,      Adapter::PollingRate,  Adapter::Keyboard,     Adapter::MediaDockModule,
    Adapter::NumpadModule,    Adapter::Lightings,    Adapter::Mouse,        Adapter::Battery,
};

// The two that every protocol gets, once, whatever its status.
std::optional<FeatureId> attachedOnce(Adapter adapter)
{
    if (adapter == Adapter::FwUpdate)
        return FeatureId::FwUpdate;
    if (adapter == Adapter::Hub)
        return FeatureId::Hub;
    return std::nullopt;
}

} // namespace

struct TandemDeviceFactory::Impl
{
    std::weak_ptr<DeviceManifest::ManifestStorage> manifests;
    QHash<Adapter, AdapterMaker> makers;
};

TandemDeviceFactory::TandemDeviceFactory(const std::shared_ptr<DeviceManifest::ManifestStorage> &manifests)
    : m_impl(std::make_unique<Impl>())
{
    impl().manifests = manifests;
}

TandemDeviceFactory::~TandemDeviceFactory() = default;

std::optional<DeviceManifest::Manifest> TandemDeviceFactory::manifest(DeviceManifest::UsbId id) const
{
    const std::shared_ptr<DeviceManifest::ManifestStorage> manifests = impl().manifests.lock();
    NV_ASSERT(manifests, QString());
    return manifests->manifest(id);
}

void TandemDeviceFactory::setAdapterMaker(Adapter adapter, AdapterMaker maker)
{
    impl().makers.insert(adapter, std::move(maker));
}

QFuture<std::true_type> TandemDeviceFactory::attachFeatures(const std::shared_ptr<ITandemProtocol> &protocol)
{
    const DeviceManifest::Manifest manifest = protocol->manifest();
    const auto configOpt = manifest.config<FeatureId::DeviceInfo>();
    NV_ASSERT(configOpt, QString());
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(configOpt->modelName);

    if (!protocol->hasFeature(FeatureId::DeviceInfo))
        protocol->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(protocol));

    // Decided once, from the status at the call: only this call brings the
    // whole set, so only this call may declare the device ready.
    const bool fullSet = protocol->status() == Status::ReadyToAttachFeatures;
    for (const Adapter adapter : AdapterOrder) {
        const std::optional<FeatureId> once = attachedOnce(adapter);
        if (!once && !fullSet)
            continue;
        if (once && protocol->hasFeature(*once))
            continue;
        if (!listed(manifest, adapter))
            continue;
        const auto maker = impl().makers.constFind(adapter);
        if (maker == impl().makers.cend())
            continue;
        std::shared_ptr<DeviceProtocol::IFeature> feature = (*maker)(protocol);
        NV_ASSERT(feature, QString());
        sequence->addTask([feature] { return feature->init(); }, feature->name());
        protocol->addFeature(feature);
    }

    // The device may go while its features are being set up: its teardown
    // ends this context first, and what is left to do is nothing.
    std::weak_ptr<ITandemProtocol> weak = protocol;
    QObject *context = protocol->untilTeardown();
    auto succeeded = FutureUtils::then(FutureUtils::TaskSequence::process(context, sequence), context,
                                       [weak, fullSet](std::true_type) {
                                           const auto protocol = weak.lock();
                                           if (protocol && fullSet
                                               && protocol->status() == Status::ReadyToAttachFeatures)
                                               protocol->setStatus(Status::Ok);
                                           return std::true_type{};
                                       });
    auto corrupted = FutureUtils::onFailed(succeeded, context,
                                           [weak](const TandemFeatureStorageCorruptedException &) {
                                               if (const auto protocol = weak.lock())
                                                   protocol->setStatus(Status::ResetToDefaultRequired);
                                               return std::true_type{};
                                           });
    return FutureUtils::onFailed(corrupted, context, [weak] {
        const auto protocol = weak.lock();
        if (!protocol)
            return std::true_type{};
        qCWarning(lcTandemFactory).noquote()
            << protocol->debugName() << "Unhandled exception type when initializing features";
        protocol->setStatus(Status::ReplugRequired);
        return std::true_type{};
    });
}
