#include "protocol/wire/Names.h"

#include "foundation/Logging.h"

#include "protocol/wire/CommandIds.h"
#include "protocol/wire/FrameCore.h"

#include <QHash>
#include <QList>

#include <initializer_list>
#include <utility>

NV_STATIC_LOGGING_CATEGORY(lcNames, "tandem.names")

namespace Tandem {

namespace {
#define TD_ID_NAME_ROW(enumerator, name, value) {enumerator, #name},

// Plain selection on the number; these names only feed log lines and messages.
QString pick(int value, std::initializer_list<std::pair<int, const char *>> rows, const char *fallback)
{
    for (const auto &row : rows) {
        if (row.first == value)
            return QString::fromLatin1(row.second);
    }
    return QString::fromLatin1(fallback).arg(value);
}

} // namespace

QString toString(TD_FeatureId featureId)
{
    return pick(featureId, {
        {1, "Root"},
        {2, "DFU"},
        {3, "DeviceInfo"},
        {4, "Storage"},
        {5, "Hub"},
        {6, "UsbDevice"},
        {7, "Keyboard"},
        {8, "Mouse"},
        {9, "Battery"},
        {10, "Pairing"},
        {16, "Lightings"},
        {17, "Bindings"},
        {18, "Macros"},
        {32, "NumpadModule"},
        {33, "MediaDockModule"},
        {48, "Sensors"},
        {49, "Controls"},
        {50, "ArgbDevice"},
        {51, "DisplayUnit"},
        {52, "KeyValueStorage"},
        {53, "OneCordDevice"}
    }, "TD_FeatureId_Unknown_%1");
}

QString toString(TD_Status status)
{
    return pick(status, {
        {0, "Success"},
        {1, "InvalidSessionId"},
        {2, "InvalidFeatureId"},
        {3, "InvalidCommandId"},
        {4, "InvalidRequestId"},
        {5, "InvalidParameter"},
        {6, "Timeout"},
        {7, "Busy"},
        {8, "NotAuthorized"},
        {9, "NotActive"},
        {10, "InvalidState"},
        {11, "InvalidSize"},
        {12, "InsufficientResources"}
    }, "TD_Status_Unknown_%1");
}

QString toString(TD_ErrorCode errorCode)
{
    return pick(errorCode, {
        {0, "Success"},
        {1, "NoData"},
        {2, "InvalidFrameBuffer"},
        {3, "InvalidPayloadBuffer"},
        {4, "InvalidPayloadLength"},
        {5, "InvalidCommandParametersBuffer"},
        {6, "InvalidChecksum"},
        {7, "InvalidFrameSequence"},
        {8, "OutOfMemory"},
        {9, "InvalidBcdVersion"}
    }, "TD_ErrorCode_Unknown_%1");
}

QString rootCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Root_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Root_Unknown_%1");
}

QString rootNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Root_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Root_Unknown_%1");
}

QString dfuCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_DFU_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_DFU_Unknown_%1");
}

QString dfuNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_DFU_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_DFU_Unknown_%1");
}

QString deviceInfoCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_DeviceInfo_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_DeviceInfo_Unknown_%1");
}

QString deviceInfoNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_DeviceInfo_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_DeviceInfo_Unknown_%1");
}

QString storageCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Storage_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Storage_Unknown_%1");
}

QString storageNotificationName(TD_CommandId id)
{
    return pick(id, {}, "TD_NotificationId_Storage_Unknown_%1");
}

QString hubCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Hub_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Hub_Unknown_%1");
}

QString hubNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Hub_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Hub_Unknown_%1");
}

QString usbDeviceCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_UsbDevice_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_UsbDevice_Unknown_%1");
}

QString usbDeviceNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_UsbDevice_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_UsbDevice_Unknown_%1");
}

QString keyboardCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Keyboard_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Keyboard_Unknown_%1");
}

QString keyboardNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Keyboard_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Keyboard_Unknown_%1");
}

QString mouseCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Mouse_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Mouse_Unknown_%1");
}

QString mouseNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Mouse_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Mouse_Unknown_%1");
}

QString batteryCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Battery_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Battery_Unknown_%1");
}

QString batteryNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Battery_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Battery_Unknown_%1");
}

QString pairingCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Pairing_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Pairing_Unknown_%1");
}

QString pairingNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Pairing_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Pairing_Unknown_%1");
}

QString lightingsCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Lightings_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Lightings_Unknown_%1");
}

QString lightingsNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Lightings_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Lightings_Unknown_%1");
}

QString bindingsCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Bindings_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Bindings_Unknown_%1");
}

QString bindingsNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Bindings_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Bindings_Unknown_%1");
}

QString macrosCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Macros_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Macros_Unknown_%1");
}

QString macrosNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Macros_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Macros_Unknown_%1");
}

QString numpadCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Numpad_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Numpad_Unknown_%1");
}

QString numpadNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Numpad_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Numpad_Unknown_%1");
}

QString mediaDockCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_MediaDock_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_MediaDock_Unknown_%1");
}

QString mediaDockNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_MediaDock_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_MediaDock_Unknown_%1");
}

