// Keyboard feature end to end: against the emulated keyboard's module, and
// against the scripted device for odd replies and malformed notifications.

#include "protocol/common/FeatureStacks.h"

#include "protocol/features/KeyboardFeature.h"

using namespace TandemTest;
using Tandem::KeyboardConfig;
using Tandem::KeyboardState;

class TestKeyboardFeature : public QObject
{
    Q_OBJECT

private slots:
    void emulatedKeyboard();
    void setterFromInactiveSession();
    void replies_data();
    void replies();
    void settersSendOneByte();
    void notifications_data();
    void notifications();
};

void TestKeyboardFeature::emulatedKeyboard()
{
    EmulatedStack stack;
    QVERIFY(stack.opened);
    Tandem::KeyboardFeature *keyboard = stack.facade->keyboardFeature();
    QCOMPARE(outcome(keyboard->getLayout()), QStringLiteral("KeyboardLayout{ISO;DE}"));
    QCOMPARE(outcome(keyboard->getConfig()), QStringLiteral("KeyboardConfig{QList()}"));

    Recorder<TD_SessionId, KeyboardConfig> configs(keyboard, &Tandem::KeyboardFeature::configChanged);
    Recorder<TD_SessionId, KeyboardState> states(keyboard, &Tandem::KeyboardFeature::stateChanged);
    QVERIFY(succeeds(keyboard->setConfig(KeyboardConfig {0x05})));
    // A bit without a name is kept by the device and read back as it is.
    QVERIFY(succeeds(keyboard->setConfig(KeyboardConfig {0x25})));
    QVERIFY(succeeds(keyboard->setState(KeyboardState {0x01})));
    QVERIFY(configs.waitForCount(2));
    QVERIFY(states.waitForCount(1));
    // The session id is the one whose request caused the change: ours.
    QCOMPARE(std::get<0>(configs.calls[0]), stack.sessionId());
    QCOMPARE(std::get<1>(configs.calls[0]).flags, quint8(0x05));
    QCOMPARE(std::get<0>(configs.calls[1]), stack.sessionId());
    QCOMPARE(std::get<1>(configs.calls[1]).flags, quint8(0x25));
    QCOMPARE(std::get<0>(states.calls[0]), stack.sessionId());
    QCOMPARE(std::get<1>(states.calls[0]).flags, quint8(0x01));
    QCOMPARE(resultOf(keyboard->getConfig()), KeyboardConfig {0x25});
    QCOMPARE(outcome(keyboard->getState()), QStringLiteral("KeyboardState{QList(GameModeEnabled)}"));
}

void TestKeyboardFeature::setterFromInactiveSession()
{
    EmulatedStack stack;
    QVERIFY(stack.opened);
    const auto second = stack.secondClient();
    QVERIFY(second);
    QTest::ignoreMessage(QtWarningMsg, "Set config failed. Current session is not active");
    const auto refused = second->keyboardFeature()->setConfig(KeyboardConfig {0x01});
    QCOMPARE(failedStatus(refused), std::optional<TD_Status>(TD_Status_NotActive));
    QCOMPARE(TandemTest::failureText(refused), QStringLiteral("InvalidStatusException{NotActive}"));
    QCOMPARE(resultOf(second->keyboardFeature()->getConfig()), KeyboardConfig {0x00});
}

void TestKeyboardFeature::replies_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");

    QTest::newRow("layout") << 1 << hex("0102") << "KeyboardLayout{ISO;UK}";
    QTest::newRow("layout of unknown values") << 1 << hex("0707")
                                              << "KeyboardLayout{TD_Keyboard_PhysicalLayout_Unknown_7;"
                                                 "TD_Keyboard_VisualLayout_Unknown_7}";
    QTest::newRow("layout of one byte") << 1 << hex("01") << "InvalidPacketSize{}";
    QTest::newRow("all five config bits") << 2 << hex("1f")
                                          << "KeyboardConfig{QList(ShiftTab, AltF4, WinKey, CapslockKey, AltTab)}";
    QTest::newRow("config bit without a name") << 2 << hex("20") << "KeyboardConfig{QList()}";
    QTest::newRow("config of three bytes") << 2 << hex("01ffff") << "KeyboardConfig{QList(ShiftTab)}";
    QTest::newRow("empty config") << 2 << QByteArray() << "InvalidPacketSize{}";
    QTest::newRow("state") << 4 << hex("03") << "KeyboardState{QList(GameModeEnabled)}";
    QTest::newRow("empty state") << 4 << QByteArray() << "InvalidPacketSize{}";
}

