#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace DeviceInfo {
Q_NAMESPACE

enum class DeviceType : int32_t {
    Keyboard = 0,
    Mouse = 1,
    AirCooler = 2,
    Case = 3,
    Fan = 4,
    PSU = 5,
    Pump = 6,
    Dongle = 7,
};
Q_ENUM_NS(DeviceType)

// The settings pages (subscreens) a device offers.
enum class DeviceSettingMenuItem : int32_t {
    Illumination = 0,
    KeyBindings = 1,
    MediaDock = 2,
    Settings = 3,
    ProductSettings = 4,
    DPI = 5,
};
Q_ENUM_NS(DeviceSettingMenuItem)

} // namespace DeviceInfo
} // namespace DeviceProtocol
