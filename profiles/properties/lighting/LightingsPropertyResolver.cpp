#include "profiles/properties/lighting/LightingsPropertyResolver.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/lighting/LightingsConverter.h"
#include "profiles/properties/lighting/LightingsProperty.h"

#include <QSet>

#include <cmath>

NV_LOGGING_CATEGORY(lcLightingsResolver, "profile.prop_resolver.lightings")

namespace Profiles {

namespace Device = DeviceProtocol::Lightings;
using Lightings::Effect;

namespace {

bool usesDirection(Effect effect)
{
    return effect == Effect::ColorWave || effect == Effect::Tornado || effect == Effect::Matrix;
}

bool usesSpeed(Effect effect)
{
    return usesDirection(effect) || effect == Effect::Breathing || effect == Effect::Reactive;
}

} // namespace

LightingsPropertyResolver::LightingsPropertyResolver(const DeviceControllerPtr &dev, QObject *parent)
    : PropertyResolverBase(dev, parent)
{
}

LightingsPropertyResolver::~LightingsPropertyResolver() = default;

QString LightingsPropertyResolver::propertyName() const
{
    return QStringLiteral("LightingsProperty");
}

std::shared_ptr<DeviceProtocol::ILightings> LightingsPropertyResolver::activeFeature() const
{
    return deviceFeature<DeviceProtocol::ILightings>(DeviceManifest::FeatureId::OnDeviceLightings);
}

bool LightingsPropertyResolver::hasConflict(const Profile &profile) const
{
    const auto feature = activeFeature();
    const DeviceControllerPtr dev = device();
    if (!feature) {
        // The manifest lists lighting the firmware did not attach: nothing to compare.
        qCWarning(lcLightingsResolver) << dev << "has no lighting feature attached, lighting is not compared";
        return false;
    }
    auto sub = storedSubproperty<LightingsProperty>(profile);
    // A profile that never held the model's lighting holds its defaults.
    if (const auto provider = sub ? nullptr : LightingDataProvider::find(subpropertyKey(dev)))
        sub = std::make_shared<LightingsSubproperty>(provider);
    if (!sub) {
        qCWarning(lcLightingsResolver) << dev << "has no lighting data for its model, lighting is not compared";
        return false;
    }

    const Device::LightingMode deviceMode = feature->lightingMode();
    const bool deviceEnabled = deviceMode != Device::LightingMode::Off;
    if (sub->isEnabled() != deviceEnabled) {
        qCInfo(lcLightingsResolver) << "Enabled mismatch. Profile:" << sub->isEnabled() << "Device:" << deviceEnabled;
        return true;
    }
    if (deviceEnabled) {
        const Lightings::LightingMode mode = LightingsConverter::fromDeviceMode(deviceMode);
        if (sub->mode() != mode) {
            qCInfo(lcLightingsResolver) << "Mode mismatch. Profile:" << sub->mode() << "Device:" << mode;
            return true;
        }
    }

    const Lightings::LightingData deviceGeneral = LightingsConverter::toLightingData(feature->generalLayer());
    if (deviceGeneral.effect == Effect::Unassigned) {
        // The device's answer, not ours to assert on: a general layer without
        // an effect cannot equal any profile's.
        qCWarning(lcLightingsResolver) << dev << "reports a general layer without an effect";
        return true;
    }
    if (!lightingDataEqual(LightingsConverter::forDevice(sub->generalLighting()->lightingData()), deviceGeneral))
        return true;

    const QList<Lightings::Layer> profileLayers = sub->customLighting()->layers();
    const QList<Lightings::Layer> deviceLayers = LightingsConverter::fromDeviceLayers(feature->customLayers());
    if (profileLayers.size() != deviceLayers.size())
        return true;
    for (qsizetype i = 0; i < profileLayers.size(); ++i) {
        if (!layersEqual(profileLayers.at(i), deviceLayers.at(i)))
            return true;
    }
    return false;
}

void LightingsPropertyResolver::importFromDevice(Profile &profile)
{
    const auto feature = activeFeature();
    const DeviceControllerPtr dev = device();
    if (!feature) {
        qCWarning(lcLightingsResolver) << dev << "has no lighting feature attached, lighting is not imported";
        return;
    }
    const auto sub = profile.subproperty<LightingsProperty>(dev);
    NV_ASSERT(sub, QString());

    const Device::LightingMode deviceMode = feature->lightingMode();
    if (deviceMode != Device::LightingMode::Off)
        sub->setMode(LightingsConverter::fromDeviceMode(deviceMode));
    sub->setEnabled(deviceMode != Device::LightingMode::Off);

    const Lightings::LightingData general = LightingsConverter::toLightingData(feature->generalLayer());
    if (general.effect == Effect::Unassigned)
        qCWarning(lcLightingsResolver) << dev << "reports a general layer without an effect, keeping the profile's";
    else
        sub->generalLighting()->setLightingData(general);

    sub->customLighting()->setLayers(LightingsConverter::fromDeviceLayers(feature->customLayers()));
}

bool LightingsPropertyResolver::colorDataEqual(const Lightings::ColorData &profile, const Lightings::ColorData &device)
{
    using Stops = QList<std::pair<QColor, double>>;
    if (const auto *profileStops = std::get_if<Stops>(&profile)) {
        const auto *deviceStops = std::get_if<Stops>(&device);
        if (!deviceStops || profileStops->size() != deviceStops->size())
            return false;
        for (qsizetype i = 0; i < profileStops->size(); ++i) {
            const auto &[profileColor, profileT] = profileStops->at(i);
            const auto &[deviceColor, deviceT] = deviceStops->at(i);
            if (profileColor != deviceColor || !(std::abs(profileT - deviceT) < 0.02))
                return false;
        }
        return true;
    }
    return profile == device;
}

bool LightingsPropertyResolver::lightingDataEqual(const Lightings::LightingData &profile,
                                                  const Lightings::LightingData &device)
{
    if (profile.effect != device.effect) {
        qCInfo(lcLightingsResolver) << "Effect mismatch. Profile:" << profile.effect << "Device:" << device.effect;
        return false;
    }
    if (usesDirection(profile.effect) && profile.direction != device.direction) {
        qCInfo(lcLightingsResolver) << "Direction mismatch. Profile:" << profile.direction
                                    << "Device:" << device.direction;
        return false;
    }
    if (profile.colorMode != device.colorMode) {
        qCInfo(lcLightingsResolver) << "ColorMode mismatch. Profile:" << profile.colorMode
                                    << "Device:" << device.colorMode;
        return false;
    }
    if (!colorDataEqual(profile.colorData, device.colorData)) {
        qCInfo(lcLightingsResolver) << "ColorData mismatch. Profile:" << LightingsConverter::toLayerColor(profile.colorData)
                                    << "Device:" << LightingsConverter::toLayerColor(device.colorData);
        return false;
    }
    if (usesSpeed(profile.effect) && profile.speed != device.speed) {
        qCInfo(lcLightingsResolver) << "Speed mismatch. Profile:" << profile.speed << "Device:" << device.speed;
        return false;
    }
    if (profile.brightness != device.brightness) {
        qCInfo(lcLightingsResolver) << "Brightness mismatch. Profile:" << profile.brightness
                                    << "Device:" << device.brightness;
        return false;
    }
    return true;
}

bool LightingsPropertyResolver::layersEqual(const Lightings::Layer &profile, const Lightings::Layer &device)
{
    if (profile.hasCustomName != device.hasCustomName) {
        qCInfo(lcLightingsResolver) << "HasCustomName mismatch. Profile:" << profile.hasCustomName
                                    << "Device:" << device.hasCustomName;
        return false;
    }
    if (profile.hasCustomName && profile.name != device.name) {
        qCInfo(lcLightingsResolver) << "Name mismatch. Profile:" << profile.name << "Device:" << device.name;
        return false;
    }
    const QSet<DeviceKey::Id> profileKeys(profile.assignments.cbegin(), profile.assignments.cend());
    const QSet<DeviceKey::Id> deviceKeys(device.assignments.cbegin(), device.assignments.cend());
    if (profileKeys != deviceKeys) {
        qCInfo(lcLightingsResolver) << "Assignments mismatch. Profile:" << profileKeys << "Device:" << deviceKeys;
        return false;
    }
    return lightingDataEqual(LightingsConverter::forDevice(profile.lightingData), device.lightingData);
}

} // namespace Profiles