void TestKeyboardFeature::replies()
{
    QFETCH(int, command);
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(reply);
    Tandem::KeyboardFeature *keyboard = stack.facade->keyboardFeature();
    switch (command) {
    case 1:
        QCOMPARE(outcome(keyboard->getLayout()), result);
        break;
    case 2: {
        const auto config = keyboard->getConfig();
        QCOMPARE(outcome(config), result);
        if (!reply.isEmpty())
            QCOMPARE(config.result().flags, quint8(reply.at(0)));
        break;
    }
    default:
        QCOMPARE(outcome(keyboard->getState()), result);
        break;
    }
    QCOMPARE(int(stack.device->lastRequest().commandId), command);
}

void TestKeyboardFeature::settersSendOneByte()
{
    ScriptedStack stack;
    QVERIFY(stack.opened);
    stack.answer(QByteArray());
    QVERIFY(succeeds(stack.facade->keyboardFeature()->setConfig(KeyboardConfig {0x05})));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("05"));
    stack.answer(hex("aabb"));
    QVERIFY(succeeds(stack.facade->keyboardFeature()->setState(KeyboardState {0x81})));
    QCOMPARE(stack.lastParams().toHex(), QByteArray("81"));
}

void TestKeyboardFeature::notifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QString>("warning");

    QTest::newRow("config changed") << 1 << hex("0309") << "config 3 KeyboardConfig{QList(ShiftTab, AltTab)}"
                                    << QString();
    QTest::newRow("state changed, bytes after the record") << 2 << hex("0201ffff")
                                                           << "state 2 KeyboardState{QList(GameModeEnabled)}"
                                                           << QString();
    QTest::newRow("state changed of one byte") << 2 << hex("02") << QString()
                                               << "tandem.keyboard: Notification \"StateChanged\" parsing failed: "
                                                  "InvalidPacketSize{}";
    QTest::newRow("unknown id") << 3 << hex("0201") << QString() << "tandem.keyboard: Invalid notification id 3";
}

void TestKeyboardFeature::notifications()
{
    QFETCH(int, id);
    QFETCH(QByteArray, params);
    QFETCH(QString, emitted);
    QFETCH(QString, warning);

    ScriptedStack stack;
    QVERIFY(stack.opened);
    LogCapture log({"tandem.keyboard"});
    QStringList seen;
    QObject receiver;
    Tandem::KeyboardFeature *keyboard = stack.facade->keyboardFeature();
    QObject::connect(keyboard, &Tandem::KeyboardFeature::configChanged, &receiver,
                     [&](TD_SessionId session, KeyboardConfig config) {
                         seen.append(QStringLiteral("config %1 %2").arg(session).arg(printed(config)));
                     });
    QObject::connect(keyboard, &Tandem::KeyboardFeature::stateChanged, &receiver,
                     [&](TD_SessionId session, KeyboardState state) {
                         seen.append(QStringLiteral("state %1 %2").arg(session).arg(printed(state)));
                     });
    stack.notify(TD_FeatureId_Keyboard, TD_CommandId(id), params);
    stack.notify(TD_FeatureId_Keyboard, 1, hex("0900")); // marks the end
    QVERIFY(waitUntil([&] { return seen.size() == (emitted.isEmpty() ? 1 : 2); }));
    QStringList expected;
    if (!emitted.isEmpty())
        expected.append(emitted);
    expected.append("config 9 KeyboardConfig{QList()}");
    QCOMPARE(seen, expected);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {warning});
}

QTEST_GUILESS_MAIN(TestKeyboardFeature)
#include "tst_keyboardfeature.moc"
