// Battery, factory reset and hub adapters on the twins of the shipped models,
// through factory, adapter, feature, emulation transport and emulator.

#include "EmulatedDeviceStack.h"
#include "common/LogCapture.h"
#include "devices/adapters/TandemBatteryFeature.h"
#include "devices/adapters/TandemFactoryResetFeature.h"
#include "devices/adapters/TandemHubFeature.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/BatteryFeature.h"

#include <QSignalSpy>
#include <QTest>

using DeviceManifest::FeatureId;
using DeviceProtocol::Battery::ChargingState;
using Status = DeviceProtocol::IProtocol::Status;
using TestSupport::waitUntil;

namespace {

const char *const EmulatorLog = "tandem.emulation_transport";

int countOf(const QStringList &lines, const QString &text)
{
    return int(std::count_if(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.endsWith(text); }));
}

} // namespace

class TandemStatusAdaptersTest : public QObject
{
    Q_OBJECT

private slots:
    void batteryInitialReading();
    void batteryNotifications_data();
    void batteryNotifications();
    void batteryNotificationBeforeReply();
    void batteryOutOfRangeValues();

    void factoryResetSendsSerial();

    void hubNodeTable_data();
    void hubNodeTable();
    void hubAsksOnlyNewNodes();
    void hubPollsUntilANodeAppears();
    void hubRunsAreSingleFlight();
    void hubNodeTableEntries();
};

void TandemStatusAdaptersTest::batteryInitialReading()
{
    EmulatedDeviceStack stack("falcon-arc");
    stack.device()->emulateBatteryStatusChange(80, 1);
    QVERIFY(stack.open());
    QCOMPARE(stack.protocol->status(), Status::Ok);
    auto battery = stack.feature<TandemBatteryFeature>(FeatureId::Battery);
    QVERIFY(battery);
    QCOMPARE(battery->metaObject()->className(), "TandemBatteryFeature");
    QCOMPARE(battery->batteryLevel(), 80);
    QCOMPARE(battery->chargingState(), ChargingState::Charging);
}

void TandemStatusAdaptersTest::batteryNotifications_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("levelSignals");
    QTest::addColumn<QList<int>>("stateSignals");

    // The twin starts at 50 and NotCharging.
    QTest::newRow("level only") << 80 << 0 << QList<int>{80} << QList<int>{};
    QTest::newRow("state only") << 50 << 1 << QList<int>{} << QList<int>{1};
    QTest::newRow("both") << 20 << 3 << QList<int>{20} << QList<int>{3};
    QTest::newRow("full") << 100 << 2 << QList<int>{100} << QList<int>{2};
}

void TandemStatusAdaptersTest::batteryNotifications()
{
    QFETCH(int, level);
    QFETCH(int, state);
    QFETCH(QList<int>, levelSignals);
    QFETCH(QList<int>, stateSignals);

    EmulatedDeviceStack stack("falcon-arc");
    QVERIFY(stack.open());
    auto battery = stack.feature<TandemBatteryFeature>(FeatureId::Battery);
    QVERIFY(battery);
    QSignalSpy levels(battery.get(), &DeviceProtocol::IBattery::batteryLevelChanged);
    QSignalSpy states(battery.get(), &DeviceProtocol::IBattery::chargingStateChanged);

    stack.device()->emulateBatteryStatusChange(quint8(level), quint8(state));
    QVERIFY(waitUntil([&] { return battery->batteryLevel() == level && int(battery->chargingState()) == state; }));
    stack.settle();
    QList<int> gotLevels, gotStates;
    for (const auto &args : std::as_const(levels))
        gotLevels.append(args.at(0).toInt());
    for (const auto &args : std::as_const(states))
        gotStates.append(int(args.at(0).value<ChargingState>()));
    QCOMPARE(gotLevels, levelSignals);
    QCOMPARE(gotStates, stateSignals);
}

void TandemStatusAdaptersTest::batteryNotificationBeforeReply()
{
    EmulatedDeviceStack stack("falcon-arc");
    QVERIFY(EmulatedDeviceStack::settle(stack.protocol->init()));
    auto battery = std::make_shared<TandemBatteryFeature>(stack.protocol);
    const auto reading = battery->init();
    // A notification handled while the reply (50, NotCharging) is on its way.
    emit stack.protocol->facade()->batteryFeature()->statusChanged({70, TD_Battery_ChargingState_Charging});
    QVERIFY(EmulatedDeviceStack::settle(reading));
    QVERIFY(!reading.isCanceled());
    QCOMPARE(battery->batteryLevel(), 70);
    QCOMPARE(battery->chargingState(), ChargingState::Charging);
}

