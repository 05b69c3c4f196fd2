#pragma once

// The lighting values a profile keeps for one device model: the general
// lighting (one LightingData) and the custom layers (a list of Layer). Plain
// values; their stored forms are in LightingRecordsSerialization.h.

#include "devices/types/Lightings.h"
#include "keys/ids/DeviceKey.h"

#include <QColor>
#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <utility>
#include <variant>

namespace Profiles {
namespace Lightings {
Q_NAMESPACE

enum class LightingMode : int32_t {
    General = 0,
    Custom = 1,
    DynamicLighting = 2,
};
Q_ENUM_NS(LightingMode)

enum class ColorMode : int32_t {
    Unknown = 0,
    SingleColor = 1,
    DualColor = 2,
    Gradient = 3,
};
Q_ENUM_NS(ColorMode)

// The device's own enumerations: profile and device values are one type and
// the stored texts are the device enumerator names.
using Effect = DeviceProtocol::Lightings::LightingEffect;
using Direction = DeviceProtocol::Lightings::LightingDirection;

using GradientStop = std::pair<QColor, double>;
using Gradient = QList<GradientStop>;
using DualColor = std::pair<QColor, QColor>;

// The alternative's index is stored in profile files: never reorder.
// Kept in step with the colour mode by whoever sets it.
using ColorData = std::variant<QColor, DualColor, Gradient>;

struct LightingData
{
    Effect effect = Effect::Unassigned;
    Direction direction = Direction::Unknown;
    ColorMode colorMode = ColorMode::Unknown;
    ColorData colorData;
    int speed = 0;
    int brightness = 0;

    friend bool operator==(const LightingData &, const LightingData &) = default;
};

using LayerId = QUuid;

// Keys and LED positions a layer covers; the order is part of the value.
using LightingLayerAssignments = QList<DeviceKey::Id>;

struct Layer
{
    LayerId id;
    QString name;
    LightingLayerAssignments assignments;
    LightingData lightingData;
    bool hasCustomName = false;

    friend bool operator==(const Layer &, const Layer &) = default;
};

// The colour mode an alternative goes with (an invalid single colour is
// still SingleColor here; Unknown is only ever chosen by the caller).
[[nodiscard]] ColorMode colorModeOf(const ColorData &data);

// "#aarrggbb", "Dual[#..;#..]" or "Gradient[{0 #..}; ...]", for log lines.
[[nodiscard]] QString colorText(const ColorData &data);

QDebug operator<<(QDebug debug, const ColorData &data);
QDebug operator<<(QDebug debug, const LightingData &data);
QDebug operator<<(QDebug debug, const Layer &layer);

} // namespace Lightings

using Lightings::LayerId;

} // namespace Profiles

Q_DECLARE_METATYPE(Profiles::Lightings::LightingData)
Q_DECLARE_METATYPE(Profiles::Lightings::Layer)
