// Bindings module of the emulated device, driven with packets.

#include "protocol/common/EmulatorHarness.h"
#include "protocol/emulator/modules/BindingsModule.h"

#include <QTest>

namespace {

Answer bindings(EmulatorHarness &harness, TD_SessionId sessionId, uint8_t commandId, const QByteArray &parameters = {},
                uint16_t capacity = 512)
{
    return harness.request(sessionId, 5, TD_FeatureId_Bindings, commandId, parameters, capacity);
}

} // namespace

class TestEmulatorBindings : public QObject
{
    Q_OBJECT
private slots:
    void freshDeviceHasNothingBound()
    {
        EmulatorHarness harness{emulatorModuleTable};
        const TD_SessionId session = harness.open();
        harness.clear();

        const Answer all = bindings(harness, session, TD_Bindings_Command_GetBindings, u16(0));
        QCOMPARE(all.status, uint8_t(TD_Status_Success));
        QCOMPARE(all.payload, u16(0));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetConfig).payload, bytes({0}));
        // The empty table is refused before the size or the key is looked at.
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetBinding, bytes({1})).status,
                 uint8_t(TD_Status_InvalidState));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_ClearBinding, bytes({1, 2, 3})).status,
                 uint8_t(TD_Status_InvalidState));
        QCOMPARE(harness.log, QStringList({"I: Get bindings", "I: Get config", "W: Get binding failed. Invalid state",
                                           "W: Clear binding failed. Invalid state"}));
        QCOMPARE(bindings(harness, session, 7).status, uint8_t(TD_Status_InvalidCommandId));
        QVERIFY(harness.sent.isEmpty());
    }

    void setBindingAddsThenReplaces()
    {
        EmulatorHarness harness{emulatorModuleTable};
        const TD_SessionId session = harness.open();
        harness.clear();

        QCOMPARE(bindings(harness, session, TD_Bindings_Command_SetBinding, bytes({5, 0, 1, 0x02, 0x04})).status,
                 uint8_t(TD_Status_Success));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_SetBinding, bytes({5, 0, 7, 11})).status,
                 uint8_t(TD_Status_Success));
        QCOMPARE(notes(harness, TD_FeatureId_Bindings),
                 QList<Note>({{session, TD_Bindings_Notification_BindingsChanged, bytes({session, 5, 0, 0})},
                              {session, TD_Bindings_Notification_BindingsChanged, bytes({session, 5, 0, 1})}}));
        QCOMPARE(harness.log.first(), QStringLiteral("I: Set bindinng. KeyId 5"));
        QVERIFY(harness.log.contains(QStringLiteral("I: Notify binding changed. SessionId 1")));

        QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetBindings, u16(0)).payload,
                 bytes({1, 0, 5, 0, 7, 11}));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetBinding, u16(5)).payload, bytes({7, 11}));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetBinding, u16(6)).status,
                 uint8_t(TD_Status_InvalidParameter));
    }

    void actionData_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("disable") << bytes({0}) << true;
        QTest::newRow("disable with a byte") << bytes({0, 1}) << false;
        QTest::newRow("standard key") << bytes({1, 2, 4}) << true;
        QTest::newRow("standard key without data") << bytes({1}) << false;
        QTest::newRow("standard key short") << bytes({1, 2}) << false;
        QTest::newRow("media mute") << bytes({2, 3}) << true;
        QTest::newRow("media mute with a byte more") << bytes({2, 3, 0}) << false;
        QTest::newRow("sound output of three") << bytes({2, 10, 3, 'a', 'b', 'c'}) << true;
        QTest::newRow("sound output, length byte only") << bytes({2, 10, 3}) << false;
        QTest::newRow("sound output without length") << bytes({2, 10}) << false;
        QTest::newRow("mouse button") << bytes({3, 1, 0, 5}) << true;
        QTest::newRow("mouse button short") << bytes({3, 1, 0}) << false;
        QTest::newRow("mouse scroll") << bytes({3, 2, 1}) << true;
        QTest::newRow("mouse, subtype not checked") << bytes({3, 9, 1}) << true;
        QTest::newRow("open folder") << bytes({4, 2, 'c', 'd'}) << true;
        QTest::newRow("open file, length too big") << bytes({5, 3, 'c', 'd'}) << false;
        QTest::newRow("open url, empty text") << bytes({6, 0}) << true;
        QTest::newRow("windows shortcut") << bytes({7, 11}) << true;
        QTest::newRow("select profile") << QByteArray(bytes({8, 1}) + QByteArray(16, 'x')) << true;
        QTest::newRow("select profile short") << QByteArray(bytes({8, 1}) + QByteArray(15, 'x')) << false;
        QTest::newRow("next profile") << bytes({8, 3}) << true;
        QTest::newRow("select effect") << bytes({9, 1, 4}) << true;
        QTest::newRow("next effect with an effect") << bytes({9, 2, 4}) << false;
        QTest::newRow("macro") << bytes({10, 7, 0}) << true;
        QTest::newRow("alt code hexadecimal") << bytes({11, 2, 0x41, 0}) << true;
        QTest::newRow("alt code ansi") << bytes({11, 1, 0x41}) << true;
        QTest::newRow("alt code ansi too long") << bytes({11, 1, 0x41, 0}) << false;
        QTest::newRow("type 12") << bytes({12, 0}) << false;
        QTest::newRow("type 255") << bytes({255}) << false;
    }
    void actionData()
    {
        QFETCH(QByteArray, action);
        QFETCH(bool, accepted);
        EmulatorHarness harness{emulatorModuleTable};
        const TD_SessionId session = harness.open();
        harness.clear();

        const Answer answer = bindings(harness, session, TD_Bindings_Command_SetBinding, u16(9) + action);
        QCOMPARE(answer.status, uint8_t(accepted ? TD_Status_Success : TD_Status_InvalidParameter));
        if (accepted) {
            QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetBinding, u16(9)).payload, action);
        } else {
            QCOMPARE(harness.log, QStringList({"W: Set binding failed. Invalid payload"}));
            QVERIFY(harness.sent.isEmpty());
            QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetBindings, u16(0)).payload, u16(0));
        }
    }

    void setBindingChecksSessionThenSize()
    {
        EmulatorHarness harness{emulatorModuleTable};
        harness.open();
        const TD_SessionId passive = harness.open();
        harness.clear();

        QCOMPARE(bindings(harness, passive, TD_Bindings_Command_SetBinding, bytes({1, 0, 0})).status,
                 uint8_t(TD_Status_NotActive));
        QCOMPARE(bindings(harness, passive, TD_Bindings_Command_SetConfig, bytes({1})).status,
                 uint8_t(TD_Status_NotActive));
        QCOMPARE(bindings(harness, 1, TD_Bindings_Command_SetBinding, bytes({1, 0})).status,
                 uint8_t(TD_Status_InvalidSize));
        QCOMPARE(bindings(harness, 1, TD_Bindings_Command_SetConfig, bytes({1, 0})).status,
                 uint8_t(TD_Status_InvalidSize));
        QCOMPARE(harness.log, QStringList({"W: Set binding failed. Current session is not active",
                                           "W: Set config failed. Current session is not active",
                                           "W: Set binding failed. Invalid size",
                                           "W: Set config state failed. Invalid size"}));
        QVERIFY(harness.sent.isEmpty());
        // Reading needs no active session.
        QCOMPARE(bindings(harness, passive, TD_Bindings_Command_GetConfig).status, uint8_t(TD_Status_Success));
    }

    void clearKeepsOrderAndFollowsTheTail()
    {
        EmulatorHarness harness{emulatorModuleTable};
        const TD_SessionId session = harness.open();
        for (int key : {1, 2, 3})
            QCOMPARE(bindings(harness, session, TD_Bindings_Command_SetBinding, u16(key) + bytes({0})).status,
                     uint8_t(TD_Status_Success));
        harness.clear();

        QCOMPARE(bindings(harness, session, TD_Bindings_Command_ClearBinding, u16(3)).status,
                 uint8_t(TD_Status_Success));
        QCOMPARE(notes(harness, TD_FeatureId_Bindings),
                 QList<Note>({{session, TD_Bindings_Notification_BindingsChanged, bytes({session, 3, 0, 2})}}));
        QCOMPARE(harness.log.first(), QStringLiteral("I: Clear bindinng. KeyId 3"));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_SetBinding, u16(4) + bytes({0})).status,
                 uint8_t(TD_Status_Success));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_ClearBinding, u16(1)).status,
                 uint8_t(TD_Status_Success));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetBindings, u16(0)).payload,
                 bytes({2, 0, 2, 0, 0, 4, 0, 0}));

        harness.clear();
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_ClearBinding, u16(9)).status,
                 uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(harness.log, QStringList({"I: Clear bindinng. KeyId 9", "W: Clear binding failed. Invalid parameter"}));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_ClearBinding, bytes({2})).status,
                 uint8_t(TD_Status_InvalidSize));
    }

    void pagesHoldWholeRecordsOnly()
    {
        EmulatorHarness harness{emulatorModuleTable};
        const TD_SessionId session = harness.open();
        // Records of 14 bytes each: key, type, an open-url text of ten characters.
        const QByteArray url = bytes({6, 10}) + QByteArray("0123456789");
        for (int key : {1, 2, 3})
            QCOMPARE(bindings(harness, session, TD_Bindings_Command_SetBinding, u16(key) + url).status,
                     uint8_t(TD_Status_Success));

        const Answer first = bindings(harness, session, TD_Bindings_Command_GetBindings, u16(0), 2 + 2 * 14 + 13);
        QCOMPARE(first.payload, u16(3) + u16(1) + url + u16(2) + url);
        const Answer rest = bindings(harness, session, TD_Bindings_Command_GetBindings, u16(2), 2 + 2 * 14 + 13);
        QCOMPARE(rest.payload, u16(3) + u16(3) + url);
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetBindings, u16(3)).payload, u16(3));
        harness.clear();
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetBindings, u16(4)).status,
                 uint8_t(TD_Status_InvalidParameter));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_GetBindings, bytes({0})).status,
                 uint8_t(TD_Status_InvalidSize));
        QCOMPARE(harness.log, QStringList({"W: Get bindings failed. Invalid parameter",
                                           "W: Get bindings failed. Invalid size"}));
    }

    void setConfigNotifiesEveryTime()
    {
        EmulatorHarness harness{emulatorModuleTable};
        const TD_SessionId session = harness.open();
        const TD_SessionId other = harness.open();
        harness.clear();
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_SetConfig, bytes({1})).status,
                 uint8_t(TD_Status_Success));
        QCOMPARE(bindings(harness, session, TD_Bindings_Command_SetConfig, bytes({1})).status,
                 uint8_t(TD_Status_Success));
        const Note toActive = {session, TD_Bindings_Notification_ConfigChanged, bytes({session})};
        const Note toOther = {other, TD_Bindings_Notification_ConfigChanged, bytes({session})};
        QCOMPARE(notes(harness, TD_FeatureId_Bindings), QList<Note>({toActive, toOther, toActive, toOther}));
        QVERIFY(harness.log.contains(QStringLiteral("I: Set config. State 1")));
        QVERIFY(harness.log.contains(QStringLiteral("I: Notify config changed. SessionId 1")));
        QCOMPARE(bindings(harness, other, TD_Bindings_Command_GetConfig).payload, bytes({1}));
    }

    void actionFiredCarriesKeyFlagsAndAction()
    {
        EmulatorHarness harness{emulatorModuleTable};
        const TD_SessionId session = harness.open();
        harness.clear();
        const uint8_t data[] = {4, 0};
        emulatorBindingsFireAction(harness.device, 0x8005, 1, 1, data, 2);
        QCOMPARE(notes(harness, TD_FeatureId_Bindings),
                 QList<Note>({{session, TD_Bindings_Notification_ActionFired, bytes({5, 0x80, 1, 1, 4, 0})}}));
        QCOMPARE(harness.log, QStringList({"I: Notify action fired"}));
    }
};

QTEST_APPLESS_MAIN(TestEmulatorBindings)
#include "tst_emulator_bindings.moc"
