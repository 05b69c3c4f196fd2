// The root (session) feature against a scripted device: replies of every
// size, the paged feature list, notifications and the keep-alive.

#include "protocol/common/ProtocolTestBench.h"

#include "protocol/engine/RootFeature.h"
#include "protocol/engine/TandemPinger.h"
#include "protocol/facade/TandemFacade.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Tandem;
using namespace TandemTest;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// A GetSupportedFeatures reply: total, then (id, version) for each id.
QByteArray page(int total, const QList<int> &ids)
{
    QByteArray result(1, char(total));
    for (int id : ids) {
        result.append(char(id));
        result.append(char(1));
    }
    return result;
}

// Answers every command of the root feature with `reply`.
void answerRoot(ScriptedDevice &device, const QByteArray &reply)
{
    device.setHandler([reply](ScriptedDevice &d, const Request &r) { d.reply(r, TD_Status_Success, reply); });
}

} // namespace

class TestRootFeature : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openSessionReply_data();
    void openSessionReply();
    void closeSessionKeepsStateAndTimeout();
    void supportedFeaturesPage_data();
    void supportedFeaturesPage();
    void allSupportedFeatures_data();
    void allSupportedFeatures();
    void tandemVersion_data();
    void tandemVersion();
    void activeSessionInfo();
    void notifications_data();
    void notifications();
    void keepAliveOnlyWhenIdle();
};

void TestRootFeature::openSessionReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("sessionId");
    QTest::newRow("7 bytes") << bytes({ 0x35, 0x12, 0, 0, 3, 1, 5 }) << QString() << 3;
    QTest::newRow("8 bytes, last ignored") << bytes({ 0x35, 0x12, 0, 0, 3, 1, 5, 9 }) << QString() << 3;
    QTest::newRow("6 bytes") << bytes({ 0x35, 0x12, 0, 0, 3, 1 }) << QStringLiteral("InvalidPacketSize{}") << 0;
}

void TestRootFeature::openSessionReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, failure);
    QFETCH(int, sessionId);
    ScriptedBench bench;
    answerRoot(*bench.device, reply);
    RootFeature *root = bench.facade->rootFeature();

    auto opened = root->openSession(0x1235, TD_Root_ClientType_Dunmore);
    QVERIFY(waitFor(opened));
    QCOMPARE(failureText(opened), failure);
    QCOMPARE(int(root->sessionId()), sessionId);
    QCOMPARE(bench.device->lastRequest().params, bytes({ 0x35, 0x12, 0, 0, 1 }));
    if (failure.isEmpty()) {
        QCOMPARE(opened.result(), (OpenSessionResult { 3, TD_Root_SessionState_Active, 5 }));
        QCOMPARE(root->sessionState(), TD_Root_SessionState_Active);
        QCOMPARE(root->sessionTimeout(), TD_Root_SessionTimeout(5));
    }
}

void TestRootFeature::closeSessionKeepsStateAndTimeout()
{
    ScriptedBench bench;
    RootFeature *root = bench.facade->rootFeature();
    bench.device->setHandler([](ScriptedDevice &d, const Request &r) {
        d.reply(r, TD_Status_Success, r.is(TD_FeatureId_Root, 1) ? ScriptedDevice::openSessionReply(r, 7, 1, 4)
                                                                 : QByteArray());
    });
    QVERIFY(waitFor(root->openSession(0x1235, TD_Root_ClientType_Dunmore)));
    QCOMPARE(root->sessionId(), TD_SessionId(7));

    auto closed = root->closeSession();
    QVERIFY(waitFor(closed));
    QVERIFY(failureText(closed).isEmpty());
    QCOMPARE(bench.device->lastRequest().sessionId, TD_SessionId(7));
    QCOMPARE(root->sessionId(), TD_SessionId(0));
    QCOMPARE(root->sessionState(), TD_Root_SessionState_Active);
    QCOMPARE(root->sessionTimeout(), TD_Root_SessionTimeout(4));

    // Closed: the adapter lets a new OpenSession through.
    auto reopened = root->openSession(0x1235, TD_Root_ClientType_Dunmore);
    QVERIFY(waitFor(reopened));
    QVERIFY(failureText(reopened).isEmpty());
}

void TestRootFeature::supportedFeaturesPage_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("items");
    QTest::newRow("count only") << bytes({ 0 }) << QString() << 0 << 0;
    QTest::newRow("odd byte ignored") << bytes({ 19, 3, 1, 9 }) << QString() << 19 << 1;
    QTest::newRow("empty") << QByteArray() << QStringLiteral("InvalidPacketSize{}") << 0 << 0;
}

