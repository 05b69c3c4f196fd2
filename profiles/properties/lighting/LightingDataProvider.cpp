#include "profiles/properties/lighting/LightingDataProvider.h"

#include "devices/manifest/Manifest.h"
#include "devices/manifest/ManifestStorage.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ModelDataRegistry.h"

#include <algorithm>
#include <iterator>

NV_LOGGING_CATEGORY(lcLightingProvider, "profile.lighting_provider")

namespace Profiles {

using Lightings::ColorData;
using Lightings::ColorMode;
using Lightings::Direction;
using Lightings::Effect;
using Lightings::LightingData;

namespace {

using FeatureId = DeviceManifest::FeatureIdNs::FeatureId;

ModelDataRegistry<LightingDataProvider> &registry()
{
    static ModelDataRegistry<LightingDataProvider> providers;
    return providers;
}

struct EffectRule
{
    ColorMode colorMode;
    Direction direction;
    QSet<ColorMode> colorModes;
    QSet<Direction> directions;
};

const EffectRule &ruleOf(Effect effect)
{
    using enum ColorMode;
    static const QSet<Direction> straight{Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    static const QSet<ColorMode> allModes{SingleColor, DualColor, Gradient};
    static const EffectRule rules[] = {
        {Unknown, Direction::Unknown, {}, {}},                                                  // Unassigned
        {SingleColor, Direction::Unknown, {SingleColor}, {}},                                   // Static
        {SingleColor, Direction::Right, allModes, straight},                                    // ColorWave
        {Gradient, Direction::Clockwise, allModes, {Direction::Clockwise, Direction::Counterclockwise}}, // Tornado
        {Gradient, Direction::Unknown, allModes, {}},                                           // Breathing
        {DualColor, Direction::Unknown, allModes, {}},                                          // Reactive
        {Gradient, Direction::Down, {DualColor, Gradient}, straight},                          // Matrix
    };
    const int index = int(effect);
    if (index < 0 || index >= int(std::size(rules)))
        NV_ASSERT(false, "Unsupported effect.");
    return rules[index];
}

Lightings::Gradient spreadEvenly(const QList<QRgb> &rgbColors)
{
    NV_ASSERT(rgbColors.size() >= 2, QString());
    const double step = 1.0 / double(rgbColors.size() - 1);
    Lightings::Gradient gradient;
    double position = 0.0;
    // Summed rather than multiplied: the last stop sits a rounding step below 1.
    for (const QRgb rgb : rgbColors) {
        const QColor color = QColor::fromRgb(rgb);
        NV_ASSERT(color.isValid(), QString());
        gradient.append({color, position});
        position += step;
    }
    return gradient;
}

const Lightings::Gradient &rainbowGradient()
{
    static const Lightings::Gradient gradient =
        spreadEvenly({0xff0000, 0xffff00, 0x00ff00, 0x00ffff, 0x0000ff, 0xff00ff, 0xff0000});
    return gradient;
}

const Lightings::Gradient &matrixGradient()
{
    static const Lightings::Gradient gradient{
        {QColor(0, 255, 65), 0.0},
        {QColor(0, 143, 17), 1.0 / 3.0},
        {QColor(0, 59, 0), 2.0 / 3.0},
        {QColor(13, 2, 8), 1.0},
    };
    return gradient;
}

bool isRealKey(DeviceKey::Id key)
{
    return DeviceKey::toString(key).startsWith(QLatin1String("Key"));
}

} // namespace

LightingDataProvider::LightingDataProvider(const DeviceManifest::Manifest &manifest)
{
    const auto config = manifest.config<FeatureId::OnDeviceLightings>();
    NV_ASSERT(config, "Lightings config is not available.");
    m_mainColor = config->mainColor;
    for (const Effect effect : config->availableEffects) {
        // "No effect" is never something to choose.
        if (effect == Effect::Unassigned) {
            qCWarning(lcLightingProvider) << "Ignoring Unassigned among the available effects of"
                                          << manifest.modelName();
            continue;
        }
        m_availableEffects.insert(effect);
    }
}

void LightingDataProvider::registerProviders(const QList<DeviceManifest::Manifest> &manifests)
{
    QHash<QString, LightingDataProviderPtr> made;
    for (const DeviceManifest::Manifest &manifest : manifests) {
        if (!manifest.hasConfig(FeatureId::OnDeviceLightings))
            continue;
        if (!manifest.hasConfig(FeatureId::DeviceInfo)) {
            qCWarning(lcLightingProvider) << "Manifest" << manifest.id() << "has lighting but no device info; skipped";
            continue;
        }
        made.insert(manifest.modelName(), std::make_shared<LightingDataProvider>(manifest));
    }
    registry().insert(made);
}

void LightingDataProvider::registerProviders(const DeviceManifest::ManifestStorage &storage)
{
    registerProviders(storage.manifests());
}

LightingDataProviderPtr LightingDataProvider::find(const QString &key)
{
    return registry().find(key);
}

QSet<ColorMode> LightingDataProvider::availableColorModes(Effect effect) const
{
    return ruleOf(effect).colorModes;
}

QSet<Direction> LightingDataProvider::availableDirections(Effect effect) const
{
    return ruleOf(effect).directions;
}

QSet<Effect> LightingDataProvider::restrictedEffects(const Lightings::LightingLayerAssignments &assignments) const
{
    if (assignments.isEmpty())
        return m_availableEffects;
    QSet<Effect> restricted;
    if (assignments.size() == 1 && m_availableEffects.contains(Effect::Tornado))
        restricted.insert(Effect::Tornado);
    if (std::none_of(assignments.cbegin(), assignments.cend(), isRealKey)
        && m_availableEffects.contains(Effect::Reactive))
        restricted.insert(Effect::Reactive);
    return restricted;
}

bool LightingDataProvider::requiresKeys(Effect effect)
{
    return effect == Effect::Reactive;
}

ColorData LightingDataProvider::defaultColorData(Effect effect, ColorMode mode) const
{
    switch (mode) {
    case ColorMode::Unknown:
        return QColor();
    case ColorMode::SingleColor:
        return m_mainColor;
    case ColorMode::DualColor:
        return Lightings::DualColor{m_mainColor, effect == Effect::Matrix ? QColor(Qt::black) : QColor(Qt::white)};
    case ColorMode::Gradient:
        return effect == Effect::Matrix ? matrixGradient() : rainbowGradient();
    }
    NV_ASSERT(false, "Unsupported color mode.");
    Q_UNREACHABLE();
}

LightingData LightingDataProvider::defaultLightingData(Effect effect) const
{
    const EffectRule &rule = ruleOf(effect);
    LightingData data;
    data.effect = effect;
    data.direction = rule.direction;
    data.colorMode = rule.colorMode;
    data.colorData = defaultColorData(effect, rule.colorMode);
    data.speed = 50;
    data.brightness = 100;
    return data;
}

LightingData LightingDataProvider::defaultLightingData() const
{
    return defaultLightingData(Effect::Static);
}

} // namespace Profiles
