#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

// The enumerations the models and QML share (Nv.QmlEnums names them for QML,
// see qml/QmlEnums). Each lives in a namespace of its own so that QML reads
// `DeviceType.Keyboard`; the models name the types through the aliases.
namespace Ui {

namespace DeviceType {
Q_NAMESPACE
enum EnumType : int32_t {
    None = 0,
    Keyboard = 1,
    Mouse = 2,
    Case = 3,
    Psu = 4,
    Pump = 5,
    AirCooler = 6,
    Fan = 7,
    Dongle = 8,
};
Q_ENUM_NS(EnumType)
} // namespace DeviceType
using DeviceTypeEnum = DeviceType::EnumType;

namespace DeviceSubscreen {
Q_NAMESPACE
enum EnumType : int32_t {
    None = 0,
    Illumination = 1,
    KeyBindings = 2,
    MediaDock = 3,
    Dpi = 4,
    ProductSettings = 5,
};
Q_ENUM_NS(EnumType)
} // namespace DeviceSubscreen
using DeviceSubscreenEnum = DeviceSubscreen::EnumType;

// Same keys and values as the device layer's protocol status.
namespace DeviceStatus {
Q_NAMESPACE
enum EnumType : int32_t {
    Uninitialized = 0,
    ReadyToAttachFeatures = 1,
    Ok = 2,
    Busy = 3,
    FwVersionTooOld = 4,
    Bootloader = 5,
    ReplugRequired = 6,
    ResetToDefaultRequired = 7,
};
Q_ENUM_NS(EnumType)
} // namespace DeviceStatus

// Same keys and values as the device layer's battery charging state.
namespace DeviceBatteryChargingState {
Q_NAMESPACE
enum EnumType : int32_t {
    NotCharging = 0,
    Charging = 1,
    FullyCharged = 2,
    ChargingError = 3,
};
Q_ENUM_NS(EnumType)
} // namespace DeviceBatteryChargingState
using DeviceBatteryChargingStateEnum = DeviceBatteryChargingState::EnumType;

namespace AppScreen {
Q_NAMESPACE
enum EnumType : int32_t {
    Home = 0,
    DeviceSettings = 1,
    GlobalIllumination = 2,
    GlobalFanControl = 3,
};
Q_ENUM_NS(EnumType)
} // namespace AppScreen
using AppScreenEnum = AppScreen::EnumType;

namespace AppScreenOverlay {
Q_NAMESPACE
enum EnumValue : int32_t {
    None = 0,
    Profiles = 1,
    Notifications = 2,
    AppSettings = 3,
};
Q_ENUM_NS(EnumValue)
} // namespace AppScreenOverlay
using AppScreenOverlayEnum = AppScreenOverlay::EnumValue;

} // namespace Ui
