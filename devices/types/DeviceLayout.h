#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace DeviceProtocol {
namespace DeviceLayout {
Q_NAMESPACE

// Unspecified stands for a layout the device has not reported.
enum class PhysicalLayout : int32_t {
    Unspecified = -1,
    ANSI = 0,
    ISO = 1,
    JIS = 2,
};
Q_ENUM_NS(PhysicalLayout)

// The legends printed on the keys.
enum class VisualLayout : int32_t {
    Unspecified = -1,
    US = 0,
    DE = 1,
    UK = 2,
    FR = 3,
    NO = 4,
};
Q_ENUM_NS(VisualLayout)

// Language variant of a module's pictures.
enum class ModuleLanguage : int32_t {
    Default = 0,
    De = 1,
    Fr = 2,
};
Q_ENUM_NS(ModuleLanguage)

enum class ModuleId : int32_t {
    Numpad = 0,
    Media = 1,
    MediaWheelUtility = 2,
};
Q_ENUM_NS(ModuleId)

// Side of the keyboard a module is attached to.
enum class ModulePosition : int32_t {
    Left = 0,
    Right = 1,
};
Q_ENUM_NS(ModulePosition)

// What a device picture is drawn for; unscoped, so its enumerators are
// reachable in the namespace itself. Default also serves every purpose that
// has no geometry of its own.
enum GeometryPurpose : int32_t {
    Default = 0,
    CustomLightings = 1,
    KeyBinding = 2,
    MediaDock = 3,
};
Q_ENUM_NS(GeometryPurpose)

// Shape of a key or LED; equals the alternative index of a geometry item.
enum class GeometryItemType : int32_t {
    Rect = 0,
    Circle = 1,
    Ellipse = 2,
    Line = 3,
    Polygon = 4,
    Polyline = 5,
    Path = 6,
};
Q_ENUM_NS(GeometryItemType)

// Which side of the device a picture shows.
enum class ViewType : int32_t {
    Default = 0,
    Bottom = 1,
};
Q_ENUM_NS(ViewType)

} // namespace DeviceLayout
} // namespace DeviceProtocol
