#pragma once

#include "devices/types/Macros.h"
#include "keys/ids/DeviceKey.h"

#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <variant>

namespace DeviceProtocol::Macros {

struct KeyboardKeyPressEvent
{
    DeviceKey::Id key = DeviceKey::Id::None;
    friend bool operator==(const KeyboardKeyPressEvent &, const KeyboardKeyPressEvent &) = default;
};

struct KeyboardKeyReleaseEvent
{
    DeviceKey::Id key = DeviceKey::Id::None;
    friend bool operator==(const KeyboardKeyReleaseEvent &, const KeyboardKeyReleaseEvent &) = default;
};

struct MouseButtonPressEvent
{
    DeviceKey::Id button = DeviceKey::Id::None;
    friend bool operator==(const MouseButtonPressEvent &, const MouseButtonPressEvent &) = default;
};

struct MouseButtonReleaseEvent
{
    DeviceKey::Id button = DeviceKey::Id::None;
    friend bool operator==(const MouseButtonReleaseEvent &, const MouseButtonReleaseEvent &) = default;
};

// One step of a macro; the alternative's position is its EventType.
struct Event
{
    std::variant<KeyboardKeyPressEvent, KeyboardKeyReleaseEvent, MouseButtonPressEvent, MouseButtonReleaseEvent>
        impl;
    uint64_t delay = 0; // milliseconds before the next event

    EventType eventType() const;
    bool isPress() const;
    RecordedDevice recordedDevice() const;
    std::optional<DeviceKey::Id> key() const;

    friend bool operator==(const Event &, const Event &) = default;
};

struct MacroConfig
{
    PlaybackMode playbackMode = PlaybackMode::Once;
    friend bool operator==(const MacroConfig &, const MacroConfig &) = default;
};

struct Macro
{
    QUuid id; // what bindings refer to
    QString name;
    MacroConfig config;
    QList<Event> events; // in playing order

    friend bool operator==(const Macro &, const Macro &) = default;
};

// "Event{Press Key_A; delay 20ms}".
QString eventText(const Event &event);

QDebug operator<<(QDebug debug, const Event &event);
QDebug operator<<(QDebug debug, const QList<Macro> &macros);

} // namespace DeviceProtocol::Macros

Q_DECLARE_METATYPE(DeviceProtocol::Macros::Event)
Q_DECLARE_METATYPE(DeviceProtocol::Macros::Macro)
