#include "devices/abstraction/MacroTypes.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QMetaEnum>

NV_LOGGING_CATEGORY(lcDevProtoMacros, "dev_proto.macros")

namespace DeviceProtocol::Macros {

namespace {
[[noreturn]] void unhandled(EventType type)
{
    QString text;
    QDebug(&text).noquote().nospace() << type;
    NV_ASSERT(false, QStringLiteral("Unhandled event type: ") + text);
    Q_UNREACHABLE();
}
} // namespace

EventType Event::eventType() const
{
    return EventType(impl.index());
}

bool Event::isPress() const
{
    switch (eventType()) {
    case EventType::KeyboardKeyPress:
    case EventType::MouseButtonPress:
        return true;
    case EventType::KeyboardKeyRelease:
    case EventType::MouseButtonRelease:
        return false;
    }
    unhandled(eventType());
}

RecordedDevice Event::recordedDevice() const
{
    switch (eventType()) {
    case EventType::KeyboardKeyPress:
    case EventType::KeyboardKeyRelease:
        return RecordedDevice::Keyboard;
    case EventType::MouseButtonPress:
    case EventType::MouseButtonRelease:
        return RecordedDevice::Mouse;
    }
    unhandled(eventType());
}

std::optional<DeviceKey::Id> Event::key() const
{
    struct Key
    {
        DeviceKey::Id operator()(const KeyboardKeyPressEvent &e) const { return e.key; }
        DeviceKey::Id operator()(const KeyboardKeyReleaseEvent &e) const { return e.key; }
        DeviceKey::Id operator()(const MouseButtonPressEvent &e) const { return e.button; }
        DeviceKey::Id operator()(const MouseButtonReleaseEvent &e) const { return e.button; }
    };
    return std::visit(Key{}, impl);
}

QString eventText(const Event &event)
{
    return QStringLiteral("Event{%1 %2; delay %3ms}")
        .arg(event.isPress() ? QStringLiteral("Press") : QStringLiteral("Release"),
             DeviceKey::toString(event.key().value_or(DeviceKey::Id::None)))
        .arg(event.delay);
}

QDebug operator<<(QDebug debug, const Event &event)
{
    const QDebugStateSaver saver(debug);
    debug.noquote().nospace() << eventText(event);
    return debug;
}

QDebug operator<<(QDebug debug, const QList<Macro> &macros)
{
    const QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    const QMetaEnum modes = QMetaEnum::fromType<PlaybackMode>();
    for (const Macro &macro : macros) {
        debug << "\nMacro{\"" << macro.name << "\"; " << macro.id.toString() << "; "
              << modes.valueToKey(int(macro.config.playbackMode)) << "}";
        for (const Event &event : macro.events)
            debug << "\n    " << eventText(event);
    }
    return debug;
}

} // namespace DeviceProtocol::Macros
