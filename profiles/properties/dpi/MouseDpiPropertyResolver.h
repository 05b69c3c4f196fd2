#pragma once

#include "profiles/core/PropertyResolverBase.h"

#include <memory>

namespace DeviceProtocol {
class IMouse;
}

namespace Profiles {

class MouseDpiSubproperty;

// Compares a mouse's DPI levels, the selected one included, with a profile,
// and copies them into a profile.
class MouseDpiPropertyResolver : public PropertyResolverBase
{
    Q_OBJECT

public:
    explicit MouseDpiPropertyResolver(const DeviceControllerPtr &device, QObject *parent = nullptr);
    ~MouseDpiPropertyResolver() override;

    [[nodiscard]] QString propertyName() const override;
    // False, with a warning, for a device without the mouse feature.
    [[nodiscard]] bool hasConflict(const Profile &profile) const override;
    void importFromDevice(Profile &profile) override;

private:
    [[nodiscard]] std::shared_ptr<DeviceProtocol::IMouse> activeFeature() const;
    [[nodiscard]] std::shared_ptr<MouseDpiSubproperty> subproperty(const Profile &profile) const;
};

} // namespace Profiles
