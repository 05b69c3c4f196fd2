// Hub transport adapter: a node's frames as the hub's SendFrame and
// FrameReceived, routed by node id; a whole node session through an emulated
// hub; and a node transport that outlives its hub.

#include "protocol/common/FeatureStacks.h"

#include "protocol/features/BatteryFeature.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/features/HubFeature.h"
#include "protocol/features/HubTransportAdapter.h"
#include "protocol/features/KeyboardFeature.h"
#include "protocol/features/MouseFeature.h"

using namespace TandemTest;
using Tandem::HubTransportAdapter;
using Tandem::Transport;

namespace {

using Frames = Recorder<QByteArray>;

std::unique_ptr<Frames> framesOf(HubTransportAdapter *adapter)
{
    return std::make_unique<Frames>(adapter, &Transport::frameReceived);
}

template <typename T>
QString outcomeText(QFuture<T> future)
{
    return waitFor(future) ? TandemTest::failureText(future) : QStringLiteral("pending");
}

QStringList hexList(const Frames &frames)
{
    QStringList result;
    for (const auto &call : frames.calls)
        result.append(QString::fromLatin1(std::get<0>(call).toHex()));
    return result;
}

} // namespace

class TestHubTransportAdapter : public QObject
{
    Q_OBJECT

private slots:
    void frameSizes_data();
    void frameSizes();
    void writeFrameBecomesSendFrame();
    void framesReachOnlyTheirNode();
    void writeFrameDoesNotWaitForTheHub();
    void keepsForwardingAfterDisconnectAndReset();
    void nodeSessionThroughEmulatedHub();
    void writesFailOnceTheHubIsGone();
    void destroyedWhileFramesArrive();
    void removedByItsOwnFrameSlot();
};

void TestHubTransportAdapter::frameSizes_data()
{
    QTest::addColumn<int>("requestedOut");
    QTest::addColumn<int>("requestedIn");
    QTest::addColumn<int>("out");
    QTest::addColumn<int>("in");

    QTest::newRow("the hub's limits") << 54 << 54 << 54 << 54;
    QTest::newRow("capped by the hub, or smaller") << 100 << 20 << 54 << 20;
}

void TestHubTransportAdapter::frameSizes()
{
    QFETCH(int, requestedOut);
    QFETCH(int, requestedIn);
    QFETCH(int, out);
    QFETCH(int, in);

    ScriptedStack hub(61);
    HubTransportAdapter adapter(hub.facade->hubFeature(), 1, quint16(requestedOut), quint16(requestedIn));
    QCOMPARE(int(adapter.outgoingFrameSize()), out);
    QCOMPARE(int(adapter.incomingFrameSize()), in);
    QCOMPARE(int(adapter.nodeId()), 1);
}

void TestHubTransportAdapter::writeFrameBecomesSendFrame()
{
    ScriptedStack hub; // answers nothing
    QVERIFY(hub.opened);
    HubTransportAdapter adapter(hub.facade->hubFeature(), 2, 54, 54);
    QCOMPARE(adapter.writeFrame(hex("000500020103")), Transport::Ok);
    QVERIFY(waitUntil([&] { return !hub.device->requests(TD_FeatureId_Hub, 3).isEmpty(); }));
    QCOMPARE(hub.device->requests(TD_FeatureId_Hub, 3).first().params.toHex(), QByteArray("02000500020103"));
}

void TestHubTransportAdapter::framesReachOnlyTheirNode()
{
    ScriptedStack hub;
    QVERIFY(hub.opened);
    HubTransportAdapter node1(hub.facade->hubFeature(), 1, 54, 54);
    HubTransportAdapter node2(hub.facade->hubFeature(), 2, 54, 54);
    const auto frames1 = framesOf(&node1);
    const auto frames2 = framesOf(&node2);
    hub.notify(TD_FeatureId_Hub, 5, hex("02aabb"));
    hub.notify(TD_FeatureId_Hub, 5, hex("09cc"));
    hub.notify(TD_FeatureId_Hub, 5, hex("02"));
    hub.notify(TD_FeatureId_Hub, 5, hex("01dd"));
    QVERIFY(frames1->waitForCount(1));
    QCOMPARE(hexList(*frames1), QStringList {"dd"});
    QCOMPARE(hexList(*frames2), (QStringList {"aabb", ""}));
}

