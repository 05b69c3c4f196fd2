// Hub module of the emulated device and the emulated nodes behind it, driven
// with packets; node traffic is tunnelled through SendFrame and FrameReceived
// as bare frames, built and taken apart by a frame core of the test's own.

#include "protocol/common/EmulatorHarness.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QList<Note>)

namespace {

struct Packet
{
    TD_SessionId sessionId;
    uint8_t status;
    uint8_t requestId;
    uint8_t featureId;
    uint8_t commandId;
    QByteArray params;
};

// A hub with nodes 3 and 7; session 1 on the hub is open and active.
struct Hub
{
    Hub()
        : nodeA(basicsDescription())
        , nodeB(basicsDescription())
    {
        nodeA.modelId = 0x0A03;
        nodeA.serialNumber = "NODE3";
        nodeB.modelId = 0x0B07;
        nodeB.serialNumber = "NODE7";
        entries[0] = {3, 0, &nodeA};
        entries[1] = {7, 0, &nodeB};
        config = {entries, 2};
        harness = std::make_unique<EmulatorHarness>(basicsDescription(), &config);
        session = harness->open();
        inactiveSession = harness->open();
        harness->clear();
        host = TD_FrameCore_create(nullptr, 50, 4000, 54, 54, nullptr);
    }
    ~Hub() { TD_FrameCore_destroy(host); }

    Answer hub(uint8_t command, const QByteArray &params = {}, TD_SessionId from = 0)
    {
        return harness->request(from ? from : session, ++requestId, TD_FeatureId_Hub, command, params);
    }

    // Sends one packet to the node as frames; returns the SendFrame answers.
    QList<int> tunnel(uint8_t nodeId, TD_SessionId nodeSession, uint8_t requestIdOnNode, uint8_t feature,
                      uint8_t command, QByteArray params = {})
    {
        TD_Packet packet = {};
        packet.requestId = requestIdOnNode;
        packet.featureId = TD_FeatureId(feature);
        packet.commandId = command;
        packet.parameters = reinterpret_cast<uint8_t *>(params.data());
        packet.parametersLength = uint16_t(params.size());
        QList<int> statuses;
        if (TD_FrameCore_sendPacket(host, nodeSession, &packet) != TD_ErrorCode_Success)
            return statuses;
        uint8_t frame[54];
        for (;;) {
            TD_Buffer buffer = {frame, 54};
            if (TD_FrameCore_getOutgoingFrame(host, &buffer) != TD_ErrorCode_Success)
                break;
            QByteArray sendFrame(1, char(nodeId));
            sendFrame.append(reinterpret_cast<const char *>(frame), buffer.length);
            statuses.append(hub(TD_Hub_Command_SendFrame, sendFrame).status);
        }
        return statuses;
    }

    // The node's packets carried by the FrameReceived notifications so far,
    // from the hub's active session only.
    QList<Packet> received(uint8_t nodeId)
    {
        for (const Note &note : notes(*harness, TD_FeatureId_Hub)) {
            if (note.id != TD_Hub_Notification_FrameReceived || note.sessionId != session
                || uint8_t(note.payload.at(0)) != nodeId)
                continue;
            QByteArray frame = note.payload.mid(1);
            TD_Buffer buffer = {reinterpret_cast<uint8_t *>(frame.data()), uint16_t(frame.size())};
            TD_FrameCore_processIncomingFrame(host, &buffer);
        }
        harness->clear();
        QList<Packet> packets;
        uint8_t area[432];
        for (;;) {
            TD_SessionId sessionId = 0;
            TD_Packet packet = {};
            packet.parameters = area;
            packet.parametersLength = sizeof area;
            if (TD_FrameCore_getIncomingPacket(host, &sessionId, &packet) != TD_ErrorCode_Success)
                break;
            packets.append({sessionId, packet.status, packet.requestId, packet.featureId, packet.commandId,
                            QByteArray(reinterpret_cast<const char *>(area), packet.parametersLength)});
        }
        return packets;
    }

