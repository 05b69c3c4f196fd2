// Mouse feature end to end: against the emulated mouse's module, and against
// the scripted device for odd replies, the sent bytes and the notification
// layouts (with and without the session byte of DPIConfigChanged).

#include "protocol/common/FeatureStacks.h"

#include "protocol/features/MouseFeature.h"

using namespace TandemTest;
using Tandem::DPILevel;
using Tandem::MouseConfig;
using Tandem::MouseDPIConfig;

namespace {

// Sensitivity 50, angle snapping and motion sync, medium lift-off, click
// speed 40, response 4 ms, sleeps of 60 s and 600 s.
const MouseConfig kConfig = {50, TD_Mouse_Options(0x05), TD_Mouse_LiftOffDistance_Medium, 40, 4, 60, 600};
const char *const kConfigBytes = "3205012804 3c00 5802";

} // namespace

class TestMouseFeature : public QObject
{
    Q_OBJECT

private slots:
    void emulatedMouse();
    void replies_data();
    void replies();
    void sentBytes();
    void notifications_data();
    void notifications();
};

void TestMouseFeature::emulatedMouse()
{
    EmulatedStack stack(Tandem::EmulatedDevices::mouse());
    QVERIFY(stack.opened);
    Tandem::MouseFeature *mouse = stack.facade->mouseFeature();
    QCOMPARE(outcome(mouse->getConfig()),
             QStringLiteral("MouseConfig(Sensitivity: 50, Options: 0, LiftOffDistance: 0, ClickSpeed: 64, "
                            "ResponseTime: 2, SoftSleep: 60, DeepSleep: 300)"));
    QCOMPARE(outcome(mouse->getDPIConfig()),
             QStringLiteral("MouseDPIConfig(Levels: [{Value: 400, Flags: 3}, {Value: 800, Flags: 1}, {Value: 1200, "
                            "Flags: 1}, {Value: 2000, Flags: 1}, {Value: 30000, Flags: 1}, ])"));

    Recorder<TD_SessionId, MouseConfig> configs(mouse, &Tandem::MouseFeature::configChanged);
    Recorder<TD_SessionId, MouseDPIConfig> levels(mouse, &Tandem::MouseFeature::dpiConfigChanged);
    const MouseDPIConfig dpi = {{400, TD_Mouse_DPIFlags_Enabled},
                                {800, TD_Mouse_DPIFlags(TD_Mouse_DPIFlags_Enabled | TD_Mouse_DPIFlags_Selected)}};
    QVERIFY(succeeds(mouse->setConfig(kConfig)));
    QVERIFY(succeeds(mouse->setDPIConfig(dpi)));
    QVERIFY(configs.waitForCount(1));
    QVERIFY(levels.waitForCount(1));
    QCOMPARE(std::get<0>(configs.calls[0]), stack.sessionId());
    QCOMPARE(std::get<1>(configs.calls[0]), kConfig);
    QCOMPARE(std::get<0>(levels.calls[0]), stack.sessionId());
    QCOMPARE(std::get<1>(levels.calls[0]), dpi);
    QCOMPARE(resultOf(mouse->getConfig()), kConfig);
    QCOMPARE(resultOf(mouse->getDPIConfig()), dpi);

    // The device refuses a list without levels.
    QTest::ignoreMessage(QtWarningMsg, "Set DPI config failed. Invalid request size");
    QCOMPARE(failedStatus(mouse->setDPIConfig({})), std::optional<TD_Status>(TD_Status_InvalidSize));
    QCOMPARE(resultOf(mouse->getDPIConfig()), dpi);
}

void TestMouseFeature::replies_data()
{
    QTest::addColumn<bool>("dpi");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");

    const QString config = "MouseConfig(Sensitivity: 50, Options: 5, LiftOffDistance: 1, ClickSpeed: 40, "
                           "ResponseTime: 4, SoftSleep: 60, DeepSleep: 600)";
    QTest::newRow("config") << false << hex(kConfigBytes) << config;
    QTest::newRow("config of ten bytes") << false << (hex(kConfigBytes) + hex("ee")) << config;
    QTest::newRow("config of eight bytes") << false << hex(kConfigBytes).left(8) << "InvalidPacketSize{}";
    QTest::newRow("odd values pass") << false << hex("3285052804 3c005802")
                                     << "MouseConfig(Sensitivity: 50, Options: 133, LiftOffDistance: 5, ClickSpeed: "
                                        "40, ResponseTime: 4, SoftSleep: 60, DeepSleep: 600)";
    QTest::newRow("no level") << true << hex("00") << "MouseDPIConfig(Levels: [])";
    QTest::newRow("two levels") << true << hex("02900101200303")
                                << "MouseDPIConfig(Levels: [{Value: 400, Flags: 1}, {Value: 800, Flags: 3}, ])";
    QTest::newRow("two announced, one present") << true << hex("02900101") << "InvalidPacketSize{}";
    QTest::newRow("empty level list reply") << true << QByteArray() << "InvalidPacketSize{}";
}

