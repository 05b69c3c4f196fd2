#pragma once

#include "profiles/core/IProfileProperty.h"

#include <memory>

namespace Profiles {

// The media-dock kind: for keyboard models whose own layout lists the media
// module.
class MediaDockPropertyFactory : public IProfilePropertyFactory
{
public:
    MediaDockPropertyFactory(const std::shared_ptr<ProfilesManager> &pm,
                             const std::shared_ptr<ActualizedProfileControllersManager> &apcm,
                             const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &assetsStorage);
    ~MediaDockPropertyFactory() override;

    [[nodiscard]] std::type_index propertyType() const override;
    [[nodiscard]] bool supportsProperty(const DeviceManifest::Manifest &manifest) const override;
    [[nodiscard]] std::unique_ptr<IProfileProperty> createProperty(const DeviceManifest::Manifest &manifest) const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &dev) const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyResolver> createResolver(const DeviceControllerPtr &dev) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
