// Hub feature end to end: against the emulated dongle's hub module (state,
// node info, node connections), and against the scripted device for odd
// replies, the SendFrame parameters and every notification.

#include "protocol/common/FeatureStacks.h"

#include "protocol/features/HubFeature.h"

using namespace TandemTest;
using Tandem::HubInfo;
using Tandem::NodeInfo;

namespace {

// Every hub signal as one line, in arrival order.
class HubSignals : public QObject
{
public:
    explicit HubSignals(Tandem::HubFeature *hub)
    {
        using Tandem::HubFeature;
        connect(hub, &HubFeature::hubStateChanged, this,
                [this](TD_Hub_HubState state) { add(QStringLiteral("hubStateChanged %1").arg(int(state))); });
        connect(hub, &HubFeature::nodeConnected, this, [this](TD_Hub_NodeId node, const NodeInfo &info) {
            add(QStringLiteral("nodeConnected %1 %2").arg(node).arg(printed(info)));
        });
        connect(hub, &HubFeature::nodeDisconnected, this,
                [this](TD_Hub_NodeId node) { add(QStringLiteral("nodeDisconnected %1").arg(node)); });
        connect(hub, &HubFeature::nodeStateChanged, this, [this](TD_Hub_NodeId node, TD_Hub_NodeState state) {
            add(QStringLiteral("nodeStateChanged %1 %2").arg(node).arg(int(state)));
        });
        connect(hub, &HubFeature::frameReceived, this, [this](TD_Hub_NodeId node, const QByteArray &frame) {
            add(QStringLiteral("frameReceived %1 \"%2\"").arg(node).arg(QString::fromLatin1(frame.toHex())));
        });
        connect(hub, &HubFeature::reset, this, [this] { add(QStringLiteral("reset")); });
    }

    bool waitForCount(qsizetype count) { return waitUntil([&] { return lines.size() >= count; }); }

    QStringList lines;

private:
    void add(const QString &line) { lines.append(line); }
};

} // namespace

class TestHubFeature : public QObject
{
    Q_OBJECT

private slots:
    void emulatedDongle();
    void nodeLimits();
    void replies_data();
    void replies();
    void sendFrameParameters();
    void notifications_data();
    void notifications();
};

void TestHubFeature::emulatedDongle()
{
    EmulatedStack stack(Tandem::EmulatedDevices::hub(), &Tandem::EmulatedDevices::hubNodes());
    QVERIFY(stack.opened);
    Tandem::HubFeature *hub = stack.facade->hubFeature();
    QCOMPARE(outcome(hub->getState()), QStringLiteral("HubInfo{Operational; nodes: QList(1, 2)}"));
    QCOMPARE(resultOf(hub->getNodeInfo(2)), (NodeInfo {TD_Hub_NodeState_Active, TD_Hub_NodeProtocol_Tandem, 54}));
    QTest::ignoreMessage(QtWarningMsg, "Cannot get node 9 info");
    QCOMPARE(failedStatus(hub->getNodeInfo(9)), std::optional<TD_Status>(TD_Status_InvalidState));

    HubSignals events(hub);
    stack.emulation()->emulateNodeConnectionChange(2, 0);
    QVERIFY(events.waitForCount(1));
    QCOMPARE(outcome(hub->getState()), QStringLiteral("HubInfo{Operational; nodes: QList(1)}"));
    stack.emulation()->emulateNodeConnectionChange(2, 1);
    QVERIFY(events.waitForCount(2));
    QCOMPARE(events.lines, (QStringList {"nodeDisconnected 2", "nodeConnected 2 NodeInfo{Active;Tandem; mtu:54}"}));
}

void TestHubFeature::nodeLimits()
{
    // Frames of 61 bytes either way leave 54 for a node's frame.
    ScriptedStack stack(61);
    QCOMPARE(stack.facade->hubFeature()->maxNodeFrameOut(), quint16(54));
    QCOMPARE(stack.facade->hubFeature()->maxNodeFrameIn(), quint16(54));
}

