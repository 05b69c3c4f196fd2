#pragma once

#include "devices/abstraction/IMacros.h"
#include "profiles/controllers/PropertyActualizerBase.h"
#include "profiles/properties/macros/MacrosSubproperty.h"

#include <memory>

namespace Profiles {

// Keeps the macros stored on a device equal to those of its applied profile:
// writes the whole list on start, on every change of the list and when the
// device moves to another profile. Unfinished macros, and what the model
// cannot hold, never reach the device.
class MacrosPropertyActualizer : public PropertyActualizerBase
{
    Q_OBJECT

public:
    MacrosPropertyActualizer(const DeviceControllerPtr &dev, const std::shared_ptr<ActualizedProfileController> &apc,
                             QObject *parent = nullptr);
    ~MacrosPropertyActualizer() override;

    void actualize() override;

private:
    // Empty when the device did not attach the feature.
    std::shared_ptr<DeviceProtocol::IMacros> feature() const;
    std::shared_ptr<MacrosSubproperty> subproperty() const;
    bool canAttach() override;
    void connectSubproperty() override;
    void aboutToDetach() override;
};

} // namespace Profiles
