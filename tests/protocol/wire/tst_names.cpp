#include "protocol/wire/Names.h"

#include <QTest>

#include <functional>

namespace {

struct FeatureRow
{
    int id;
    const char *name;
    const char *shortName;
    const char *commands;      // "1 OpenSession, 2 CloseSession, ..."
    const char *notifications; // may be empty
};

// Every feature with its commands and notifications.
const FeatureRow kFeatures[] = {
    {1, "Root", "Root",
     "1 OpenSession, 2 CloseSession, 3 KeepAlive, 4 GetSupportedFeatures, 5 GetTandemVersion, 6 GetActiveSessionInfo, "
     "7 RequestStateChange, 8 SendStateChangeDecision",
     "1 SessionStateChanged, 2 ActiveSessionChanged, 3 StateChangeRequested, 4 StateChangeDecision"},
    {2, "DFU", "DFU", "1 Sync, 2 Transfer, 3 WriteData, 4 Validate, 5 Ready, 6 Commit, 7 Abort",
     "1 ErrorOccurred, 2 DataRequest, 3 TransferComplete, 4 ValidationComplete, 5 ReadyComplete, 6 CommitComplete, "
     "7 Aborted, 8 ResumePointChanged"},
    {3, "DeviceInfo", "DeviceInfo",
     "1 GetDeviceInfo, 2 GetSerialNumber, 3 SetSerialNumber, 4 ResetSerialNumber, 5 FactoryReset",
     "1 DeviceInfoChanged"},
    {4, "Storage", "Storage", "1 GetStorageInfo, 2 WriteUserData, 3 ReadUserData", ""},
    {5, "Hub", "Hub", "1 GetState, 2 GetNodeInfo, 3 SendFrame",
     "1 HubStateChanged, 2 NodeConnected, 3 NodeDisconnected, 4 NodeStateChanged, 5 FrameReceived, 6 Reset"},
    {6, "UsbDevice", "UsbDevice", "1 GetPollingRate, 2 SetPollingRate", "1 PollingRateChanged"},
    {7, "Keyboard", "Keyboard", "1 GetLayout, 2 GetConfig, 3 SetConfig, 4 GetState, 5 SetState",
     "1 ConfigChanged, 2 StateChanged"},
    {8, "Mouse", "Mouse", "1 GetConfig, 2 SetConfig, 3 GetDPIConfig, 4 SetDPIConfig",
     "1 ConfigChanged, 2 DPIConfigChanged"},
    {9, "Battery", "Battery", "1 GetStatus", "1 StatusChanged"},
    {10, "Pairing", "Pairing", "1 GetState, 2 StartPairing, 3 StopPairing", "1 StateChanged"},
    {16, "Lightings", "Lightings",
     "1 GetLightingMode, 2 SetLightingMode, 3 GetLayersLayout, 4 SetLayersLayout, 5 GetLayerConfig, "
     "6 SetLayerConfig, 7 GetLayerMask, 8 SetLayerMask, 9 GetLayerName, 10 SetLayerName, 11 GetPlaybackState, "
     "12 SetPlaybackState, 13 PerformRealtimeUpdates",
     "1 LightingModeChanged, 2 LayersLayoutChanged, 3 LayerConfigChanged, 4 LayerMaskChanged, 5 LayerNameChanged, "
     "6 PlaybackStateChanged"},
    {17, "Bindings", "Bindings",
     "1 GetBindings, 2 SetBinding, 3 ClearBinding, 4 GetConfig, 5 SetConfig, 6 GetBinding",
     "1 BindingsChanged, 2 ActionFired, 3 ConfigChanged"},
    {18, "Macros", "Macros",
     "1 GetMacros, 2 SetMacros, 3 GetMacroConfig, 4 SetMacroConfig, 5 GetMacroEvents, 6 SetMacroEvents, "
     "7 GetMacroName, 8 SetMacroName, 9 StartRecording, 10 StopRecording, 11 AbortPlayback",
     "1 MacrosChanged, 2 MacroConfigChanged, 3 MacroEventsChanged, 4 MacroNameChanged, 5 InputEvent"},
    {32, "NumpadModule", "Numpad", "1 GetState, 2 SetImage, 3 GetImage, 240 SetEmulatedState",
     "1 StateChanged, 2 ImageChanged"},
    {33, "MediaDockModule", "MediaDock",
     "1 GetState, 2 GetConfig, 3 SetConfig, 4 GetDateTime, 5 SetDateTime, 6 GetImage, 7 SetImage, "
     "8 GetProfileInfo, 9 SetProfileInfo, 10 GetPlaybackInfo, 11 SetPlaybackInfo, 240 SetEmulatedState",
     "1 StateChanged, 2 ConfigChanged, 3 DateTimeChanged, 4 ImageChanged, 5 ProfileInfoChanged, "
     "6 PlaybackInfoChanged"},
    {48, "Sensors", "Sensors",
     "1 GetInfo, 2 GetSensorInfo, 3 GetSensorValue, 4 GetSensorConfig, 5 SetSensorConfig",
     "1 InfoChanged, 2 SensorValueChanged, 3 SensorConfigChanged"},
    {49, "Controls", "Controls",
     "1 GetInfo, 2 GetControlInfo, 3 GetControlValue, 4 SetControlValue, 5 GetControlConfig, 6 SetControlConfig, "
     "7 GetControlCurve, 8 SetControlCurve, 9 GetControlPID, 10 SetControlPID",
     "1 InfoChanged, 2 ControlValueChanged, 3 ControlConfigChanged, 4 ControlCurveChanged, 5 ControlPIDChanged"},
    {50, "ArgbDevice", "ArgbDevice",
     "1 GetInfo, 2 GetChannelConfig, 3 SetChannelConfig, 4 GetChannelMode, 5 SetChannelMode, "
     "6 GetChannelEffect, 7 SetChannelEffect, 8 PerformColorUpdates",
     "1 InfoChanged, 2 ChannelConfigChanged, 3 ChannelModeChanged, 4 ChannelEffectChanged"},
    {51, "DisplayUnit", "DisplayUnit",
     "1 GetInfo, 2 GetTargetConfig, 3 SetTargetConfig, 4 GetMediaData, 5 SetMediaData",
     "1 InfoChanged, 2 TargetConfigChanged, 3 MediaDataChanged"},
    {52, "KeyValueStorage", "KeyValueStorage",
     "1 GetEntries, 2 GetEntry, 3 GetKey, 4 GetValue, 5 SetValue, 6 DeleteEntry",
     "1 EntryCreated, 2 ValueChanged, 3 EntryDeleted"},
    {53, "OneCordDevice", "OneCordDevice", "1 GetInfo", ""},
};

QList<QPair<int, QString>> parseList(const char *text)
{
    QList<QPair<int, QString>> rows;
    for (const QString &item : QString::fromLatin1(text).split(", ", Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(' ');
        rows.append({parts[0].toInt(), parts[1]});
    }
    return rows;
}

TD_FeatureId feature(int id)
{
    return TD_FeatureId(id);
}

} // namespace

class TestNames : public QObject
{
    Q_OBJECT

private slots:
    // One table for every name function: the text produced and the text expected.
    void names_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        auto row = [](const QString &tag, const QString &actual, const QString &expected) {
            QTest::newRow(qPrintable(tag)) << actual << expected;
        };

