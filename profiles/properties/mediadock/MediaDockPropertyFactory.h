#pragma once

#include "profiles/controllers/PropertyFactoryBase.h"

#include <memory>

namespace Profiles {

// The media-dock kind: for keyboard models whose own layout lists the media
// module.
class MediaDockPropertyFactory : public PropertyFactoryBase
{
public:
    MediaDockPropertyFactory(const std::shared_ptr<ProfilesManager> &pm,
                             const std::shared_ptr<ActualizedProfileControllersManager> &apcm,
                             const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &assetsStorage);
    ~MediaDockPropertyFactory() override;

    [[nodiscard]] bool supportsProperty(const DeviceManifest::Manifest &manifest) const override;

private:
    [[nodiscard]] std::unique_ptr<IProfileProperty> makeProperty() const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyActualizer> makeActualizer(const DeviceControllerPtr &dev) const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyResolver> makeResolver(const DeviceControllerPtr &dev) const override;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
