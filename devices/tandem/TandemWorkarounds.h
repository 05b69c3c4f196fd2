#pragma once

// Model and firmware tests behind the product workarounds. Stateless; any
// thread.

#include <QString>
#include <QVersionNumber>
#include <QtGlobal>

#include <optional>

namespace TandemWorkarounds {

// Whole, case-sensitive model-name comparisons.
bool isFalconArc(const QString &modelName);
bool isFalconEven(const QString &modelName);
bool isFalconMouse(const QString &modelName);
bool isMerlin(const QString &modelName);

// At most 0.65.0; an empty version counts as early.
bool isEarlyFalconFw(const QVersionNumber &version);

// The firmware version behind a BCD word, three segments; empty when the word
// is not BCD. Some Kestrel firmware reports its minor version in binary.
std::optional<QVersionNumber> fwVersion(const QString &modelName, quint32 bcdVersion);

// The facade option bits a model needs with that main firmware.
quint32 facadeOptions(const QString &modelName, const QVersionNumber &mainFwVersion);

} // namespace TandemWorkarounds
