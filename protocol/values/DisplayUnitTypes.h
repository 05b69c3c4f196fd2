#pragma once

// Enumerations of the Tandem display-unit feature.

#include "protocol/values/EnumNames.h"

#include <cstdint>

// How the bytes of a display slot's media data are encoded.
enum TD_DisplayUnit_MediaDataFormat : uint8_t {
    TD_DisplayUnit_MediaDataFormat_None = 0,
    TD_DisplayUnit_MediaDataFormat_RGB565 = 1,
    TD_DisplayUnit_MediaDataFormat_PNG = 2,
    TD_DisplayUnit_MediaDataFormat_JPEG = 3,
    TD_DisplayUnit_MediaDataFormat_WebP = 4,
    TD_DisplayUnit_MediaDataFormat_GIF = 5,
    TD_DisplayUnit_MediaDataFormat_H264 = 6,
    TD_DisplayUnit_MediaDataFormat_MJPEG = 7,
};

// Rotation of the displayed picture.
enum TD_DisplayUnit_Orientation : uint8_t {
    TD_DisplayUnit_Orientation_Normal = 0,
    TD_DisplayUnit_Orientation_Rotated90 = 1,
    TD_DisplayUnit_Orientation_Rotated180 = 2,
    TD_DisplayUnit_Orientation_Rotated270 = 3,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_DisplayUnit_MediaDataFormat)
TANDEM_DECLARE_ENUM_NAMES(TD_DisplayUnit_Orientation)

} // namespace Tandem