void TestRootFeature::supportedFeaturesPage()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, failure);
    QFETCH(int, count);
    QFETCH(int, items);
    ScriptedBench bench;
    QVERIFY(bench.openSession(1));
    answerRoot(*bench.device, reply);

    auto part = bench.facade->rootFeature()->getSupportedFeatures(7);
    QVERIFY(waitFor(part));
    QCOMPARE(failureText(part), failure);
    QCOMPARE(bench.device->lastRequest().params, bytes({ 7 }));
    if (failure.isEmpty()) {
        QCOMPARE(int(part.result().count), count);
        QCOMPARE(int(part.result().offset), 7); // the offset asked for
        QCOMPARE(part.result().items.size(), items);
        if (items)
            QCOMPARE(part.result().items.first(), (FeatureInfo { TD_FeatureId_DeviceInfo, 1 }));
    }
}

void TestRootFeature::allSupportedFeatures_data()
{
    QTest::addColumn<QList<QByteArray>>("pages");
    QTest::addColumn<QList<int>>("offsetsAsked");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("items");

    QList<int> ids;
    for (int id = 1; id <= 19; ++id)
        ids.append(id);
    QTest::newRow("19 in two pages") << QList<QByteArray> { page(19, ids.mid(0, 10)), page(19, ids.mid(10)) }
                                     << QList<int> { 0, 10 } << QString() << 19;
    QTest::newRow("none") << QList<QByteArray> { page(0, {}) } << QList<int> { 0 } << QString() << 0;
    QTest::newRow("total changes") << QList<QByteArray> { page(5, { 1, 2, 3 }), page(6, { 4, 5 }) }
                                   << QList<int> { 0, 3 }
                                   << QStringLiteral("UnexpectedItemCount{expected:5,actual:6}") << 0;
    QTest::newRow("empty page after 3 of 5") << QList<QByteArray> { page(5, { 1, 2, 3 }), page(5, {}) }
                                             << QList<int> { 0, 3 }
                                             << QStringLiteral("ListCorrupted{expectedSize:5,actualSize:3}") << 0;
    QTest::newRow("too many") << QList<QByteArray> { page(5, { 1, 2, 3, 4, 5, 6 }) } << QList<int> { 0 }
                              << QStringLiteral("TooManyItems{expected:5,actual:6}") << 0;
    QTest::newRow("empty first page asked again") << QList<QByteArray> { page(4, {}), page(4, {}) }
                                                  << QList<int> { 0, 0 }
                                                  << QStringLiteral("ListCorrupted{expectedSize:4,actualSize:0}")
                                                  << 0;
}

void TestRootFeature::allSupportedFeatures()
{
    QFETCH(QList<QByteArray>, pages);
    QFETCH(QList<int>, offsetsAsked);
    QFETCH(QString, failure);
    QFETCH(int, items);
    ScriptedBench bench;
    QVERIFY(bench.openSession(1));
    auto next = std::make_shared<std::atomic<int>>(0);
    bench.device->setHandler([pages, next](ScriptedDevice &d, const Request &r) {
        const int index = (*next)++;
        d.reply(r, TD_Status_Success, index < pages.size() ? pages.at(index) : QByteArray());
    });

    auto all = bench.facade->rootFeature()->getAllSupportedFeatures();
    QVERIFY(waitFor(all));
    QCOMPARE(failureText(all), failure);
    QList<int> asked;
    for (const Request &r : bench.device->requests(TD_FeatureId_Root, 4))
        asked.append(r.params.at(0));
    QCOMPARE(asked, offsetsAsked);
    if (failure.isEmpty()) {
        QCOMPARE(all.result().size(), items);
        for (int i = 0; i < items; ++i)
            QCOMPARE(int(all.result().at(i).id), i + 1); // device order
    }
}

void TestRootFeature::tandemVersion_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("failure");
    QTest::newRow("four bytes") << bytes({ 4, 3, 2, 1 }) << QString();
    QTest::newRow("three bytes") << bytes({ 4, 3, 2 }) << QStringLiteral("InvalidPacketSize{}");
}

void TestRootFeature::tandemVersion()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, failure);
    ScriptedBench bench;
    QVERIFY(bench.openSession(1));
    answerRoot(*bench.device, reply);
    auto version = bench.facade->rootFeature()->getTandemVersion();
    QVERIFY(waitFor(version));
    QCOMPARE(failureText(version), failure);
    if (failure.isEmpty())
        QCOMPARE(version.result(), quint32(0x01020304));
}

