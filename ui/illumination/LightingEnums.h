#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QUuid>

// The lighting screen's own enumerations. Their numbers are the screen's
// order of presentation; the profile's enumerations are reached only through
// EffectMappers, never by a cast.
namespace Ui {
namespace Illumination {

namespace LightingMode {
Q_NAMESPACE
enum EnumType : int {
    General = 0,
    Custom = 1,
    DynamicLighting = 2,
};
Q_ENUM_NS(EnumType)
} // namespace LightingMode

namespace LightingEffect {
Q_NAMESPACE
enum EnumType : int {
    Unknown = 0,
    Static = 1,
    ColorWave = 2,
    Tornado = 3,
    Breathing = 4,
    Reactive = 5,
    Matrix = 6,
};
Q_ENUM_NS(EnumType)
} // namespace LightingEffect

// Left comes first here, unlike on the device, so that lists of directions
// read left, up, down, right.
namespace LightingDirection {
Q_NAMESPACE
enum EnumType : int {
    Unknown = 0,
    Left = 1,
    Up = 2,
    Down = 3,
    Right = 4,
    Clockwise = 5,
    Counterclockwise = 6,
};
Q_ENUM_NS(EnumType)
} // namespace LightingDirection

namespace LightingColorMode {
Q_NAMESPACE
enum EnumType : int {
    Unknown = 0,
    SingleColor = 1,
    DualColor = 2,
    Gradient = 3,
};
Q_ENUM_NS(EnumType)
} // namespace LightingColorMode

using Mode = LightingMode::EnumType;
using Effect = LightingEffect::EnumType;
using Direction = LightingDirection::EnumType;
using ColorMode = LightingColorMode::EnumType;
using Modes = QList<Mode>;
using Effects = QList<Effect>;
using Directions = QList<Direction>;
using ColorModes = QList<ColorMode>;
using LayerId = QUuid;

// The list types with their sequence conversion, so that QML reads them as
// arrays. Safe to call again.
void registerLightingMetaTypes();

} // namespace Illumination
} // namespace Ui
