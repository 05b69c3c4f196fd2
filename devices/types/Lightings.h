#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace Lightings {
Q_NAMESPACE

enum class LightingEffect : int32_t {
    Unassigned = 0,
    Static = 1,
    ColorWave = 2,
    Tornado = 3,
    Breathing = 4,
    Reactive = 5,
    Matrix = 6,
};
Q_ENUM_NS(LightingEffect)

enum class LightingMode : int32_t {
    Off = 0,
    General = 1,
    Custom = 2,
    DynamicLighting = 3, // the LEDs are handed to the operating system
};
Q_ENUM_NS(LightingMode)

enum class LightingDirection : int32_t {
    Unknown = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    Clockwise = 5,
    Counterclockwise = 6,
};
Q_ENUM_NS(LightingDirection)

} // namespace Lightings
} // namespace DeviceProtocol
