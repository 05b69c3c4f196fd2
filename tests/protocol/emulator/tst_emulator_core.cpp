// Emulated device core: the request path, notifications, events, logging, the
// module table, the bounds-checked payload reader and writer and the request
// reader of the handlers.

#include "protocol/common/EmulatorHarness.h"

#include <QTest>

#include <array>
#include <cstring>

namespace {

// Stand-in feature module in the battery slot: each command exercises one
// path of the core.
struct ProbeModule
{
    EmulatedDevice *device;
    int events;
    uint8_t lastKind;
    EmulatorEvent lastEvent;
    int resets;
    TD_SessionId resetSession;
};

enum ProbeCommand : uint8_t {
    Probe_FailAfterWriting = 1,
    Probe_WriteFour = 2,
    Probe_NotifyAll = 3,
    Probe_ClaimTooMuch = 4,
    Probe_SetBelowTen = 5,
};

uint16_t encodeProbe(TD_Buffer *buffer, const void *data)
{
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteBytes(&writer, data, 2);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

const uint8_t kProbePayload[2] = {0xA1, 0xB2};

TD_Status probeDispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                        TD_Buffer *response)
{
    auto *probe = static_cast<ProbeModule *>(state);
    EmulatorPayloadWriter writer = emulatorWriter(response);
    switch (commandId) {
    case Probe_FailAfterWriting:
        emulatorWriteU8(&writer, 1);
        emulatorWriteU16(&writer, 0x0302);
        emulatorWriterFinish(&writer, response);
        return TD_Status_InvalidParameter;
    case Probe_WriteFour:
        emulatorWriteU32(&writer, 0x04030201);
        return emulatorWriterFinish(&writer, response);
    case Probe_NotifyAll:
        emulatorNotifyAll(probe->device, TD_FeatureId_Battery, 1, encodeProbe, kProbePayload);
        response->length = 0;
        return TD_Status_Success;
    case Probe_ClaimTooMuch:
        response->length = uint16_t(response->length + 1);
        return TD_Status_Success;
    case Probe_SetBelowTen: {
        // A change of at least one byte, the first below 10, echoed back.
        EmulatorRequest in = emulatorChangeRequest(probe->device, sessionId, request, "Probe");
        emulatorRequestMinSize(&in, 1);
        const uint8_t value = emulatorReadU8(&in.payload);
        emulatorRequestCheck(&in, value < 10, TD_Status_InvalidParameter, "Invalid value %d", int(value));
        if (emulatorRequestServe(&in))
            emulatorWriteU8(&writer, value);
        return emulatorRequestAnswer(&in, &writer, response);
    }
    default:
        return TD_Status_InvalidCommandId;
    }
}

void probeConstruct(void *state, EmulatedDevice *device, const EmulatedHubConfig *hub)
{
    auto *probe = static_cast<ProbeModule *>(state);
    // The core set the back pointer before construction.
    emulatorLogInfo(device, "Probe constructed %d %d", probe->device == device ? 1 : 0, int(hub->nodeCount));
}

void probeDestruct(void *state)
{
    emulatorLogInfo(static_cast<ProbeModule *>(state)->device, "Probe destructed");
}

void probeEvent(void *state, uint8_t kind, const EmulatorEvent *event)
{
    auto *probe = static_cast<ProbeModule *>(state);
    ++probe->events;
    probe->lastKind = kind;
    probe->lastEvent = *event;
}

void probeReset(void *state, TD_SessionId sessionId)
{
    auto *probe = static_cast<ProbeModule *>(state);
    ++probe->resets;
    probe->resetSession = sessionId;
}

const EmulatorModule kProbeModule = {
    "Probe", TD_FeatureId_Battery, sizeof(ProbeModule), probeConstruct, probeDestruct, probeDispatch,
    probeEvent, probeReset, nullptr, nullptr,
};

// Stand-in hub with seven nodes; node 3 is "found" as the hub device itself.
struct FakeHub
{
    EmulatedDevice *device;
};

bool fakeNodeAt(void *, uint16_t index, EmulatorNodeEntry *entry)
{
    if (index >= 7)
        return false;
    *entry = {uint8_t(index + 1), uint16_t(0x100 + index), 1};
    return true;
}

EmulatedDevice *fakeFindNode(void *state, uint8_t nodeId)
{
    return nodeId == 3 ? static_cast<FakeHub *>(state)->device : nullptr;
}

TD_Status fakeHubDispatch(void *, TD_SessionId, TD_CommandId, const TD_Buffer *, TD_Buffer *)
{
    return TD_Status_InvalidCommandId;
}

const EmulatorModule kFakeHubModule = {
    "Hub", TD_FeatureId_Hub, sizeof(FakeHub), nullptr, nullptr, fakeHubDispatch,
    nullptr, nullptr, fakeNodeAt, fakeFindNode,
};

// The session module plus the stand-ins.
struct ProbeTable : RootOnlyTable
{
    ProbeTable()
    {
        entries[EmulatorModule_Battery] = &kProbeModule;
        entries[EmulatorModule_Hub] = &kFakeHubModule;
    }
};

ProbeModule *probeOf(EmulatorHarness &harness)
{
    return static_cast<ProbeModule *>(emulatorModuleState(harness.device, EmulatorModule_Battery));
}

} // namespace

