#pragma once

// Device models with lighting, made in code, and their registered providers.

#include "devices/manifest/Manifest.h"
#include "profiles/properties/lighting/LightingDataProvider.h"

#include <QColor>
#include <QList>
#include <QString>

namespace LightingTest {

using Effect = Profiles::Lightings::Effect;

inline const QList<Effect> &allEffects()
{
    static const QList<Effect> effects{Effect::Static, Effect::ColorWave, Effect::Tornado,
                                       Effect::Breathing, Effect::Reactive, Effect::Matrix};
    return effects;
}

inline DeviceManifest::Manifest lightingManifest(const QString &model, const QList<Effect> &effects,
                                                 const QColor &mainColor, uint16_t pid = 0x0001)
{
    using DeviceManifest::FeatureId;
    DeviceManifest::Manifest manifest(DeviceManifest::UsbId{0x1d50, pid});
    DeviceManifest::FeatureConfig<FeatureId::DeviceInfo> info;
    info.modelName = model;
    manifest.setConfig<FeatureId::DeviceInfo>(info);
    DeviceManifest::FeatureConfig<FeatureId::OnDeviceLightings> lighting;
    lighting.availableEffects = effects;
    lighting.mainColor = mainColor;
    manifest.setConfig<FeatureId::OnDeviceLightings>(lighting);
    return manifest;
}

// A keyboard with every effect and a teal main colour.
inline Profiles::LightingDataProviderPtr fullProvider()
{
    static const auto provider = std::make_shared<Profiles::LightingDataProvider>(
        lightingManifest(QStringLiteral("Test Board"), allEffects(), QColor(0x00, 0x80, 0x80)));
    return provider;
}

} // namespace LightingTest