void TandemStatusAdaptersTest::batteryOutOfRangeValues()
{
    // Values the twin refuses to produce, as a device could send them.
    EmulatedDeviceStack stack("falcon-arc");
    QVERIFY(stack.open());
    auto battery = stack.feature<TandemBatteryFeature>(FeatureId::Battery);
    QSignalSpy states(battery.get(), &DeviceProtocol::IBattery::chargingStateChanged);
    LogCapture log("tandem_protocol.battery_helpers");
    Tandem::BatteryFeature *feature = stack.protocol->facade()->batteryFeature();
    emit feature->statusChanged({255, TD_Battery_ChargingState(7)});
    emit feature->statusChanged({255, TD_Battery_ChargingState(7)});
    QCOMPARE(battery->batteryLevel(), 255);
    QCOMPARE(battery->chargingState(), ChargingState::ChargingError);
    QCOMPARE(states.count(), 1);
    QCOMPARE(log.warnings().count(), 2);
    QVERIFY(log.warnings().first().contains(QLatin1String("Cannot match ChargingState for 7")));
}

void TandemStatusAdaptersTest::factoryResetSendsSerial()
{
    EmulatedDeviceStack stack("kestrel");
    QVERIFY(stack.open());
    auto reset = stack.feature<TandemFactoryResetFeature>(FeatureId::FactoryReset);
    QVERIFY(reset);
    LogCapture log({QString::fromLatin1(EmulatorLog)}, true);
    reset->factoryReset();
    reset->factoryReset();
    // The twin refuses any serial number but its own.
    QVERIFY(waitUntil([&] { return countOf(log.messages(), QStringLiteral("Factory reset")) == 2; }));
    QVERIFY(log.warnings().isEmpty());
}

void TandemStatusAdaptersTest::hubNodeTable_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<int>>("nodes");
    QTest::newRow("Falcon dongle") << "falcon-dongle" << QList<int>{1};
    QTest::newRow("Eyrie hub") << "eyrie-hub" << QList<int>{1, 2, 3};
}

void TandemStatusAdaptersTest::hubNodeTable()
{
    QFETCH(QString, model);
    QFETCH(QList<int>, nodes);

    LogCapture log({QStringLiteral("tandem_protocol.hub"), QString::fromLatin1(EmulatorLog)}, true);
    EmulatedDeviceStack stack(qPrintable(model));
    QVERIFY(stack.open());
    QCOMPARE(stack.protocol->status(), Status::Ok);
    auto hub = stack.feature<TandemHubFeature>(FeatureId::Hub);
    QVERIFY(hub);
    QCOMPARE(hub->state(), DeviceProtocol::Hub::HubState::Operational);
    QList<int> got;
    for (TD_Hub_NodeId id : hub->nodesInfo().keys())
        got.append(id);
    std::sort(got.begin(), got.end());
    QCOMPARE(got, nodes);
    for (const Tandem::NodeInfo &info : hub->nodesInfo())
        QCOMPARE(info.protocol, TD_Hub_NodeProtocol_Tandem);
    // Nodes known at start end the polling before it begins.
    QCOMPARE(countOf(log.messages(), QStringLiteral("Stop node polling")), 1);
    QCOMPARE(countOf(log.messages(), QStringLiteral("Start node polling")), 0);
    QCOMPARE(countOf(log.messages(), QStringLiteral("Get hub state")), 1);
}

void TandemStatusAdaptersTest::hubAsksOnlyNewNodes()
{
    EmulatedDeviceStack stack("eyrie-hub");
    QVERIFY(stack.open());
    auto hub = stack.feature<TandemHubFeature>(FeatureId::Hub);
    QSignalSpy changed(hub.get(), &TandemHubFeature::nodesInfoChanged);
    LogCapture log({QString::fromLatin1(EmulatorLog)}, true);

    stack.device()->emulateNodeConnectionChange(2, 0);
    QVERIFY(waitUntil([&] { return changed.count() == 1; }));
    QVERIFY(!hub->nodesInfo().contains(2));
    QCOMPARE(hub->nodesInfo().size(), 2);

    stack.device()->emulateNodeConnectionChange(2, 1);
    QVERIFY(waitUntil([&] { return changed.count() == 2; }));
    QCOMPARE(hub->nodesInfo().size(), 3);
    stack.settle();
    // Nodes 1 and 3 were known throughout: only node 2 is asked, once.
    QCOMPARE(countOf(log.messages(), QStringLiteral("Get node 2 info")), 1);
    QCOMPARE(countOf(log.messages(), QStringLiteral("Get node 1 info")), 0);
    QCOMPARE(countOf(log.messages(), QStringLiteral("Get node 3 info")), 0);
}

