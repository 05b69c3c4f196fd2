#include "profiles/properties/lighting/LightingsPropertyActualizer.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/lighting/LightingsConverter.h"
#include "profiles/properties/lighting/LightingsProperty.h"

NV_LOGGING_CATEGORY(lcLightingsActualizer, "profile.prop_actualizer.lightings")

namespace Profiles {

struct LightingsPropertyActualizer::Impl
{
    // The manifest may list lighting that the firmware did not attach; said
    // once per attach, not on every change.
    mutable bool missingFeatureReported = false;
};

LightingsPropertyActualizer::LightingsPropertyActualizer(const DeviceControllerPtr &dev,
                                                         const std::shared_ptr<ActualizedProfileController> &apc,
                                                         QObject *parent)
    : PropertyActualizerBase(dev, apc, typeid(LightingsProperty), parent)
    , m_impl(std::make_unique<Impl>())
{
    attach();
}

LightingsPropertyActualizer::~LightingsPropertyActualizer() = default;

void LightingsPropertyActualizer::actualize()
{
    actualizeMode();
    actualizeGeneralLayer();
    actualizeCustomLayers();
}

bool LightingsPropertyActualizer::canAttach()
{
    // Attached without the feature too: each write looks for it again.
    impl().missingFeatureReported = false;
    return true;
}

void LightingsPropertyActualizer::connectSubproperty()
{
    const std::shared_ptr<LightingsSubproperty> sub = subproperty();
    connect(sub.get(), &LightingsSubproperty::enabledChanged, this, &LightingsPropertyActualizer::actualizeMode);
    connect(sub.get(), &LightingsSubproperty::modeChanged, this, &LightingsPropertyActualizer::actualizeMode);
    keep(connect(sub->generalLighting().get(), &IProfileSubproperty::changed, this,
                 &LightingsPropertyActualizer::actualizeGeneralLayer));
    keep(connect(sub->customLighting().get(), &IProfileSubproperty::changed, this,
                 &LightingsPropertyActualizer::actualizeCustomLayers));
}
void LightingsPropertyActualizer::actualizeMode()
{
    const auto lightings = feature();
    if (!lightings)
        return;
    const auto sub = subproperty();
    NV_ASSERT(sub, "Failed to actualize mode, subproperty is not available.");
    lightings->setLightingMode(sub->isEnabled() ? LightingsConverter::toDeviceMode(sub->mode())
                                                : DeviceProtocol::Lightings::LightingMode::Off);
}

void LightingsPropertyActualizer::actualizeGeneralLayer()
{
    const auto lightings = feature();
    if (!lightings)
        return;
    const auto sub = subproperty();
    NV_ASSERT(sub, "Failed to actualize general layer, subproperty is not available.");
    const DeviceProtocol::Lightings::LightingLayer layer =
        LightingsConverter::toDeviceLayer(sub->generalLighting()->lightingData());
    // Loading replaces an unassigned general effect, so none can get here.
    NV_ASSERT(layer.effect != Lightings::Effect::Unassigned, "General layer effect cannot be unassigned.");
    lightings->setGeneralLayer(layer);
}

void LightingsPropertyActualizer::actualizeCustomLayers()
{
    const auto lightings = feature();
    if (!lightings)
        return;
    const auto sub = subproperty();
    NV_ASSERT(sub, "Failed to actualize custom layers, subproperty is not available.");
    lightings->setCustomLayers(LightingsConverter::toDeviceLayers(sub->customLighting()->layers()));
}

std::shared_ptr<DeviceProtocol::ILightings> LightingsPropertyActualizer::feature() const
{
    auto lightings = deviceFeature<DeviceProtocol::ILightings>(DeviceManifest::FeatureId::OnDeviceLightings);
    if (!lightings && !impl().missingFeatureReported) {
        impl().missingFeatureReported = true;
        qCWarning(lcLightingsActualizer) << device() << "has no lighting feature attached, its lighting is not written";
    }
    return lightings;
}

std::shared_ptr<LightingsSubproperty> LightingsPropertyActualizer::subproperty() const
{
    return appliedSubproperty<LightingsSubproperty>();
}

} // namespace Profiles