void TestRootFeature::activeSessionInfo()
{
    ScriptedBench bench;
    QVERIFY(bench.openSession(1));
    answerRoot(*bench.device, bytes({ 2, 10, 2 }));
    auto info = bench.facade->rootFeature()->getActiveSessionInfo();
    QVERIFY(waitFor(info));
    QCOMPARE(info.result(), (ActiveSessionInfo { 2, 10, TD_Root_ClientType_Web }));
}

void TestRootFeature::notifications_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<int>("signalIndex"); // -1: no signal
    QTest::addColumn<QString>("warning");
    QTest::newRow("session state") << 1 << bytes({ 0 }) << 0 << QString();
    QTest::newRow("active session") << 2 << bytes({ 4, 0, 2 }) << 1 << QString();
    QTest::newRow("state change requested") << 3 << bytes({ 4, 2, 1, 10 }) << 2 << QString();
    QTest::newRow("state change decision") << 4 << bytes({ 4, 1, 0, 7 }) << 3 << QString();
    QTest::newRow("request too short") << 3 << bytes({ 4, 2, 1 }) << -1
                                       << QStringLiteral("Notification \"StateChangeRequested\" parsing failed: "
                                                         "InvalidPacketSize{}");
    QTest::newRow("id 5") << 5 << bytes({ 1 }) << -1 << QStringLiteral("Invalid notification id 5");
    // Id 0 never gets past the adapter.
    QTest::newRow("id 0") << 0 << bytes({ 1 }) << -1 << QStringLiteral("Invalid commandId: 0");
}

void TestRootFeature::notifications()
{
    QFETCH(int, id);
    QFETCH(QByteArray, params);
    QFETCH(int, signalIndex);
    QFETCH(QString, warning);
    ScriptedBench bench;
    QVERIFY(bench.openSession(1));
    RootFeature *root = bench.facade->rootFeature();
    const TD_Root_SessionState stateBefore = root->sessionState();
    QSignalSpy stateChanged(root, &RootFeature::sessionStateChanged);
    QSignalSpy activeChanged(root, &RootFeature::activeSessionChanged);
    QSignalSpy requested(root, &RootFeature::stateChangeRequested);
    QSignalSpy decision(root, &RootFeature::stateChangeDecision);
    QSignalSpy *spies[] = { &stateChanged, &activeChanged, &requested, &decision };

    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    bench.device->notify(1, TD_FeatureId_Root, TD_CommandId(id), params);
    if (signalIndex >= 0)
        QTRY_COMPARE(spies[signalIndex]->count(), 1);
    else
        bench.settle();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(spies[i]->count(), i == signalIndex ? 1 : 0);

    switch (signalIndex) {
    case 0:
        QCOMPARE(stateChanged.at(0).at(0).value<TD_Root_SessionState>(), TD_Root_SessionState_Inactive);
        QCOMPARE(root->sessionState(), stateBefore); // only OpenSession sets it
        QCOMPARE(stateBefore, TD_Root_SessionState_Active);
        break;
    case 1:
        QCOMPARE(activeChanged.at(0).at(0).value<ActiveSessionInfo>(),
                 (ActiveSessionInfo { 4, 0, TD_Root_ClientType_Web }));
        break;
    case 2:
        QCOMPARE(requested.at(0).at(3).value<TD_Root_SessionTimeout>(), TD_Root_SessionTimeout(10));
        break;
    case 3:
        QCOMPARE(decision.at(0).at(2).value<TD_Root_Decision>(), TD_Root_Decision_Reject);
        break;
    }
}

void TestRootFeature::keepAliveOnlyWhenIdle()
{
    ScriptedBench bench;
    QVERIFY(bench.openSession(1));
    bench.device->setHandler([](ScriptedDevice &d, const Request &r) { d.reply(r); });
    RootFeature *root = bench.facade->rootFeature();
    auto keepAlives = [&]() { return bench.device->requests(TD_FeatureId_Root, 3).size(); };

    root->startPinger(std::chrono::milliseconds(150));
    // A busy link carries no KeepAlive.
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 700) {
        QVERIFY(waitFor(bench.send(TD_FeatureId_Battery, 1)));
        spin(30);
    }
    QCOMPARE(keepAlives(), 0);

    // Idle for longer than the interval: the next ticks send one each.
    QVERIFY(waitUntil([&]() { return keepAlives() >= 2; }, 2000));

    root->stopPinger();
    spin(50);
    const auto stopped = keepAlives();
    spin(500);
    QCOMPARE(keepAlives(), stopped);
}

QTEST_GUILESS_MAIN(TestRootFeature)
#include "tst_rootfeature.moc"
