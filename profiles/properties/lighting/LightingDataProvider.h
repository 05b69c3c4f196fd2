#pragma once

#include "profiles/properties/lighting/LightingRecords.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace DeviceManifest {
class Manifest;
class ManifestStorage;
} // namespace DeviceManifest

namespace Profiles {

// What lighting one device model may show and what a fresh setting of it
// looks like: the model's effects and main colour from its manifest, the
// rest from tables shared by every model. Immutable once made.
class LightingDataProvider
{
public:
    // The manifest must have a lighting section.
    explicit LightingDataProvider(const DeviceManifest::Manifest &manifest);

    // One provider per manifest with a lighting section, under its model
    // name; a later one of the same name replaces the earlier. Called at
    // start-up before any profile is read; the registry is only read after.
    static void registerProviders(const QList<DeviceManifest::Manifest> &manifests);
    static void registerProviders(const DeviceManifest::ManifestStorage &storage);
    // Empty for a model without one.
    [[nodiscard]] static std::shared_ptr<LightingDataProvider> find(const QString &key);

    [[nodiscard]] QColor mainColor() const { return m_mainColor; }
    [[nodiscard]] QSet<Lightings::Effect> availableEffects() const { return m_availableEffects; }
    [[nodiscard]] QSet<Lightings::ColorMode> availableColorModes(Lightings::Effect effect) const;
    [[nodiscard]] QSet<Lightings::Direction> availableDirections(Lightings::Effect effect) const;
    // What a layer covering `assignments` may not carry: everything without
    // keys, Tornado on a single entry, Reactive without a real key.
    [[nodiscard]] QSet<Lightings::Effect> restrictedEffects(const Lightings::LightingLayerAssignments &assignments) const;
    // True for the effect that needs real keys among a layer's assignments.
    [[nodiscard]] static bool requiresKeys(Lightings::Effect effect);

    [[nodiscard]] Lightings::ColorData defaultColorData(Lightings::Effect effect, Lightings::ColorMode mode) const;
    [[nodiscard]] Lightings::LightingData defaultLightingData(Lightings::Effect effect) const;
    // The general lighting's default: that of Static.
    [[nodiscard]] Lightings::LightingData defaultLightingData() const;

private:
    QColor m_mainColor;
    QSet<Lightings::Effect> m_availableEffects;
};

using LightingDataProviderPtr = std::shared_ptr<LightingDataProvider>;

} // namespace Profiles
