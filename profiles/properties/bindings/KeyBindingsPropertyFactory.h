#pragma once

#include "profiles/controllers/PropertyFactoryBase.h"

namespace Profiles {

// Makes the key-bindings property, its actualizer and its resolver for
// models with key bindings.
class KeyBindingsPropertyFactory : public PropertyFactoryBase
{
public:
    explicit KeyBindingsPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm);

    [[nodiscard]] bool supportsProperty(const DeviceManifest::Manifest &manifest) const override;

private:
    [[nodiscard]] std::unique_ptr<IProfileProperty> makeProperty() const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyActualizer> makeActualizer(const DeviceControllerPtr &dev) const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyResolver> makeResolver(const DeviceControllerPtr &dev) const override;
};

} // namespace Profiles
