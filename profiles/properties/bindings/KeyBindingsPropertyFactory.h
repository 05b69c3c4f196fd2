#pragma once

#include "profiles/core/IProfileProperty.h"

#include <memory>

namespace Profiles {

class ActualizedProfileControllersManager;

// Makes the key-bindings property, its actualizer and its resolver for
// models with key bindings.
class KeyBindingsPropertyFactory : public IProfilePropertyFactory
{
public:
    explicit KeyBindingsPropertyFactory(const std::shared_ptr<ActualizedProfileControllersManager> &apcm);
    ~KeyBindingsPropertyFactory() override;

    std::type_index propertyType() const override;
    bool supportsProperty(const DeviceManifest::Manifest &manifest) const override;
    std::unique_ptr<IProfileProperty> createProperty(const DeviceManifest::Manifest &manifest) const override;
    std::unique_ptr<IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &dev) const override;
    std::unique_ptr<IProfilePropertyResolver> createResolver(const DeviceControllerPtr &dev) const override;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
