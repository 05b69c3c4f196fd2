#pragma once

#include "devices/abstraction/MacroTypes.h"
#include "devices/tandem/TandemMacroConversion.h"
#include "protocol/features/MacroRecords.h"
#include "protocol/values/MacroEvent.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// What the device's macros feature stores, back to the program's macros, and
// the checks a profile's list passes before the conversion to the device form
// (devices/tandem) is given it.
namespace TandemMacrosHelpers {

// The most macros a device can tell apart by id, and the longest name.
inline constexpr int maxMacros = 255;
inline constexpr int maxNameBytes = 255;

// Why a list from a profile cannot be written, or empty when it can: too
// many macros, a delay the device cannot carry, a key without a HID usage, a
// button the device has no bit for, a button pressed while down or released
// while up. Only a list that passes is written.
std::optional<QString> writeProblem(const QList<DeviceProtocol::Macros::Macro> &macros);

// Empty, with a warning, when the configuration has no program form; the
// result's id is null.
std::optional<DeviceProtocol::Macros::Macro> fromTandemMacro(const ProtocolMacro &macro);
std::optional<DeviceProtocol::Macros::MacroConfig> fromTandemConfig(const Tandem::MacroConfig &config);
// Events without a program form are dropped with a warning.
std::optional<QList<DeviceProtocol::Macros::Event>> fromTandemEvents(const QList<Tandem::MacroEvent> &events);

// At most `maxBytes` UTF-8 bytes, cut between characters.
QString truncateUtf8(const QString &text, int maxBytes);

} // namespace TandemMacrosHelpers
