#pragma once

// A macro input event (a key, modifier or button change, a scroll step or a
// pointer movement), its payload form and its log text; and the macro step
// that pairs an event with its delay.

#include "protocol/values/MacrosTypes.h"

#include <QDebug>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <variant>

namespace Tandem {

class PayloadReader;
class PayloadWriter;

// The complete modifier state after the change.
struct ModifiersStateChangeEvent
{
    uint8_t modifiers = 0; // TD_Macros_ModifierKey bits
    bool operator==(const ModifiersStateChangeEvent &) const = default;
};

struct StandardKeyPressEvent
{
    uint8_t key = 0;
    bool operator==(const StandardKeyPressEvent &) const = default;
};

struct StandardKeyReleaseEvent
{
    uint8_t key = 0;
    bool operator==(const StandardKeyReleaseEvent &) const = default;
};

struct PowerKeyPressEvent
{
    uint8_t key = 0;
    bool operator==(const PowerKeyPressEvent &) const = default;
};

struct PowerKeyReleaseEvent
{
    uint8_t key = 0;
    bool operator==(const PowerKeyReleaseEvent &) const = default;
};

struct ConsumerKeyPressEvent
{
    uint16_t key = 0;
    bool operator==(const ConsumerKeyPressEvent &) const = default;
};

struct ConsumerKeyReleaseEvent
{
    uint16_t key = 0;
    bool operator==(const ConsumerKeyReleaseEvent &) const = default;
};

struct PhysicalKeyPressEvent
{
    TD_Macros_DeviceKey key = 0;
    bool operator==(const PhysicalKeyPressEvent &) const = default;
};

struct PhysicalKeyReleaseEvent
{
    TD_Macros_DeviceKey key = 0;
    bool operator==(const PhysicalKeyReleaseEvent &) const = default;
};

// The complete mouse-button state after the change.
struct ButtonsStateChangeEvent
{
    uint8_t buttons = 0; // TD_Macros_MouseButton bits
    bool operator==(const ButtonsStateChangeEvent &) const = default;
};

struct VerticalScrollEvent
{
    int8_t delta = 0;
    bool operator==(const VerticalScrollEvent &) const = default;
};

struct HorizontalScrollEvent
{
    int8_t delta = 0;
    bool operator==(const HorizontalScrollEvent &) const = default;
};

struct PointerMovementEvent
{
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const PointerMovementEvent &) const = default;
};

// Index n is the event with type code n (TD_Macros_InputEventType); index 0
// is the invalid event, which has no bytes of its own.
using MacroInputEventVariant =
    std::variant<std::monostate, ModifiersStateChangeEvent, StandardKeyPressEvent,
                 StandardKeyReleaseEvent, PowerKeyPressEvent, PowerKeyReleaseEvent,
                 ConsumerKeyPressEvent, ConsumerKeyReleaseEvent, PhysicalKeyPressEvent,
                 PhysicalKeyReleaseEvent, ButtonsStateChangeEvent, VerticalScrollEvent,
                 HorizontalScrollEvent, PointerMovementEvent>;

// One step of a stored macro.
struct MacroEvent
{
    class Event : public MacroInputEventVariant
    {
    public:
        using MacroInputEventVariant::MacroInputEventVariant;
        using MacroInputEventVariant::operator=;
        Event() = default;

        const MacroInputEventVariant &variant() const { return *this; }
        QString toString() const;
        // The alternative's name alone ("PhysicalKeyPress"): what a log may
        // tell of the user's input.
        QString kind() const;
    };

    // The alternatives under their type-code names.
    using Invalid = std::monostate;
    using ModifiersStateChange = ModifiersStateChangeEvent;
    using StandardKeyPress = StandardKeyPressEvent;
    using StandardKeyRelease = StandardKeyReleaseEvent;
    using PowerKeyPress = PowerKeyPressEvent;
    using PowerKeyRelease = PowerKeyReleaseEvent;
    using ConsumerKeyPress = ConsumerKeyPressEvent;
    using ConsumerKeyRelease = ConsumerKeyReleaseEvent;
    using PhysicalKeyPress = PhysicalKeyPressEvent;
    using PhysicalKeyRelease = PhysicalKeyReleaseEvent;
    using ButtonsStateChange = ButtonsStateChangeEvent;
    using VerticalScroll = VerticalScrollEvent;
    using HorizontalScroll = HorizontalScrollEvent;
    using PointerMovement = PointerMovementEvent;

    // Reads one event and leaves the reader behind it; an unknown type code
    // gives Invalid after consuming only that byte. InvalidPacketSize when
    // the payload ends early.
    static Event fromStream(PayloadReader &reader);

    // "MacroEvent{%1, delay %2}"
    QString toString() const;

    Event event;
    uint32_t delay = 0; // milliseconds
};

// Events have no order; this keeps the meta-type system from looking for one.
bool operator<(const MacroEvent::Event &, const MacroEvent::Event &) = delete;

// Appends the event's bytes; Invalid appends nothing.
PayloadWriter &operator<<(PayloadWriter &writer, const MacroEvent::Event &event);

// Text of each alternative.
QString toString(std::monostate);
QString toString(const ModifiersStateChangeEvent &event);
QString toString(const StandardKeyPressEvent &event);
QString toString(const StandardKeyReleaseEvent &event);
QString toString(const PowerKeyPressEvent &event);
QString toString(const PowerKeyReleaseEvent &event);
QString toString(const ConsumerKeyPressEvent &event);
QString toString(const ConsumerKeyReleaseEvent &event);
QString toString(const PhysicalKeyPressEvent &event);
QString toString(const PhysicalKeyReleaseEvent &event);
QString toString(const ButtonsStateChangeEvent &event);
QString toString(const VerticalScrollEvent &event);
QString toString(const HorizontalScrollEvent &event);
QString toString(const PointerMovementEvent &event);

// The event's text, unquoted.
QDebug operator<<(QDebug debug, const MacroEvent::Event &event);

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::MacroEvent::Event)
