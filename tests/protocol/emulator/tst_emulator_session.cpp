// Session module of the emulated device, driven with packets.

#include "protocol/common/EmulatorHarness.h"

#include <QTest>

namespace {

QByteArray openParameters(uint32_t connectionId, uint8_t clientType)
{
    return bytes({int(connectionId & 0xFF), int((connectionId >> 8) & 0xFF), int((connectionId >> 16) & 0xFF),
                  int(connectionId >> 24), clientType});
}

Answer root(EmulatorHarness &harness, TD_SessionId sessionId, uint8_t commandId, const QByteArray &parameters = {},
            uint16_t capacity = 512)
{
    return harness.request(sessionId, 9, TD_FeatureId_Root, commandId, parameters, capacity);
}

} // namespace

class TestEmulatorSession : public QObject
{
    Q_OBJECT
private slots:
    void firstSessionIsActiveAndAnnounced()
    {
        EmulatorHarness harness;
        harness.clear();
        const Answer first
                = root(harness, 0, TD_Root_Command_OpenSession, openParameters(0xA1B2C3D4, TD_Root_ClientType_Web));
        QCOMPARE(first.status, uint8_t(TD_Status_Success));
        QCOMPARE(first.payload, bytes({0xD4, 0xC3, 0xB2, 0xA1, 1, 1, 0}));
        QCOMPARE(notes(harness, TD_FeatureId_Root),
                 QList<Note>({{1, TD_Root_Notification_ActiveSessionChanged, bytes({1, 0, 2})}}));
        QCOMPARE(harness.log, QStringList({"I: Open session. Connection id: 2712847316, client type",
                                           "I: Session opened. Id: 1, state active"}));

        harness.clear();
        const Answer second
                = root(harness, 0, TD_Root_Command_OpenSession, openParameters(7, TD_Root_ClientType_Dunmore));
        QCOMPARE(second.payload, bytes({7, 0, 0, 0, 2, 0, 0}));
        QVERIFY(harness.sent.isEmpty());
        QCOMPARE(harness.log.last(), QStringLiteral("I: Session opened. Id: 2, state inactive"));
    }

    void openSessionRefusals_data()
    {
        QTest::addColumn<int>("sessionId");
        QTest::addColumn<QByteArray>("parameters");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("warning");
        QTest::newRow("four bytes") << 0 << bytes({1, 2, 3, 4}) << int(TD_Status_InvalidSize)
                                    << "W: Open session failed. Invalid size";
        QTest::newRow("six bytes") << 0 << bytes({1, 2, 3, 4, 1, 0}) << int(TD_Status_InvalidSize)
                                   << "W: Open session failed. Invalid size";
        QTest::newRow("empty") << 0 << QByteArray() << int(TD_Status_InvalidSize)
                               << "W: Open session failed. Invalid size";
        QTest::newRow("carried on session 3") << 3 << openParameters(1, 1) << int(TD_Status_InvalidSessionId)
                                              << "W: Open session failed. Invalid session id";
    }
    void openSessionRefusals()
    {
        QFETCH(int, sessionId);
        QFETCH(QByteArray, parameters);
        QFETCH(int, status);
        QFETCH(QString, warning);
        EmulatorHarness harness;
        harness.clear();
        const Answer answer = root(harness, TD_SessionId(sessionId), TD_Root_Command_OpenSession, parameters);
        QCOMPARE(int(answer.status), status);
        QVERIFY(answer.payload.isEmpty());
        QCOMPARE(harness.log, QStringList({warning}));
        QVERIFY(harness.sent.isEmpty());
        QCOMPARE(harness.open(), TD_SessionId(1)); // nothing was opened or counted
    }

    void openSessionWhoseAnswerCannotBeSentOpensNothing()
    {
        EmulatorHarness harness;
        harness.clear();
        const Answer answer = root(harness, 0, TD_Root_Command_OpenSession, openParameters(1, 1), 6);
        QCOMPARE(answer.status, uint8_t(TD_Status_InvalidSize));
        QVERIFY(harness.guardIntact);
        QVERIFY(harness.sent.isEmpty());
        QCOMPARE(emulatorSessionCount(harness.device), uint8_t(0));
    }

