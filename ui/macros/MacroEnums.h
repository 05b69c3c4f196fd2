#pragma once

#include <QObject>

#include <cstdint>

// The enumerations that the macro models and screens share, each in a
// namespace of its own so that QML reads their keys by the namespace's name.
namespace Ui::Macros {

// Which input devices a recording captures; an event's device is Keyboard
// or Mouse.
namespace MacrosDevices {
Q_NAMESPACE
enum EnumType : int32_t {
    All = 0,
    Keyboard = 1,
    Mouse = 2,
};
Q_ENUM_NS(EnumType)
} // namespace MacrosDevices
using MacrosDevicesEnum = MacrosDevices::EnumType;

// How an assigned key plays the macro back; the numbers are the device
// layer's.
namespace PlaybackMode {
Q_NAMESPACE
enum EnumType : int32_t {
    Once = 0,
    Hold = 1,
    Repeat = 2,
};
Q_ENUM_NS(EnumType)
} // namespace PlaybackMode
using PlaybackModeEnum = PlaybackMode::EnumType;

// Which delays a recording stores between events.
namespace DelayMode {
Q_NAMESPACE
enum EnumType : int32_t {
    None = 0,
    Custom = 1,
    Record = 2,
};
Q_ENUM_NS(EnumType)
} // namespace DelayMode
using DelayModeEnum = DelayMode::EnumType;

} // namespace Ui::Macros
