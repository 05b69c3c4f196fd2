#pragma once

#include "devices/abstraction/ILightings.h"
#include "profiles/core/PropertyResolverBase.h"
#include "profiles/properties/lighting/LightingRecords.h"

#include <memory>

namespace Profiles {

class LightingsSubproperty;

// Compares one device's lighting (on or off, mode, general lighting, custom
// layers) with a profile, and takes it into a profile.
class LightingsPropertyResolver : public PropertyResolverBase
{
    Q_OBJECT

public:
    explicit LightingsPropertyResolver(const DeviceControllerPtr &dev, QObject *parent = nullptr);
    ~LightingsPropertyResolver() override;

    [[nodiscard]] QString propertyName() const override;
    [[nodiscard]] bool hasConflict(const Profile &profile) const override;
    void importFromDevice(Profile &profile) override;

    // Profile first, device second; differences are logged. Speed and
    // direction count only for the effects that use them.
    [[nodiscard]] static bool lightingDataEqual(const Lightings::LightingData &profile,
                                                const Lightings::LightingData &device);
    // Ids never count, names only when both are custom, keys as sets.
    [[nodiscard]] static bool layersEqual(const Lightings::Layer &profile, const Lightings::Layer &device);
    // Gradient positions within 0.02 of each other are the same.
    [[nodiscard]] static bool colorDataEqual(const Lightings::ColorData &profile, const Lightings::ColorData &device);

private:
    // Empty when the device has no lighting feature attached.
    [[nodiscard]] std::shared_ptr<DeviceProtocol::ILightings> activeFeature() const;
};

} // namespace Profiles
