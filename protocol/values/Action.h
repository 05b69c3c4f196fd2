#pragma once

// What a device key does when pressed: the binding action carried by the
// bindings feature, with its payload form and its log text.

#include "protocol/values/BindingsTypes.h"
#include "protocol/values/MacrosTypes.h"

#include <QByteArray>
#include <QDebug>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <variant>

namespace Tandem {

class PayloadReader;
class PayloadWriter;

struct DisableAction
{
    bool operator==(const DisableAction &) const = default;
};

struct StandardKeyAction
{
    uint8_t modifiers = 0; // TD_Bindings_Modifier bits
    uint8_t key = 0;       // HID usage on the Keyboard/Keypad page
    bool operator==(const StandardKeyAction &) const = default;
};

struct MediaAction
{
    TD_Bindings_MediaSubtype subtype{};
    QByteArray data; // the sound output; travels only with SpecificSoundOutput
    bool operator==(const MediaAction &) const = default;
};

struct MouseAction
{
    struct Button
    {
        // Bits 0-4 the TD_Bindings_MouseButtonId, bit 5 reserved (kept as it
        // came), bit 6 hold while pressed, bit 7 double click.
        uint8_t button = 0;
        uint8_t cps = 0; // clicks per second

        TD_Bindings_MouseButtonId buttonId() const { return TD_Bindings_MouseButtonId(button & 0x1F); }
        bool isHoldWhilePressed() const { return button & 0x40; }
        bool isDoubleClick() const { return button & 0x80; }
        bool operator==(const Button &) const = default;
    };
    struct Scroll
    {
        TD_Bindings_MouseScrollDirection direction{};
        bool operator==(const Scroll &) const = default;
    };

    // Index + 1 is the mouse subtype on the wire.
    std::variant<Button, Scroll> kind;
    bool operator==(const MouseAction &) const = default;
};

struct OpenFolderAction
{
    QString path;
    bool operator==(const OpenFolderAction &) const = default;
};

struct OpenFileAction
{
    QString path;
    bool operator==(const OpenFileAction &) const = default;
};

struct OpenUrlAction
{
    QString url;
    bool operator==(const OpenUrlAction &) const = default;
};

struct WindowsShortcutAction
{
    TD_Bindings_WindowsShortcutSubtype subtype{};
    bool operator==(const WindowsShortcutAction &) const = default;
};

struct ProfileAction
{
    TD_Bindings_ProfileSubtype subtype{};
    QUuid profileId; // travels only with SelectProfile
    bool operator==(const ProfileAction &) const = default;
};

struct LightingAction
{
    TD_Bindings_LightingSubtype subtype{};
    TD_Bindings_LightingEffect effect{}; // travels only with SelectEffect
    bool operator==(const LightingAction &) const = default;
};

struct MacrosAction
{
    TD_Macros_MacroId macroId = 0;
    bool operator==(const MacrosAction &) const = default;
};

struct AltCodeAction
{
    struct Oem
    {
        uint8_t code = 0; // character in the OEM code page
        bool operator==(const Oem &) const = default;
    };
    struct Ansi
    {
        uint8_t code = 0; // character in the ANSI code page
        bool operator==(const Ansi &) const = default;
    };
    struct Hexadecimal
    {
        uint16_t code = 0; // UTF-16 code unit
        bool operator==(const Hexadecimal &) const = default;
    };

    // The index is the TD_Bindings_AltCodeSubtype.
    std::variant<Oem, Ansi, Hexadecimal> kind;
    bool operator==(const AltCodeAction &) const = default;
};

using ActionVariant = std::variant<std::monostate, DisableAction, StandardKeyAction, MediaAction,
                                   MouseAction, OpenFolderAction, OpenFileAction, OpenUrlAction,
                                   WindowsShortcutAction, ProfileAction, LightingAction,
                                   MacrosAction, AltCodeAction>;

// The alternative's index is its TD_Bindings_Action plus one; index 0 is the
// empty action, which the parser never yields and the writer skips.
class Action : public ActionVariant
{
public:
    using ActionVariant::ActionVariant;
    using ActionVariant::operator=;
    Action() = default;

    const ActionVariant &variant() const { return *this; }

    // Reads exactly one action and leaves the reader behind it.
    // InvalidPacketSize when the payload ends early, ParsingFailed for an
    // unknown type or subtype.
    static Action fromStream(PayloadReader &reader);

    QString toString() const;
};

// Actions have no order; this keeps the meta-type system from looking for one.
bool operator<(const Action &, const Action &) = delete;

// Appends the action's bytes. A path, URL or sound-output id longer than 255
// UTF-8 bytes throws ValueTooLong, and nothing is written.
PayloadWriter &operator<<(PayloadWriter &writer, const Action &action);

// The text form, unquoted.
QDebug operator<<(QDebug debug, const Action &action);

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::Action)
