#include "profiles/properties/lighting/LightingsPropertyActualizer.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileController.h"
#include "profiles/properties/lighting/LightingsConverter.h"
#include "profiles/properties/lighting/LightingsProperty.h"

NV_LOGGING_CATEGORY(lcLightingsActualizer, "profile.prop_actualizer.lightings")

namespace Profiles {

struct LightingsPropertyActualizer::Impl
{
    std::weak_ptr<DeviceController> dev;
    std::weak_ptr<ActualizedProfileController> apc;
    QList<QMetaObject::Connection> connections;
    // The manifest may list lighting that the firmware did not attach; said
    // once per attach, not on every change.
    mutable bool missingFeatureReported = false;
};

LightingsPropertyActualizer::LightingsPropertyActualizer(const DeviceControllerPtr &dev,
                                                         const std::shared_ptr<ActualizedProfileController> &apc,
                                                         QObject *parent)
    : IProfilePropertyActualizer(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, QString());
    NV_ASSERT(apc, QString());
    impl().dev = dev;
    impl().apc = apc;
    connect(apc.get(), &ActualizedProfileController::aboutToChange, this, &LightingsPropertyActualizer::detach);
    connect(apc.get(), &ActualizedProfileController::changed, this, &LightingsPropertyActualizer::attach);
    attach();
}

LightingsPropertyActualizer::~LightingsPropertyActualizer() = default;

void LightingsPropertyActualizer::actualize()
{
    actualizeMode();
    actualizeGeneralLayer();
    actualizeCustomLayers();
}

void LightingsPropertyActualizer::attach()
{
    // Never attached twice, so no change is written twice.
    detach();
    const std::shared_ptr<LightingsSubproperty> sub = subproperty();
    NV_ASSERT(sub, "Failed to attach, subproperty is not available.");
    impl().connections.append(
        connect(sub.get(), &LightingsSubproperty::enabledChanged, this, &LightingsPropertyActualizer::actualizeMode));
    impl().connections.append(
        connect(sub.get(), &LightingsSubproperty::modeChanged, this, &LightingsPropertyActualizer::actualizeMode));
    impl().connections.append(connect(sub->generalLighting().get(), &IProfileSubproperty::changed, this,
                                      &LightingsPropertyActualizer::actualizeGeneralLayer));
    impl().connections.append(connect(sub->customLighting().get(), &IProfileSubproperty::changed, this,
                                      &LightingsPropertyActualizer::actualizeCustomLayers));
    impl().missingFeatureReported = false;
    actualize();
}

void LightingsPropertyActualizer::detach()
{
    for (const QMetaObject::Connection &connection : std::as_const(impl().connections))
        disconnect(connection);
    impl().connections.clear();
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
    const DeviceControllerPtr dev = impl().dev.lock();
    NV_ASSERT(dev, "Failed to get active feature, device is not available.");
    auto lightings = std::dynamic_pointer_cast<DeviceProtocol::ILightings>(
        dev->protocol()->feature(DeviceManifest::FeatureId::OnDeviceLightings));
    if (!lightings && !impl().missingFeatureReported) {
        impl().missingFeatureReported = true;
        qCWarning(lcLightingsActualizer) << dev << "has no lighting feature attached, its lighting is not written";
    }
    return lightings;
}

std::shared_ptr<LightingsSubproperty> LightingsPropertyActualizer::subproperty() const
{
    const auto apc = impl().apc.lock();
    NV_ASSERT(apc, "Failed to get subproperty, controller is not available.");
    return std::dynamic_pointer_cast<LightingsSubproperty>(apc->subproperty(typeid(LightingsProperty)));
}

} // namespace Profiles
