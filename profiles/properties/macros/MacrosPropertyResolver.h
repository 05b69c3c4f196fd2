#pragma once

#include "devices/abstraction/IMacros.h"
#include "profiles/core/PropertyResolverBase.h"

#include <memory>

namespace Profiles {

// Compares the macros stored on a device with a profile's, and copies them
// into a profile. Ids are not compared: the device's may be its own.
class MacrosPropertyResolver : public PropertyResolverBase
{
    Q_OBJECT

public:
    explicit MacrosPropertyResolver(const DeviceControllerPtr &dev, QObject *parent = nullptr);
    ~MacrosPropertyResolver() override;

    QString propertyName() const override;
    bool hasConflict(const Profile &profile) const override;
    void importFromDevice(Profile &profile) override;

    // What makes a stored macro the same as a profile's; its id does not count.
    [[nodiscard]] static bool sameContent(const DeviceProtocol::Macros::Macro &a, const DeviceProtocol::Macros::Macro &b);

private:
    // Empty when the device did not attach the feature.
    std::shared_ptr<DeviceProtocol::IMacros> feature() const;
};

} // namespace Profiles
