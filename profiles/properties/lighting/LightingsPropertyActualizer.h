#pragma once

#include "devices/abstraction/ILightings.h"
#include "profiles/controllers/PropertyActualizerBase.h"

#include <memory>

namespace Profiles {

class LightingsSubproperty;

// Keeps one device's lighting equal to the profile applied to it: mode,
// general layer and custom layers, each written whole when its part of the
// subproperty changes, all three when the applied profile does. Never reads
// the device back.
class LightingsPropertyActualizer : public PropertyActualizerBase
{
    Q_OBJECT

public:
    LightingsPropertyActualizer(const DeviceControllerPtr &dev, const std::shared_ptr<ActualizedProfileController> &apc,
                                QObject *parent = nullptr);
    ~LightingsPropertyActualizer() override;

    void actualize() override;
    void actualizeMode();
    void actualizeGeneralLayer();
    void actualizeCustomLayers();

private:
    bool canAttach() override;
    void connectSubproperty() override;
    // Empty when the device has no lighting feature attached.
    [[nodiscard]] std::shared_ptr<DeviceProtocol::ILightings> feature() const;
    [[nodiscard]] std::shared_ptr<LightingsSubproperty> subproperty() const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
