#pragma once

#include "devices/abstraction/MacroTypes.h"
#include "protocol/features/MacroRecords.h"
#include "protocol/values/MacroEvent.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// Between the program's macros and the macros the device's macros feature
// stores.
namespace TandemMacrosHelpers {

struct TandemMacro
{
    TD_Macros_MacroId id = 0;
    Tandem::MacroConfig config;
    QString name;
    QList<Tandem::MacroEvent> events;

    bool operator==(const TandemMacro &) const = default;
};

struct ConvertedMacros
{
    QList<TandemMacro> tandemMacros;
    QHash<TD_Macros_MacroId, QUuid> idsMapping;
};

// The most macros a device can tell apart by id, and the longest name.
inline constexpr int maxMacros = 255;
inline constexpr int maxNameBytes = 255;

// Why a list from a profile cannot be written, or empty when it can: too
// many macros, a delay the device cannot carry, a key without a HID usage, a
// button the device has no bit for, a button pressed while down or released
// while up. The conversions below take only lists that pass.
std::optional<QString> writeProblem(const QList<DeviceProtocol::Macros::Macro> &macros);

ConvertedMacros toTandemMacros(const QList<DeviceProtocol::Macros::Macro> &macros);
TandemMacro toTandemMacro(const DeviceProtocol::Macros::Macro &macro, TD_Macros_MacroId id);
Tandem::MacroConfig toTandemConfig(const DeviceProtocol::Macros::MacroConfig &config);
QList<Tandem::MacroEvent> toTandemEvents(const QList<DeviceProtocol::Macros::Event> &events);

// Empty, with a warning, when the configuration has no program form; the
// result's id is null.
std::optional<DeviceProtocol::Macros::Macro> fromTandemMacro(const TandemMacro &macro);
std::optional<DeviceProtocol::Macros::MacroConfig> fromTandemConfig(const Tandem::MacroConfig &config);
// Events without a program form are dropped with a warning.
std::optional<QList<DeviceProtocol::Macros::Event>> fromTandemEvents(const QList<Tandem::MacroEvent> &events);

QList<TD_Macros_MacroId> macroIds(const QList<TandemMacro> &macros);
TD_Macros_MacroId nextMacroId(TD_Macros_MacroId id);

// At most `maxBytes` UTF-8 bytes, cut between characters.
QString truncateUtf8(const QString &text, int maxBytes);

} // namespace TandemMacrosHelpers
