#include "protocol/values/DisplayUnitTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcDisplayUnitTypes, "tandem.display_unit_types")

TANDEM_DEFINE_ENUM_NAMES(TD_DisplayUnit_MediaDataFormat,
    {TD_DisplayUnit_MediaDataFormat_None, "None"},
    {TD_DisplayUnit_MediaDataFormat_RGB565, "RGB565"},
    {TD_DisplayUnit_MediaDataFormat_PNG, "PNG"},
    {TD_DisplayUnit_MediaDataFormat_JPEG, "JPEG"},
    {TD_DisplayUnit_MediaDataFormat_WebP, "WebP"},
    {TD_DisplayUnit_MediaDataFormat_GIF, "GIF"},
    {TD_DisplayUnit_MediaDataFormat_H264, "H264"},
    {TD_DisplayUnit_MediaDataFormat_MJPEG, "MJPEG"})

TANDEM_DEFINE_ENUM_NAMES(TD_DisplayUnit_Orientation,
    {TD_DisplayUnit_Orientation_Normal, "Normal"},
    {TD_DisplayUnit_Orientation_Rotated90, "Rotated90"},
    {TD_DisplayUnit_Orientation_Rotated180, "Rotated180"},
    {TD_DisplayUnit_Orientation_Rotated270, "Rotated270"})

} // namespace Tandem
