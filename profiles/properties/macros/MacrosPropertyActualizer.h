#pragma once

#include "devices/abstraction/IMacros.h"
#include "profiles/core/IProfileProperty.h"
#include "profiles/properties/macros/MacrosSubproperty.h"

#include <memory>

namespace Profiles {

class ActualizedProfileController;

// Keeps the macros stored on a device equal to those of its applied profile:
// writes the whole list on start, on every change of the list and when the
// device moves to another profile. Unfinished macros, and what the model
// cannot hold, never reach the device.
class MacrosPropertyActualizer : public IProfilePropertyActualizer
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
    void attach();
    void detach();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
