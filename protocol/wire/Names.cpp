#include "protocol/wire/Names.h"

#include "foundation/Logging.h"

#include "protocol/wire/FrameCore.h"

#include <QHash>
#include <QList>

#include <initializer_list>
#include <utility>

NV_STATIC_LOGGING_CATEGORY(lcNames, "tandem.names")

namespace Tandem {

namespace {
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
        {1, "OpenSession"},
        {2, "CloseSession"},
        {3, "KeepAlive"},
        {4, "GetSupportedFeatures"},
        {5, "GetTandemVersion"},
        {6, "GetActiveSessionInfo"},
        {7, "RequestStateChange"},
        {8, "SendStateChangeDecision"}
    }, "TD_CommandId_Root_Unknown_%1");
}

QString rootNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "SessionStateChanged"},
        {2, "ActiveSessionChanged"},
        {3, "StateChangeRequested"},
        {4, "StateChangeDecision"}
    }, "TD_NotificationId_Root_Unknown_%1");
}

QString dfuCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "Sync"},
        {2, "Transfer"},
        {3, "WriteData"},
        {4, "Validate"},
        {5, "Ready"},
        {6, "Commit"},
        {7, "Abort"}
    }, "TD_CommandId_DFU_Unknown_%1");
}

QString dfuNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "ErrorOccurred"},
        {2, "DataRequest"},
        {3, "TransferComplete"},
        {4, "ValidationComplete"},
        {5, "ReadyComplete"},
        {6, "CommitComplete"},
        {7, "Aborted"},
        {8, "ResumePointChanged"}
    }, "TD_NotificationId_DFU_Unknown_%1");
}

QString deviceInfoCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetDeviceInfo"},
        {2, "GetSerialNumber"},
        {3, "SetSerialNumber"},
        {4, "ResetSerialNumber"},
        {5, "FactoryReset"}
    }, "TD_CommandId_DeviceInfo_Unknown_%1");
}

QString deviceInfoNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "DeviceInfoChanged"}
    }, "TD_NotificationId_DeviceInfo_Unknown_%1");
}

QString storageCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetStorageInfo"},
        {2, "WriteUserData"},
        {3, "ReadUserData"}
    }, "TD_CommandId_Storage_Unknown_%1");
}

QString storageNotificationName(TD_CommandId id)
{
    return pick(id, {}, "TD_NotificationId_Storage_Unknown_%1");
}

QString hubCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetState"},
        {2, "GetNodeInfo"},
        {3, "SendFrame"}
    }, "TD_CommandId_Hub_Unknown_%1");
}

QString hubNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "HubStateChanged"},
        {2, "NodeConnected"},
        {3, "NodeDisconnected"},
        {4, "NodeStateChanged"},
        {5, "FrameReceived"},
        {6, "Reset"}
    }, "TD_NotificationId_Hub_Unknown_%1");
}

QString usbDeviceCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetPollingRate"},
        {2, "SetPollingRate"}
    }, "TD_CommandId_UsbDevice_Unknown_%1");
}

QString usbDeviceNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "PollingRateChanged"}
    }, "TD_NotificationId_UsbDevice_Unknown_%1");
}

QString keyboardCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetLayout"},
        {2, "GetConfig"},
        {3, "SetConfig"},
        {4, "GetState"},
        {5, "SetState"}
    }, "TD_CommandId_Keyboard_Unknown_%1");
}

QString keyboardNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "ConfigChanged"},
        {2, "StateChanged"}
    }, "TD_NotificationId_Keyboard_Unknown_%1");
}

QString mouseCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetConfig"},
        {2, "SetConfig"},
        {3, "GetDPIConfig"},
        {4, "SetDPIConfig"}
    }, "TD_CommandId_Mouse_Unknown_%1");
}

QString mouseNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "ConfigChanged"},
        {2, "DPIConfigChanged"}
    }, "TD_NotificationId_Mouse_Unknown_%1");
}

QString batteryCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetStatus"}
    }, "TD_CommandId_Battery_Unknown_%1");
}

QString batteryNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "StatusChanged"}
    }, "TD_NotificationId_Battery_Unknown_%1");
}

QString pairingCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetState"},
        {2, "StartPairing"},
        {3, "StopPairing"}
    }, "TD_CommandId_Pairing_Unknown_%1");
}

QString pairingNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "StateChanged"}
    }, "TD_NotificationId_Pairing_Unknown_%1");
}

QString lightingsCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetLightingMode"},
        {2, "SetLightingMode"},
        {3, "GetLayersLayout"},
        {4, "SetLayersLayout"},
        {5, "GetLayerConfig"},
        {6, "SetLayerConfig"},
        {7, "GetLayerMask"},
        {8, "SetLayerMask"},
        {9, "GetLayerName"},
        {10, "SetLayerName"},
        {11, "GetPlaybackState"},
        {12, "SetPlaybackState"},
        {13, "PerformRealtimeUpdates"}
    }, "TD_CommandId_Lightings_Unknown_%1");
}

QString lightingsNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "LightingModeChanged"},
        {2, "LayersLayoutChanged"},
        {3, "LayerConfigChanged"},
        {4, "LayerMaskChanged"},
        {5, "LayerNameChanged"},
        {6, "PlaybackStateChanged"}
    }, "TD_NotificationId_Lightings_Unknown_%1");
}

