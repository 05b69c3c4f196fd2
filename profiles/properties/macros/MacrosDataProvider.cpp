#include "profiles/properties/macros/MacrosDataProvider.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ModelDataRegistry.h"

NV_STATIC_LOGGING_CATEGORY(lcMacrosProvider, "profile.macros_provider")

namespace Profiles {

namespace {

ModelDataRegistry<MacrosDataProvider> &registry()
{
    static ModelDataRegistry<MacrosDataProvider> providers;
    return providers;
}

} // namespace

MacrosDataProvider::MacrosDataProvider(const DeviceManifest::Manifest &manifest)
{
    const auto config = manifest.config<DeviceManifest::FeatureId::Macros>();
    NV_ASSERT(config, QString());
    m_maxMacrosCount = config->maxMacrosCount;
    m_maxEventsCount = config->maxEventsCount;
}

void MacrosDataProvider::registerProviders(const QList<DeviceManifest::Manifest> &manifests)
{
    QHash<QString, MacrosDataProviderPtr> made;
    for (const DeviceManifest::Manifest &manifest : manifests) {
        if (!manifest.hasConfig(DeviceManifest::FeatureId::Macros))
            continue;
        made.insert(manifest.modelName(), std::make_shared<MacrosDataProvider>(manifest));
    }
    registry().insert(made);
}

MacrosDataProviderPtr MacrosDataProvider::find(const QString &key)
{
    return registry().find(key);
}

} // namespace Profiles
