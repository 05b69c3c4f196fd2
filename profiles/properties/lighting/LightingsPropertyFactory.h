#pragma once

#include "profiles/controllers/PropertyFactoryBase.h"

namespace Profiles {

// Lighting for models whose manifest (or an attached protocol's) has
// on-device lighting.
class LightingsPropertyFactory : public PropertyFactoryBase
{
public:
    explicit LightingsPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm);

    [[nodiscard]] bool supportsProperty(const DeviceManifest::Manifest &manifest) const override;

private:
    [[nodiscard]] std::unique_ptr<IProfileProperty> makeProperty() const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyActualizer> makeActualizer(const DeviceControllerPtr &dev) const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyResolver> makeResolver(const DeviceControllerPtr &dev) const override;
};

} // namespace Profiles
