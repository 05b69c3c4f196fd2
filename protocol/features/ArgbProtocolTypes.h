#pragma once

// Values of the ARGB device feature (50): what the device reports about its
// channels, a channel's configuration, mode and effect, and the colour
// update commands, with their wire forms and log texts.
//
// The colour and the four colour commands are the value types' own
// (protocol/values/ArgbDeviceTypes.h); ColorUpdateCommand names their
// variant. On the wire a command's tag is its TD_ArgbDevice_CommandType
// (Commit 0, SetColors 1, SetRangeColor 2, SetColor 3), not its variant
// index.

#include "protocol/features/SlotIndex.h"
#include "protocol/values/ArgbDeviceTypes.h"
#include "protocol/wire/Payload.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QMetaType>

#include <cstdint>
#include <utility>
#include <variant>

using TD_ArgbDevice_ColorUpdateType = TD_ArgbDevice_CommandType;

namespace Tandem {

namespace ArgbDevice {

using ColorUpdateCommand = Command;

struct GradientStop
{
    Color color;
    uint8_t percent = 0;
    bool operator==(const GradientStop &) const = default;
};

// One colour, two colours or a gradient; the index is the TD_ArgbDevice_ColorMode tag.
using EffectColors = std::variant<Color, std::pair<Color, Color>, QList<GradientStop>>;

struct Info
{
    uint8_t count = 0;           // channels 0 to count - 1
    QByteArray availabilityMask; // as the device sent it; the host reads no bits of it
    bool operator==(const Info &) const = default;
};

struct ChannelConfig
{
    uint16_t ledsCount = 0;
    TD_ArgbDevice_ColorComponentsOrder order = TD_ArgbDevice_ColorComponentsOrder_RGB;
    bool operator==(const ChannelConfig &) const = default;
};

struct ChannelEffect
{
    TD_ArgbDevice_EffectType type = TD_ArgbDevice_EffectType_Static;
    TD_ArgbDevice_EffectDirection direction = TD_ArgbDevice_EffectDirection_Up;
    uint8_t brightness = 0;
    uint8_t speed = 0;
    EffectColors colors;
    bool operator==(const ChannelEffect &) const = default;
};

// Readers: InvalidPacketSize when the payload ends before a field.
Color readColor(PayloadReader &reader);
// A mask shorter than ceil(count / 8) bytes is logged ("tandem.argb_devices")
// and left empty; not a failure.
Info readInfo(PayloadReader &reader);
ChannelConfig readChannelConfig(PayloadReader &reader);
// A colour tag other than 0, 1 or 2 leaves one black colour and reads no further.
ChannelEffect readChannelEffect(PayloadReader &reader);

// Writers. More than 255 gradient stops or 65535 colours in one command
// throw ValueTooLong before anything is appended.
PayloadWriter &operator<<(PayloadWriter &writer, const Color &color);
PayloadWriter &operator<<(PayloadWriter &writer, const EffectColors &colors);
PayloadWriter &operator<<(PayloadWriter &writer, const ChannelConfig &config);
PayloadWriter &operator<<(PayloadWriter &writer, const ChannelEffect &effect);
PayloadWriter &operator<<(PayloadWriter &writer, const ColorUpdateCommand &command);

TD_ArgbDevice_ColorUpdateType colorUpdateType(const ColorUpdateCommand &command);
// Bytes of a command in its wire form, tag included.
int encodedSize(const ColorUpdateCommand &command);

// "Color{{R:ff;G:00;B:80}}"
QDebug operator<<(QDebug debug, const Color &color);
// "{R:FF;G:00;B:80; 50%}", quoted unless the stream is in no-quote mode
QDebug operator<<(QDebug debug, const GradientStop &stop);
QDebug operator<<(QDebug debug, const EffectColors &colors);
// "ArgbDeviceInfo{3;07}"
QDebug operator<<(QDebug debug, const Info &info);
// "ChannelConfig{60;GRB}"
QDebug operator<<(QDebug debug, const ChannelConfig &config);
// "ChannelEffect{Static;Up;100;50;Color{{R:ff;G:00;B:00}}}"
QDebug operator<<(QDebug debug, const ChannelEffect &effect);
QDebug operator<<(QDebug debug, const ColorUpdateCommand &command);

} // namespace ArgbDevice
} // namespace Tandem

Q_DECLARE_METATYPE(TD_ArgbDevice_ChannelMode)
Q_DECLARE_METATYPE(Tandem::ArgbDevice::Info)
Q_DECLARE_METATYPE(Tandem::ArgbDevice::ChannelConfig)
Q_DECLARE_METATYPE(Tandem::ArgbDevice::ChannelEffect)