QString bindingsCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetBindings"},
        {2, "SetBinding"},
        {3, "ClearBinding"},
        {4, "GetConfig"},
        {5, "SetConfig"},
        {6, "GetBinding"}
    }, "TD_CommandId_Bindings_Unknown_%1");
}

QString bindingsNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "BindingsChanged"},
        {2, "ActionFired"},
        {3, "ConfigChanged"}
    }, "TD_NotificationId_Bindings_Unknown_%1");
}

QString macrosCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetMacros"},
        {2, "SetMacros"},
        {3, "GetMacroConfig"},
        {4, "SetMacroConfig"},
        {5, "GetMacroEvents"},
        {6, "SetMacroEvents"},
        {7, "GetMacroName"},
        {8, "SetMacroName"},
        {9, "StartRecording"},
        {10, "StopRecording"},
        {11, "AbortPlayback"}
    }, "TD_CommandId_Macros_Unknown_%1");
}

QString macrosNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "MacrosChanged"},
        {2, "MacroConfigChanged"},
        {3, "MacroEventsChanged"},
        {4, "MacroNameChanged"},
        {5, "InputEvent"}
    }, "TD_NotificationId_Macros_Unknown_%1");
}

QString numpadCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetState"},
        {2, "SetImage"},
        {3, "GetImage"},
        {240, "SetEmulatedState"}
    }, "TD_CommandId_Numpad_Unknown_%1");
}

QString numpadNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "StateChanged"},
        {2, "ImageChanged"}
    }, "TD_NotificationId_Numpad_Unknown_%1");
}

QString mediaDockCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetState"},
        {2, "GetConfig"},
        {3, "SetConfig"},
        {4, "GetDateTime"},
        {5, "SetDateTime"},
        {6, "GetImage"},
        {7, "SetImage"},
        {8, "GetProfileInfo"},
        {9, "SetProfileInfo"},
        {10, "GetPlaybackInfo"},
        {11, "SetPlaybackInfo"},
        {240, "SetEmulatedState"}
    }, "TD_CommandId_MediaDock_Unknown_%1");
}

QString mediaDockNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "StateChanged"},
        {2, "ConfigChanged"},
        {3, "DateTimeChanged"},
        {4, "ImageChanged"},
        {5, "ProfileInfoChanged"},
        {6, "PlaybackInfoChanged"}
    }, "TD_NotificationId_MediaDock_Unknown_%1");
}

QString sensorsCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetInfo"},
        {2, "GetSensorInfo"},
        {3, "GetSensorValue"},
        {4, "GetSensorConfig"},
        {5, "SetSensorConfig"}
    }, "TD_CommandId_Sensors_Unknown_%1");
}

QString sensorsNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "InfoChanged"},
        {2, "SensorValueChanged"},
        {3, "SensorConfigChanged"}
    }, "TD_NotificationId_Sensors_Unknown_%1");
}

QString controlsCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetInfo"},
        {2, "GetControlInfo"},
        {3, "GetControlValue"},
        {4, "SetControlValue"},
        {5, "GetControlConfig"},
        {6, "SetControlConfig"},
        {7, "GetControlCurve"},
        {8, "SetControlCurve"},
        {9, "GetControlPID"},
        {10, "SetControlPID"}
    }, "TD_CommandId_Controls_Unknown_%1");
}

QString controlsNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "InfoChanged"},
        {2, "ControlValueChanged"},
        {3, "ControlConfigChanged"},
        {4, "ControlCurveChanged"},
        {5, "ControlPIDChanged"}
    }, "TD_NotificationId_Controls_Unknown_%1");
}

QString argbDeviceCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetInfo"},
        {2, "GetChannelConfig"},
        {3, "SetChannelConfig"},
        {4, "GetChannelMode"},
        {5, "SetChannelMode"},
        {6, "GetChannelEffect"},
        {7, "SetChannelEffect"},
        {8, "PerformColorUpdates"}
    }, "TD_CommandId_ArgbDevice_Unknown_%1");
}

QString argbDeviceNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "InfoChanged"},
        {2, "ChannelConfigChanged"},
        {3, "ChannelModeChanged"},
        {4, "ChannelEffectChanged"}
    }, "TD_NotificationId_ArgbDevice_Unknown_%1");
}

QString displayUnitCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetInfo"},
        {2, "GetTargetConfig"},
        {3, "SetTargetConfig"},
        {4, "GetMediaData"},
        {5, "SetMediaData"}
    }, "TD_CommandId_DisplayUnit_Unknown_%1");
}

QString displayUnitNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "InfoChanged"},
        {2, "TargetConfigChanged"},
        {3, "MediaDataChanged"}
    }, "TD_NotificationId_DisplayUnit_Unknown_%1");
}

QString keyValueStorageCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetEntries"},
        {2, "GetEntry"},
        {3, "GetKey"},
        {4, "GetValue"},
        {5, "SetValue"},
        {6, "DeleteEntry"}
    }, "TD_CommandId_KeyValueStorage_Unknown_%1");
}

QString keyValueStorageNotificationName(TD_CommandId id)
{
    return pick(id, {
        {1, "EntryCreated"},
        {2, "ValueChanged"},
        {3, "EntryDeleted"}
    }, "TD_NotificationId_KeyValueStorage_Unknown_%1");
}

QString oneCordDeviceCommandName(TD_CommandId id)
{
    return pick(id, {
        {1, "GetInfo"}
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