    void idsCountUpAndSkipOpenOnes()
    {
        EmulatorHarness harness;
        QCOMPARE(harness.open(), TD_SessionId(1));
        QCOMPARE(harness.open(), TD_SessionId(2));
        QCOMPARE(harness.open(), TD_SessionId(3));
        QCOMPARE(harness.close(2).status, uint8_t(TD_Status_Success));
        QCOMPARE(harness.open(), TD_SessionId(4)); // a closed id is not reused before the wrap
        QCOMPARE(harness.close(2).status, uint8_t(TD_Status_InvalidSessionId));
    }

    void idsWrapAfter255AndRunOutWhenAllAreOpen()
    {
        EmulatorHarness harness;
        for (int expected = 1; expected <= 255; ++expected)
            QCOMPARE(int(harness.open()), expected);
        harness.clear();

        const Answer full = root(harness, 0, TD_Root_Command_OpenSession, openParameters(1, 1));
        QCOMPARE(full.status, uint8_t(TD_Status_InvalidState));
        QVERIFY(full.payload.isEmpty());
        QCOMPARE(harness.log.last(), QStringLiteral("W: Open session failed. All ids are busy"));

        // After 255 the counter wraps to 1 and moves past ids still open.
        harness.close(3);
        harness.close(1);
        QCOMPARE(harness.open(), TD_SessionId(1));
        QCOMPARE(harness.open(), TD_SessionId(3));
        QCOMPARE(harness.open(), TD_SessionId(0)); // full again
        harness.close(200);
        QCOMPARE(harness.open(), TD_SessionId(200));
    }

    void closingTheActiveSessionHandsItOver()
    {
        EmulatorHarness harness;
        harness.open(1, TD_Root_ClientType_Dunmore);
        harness.open(2, TD_Root_ClientType_Web);
        harness.open(3, TD_Root_ClientType_Unspecified);
        harness.clear();

        QCOMPARE(harness.close(1).status, uint8_t(TD_Status_Success));
        QCOMPARE(harness.log, QStringList({"I: Close sesion. SID 1"}));
        QCOMPARE(notes(harness, TD_FeatureId_Root),
                 QList<Note>({
                         {2, TD_Root_Notification_SessionStateChanged, bytes({1})},
                         {2, TD_Root_Notification_ActiveSessionChanged, bytes({2, 0, 2})},
                         {3, TD_Root_Notification_ActiveSessionChanged, bytes({2, 0, 2})},
                 }));
        QVERIFY(isActiveSession(harness.device, 2));
        const Answer info = root(harness, 3, TD_Root_Command_GetActiveSessionInfo);
        QCOMPARE(info.payload, bytes({2, 0, 2}));

        // Closing an inactive session changes hands with nobody.
        harness.clear();
        harness.close(3);
        QVERIFY(harness.sent.isEmpty());
        QVERIFY(isActiveSession(harness.device, 2));

        // The last session leaves nobody to tell.
        harness.clear();
        harness.close(2);
        QVERIFY(harness.sent.isEmpty());
        QCOMPARE(emulatorSessionCount(harness.device), uint8_t(0));
    }

