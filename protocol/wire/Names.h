#pragma once

// Printable names of protocol identifiers, for logs and exception messages.
// Nothing parses feature, command, notification or status names back.

#include "protocol/wire/Types.h"

#include <QString>
#include <QVersionNumber>

#include <optional>

namespace Tandem {

// Generic name-to-value lookup; each enumeration with a name table
// specialises it.
template <typename E>
std::optional<E> fromString(const QString &text);

// ---- identifiers ----

QString toString(TD_FeatureId featureId);   // fallback "TD_FeatureId_Unknown_%1"
QString toString(TD_Status status);         // fallback "TD_Status_Unknown_%1"
QString toString(TD_ErrorCode errorCode);   // fallback "TD_ErrorCode_Unknown_%1"

// Delegates to the feature's own pair below; an unknown feature gives
// "UnknownFeature_%1;UnknownCommand_%2" / "UnknownFeature_%1;UnknownNotification_%2".
QString commandName(TD_FeatureId featureId, TD_CommandId commandId);
QString notificationName(TD_FeatureId featureId, TD_CommandId notificationId);

// Per feature; fallbacks "TD_CommandId_<Short>_Unknown_%1" and
// "TD_NotificationId_<Short>_Unknown_%1".
QString rootCommandName(TD_CommandId id);
QString rootNotificationName(TD_CommandId id);
QString dfuCommandName(TD_CommandId id);
QString dfuNotificationName(TD_CommandId id);
QString deviceInfoCommandName(TD_CommandId id);
QString deviceInfoNotificationName(TD_CommandId id);
QString storageCommandName(TD_CommandId id);
QString storageNotificationName(TD_CommandId id);
QString hubCommandName(TD_CommandId id);
QString hubNotificationName(TD_CommandId id);
QString usbDeviceCommandName(TD_CommandId id);
QString usbDeviceNotificationName(TD_CommandId id);
QString keyboardCommandName(TD_CommandId id);
QString keyboardNotificationName(TD_CommandId id);
QString mouseCommandName(TD_CommandId id);
QString mouseNotificationName(TD_CommandId id);
QString batteryCommandName(TD_CommandId id);
QString batteryNotificationName(TD_CommandId id);
QString pairingCommandName(TD_CommandId id);
QString pairingNotificationName(TD_CommandId id);
QString lightingsCommandName(TD_CommandId id);
QString lightingsNotificationName(TD_CommandId id);
QString bindingsCommandName(TD_CommandId id);
QString bindingsNotificationName(TD_CommandId id);
QString macrosCommandName(TD_CommandId id);
QString macrosNotificationName(TD_CommandId id);
QString numpadCommandName(TD_CommandId id);
QString numpadNotificationName(TD_CommandId id);
QString mediaDockCommandName(TD_CommandId id);
QString mediaDockNotificationName(TD_CommandId id);
QString sensorsCommandName(TD_CommandId id);
QString sensorsNotificationName(TD_CommandId id);
QString controlsCommandName(TD_CommandId id);
QString controlsNotificationName(TD_CommandId id);
QString argbDeviceCommandName(TD_CommandId id);
QString argbDeviceNotificationName(TD_CommandId id);
QString displayUnitCommandName(TD_CommandId id);
QString displayUnitNotificationName(TD_CommandId id);
QString keyValueStorageCommandName(TD_CommandId id);
QString keyValueStorageNotificationName(TD_CommandId id);
QString oneCordDeviceCommandName(TD_CommandId id);
QString oneCordDeviceNotificationName(TD_CommandId id);

// ---- numeric type and session enumerations ----

QString toString(const TD_NumericType &type);         // fallback "TD_NumericType_Unknown_%1"
QString toString(const TD_Root_ClientType &type);     // fallback "TD_Root_ClientType_Unknown_%1"
QString toString(const TD_Root_Decision &decision);   // fallback "TD_Root_Decision_Unknown_%1"
QString toString(const TD_Root_SessionState &state);  // fallback "TD_Root_SessionState_Unknown_%1"

template <>
std::optional<TD_NumericType> fromString<TD_NumericType>(const QString &text);
template <>
std::optional<TD_Root_ClientType> fromString<TD_Root_ClientType>(const QString &text);
template <>
std::optional<TD_Root_Decision> fromString<TD_Root_Decision>(const QString &text);
template <>
std::optional<TD_Root_SessionState> fromString<TD_Root_SessionState>(const QString &text);

// ---- BCD versions ----

// major.minor.build with exactly three segments; empty when a digit is above 9.
std::optional<QVersionNumber> versionFromBcd(quint32 version);
// "1.2.304", or "Invalid{0x%1}" with eight lower-case hex digits.
QString bcdVersionToString(quint32 version);

} // namespace Tandem
