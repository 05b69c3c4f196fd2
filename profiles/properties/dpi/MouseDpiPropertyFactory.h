#pragma once

#include "profiles/controllers/PropertyFactoryBase.h"

namespace Profiles {

// The DPI levels, for every model that has the mouse feature (its own or an
// attached protocol's).
class MouseDpiPropertyFactory : public PropertyFactoryBase
{
public:
    explicit MouseDpiPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &controllersManager);

    [[nodiscard]] bool supportsProperty(const DeviceManifest::Manifest &manifest) const override;

private:
    [[nodiscard]] std::unique_ptr<IProfileProperty> makeProperty() const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyActualizer> makeActualizer(const DeviceControllerPtr &dev) const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyResolver> makeResolver(const DeviceControllerPtr &dev) const override;
};

} // namespace Profiles
