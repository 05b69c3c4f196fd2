#include "devices/adapters/TandemLightingConversion.h"

#include "devices/abstraction/LightingUtils.h"
#include "devices/adapters/TandemTypeTable.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QBitArray>
#include <QMetaEnum>

#include <array>
#include <utility>

using namespace DeviceProtocol::Lightings;

NV_LOGGING_CATEGORY(lcLightingConversion, "tandem_protocol.lightings")

namespace TandemLightingConversion {

namespace {

// Reverse lookups take the first row that matches: the device's Disabled
// reads back as Off.
constexpr TandemTypeTable effectTable(std::array {
    std::pair {LightingEffect::Static, TD_Lightings_Effect_Static},
    std::pair {LightingEffect::ColorWave, TD_Lightings_Effect_ColorWave},
    std::pair {LightingEffect::Tornado, TD_Lightings_Effect_Tornado},
    std::pair {LightingEffect::Breathing, TD_Lightings_Effect_Breathing},
    std::pair {LightingEffect::Reactive, TD_Lightings_Effect_Reactive},
    std::pair {LightingEffect::Matrix, TD_Lightings_Effect_Matrix},
});

constexpr TandemTypeTable directionTable(std::array {
    std::pair {LightingDirection::Up, TD_Lightings_Direction_Up},
    std::pair {LightingDirection::Down, TD_Lightings_Direction_Down},
    std::pair {LightingDirection::Left, TD_Lightings_Direction_Left},
    std::pair {LightingDirection::Right, TD_Lightings_Direction_Right},
    std::pair {LightingDirection::Clockwise, TD_Lightings_Direction_Clockwise},
    std::pair {LightingDirection::Counterclockwise, TD_Lightings_Direction_Counterclockwise},
});

constexpr TandemTypeTable modeTable(std::array {
    std::pair {LightingMode::Off, TD_Lightings_Mode_Disabled},
    std::pair {LightingMode::General, TD_Lightings_Mode_Global},
    std::pair {LightingMode::Custom, TD_Lightings_Mode_Realtime},
    std::pair {LightingMode::DynamicLighting, TD_Lightings_Mode_Disabled},
});

// Program values without a device counterpart are a broken invariant.
template <typename Table, typename Program>
auto forward(const Table &table, Program value)
{
    const auto found = table.toDevice(value);
    NV_ASSERT_CAT(lcLightingConversion(), found.has_value(), "");
    return *found;
}

template <typename E>
const char *enumKey(E value)
{
    return QMetaEnum::fromType<E>().valueToKey(int(value));
}

Tandem::LightingColor toDevice(const QColor &color)
{
    return {uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue())};
}

QColor fromDevice(const Tandem::LightingColor &color)
{
    return QColor(color.r, color.g, color.b, 255);
}

} // namespace

bool effectHasDirection(LightingEffect effect)
{
    return effect == LightingEffect::ColorWave || effect == LightingEffect::Tornado || effect == LightingEffect::Matrix;
}

Tandem::LightingLayerConfig toLayerConfig(const LightingLayer &layer, const std::function<int(int)> &brightnessMapper)
{
    NV_ASSERT_CAT(lcLightingConversion(), layer.effect != LightingEffect::Unassigned, "");
    Tandem::LightingLayerConfig config;
    config.effect = forward(effectTable, layer.effect);
    config.direction = effectHasDirection(layer.effect) ? forward(directionTable, layer.direction)
                                                        : TD_Lightings_Direction(0);
    config.brightness = uint8_t(brightnessMapper(layer.brightness));
    config.speed = uint8_t(layer.speed);
    if (const auto *single = std::get_if<QColor>(&layer.color)) {
        config.colors = toDevice(*single);
    } else if (const auto *dual = std::get_if<Dual>(&layer.color)) {
        config.colors = std::make_pair(toDevice(dual->first), toDevice(dual->second));
    } else {
        QList<Tandem::LightingGradientStop> stops;
        // A whole percentage kept as a fraction can come back a hair below
        // itself (0.29 * 100 is 28.999...): truncate past that error only.
        for (const GradientStop &stop : std::get<Gradient>(layer.color))
            stops.append({toDevice(stop.color), uint8_t(int(stop.t * 100.0 + 1e-9))});
        config.colors = stops;
    }
    return config;
}