        QSet<int> defined;
        for (const FeatureRow &f : kFeatures) {
            defined.insert(f.id);
            row(QStringLiteral("feature %1").arg(f.id), Tandem::toString(feature(f.id)), f.name);
            int highestCommand = 0;
            for (const auto &[id, name] : parseList(f.commands)) {
                row(QStringLiteral("%1 command %2").arg(f.name).arg(id),
                    Tandem::commandName(feature(f.id), TD_CommandId(id)), name);
                highestCommand = std::max(highestCommand, id);
            }
            int highestNotification = 0;
            for (const auto &[id, name] : parseList(f.notifications)) {
                row(QStringLiteral("%1 notification %2").arg(f.name).arg(id),
                    Tandem::notificationName(feature(f.id), TD_CommandId(id)), name);
                highestNotification = std::max(highestNotification, id);
            }
            // Fallbacks: below the first id and just above the last one.
            for (int id : {0, highestCommand + 1}) {
                row(QStringLiteral("%1 command fallback %2").arg(f.name).arg(id),
                    Tandem::commandName(feature(f.id), TD_CommandId(id)),
                    QStringLiteral("TD_CommandId_%1_Unknown_%2").arg(f.shortName).arg(id));
            }
            for (int id : {0, highestNotification + 1}) {
                row(QStringLiteral("%1 notification fallback %2").arg(f.name).arg(id),
                    Tandem::notificationName(feature(f.id), TD_CommandId(id)),
                    QStringLiteral("TD_NotificationId_%1_Unknown_%2").arg(f.shortName).arg(id));
            }
        }
        for (int id = 0; id < 256; ++id) {
            if (defined.contains(id))
                continue;
            row(QStringLiteral("feature fallback %1").arg(id), Tandem::toString(feature(id)),
                QStringLiteral("TD_FeatureId_Unknown_%1").arg(id));
        }
        row("unknown feature command", Tandem::commandName(feature(99), 5), "UnknownFeature_99;UnknownCommand_5");
        row("unknown feature notification", Tandem::notificationName(feature(99), 5),
            "UnknownFeature_99;UnknownNotification_5");
        row("numpad command 4", Tandem::commandName(TD_FeatureId_NumpadModule, 4), "TD_CommandId_Numpad_Unknown_4");
        row("numpad command 240", Tandem::numpadCommandName(240), "SetEmulatedState");
        row("storage notification", Tandem::storageNotificationName(1), "TD_NotificationId_Storage_Unknown_1");
        row("root command 9", Tandem::rootCommandName(9), "TD_CommandId_Root_Unknown_9");
        row("root notification 0", Tandem::rootNotificationName(0), "TD_NotificationId_Root_Unknown_0");
        row("battery command 2", Tandem::batteryCommandName(2), "TD_CommandId_Battery_Unknown_2");
        row("mediaDock command 255", Tandem::mediaDockCommandName(255), "TD_CommandId_MediaDock_Unknown_255");

