#pragma once

#include "profiles/controllers/PropertyActualizerBase.h"

#include <memory>

namespace DeviceProtocol {
class IBindings;
}

namespace Profiles {

class KeyBindingsSubproperty;

// Keeps a device's key bindings equal to those of the profile applied to
// it. Writes only: it never reads the device back.
class KeyBindingsPropertyActualizer : public PropertyActualizerBase
{
    Q_OBJECT

public:
    KeyBindingsPropertyActualizer(const DeviceControllerPtr &dev,
                                  const std::shared_ptr<ActualizedProfileController> &apc,
                                  QObject *parent = nullptr);
    ~KeyBindingsPropertyActualizer() override;

    void actualize() override;

public slots:
    void actualizeEnabled();
    void actualizeBindings();

private:
    // Empty when the firmware did not attach the feature.
    std::shared_ptr<DeviceProtocol::IBindings> feature() const;
    std::shared_ptr<KeyBindingsSubproperty> subproperty() const;
    void connectSubproperty() override;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