LightingLayer fromLayerConfig(const Tandem::LightingLayerConfig &config, const std::function<int(int)> &brightnessMapper)
{
    LightingLayer layer;
    layer.color = QColor();
    if (const auto effect = effectTable.toProgram(config.effect)) {
        layer.effect = *effect;
    } else {
        qCWarning(lcLightingConversion) << "Invalid effect:" << int(config.effect);
        layer.effect = LightingEffect::Static;
    }
    if (const auto *single = std::get_if<Tandem::LightingColor>(&config.colors)) {
        layer.color = fromDevice(*single);
    } else if (const auto *dual = std::get_if<std::pair<Tandem::LightingColor, Tandem::LightingColor>>(&config.colors)) {
        layer.color = Dual {fromDevice(dual->first), fromDevice(dual->second)};
    } else {
        Gradient stops;
        for (const Tandem::LightingGradientStop &stop : std::get<QList<Tandem::LightingGradientStop>>(config.colors))
            stops.append({fromDevice(stop.color), stop.percent / 100.0});
        layer.color = stops;
    }
    if (effectHasDirection(layer.effect)) {
        if (const auto direction = directionTable.toProgram(config.direction))
            layer.direction = *direction;
        else
            qCWarning(lcLightingConversion) << "Invalid direction:" << int(config.direction);
    }
    layer.brightness = brightnessMapper(config.brightness);
    layer.speed = config.speed;

    if (!DeviceProtocol::LightingUtils::isDirectionValid(layer.direction, layer.effect)) {
        qCWarning(lcLightingConversion).noquote() << "Device returns invalid direction" << enumKey(layer.direction)
                                                  << "for" << enumKey(layer.effect);
        layer.direction = DeviceProtocol::LightingUtils::defaultDirection(layer.effect);
    }
    if (!DeviceProtocol::LightingUtils::isSpeedValid(layer.speed, layer.effect)) {
        qCWarning(lcLightingConversion).noquote() << "Device returns invalid speed" << layer.speed << "for"
                                                  << enumKey(layer.effect);
        layer.speed = DeviceProtocol::LightingUtils::defaultSpeed(layer.effect);
    }
    return layer;
}

QByteArray keysToMask(const QList<DeviceKey::Id> &keys, const LedMapping &ledMapping, int maxLedIndex)
{
    const int bytes = (maxLedIndex + 8) / 8;
    QByteArray mask(qMax(bytes, 0), '\0');
    for (DeviceKey::Id key : keys) {
        const auto found = ledMapping.constFind(key);
        if (found == ledMapping.cend() || *found < 0) {
            qCWarning(lcLightingConversion) << "Cannot find index for" << key;
            continue;
        }
        const int index = *found;
        NV_ASSERT_CAT(lcLightingConversion(), index < mask.size() * 8, "");
        mask[index / 8] = char(uchar(mask[index / 8]) | (1u << (index % 8)));
    }
    return mask;
}

QList<DeviceKey::Id> maskToKeys(const QByteArray &mask, const LedMapping &ledMapping)
{
    // The first key of the mapping's order for each LED.
    QHash<int, DeviceKey::Id> keyOfLed;
    for (auto entry = ledMapping.cbegin(); entry != ledMapping.cend(); ++entry) {
        if (!keyOfLed.contains(entry.value()))
            keyOfLed.insert(entry.value(), entry.key());
    }
    QList<DeviceKey::Id> keys;
    for (int index = 0; index < mask.size() * 8; ++index) {
        if (!(uchar(mask[index / 8]) & (1u << (index % 8))))
            continue;
        const DeviceKey::Id key = keyOfLed.value(index, DeviceKey::Id(0));
        if (key == DeviceKey::Id(0)) {
            qCWarning(lcLightingConversion) << "Cannot find key for" << index;
            continue;
        }
        keys.append(key);
    }
    return keys;
}

TD_Lightings_Mode toTandemMode(LightingMode mode)
{
    return forward(modeTable, mode);
}

std::optional<LightingMode> fromTandemMode(TD_Lightings_Mode mode)
{
    return modeTable.toProgram(mode);
}

QList<Tandem::LightingRealtimeCommand> frameToCommands(const Frame &frame, const Frame &lastWritten,
                                                       const LedMapping &ledMapping)
{
    QList<Tandem::LightingRealtimeCommand> commands;
    for (auto entry = frame.cbegin(); entry != frame.cend(); ++entry) {
        const auto led = ledMapping.constFind(entry.key());
        if (led == ledMapping.cend() || *led < 0)
            continue;
        const auto previous = lastWritten.constFind(entry.key());
        if (previous != lastWritten.cend() && *previous == entry.value())
            continue;
        if (previous == lastWritten.cend() && !entry.value().isValid())
            continue; // an invalid colour equals the missing one
        commands.append(Tandem::SingleLedCommand {uint16_t(*led), toDevice(entry.value())});
    }
    if (!commands.isEmpty())
        commands.append(Tandem::CommitCommand {});
    return commands;
}

} // namespace TandemLightingConversion
