#pragma once

#include "profiles/core/IProfileProperty.h"

#include <memory>

namespace Profiles {

class ActualizedProfileControllersManager;

// The key pictures, for every model whose own layout lists the numpad
// module.
class NumpadPropertyFactory : public IProfilePropertyFactory
{
public:
    explicit NumpadPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &controllersManager);
    ~NumpadPropertyFactory() override;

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
