#pragma once

#include "services/system/DynamicLightings.h"

#include <QObject>

#include <memory>

namespace Profiles {

class ActiveProfileController;
class LightingsSubproperty;

// Keeps one device model's system-lighting switch in step with the active
// profile: on exactly while the model's lighting is enabled and in the
// system-driven mode; a switch changed from outside moves the mode.
class DynamicLightingController : public QObject
{
    Q_OBJECT

public:
    DynamicLightingController(const std::shared_ptr<ActiveProfileController> &apc, DynamicLightings::DeviceId deviceId,
                              const std::shared_ptr<DynamicLightings::DynamicLightingsFacade> &dynamicLighting,
                              QObject *parent = nullptr);
    ~DynamicLightingController() override;

public slots:
    void onProfileAboutToChange();
    void onProfileChanged();

private:
    std::shared_ptr<LightingsSubproperty> lightingSubproperty() const;
    void applyDynamicLighting();
    void onDynamicLightingChanged(DynamicLightings::DeviceId id, bool isEnabled);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