void TandemStatusAdaptersTest::hubPollsUntilANodeAppears()
{
    LogCapture log({QStringLiteral("tandem_protocol.hub"), QString::fromLatin1(EmulatorLog)}, true);
    EmulatedDeviceStack stack("eyrie-hub");
    for (quint8 node = 1; node <= 3; ++node)
        stack.device()->emulateNodeConnectionChange(node, 0);
    QVERIFY(stack.open());
    auto hub = stack.feature<TandemHubFeature>(FeatureId::Hub);
    QVERIFY(hub->nodesInfo().isEmpty());
    QCOMPARE(countOf(log.messages(), QStringLiteral("Start node polling 500ms")), 1);
    // Polling re-reads the hub state only.
    QVERIFY(waitUntil([&] { return countOf(log.messages(), QStringLiteral("Get hub state")) >= 3; }));
    QVERIFY(log.messages().filter(QStringLiteral("Get node ")).isEmpty());

    QSignalSpy changed(hub.get(), &TandemHubFeature::nodesInfoChanged);
    stack.device()->emulateNodeConnectionChange(3, 1);
    QVERIFY(waitUntil([&] { return changed.count() == 1; }));
    QCOMPARE(hub->nodesInfo().keys(), QList<TD_Hub_NodeId>{3});
    QCOMPARE(countOf(log.messages(), QStringLiteral("Stop node polling")), 1);
    const int reads = countOf(log.messages(), QStringLiteral("Get hub state"));
    // The polling timer went with the polling: no read is under way or to come.
    stack.settle();
    QCOMPARE(countOf(log.messages(), QStringLiteral("Get hub state")), reads);
}

void TandemStatusAdaptersTest::hubRunsAreSingleFlight()
{
    EmulatedDeviceStack stack("eyrie-hub");
    QVERIFY(stack.open());
    auto hub = stack.feature<TandemHubFeature>(FeatureId::Hub);
    // The opening run has read all three nodes and ended: it must not take
    // part in the count below.
    QVERIFY(waitUntil([&] { return hub->nodesInfo().size() == 3; }));
    QSignalSpy changed(hub.get(), &TandemHubFeature::nodesInfoChanged);
    LogCapture log({QString::fromLatin1(EmulatorLog)}, true);

    // Three notifications in one delivery: one run, then one more for what
    // came during it; the last state the hub reports wins. Sent one by one,
    // a fast run could end between them and a third run would be right.
    {
        const Tandem::TandemEmulationTransport::DeliveryHold together(*stack.transport);
        stack.device()->emulateNodeConnectionChange(1, 0);
        stack.device()->emulateNodeConnectionChange(2, 0);
        stack.device()->emulateNodeConnectionChange(3, 0);
    }
    // All three reach this thread before any answer to the run they start,
    // however slow the run: else the first run could end between them.
    stack.transport->waitForDelivery();
    QMetaObject::invokeMethod(stack.protocol->facade()->lockedAdapter().get(), [] {}, Qt::BlockingQueuedConnection);
    {
        const Tandem::TandemEmulationTransport::DeliveryHold answersLater(*stack.transport);
        QCoreApplication::processEvents();
    }
    QVERIFY(waitUntil([&] { return hub->nodesInfo().isEmpty(); }));
    stack.settle();
    QVERIFY(hub->nodesInfo().isEmpty());
    QCOMPARE(countOf(log.messages(), QStringLiteral("Get hub state")), 2);
    QVERIFY(changed.count() >= 1);
}

void TandemStatusAdaptersTest::hubNodeTableEntries()
{
    EmulatedDeviceStack stack("falcon-dongle");
    QVERIFY(stack.open());
    auto hub = stack.feature<TandemHubFeature>(FeatureId::Hub);
    QSignalSpy nodes(hub.get(), &DeviceProtocol::IHub::nodesChanged);
    hub->registerNode(1, stack.protocol);
    QCOMPARE(hub->nodes().value(1), DeviceProtocol::IProtocolPtr(stack.protocol));
    hub->unregisterNode(1);
    QVERIFY(hub->nodes().isEmpty());
    QCOMPARE(nodes.count(), 2);
}

QTEST_GUILESS_MAIN(TandemStatusAdaptersTest)
#include "tst_tandemstatusadapters.moc"
