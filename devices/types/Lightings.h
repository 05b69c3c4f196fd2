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

} // namespace Lightings
} // namespace DeviceProtocol
