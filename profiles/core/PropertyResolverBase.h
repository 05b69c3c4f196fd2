#pragma once

#include "profiles/core/DeviceFeature.h"
#include "profiles/core/IProfileProperty.h"
#include "profiles/core/Profile.h"

#include <memory>

namespace Profiles {

// What every resolver holds: the device it compares, not keeping it alive.
class PropertyResolverBase : public IProfilePropertyResolver
{
    Q_OBJECT

public:
    ~PropertyResolverBase() override;

protected:
    PropertyResolverBase(const DeviceControllerPtr &dev, QObject *parent);

    [[nodiscard]] DeviceControllerPtr device() const;
    template <class Feature>
    [[nodiscard]] std::shared_ptr<Feature> deviceFeature(DeviceManifest::FeatureId id) const
    {
        return Profiles::deviceFeature<Feature>(*device(), id);
    }
    // The profile's subproperty for the device's model, or null when the
    // profile holds none; comparing never adds one.
    template <class Property>
    [[nodiscard]] std::shared_ptr<typename Property::Subproperty> storedSubproperty(const Profile &profile) const
    {
        const auto property = std::dynamic_pointer_cast<Property>(profile.findProperty(typeid(Property)));
        if (!property)
            return nullptr;
        const auto found = property->subs().find(subpropertyKey(device()));
        return found == property->subs().end() ? nullptr : found->second;
    }

private:
    std::weak_ptr<DeviceController> m_device;
};

} // namespace Profiles