    // Opens a session on the node; returns its id (0 on failure).
    TD_SessionId openOnNode(uint8_t nodeId)
    {
        tunnel(nodeId, 0, 1, TD_FeatureId_Root, TD_Root_Command_OpenSession, hex("4433221101"));
        for (const Packet &packet : received(nodeId)) {
            if (packet.requestId == 1 && packet.featureId == TD_FeatureId_Root && packet.status == 0)
                return TD_SessionId(packet.params.at(4));
        }
        return 0;
    }

    void connect(uint8_t nodeId, uint8_t connected)
    {
        EmulatorEvent event = {};
        event.first = nodeId;
        event.second = connected;
        emulatorPostEvent(harness->device, EmulatorEvent_NodeConnection, &event);
    }

    EmulatedDeviceDescription nodeA;
    EmulatedDeviceDescription nodeB;
    EmulatedHubNodeEntry entries[2];
    EmulatedHubConfig config;
    std::unique_ptr<EmulatorHarness> harness;
    TD_SessionId session = 0;
    TD_SessionId inactiveSession = 0;
    uint8_t requestId = 0;
    TD_FrameCore *host = nullptr;
};

} // namespace

class TestEmulatorHub : public QObject
{
    Q_OBJECT

private slots:
    void stateAndNodes();
    void commands_data();
    void commands();
    void nodeConnection();
    void tunnelledOpenSession();
    void tunnelledRequest();
    void disconnectEndsNodeSessions();
    void nodeLogReachesHub();
    void repeatedNodeId();
};

void TestEmulatorHub::stateAndNodes()
{
    Hub hub;
    QCOMPARE(hub.hub(TD_Hub_Command_GetState).payload.toHex(), QByteArray("00020307"));

    EmulatorNodeEntry entries[5] = {};
    TD_Buffer out = {reinterpret_cast<uint8_t *>(entries), 5};
    emulatorGetNodes(hub.harness->device, &out);
    QCOMPARE(int(out.length), 2);
    QCOMPARE(int(entries[0].nodeId), 3);
    QCOMPARE(int(entries[0].modelId), 0x0A03);
    QCOMPARE(int(entries[0].connected), 1);
    QCOMPARE(int(entries[1].nodeId), 7);
    QCOMPARE(int(entries[1].modelId), 0x0B07);
    QCOMPARE(int(entries[1].connected), 1);

    out = {reinterpret_cast<uint8_t *>(entries), 1};
    emulatorGetNodes(hub.harness->device, &out);
    QCOMPARE(int(out.length), 1);

    QVERIFY(emulatorFindNode(hub.harness->device, 3));
    QVERIFY(!emulatorFindNode(hub.harness->device, 9));
}

void TestEmulatorHub::commands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<bool>("inactive");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("warning");

    QTest::newRow("node info") << 2 << hex("03") << false << 0 << hex("01013600") << QString();
    QTest::newRow("node info from an inactive session") << 2 << hex("07") << true << 0 << hex("01013600") << QString();
    QTest::newRow("node info of an unknown node") << 2 << hex("09") << false << 10 << QByteArray()
                                                 << "W: Cannot get node 9 info";
    QTest::newRow("node info of two bytes") << 2 << hex("0307") << false << 11 << QByteArray()
                                           << "W: Get node info failed. Invalid size";
    QTest::newRow("state with a parameter") << 1 << hex("00") << false << 11 << QByteArray()
                                           << "W: Get hub state failed. Invalid size";
    QTest::newRow("frame without bytes") << 3 << hex("03") << false << 11 << QByteArray()
                                        << "W: Send frame failed. Invalid size";
    QTest::newRow("frame from an inactive session") << 3 << hex("03 0001") << true << 9 << QByteArray()
                                                   << "W: Send frame failed. Current session is not active";
    QTest::newRow("frame to an unknown node") << 3 << hex("09 0001") << false << 10 << QByteArray()
                                             << "W: Send frame failed. Invalid node id 9";
    QTest::newRow("frame of 55 bytes") << 3 << (hex("03") + QByteArray(55, '\x01')) << false << 11 << QByteArray()
                                      << "W: Send frame failed. Invalid size 55. MTU 54";
    // Accepted by the hub; the node's frame core drops what it cannot take.
    QTest::newRow("frame of 54 bytes") << 3 << (hex("03") + QByteArray(54, '\x01')) << false << 0 << QByteArray()
                                      << QString();
    QTest::newRow("unknown command") << 4 << QByteArray() << false << 3 << QByteArray() << QString();
}