class TestEmulatorCore : public QObject
{
    Q_OBJECT
private slots:
    void requestIdZeroIsRefusedWithoutLogging()
    {
        EmulatorHarness harness;
        const TD_SessionId session = harness.open();
        QCOMPARE(session, TD_SessionId(1));
        harness.clear();

        const Answer refused = harness.request(session, 0, TD_FeatureId_Root, TD_Root_Command_GetTandemVersion);
        QCOMPARE(refused.status, uint8_t(TD_Status_InvalidRequestId));
        QCOMPARE(refused.requestId, uint8_t(0));
        QVERIFY(refused.payload.isEmpty());
        QVERIFY(harness.log.isEmpty());

        const Answer served = harness.request(session, 1, TD_FeatureId_Root, TD_Root_Command_GetTandemVersion);
        QCOMPARE(served.status, uint8_t(TD_Status_Success));
        QCOMPARE(served.payload.size(), 4);
    }

    void unknownTargetsAreEchoedWithEmptyPayload_data()
    {
        QTest::addColumn<int>("featureId");
        QTest::addColumn<int>("commandId");
        QTest::addColumn<int>("status");
        QTest::newRow("feature 11 is not defined") << 11 << 1 << int(TD_Status_InvalidFeatureId);
        QTest::newRow("feature 0") << 0 << 1 << int(TD_Status_InvalidFeatureId);
        // Battery is listed as supported, but its slot is empty here.
        QTest::newRow("empty slot answers like an unsupported feature") << 9 << 7 << int(TD_Status_InvalidFeatureId);
        QTest::newRow("unknown root command") << int(TD_FeatureId_Root) << 9 << int(TD_Status_InvalidCommandId);
        QTest::newRow("root command 0") << int(TD_FeatureId_Root) << 0 << int(TD_Status_InvalidCommandId);
    }
    void unknownTargetsAreEchoedWithEmptyPayload()
    {
        QFETCH(int, featureId);
        QFETCH(int, commandId);
        QFETCH(int, status);
        RootOnlyTable table;
        EmulatorHarness harness(table.entries.data());
        const TD_SessionId session = harness.open();
        const Answer answer = harness.request(session, 77, uint8_t(featureId), uint8_t(commandId), bytes({1, 2}));
        QCOMPARE(int(answer.status), status);
        QCOMPARE(answer.requestId, uint8_t(77));
        QCOMPARE(int(answer.featureId), featureId);
        QCOMPARE(int(answer.commandId), commandId);
        QVERIFY(answer.payload.isEmpty());
    }

    void onlyOpenSessionPassesWithoutAnOpenSession_data()
    {
        QTest::addColumn<int>("sessionId");
        QTest::addColumn<int>("commandId");
        QTest::addColumn<int>("status");
        QTest::newRow("version on session 0")
                << 0 << int(TD_Root_Command_GetTandemVersion) << int(TD_Status_InvalidSessionId);
        QTest::newRow("version on a session never opened")
                << 5 << int(TD_Root_Command_GetTandemVersion) << int(TD_Status_InvalidSessionId);
        QTest::newRow("unknown command on session 0") << 0 << 9 << int(TD_Status_InvalidSessionId);
        QTest::newRow("keep-alive on an open session") << 1 << int(TD_Root_Command_KeepAlive) << int(TD_Status_Success);
    }
    void onlyOpenSessionPassesWithoutAnOpenSession()
    {
        QFETCH(int, sessionId);
        QFETCH(int, commandId);
        QFETCH(int, status);
        EmulatorHarness harness;
        QCOMPARE(harness.open(), TD_SessionId(1));
        const Answer answer = harness.request(TD_SessionId(sessionId), 3, TD_FeatureId_Root, uint8_t(commandId));
        QCOMPARE(int(answer.status), status);
        QVERIFY(answer.payload.isEmpty());
    }

