// Display unit feature: info, target configurations and notifications
// against the emulated unit and the scripted device, the availability of
// targets for any mask a device reports, and the exact request bytes. The
// whole-slot transfers are in tst_mediatransfers.

#include "MediaBench.h"

using namespace MediaBench;
using Tandem::DisplayUnitConfig;
using Tandem::DisplayUnitInfo;

class TestDisplayUnitFeature : public QObject
{
    Q_OBJECT

private slots:
    void emulatedUnit();
    void info_data();
    void info();
    void targetAvailability_data();
    void targetAvailability();
    void requestBytes();
    void notifications_data();
    void notifications();
    void progressPercent();
};

void TestDisplayUnitFeature::emulatedUnit()
{
    EmulatedStack stack(mediaKeyboard());
    QVERIFY(stack.opened);
    Tandem::DisplayUnitFeature *unit = stack.facade->displayUnitFeature();
    const DisplayUnitInfo info = resultOf(unit->getInfo());
    QCOMPARE(printed(info), QStringLiteral("DisplayUnitInfo{total:2;target:3;03}"));
    QVERIFY(info.isTargetAvailable(1));
    QVERIFY(!info.isTargetAvailable(2));

    QCOMPARE(resultOf(unit->getTargetConfig(0)),
             (DisplayUnitConfig {480, 480, TD_DisplayUnit_Orientation_Normal, 100, 0}));
    QCOMPARE(outcome(unit->getTargetConfig(2)), QStringLiteral("InvalidStatusException{InvalidParameter}"));

    Recorder<TD_SessionId, TD_DisplayUnit_Index, DisplayUnitConfig> configs(
            unit, &Tandem::DisplayUnitFeature::targetConfigChanged);
    Recorder<TD_SessionId, TD_DisplayUnit_Slot> mediaSlots(unit, &Tandem::DisplayUnitFeature::mediaDataChanged);
    const DisplayUnitConfig rotated {240, 320, TD_DisplayUnit_Orientation_Rotated90, 5, 1};
    QVERIFY(succeeds(unit->setTargetConfig(1, rotated)));
    QVERIFY(succeeds(unit->setTargetConfig(1, rotated))); // unchanged: no notification
    QCOMPARE(resultOf(unit->getTargetConfig(1)), rotated);
    QVERIFY(succeeds(unit->setMediaData(TestSlot, 0, headerBytes(9))));
    QVERIFY(mediaSlots.waitForCount(1));
    QCOMPARE(mediaSlots.calls[0], std::make_tuple(stack.sessionId(), TestSlot));
    QCOMPARE(configs.calls, (QList {std::make_tuple(stack.sessionId(), TD_DisplayUnit_Index(1), rotated)}));
    QCOMPARE(resultOf(unit->getMediaData(TestSlot, 0, 9)), headerBytes(9));
}

void TestDisplayUnitFeature::info_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("warning");

    QTest::newRow("two targets") << hex("030202") << "DisplayUnitInfo{total:3;target:2;02}" << QString();
    QTest::newRow("nine targets, one mask byte")
            << hex("0109ff") << "DisplayUnitInfo{total:1;target:9;}"
            << "tandem.display_unit: Invalid availability mask size: 1Expected size: 2";
    QTest::newRow("no targets") << hex("0500") << "DisplayUnitInfo{total:5;target:0;}" << QString();
    QTest::newRow("one byte") << hex("03") << "InvalidPacketSize{}" << QString();
}

void TestDisplayUnitFeature::info()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);
    QFETCH(QString, warning);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.display_unit"});
    stack.answer(reply);
    QCOMPARE(outcome(stack.facade->displayUnitFeature()->getInfo()), result);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
}

// The count and the mask are the device's: no value of them may end the
// process; a target they do not describe is not available.
void TestDisplayUnitFeature::targetAvailability_data()
{
    QTest::addColumn<int>("targets");
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("available");

    QTest::newRow("bit 1 of byte 0") << 2 << hex("02") << 1 << true;
    QTest::newRow("bit 0 of byte 0 clear") << 2 << hex("02") << 0 << false;
    QTest::newRow("bit 0 of byte 1") << 9 << hex("0001") << 8 << true;
    QTest::newRow("mask dropped as too short") << 9 << QByteArray() << 8 << false;
    QTest::newRow("index beyond the count") << 2 << hex("ff") << 2 << false;
    QTest::newRow("no targets") << 0 << QByteArray() << 0 << false;
    QTest::newRow("last of 255") << 255 << QByteArray(32, char(0x80)) << 254 << false;
    QTest::newRow("one before the last of 255") << 255 << QByteArray(32, char(0x40)) << 254 << true;
}

void TestDisplayUnitFeature::targetAvailability()
{
    QFETCH(int, targets);
    QFETCH(QByteArray, mask);
    QFETCH(int, index);
    QFETCH(bool, available);

    LogCapture log({"tandem.display_unit"});
    DisplayUnitInfo info;
    info.targetsCount = quint8(targets);
    info.availabilityMask = mask;
    QCOMPARE(info.isTargetAvailable(TD_DisplayUnit_Index(index)), available);
}

