// The feature base and the pinger: notification routing, the feature's view
// of a facade without adapter, and the pinger's ticks.

#include "protocol/common/ProtocolTestBench.h"

#include "protocol/engine/TandemAdapter.h"
#include "protocol/engine/TandemPinger.h"
#include "protocol/facade/TandemFacade.h"

#include <QSignalSpy>
#include <QTest>

using namespace Tandem;
using namespace TandemTest;

class TestFeatureBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notificationsReachOnlyTheirFeature();
    void withoutAdapterEverythingIsRefused();
    void pingerTicksAndKeepsItsInterval();
};

void TestFeatureBase::notificationsReachOnlyTheirFeature()
{
    ScriptedBench bench;
    ProbeFeature eleven(bench.facade.get(), TD_FeatureId(11));
    ProbeFeature twelve(bench.facade.get(), TD_FeatureId(12));
    QVERIFY(bench.openSession(1));

    bench.device->notify(1, TD_FeatureId(11), 1, QByteArray("\x2a", 1));
    QVERIFY(waitUntil([&]() { return !eleven.notifications().isEmpty(); }));
    bench.settle();
    QCOMPARE(eleven.notifications().size(), 1);
    QCOMPARE(eleven.notifications().at(0).params, QByteArray("\x2a", 1));
    QVERIFY(twelve.notifications().isEmpty());
}

void TestFeatureBase::withoutAdapterEverythingIsRefused()
{
    auto bench = std::make_unique<ScriptedBench>();
    auto probe = std::make_unique<ProbeFeature>(bench->facade.get(), TD_FeatureId_Battery);
    auto pending = probe->sendRequest(1);
    QVERIFY(bench->device->waitForRequests(1));

    // The facade fails what is pending while it is being destroyed; by then
    // it has no adapter left for its features.
    bool checked = false;
    QString sendFailure;
    bool transaction = true;
    bool idleKnown = true;
    bool option = true;
    connect(bench->facade.get(), &TandemFacade::requestFailed, this,
            [&]() {
                checked = true;
                auto refused = probe->sendRequest(2);
                sendFailure = refused.isFinished() ? failureText(refused) : QString();
                transaction = probe->beginTransaction().has_value();
                idleKnown = probe->timeSinceLastWrite().has_value();
                option = probe->testFacadeOption(0);
            },
            Qt::DirectConnection);
    bench.reset();

    QVERIFY(checked);
    QCOMPARE(sendFailure, QStringLiteral("InvalidTransport{}"));
    QVERIFY(!transaction);
    QVERIFY(!idleKnown);
    QVERIFY(!option);
    QVERIFY(pending.isFinished());
    QCOMPARE(failureText(pending), QStringLiteral("InvalidTransport{}"));
}

void TestFeatureBase::pingerTicksAndKeepsItsInterval()
{
    TandemPinger pinger;
    QSignalSpy ticks(&pinger, &TandemPinger::pingRequested);
    QCOMPARE(pinger.interval(), std::chrono::milliseconds(0));
    pinger.start(std::chrono::milliseconds(30));
    QCOMPARE(pinger.interval(), std::chrono::milliseconds(30));
    QTRY_VERIFY(ticks.count() >= 3);
    pinger.stop();
    QCOMPARE(pinger.interval(), std::chrono::milliseconds(30));
    spin(20);
    const auto stopped = ticks.count();
    spin(150);
    QCOMPARE(ticks.count(), stopped);
}

QTEST_GUILESS_MAIN(TestFeatureBase)
#include "tst_featurebase.moc"
