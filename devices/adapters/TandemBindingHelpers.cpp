#include "devices/adapters/TandemBindingHelpers.h"

#include "devices/adapters/TandemTypeTable.h"
#include "devices/tandem/TandemIdsMapper.h"
#include "foundation/Logging.h"
#include "keys/ids/HidKeyTable.h"

#include <QDebug>

NV_STATIC_LOGGING_CATEGORY(lcBindingHelpers, "tandem_protocol.binding_helpers")

namespace TandemBindingHelpers {

namespace {

namespace B = DeviceProtocol::Bindings;
using HidKey::KeypadPageId;

constexpr TandemTypeTable mediaActions(std::array {
    std::pair { B::MediaAction::IncreaseVolume, TD_Bindings_MediaSubtype_VolumeUp },
    std::pair { B::MediaAction::DecreaseVolume, TD_Bindings_MediaSubtype_VolumeDown },
    std::pair { B::MediaAction::Mute, TD_Bindings_MediaSubtype_Mute },
    std::pair { B::MediaAction::MicMute, TD_Bindings_MediaSubtype_MicMute },
    std::pair { B::MediaAction::NextTrack, TD_Bindings_MediaSubtype_NextTrack },
    std::pair { B::MediaAction::PrevTrack, TD_Bindings_MediaSubtype_PreviousTrack },
    std::pair { B::MediaAction::PlayPause, TD_Bindings_MediaSubtype_PlayPause },
    std::pair { B::MediaAction::Stop, TD_Bindings_MediaSubtype_Stop },
    std::pair { B::MediaAction::LaunchVolume, TD_Bindings_MediaSubtype_VolumeMixer },
    std::pair { B::MediaAction::SpecificSound, TD_Bindings_MediaSubtype_SpecificSoundOutput },
});

constexpr TandemTypeTable mouseButtons(std::array {
    std::pair { B::MouseButtonAction::LeftBtn, TD_Bindings_MouseButtonId_Left },
    std::pair { B::MouseButtonAction::RightBtn, TD_Bindings_MouseButtonId_Right },
    std::pair { B::MouseButtonAction::MiddleBtn, TD_Bindings_MouseButtonId_Middle },
    std::pair { B::MouseButtonAction::Forward, TD_Bindings_MouseButtonId_Forward },
    std::pair { B::MouseButtonAction::Backward, TD_Bindings_MouseButtonId_Backward },
});

constexpr TandemTypeTable mouseScrolls(std::array {
    std::pair { B::MouseScrollAction::ScrollUp, TD_Bindings_MouseScrollDirection_Up },
    std::pair { B::MouseScrollAction::ScrollDown, TD_Bindings_MouseScrollDirection_Down },
    std::pair { B::MouseScrollAction::ScrollLeft, TD_Bindings_MouseScrollDirection_Left },
    std::pair { B::MouseScrollAction::ScrollRight, TD_Bindings_MouseScrollDirection_Right },
});

// The device's CycleProfile has no program counterpart.
constexpr TandemTypeTable profileActions(std::array {
    std::pair { B::ProfileAction::SelectSpecific, TD_Bindings_ProfileSubtype_SelectProfile },
    std::pair { B::ProfileAction::SelectNext, TD_Bindings_ProfileSubtype_NextProfile },
    std::pair { B::ProfileAction::SelectPrevious, TD_Bindings_ProfileSubtype_PreviousProfile },
});

constexpr TandemTypeTable backlightActions(std::array {
    std::pair { B::BacklightAction::NextEffect, TD_Bindings_LightingSubtype_NextEffect },
    std::pair { B::BacklightAction::PrevEffect, TD_Bindings_LightingSubtype_PreviousEffect },
    std::pair { B::BacklightAction::IncreaseBrightness, TD_Bindings_LightingSubtype_IncreaseBrightness },
    std::pair { B::BacklightAction::DecreaseBrightness, TD_Bindings_LightingSubtype_DecreaseBrightness },
    std::pair { B::BacklightAction::SelectEffect, TD_Bindings_LightingSubtype_SelectEffect },
});

constexpr TandemTypeTable backlightEffects(std::array {
    std::pair { B::BacklightEffect::Static, TD_Bindings_LightingEffect_Static },
    std::pair { B::BacklightEffect::ColorWave, TD_Bindings_LightingEffect_ColorWave },
    std::pair { B::BacklightEffect::Tornado, TD_Bindings_LightingEffect_Tornado },
    std::pair { B::BacklightEffect::Breathing, TD_Bindings_LightingEffect_Breathing },
    std::pair { B::BacklightEffect::Reactive, TD_Bindings_LightingEffect_Reactive },
    std::pair { B::BacklightEffect::Matrix, TD_Bindings_LightingEffect_Matrix },
});

// The two use other bit orders, so modifiers are translated bit by bit.
constexpr TandemTypeTable modifierBits(std::array {
    std::pair { B::ModifiersFlag::LeftControl, TD_Bindings_Modifier_LeftControl },
    std::pair { B::ModifiersFlag::LeftShift, TD_Bindings_Modifier_LeftShift },
    std::pair { B::ModifiersFlag::LeftAlt, TD_Bindings_Modifier_LeftAlt },
    std::pair { B::ModifiersFlag::LeftGui, TD_Bindings_Modifier_LeftGui },
    std::pair { B::ModifiersFlag::RightControl, TD_Bindings_Modifier_RightControl },
    std::pair { B::ModifiersFlag::RightShift, TD_Bindings_Modifier_RightShift },
    std::pair { B::ModifiersFlag::RightAlt, TD_Bindings_Modifier_RightAlt },
    std::pair { B::ModifiersFlag::RightGui, TD_Bindings_Modifier_RightGui },
});

// Every program shortcut keeps its number on the wire.
std::optional<TD_Bindings_WindowsShortcutSubtype> toShortcut(B::WindowsShortcutAction action)
{
    const int value = int(action);
    if (value < TD_Bindings_WindowsShortcutSubtype_FileExplorer || value > TD_Bindings_WindowsShortcutSubtype_EmailReader)
        return std::nullopt;
    return TD_Bindings_WindowsShortcutSubtype(value);
}
std::optional<B::WindowsShortcutAction> fromShortcut(TD_Bindings_WindowsShortcutSubtype subtype)
{
    if (subtype < TD_Bindings_WindowsShortcutSubtype_FileExplorer || subtype > TD_Bindings_WindowsShortcutSubtype_EmailReader)
        return std::nullopt;
    return B::WindowsShortcutAction(int(subtype));
}

// Refused rather than cut: a cut path or address can name another target.
template <typename ActionType>
std::optional<Tandem::Action> textAction(const QString &text)
{
    const qsizetype bytes = text.toUtf8().size();
    if (bytes > maxTextBytes) {
        qCWarning(lcBindingHelpers) << "Text of" << bytes << "UTF-8 bytes is too long for the device, not written:"
                                    << text.left(64);
        return std::nullopt;
    }
    return Tandem::Action(ActionType { text });
}

template <class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

quint8 mapModifiers(int modifiers)
{
    quint8 result = 0;
    for (const auto &[program, device] : modifierBits.rows())
        if ((modifiers & int(program)) == int(program))
            result |= device;
    return result;
}

int unmapModifiers(quint8 modifiers)
{
    int result = 0;
    for (const auto &[program, device] : modifierBits.rows())
        if (modifiers & device)
            result |= int(program);
    return result;
}

std::optional<Tandem::Action> toTandemAction(const B::Binding &binding, const TandemIdsMapper &mapper)
{
    using Result = std::optional<Tandem::Action>;
    return std::visit(
        Overloaded {
            [](const B::DefaultBinding &) -> Result { return std::nullopt; },
            [](const B::DisabledBinding &) -> Result { return Tandem::DisableAction {}; },
            [](const B::StandardKeyBinding &b) -> Result {
                const auto usage = DeviceKey::toHidKey(b.key);
                if (!usage)
                    return std::nullopt;
                return Tandem::StandardKeyAction { mapModifiers(int(b.modifiers)), quint8(*usage) };
            },
            [](const B::SpecialKeyBinding &b) -> Result {
                return Tandem::AltCodeAction { Tandem::AltCodeAction::Hexadecimal { b.key.unicode() } };
            },
            [](const B::MediaBinding &b) -> Result {
                const auto subtype = mediaActions.toDevice(b.action);
                if (!subtype)
                    return std::nullopt;
                return Tandem::MediaAction { *subtype, b.audioDeviceId };
            },
            [](const B::MouseButtonBinding &b) -> Result {
                const auto id = mouseButtons.toDevice(b.action);
                if (!id)
                    return std::nullopt;
                quint8 button = quint8(*id) & 0x1F;
                if (b.holdWhilePressed)
                    button |= 0x40;
                if (b.doubleClick)
                    button |= 0x80;
                return Tandem::MouseAction { Tandem::MouseAction::Button { button, b.autoFire } };
            },
            [](const B::MouseScrollBinding &b) -> Result {
                const auto direction = mouseScrolls.toDevice(b.action);
                if (!direction)
                    return std::nullopt;
                return Tandem::MouseAction { Tandem::MouseAction::Scroll { *direction } };
            },
            [](const B::OpenFileBinding &b) -> Result { return textAction<Tandem::OpenFileAction>(b.url); },
            [](const B::OpenFolderBinding &b) -> Result { return textAction<Tandem::OpenFolderAction>(b.url); },
            [](const B::OpenBrowserBinding &b) -> Result { return textAction<Tandem::OpenUrlAction>(b.url); },
            [](const B::WindowsShortcutBinding &b) -> Result {
                const auto subtype = toShortcut(b.action);
                if (!subtype)
                    return std::nullopt;
                return Tandem::WindowsShortcutAction { *subtype };
            },
            [](const B::ProfileBinding &b) -> Result {
                const auto subtype = profileActions.toDevice(b.action);
                if (!subtype)
                    return std::nullopt;
                return Tandem::ProfileAction { *subtype, b.specificId };
            },
            [](const B::BacklightBinding &b) -> Result {
                const auto subtype = backlightActions.toDevice(b.action);
                if (!subtype)
                    return std::nullopt;
                const auto effect = b.effect == B::BacklightEffect::None
                                        ? std::optional(TD_Bindings_LightingEffect(0))
                                        : backlightEffects.toDevice(b.effect);
                if (!effect)
                    return std::nullopt;
                return Tandem::LightingAction { *subtype, *effect };
            },
            [&](const B::MacroBinding &b) -> Result {
                if (mapper.isEmpty()) {
                    qCDebug(lcBindingHelpers) << "Mapper is empty. Cannot map macroId" << b.macroId << "to protocol id";
                    return std::nullopt;
                }
                const auto id = mapper.toProtocolId(b.macroId);
                if (!id) {
                    qCWarning(lcBindingHelpers) << "Cannot find macroId" << b.macroId;
                    qCWarning(lcBindingHelpers) << mapper.macroIdsMapping();
                    return std::nullopt;
                }
                return Tandem::MacrosAction { *id };
            },
        },
        binding.impl);
}

std::optional<B::Binding> fromTandemAction(const Tandem::Action &action, const TandemIdsMapper &mapper)
{
    using Result = std::optional<B::Binding>;
    return std::visit(
        Overloaded {
            [](const std::monostate &) -> Result { return std::nullopt; },
            [](const Tandem::DisableAction &) -> Result { return B::Binding { B::DisabledBinding {} }; },
            [](const Tandem::StandardKeyAction &a) -> Result {
                const auto key = DeviceKey::fromHidKey(KeypadPageId(a.key));
                if (!key) {
                    qCWarning(lcBindingHelpers).nospace() << "Cannot match DeviceKey for " << int(a.key);
                    return std::nullopt;
                }
                return B::Binding { B::StandardKeyBinding { *key, B::Modifiers(unmapModifiers(a.modifiers)) } };
            },
            [](const Tandem::MediaAction &a) -> Result {
                const auto media = mediaActions.toProgram(a.subtype);
                if (!media) {
                    qCWarning(lcBindingHelpers).nospace() << "Cannot match MediaAction for " << int(a.subtype);
                    return std::nullopt;
                }
                return B::Binding { B::MediaBinding { *media, a.data } };
            },
            [](const Tandem::MouseAction &a) -> Result {
                if (const auto *button = std::get_if<Tandem::MouseAction::Button>(&a.kind)) {
                    const int id = button->button & 0x1F;
                    const auto mouse = mouseButtons.toProgram(TD_Bindings_MouseButtonId(id));
                    if (!mouse) {
                        qCWarning(lcBindingHelpers).nospace() << "Cannot match MouseButtonAction for " << id;
                        return std::nullopt;
                    }
                    // The hold flag reads back as it was written.
                    return B::Binding { B::MouseButtonBinding { *mouse, button->isHoldWhilePressed(),
                                                                button->isDoubleClick(), button->cps } };
                }
                const auto &scroll = std::get<Tandem::MouseAction::Scroll>(a.kind);
                const auto direction = mouseScrolls.toProgram(scroll.direction);
                if (!direction) {
                    qCWarning(lcBindingHelpers).nospace() << "Cannot match MouseScrollAction for " << int(scroll.direction);
                    return std::nullopt;
                }
                return B::Binding { B::MouseScrollBinding { *direction } };
            },
            [](const Tandem::OpenFolderAction &a) -> Result { return B::Binding { B::OpenFolderBinding { a.path } }; },
            [](const Tandem::OpenFileAction &a) -> Result { return B::Binding { B::OpenFileBinding { a.path } }; },
            [](const Tandem::OpenUrlAction &a) -> Result { return B::Binding { B::OpenBrowserBinding { a.url } }; },
            [](const Tandem::WindowsShortcutAction &a) -> Result {
                const auto shortcut = fromShortcut(a.subtype);
                if (!shortcut) {
                    qCWarning(lcBindingHelpers).nospace() << "Cannot match WindowsShortcutAction for " << int(a.subtype);
                    return std::nullopt;
                }
                return B::Binding { B::WindowsShortcutBinding { *shortcut } };
            },
            [](const Tandem::ProfileAction &a) -> Result {
                const auto profile = profileActions.toProgram(a.subtype);
                if (!profile) {
                    qCWarning(lcBindingHelpers).nospace() << "Cannot match ProfileAction for " << int(a.subtype);
                    return std::nullopt;
                }
                return B::Binding { B::ProfileBinding { *profile, a.profileId } };
            },
            [](const Tandem::LightingAction &a) -> Result {
                const auto backlight = backlightActions.toProgram(a.subtype);
                if (!backlight) {
                    qCWarning(lcBindingHelpers).nospace() << "Cannot match BacklightAction for " << int(a.subtype);
                    return std::nullopt;
                }
                const auto effect = backlightEffects.toProgram(a.effect);
                if (!effect) {
                    qCWarning(lcBindingHelpers).nospace() << "Cannot match BacklightMode for " << int(a.effect);
                    return std::nullopt;
                }
                return B::Binding { B::BacklightBinding { *backlight, *effect } };
            },
            [&](const Tandem::MacrosAction &a) -> Result {
                const auto id = mapper.toMacroId(a.macroId);
                if (!id) {
                    qCWarning(lcBindingHelpers) << "Cannot find macroId" << a.macroId;
                    return std::nullopt;
                }
                return B::Binding { B::MacroBinding { *id } };
            },
            [](const Tandem::AltCodeAction &a) -> Result {
                if (const auto *hex = std::get_if<Tandem::AltCodeAction::Hexadecimal>(&a.kind))
                    return B::Binding { B::SpecialKeyBinding { QChar(hex->code) } };
                return std::nullopt;
            },
        },
        action.variant());
}

} // namespace TandemBindingHelpers