QString sensorsCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Sensors_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Sensors_Unknown_%1");
}

QString sensorsNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Sensors_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Sensors_Unknown_%1");
}

QString controlsCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_Controls_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_Controls_Unknown_%1");
}

QString controlsNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_Controls_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_Controls_Unknown_%1");
}

QString argbDeviceCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_ArgbDevice_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_ArgbDevice_Unknown_%1");
}

QString argbDeviceNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_ArgbDevice_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_ArgbDevice_Unknown_%1");
}

QString displayUnitCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_DisplayUnit_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_DisplayUnit_Unknown_%1");
}

QString displayUnitNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_DisplayUnit_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_DisplayUnit_Unknown_%1");
}

QString keyValueStorageCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_KeyValueStorage_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_KeyValueStorage_Unknown_%1");
}

QString keyValueStorageNotificationName(TD_CommandId id)
{
    return pick(id, {
        TD_KeyValueStorage_NOTIFICATIONS(TD_ID_NAME_ROW)
    }, "TD_NotificationId_KeyValueStorage_Unknown_%1");
}

QString oneCordDeviceCommandName(TD_CommandId id)
{
    return pick(id, {
        TD_OneCordDevice_COMMANDS(TD_ID_NAME_ROW)
    }, "TD_CommandId_OneCordDevice_Unknown_%1");
}

QString oneCordDeviceNotificationName(TD_CommandId id)
{
    return pick(id, {}, "TD_NotificationId_OneCordDevice_Unknown_%1");
}

QString commandName(TD_FeatureId featureId, TD_CommandId id)
{
    switch (featureId) {
    case TD_FeatureId_Root:
        return rootCommandName(id);
    case TD_FeatureId_DFU:
        return dfuCommandName(id);
    case TD_FeatureId_DeviceInfo:
        return deviceInfoCommandName(id);
    case TD_FeatureId_Storage:
        return storageCommandName(id);
    case TD_FeatureId_Hub:
        return hubCommandName(id);
    case TD_FeatureId_UsbDevice:
        return usbDeviceCommandName(id);
    case TD_FeatureId_Keyboard:
        return keyboardCommandName(id);
    case TD_FeatureId_Mouse:
        return mouseCommandName(id);
    case TD_FeatureId_Battery:
        return batteryCommandName(id);
    case TD_FeatureId_Pairing:
        return pairingCommandName(id);
    case TD_FeatureId_Lightings:
        return lightingsCommandName(id);
    case TD_FeatureId_Bindings:
        return bindingsCommandName(id);
    case TD_FeatureId_Macros:
        return macrosCommandName(id);
    case TD_FeatureId_NumpadModule:
        return numpadCommandName(id);
    case TD_FeatureId_MediaDockModule:
        return mediaDockCommandName(id);
    case TD_FeatureId_Sensors:
        return sensorsCommandName(id);
    case TD_FeatureId_Controls:
        return controlsCommandName(id);
    case TD_FeatureId_ArgbDevice:
        return argbDeviceCommandName(id);
    case TD_FeatureId_DisplayUnit:
        return displayUnitCommandName(id);
    case TD_FeatureId_KeyValueStorage:
        return keyValueStorageCommandName(id);
    case TD_FeatureId_OneCordDevice:
        return oneCordDeviceCommandName(id);
    }
    return QStringLiteral("UnknownFeature_%1;UnknownCommand_%2").arg(int(featureId)).arg(int(id));
}

QString notificationName(TD_FeatureId featureId, TD_CommandId id)
{
    switch (featureId) {
    case TD_FeatureId_Root:
        return rootNotificationName(id);
    case TD_FeatureId_DFU:
        return dfuNotificationName(id);
    case TD_FeatureId_DeviceInfo:
        return deviceInfoNotificationName(id);
    case TD_FeatureId_Storage:
        return storageNotificationName(id);
    case TD_FeatureId_Hub:
        return hubNotificationName(id);
    case TD_FeatureId_UsbDevice:
        return usbDeviceNotificationName(id);
    case TD_FeatureId_Keyboard:
        return keyboardNotificationName(id);
    case TD_FeatureId_Mouse:
        return mouseNotificationName(id);
    case TD_FeatureId_Battery:
        return batteryNotificationName(id);
    case TD_FeatureId_Pairing:
        return pairingNotificationName(id);
    case TD_FeatureId_Lightings:
        return lightingsNotificationName(id);
    case TD_FeatureId_Bindings:
        return bindingsNotificationName(id);
    case TD_FeatureId_Macros:
        return macrosNotificationName(id);
    case TD_FeatureId_NumpadModule:
        return numpadNotificationName(id);
    case TD_FeatureId_MediaDockModule:
        return mediaDockNotificationName(id);
    case TD_FeatureId_Sensors:
        return sensorsNotificationName(id);
    case TD_FeatureId_Controls:
        return controlsNotificationName(id);
    case TD_FeatureId_ArgbDevice:
        return argbDeviceNotificationName(id);
    case TD_FeatureId_DisplayUnit:
        return displayUnitNotificationName(id);
    case TD_FeatureId_KeyValueStorage:
        return keyValueStorageNotificationName(id);
    case TD_FeatureId_OneCordDevice:
        return oneCordDeviceNotificationName(id);
    }
    return QStringLiteral("UnknownFeature_%1;UnknownNotification_%2").arg(int(featureId)).arg(int(id));
}