    void failureStatusEmptiesAPartlyWrittenAnswer()
    {
        ProbeTable table;
        EmulatorHarness harness(table.entries.data());
        const TD_SessionId session = harness.open();

        const Answer failed = harness.request(session, 1, TD_FeatureId_Battery, Probe_FailAfterWriting);
        QCOMPARE(failed.status, uint8_t(TD_Status_InvalidParameter));
        QVERIFY(failed.payload.isEmpty());

        const Answer served = harness.request(session, 1, TD_FeatureId_Battery, Probe_WriteFour);
        QCOMPARE(served.status, uint8_t(TD_Status_Success));
        QCOMPARE(served.payload, bytes({1, 2, 3, 4}));
    }

    void requestReaderAnswersItsFirstFailure_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QByteArray>("parameters");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QByteArray>("answer");
        const QString notActive = QStringLiteral("W: Probe failed. Current session is not active");
        QTest::newRow("inactive session") << false << bytes({3}) << int(TD_Status_NotActive)
                                          << QStringList {notActive} << QByteArray();
        QTest::newRow("inactive session, request too short too")
                << false << QByteArray() << int(TD_Status_NotActive) << QStringList {notActive} << QByteArray();
        QTest::newRow("too short") << true << QByteArray() << int(TD_Status_InvalidSize)
                                   << QStringList {QStringLiteral("W: Probe failed. Invalid size")} << QByteArray();
        QTest::newRow("value out of range")
                << true << bytes({12}) << int(TD_Status_InvalidParameter)
                << QStringList {QStringLiteral("W: Probe failed. Invalid value 12")} << QByteArray();
        QTest::newRow("served") << true << bytes({3, 40}) << int(TD_Status_Success)
                                << QStringList {QStringLiteral("I: Probe")} << bytes({3});
    }
    void requestReaderAnswersItsFirstFailure()
    {
        QFETCH(bool, active);
        QFETCH(QByteArray, parameters);
        QFETCH(int, status);
        QFETCH(QStringList, log);
        QFETCH(QByteArray, answer);
        ProbeTable table;
        EmulatorHarness harness(table.entries.data());
        const TD_SessionId first = harness.open();
        const TD_SessionId second = harness.open();
        harness.clear();

        const Answer got =
            harness.request(active ? first : second, 1, TD_FeatureId_Battery, Probe_SetBelowTen, parameters);
        QCOMPARE(int(got.status), status);
        QCOMPARE(harness.log, log);
        QCOMPARE(got.payload, answer);
    }

    void answerThatDoesNotFitIsRefusedNotOverrun_data()
    {
        QTest::addColumn<int>("commandId");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("status");
        QTest::newRow("writer one byte short") << int(Probe_WriteFour) << 3 << int(TD_Status_InvalidSize);
        QTest::newRow("writer without room") << int(Probe_WriteFour) << 0 << int(TD_Status_InvalidSize);
        QTest::newRow("writer exact fit") << int(Probe_WriteFour) << 4 << int(TD_Status_Success);
        QTest::newRow("length claimed past capacity") << int(Probe_ClaimTooMuch) << 8 << int(TD_Status_InvalidSize);
    }
    void answerThatDoesNotFitIsRefusedNotOverrun()
    {
        QFETCH(int, commandId);
        QFETCH(int, capacity);
        QFETCH(int, status);
        ProbeTable table;
        EmulatorHarness harness(table.entries.data());
        const TD_SessionId session = harness.open();
        const Answer answer = harness.request(session, 1, TD_FeatureId_Battery, uint8_t(commandId), {},
                                              uint16_t(capacity));
        QCOMPARE(int(answer.status), status);
        QCOMPARE(answer.payload.size(), status == TD_Status_Success ? 4 : 0);
        QVERIFY(harness.guardIntact);
    }

    void notifyAllReachesEveryOpenSessionActiveFirst()
    {
        ProbeTable table;
        EmulatorHarness harness(table.entries.data());
        QCOMPARE(harness.open(), TD_SessionId(1));
        QCOMPARE(harness.open(), TD_SessionId(2));
        QCOMPARE(harness.open(), TD_SessionId(3));
        harness.close(1); // 2 becomes the head
        harness.clear();

        harness.request(3, 1, TD_FeatureId_Battery, Probe_NotifyAll);
        QCOMPARE(harness.sent.size(), 2);
        QCOMPARE(harness.sent.at(0).sessionId, TD_SessionId(2));
        QCOMPARE(harness.sent.at(1).sessionId, TD_SessionId(3));
        for (const SentPacket &packet : harness.sent) {
            QCOMPARE(packet.status, uint8_t(0));
            QCOMPARE(packet.requestId, uint8_t(0));
            QCOMPARE(packet.featureId, uint8_t(TD_FeatureId_Battery));
            QCOMPARE(packet.commandId, uint8_t(1));
            QCOMPARE(packet.payload, bytes({0xA1, 0xB2}));
        }

        harness.open();
        harness.clear();
        harness.request(2, 1, TD_FeatureId_Battery, Probe_NotifyAll);
        QCOMPARE(harness.sent.size(), 3);
        QCOMPARE(harness.sent.at(2).sessionId, TD_SessionId(4));
    }

    void eventsGoToTheirModuleAndUnknownKindsAreIgnored()
    {
        ProbeTable table;
        EmulatorHarness harness(table.entries.data());
        ProbeModule *probe = probeOf(harness);
        uint8_t value[2] = {7, 8};
        EmulatorEvent event = {};
        event.first = 55;
        event.second = 2;
        event.bytes = {value, 2};

        emulatorPostEvent(harness.device, EmulatorEvent_BatteryStatus, &event);
        QCOMPARE(probe->events, 1);
        QCOMPARE(probe->lastKind, uint8_t(EmulatorEvent_BatteryStatus));
        QCOMPARE(probe->lastEvent.first, uint8_t(55));
        QCOMPARE(probe->lastEvent.second, uint8_t(2));

        // Kinds for modules not built, kinds past the table, and no record.
        emulatorPostEvent(harness.device, EmulatorEvent_KeyPress, &event);
        emulatorPostEvent(harness.device, 8, &event);
        emulatorPostEvent(harness.device, 255, &event);
        emulatorPostEvent(harness.device, EmulatorEvent_BatteryStatus, nullptr);
        QCOMPARE(probe->events, 1);
        QVERIFY(harness.sent.isEmpty());
    }

    void resetHookRunsWithTheRequestingSession()
    {
        ProbeTable table;
        EmulatorHarness harness(table.entries.data());
        emulatorResetModule(harness.device, EmulatorModule_Battery, 4);
        emulatorResetModule(harness.device, EmulatorModule_Keyboard, 4); // absent: nothing
        QCOMPARE(probeOf(harness)->resets, 1);
        QCOMPARE(probeOf(harness)->resetSession, TD_SessionId(4));
        QVERIFY(emulatorModuleState(harness.device, EmulatorModule_Keyboard) == nullptr);
    }

    void modulesAreBuiltBeforeAndTornDownAfterTheDeviceLines()
    {
        ProbeTable table;
        auto *harness = new EmulatorHarness(table.entries.data());
        QCOMPARE(harness->log, QStringList({"I: Probe constructed 1 0", "I: Construct device"}));
        harness->clear();
        QStringList *log = &harness->log;
        EmulatedDevice *device = harness->device;
        harness->device = nullptr;
        emulatorDestroyDevice(device);
        QCOMPARE(*log, QStringList({"I: Destruct device", "I: Probe destructed"}));
        delete harness;

        emulatorDestroyDevice(nullptr);
        EmulatorHarness silent(table.entries.data(), false);
        QVERIFY(silent.device != nullptr);
        QVERIFY(silent.log.isEmpty());
    }

    void flatInterfaceBuildsFromTheModuleTable()
    {
        QStringList log;
        const auto onLog = [](void *userData, const char *line) {
            static_cast<QStringList *>(userData)->append(QString::fromUtf8(line));
        };
        EmulatedDeviceDescription description = {};
        description.serialNumber = "S";
        EmulatedDevice *device = emulatorCreateDevice(&log, &description, nullptr, nullptr, onLog);
        QVERIFY(device != nullptr);
        QCOMPARE(log.last(), QStringLiteral("I: Construct device"));
        QVERIFY(emulatorModuleState(device, EmulatorModule_Root) != nullptr);

        uint8_t parameters[5] = {1, 0, 0, 0, 1};
        uint8_t answer[16];
        TD_Packet request = {TD_Status_Success, 1, TD_FeatureId_Root, TD_Root_Command_OpenSession, parameters, 5};
        TD_Packet response = {TD_Status_Success, 0, TD_FeatureId(0), 0, answer, sizeof answer};
        emulatorHandleRequest(device, 0, &request, &response); // no send callback: notifications go nowhere
        QCOMPARE(response.status, TD_Status_Success);
        QCOMPARE(response.parametersLength, uint16_t(7));

        log.clear();
        emulatorDestroyDevice(device);
        QCOMPARE(log.first(), QStringLiteral("I: Destruct device"));
    }

    void longLogMessagesAreCut()
    {
        EmulatorHarness harness;
        harness.clear();
        const QByteArray message(120, 'x');
        emulatorLogInfo(harness.device, "%s", message.constData());
        emulatorLogWarning(harness.device, "Node %d: %s", 3, "Get info failed. Invalid size");
        // A text without arguments is cut the same way.
#define TEN_DIGITS "0123456789"
        emulatorLogInfo(harness.device, TEN_DIGITS TEN_DIGITS TEN_DIGITS TEN_DIGITS TEN_DIGITS TEN_DIGITS TEN_DIGITS
                                            TEN_DIGITS TEN_DIGITS TEN_DIGITS);
#undef TEN_DIGITS
        emulatorLogInfo(harness.device, "Keep alive");
        QCOMPARE(harness.log.size(), 4);
        QCOMPARE(harness.log.at(0), QStringLiteral("I: ") + QString(96, 'x'));
        QCOMPARE(harness.log.at(1), QStringLiteral("W: Node 3: Get info failed. Invalid size"));
        QCOMPARE(harness.log.at(2), QStringLiteral("I: ") + QStringLiteral("0123456789").repeated(10).left(96));
        QCOMPARE(harness.log.at(3), QStringLiteral("I: Keep alive"));
    }

    void nodesAreListedWithinTheCallersRoom()
    {
        RootOnlyTable rootOnly;
        EmulatorHarness plain(rootOnly.entries.data());
        EmulatorNodeEntry room[5] = {};
        TD_Buffer out = {reinterpret_cast<uint8_t *>(room), 5};
        emulatorGetNodes(plain.device, &out);
        QCOMPARE(out.length, uint16_t(0));
        QVERIFY(emulatorFindNode(plain.device, 3) == nullptr);

        ProbeTable table;
        EmulatorHarness hub(table.entries.data());
        EmulatorNodeEntry entries[6];
        memset(entries, 0xCD, sizeof entries);
        out = {reinterpret_cast<uint8_t *>(entries), 5};
        emulatorGetNodes(hub.device, &out);
        QCOMPARE(out.length, uint16_t(5));
        QCOMPARE(entries[0].nodeId, uint8_t(1));
        QCOMPARE(entries[4].modelId, uint16_t(0x104));
        QCOMPARE(entries[5].nodeId, uint8_t(0xCD)); // past the room: untouched
        QVERIFY(emulatorFindNode(hub.device, 3) == hub.device);
        QVERIFY(emulatorFindNode(hub.device, 9) == nullptr);
    }

    void readerStopsAtTheEndOfTheRequest_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("width");
        QTest::newRow("u8 from nothing") << 0 << 1;
        QTest::newRow("u16 from one byte") << 1 << 2;
        QTest::newRow("u32 from three bytes") << 3 << 4;
        QTest::newRow("f32 from two bytes") << 2 << -4;
        QTest::newRow("u64 from seven bytes") << 7 << 8;
    }
    void readerStopsAtTheEndOfTheRequest()
    {
        QFETCH(int, available);
        QFETCH(int, width);
        // Bytes past the request's size hold a pattern that must never be read.
        uint8_t memory[16];
        memset(memory, 0x5A, sizeof memory);
        TD_Buffer payload = {memory, uint16_t(available)};
        EmulatorPayloadReader reader = emulatorReader(&payload);
        for (int index = 0; index < available; ++index)
            QCOMPARE(emulatorReadU8(&reader), uint8_t(0x5A));
        QVERIFY(emulatorReaderOk(&reader));

        switch (width) {
        case 1: QCOMPARE(emulatorReadU8(&reader), uint8_t(0)); break;
        case 2: QCOMPARE(emulatorReadU16(&reader), uint16_t(0)); break;
        case 4: QCOMPARE(emulatorReadU32(&reader), uint32_t(0)); break;
        case -4: QCOMPARE(emulatorReadF32(&reader), 0.0f); break;
        case 8: QCOMPARE(emulatorReadU64(&reader), uint64_t(0)); break;
        }
        QVERIFY(!emulatorReaderOk(&reader));
        QCOMPARE(emulatorReaderRemaining(&reader), uint16_t(0));

        // Restart: the short read did not consume what was there.
        reader = emulatorReader(&payload);
        uint8_t out[8];
        memset(out, 0x77, sizeof out);
        QVERIFY(!emulatorReadBytes(&reader, out, size_t(available + 1)));
        QCOMPARE(out[0], uint8_t(0));
        QCOMPARE(emulatorReaderRemaining(&reader), uint16_t(available));
    }

    void readerAndWriterAreLittleEndian()
    {
        uint8_t memory[] = {0x34, 0x12, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F};
        TD_Buffer payload = {memory, sizeof memory};
        EmulatorPayloadReader reader = emulatorReader(&payload);
        QCOMPARE(emulatorReadU16(&reader), uint16_t(0x1234));
        QCOMPARE(emulatorReadU32(&reader), uint32_t(0x01020304));
        QCOMPARE(emulatorReadF32(&reader), 1.0f);
        QCOMPARE(emulatorReaderRemaining(&reader), uint16_t(0));
        QVERIFY(emulatorReaderOk(&reader));

        uint8_t out[16] = {};
        TD_Buffer buffer = {out, sizeof out};
        EmulatorPayloadWriter writer = emulatorWriter(&buffer);
        emulatorWriteU32(&writer, 0x01020304);
        emulatorWriteU8(&writer, 0xFF);
        emulatorWriteU64(&writer, 0x0807060504030201ull);
        QCOMPARE(emulatorWriterFinish(&writer, &buffer), TD_Status_Success);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(out), buffer.length),
                 bytes({4, 3, 2, 1, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8}));
    }

    void writerRefusesWhatDoesNotFit()
    {
        uint8_t memory[8];
        memset(memory, 0x5A, sizeof memory);
        TD_Buffer buffer = {memory, 3};
        EmulatorPayloadWriter writer = emulatorWriter(&buffer);
        emulatorWriteU16(&writer, 0x0201);
        emulatorWriteU16(&writer, 0x0403); // one byte of room left: refused whole
        QCOMPARE(emulatorWriterLength(&writer), uint16_t(2));
        QCOMPARE(memory[2], uint8_t(0x5A));
        emulatorWriteU8(&writer, 9);
        emulatorWriteBytes(&writer, "abc", 3);
        QCOMPARE(memory[3], uint8_t(0x5A));
        QVERIFY(!emulatorWriterOk(&writer));
        QCOMPARE(emulatorWriterFinish(&writer, &buffer), TD_Status_InvalidSize);
        QCOMPARE(buffer.length, uint16_t(0));
    }

    void ownedBytesCopyCompareAndReuseTheirBlock()
    {
        EmulatorBytes a = emulatorBytesCreate(3);
        QCOMPARE(a.length, uint64_t(3));
        QCOMPARE(QByteArray(reinterpret_cast<char *>(a.data), 3), QByteArray(3, '\0'));

        EmulatorBytes b = {0, nullptr};
        EmulatorBytes empty = {0, nullptr};
        QVERIFY(emulatorBytesEqual(&b, &empty));
        QVERIFY(!emulatorBytesEqual(&a, &b));

        QVERIFY(emulatorBytesAssign(&b, "xyz", 3));
        uint8_t *block = b.data;
        QVERIFY(emulatorBytesAssign(&b, "abc", 3));
        QCOMPARE(b.data, block); // same length: no reallocation
        QVERIFY(emulatorBytesCopy(&a, &b));
        QVERIFY(emulatorBytesEqual(&a, &b));
        QVERIFY(a.data != b.data);

        // A source inside the target's own block survives the reallocation.
        QVERIFY(emulatorBytesAssign(&a, a.data + 1, 2));
        QCOMPARE(QByteArray(reinterpret_cast<char *>(a.data), int(a.length)), QByteArray("bc"));

        emulatorBytesFree(&a);
        emulatorBytesFree(&b);
        QCOMPARE(a.length, uint64_t(0));
        QVERIFY(a.data == nullptr);
        QVERIFY(emulatorBytesEqual(&a, &b));
    }
};

QTEST_APPLESS_MAIN(TestEmulatorCore)
#include "tst_emulator_core.moc"
