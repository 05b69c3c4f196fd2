#include "devices/tandem/TandemMacroConversion.h"

#include "foundation/Logging.h"
#include "keys/ids/HidKeyTable.h"

#include <algorithm>

NV_LOGGING_CATEGORY(lcMacroConversion, "tandem_protocol.macros")

namespace Macros = DeviceProtocol::Macros;

namespace {

std::optional<uint8_t> buttonBit(DeviceKey::Id button)
{
    switch (button) {
    case DeviceKey::Id::Key_MouseLeftButton: return TD_Macros_MouseButton_Button1;
    case DeviceKey::Id::Key_MouseRightButton: return TD_Macros_MouseButton_Button2;
    case DeviceKey::Id::Key_MouseMiddleButton: return TD_Macros_MouseButton_Button3;
    case DeviceKey::Id::Key_MouseBackward: return TD_Macros_MouseButton_Button4;
    case DeviceKey::Id::Key_MouseForward: return TD_Macros_MouseButton_Button5;
    default: return std::nullopt;
    }
}

uint8_t buttonMask(const QSet<DeviceKey::Id> &buttons)
{
    uint8_t mask = 0;
    for (DeviceKey::Id button : buttons)
        mask |= buttonBit(button).value_or(0);
    return mask;
}

} // namespace

TD_Macros_PlaybackMode toProtocolPlaybackMode(Macros::PlaybackMode mode)
{
    return TD_Macros_PlaybackMode(int(mode));
}

bool toProtocolMacroEvent(const Macros::Event &event, QSet<DeviceKey::Id> &heldButtons,
                          QList<Tandem::MacroEvent> &events)
{
    Tandem::MacroEvent result;
    result.delay = uint32_t(std::min<uint64_t>(event.delay, Tandem::MaxMacroDelay));
    bool taken = std::visit(
        [&](const auto &input) {
            using Input = std::decay_t<decltype(input)>;
            if constexpr (std::is_same_v<Input, Macros::KeyboardKeyPressEvent>
                          || std::is_same_v<Input, Macros::KeyboardKeyReleaseEvent>) {
                const auto usage = DeviceKey::toHidKey(input.key);
                if (!usage)
                    return false;
                if constexpr (std::is_same_v<Input, Macros::KeyboardKeyPressEvent>)
                    result.event = Tandem::StandardKeyPressEvent{uint8_t(*usage)};
                else
                    result.event = Tandem::StandardKeyReleaseEvent{uint8_t(*usage)};
                return true;
            } else {
                constexpr bool press = std::is_same_v<Input, Macros::MouseButtonPressEvent>;
                if (!buttonBit(input.button) || heldButtons.contains(input.button) == press)
                    return false;
                if (press)
                    heldButtons.insert(input.button);
                else
                    heldButtons.remove(input.button);
                result.event = Tandem::ButtonsStateChangeEvent{buttonMask(heldButtons)};
                return true;
            }
        },
        event.impl);
    if (!taken) {
        qCWarning(lcMacroConversion).noquote() << "Macro event left out:" << Macros::eventText(event);
        return false;
    }
    events.append(result);
    return true;
}

std::pair<QList<ProtocolMacro>, QHash<quint16, QUuid>> toProtocolMacros(const QList<Macros::Macro> &macros)
{
    QList<ProtocolMacro> list;
    QHash<quint16, QUuid> mapping;
    TD_Macros_MacroId id = 0;
    for (const Macros::Macro &macro : macros) {
        id = id == 255 ? 1 : id + 1;
        ProtocolMacro protocolMacro;
        protocolMacro.id = id;
        protocolMacro.config.paybackMode = toProtocolPlaybackMode(macro.config.playbackMode);
        protocolMacro.config.delayMode = TD_Macros_DelayMode_Variable;
        protocolMacro.config.delay = 0;
        protocolMacro.name = macro.name;
        QSet<DeviceKey::Id> heldButtons;
        for (const Macros::Event &event : macro.events)
            toProtocolMacroEvent(event, heldButtons, protocolMacro.events);
        list.append(protocolMacro);
        mapping.insert(id, macro.id);
    }
    return {list, mapping};
}
