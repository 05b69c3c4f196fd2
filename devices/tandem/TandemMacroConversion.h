#pragma once

// The profile's macros in the form written to a device, with the device
// macro ids handed out and the ids table that goes with them.

#include "devices/abstraction/MacroTypes.h"
#include "protocol/features/MacroRecords.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <utility>

struct ProtocolMacro
{
    TD_Macros_MacroId id = 0;
    Tandem::MacroConfig config;
    QString name;
    QList<Tandem::MacroEvent> events;

    friend bool operator==(const ProtocolMacro &, const ProtocolMacro &) = default;
};

TD_Macros_PlaybackMode toProtocolPlaybackMode(DeviceProtocol::Macros::PlaybackMode mode);

// Appends the device form of `event`. `heldButtons` is the macro's set of
// pressed mouse buttons, which every button event carries whole. An event the
// device cannot take (a key without a HID code, a button pressed twice or
// released unpressed) is left out with a warning, and returns false; a delay
// above the device's limit is cut to it.
bool toProtocolMacroEvent(const DeviceProtocol::Macros::Event &event, QSet<DeviceKey::Id> &heldButtons,
                          QList<Tandem::MacroEvent> &events);

// Device ids run 1 to 255 and start over; 0 is never used.
std::pair<QList<ProtocolMacro>, QHash<quint16, QUuid>> toProtocolMacros(
    const QList<DeviceProtocol::Macros::Macro> &macros);