void TestEmulatorHub::commands()
{
    QFETCH(int, command);
    QFETCH(QByteArray, params);
    QFETCH(bool, inactive);
    QFETCH(int, status);
    QFETCH(QByteArray, payload);
    QFETCH(QString, warning);

    Hub hub;
    const Answer answer = hub.hub(uint8_t(command), params, inactive ? hub.inactiveSession : 0);
    QCOMPARE(int(answer.status), status);
    QCOMPARE(answer.payload.toHex(), payload.toHex());
    QCOMPARE(hub.harness->log.filter("W: "), warning.isEmpty() ? QStringList() : QStringList {warning});
}

void TestEmulatorHub::nodeConnection()
{
    Hub hub;
    hub.connect(7, 0);
    QCOMPARE(notes(*hub.harness, TD_FeatureId_Hub),
             (QList<Note> {{1, TD_Hub_Notification_NodeDisconnected, hex("07")},
                           {2, TD_Hub_Notification_NodeDisconnected, hex("07")}}));
    QCOMPARE(hub.hub(TD_Hub_Command_GetState).payload.toHex(), QByteArray("000103"));
    QCOMPARE(int(hub.hub(TD_Hub_Command_GetNodeInfo, hex("07")).status), 10);
    QCOMPARE(int(hub.hub(TD_Hub_Command_SendFrame, hex("07 0001")).status), 10);
    QVERIFY(hub.harness->log.contains("W: Send frame failed. Invalid node id 7"));
    QVERIFY(emulatorFindNode(hub.harness->device, 7));

    hub.harness->clear();
    hub.connect(7, 0);
    QCOMPARE(hub.harness->sent.size(), 0);

    hub.connect(7, 1);
    QCOMPARE(notes(*hub.harness, TD_FeatureId_Hub),
             (QList<Note> {{1, TD_Hub_Notification_NodeConnected, hex("0701013600")},
                           {2, TD_Hub_Notification_NodeConnected, hex("0701013600")}}));

    hub.harness->clear();
    hub.connect(9, 1);
    QCOMPARE(hub.harness->sent.size(), 0);
    QCOMPARE(hub.harness->log, QStringList {"W: Emulate node connection change failed. Invalid node id 9"});
}

void TestEmulatorHub::tunnelledOpenSession()
{
    Hub hub;
    QCOMPARE(hub.tunnel(3, 0, 1, TD_FeatureId_Root, TD_Root_Command_OpenSession, hex("4433221101")), QList<int> {0});
    // The node's first session: its ActiveSessionChanged comes first, then the answer.
    const QList<Packet> packets = hub.received(3);
    QCOMPARE(packets.size(), 2);
    QCOMPARE(int(packets[0].requestId), 0);
    QCOMPARE(int(packets[0].featureId), int(TD_FeatureId_Root));
    QCOMPARE(int(packets[0].commandId), int(TD_Root_Notification_ActiveSessionChanged));
    QCOMPARE(int(packets[0].sessionId), 1);
    QCOMPARE(packets[0].params.toHex(), QByteArray("010001"));
    QCOMPARE(int(packets[1].requestId), 1);
    QCOMPARE(int(packets[1].sessionId), 0);
    QCOMPARE(int(packets[1].status), 0);
    QCOMPARE(packets[1].params.toHex(), QByteArray("44332211010100"));
    QVERIFY(hub.received(7).isEmpty());
}