// ---- numeric type and session enumerations ----

namespace {

template <typename E>
class NameTable
{
public:
    NameTable(std::initializer_list<std::pair<E, const char *>> rows, const char *fallback)
        : m_fallback(fallback)
    {
        for (const auto &row : rows) {
            m_rows.append({row.first, QString::fromLatin1(row.second)});
            m_names.insert(row.first, m_rows.last().second);
        }
    }

    QString toString(E value) const
    {
        const auto it = m_names.constFind(value);
        if (it != m_names.constEnd())
            return *it;
        return QString::fromLatin1(m_fallback).arg(uint(value));
    }

    std::optional<E> fromString(const QString &text) const
    {
        for (const auto &row : m_rows) {
            if (row.second == text)
                return row.first;
        }
        return std::nullopt;
    }

private:
    QList<std::pair<E, QString>> m_rows;
    QHash<E, QString> m_names;
    const char *m_fallback;
};

const NameTable<TD_NumericType> &numericTypeTable()
{
    static const NameTable<TD_NumericType> table({{TD_NumericType_UInt8, "UInt8"},
                                                  {TD_NumericType_Int8, "Int8"},
                                                  {TD_NumericType_UInt16, "UInt16"},
                                                  {TD_NumericType_Int16, "Int16"},
                                                  {TD_NumericType_UInt32, "UInt32"},
                                                  {TD_NumericType_Int32, "Int32"},
                                                  {TD_NumericType_UInt64, "UInt64"},
                                                  {TD_NumericType_Float16, "Float16"},
                                                  {TD_NumericType_Float32, "Float32"},
                                                  {TD_NumericType_Float64, "Float64"}},
                                                 "TD_NumericType_Unknown_%1");
    return table;
}

const NameTable<TD_Root_ClientType> &clientTypeTable()
{
    static const NameTable<TD_Root_ClientType> table({{TD_Root_ClientType_Unspecified, "Unspecified"},
                                                      {TD_Root_ClientType_Dunmore, "Dunmore"},
                                                      {TD_Root_ClientType_Web, "Web"}},
                                                     "TD_Root_ClientType_Unknown_%1");
    return table;
}

const NameTable<TD_Root_Decision> &decisionTable()
{
    static const NameTable<TD_Root_Decision> table({{TD_Root_Decision_Reject, "Reject"},
                                                    {TD_Root_Decision_Accept, "Accept"},
                                                    {TD_Root_Decision_Wait, "Wait"}},
                                                   "TD_Root_Decision_Unknown_%1");
    return table;
}

const NameTable<TD_Root_SessionState> &sessionStateTable()
{
    static const NameTable<TD_Root_SessionState> table({{TD_Root_SessionState_Inactive, "Inactive"},
                                                        {TD_Root_SessionState_Active, "Active"}},
                                                       "TD_Root_SessionState_Unknown_%1");
    return table;
}

} // namespace

QString toString(const TD_NumericType &type)
{
    return numericTypeTable().toString(type);
}

QString toString(const TD_Root_ClientType &type)
{
    return clientTypeTable().toString(type);
}

QString toString(const TD_Root_Decision &decision)
{
    return decisionTable().toString(decision);
}

QString toString(const TD_Root_SessionState &state)
{
    return sessionStateTable().toString(state);
}

template <>
std::optional<TD_NumericType> fromString<TD_NumericType>(const QString &text)
{
    return numericTypeTable().fromString(text);
}

template <>
std::optional<TD_Root_ClientType> fromString<TD_Root_ClientType>(const QString &text)
{
    return clientTypeTable().fromString(text);
}

template <>
std::optional<TD_Root_Decision> fromString<TD_Root_Decision>(const QString &text)
{
    return decisionTable().fromString(text);
}

template <>
std::optional<TD_Root_SessionState> fromString<TD_Root_SessionState>(const QString &text)
{
    return sessionStateTable().fromString(text);
}

// ---- BCD versions ----

std::optional<QVersionNumber> versionFromBcd(quint32 version)
{
    uint8_t major = 0;
    uint8_t minor = 0;
    uint16_t build = 0;
    if (TD_decodeBcdMajor(version, &major) != TD_ErrorCode_Success
        || TD_decodeBcdMinor(version, &minor) != TD_ErrorCode_Success
        || TD_decodeBcdBuild(version, &build) != TD_ErrorCode_Success)
        return std::nullopt;
    return QVersionNumber({int(major), int(minor), int(build)});
}

QString bcdVersionToString(quint32 version)
{
    if (const auto decoded = versionFromBcd(version))
        return decoded->toString();
    return QStringLiteral("Invalid{0x%1}").arg(version, 8, 16, QLatin1Char('0'));
}

} // namespace Tandem
