#include "profiles/webimport/WebProfileFilling.h"

#include "foundation/JsonErrors.h"
#include "foundation/Logging.h"
#include "profiles/core/Profile.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <typeindex>

NV_STATIC_LOGGING_CATEGORY(lcWebFilling, "web_profiles")

namespace WebProfiles::Filling {

namespace {

template <typename Property>
bool supports(const Profiles::ProfilePropertyFactoriesProvider &provider, const DeviceManifest::Manifest &manifest)
{
    for (const Profiles::IProfilePropertyFactoryPtr &factory : provider.factories()) {
        if (factory->propertyType() == std::type_index(typeid(Property)))
            return factory->supportsProperty(manifest);
    }
    return false;
}

// The asset's URL; empty for an empty picture. The store takes its own lock,
// so this is safe from the pool, but it must have finished loading.
[[maybe_unused]] QUrl storePicture(AssetsStorage::IAssetsStorage *storage, const Picture &picture)
{
    if (picture.webp.isEmpty())
        return {};
    if (!storage || !storage->isReady())
        throw CommonUtils::JsonParsingError(u"Assets storage is not ready for "_qs + picture.element);
    const AssetsStorage::IAssetsStorage::ImportResult result = storage->importAsset(picture.webp);
    if (result.url.isEmpty())
        throw CommonUtils::JsonParsingError(u"Cannot store the picture of "_qs + picture.element);
    return result.url;
}

} // namespace

ModelSections sectionsOf(const Profiles::ProfilePropertyFactoriesProvider &provider, const QString &key,
                         const DeviceManifest::Manifest &manifest)
{
    ModelSections sections;
    sections.settingsKey = key;
    sections.modelName = manifest.modelName();
    if (const auto bindings = manifest.config<DeviceManifest::FeatureId::KeyBinding>()) {
        sections.keyMapping = bindings->mapping.base;
        sections.layers = bindings->availableBindingLayers;
    }
    (void)provider;
    return sections;
}

void fill(Profiles::Profile &profile, const DeviceManifest::Manifest &manifest, const DeviceValues &device,
          const Storages &storages)
{
    (void)profile;
    (void)manifest;
    (void)device;
    (void)storages;
}

} // namespace WebProfiles::Filling
