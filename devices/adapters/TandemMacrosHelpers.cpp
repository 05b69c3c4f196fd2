#include "devices/adapters/TandemMacrosHelpers.h"

#include "devices/adapters/TandemTypeTable.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/ids/HidKeyTable.h"

#include <QDebug>

NV_STATIC_LOGGING_CATEGORY(lcMacrosHelpers, "tandem_protocol.macros_helpers")

namespace TandemMacrosHelpers {

namespace {

namespace M = DeviceProtocol::Macros;
using DeviceKey::Id;

constexpr TandemTypeTable mouseButtons(std::array {
    std::pair { Id::Key_MouseLeftButton, quint8(0x01) },
    std::pair { Id::Key_MouseRightButton, quint8(0x02) },
    std::pair { Id::Key_MouseMiddleButton, quint8(0x04) },
    // As the conversion to the device form numbers them.
    std::pair { Id::Key_MouseBackward, quint8(0x08) },
    std::pair { Id::Key_MouseForward, quint8(0x10) },
});

constexpr TandemTypeTable playbackModes(std::array {
    std::pair { M::PlaybackMode::Once, TD_Macros_PlaybackMode_Once },
    std::pair { M::PlaybackMode::Hold, TD_Macros_PlaybackMode_Hold },
    std::pair { M::PlaybackMode::Repeat, TD_Macros_PlaybackMode_Repeat },
});

// Why the events cannot be written, or empty.
std::optional<QString> eventsProblem(const QList<M::Event> &events)
{
    quint8 pressed = 0;
    for (const M::Event &event : events) {
        if (event.delay > Tandem::MaxMacroDelay)
            return QStringLiteral("delay of %1 ms is beyond the device's %2 ms").arg(event.delay).arg(Tandem::MaxMacroDelay);
        const Id key = event.key().value_or(Id::None);
        switch (event.eventType()) {
        case M::EventType::KeyboardKeyPress:
        case M::EventType::KeyboardKeyRelease:
            if (!DeviceKey::toHidKey(key))
                return QStringLiteral("key %1 has no HID usage").arg(DeviceKey::toString(key));
            break;
        case M::EventType::MouseButtonPress:
        case M::EventType::MouseButtonRelease: {
            const auto bit = mouseButtons.toDevice(key);
            if (!bit)
                return QStringLiteral("button %1 has no device bit").arg(DeviceKey::toString(key));
            const bool press = event.eventType() == M::EventType::MouseButtonPress;
            if (press == bool(pressed & *bit))
                return QStringLiteral("button %1 %2").arg(DeviceKey::toString(key),
                                                          press ? QStringLiteral("pressed while down")
                                                                : QStringLiteral("released while up"));
            pressed ^= *bit;
            break;
        }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> writeProblem(const QList<M::Macro> &macros)
{
    if (macros.size() > maxMacros)
        return QStringLiteral("%1 macros, the device tells at most %2 apart").arg(macros.size()).arg(maxMacros);
    for (const M::Macro &macro : macros)
        if (const auto problem = eventsProblem(macro.events))
            return QStringLiteral("macro \"%1\": %2").arg(macro.name, *problem);
    return std::nullopt;
}

QString truncateUtf8(const QString &text, int maxBytes)
{
    QString result = text;
    while (result.toUtf8().size() > maxBytes) {
        result.chop(1);
        if (!result.isEmpty() && result.back().isHighSurrogate())
            result.chop(1);
    }
    return result;
}

std::optional<M::Macro> fromTandemMacro(const ProtocolMacro &macro)
{
    const auto config = fromTandemConfig(macro.config);
    if (!config)
        return std::nullopt;
    return M::Macro { QUuid(), macro.name, *config, fromTandemEvents(macro.events).value_or(QList<M::Event> {}) };
}

std::optional<M::MacroConfig> fromTandemConfig(const Tandem::MacroConfig &config)
{
    const auto mode = playbackModes.toProgram(config.paybackMode);
    if (!mode) {
        qCWarning(lcMacrosHelpers).nospace() << "Cannot match PlaybackMode for " << int(config.paybackMode);
        return std::nullopt;
    }
    if (config.delayMode != TD_Macros_DelayMode_Variable) {
        qCWarning(lcMacrosHelpers).nospace() << "Unsupported delay mode " << int(config.delayMode);
        return std::nullopt;
    }
    return M::MacroConfig { *mode };
}

std::optional<QList<M::Event>> fromTandemEvents(const QList<Tandem::MacroEvent> &events)
{
    QList<M::Event> result;
    quint8 previous = 0;
    for (const Tandem::MacroEvent &event : events) {
        const auto &variant = event.event.variant();
        if (const auto *press = std::get_if<Tandem::MacroEvent::StandardKeyPress>(&variant)) {
            if (const auto key = DeviceKey::fromHidKey(HidKey::KeypadPageId(press->key)))
                result.append(M::Event { M::KeyboardKeyPressEvent { *key }, event.delay });
            else
                qCWarning(lcMacrosHelpers).noquote().nospace() << "Invalid key for: " << event.toString();
        } else if (const auto *release = std::get_if<Tandem::MacroEvent::StandardKeyRelease>(&variant)) {
            if (const auto key = DeviceKey::fromHidKey(HidKey::KeypadPageId(release->key)))
                result.append(M::Event { M::KeyboardKeyReleaseEvent { *key }, event.delay });
            else
                qCWarning(lcMacrosHelpers).noquote().nospace() << "Invalid key for: " << event.toString();
        } else if (const auto *buttons = std::get_if<Tandem::MacroEvent::ButtonsStateChange>(&variant)) {
            const quint8 next = buttons->buttons;
            for (bool releases : { true, false }) {
                for (int bit = 0; bit < 8; ++bit) {
                    const quint8 value = quint8(1u << bit);
                    const bool was = previous & value, is = next & value;
                    if (releases ? !(was && !is) : !(!was && is))
                        continue;
                    const auto button = mouseButtons.toProgram(value);
                    if (!button) {
                        qCWarning(lcMacrosHelpers).nospace() << "Invalid mouse button: " << int(value);
                        continue;
                    }
                    if (releases)
                        result.append(M::Event { M::MouseButtonReleaseEvent { *button }, event.delay });
                    else
                        result.append(M::Event { M::MouseButtonPressEvent { *button }, event.delay });
                }
            }
            previous = next;
        } else {
            qCWarning(lcMacrosHelpers).noquote().nospace() << "Unhandled event: " << event.toString();
        }
    }
    return result;
}

} // namespace TandemMacrosHelpers
