// Pairing feature end to end: against the emulated dongle's pairing module,
// and against the scripted device for odd replies and notifications.

#include "protocol/common/FeatureStacks.h"

#include "protocol/features/PairingFeature.h"

using namespace TandemTest;
using Tandem::PairingState;

class TestPairingFeature : public QObject
{
    Q_OBJECT

private slots:
    void emulatedDongle();
    void replies_data();
    void replies();
    void commandsSend();
    void notifications_data();
    void notifications();
};

// The dongle starts paired to its first node (the keyboard).
void TestPairingFeature::emulatedDongle()
{
    EmulatedStack stack(Tandem::EmulatedDevices::hub(), &Tandem::EmulatedDevices::hubNodes());
    QVERIFY(stack.opened);
    Tandem::PairingFeature *pairing = stack.facade->pairingFeature();
    const PairingState paired = resultOf(pairing->getState());
    QCOMPARE(paired, (PairingState {TD_Pairing_State_Paired, 0x1001, "KB00000000000001"}));
    QCOMPARE(printed(paired), QStringLiteral("PairingState{Paired;sn=\"KB00000000000001\"}"));

    Recorder<PairingState, TD_Pairing_StateChangeReason> changes(pairing, &Tandem::PairingFeature::stateChanged);
    QVERIFY(succeeds(pairing->startPairing(1)));
    QTest::ignoreMessage(QtWarningMsg, "Start pairing failed. Pairing already started");
    QCOMPARE(failedStatus(pairing->startPairing(1)), std::optional<TD_Status>(TD_Status_InvalidState));
    stack.emulation()->emulatePairingStateChange(TD_Pairing_StateChangeReason_Success, QStringLiteral("MS-42"));
    QVERIFY(changes.waitForCount(2));
    QCOMPARE(std::get<0>(changes.calls[0]), (PairingState {TD_Pairing_State_Pairing, 0x1001, QString()}));
    QCOMPARE(std::get<1>(changes.calls[0]), TD_Pairing_StateChangeReason_Request);
    QCOMPARE(std::get<0>(changes.calls[1]), (PairingState {TD_Pairing_State_Paired, 0x1001, "MS-42"}));
    QCOMPARE(std::get<1>(changes.calls[1]), TD_Pairing_StateChangeReason_Success);

    // Paired: nothing to stop.
    QTest::ignoreMessage(QtWarningMsg, "Stop pairing failed. Pairing not started");
    QCOMPARE(failedStatus(pairing->stopPairing()), std::optional<TD_Status>(TD_Status_InvalidState));
    QVERIFY(succeeds(pairing->startPairing(0)));
    QVERIFY(succeeds(pairing->stopPairing()));
    QVERIFY(changes.waitForCount(4));
    QCOMPARE(std::get<0>(changes.calls[3]), (PairingState {TD_Pairing_State_NotPaired, 0x1001, QString()}));
    QCOMPARE(std::get<1>(changes.calls[3]), TD_Pairing_StateChangeReason_Request);
}

void TestPairingFeature::replies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("productId");

    QTest::newRow("paired") << hex("02050003414243") << "PairingState{Paired;sn=\"ABC\"}" << 5;
    QTest::newRow("no serial number") << hex("00000000") << "PairingState{NotPaired}" << 0;
    QTest::newRow("bytes after the serial") << hex("0134120141ffff") << "PairingState{Pairing;sn=\"A\"}" << 0x1234;
    QTest::newRow("unknown state") << hex("07000000") << "PairingState{TD_Pairing_State_Unknown_7}" << 0;
    QTest::newRow("five announced, three present") << hex("02050005414243") << "InvalidPacketSize{}" << -1;
    QTest::newRow("no length byte") << hex("020500") << "InvalidPacketSize{}" << -1;
}

void TestPairingFeature::replies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);
    QFETCH(int, productId);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    const auto state = stack.facade->pairingFeature()->getState();
    QCOMPARE(outcome(state), result);
    if (productId >= 0)
        QCOMPARE(int(state.result().productId), productId);
}

void TestPairingFeature::commandsSend()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(hex("99"));
    QVERIFY(succeeds(stack.facade->pairingFeature()->startPairing(1)));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("01"));
    stack.answer(QByteArray());
    QVERIFY(succeeds(stack.facade->pairingFeature()->stopPairing()));
    QCOMPARE(stack.lastParams(), QByteArray());
    QCOMPARE(int(stack.device->lastRequest().commandId), 3);
}

void TestPairingFeature::notifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QString>("warning");

    QTest::newRow("pairing started") << 1 << hex("0101000000") << "PairingState{Pairing} Request" << QString();
    QTest::newRow("unknown reason passes") << 1 << hex("0702050003414243")
                                           << "PairingState{Paired;sn=\"ABC\"} TD_Pairing_StateChangeReason_Unknown_7"
                                           << QString();
    QTest::newRow("one byte") << 1 << hex("01") << QString()
                              << "tandem.pairing: Notification \"StateChanged\" parsing failed: InvalidPacketSize{}";
    QTest::newRow("unknown id") << 2 << hex("0101000000") << QString() << "tandem.pairing: Invalid notification id 2";
}

void TestPairingFeature::notifications()
{
    QFETCH(int, id);
    QFETCH(QByteArray, params);
    QFETCH(QString, emitted);
    QFETCH(QString, warning);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.pairing"}, true);
    Recorder<PairingState, TD_Pairing_StateChangeReason> changes(stack.facade->pairingFeature(),
                                                                 &Tandem::PairingFeature::stateChanged);
    stack.notify(TD_FeatureId_Pairing, TD_CommandId(id), params);
    stack.notify(TD_FeatureId_Pairing, 1, hex("0400000000")); // marks the end
    QVERIFY(changes.waitForCount(emitted.isEmpty() ? 1 : 2));
    QStringList seen;
    for (const auto &[state, reason] : changes.calls)
        seen.append(printed(state) + QLatin1Char(' ') + Tandem::toString(reason));
    QStringList expected;
    if (!emitted.isEmpty())
        expected.append(emitted);
    expected.append("PairingState{NotPaired} Failure");
    QCOMPARE(seen, expected);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
    // The change is logged with the record and the reason's name, unquoted.
    if (!emitted.isEmpty())
        QVERIFY(log.lines().contains("tandem.pairing: State changed: " + emitted));
}

QTEST_GUILESS_MAIN(TestPairingFeature)
#include "tst_pairingfeature.moc"