void TestEmulatorHub::tunnelledRequest()
{
    Hub hub;
    const TD_SessionId nodeSession = hub.openOnNode(7);
    QCOMPARE(int(nodeSession), 1);
    // Node 7 answers with its own identity.
    QCOMPARE(hub.tunnel(7, nodeSession, 2, TD_FeatureId_DeviceInfo, 1), QList<int> {0});
    const QList<Packet> packets = hub.received(7);
    QCOMPARE(packets.size(), 1);
    QCOMPARE(int(packets[0].requestId), 2);
    QCOMPARE(int(packets[0].status), 0);
    QCOMPARE(packets[0].params.toHex(), QByteArray("070b020103020100"));

    // A packet larger than one frame reaches the node whole.
    QByteArray serial(60, 'Q');
    serial.prepend(char(60));
    QCOMPARE(hub.tunnel(7, nodeSession, 3, TD_FeatureId_DeviceInfo, 3, serial), (QList<int> {0, 0}));
    QCOMPARE(hub.received(7).value(0).status, uint8_t(0));
    QCOMPARE(hub.tunnel(7, nodeSession, 4, TD_FeatureId_DeviceInfo, 2), QList<int> {0});
    QCOMPARE(hub.received(7).value(0).params, serial);
}

void TestEmulatorHub::disconnectEndsNodeSessions()
{
    Hub hub;
    const TD_SessionId nodeSession = hub.openOnNode(3);
    QVERIFY(nodeSession);
    hub.connect(3, 0);
    hub.connect(3, 1);
    hub.harness->clear();
    // Reconnecting reopens nothing: the old session is unknown to the node.
    QCOMPARE(hub.tunnel(3, nodeSession, 5, TD_FeatureId_Root, TD_Root_Command_KeepAlive), QList<int> {0});
    const QList<Packet> packets = hub.received(3);
    QCOMPARE(packets.size(), 1);
    QCOMPARE(int(packets[0].status), int(TD_Status_InvalidSessionId));
    QCOMPARE(hub.openOnNode(3), TD_SessionId(2));
}

void TestEmulatorHub::nodeLogReachesHub()
{
    Hub hub;
    EmulatorHarness fresh(basicsDescription(), &hub.config);
    QVERIFY(fresh.log.contains("I: Node 3: Construct device"));
    QVERIFY(fresh.log.contains("I: Node 7: Construct device"));

    const TD_SessionId nodeSession = hub.openOnNode(3);
    hub.harness->clear();
    hub.tunnel(3, nodeSession, 2, TD_FeatureId_OneCordDevice, 1, hex("00"));
    QVERIFY(hub.harness->log.contains("W: Node 3: Get info failed. Invalid size"));
}

void TestEmulatorHub::repeatedNodeId()
{
    EmulatedDeviceDescription first = basicsDescription();
    first.modelId = 0x0101;
    EmulatedDeviceDescription second = basicsDescription();
    second.modelId = 0x0202;
    const EmulatedHubNodeEntry entries[] = {{3, 0, &first}, {3, 0, &second}};
    const EmulatedHubConfig config = {entries, 2};
    EmulatorHarness harness(basicsDescription(), &config);
    const TD_SessionId session = harness.open();
    QCOMPARE(harness.request(session, 2, TD_FeatureId_Hub, TD_Hub_Command_GetState).payload.toHex(),
             QByteArray("000103"));
    EmulatorNodeEntry entry = {};
    TD_Buffer out = {reinterpret_cast<uint8_t *>(&entry), 1};
    emulatorGetNodes(harness.device, &out);
    QCOMPARE(int(entry.modelId), 0x0202);
}

QTEST_GUILESS_MAIN(TestEmulatorHub)
#include "tst_emulator_hub.moc"
