#pragma once

// Values of the lighting feature (16): the mode, a layer's configuration,
// the layers layout, mask and name, and the realtime LED commands, with their
// wire forms and log texts.
//
// Enumeration bytes are carried unchanged: an unlisted value is read,
// written back and printed with its fallback name. Both variants travel
// tagged with the index of the alternative they hold.

#include "protocol/values/EnumNames.h"
#include "protocol/wire/Payload.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <utility>
#include <variant>

enum TD_Lightings_Mode : uint8_t {
    TD_Lightings_Mode_Disabled = 0,
    TD_Lightings_Mode_Global = 1,
    TD_Lightings_Mode_Custom = 2,
    TD_Lightings_Mode_Realtime = 3,
};

enum TD_Lightings_Effect : uint8_t {
    TD_Lightings_Effect_Static = 0,
    TD_Lightings_Effect_ColorWave = 1,
    TD_Lightings_Effect_Tornado = 2,
    TD_Lightings_Effect_Breathing = 3,
    TD_Lightings_Effect_Reactive = 4,
    TD_Lightings_Effect_Matrix = 5,
    TD_Lightings_Effect_Off = 6,
    TD_Lightings_Effect_Ripple = 7,
};

enum TD_Lightings_Direction : uint8_t {
    TD_Lightings_Direction_Up = 0,
    TD_Lightings_Direction_Down = 1,
    TD_Lightings_Direction_Left = 2,
    TD_Lightings_Direction_Right = 3,
    TD_Lightings_Direction_Clockwise = 4,
    TD_Lightings_Direction_Counterclockwise = 5,
};

using TD_Lightings_LayerId = uint8_t;
// Unit is the device's.
using TD_Lightings_Timestamp = uint32_t;

// The mode's name as a QString: quoted on a default stream.
QDebug operator<<(QDebug debug, TD_Lightings_Mode mode);

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_Lightings_Mode)
TANDEM_DECLARE_ENUM_NAMES(TD_Lightings_Effect)
TANDEM_DECLARE_ENUM_NAMES(TD_Lightings_Direction)

struct LightingColor
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const LightingColor &) const = default;
};

struct LightingGradientStop
{
    LightingColor color;
    uint8_t percent = 0; // 0 at the start of the gradient, 100 at its end
    bool operator==(const LightingGradientStop &) const = default;
};

// One colour, two colours, or a gradient; the index is the wire tag.
using LightingLayerColors = std::variant<LightingColor, std::pair<LightingColor, LightingColor>,
                                         QList<LightingGradientStop>>;

struct LightingLayerConfig
{
    TD_Lightings_Effect effect = TD_Lightings_Effect_Static;
    TD_Lightings_Direction direction = TD_Lightings_Direction_Up;
    uint8_t brightness = 0; // percent
    uint8_t speed = 0;      // percent
    LightingLayerColors colors;
    bool operator==(const LightingLayerConfig &) const = default;
};

// Ends a batch of realtime updates.
struct CommitCommand
{
    bool operator==(const CommitCommand &) const = default;
};

// Consecutive LEDs from firstLedId on, one colour each.
struct RangeIndividualColorsCommand
{
    uint16_t firstLedId = 0;
    QList<LightingColor> colors;
    bool operator==(const RangeIndividualColorsCommand &) const = default;
};

// ledsCount consecutive LEDs from firstLedId on, all in one colour.
struct RangeSingleColorCommand
{
    uint16_t firstLedId = 0;
    uint8_t ledsCount = 0;
    LightingColor color;
    bool operator==(const RangeSingleColorCommand &) const = default;
};

struct SingleLedCommand
{
    uint16_t ledId = 0;
    LightingColor color;
    bool operator==(const SingleLedCommand &) const = default;
};

// The index is the wire tag.
using LightingRealtimeCommand =
    std::variant<CommitCommand, RangeIndividualColorsCommand, RangeSingleColorCommand, SingleLedCommand>;

// Readers: InvalidPacketSize when the payload ends before a field.
LightingColor readLightingColor(PayloadReader &reader);
// A colour tag other than 0, 1 or 2 leaves one black colour and reads no further.
LightingLayerConfig readLightingLayerConfig(PayloadReader &reader);
QList<TD_Lightings_LayerId> readLightingLayersLayout(PayloadReader &reader);
QByteArray readLightingLayerMask(PayloadReader &reader);
QString readLightingLayerName(PayloadReader &reader); // UTF-8, invalid sequences replaced

// Writers. A count or length that its one byte cannot hold (more than 255
// stops, colours, ids, mask bytes or UTF-8 bytes) throws ValueTooLong before
// anything is appended.
PayloadWriter &operator<<(PayloadWriter &writer, const LightingColor &color);
PayloadWriter &operator<<(PayloadWriter &writer, const LightingLayerColors &colors);
PayloadWriter &operator<<(PayloadWriter &writer, const LightingLayerConfig &config);
PayloadWriter &operator<<(PayloadWriter &writer, const LightingRealtimeCommand &command);
void writeLightingLayersLayout(PayloadWriter &writer, const QList<TD_Lightings_LayerId> &layout);
void writeLightingLayerMask(PayloadWriter &writer, const QByteArray &mask);
void writeLightingLayerName(PayloadWriter &writer, const QString &name);

// Bytes of a command in its wire form, tag included.
int encodedSize(const LightingRealtimeCommand &command);

// "{R:ff;G:80;B:00}"
QString toString(const LightingColor &color);
// "SingleLed{ledId:5; color:{R:ff;G:00;B:80}}"
QString toString(const LightingRealtimeCommand &command);

QDebug operator<<(QDebug debug, const LightingColor &color);
// "{R:FF;G:80;B:00;  5%}"
QDebug operator<<(QDebug debug, const LightingGradientStop &stop);
QDebug operator<<(QDebug debug, const LightingLayerColors &colors);
// "LightingLayerConfig{Breathing; Left; brightness: 80%; speed: 50%; {R:ff;G:00;B:00}}"
QDebug operator<<(QDebug debug, const LightingLayerConfig &config);
QDebug operator<<(QDebug debug, const LightingRealtimeCommand &command);

} // namespace Tandem

Q_DECLARE_METATYPE(TD_Lightings_Mode)
Q_DECLARE_METATYPE(Tandem::LightingLayerConfig)