void TestHubTransportAdapter::writeFrameDoesNotWaitForTheHub()
{
    ScriptedStack hub;
    QVERIFY(hub.opened);
    HubTransportAdapter adapter(hub.facade->hubFeature(), 2, 54, 54);
    Tandem::HubFeature *hubFeature = hub.facade->hubFeature();
    LogCapture adapterLog({"tandem.adapter"});
    // Six lost frames make the hub's transport unusable: its requests then
    // fail at once, and the node is told nothing of it.
    hub.device->setWritesFail(true);
    QCOMPARE(outcomeText(hubFeature->sendFrame(2, QByteArray(300, '\0'))), QStringLiteral("InvalidTransport{}"));
    const auto refused = hubFeature->sendFrame(2, hex("00"));
    QVERIFY(refused.isFinished());
    QCOMPARE(TandemTest::failureText(refused), QStringLiteral("InvalidTransport{}"));
    QCOMPARE(adapter.writeFrame(hex("000500020103")), Transport::Ok);
}

void TestHubTransportAdapter::keepsForwardingAfterDisconnectAndReset()
{
    ScriptedStack hub;
    QVERIFY(hub.opened);
    HubTransportAdapter adapter(hub.facade->hubFeature(), 2, 54, 54);
    const auto frames = framesOf(&adapter);
    hub.notify(TD_FeatureId_Hub, 3, hex("02"));
    hub.notify(TD_FeatureId_Hub, 6, QByteArray());
    hub.notify(TD_FeatureId_Hub, 5, hex("02ee"));
    QVERIFY(frames->waitForCount(1));
    QCOMPARE(hexList(*frames), QStringList {"ee"});
    QCOMPARE(adapter.writeFrame(hex("0001")), Transport::Ok);
    QVERIFY(waitUntil([&] { return !hub.device->requests(TD_FeatureId_Hub, 3).isEmpty(); }));
}

// A node's whole stack over the emulated dongle: session, requests, the
// node's notifications, and a disconnect that ends the session.
void TestHubTransportAdapter::nodeSessionThroughEmulatedHub()
{
    EmulatedStack hub(Tandem::EmulatedDevices::hub(), &Tandem::EmulatedDevices::hubNodes());
    QVERIFY(hub.opened);
    Tandem::HubFeature *hubFeature = hub.facade->hubFeature();
    Tandem::FacadeConfig nodeConfig;
    nodeConfig.defaultRequestTimeoutMs = 300;

    auto mouseLink = std::make_shared<HubTransportAdapter>(hubFeature, 2, hubFeature->maxNodeFrameOut(),
                                                          hubFeature->maxNodeFrameIn());
    auto keyboardLink = std::make_shared<HubTransportAdapter>(hubFeature, 1, hubFeature->maxNodeFrameOut(),
                                                             hubFeature->maxNodeFrameIn());
    QVERIFY(hub.emulation()->node(2));
    QVERIFY(!hub.emulation()->node(9));
    {
        Tandem::TandemFacade mouse(mouseLink, nodeConfig);
        Tandem::TandemFacade keyboard(keyboardLink, nodeConfig);
        const auto opened = mouse.rootFeature()->openSession(7, TD_Root_ClientType_Dunmore);
        QVERIFY(succeeds(opened));
        QCOMPARE(int(mouse.rootFeature()->sessionId()), 1);
        QVERIFY(succeeds(keyboard.rootFeature()->openSession(8, TD_Root_ClientType_Dunmore)));

        // Each node answers for itself.
        QCOMPARE(resultOf(mouse.deviceInfoFeature()->getDeviceInfo()).modelId, quint16(0x2001));
        QCOMPARE(resultOf(keyboard.deviceInfoFeature()->getDeviceInfo()).modelId, quint16(0x1001));
        QCOMPARE(outcome(keyboard.keyboardFeature()->getLayout()), QStringLiteral("KeyboardLayout{ISO;DE}"));
        QCOMPARE(resultOf(mouse.mouseFeature()->getConfig()).ClickSpeed, quint8(64));

        // The node's own notifications, raised by a request and by a device event.
        Recorder<TD_SessionId, Tandem::MouseDPIConfig> dpi(mouse.mouseFeature(),
                                                           &Tandem::MouseFeature::dpiConfigChanged);
        Recorder<Tandem::BatteryStatus> battery(mouse.batteryFeature(), &Tandem::BatteryFeature::statusChanged);
        // A DPI list longer than one node frame.
        Tandem::MouseDPIConfig levels;
        for (quint16 value = 1; value <= 30; ++value)
            levels.append({quint16(value * 100), TD_Mouse_DPIFlags_Enabled});
        QVERIFY(succeeds(mouse.mouseFeature()->setDPIConfig(levels)));
        hub.emulation()->node(2)->emulateBatteryStatusChange(30, TD_Battery_ChargingState_Charging);
        QVERIFY(dpi.waitForCount(1));
        QVERIFY(battery.waitForCount(1));
        QCOMPARE(std::get<1>(dpi.calls[0]), levels);
        QCOMPARE(std::get<0>(battery.calls[0]), (Tandem::BatteryStatus {30, TD_Battery_ChargingState_Charging}));

        // Disconnected: the hub refuses the node's frames and the request times out.
        Recorder<TD_Hub_NodeId> disconnected(hubFeature, &Tandem::HubFeature::nodeDisconnected);
        Recorder<TD_Hub_NodeId, Tandem::NodeInfo> connected(hubFeature, &Tandem::HubFeature::nodeConnected);
        hub.emulation()->emulateNodeConnectionChange(2, 0);
        QVERIFY(disconnected.waitForCount(1));
        QCOMPARE(std::get<0>(disconnected.calls[0]), TD_Hub_NodeId(2));
        QTest::ignoreMessage(QtWarningMsg, "Send frame failed. Invalid node id 2");
        QVERIFY(TandemTest::failureText(mouse.mouseFeature()->getConfig()).startsWith("RequestTimeout{"));

        // Reconnected, the node knows the old session no more.
        hub.emulation()->emulateNodeConnectionChange(2, 1);
        QVERIFY(connected.waitForCount(1));
        QCOMPARE(failedStatus(mouse.mouseFeature()->getConfig()), std::optional<TD_Status>(TD_Status_InvalidSessionId));
        // The other node was not touched.
        QCOMPARE(resultOf(keyboard.keyboardFeature()->getConfig()).flags, quint8(0));
    }
}