void TestDisplayUnitFeature::requestBytes()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    Tandem::DisplayUnitFeature *unit = stack.facade->displayUnitFeature();

    stack.answer(hex("ee"));
    QVERIFY(succeeds(unit->setTargetConfig(1, {240, 320, TD_DisplayUnit_Orientation_Rotated90, 5, 6})));
    QCOMPARE(int(stack.device->lastRequest().commandId), 3);
    QCOMPARE(stack.lastParams().toHex(), QByteArray("01f0004001010506"));

    stack.answer(QByteArray(100, 'x'));
    QCOMPARE(resultOf(unit->getMediaData(2, 9, 100)).size(), 100);
    QCOMPARE(int(stack.device->lastRequest().commandId), 4);
    QCOMPARE(stack.lastParams().toHex(), QByteArray("020900000064000000"));

    stack.answer(QByteArray(99, 'x'));
    QCOMPARE(outcome(unit->getMediaData(2, 9, 100)), QStringLiteral("InvalidPacketSize{}"));

    stack.answer(QByteArray());
    QVERIFY(succeeds(unit->setMediaData(0, 0, hex("aabb"))));
    QCOMPARE(int(stack.device->lastRequest().commandId), 5);
    QCOMPARE(stack.lastParams().toHex(), QByteArray("0000000000aabb"));

    stack.answer(hex("f0004001000000"));
    QCOMPARE(resultOf(unit->getTargetConfig(7)), (DisplayUnitConfig {240, 320, TD_DisplayUnit_Orientation_Normal, 0, 0}));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("07"));
    stack.answer(hex("f00040010000"));
    QCOMPARE(outcome(unit->getTargetConfig(7)), QStringLiteral("InvalidPacketSize{}"));
}

void TestDisplayUnitFeature::notifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QString>("warning");

    QTest::newRow("info changed") << 1 << hex("030202") << "info DisplayUnitInfo{total:3;target:2;02}" << QString();
    QTest::newRow("target config changed") << 2 << hex("0100f000400100000000") << "config 1 0 DisplayUnitConfig{240;320}"
                                           << QString();
    QTest::newRow("target config changed of one byte")
            << 2 << hex("01") << QString()
            << "tandem.display_unit: Notification \"TargetConfigChanged\" parsing failed: InvalidPacketSize{}";
    QTest::newRow("media data changed") << 3 << hex("0401") << "media 4 1" << QString();
    QTest::newRow("unknown id") << 9 << hex("0401") << QString() << "tandem.display_unit: Invalid notification id 9";
}

void TestDisplayUnitFeature::notifications()
{
    QFETCH(int, id);
    QFETCH(QByteArray, params);
    QFETCH(QString, emitted);
    QFETCH(QString, warning);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.display_unit"});
    QStringList seen;
    QObject receiver;
    Tandem::DisplayUnitFeature *unit = stack.facade->displayUnitFeature();
    QObject::connect(unit, &Tandem::DisplayUnitFeature::infoChanged, &receiver,
                     [&](DisplayUnitInfo info) { seen.append(QStringLiteral("info ") + printed(info)); });
    QObject::connect(unit, &Tandem::DisplayUnitFeature::targetConfigChanged, &receiver,
                     [&](TD_SessionId session, TD_DisplayUnit_Index index, DisplayUnitConfig config) {
                         seen.append(QStringLiteral("config %1 %2 %3").arg(session).arg(index).arg(printed(config)));
                     });
    QObject::connect(unit, &Tandem::DisplayUnitFeature::mediaDataChanged, &receiver,
                     [&](TD_SessionId session, TD_DisplayUnit_Slot slot) {
                         seen.append(QStringLiteral("media %1 %2").arg(session).arg(slot));
                     });
    stack.notify(TD_FeatureId_DisplayUnit, TD_CommandId(id), params);
    stack.notify(TD_FeatureId_DisplayUnit, 3, hex("0900")); // marks the end
    QVERIFY(waitUntil([&] { return seen.size() == (emitted.isEmpty() ? 1 : 2); }));
    QStringList expected;
    if (!emitted.isEmpty())
        expected.append(emitted);
    expected.append("media 9 0");
    QCOMPARE(seen, expected);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
}

// Sizes beyond 42 MB would overflow a 32-bit product.
void TestDisplayUnitFeature::progressPercent()
{
    QCOMPARE(Tandem::DisplayUnitProgress::percent(45'000'000, 50'000'000), 90);
    QCOMPARE(Tandem::DisplayUnitProgress::percent(0xFFFFFFFFu, 0xFFFFFFFFu), 100);
    QCOMPARE(Tandem::DisplayUnitProgress::percent(0, 0), 0);
    QCOMPARE(Tandem::DisplayUnitProgress::percent(49, 100), 49);
}

QTEST_GUILESS_MAIN(TestDisplayUnitFeature)
#include "tst_displayunitfeature.moc"
