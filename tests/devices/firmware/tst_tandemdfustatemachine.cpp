// The DFU chart's transitions, as sequences of events from a fresh chart.

#include "TandemDfuStateMachine.h"

#include <QScxmlDataModel>
#include <QSignalSpy>
#include <QTest>

class TandemDfuStateMachineTest : public QObject
{
    Q_OBJECT

private slots:
    void transitions_data();
    void transitions();
    void notifySignals();
};

void TandemDfuStateMachineTest::transitions_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("state");

    const QStringList toSync = {"switchToBootloader", "startUpdate"};
    const QStringList toTransfer = toSync + QStringList {"transferRequested"};
    const QStringList toReady = toSync + QStringList {"readyRequested"};
    const QStringList toCommit = toReady + QStringList {"readyComplete"};
    const QStringList toWaitUpdated = toCommit + QStringList {"commitComplete"};
    const QStringList toError = toTransfer + QStringList {"errorOccurred"};

    QTest::newRow("fresh") << QStringList {} << "idleState";
    QTest::newRow("switch") << QStringList {"switchToBootloader"} << "waitingForBootloaderState";
    QTest::newRow("start from idle") << QStringList {"startUpdate"} << "syncState";
    QTest::newRow("start after switch") << toSync << "syncState";
    QTest::newRow("bootloader timeout") << QStringList {"switchToBootloader", "timeout"} << "idleState";
    QTest::newRow("timeout in idle ignored") << QStringList {"timeout"} << "idleState";
    QTest::newRow("transfer") << toTransfer << "transferState";
    QTest::newRow("validate") << toTransfer + QStringList {"transferComplete"} << "validateState";
    QTest::newRow("validate back to sync")
        << toTransfer + QStringList {"transferComplete", "validateComplete"} << "syncState";
    QTest::newRow("ready") << toReady << "readyState";
    QTest::newRow("commit") << toCommit << "commitState";
    QTest::newRow("waiting for updated") << toWaitUpdated << "waitingForUpdatedDeviceState";
    QTest::newRow("updated device") << toWaitUpdated + QStringList {"updatedDeviceConnected"} << "idleState";
    QTest::newRow("updated timeout") << toWaitUpdated + QStringList {"timeout"} << "idleState";
    QTest::newRow("error in transfer") << toError << "errorState";
    QTest::newRow("error in validate")
        << toTransfer + QStringList {"transferComplete", "errorOccurred"} << "errorState";
    QTest::newRow("error in sync ignored") << toSync + QStringList {"errorOccurred"} << "syncState";
    QTest::newRow("error in ready ignored") << toReady + QStringList {"errorOccurred"} << "readyState";
    QTest::newRow("error in commit ignored") << toCommit + QStringList {"errorOccurred"} << "commitState";
    QTest::newRow("error is final")
        << toError + QStringList {"aborted", "timeout", "startUpdate", "deviceDisconnected"} << "errorState";
    QTest::newRow("abortRequested leaves error") << toError + QStringList {"abortRequested"} << "abortState";
    QTest::newRow("abort confirmed") << toError + QStringList {"abortRequested", "aborted"} << "idleState";
    QTest::newRow("disconnect in waiting ignored")
        << QStringList {"switchToBootloader", "deviceDisconnected"} << "waitingForBootloaderState";
    // Every active state ends when the device goes or the bootloader is silent.
    QTest::newRow("disconnect in sync") << toSync + QStringList {"deviceDisconnected"} << "idleState";
    QTest::newRow("disconnect in transfer") << toTransfer + QStringList {"deviceDisconnected"} << "idleState";
    QTest::newRow("disconnect in validate")
        << toTransfer + QStringList {"transferComplete", "deviceDisconnected"} << "idleState";
    QTest::newRow("disconnect in ready") << toReady + QStringList {"deviceDisconnected"} << "idleState";
    QTest::newRow("disconnect in commit") << toCommit + QStringList {"deviceDisconnected"} << "idleState";
    QTest::newRow("disconnect while waiting updated")
        << toWaitUpdated + QStringList {"deviceDisconnected"} << "waitingForUpdatedDeviceState";
    QTest::newRow("silent sync") << toSync + QStringList {"timeout"} << "errorState";
    QTest::newRow("silent transfer") << toTransfer + QStringList {"timeout"} << "errorState";
    QTest::newRow("silent commit") << toCommit + QStringList {"timeout"} << "errorState";
    QTest::newRow("unknown event") << QStringList {"noSuchEvent"} << "idleState";
}

void TandemDfuStateMachineTest::transitions()
{
    QFETCH(QStringList, events);
    QFETCH(QString, state);

    TandemDfuStateMachine sm;
    // The compiled chart leaves the data model it makes to no one.
    sm.dataModel()->setParent(&sm);
    sm.start();
    QCoreApplication::processEvents();
    for (const QString &event : events) {
        sm.submitEvent(event);
        // Events are queued: one at a time, each handled before the next.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QCOMPARE(sm.activeStateNames(), QStringList {state});
    QVERIFY(sm.isActive(state));
}

void TandemDfuStateMachineTest::notifySignals()
{
    TandemDfuStateMachine sm;
    sm.dataModel()->setParent(&sm);
    QSignalSpy idle(&sm, &TandemDfuStateMachine::idleStateChanged);
    QSignalSpy sync(&sm, &TandemDfuStateMachine::syncStateChanged);
    sm.start();
    QTRY_COMPARE(idle.count(), 1);
    QVERIFY(sm.idleState());
    QVERIFY(!sm.syncState() && !sm.errorState() && !sm.transferState());

    sm.submitEvent("startUpdate");
    QVERIFY(sm.idleState()); // not inside the call that submits
    QTRY_COMPARE(sync.count(), 1);
    QCOMPARE(idle.count(), 2);
    QCOMPARE(idle.at(1).at(0).toBool(), false);
    QCOMPARE(sync.at(0).at(0).toBool(), true);
    QVERIFY(sm.syncState());
}

QTEST_GUILESS_MAIN(TandemDfuStateMachineTest)
#include "tst_tandemdfustatemachine.moc"