void TestHubFeature::replies_data()
{
    QTest::addColumn<bool>("nodeInfo");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");

    QTest::newRow("state with two nodes") << false << hex("00020103") << "HubInfo{Operational; nodes: QList(1, 3)}";
    QTest::newRow("overflow without nodes") << false << hex("0100") << "HubInfo{Overflow; nodes: QList()}";
    QTest::newRow("bytes after the nodes") << false << hex("000105ffff") << "HubInfo{Operational; nodes: QList(5)}";
    QTest::newRow("unknown hub state") << false << hex("0200")
                                       << "HubInfo{TD_Hub_HubState_Unknown_2; nodes: QList()}";
    QTest::newRow("three announced, two present") << false << hex("00030102") << "InvalidPacketSize{}";
    QTest::newRow("state without count") << false << hex("00") << "InvalidPacketSize{}";
    QTest::newRow("node info") << true << hex("01013600") << "NodeInfo{Active;Tandem; mtu:54}";
    QTest::newRow("node info of unknown values") << true << hex("0907ffff")
                                                 << "NodeInfo{TD_Hub_NodeState_Unknown_9;"
                                                    "TD_Hub_NodeProtocol_Unknown_7; mtu:65535}";
    QTest::newRow("node info of three bytes") << true << hex("010136") << "InvalidPacketSize{}";
}

void TestHubFeature::replies()
{
    QFETCH(bool, nodeInfo);
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    Tandem::HubFeature *hub = stack.facade->hubFeature();
    QCOMPARE(nodeInfo ? outcome(hub->getNodeInfo(4)) : outcome(hub->getState()), result);
    QCOMPARE(stack.lastParams().toHex(), nodeInfo ? QByteArray("04") : QByteArray());
}

void TestHubFeature::sendFrameParameters()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.hub"}, true);
    Tandem::HubFeature *hub = stack.facade->hubFeature();
    stack.answer(hex("ff"));
    QVERIFY(succeeds(hub->sendFrame(2, QByteArray())));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("02"));
    stack.answer(QByteArray());
    QVERIFY(succeeds(hub->sendFrame(2, hex("000102"))));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("02000102"));
    QVERIFY(log.lines().contains("tandem.hub: Request SendFrame. NodeId: 2 Frame payload: \"000102\""));
    stack.answer(TD_Status_InvalidState);
    QCOMPARE(failedStatus(hub->sendFrame(9, hex("00"))), std::optional<TD_Status>(TD_Status_InvalidState));
}

void TestHubFeature::notifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QString>("warning");

    QTest::newRow("hub state") << 1 << hex("01") << "hubStateChanged 1" << QString();
    QTest::newRow("node connected") << 2 << hex("0301013600") << "nodeConnected 3 NodeInfo{Active;Tandem; mtu:54}"
                                    << QString();
    QTest::newRow("node connected, unknown state") << 2 << hex("0309013600")
                                                   << "nodeConnected 3 NodeInfo{TD_Hub_NodeState_Unknown_9;Tandem; "
                                                      "mtu:54}"
                                                   << QString();
    QTest::newRow("node connected of three bytes") << 2 << hex("030101") << QString()
                                                   << "tandem.hub: Notification \"NodeConnected\" parsing failed: "
                                                      "InvalidPacketSize{}";
    QTest::newRow("node disconnected") << 3 << hex("03") << "nodeDisconnected 3" << QString();
    QTest::newRow("node state kept as sent") << 4 << hex("0407") << "nodeStateChanged 4 7" << QString();
    QTest::newRow("frame") << 5 << hex("07000102") << "frameReceived 7 \"000102\"" << QString();
    QTest::newRow("empty frame") << 5 << hex("07") << "frameReceived 7 \"\"" << QString();
    QTest::newRow("frame without node") << 5 << QByteArray() << QString()
                                        << "tandem.hub: Notification \"FrameReceived\" parsing failed: "
                                           "InvalidPacketSize{}";
    QTest::newRow("reset with bytes") << 6 << hex("0102") << "reset" << QString();
    QTest::newRow("id 7") << 7 << hex("01") << QString() << "tandem.hub: Invalid notification id 7";
}

void TestHubFeature::notifications()
{
    QFETCH(int, id);
    QFETCH(QByteArray, params);
    QFETCH(QString, emitted);
    QFETCH(QString, warning);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.hub"});
    HubSignals events(stack.facade->hubFeature());
    stack.notify(TD_FeatureId_Hub, TD_CommandId(id), params);
    stack.notify(TD_FeatureId_Hub, 3, hex("09")); // marks the end
    QVERIFY(events.waitForCount(emitted.isEmpty() ? 1 : 2));
    QStringList expected;
    if (!emitted.isEmpty())
        expected.append(emitted);
    expected.append("nodeDisconnected 9");
    QCOMPARE(events.lines, expected);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
}

QTEST_GUILESS_MAIN(TestHubFeature)
#include "tst_hubfeature.moc"