void TestMouseFeature::replies()
{
    QFETCH(bool, dpi);
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    Tandem::MouseFeature *mouse = stack.facade->mouseFeature();
    QCOMPARE(dpi ? outcome(mouse->getDPIConfig()) : outcome(mouse->getConfig()), result);
}

void TestMouseFeature::sentBytes()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    Tandem::MouseFeature *mouse = stack.facade->mouseFeature();
    stack.answer(hex("0102"));
    QVERIFY(succeeds(mouse->setConfig(kConfig)));
    QCOMPARE(stack.lastParams().toHex(), hex(kConfigBytes).toHex());

    MouseConfig odd = kConfig;
    odd.Options = TD_Mouse_Options(0x80);
    odd.LiftOffDistance = TD_Mouse_LiftOffDistance(5);
    stack.answer(QByteArray());
    QVERIFY(succeeds(mouse->setConfig(odd)));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("3280052804 3c005802").replace(" ", ""));

    stack.answer(QByteArray());
    QVERIFY(succeeds(mouse->setDPIConfig({})));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("00"));
    stack.answer(QByteArray());
    QVERIFY(succeeds(mouse->setDPIConfig({{400, TD_Mouse_DPIFlags_Enabled}, {1600, TD_Mouse_DPIFlags(0x82)}})));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("02900101400682"));
}

void TestMouseFeature::notifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<bool>("withoutSessionByte"); // facade option 2
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QString>("warning");

    const QString config = "config 7 MouseConfig(Sensitivity: 50, Options: 5, LiftOffDistance: 1, ClickSpeed: 40, "
                           "ResponseTime: 4, SoftSleep: 60, DeepSleep: 600)";
    QTest::newRow("config changed") << 1 << (hex("07") + hex(kConfigBytes)) << false << config << QString();
    QTest::newRow("config changed: the option leaves its session byte") << 1 << (hex("07") + hex(kConfigBytes))
                                                                        << true << config << QString();
    QTest::newRow("config changed without session byte") << 1 << hex(kConfigBytes) << false << QString()
                                                         << "tandem.mouse: Notification \"ConfigChanged\" parsing "
                                                            "failed: InvalidPacketSize{}";
    QTest::newRow("DPI changed") << 2 << hex("0701900101") << false
                                 << "dpi 7 MouseDPIConfig(Levels: [{Value: 400, Flags: 1}, ])" << QString();
    QTest::newRow("DPI changed under the option") << 2 << hex("01900101") << true
                                                  << "dpi 0 MouseDPIConfig(Levels: [{Value: 400, Flags: 1}, ])"
                                                  << QString();
    QTest::newRow("unknown id") << 3 << hex("07") << false << QString() << "tandem.mouse: Invalid notification id 3";
}

void TestMouseFeature::notifications()
{
    QFETCH(int, id);
    QFETCH(QByteArray, params);
    QFETCH(bool, withoutSessionByte);
    QFETCH(QString, emitted);
    QFETCH(QString, warning);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    if (withoutSessionByte)
        stack.facade->setOptions(Tandem::MouseFeature::DpiNotificationWithoutSessionOption);
    LogCapture log({"tandem.mouse"});
    QStringList seen;
    QObject receiver;
    Tandem::MouseFeature *mouse = stack.facade->mouseFeature();
    QObject::connect(mouse, &Tandem::MouseFeature::configChanged, &receiver,
                     [&](TD_SessionId session, const MouseConfig &config) {
                         seen.append(QStringLiteral("config %1 %2").arg(session).arg(printed(config)));
                     });
    QObject::connect(mouse, &Tandem::MouseFeature::dpiConfigChanged, &receiver,
                     [&](TD_SessionId session, const MouseDPIConfig &levels) {
                         seen.append(QStringLiteral("dpi %1 %2").arg(session).arg(printed(levels)));
                     });
    stack.notify(TD_FeatureId_Mouse, TD_CommandId(id), params);
    stack.notify(TD_FeatureId_Mouse, 1, hex("09000000000000000000")); // marks the end
    QVERIFY(waitUntil([&] { return seen.size() == (emitted.isEmpty() ? 1 : 2); }));
    QStringList expected;
    if (!emitted.isEmpty())
        expected.append(emitted);
    expected.append("config 9 MouseConfig(Sensitivity: 0, Options: 0, LiftOffDistance: 0, ClickSpeed: 0, "
                    "ResponseTime: 0, SoftSleep: 0, DeepSleep: 0)");
    QCOMPARE(seen, expected);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
}

QTEST_GUILESS_MAIN(TestMouseFeature)
#include "tst_mousefeature.moc"
