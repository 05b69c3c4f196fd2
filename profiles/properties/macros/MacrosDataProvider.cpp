#include "profiles/properties/macros/MacrosDataProvider.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QHash>

NV_STATIC_LOGGING_CATEGORY(lcMacrosProvider, "profile.macros_provider")

namespace Profiles {

namespace {

// Filled before any reader exists and only read afterwards, so pool threads
// reading profiles need no lock.
QHash<QString, MacrosDataProviderPtr> &registry()
{
    static QHash<QString, MacrosDataProviderPtr> providers;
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
    for (const DeviceManifest::Manifest &manifest : manifests) {
        if (!manifest.hasConfig(DeviceManifest::FeatureId::Macros))
            continue;
        registry().insert(manifest.modelName(), std::make_shared<MacrosDataProvider>(manifest));
    }
}

MacrosDataProviderPtr MacrosDataProvider::find(const QString &key)
{
    return registry().value(key);
}

} // namespace Profiles
