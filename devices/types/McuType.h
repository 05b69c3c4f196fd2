#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace FwUpdateUtils {
namespace McuTypeNs {
Q_NAMESPACE

// The controllers of a device that take firmware.
enum class McuType : int32_t {
    Main = 0,         // the device's own controller
    MediaModule = 1,  // the media-dock module's
    NumpadModule = 2, // the numpad module's
};
Q_ENUM_NS(McuType)

} // namespace McuTypeNs

} // namespace FwUpdateUtils
