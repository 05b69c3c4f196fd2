#pragma once

#include "profiles/controllers/PropertyFactoryBase.h"

namespace Profiles {

// The key pictures, for every model whose own layout lists the numpad
// module.
class NumpadPropertyFactory : public PropertyFactoryBase
{
public:
    explicit NumpadPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &controllersManager);

    [[nodiscard]] bool supportsProperty(const DeviceManifest::Manifest &manifest) const override;

private:
    [[nodiscard]] std::unique_ptr<IProfileProperty> makeProperty() const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyActualizer> makeActualizer(const DeviceControllerPtr &dev) const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyResolver> makeResolver(const DeviceControllerPtr &dev) const override;
};

} // namespace Profiles
