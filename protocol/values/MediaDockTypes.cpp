#include "protocol/values/MediaDockTypes.h"

#include "foundation/Logging.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcMediaDockTypes, "tandem.media_dock_types")

TANDEM_DEFINE_ENUM_NAMES(TD_MediaDock_State,
    {TD_MediaDock_State_Disconnected, "Disconnected"},
    {TD_MediaDock_State_Connected, "Connected"})

TANDEM_DEFINE_ENUM_NAMES(TD_MediaDock_Position,
    {TD_MediaDock_Position_None, "None"},
    {TD_MediaDock_Position_Left, "Left"},
    {TD_MediaDock_Position_Right, "Right"})

TANDEM_DEFINE_ENUM_NAMES(TD_MediaDock_ClockMode,
    {TD_MediaDock_ClockMode_12h, "12h"},
    {TD_MediaDock_ClockMode_24h, "24h"})

TANDEM_DEFINE_ENUM_NAMES(TD_MediaDock_ScreensaverMode,
    {TD_MediaDock_ScreensaverMode_Disabled, "Disabled"},
    {TD_MediaDock_ScreensaverMode_Clock, "Clock"},
    {TD_MediaDock_ScreensaverMode_Image, "Image"})

TANDEM_DEFINE_ENUM_NAMES(TD_MediaDock_ImageType,
    {TD_MediaDock_ImageType_Screensaver, "Screensaver"},
    {TD_MediaDock_ImageType_Artwork, "Artwork"})

TANDEM_DEFINE_ENUM_NAMES(TD_MediaDock_ImageFormat,
    {TD_MediaDock_ImageFormat_None, "None"},
    {TD_MediaDock_ImageFormat_Rgb565, "Rgb565"},
    {TD_MediaDock_ImageFormat_Png, "Png"},
    {TD_MediaDock_ImageFormat_Jpeg, "Jpeg"},
    {TD_MediaDock_ImageFormat_Webp, "Webp"})

TANDEM_DEFINE_ENUM_NAMES(TD_MediaDock_PlaybackState,
    {TD_MediaDock_PlaybackState_Stopped, "Stopped"},
    {TD_MediaDock_PlaybackState_Playing, "Playing"},
    {TD_MediaDock_PlaybackState_Paused, "Paused"})

} // namespace Tandem