    void wrongSizesAreInvalidSize_data()
    {
        QTest::addColumn<int>("commandId");
        QTest::addColumn<QByteArray>("parameters");
        QTest::addColumn<QString>("warning");
        QTest::newRow("close with a byte")
                << int(TD_Root_Command_CloseSession) << bytes({1}) << "W: Close session failed. Invalid size";
        QTest::newRow("keep-alive with a byte")
                << int(TD_Root_Command_KeepAlive) << bytes({0}) << "W: Keep alive failed. Invalid size";
        QTest::newRow("features without offset") << int(TD_Root_Command_GetSupportedFeatures) << QByteArray()
                                                 << "W: Get supported features failed. Invalid size";
        QTest::newRow("features with two bytes") << int(TD_Root_Command_GetSupportedFeatures) << bytes({0, 0})
                                                 << "W: Get supported features failed. Invalid size";
        QTest::newRow("version with a byte")
                << int(TD_Root_Command_GetTandemVersion) << bytes({0}) << "W: Get Tandem version failed. Invalid size";
        QTest::newRow("active info with a byte") << int(TD_Root_Command_GetActiveSessionInfo) << bytes({0})
                                                 << "W: Get active session info failed. Invalid size";
        QTest::newRow("state change without state") << int(TD_Root_Command_RequestStateChange) << QByteArray()
                                                    << "W: Request state change failed. Invalid size";
        QTest::newRow("decision with one byte") << int(TD_Root_Command_SendStateChangeDecision) << bytes({1})
                                                << "W: Send state change decision failed. Invalid size";
        QTest::newRow("decision with three bytes") << int(TD_Root_Command_SendStateChangeDecision) << bytes({1, 1, 1})
                                                   << "W: Send state change decision failed. Invalid size";
    }
    void wrongSizesAreInvalidSize()
    {
        QFETCH(int, commandId);
        QFETCH(QByteArray, parameters);
        QFETCH(QString, warning);
        EmulatorHarness harness;
        const TD_SessionId session = harness.open();
        harness.clear();
        const Answer answer = root(harness, session, uint8_t(commandId), parameters);
        QCOMPARE(answer.status, uint8_t(TD_Status_InvalidSize));
        QVERIFY(answer.payload.isEmpty());
        QCOMPARE(harness.log, QStringList({warning}));
        QVERIFY(harness.sent.isEmpty());
        QVERIFY(isOpenSession(harness.device, session));
    }

