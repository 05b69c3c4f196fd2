// Numpad module feature: state and notifications against the emulated
// numpad, odd replies and malformed notifications against the scripted
// device, and the exact bytes of the state and single-chunk commands. The
// whole-image transfers are in tst_mediatransfers.

#include "MediaBench.h"

using namespace MediaBench;
using Tandem::NumpadStateInfo;

class TestNumpadFeature : public QObject
{
    Q_OBJECT

private slots:
    void emulatedNumpad();
    void replies_data();
    void replies();
    void requestBytes();
    void notifications_data();
    void notifications();
};

void TestNumpadFeature::emulatedNumpad()
{
    EmulatedStack stack(mediaKeyboard());
    QVERIFY(stack.opened);
    Tandem::NumpadModuleFeature *numpad = stack.facade->numpadModuleFeature();
    QCOMPARE(outcome(numpad->getState()), QStringLiteral("NumpadState{state: Connected; pos: Right}"));

    Recorder<NumpadStateInfo> states(numpad, &Tandem::NumpadModuleFeature::stateChanged);
    Recorder<TD_SessionId, TD_Numpad_KeyId> images(numpad, &Tandem::NumpadModuleFeature::imageChanged);
    QVERIFY(succeeds(numpad->setState({TD_Numpad_State_Connected, TD_Numpad_Position_Left})));
    stack.emulation()->emulateNumpadStateChange(TD_Numpad_State_Disconnected, TD_Numpad_Position_None);
    QVERIFY(states.waitForCount(2));
    QCOMPARE(std::get<0>(states.calls[0]), (NumpadStateInfo {TD_Numpad_State_Connected, TD_Numpad_Position_Left}));
    QCOMPARE(std::get<0>(states.calls[1]), NumpadStateInfo {});

    // Detached, the module refuses images.
    QCOMPARE(outcome(numpad->getImage(TestKey, 0, 9)), QStringLiteral("InvalidStatusException{InvalidState}"));
    stack.emulation()->emulateNumpadStateChange(TD_Numpad_State_Connected, TD_Numpad_Position_Right);

    // A header-only image in one single chunk is stored at once.
    QVERIFY(succeeds(numpad->setImage(TestKey, 0, headerBytes(9))));
    QVERIFY(images.waitForCount(1));
    QCOMPARE(images.calls[0], std::make_tuple(stack.sessionId(), TestKey));
    QCOMPARE(resultOf(numpad->getImage(TestKey, 0, 9)), headerBytes(9));
}

void TestNumpadFeature::replies_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");

    QTest::newRow("state") << 1 << hex("0102") << "NumpadState{state: Connected; pos: Right}";
    QTest::newRow("state with a byte after it") << 1 << hex("000109") << "NumpadState{state: Disconnected; pos: Left}";
    QTest::newRow("state of unknown values") << 1 << hex("0703")
                                             << "NumpadState{state: TD_Numpad_State_Unknown_7; "
                                                "pos: TD_Numpad_Position_Unknown_3}";
    QTest::newRow("state of one byte") << 1 << hex("01") << "InvalidPacketSize{}";
    QTest::newRow("empty state") << 1 << QByteArray() << "InvalidPacketSize{}";
    QTest::newRow("chunk of the size asked") << 3 << hex("01020304") << "\"01020304\"";
    QTest::newRow("chunk longer than asked") << 3 << hex("0102030405") << "\"01020304\"";
    QTest::newRow("chunk shorter than asked") << 3 << hex("010203") << "InvalidPacketSize{}";
}

void TestNumpadFeature::replies()
{
    QFETCH(int, command);
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    Tandem::NumpadModuleFeature *numpad = stack.facade->numpadModuleFeature();
    if (command == 1)
        QCOMPARE(outcome(numpad->getState()), result);
    else
        QCOMPARE(outcome(FutureUtils::thenSync(numpad->getImage(TestKey, 9, 4), [](const QByteArray &chunk) { return chunk.toHex(); })),
                 result);
    QCOMPARE(int(stack.device->lastRequest().commandId), command);
}

void TestNumpadFeature::requestBytes()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    Tandem::NumpadModuleFeature *numpad = stack.facade->numpadModuleFeature();

    stack.answer(hex("ff"));
    QVERIFY(succeeds(numpad->setState({TD_Numpad_State_Connected, TD_Numpad_Position_Left})));
    QCOMPARE(int(stack.device->lastRequest().commandId), 240);
    QCOMPARE(stack.lastParams().toHex(), QByteArray("0101"));

    stack.answer(QByteArray(100, 'x'));
    QVERIFY(succeeds(numpad->getImage(TestKey, 9, 100)));
    QCOMPARE(int(stack.device->lastRequest().commandId), 3);
    QCOMPARE(stack.lastParams().toHex(), QByteArray("84000900000064000000"));

    stack.answer(QByteArray());
    QVERIFY(succeeds(numpad->setImage(TestKey, 0, hex("aabb"))));
    QCOMPARE(int(stack.device->lastRequest().commandId), 2);
    QCOMPARE(stack.lastParams().toHex(), QByteArray("840000000000aabb"));
}

void TestNumpadFeature::notifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QString>("warning");

    QTest::newRow("state changed") << 1 << hex("0102") << "state NumpadState{state: Connected; pos: Right}"
                                   << QString();
    QTest::newRow("state changed to an unknown state")
            << 1 << hex("0700") << "state NumpadState{state: TD_Numpad_State_Unknown_7; pos: None}" << QString();
    QTest::newRow("state changed of one byte")
            << 1 << hex("01") << QString()
            << "tandem.numpad_module: Notification \"StateChanged\" parsing failed: InvalidPacketSize{}";
    QTest::newRow("image changed") << 2 << hex("038400") << "image 3 132" << QString();
    QTest::newRow("image changed without the key's high byte")
            << 2 << hex("0384") << QString()
            << "tandem.numpad_module: Notification \"ImageChanged\" parsing failed: InvalidPacketSize{}";
    QTest::newRow("unknown id") << 3 << hex("0102") << QString() << "tandem.numpad_module: Invalid notification id 3";
}

void TestNumpadFeature::notifications()
{
    QFETCH(int, id);
    QFETCH(QByteArray, params);
    QFETCH(QString, emitted);
    QFETCH(QString, warning);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.numpad_module"});
    QStringList seen;
    QObject receiver;
    Tandem::NumpadModuleFeature *numpad = stack.facade->numpadModuleFeature();
    QObject::connect(numpad, &Tandem::NumpadModuleFeature::stateChanged, &receiver,
                     [&](NumpadStateInfo info) { seen.append(QStringLiteral("state ") + printed(info)); });
    QObject::connect(numpad, &Tandem::NumpadModuleFeature::imageChanged, &receiver,
                     [&](TD_SessionId session, TD_Numpad_KeyId key) {
                         seen.append(QStringLiteral("image %1 %2").arg(session).arg(key));
                     });
    stack.notify(TD_FeatureId_NumpadModule, TD_CommandId(id), params);
    stack.notify(TD_FeatureId_NumpadModule, 2, hex("090100")); // marks the end
    QVERIFY(waitUntil([&] { return seen.size() == (emitted.isEmpty() ? 1 : 2); }));
    QStringList expected;
    if (!emitted.isEmpty())
        expected.append(emitted);
    expected.append("image 9 1");
    QCOMPARE(seen, expected);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
}

QTEST_GUILESS_MAIN(TestNumpadFeature)
#include "tst_numpadfeature.moc"