// The node stack holds the adapter; the hub may go first. Its writes then
// fail instead of reaching a destroyed hub feature.
void TestHubTransportAdapter::writesFailOnceTheHubIsGone()
{
    LogCapture log({"tandem.hub_transport", "tandem.adapter"});
    auto hub = std::make_unique<ScriptedStack>();
    QVERIFY(hub->opened);
    auto adapter = std::make_shared<HubTransportAdapter>(hub->facade->hubFeature(), 2, 54, 54);
    QCOMPARE(adapter->writeFrame(hex("0001")), Transport::Ok);
    hub.reset();
    QCOMPARE(adapter->writeFrame(hex("0001")), Transport::Failed);
    QCOMPARE(log.warnings().filter("tandem.hub_transport"),
             QStringList {"tandem.hub_transport: Send frame failed. The hub of node 2 is gone"});

    // A node stack on it ends its request instead of waiting on a dead hub.
    Tandem::FacadeConfig config;
    config.defaultRequestTimeoutMs = 100;
    Tandem::TandemFacade node(adapter, config);
    QVERIFY(TandemTest::failureText(node.rootFeature()->openSession(1, TD_Root_ClientType_Dunmore))
                .startsWith("RequestTimeout{"));
}

// The adapter goes on another thread than the one frames arrive on.
void TestHubTransportAdapter::destroyedWhileFramesArrive()
{
    ScriptedStack hub;
    QVERIFY(hub.opened);
    Recorder<TD_Hub_NodeId, QByteArray> seenByHub(hub.facade->hubFeature(), &Tandem::HubFeature::frameReceived);
    for (int round = 0; round < 30; ++round) {
        auto adapter = std::make_unique<HubTransportAdapter>(hub.facade->hubFeature(), 1, 54, 54);
        for (int frame = 0; frame < 10; ++frame)
            hub.notify(TD_FeatureId_Hub, 5, hex("0100010203"));
        QCoreApplication::processEvents();
        adapter.reset();
    }
    QVERIFY(seenByHub.waitForCount(300));
}

// A slot connected directly to frameReceived removes the adapter, on the
// hub's adapter thread that delivers the frame: no deadlock, and the frames
// behind it go nowhere.
void TestHubTransportAdapter::removedByItsOwnFrameSlot()
{
    ScriptedStack hub;
    QVERIFY(hub.opened);
    Recorder<TD_Hub_NodeId, QByteArray> seenByHub(hub.facade->hubFeature(), &Tandem::HubFeature::frameReceived);
    std::mutex lock;
    auto *adapter = new HubTransportAdapter(hub.facade->hubFeature(), 1, 54, 54);
    QByteArray delivered;
    int deliveries = 0;
    connect(adapter, &Transport::frameReceived, adapter,
            [&](const QByteArray &frame) {
                std::lock_guard guard(lock);
                ++deliveries;
                delivered = frame;
                delete adapter;
                adapter = nullptr;
            },
            Qt::DirectConnection);
    hub.notify(TD_FeatureId_Hub, 5, hex("01aa"));
    hub.notify(TD_FeatureId_Hub, 5, hex("01bb"));
    QVERIFY(seenByHub.waitForCount(2));
    std::lock_guard guard(lock);
    QCOMPARE(deliveries, 1);
    QCOMPARE(delivered.toHex(), QByteArray("aa"));
    QVERIFY(!adapter);
}

QTEST_GUILESS_MAIN(TestHubTransportAdapter)
#include "tst_hubtransportadapter.moc"
