#include "profiles/assignments/DynamicLightingController.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/lighting/LightingsProperty.h"

NV_STATIC_LOGGING_CATEGORY(lcDynamicLightingController, "profile.dynamic_lighting.controller")

namespace Profiles {

struct DynamicLightingController::Impl
{
    std::weak_ptr<ActiveProfileController> apc;
    DynamicLightings::DeviceId deviceId;
    std::weak_ptr<DynamicLightings::DynamicLightingsFacade> dynamicLighting;
};

DynamicLightingController::DynamicLightingController(
    const std::shared_ptr<ActiveProfileController> &apc, DynamicLightings::DeviceId deviceId,
    const std::shared_ptr<DynamicLightings::DynamicLightingsFacade> &dynamicLighting, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(apc, "");
    NV_ASSERT(dynamicLighting, "");
    impl().apc = apc;
    impl().deviceId = deviceId;
    impl().dynamicLighting = dynamicLighting;
    connect(apc.get(), &ActiveProfileController::aboutToChange, this, &DynamicLightingController::onProfileAboutToChange);
    connect(apc.get(), &ActiveProfileController::changed, this, &DynamicLightingController::onProfileChanged);
    connect(dynamicLighting.get(), &DynamicLightings::DynamicLightingsFacade::enabledChanged, this,
            [this](DynamicLightings::DeviceId id, bool isEnabled) { onDynamicLightingChanged(id, isEnabled); });
    onProfileChanged();
}

DynamicLightingController::~DynamicLightingController() = default;

std::shared_ptr<LightingsSubproperty> DynamicLightingController::lightingSubproperty() const
{
    const auto apc = impl().apc.lock();
    return apc ? apc->subproperty<LightingsProperty>() : nullptr;
}

void DynamicLightingController::onProfileChanged()
{
    // A model whose profile holds no lighting has nothing to keep in step.
    const auto sub = lightingSubproperty();
    if (!sub)
        return;
    connect(sub.get(), &LightingsSubproperty::modeChanged, this, &DynamicLightingController::applyDynamicLighting);
    connect(sub.get(), &LightingsSubproperty::enabledChanged, this, &DynamicLightingController::applyDynamicLighting);
    applyDynamicLighting();
}

void DynamicLightingController::onProfileAboutToChange()
{
    if (const auto sub = lightingSubproperty())
        sub->disconnect(this);
}

void DynamicLightingController::applyDynamicLighting()
{
    const auto sub = lightingSubproperty();
    if (!sub)
        return;
    const bool wish = sub->isEnabled() && sub->mode() == Lightings::LightingMode::DynamicLighting;
    const auto dynamicLighting = impl().dynamicLighting.lock();
    NV_ASSERT(dynamicLighting, "");
    dynamicLighting->setEnabled(impl().deviceId, wish);
}

void DynamicLightingController::onDynamicLightingChanged(DynamicLightings::DeviceId id, bool isEnabled)
{
    if (!(id == impl().deviceId))
        return;
    const auto sub = lightingSubproperty();
    if (!sub)
        return;
    if (isEnabled)
        sub->setMode(Lightings::LightingMode::DynamicLighting);
    else if (sub->mode() == Lightings::LightingMode::DynamicLighting)
        sub->setMode(Lightings::LightingMode::General);
}

} // namespace Profiles
