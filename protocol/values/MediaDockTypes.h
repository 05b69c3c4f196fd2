#pragma once

// Enumerations of the Tandem media-dock module feature.

#include "protocol/values/EnumNames.h"

#include <cstdint>

// Whether the module is attached.
enum TD_MediaDock_State : uint8_t {
    TD_MediaDock_State_Disconnected = 0,
    TD_MediaDock_State_Connected = 1,
};

// Side of the keyboard the module is attached to.
enum TD_MediaDock_Position : uint8_t {
    TD_MediaDock_Position_None = 0,
    TD_MediaDock_Position_Left = 1,
    TD_MediaDock_Position_Right = 2,
};

// Clock format.
enum TD_MediaDock_ClockMode : uint8_t {
    TD_MediaDock_ClockMode_12h = 0,
    TD_MediaDock_ClockMode_24h = 1,
};

// What the display shows when idle.
enum TD_MediaDock_ScreensaverMode : uint8_t {
    TD_MediaDock_ScreensaverMode_Disabled = 0,
    TD_MediaDock_ScreensaverMode_Clock = 1,
    TD_MediaDock_ScreensaverMode_Image = 2,
};

// Which of the module's two images is meant.
enum TD_MediaDock_ImageType : uint8_t {
    TD_MediaDock_ImageType_Screensaver = 0,
    TD_MediaDock_ImageType_Artwork = 1,
};

// Pixel encoding of an image.
enum TD_MediaDock_ImageFormat : uint8_t {
    TD_MediaDock_ImageFormat_None = 0,
    TD_MediaDock_ImageFormat_Rgb565 = 1,
    TD_MediaDock_ImageFormat_Png = 2,
    TD_MediaDock_ImageFormat_Jpeg = 3,
    TD_MediaDock_ImageFormat_Webp = 4,
};

// State of the media playback shown on the dock.
enum TD_MediaDock_PlaybackState : uint8_t {
    TD_MediaDock_PlaybackState_Stopped = 0,
    TD_MediaDock_PlaybackState_Playing = 1,
    TD_MediaDock_PlaybackState_Paused = 2,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_MediaDock_State)
TANDEM_DECLARE_ENUM_NAMES(TD_MediaDock_Position)
TANDEM_DECLARE_ENUM_NAMES(TD_MediaDock_ClockMode)
TANDEM_DECLARE_ENUM_NAMES(TD_MediaDock_ScreensaverMode)
TANDEM_DECLARE_ENUM_NAMES(TD_MediaDock_ImageType)
TANDEM_DECLARE_ENUM_NAMES(TD_MediaDock_ImageFormat)
TANDEM_DECLARE_ENUM_NAMES(TD_MediaDock_PlaybackState)

} // namespace Tandem
