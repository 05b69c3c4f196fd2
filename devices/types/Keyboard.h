#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace Keyboard {
Q_NAMESPACE

// Shortcuts that game mode blocks. Reflected as single values, not as a
// flag set; one byte in data streams.
enum class GameModeFlag : uint8_t {
    DisabledShiftTab = 1,
    DisabledAltF4 = 2,
    DisabledWindowsKey = 4,
    DisabledAltTab = 8,
};
Q_ENUM_NS(GameModeFlag)

enum class GameModeState : int32_t {
    Off = 0,
    On = 1,
};
Q_ENUM_NS(GameModeState)

} // namespace Keyboard
} // namespace DeviceProtocol
