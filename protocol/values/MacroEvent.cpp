#include "protocol/values/MacroEvent.h"

#include "foundation/Logging.h"
#include "protocol/wire/Payload.h"

namespace Tandem {

NV_LOGGING_CATEGORY(lcMacroEvent, "tandem.macro_event")

namespace {

QString keyText(const char *label, qint64 value)
{
    return QStringLiteral("%1{%2}").arg(QLatin1String(label), QString::number(value));
}

QString flagsText(const char *label, const QStringList &names)
{
    return QStringLiteral("%1{%2}").arg(QLatin1String(label), names.join(QLatin1Char('|')));
}

// Field bytes of each alternative, in wire order.
void writeFields(PayloadWriter &, std::monostate) {}
void writeFields(PayloadWriter &w, const ModifiersStateChangeEvent &e) { w << e.modifiers; }
void writeFields(PayloadWriter &w, const StandardKeyPressEvent &e) { w << e.key; }
void writeFields(PayloadWriter &w, const StandardKeyReleaseEvent &e) { w << e.key; }
void writeFields(PayloadWriter &w, const PowerKeyPressEvent &e) { w << e.key; }
void writeFields(PayloadWriter &w, const PowerKeyReleaseEvent &e) { w << e.key; }
void writeFields(PayloadWriter &w, const ConsumerKeyPressEvent &e) { w << e.key; }
void writeFields(PayloadWriter &w, const ConsumerKeyReleaseEvent &e) { w << e.key; }
void writeFields(PayloadWriter &w, const PhysicalKeyPressEvent &e) { w << e.key; }
void writeFields(PayloadWriter &w, const PhysicalKeyReleaseEvent &e) { w << e.key; }
void writeFields(PayloadWriter &w, const ButtonsStateChangeEvent &e) { w << e.buttons; }
void writeFields(PayloadWriter &w, const VerticalScrollEvent &e) { w << e.delta; }
void writeFields(PayloadWriter &w, const HorizontalScrollEvent &e) { w << e.delta; }
void writeFields(PayloadWriter &w, const PointerMovementEvent &e) { w << e.x << e.y; }

} // namespace

MacroEvent::Event MacroEvent::fromStream(PayloadReader &reader)
{
    switch (reader.read<uint8_t>()) {
    case TD_Macros_InputEventType_ModifiersStateChange:
        return ModifiersStateChangeEvent{reader.read<uint8_t>()};
    case TD_Macros_InputEventType_StandardKeyPress:
        return StandardKeyPressEvent{reader.read<uint8_t>()};
    case TD_Macros_InputEventType_StandardKeyRelease:
        return StandardKeyReleaseEvent{reader.read<uint8_t>()};
    case TD_Macros_InputEventType_PowerKeyPress:
        return PowerKeyPressEvent{reader.read<uint8_t>()};
    case TD_Macros_InputEventType_PowerKeyRelease:
        return PowerKeyReleaseEvent{reader.read<uint8_t>()};
    case TD_Macros_InputEventType_ConsumerKeyPress:
        return ConsumerKeyPressEvent{reader.read<uint16_t>()};
    case TD_Macros_InputEventType_ConsumerKeyRelease:
        return ConsumerKeyReleaseEvent{reader.read<uint16_t>()};
    case TD_Macros_InputEventType_PhysicalKeyPress:
        return PhysicalKeyPressEvent{reader.read<TD_Macros_DeviceKey>()};
    case TD_Macros_InputEventType_PhysicalKeyRelease:
        return PhysicalKeyReleaseEvent{reader.read<TD_Macros_DeviceKey>()};
    case TD_Macros_InputEventType_ButtonsStateChange:
        return ButtonsStateChangeEvent{reader.read<uint8_t>()};
    case TD_Macros_InputEventType_VerticalScroll:
        return VerticalScrollEvent{reader.read<int8_t>()};
    case TD_Macros_InputEventType_HorizontalScroll:
        return HorizontalScrollEvent{reader.read<int8_t>()};
    case TD_Macros_InputEventType_PointerMovement: {
        PointerMovementEvent movement;
        movement.x = reader.read<int16_t>();
        movement.y = reader.read<int16_t>();
        return movement;
    }
    default:
        // Not an error: the event is Invalid and reading goes on behind the code.
        return {};
    }
}

QString MacroEvent::toString() const
{
    return QStringLiteral("MacroEvent{%1, delay %2}").arg(event.toString(), QString::number(delay));
}

QString MacroEvent::Event::toString() const
{
    return std::visit([](const auto &alternative) { return Tandem::toString(alternative); }, variant());
}

QString MacroEvent::Event::kind() const
{
    const QString text = toString();
    return text.left(text.indexOf(QLatin1Char('{')));
}

PayloadWriter &operator<<(PayloadWriter &writer, const MacroEvent::Event &event)
{
    if (event.index() == 0)
        return writer;
    writer << uint8_t(event.index());
    std::visit([&](const auto &alternative) { writeFields(writer, alternative); }, event.variant());
    return writer;
}

QString toString(std::monostate)
{
    return QStringLiteral("Invalid{}");
}

QString toString(const ModifiersStateChangeEvent &event)
{
    return flagsText("ModifiersStateChange", flagNames<TD_Macros_ModifierKey>(event.modifiers));
}

QString toString(const StandardKeyPressEvent &event) { return keyText("StandardKeyPress", event.key); }
QString toString(const StandardKeyReleaseEvent &event) { return keyText("StandardKeyRelease", event.key); }
QString toString(const PowerKeyPressEvent &event) { return keyText("PowerKeyPress", event.key); }
QString toString(const PowerKeyReleaseEvent &event) { return keyText("PowerKeyRelease", event.key); }
QString toString(const ConsumerKeyPressEvent &event) { return keyText("ConsumerKeyPress", event.key); }
QString toString(const ConsumerKeyReleaseEvent &event) { return keyText("ConsumerKeyRelease", event.key); }
QString toString(const PhysicalKeyPressEvent &event) { return keyText("PhysicalKeyPress", event.key); }
QString toString(const PhysicalKeyReleaseEvent &event) { return keyText("PhysicalKeyRelease", event.key); }

QString toString(const ButtonsStateChangeEvent &event)
{
    return flagsText("ButtonsStateChange", flagNames<TD_Macros_MouseButton>(event.buttons));
}

QString toString(const VerticalScrollEvent &event) { return keyText("VerticalScroll", event.delta); }
QString toString(const HorizontalScrollEvent &event) { return keyText("HorizontalScroll", event.delta); }

QString toString(const PointerMovementEvent &event)
{
    return QStringLiteral("PointerMovement{x:%1;y:%2}").arg(QString::number(event.x), QString::number(event.y));
}

QDebug operator<<(QDebug debug, const MacroEvent::Event &event)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << event.toString();
    return debug;
}

} // namespace Tandem
