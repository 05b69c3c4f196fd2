#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceManifest {
namespace FeatureIdNs {
Q_NAMESPACE

// The device-layer features; a manifest section is stored under its id.
enum class FeatureId : int32_t {
    Enumeration = 0,
    Hid = 1,
    DeviceInfo = 2,
    OnDeviceLightings = 3,
    DeviceLayout = 4,
    KeyBinding = 5,
    Macros = 6,
    FwUpdate = 7,
    FactoryReset = 8,
    PollingRate = 9,
    Keyboard = 10,
    MediaDock = 11, // no section: follows the modules of the layout section
    Numpad = 12,    // likewise
    Mouse = 13,
    Battery = 14,
    Hub = 15,
};
Q_ENUM_NS(FeatureId)

} // namespace FeatureIdNs

using FeatureIdNs::FeatureId;

} // namespace DeviceManifest
