#pragma once

#include "profiles/core/IProfileProperty.h"

#include <memory>

namespace Profiles {

class ActualizedProfileControllersManager;

// Lighting for models whose manifest (or an attached protocol's) has
// on-device lighting.
class LightingsPropertyFactory : public IProfilePropertyFactory
{
public:
    explicit LightingsPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm);
    ~LightingsPropertyFactory() override;

    [[nodiscard]] std::type_index propertyType() const override;
    [[nodiscard]] bool supportsProperty(const DeviceManifest::Manifest &manifest) const override;
    [[nodiscard]] std::unique_ptr<IProfileProperty> createProperty(const DeviceManifest::Manifest &manifest) const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &dev) const override;
    [[nodiscard]] std::unique_ptr<IProfilePropertyResolver> createResolver(const DeviceControllerPtr &dev) const override;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
