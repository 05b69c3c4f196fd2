#pragma once

#include "profiles/core/IProfileProperty.h"

#include <memory>

namespace Profiles {

class ActualizedProfileControllersManager;

// Makes the macros property, and the macros actualizer and resolver of a
// device whose model supports macros.
class MacrosPropertyFactory : public IProfilePropertyFactory
{
public:
    explicit MacrosPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm);
    ~MacrosPropertyFactory() override;

    std::type_index propertyType() const override;
    bool supportsProperty(const DeviceManifest::Manifest &manifest) const override;
    std::unique_ptr<IProfileProperty> createProperty(const DeviceManifest::Manifest &manifest) const override;
    std::unique_ptr<IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &dev) const override;
    std::unique_ptr<IProfilePropertyResolver> createResolver(const DeviceControllerPtr &dev) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
