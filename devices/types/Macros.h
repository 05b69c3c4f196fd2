#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace Macros {
Q_NAMESPACE

// The input device a macro is recorded from.
enum class RecordedDevice : int32_t {
    Keyboard = 0,
    Mouse = 1,
};
Q_ENUM_NS(RecordedDevice)

// Equals the alternative index of a macro event.
enum class EventType : int32_t {
    KeyboardKeyPress = 0,
    KeyboardKeyRelease = 1,
    MouseButtonPress = 2,
    MouseButtonRelease = 3,
};
Q_ENUM_NS(EventType)

enum class PlaybackMode : int32_t {
    Once = 0,
    Hold = 1,
    Repeat = 2,
};
Q_ENUM_NS(PlaybackMode)

enum class DelayMode : int32_t {
    None = 0,
    Fixed = 1,
    Variable = 2,
};
Q_ENUM_NS(DelayMode)

} // namespace Macros
} // namespace DeviceProtocol