        const char *statuses[] = {"Success", "InvalidSessionId", "InvalidFeatureId", "InvalidCommandId",
                                  "InvalidRequestId", "InvalidParameter", "Timeout", "Busy", "NotAuthorized",
                                  "NotActive", "InvalidState", "InvalidSize", "InsufficientResources"};
        for (int i = 0; i < 13; ++i)
            row(QStringLiteral("status %1").arg(i), Tandem::toString(TD_Status(i)), statuses[i]);
        row("status 13", Tandem::toString(TD_Status(13)), "TD_Status_Unknown_13");
        row("status 255", Tandem::toString(TD_Status(255)), "TD_Status_Unknown_255");

        const char *errors[] = {"Success", "NoData", "InvalidFrameBuffer", "InvalidPayloadBuffer",
                                "InvalidPayloadLength", "InvalidCommandParametersBuffer", "InvalidChecksum",
                                "InvalidFrameSequence", "OutOfMemory", "InvalidBcdVersion"};
        for (int i = 0; i < 10; ++i)
            row(QStringLiteral("error %1").arg(i), Tandem::toString(TD_ErrorCode(i)), errors[i]);
        row("error 10", Tandem::toString(TD_ErrorCode(10)), "TD_ErrorCode_Unknown_10");

        const char *numeric[] = {"UInt8", "Int8", "UInt16", "Int16", "UInt32", "Int32", "UInt64",
                                 nullptr, "Float16", "Float32", "Float64"};
        for (int i = 0; i < 11; ++i) {
            row(QStringLiteral("numeric %1").arg(i), Tandem::toString(TD_NumericType(i)),
                numeric[i] ? QString::fromLatin1(numeric[i]) : QStringLiteral("TD_NumericType_Unknown_%1").arg(i));
        }
        row("numeric 11", Tandem::toString(TD_NumericType(11)), "TD_NumericType_Unknown_11");
        row("client 0", Tandem::toString(TD_Root_ClientType(0)), "Unspecified");
        row("client 1", Tandem::toString(TD_Root_ClientType(1)), "Dunmore");
        row("client 2", Tandem::toString(TD_Root_ClientType(2)), "Web");
        row("client 255", Tandem::toString(TD_Root_ClientType(255)), "TD_Root_ClientType_Unknown_255");
        row("decision 0", Tandem::toString(TD_Root_Decision(0)), "Reject");
        row("decision 1", Tandem::toString(TD_Root_Decision(1)), "Accept");
        row("decision 2", Tandem::toString(TD_Root_Decision(2)), "Wait");
        row("decision 3", Tandem::toString(TD_Root_Decision(3)), "TD_Root_Decision_Unknown_3");
        row("state 0", Tandem::toString(TD_Root_SessionState(0)), "Inactive");
        row("state 1", Tandem::toString(TD_Root_SessionState(1)), "Active");
        row("state 2", Tandem::toString(TD_Root_SessionState(2)), "TD_Root_SessionState_Unknown_2");

