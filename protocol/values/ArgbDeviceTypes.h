#pragma once

// Enumerations of the Tandem ARGB-device feature, the LED colour and the
// real-time colour commands with their log texts.

#include "protocol/values/EnumNames.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <variant>

// What drives a channel.
enum TD_ArgbDevice_ChannelMode : uint8_t {
    TD_ArgbDevice_ChannelMode_Disabled = 0,
    TD_ArgbDevice_ChannelMode_Effect = 1,
    TD_ArgbDevice_ChannelMode_Realtime = 2,
};

// Order in which a channel's LEDs expect the colour components.
enum TD_ArgbDevice_ColorComponentsOrder : uint8_t {
    TD_ArgbDevice_ColorComponentsOrder_RGB = 0,
    TD_ArgbDevice_ColorComponentsOrder_RBG = 1,
    TD_ArgbDevice_ColorComponentsOrder_GRB = 2,
    TD_ArgbDevice_ColorComponentsOrder_GBR = 3,
    TD_ArgbDevice_ColorComponentsOrder_BRG = 4,
    TD_ArgbDevice_ColorComponentsOrder_BGR = 5,
};

// How an effect is coloured.
enum TD_ArgbDevice_ColorMode : uint8_t {
    TD_ArgbDevice_ColorMode_SingleColor = 0,
    TD_ArgbDevice_ColorMode_DualColors = 1,
    TD_ArgbDevice_ColorMode_Gradient = 2,
};

// Direction in which an effect moves.
enum TD_ArgbDevice_EffectDirection : uint8_t {
    TD_ArgbDevice_EffectDirection_Up = 0,
    TD_ArgbDevice_EffectDirection_Down = 1,
    TD_ArgbDevice_EffectDirection_Left = 2,
    TD_ArgbDevice_EffectDirection_Right = 3,
    TD_ArgbDevice_EffectDirection_Clockwise = 4,
    TD_ArgbDevice_EffectDirection_CounterClockwise = 5,
};

// Built-in effect of a channel.
enum TD_ArgbDevice_EffectType : uint8_t {
    TD_ArgbDevice_EffectType_Static = 0,
    TD_ArgbDevice_EffectType_ColorWave = 1,
    TD_ArgbDevice_EffectType_Tornado = 2,
    TD_ArgbDevice_EffectType_Breathing = 3,
    TD_ArgbDevice_EffectType_Sensor = 4,
};

// Kind of a real-time colour command.
enum TD_ArgbDevice_CommandType : uint8_t {
    TD_ArgbDevice_CommandType_Commit = 0,
    TD_ArgbDevice_CommandType_SetColors = 1,
    TD_ArgbDevice_CommandType_SetRangeColor = 2,
    TD_ArgbDevice_CommandType_SetColor = 3,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_ArgbDevice_ChannelMode)
TANDEM_DECLARE_ENUM_NAMES(TD_ArgbDevice_ColorComponentsOrder)
TANDEM_DECLARE_ENUM_NAMES(TD_ArgbDevice_ColorMode)
TANDEM_DECLARE_ENUM_NAMES(TD_ArgbDevice_EffectDirection)
TANDEM_DECLARE_ENUM_NAMES(TD_ArgbDevice_EffectType)
TANDEM_DECLARE_ENUM_NAMES(TD_ArgbDevice_CommandType)

namespace ArgbDevice {

struct Color
{
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    bool operator==(const Color &) const = default;
};

// The records carry what the caller gives them; nothing is validated here.
struct CommitCommand
{
    bool operator==(const CommitCommand &) const = default;
};

struct ColorCommand
{
    uint16_t ledId = 0;
    Color color;
    bool operator==(const ColorCommand &) const = default;
};

// One colour per LED, starting at firstLedId.
struct ColorsCommand
{
    uint16_t firstLedId = 0;
    QList<Color> colors;
    bool operator==(const ColorsCommand &) const = default;
};

struct RangeColorCommand
{
    uint16_t firstLedId = 0;
    uint16_t lastLedId = 0;
    Color color;
    bool operator==(const RangeColorCommand &) const = default;
};

// Commit, SetColor, SetColors and SetRangeColor; a default command commits.
using Command = std::variant<CommitCommand, ColorCommand, ColorsCommand, RangeColorCommand>;

// "{R:ff;G:00;B:00}"
QString colorToString(const Color &color);
QString commandToString(const Command &command);

} // namespace ArgbDevice
} // namespace Tandem