    void supportedFeaturesArePaged_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("payload");
        const QByteArray table = bytes({1, 2, 2, 1, 3, 1, 4, 1, 6, 1, 7, 1, 16, 1, 17, 1, 18, 1, 33, 1,
                                        32, 1, 8, 1, 48, 1, 49, 1, 51, 1, 50, 1, 9, 1, 10, 1, 53, 1});
        QTest::newRow("whole table") << 0 << 512 << int(TD_Status_Success) << bytes({19}) + table;
        QTest::newRow("last entry") << 18 << 512 << int(TD_Status_Success) << bytes({19, 53, 1});
        QTest::newRow("offset past the table") << 19 << 512 << int(TD_Status_InvalidParameter) << QByteArray();
        QTest::newRow("seven bytes of room") << 0 << 7 << int(TD_Status_Success) << bytes({19, 1, 2, 2, 1, 3, 1});
        QTest::newRow("two bytes of room") << 5 << 2 << int(TD_Status_Success) << bytes({19});
        QTest::newRow("no room") << 0 << 0 << int(TD_Status_InvalidSize) << QByteArray();
    }
    void supportedFeaturesArePaged()
    {
        QFETCH(int, offset);
        QFETCH(int, capacity);
        QFETCH(int, status);
        QFETCH(QByteArray, payload);
        EmulatorHarness harness;
        const TD_SessionId session = harness.open();
        harness.clear();
        const Answer answer
                = root(harness, session, TD_Root_Command_GetSupportedFeatures, bytes({offset}), uint16_t(capacity));
        QCOMPARE(int(answer.status), status);
        QCOMPARE(answer.payload, payload);
        QVERIFY(harness.guardIntact);
        if (status == TD_Status_InvalidParameter)
            QCOMPARE(harness.log, QStringList({"I: Invalid start offset 19 for Get supported features"}));
    }

    void versionKeepAliveAndActiveInfo()
    {
        EmulatorHarness harness;
        const TD_SessionId first = harness.open(5, TD_Root_ClientType_Web);
        const TD_SessionId second = harness.open(6, TD_Root_ClientType_Dunmore);
        harness.clear();
        QCOMPARE(root(harness, second, TD_Root_Command_GetTandemVersion).payload, bytes({0x19, 0x00, 0x00, 0x01}));
        QCOMPARE(root(harness, second, TD_Root_Command_KeepAlive).status, uint8_t(TD_Status_Success));
        QCOMPARE(root(harness, second, TD_Root_Command_GetActiveSessionInfo).payload, bytes({int(first), 0, 2}));
        QCOMPARE(harness.log,
                 QStringList({"I: Get Tandem version", "I: Keep alive", "I: Get active session info"}));
    }

    void requestStateChangeIsRecordedOnce()
    {
        EmulatorHarness harness;
        harness.open(1, TD_Root_ClientType_Dunmore);
        harness.open(2, TD_Root_ClientType_Web);
        harness.clear();

        const Answer recorded = root(harness, 2, TD_Root_Command_RequestStateChange, bytes({1}));
        QCOMPARE(recorded.status, uint8_t(TD_Status_Success));
        QVERIFY(recorded.payload.isEmpty());
        QVERIFY(harness.log.isEmpty());
        QCOMPARE(notes(harness, TD_FeatureId_Root),
                 QList<Note>({{1, TD_Root_Notification_StateChangeRequested, bytes({2, 2, 1, 10})}}));

        harness.clear();
        const Answer again = root(harness, 2, TD_Root_Command_RequestStateChange, bytes({1}));
        QCOMPARE(again.status, uint8_t(TD_Status_InvalidState));
        QCOMPARE(harness.log, QStringList({"W: Request state change failed. Already requested"}));
        QVERIFY(harness.sent.isEmpty());
    }

    void acceptedRequestMakesTheRequesterActive()
    {
        EmulatorHarness harness;
        harness.open(1, TD_Root_ClientType_Dunmore);
        harness.open(2, TD_Root_ClientType_Web);
        harness.open(3, TD_Root_ClientType_Unspecified);
        root(harness, 3, TD_Root_Command_RequestStateChange, bytes({TD_Root_SessionState_Active}));
        harness.clear();

        const Answer decided
                = root(harness, 1, TD_Root_Command_SendStateChangeDecision, bytes({3, TD_Root_Decision_Accept}));
        QCOMPARE(decided.status, uint8_t(TD_Status_Success));
        QCOMPARE(notes(harness, TD_FeatureId_Root),
                 QList<Note>({
                         {3, TD_Root_Notification_StateChangeDecision, bytes({3, 1, 1})},
                         {3, TD_Root_Notification_ActiveSessionChanged, bytes({3, 0, 0})},
                         {1, TD_Root_Notification_ActiveSessionChanged, bytes({3, 0, 0})},
                         {2, TD_Root_Notification_ActiveSessionChanged, bytes({3, 0, 0})},
                         {3, TD_Root_Notification_SessionStateChanged, bytes({1})},
                         {1, TD_Root_Notification_SessionStateChanged, bytes({0})},
                 }));
        QVERIFY(isActiveSession(harness.device, 3));
        QVERIFY(!isActiveSession(harness.device, 1));
        // The others keep their order behind the new head.
        QCOMPARE(emulatorSessionAt(harness.device, 1), TD_SessionId(1));
        QCOMPARE(emulatorSessionAt(harness.device, 2), TD_SessionId(2));

        // The former active session can no longer decide; the request is gone.
        root(harness, 2, TD_Root_Command_RequestStateChange, bytes({1}));
        QCOMPARE(root(harness, 1, TD_Root_Command_SendStateChangeDecision, bytes({2, 1})).status,
                 uint8_t(TD_Status_NotActive));
        QCOMPARE(root(harness, 3, TD_Root_Command_SendStateChangeDecision, bytes({1, 1})).status,
                 uint8_t(TD_Status_InvalidState));
        QCOMPARE(root(harness, 3, TD_Root_Command_RequestStateChange, bytes({1})).status, uint8_t(TD_Status_Success));
    }

    void otherDecisionsOnlyAnswerTheRequester_data()
    {
        QTest::addColumn<int>("requestedState");
        QTest::addColumn<int>("decision");
        QTest::newRow("reject") << int(TD_Root_SessionState_Active) << int(TD_Root_Decision_Reject);
        QTest::newRow("wait") << int(TD_Root_SessionState_Active) << int(TD_Root_Decision_Wait);
        QTest::newRow("accept inactive") << int(TD_Root_SessionState_Inactive) << int(TD_Root_Decision_Accept);
        QTest::newRow("unknown bytes echoed") << 7 << 9;
    }
    void otherDecisionsOnlyAnswerTheRequester()
    {
        QFETCH(int, requestedState);
        QFETCH(int, decision);
        EmulatorHarness harness;
        harness.open();
        harness.open();
        root(harness, 2, TD_Root_Command_RequestStateChange, bytes({requestedState}));
        harness.clear();

        QCOMPARE(root(harness, 1, TD_Root_Command_SendStateChangeDecision, bytes({2, decision})).status,
                 uint8_t(TD_Status_Success));
        QCOMPARE(notes(harness, TD_FeatureId_Root),
                 QList<Note>({{2, TD_Root_Notification_StateChangeDecision, bytes({2, requestedState, decision})}}));
        QVERIFY(isActiveSession(harness.device, 1));
        // The request was removed: a new one is accepted.
        QCOMPARE(root(harness, 2, TD_Root_Command_RequestStateChange, bytes({1})).status, uint8_t(TD_Status_Success));
    }

    void decisionRefusals()
    {
        EmulatorHarness harness;
        harness.open();
        harness.open();
        harness.open();
        root(harness, 2, TD_Root_Command_RequestStateChange, bytes({1}));
        harness.clear();

        // From an inactive session: refused, nothing changes.
        QCOMPARE(root(harness, 3, TD_Root_Command_SendStateChangeDecision, bytes({2, 1})).status,
                 uint8_t(TD_Status_NotActive));
        QCOMPARE(harness.log, QStringList({"W: Send state change decision failed"}));
        // No request of session 3.
        QCOMPARE(root(harness, 1, TD_Root_Command_SendStateChangeDecision, bytes({3, 1})).status,
                 uint8_t(TD_Status_InvalidState));
        QVERIFY(harness.sent.isEmpty());
        QVERIFY(isActiveSession(harness.device, 1));
        // Session 2's request survived both refusals.
        QCOMPARE(root(harness, 1, TD_Root_Command_SendStateChangeDecision, bytes({2, 1})).status,
                 uint8_t(TD_Status_Success));
        QVERIFY(isActiveSession(harness.device, 2));
    }

    void pendingRequestOfAClosedSessionStays()
    {
        EmulatorHarness harness;
        harness.open();
        harness.open();
        root(harness, 2, TD_Root_Command_RequestStateChange, bytes({1}));
        harness.close(2);
        harness.clear();
        // The decision still finds the request, but a closed session is not made active.
        QCOMPARE(root(harness, 1, TD_Root_Command_SendStateChangeDecision, bytes({2, 1})).status,
                 uint8_t(TD_Status_Success));
        QVERIFY(isActiveSession(harness.device, 1));
        QCOMPARE(notes(harness, TD_FeatureId_Root).size(), 1);
        QCOMPARE(notes(harness, TD_FeatureId_Root).at(0).id, uint8_t(TD_Root_Notification_StateChangeDecision));
    }

    void clearingSessionsIsSilentAndKeepsTheCounter()
    {
        EmulatorHarness harness;
        harness.open();
        harness.open();
        harness.clear();
        emulatorClearSessions(harness.device);
        QVERIFY(harness.sent.isEmpty());
        QVERIFY(!isOpenSession(harness.device, 1));
        QVERIFY(!isActiveSession(harness.device, 1));
        QCOMPARE(root(harness, 1, TD_Root_Command_KeepAlive).status, uint8_t(TD_Status_InvalidSessionId));
        QCOMPARE(harness.open(), TD_SessionId(3));
        QVERIFY(isActiveSession(harness.device, 3));
        QVERIFY(!isOpenSession(harness.device, 0));
    }
};

QTEST_APPLESS_MAIN(TestEmulatorSession)
#include "tst_emulator_session.moc"
