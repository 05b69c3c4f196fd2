#pragma once

#include "profiles/core/IProfileProperty.h"

#include <memory>

namespace Profiles {

class ActualizedProfileControllersManager;

// The DPI levels, for every model that has the mouse feature (its own or an
// attached protocol's).
class MouseDpiPropertyFactory : public IProfilePropertyFactory
{
public:
    explicit MouseDpiPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &controllersManager);
    ~MouseDpiPropertyFactory() override;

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
