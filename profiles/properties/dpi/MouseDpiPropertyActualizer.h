#pragma once

#include "profiles/controllers/PropertyActualizerBase.h"

#include <memory>

namespace DeviceProtocol {
class IMouse;
}

namespace Profiles {

class MouseDpiSubproperty;

// Keeps a mouse's DPI levels and its actualized profile's in step, both
// ways: the profile's list is written to the mouse, and a list the mouse
// reports of its own is stored in the profile.
class MouseDpiPropertyActualizer : public PropertyActualizerBase
{
    Q_OBJECT

public:
    MouseDpiPropertyActualizer(const DeviceControllerPtr &device,
                               const std::shared_ptr<ActualizedProfileController> &controller,
                               QObject *parent = nullptr);
    ~MouseDpiPropertyActualizer() override;

    void actualize() override;

private slots:
    void onConfigChanged();
    void onDpiConfigChanged();

private:
    [[nodiscard]] std::shared_ptr<DeviceProtocol::IMouse> activeFeature() const;
    [[nodiscard]] std::shared_ptr<MouseDpiSubproperty> subproperty() const;
    bool canAttach() override;
    void connectSubproperty() override;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
