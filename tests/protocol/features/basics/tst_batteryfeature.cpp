// Battery feature end to end: against the emulated device's battery module,
// and against the scripted device for the replies the emulator never sends.

#include "protocol/common/FeatureStacks.h"

#include "protocol/features/BatteryFeature.h"

using namespace TandemTest;
using Tandem::BatteryStatus;

class TestBatteryFeature : public QObject
{
    Q_OBJECT

private slots:
    void statusOfEmulatedDevice();
    void statusChangesReachTheSignal();
    void replies_data();
    void replies();
    void errorStatus();
    void notifications_data();
    void notifications();
};

void TestBatteryFeature::statusOfEmulatedDevice()
{
    EmulatedStack stack;
    QVERIFY(stack.opened);
    QCOMPARE(outcome(stack.facade->batteryFeature()->getStatus()),
             QStringLiteral("BatteryStatus(BatteryLevel: 50, ChargingState: NotCharging)"));
}

void TestBatteryFeature::statusChangesReachTheSignal()
{
    EmulatedStack stack;
    QVERIFY(stack.opened);
    Recorder<BatteryStatus> changes(stack.facade->batteryFeature(), &Tandem::BatteryFeature::statusChanged);

    stack.emulation()->emulateBatteryStatusChange(20, TD_Battery_ChargingState_Charging);
    // Refused by the device (level above 100) or equal to the stored one: nothing.
    QTest::ignoreMessage(QtWarningMsg, "emulateBatteryStatusChange failed. Wrong battery level: 101");
    stack.emulation()->emulateBatteryStatusChange(101, TD_Battery_ChargingState_Charging);
    stack.emulation()->emulateBatteryStatusChange(20, TD_Battery_ChargingState_Charging);
    stack.emulation()->emulateBatteryStatusChange(100, TD_Battery_ChargingState_FullyCharged);
    QVERIFY(changes.waitForCount(2));
    stack.settle();
    QCOMPARE(changes.calls.size(), 2);
    QCOMPARE(std::get<0>(changes.calls[0]), (BatteryStatus {20, TD_Battery_ChargingState_Charging}));
    QCOMPARE(std::get<0>(changes.calls[1]), (BatteryStatus {100, TD_Battery_ChargingState_FullyCharged}));
    QCOMPARE(resultOf(stack.facade->batteryFeature()->getStatus()),
             (BatteryStatus {100, TD_Battery_ChargingState_FullyCharged}));
}

void TestBatteryFeature::replies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");

    QTest::newRow("exact") << hex("5001") << "BatteryStatus(BatteryLevel: 80, ChargingState: Charging)";
    QTest::newRow("longer: the rest is ignored") << hex("5001ffffff")
                                                 << "BatteryStatus(BatteryLevel: 80, ChargingState: Charging)";
    QTest::newRow("unknown values pass") << hex("ff07")
                                         << "BatteryStatus(BatteryLevel: 255, ChargingState: "
                                            "TD_Battery_ChargingState_Unknown_7)";
    QTest::newRow("one byte") << hex("50") << "InvalidPacketSize{}";
    QTest::newRow("empty") << QByteArray() << "InvalidPacketSize{}";
}

void TestBatteryFeature::replies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    QCOMPARE(outcome(stack.facade->batteryFeature()->getStatus()), result);
    QCOMPARE(stack.lastParams(), QByteArray());
}

void TestBatteryFeature::errorStatus()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(TD_Status_InvalidState, hex("5001"));
    const auto status = stack.facade->batteryFeature()->getStatus();
    QCOMPARE(failedStatus(status), std::optional<TD_Status>(TD_Status_InvalidState));
    QCOMPARE(TandemTest::failureText(status), QStringLiteral("InvalidStatusException{InvalidState}"));
}

void TestBatteryFeature::notifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QString>("warning");

    QTest::newRow("status changed") << 1 << hex("5a0209")
                                    << "BatteryStatus(BatteryLevel: 90, ChargingState: FullyCharged)" << QString();
    QTest::newRow("unknown id") << 2 << hex("5a02") << QString() << "tandem.battery: Invalid notification id 2";
    QTest::newRow("one byte") << 1 << hex("5a") << QString()
                              << "tandem.battery: Notification \"StatusChanged\" parsing failed: InvalidPacketSize{}";
}

void TestBatteryFeature::notifications()
{
    QFETCH(int, id);
    QFETCH(QByteArray, params);
    QFETCH(QString, emitted);
    QFETCH(QString, warning);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.battery"});
    Recorder<BatteryStatus> changes(stack.facade->batteryFeature(), &Tandem::BatteryFeature::statusChanged);
    stack.notify(TD_FeatureId_Battery, TD_CommandId(id), params);
    // A notification of another feature is not this feature's.
    stack.notify(TD_FeatureId_Keyboard, 1, hex("0000"));
    // The last one marks the end.
    stack.notify(TD_FeatureId_Battery, 1, hex("0100"));
    QVERIFY(changes.waitForCount(emitted.isEmpty() ? 1 : 2));
    QStringList texts;
    for (const auto &call : changes.calls)
        texts.append(printed(std::get<0>(call)));
    QStringList expected;
    if (!emitted.isEmpty())
        expected.append(emitted);
    expected.append("BatteryStatus(BatteryLevel: 1, ChargingState: NotCharging)");
    QCOMPARE(texts, expected);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
}

QTEST_GUILESS_MAIN(TestBatteryFeature)
#include "tst_batteryfeature.moc"