        row("bcd 1.2.304", Tandem::bcdVersionToString(0x01020304), "1.2.304");
        row("bcd 1.0.0", Tandem::bcdVersionToString(0x01000000), "1.0.0");
        row("bcd 99.99.9999", Tandem::bcdVersionToString(0x99999999), "99.99.9999");
        row("bcd invalid build", Tandem::bcdVersionToString(0x0102000A), "Invalid{0x0102000a}");
        row("bcd invalid major", Tandem::bcdVersionToString(0xA0000000), "Invalid{0xa0000000}");
        row("bcd invalid low nibble", Tandem::bcdVersionToString(0x0000001F), "Invalid{0x0000001f}");
    }

    void names()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void fromStringIsExact()
    {
        QCOMPARE(Tandem::fromString<TD_Root_SessionState>("Active"), std::optional(TD_Root_SessionState_Active));
        QCOMPARE(Tandem::fromString<TD_NumericType>("Float64"), std::optional(TD_NumericType_Float64));
        QCOMPARE(Tandem::fromString<TD_Root_ClientType>("Dunmore"), std::optional(TD_Root_ClientType_Dunmore));
        QCOMPARE(Tandem::fromString<TD_Root_Decision>("Wait"), std::optional(TD_Root_Decision_Wait));
        for (const char *text : {"active", " Active", "Active ", "", "TD_Root_SessionState_Unknown_2"})
            QVERIFY2(!Tandem::fromString<TD_Root_SessionState>(QString::fromLatin1(text)), text);
        QVERIFY(!Tandem::fromString<TD_Root_Decision>("TD_Root_Decision_Unknown_3"));
        QVERIFY(!Tandem::fromString<TD_NumericType>("Int64")); // no row for 7
    }

    void versionFromBcd()
    {
        QCOMPARE(Tandem::versionFromBcd(0x01020304), std::optional(QVersionNumber(1, 2, 304)));
        QCOMPARE(Tandem::versionFromBcd(0x01000000)->segmentCount(), 3);
        QCOMPARE(Tandem::versionFromBcd(0x99999999), std::optional(QVersionNumber(99, 99, 9999)));
        for (quint32 bad : {0x0102000Au, 0x0A000000u, 0x00A00000u})
            QVERIFY(!Tandem::versionFromBcd(bad));
    }
};

QTEST_GUILESS_MAIN(TestNames)
#include "tst_names.moc"
