#pragma once

#include "profiles/controllers/PropertyFactoryBase.h"

namespace Profiles {

// Makes the macros property, and the macros actualizer and resolver of a
// device whose model supports macros.
class MacrosPropertyFactory : public PropertyFactoryBase
{
public:
    explicit MacrosPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm);

    [[nodiscard]] bool supportsProperty(const DeviceManifest::Manifest &manifest) const override;

private:
    [[nodiscard]] std::unique_ptr<IProfileProperty> makeProperty() const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyActualizer> makeActualizer(const DeviceControllerPtr &dev) const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyResolver> makeResolver(const DeviceControllerPtr &dev) const override;
};

} // namespace Profiles
