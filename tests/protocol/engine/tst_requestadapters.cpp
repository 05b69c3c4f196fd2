// The request adapters against a scripted device: numbering, scheduling,
// Busy, time-outs, failed writes, session rules and the faults they once had.

#include "protocol/common/ProtocolTestBench.h"

#include "protocol/engine/RootFeature.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/DeviceFirmwareUpgradeFeature.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <mutex>
#include <thread>

using namespace Tandem;
using namespace TandemTest;

Q_DECLARE_METATYPE(Tandem::FacadeConfig::AdapterKind)

namespace {

constexpr TD_FeatureId Root = TD_FeatureId_Root;
constexpr TD_FeatureId DeviceInfo = TD_FeatureId_DeviceInfo;
constexpr TD_FeatureId Battery = TD_FeatureId_Battery;
constexpr TD_FeatureId Dfu = TD_FeatureId_DFU;
// Ids no real feature uses, for notifications only probes receive.
constexpr TD_FeatureId Spare = TD_FeatureId(11);

using Bench = ScriptedBench;

void answerEverything(ScriptedDevice &device, TD_Status status = TD_Status_Success)
{
    device.setHandler([status](ScriptedDevice &d, const Request &r) { d.reply(r, status, QByteArray("ok")); });
}

void addKindRows()
{
    QTest::addColumn<FacadeConfig::AdapterKind>("kind");
    QTest::newRow("sequential") << FacadeConfig::Sequential;
    QTest::newRow("concurrent") << FacadeConfig::Concurrent;
}

QByteArray big(int size)
{
    return QByteArray(size, 'x');
}

} // namespace

class TestRequestAdapters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestIdsStartAtTwoAndWrap_data() { addKindRows(); }
    void requestIdsStartAtTwoAndWrap();
    void errorStatusFailsTheRequest_data() { addKindRows(); }
    void errorStatusFailsTheRequest();
    void busyIsSentAgain_data();
    void busyIsSentAgain();
    void timeoutsFollowTheTable_data() { addKindRows(); }
    void timeoutsFollowTheTable();
    void lateOrMismatchedAnswersAreDropped_data() { addKindRows(); }
    void lateOrMismatchedAnswersAreDropped();
    void fiveFailedWritesFailEveryRequest_data() { addKindRows(); }
    void fiveFailedWritesFailEveryRequest();
    void aSuccessfulWriteResetsTheFailCounter();
    void factoryResetPendingDisconnect_data();
    void factoryResetPendingDisconnect();
    void openSessionRules_data() { addKindRows(); }
    void openSessionRules();
    void failedOrTimedOutOpenSessionLetsTheNextOneThrough_data();
    void failedOrTimedOutOpenSessionLetsTheNextOneThrough();
    void sessionFilter_data() { addKindRows(); }
    void sessionFilter();
    void optionDropsFirstNotificationByte();
    void requestsFromManyThreadsKeepTheirOrder_data();
    void requestsFromManyThreadsKeepTheirOrder();

    // Sequential adapter.
    void sequentialKeepsOneRequestOnTheWire();
    void sequentialSendsALongQueueInOrder();
    void sequentialTransactionIdsStartAtTwoAndWrap();
    void sequentialSchedulesPlainQueueAndTransactions();
    void sequentialFinishesOnlyTheCallersTransaction();
    void runInTransactionFinishesOnEveryPath_data();
    void runInTransactionFinishesOnEveryPath();

    // Concurrent adapter.
    void concurrentSkipsPendingIds();
    void concurrentRefusesTheTwoHundredFiftySixthRequest();
    void concurrentMatchesAnswersInAnyOrder();
};

void TestRequestAdapters::requestIdsStartAtTwoAndWrap()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    Bench bench(kind);
    bench.device->setHandler([](ScriptedDevice &d, const Request &r) {
        d.reply(r, TD_Status_Success,
                r.is(Root, 1) ? ScriptedDevice::openSessionReply(r, 1) : QByteArray("ok"));
    });
    // The session's OpenSession is the first request.
    QVERIFY(waitFor(bench.facade->rootFeature()->openSession(1, TD_Root_ClientType_Dunmore)));

    QList<int> ids { bench.device->lastRequest().requestId };
    for (int i = 0; i < 255; ++i) {
        auto reply = bench.send(Battery, 1);
        QVERIFY(waitFor(reply));
        QCOMPARE(failureText(reply), QString());
        QCOMPARE(reply.result(), QByteArray("ok"));
        ids.append(bench.device->lastRequest().requestId);
    }
    QCOMPARE(ids.first(), 2);
    QCOMPARE(ids.at(253), 255);
    QCOMPARE(ids.at(254), 1);
    QCOMPARE(ids.at(255), 2);
}

void TestRequestAdapters::errorStatusFailsTheRequest()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    Bench bench(kind);
    QVERIFY(bench.openSession(1));
    QSignalSpy failed(bench.facade.get(), &TandemFacade::requestFailed);
    QSignalSpy responses(bench.facade.get(), &TandemFacade::responseReceived);
    answerEverything(*bench.device, TD_Status_InvalidParameter);

    auto reply = bench.send(Battery, 1);
    QVERIFY(waitFor(reply));
    QCOMPARE(failureText(reply), QStringLiteral("InvalidStatusException{InvalidParameter}"));
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).value<TD_FeatureId>(), Battery);
    QCOMPARE(QString::fromLatin1(static_cast<const BaseException *>(failed.at(0).at(2).constData())->what()),
             QStringLiteral("InvalidStatusException{InvalidParameter}"));
    for (const QList<QVariant> &response : responses)
        QVERIFY(response.at(0).value<TD_FeatureId>() != Battery);
}

void TestRequestAdapters::busyIsSentAgain_data()
{
    QTest::addColumn<FacadeConfig::AdapterKind>("kind");
    QTest::addColumn<int>("busyAnswers");
    QTest::addColumn<int>("expectedSends");
    QTest::addColumn<QString>("expectedFailure");
    // The sequential adapter sends five times in all, the concurrent one six.
    QTest::newRow("sequential, always busy") << FacadeConfig::Sequential << 100 << 5
                                             << QStringLiteral("InvalidStatusException{Busy}");
    QTest::newRow("concurrent, always busy") << FacadeConfig::Concurrent << 100 << 6
                                             << QStringLiteral("InvalidStatusException{Busy}");
    QTest::newRow("sequential, busy twice") << FacadeConfig::Sequential << 2 << 3 << QString();
    QTest::newRow("concurrent, busy five times") << FacadeConfig::Concurrent << 5 << 6 << QString();
}

void TestRequestAdapters::busyIsSentAgain()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    QFETCH(int, busyAnswers);
    QFETCH(int, expectedSends);
    QFETCH(QString, expectedFailure);
    Bench bench(kind);
    QVERIFY(bench.openSession(1));
    auto answered = std::make_shared<std::atomic<int>>(0);
    bench.device->setHandler([answered, busyAnswers](ScriptedDevice &d, const Request &r) {
        if ((*answered)++ < busyAnswers)
            d.reply(r, TD_Status_Busy);
        else
            d.reply(r, TD_Status_Success, QByteArray("done"));
    });

    auto reply = bench.send(Battery, 1, QByteArray("\x01", 1));
    QVERIFY(waitFor(reply));
    QCOMPARE(failureText(reply), expectedFailure);
    if (expectedFailure.isEmpty())
        QCOMPARE(reply.result(), QByteArray("done"));

    const QList<Request> sends = bench.device->requests();
    QCOMPARE(sends.size(), expectedSends);
    QSet<int> ids;
    for (const Request &send : sends) {
        QCOMPARE(send.params, QByteArray("\x01", 1));
        ids.insert(send.requestId);
    }
    QCOMPARE(ids.size(), expectedSends); // a new id for every send
}

void TestRequestAdapters::timeoutsFollowTheTable()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    // Scaled-down table: default 1000 ms, DFU Commit 2500 ms.
    Bench bench(kind, 1000, 61, RequestTimeouts { { qMakePair(Dfu, TD_CommandId(6)), quint16(2500) } });
    QVERIFY(bench.openSession(1));
    QSignalSpy failed(bench.facade.get(), &TandemFacade::requestFailed);

    QElapsedTimer clock;
    clock.start();
    auto commit = bench.send(Dfu, 6);
    auto other = bench.send(DeviceInfo, 1);
    qint64 otherEnded = -1;
    QVERIFY(waitUntil([&]() {
        if (other.isFinished() && otherEnded < 0)
            otherEnded = clock.elapsed();
        return commit.isFinished() && other.isFinished();
    }, 8000));

    QCOMPARE(failureText(commit), QStringLiteral("RequestTimeout{RequestID:3 DFU:Commit}"));
    QVERIFY(failureText(other).startsWith(QStringLiteral("RequestTimeout{RequestID:4 DeviceInfo:")));
    if (kind == FacadeConfig::Sequential) {
        // One at a time: the second request is sent after the first timed out.
        QVERIFY2(otherEnded >= 2500 + 1000 && otherEnded <= 2500 + 1000 + 2200, qPrintable(QString::number(otherEnded)));
    } else {
        QVERIFY2(otherEnded >= 1000 && otherEnded <= 2200, qPrintable(QString::number(otherEnded)));
    }
    QVERIFY(clock.elapsed() >= 2500);
    QTRY_COMPARE(failed.count(), 2);
    // A timed-out request is never sent again.
    QCOMPARE(bench.device->requests(Dfu, 6).size(), 1);
    QCOMPARE(bench.device->requests(DeviceInfo, 1).size(), 1);
}

void TestRequestAdapters::lateOrMismatchedAnswersAreDropped()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    Bench bench(kind, 1000);
    QVERIFY(bench.openSession(1));

    auto first = bench.send(DeviceInfo, 1);
    QVERIFY(waitFor(first, 3000));
    QVERIFY(failureText(first).startsWith(QStringLiteral("RequestTimeout")));
    const Request late = bench.device->lastRequest();

    auto second = bench.send(Battery, 1);
    QVERIFY(bench.device->waitForRequests(2));
    const Request current = bench.device->lastRequest();

    // The late answer to the timed-out request.
    if (kind == FacadeConfig::Sequential)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid response. Request id mismatch"));
    else
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid response. No active requests with id 3$"));
    bench.device->reply(late, TD_Status_Success, QByteArray("late"));
    // An answer with the current id but another command.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid response. Command mismatch"));
    bench.device->sendPacket(current.sessionId, current.requestId, DeviceInfo, 1, TD_Status_Success,
                             QByteArray("wrong"));
    bench.settle();
    QVERIFY(!second.isFinished());

    bench.device->reply(current, TD_Status_Success, QByteArray("right"));
    QVERIFY(waitFor(second));
    QCOMPARE(second.result(), QByteArray("right"));
}

void TestRequestAdapters::fiveFailedWritesFailEveryRequest()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    // 16-byte frames: 60 parameter bytes take five frames.
    Bench bench(kind, 2000, 16);
    QVERIFY(bench.openSession(1));
    QSignalSpy failed(bench.facade.get(), &TandemFacade::requestFailed);
    QSignalSpy readFailed(bench.device.get(), &Transport::readFailed);

    const int attemptsBefore = bench.device->writeAttempts();
    QList<QFuture<QByteArray>> replies;
    int expectedSignals = 0;
    if (kind == FacadeConfig::Concurrent) {
        // Already on the wire when the writes start failing.
        replies.append(bench.send(Battery, 1));
        QVERIFY(bench.device->waitForRequests(1));
        ++expectedSignals;
    }
    bench.device->setWritesFail(true);
    QTest::ignoreMessage(QtWarningMsg, "Fail counter reached maximum value: 5");
    replies.append(bench.send(DeviceInfo, 1, big(60)));
    ++expectedSignals;
    // Queued behind it (sequential) or posted after it (both).
    replies.append(bench.send(DeviceInfo, 2));
    replies.append(bench.send(DeviceInfo, 3));

    for (const auto &reply : replies) {
        QVERIFY(waitFor(reply));
        QCOMPARE(failureText(reply), QStringLiteral("InvalidTransport{}"));
    }
    QCOMPARE(bench.device->writeAttempts() - attemptsBefore - (kind == FacadeConfig::Concurrent ? 1 : 0), 5);
    QTRY_COMPARE(failed.count(), expectedSignals);
    QCOMPARE(readFailed.count(), 1);
    QVERIFY(!bench.transportOk());

    // Refused at once from now on, transactions too.
    auto refused = bench.send(Battery, 1);
    QVERIFY(refused.isFinished());
    QCOMPARE(failureText(refused), QStringLiteral("InvalidTransport{}"));
    QVERIFY(!bench.facade->dfuFeature()->beginTransaction());
}

void TestRequestAdapters::aSuccessfulWriteResetsTheFailCounter()
{
    // Concurrent, so that the second request does not wait for the first.
    Bench bench(FacadeConfig::Concurrent, 1000, 16);
    QVERIFY(bench.openSession(1));
    QSignalSpy readFailed(bench.device.get(), &Transport::readFailed);

    const int attemptsBefore = bench.device->writeAttempts();
    bench.device->failNextWrites(4);
    QTest::ignoreMessage(QtInfoMsg, "Send frame succeed. Reset fail counter");
    auto first = bench.send(DeviceInfo, 1, big(60));
    QVERIFY(waitUntil([&]() { return bench.device->writeAttempts() == attemptsBefore + 5; }));
    QVERIFY(bench.transportOk());

    bench.device->failNextWrites(4);
    auto second = bench.send(DeviceInfo, 1, big(60));
    QVERIFY(waitUntil([&]() { return bench.device->writeAttempts() == attemptsBefore + 10; }));
    QVERIFY(bench.transportOk());
    QCOMPARE(readFailed.count(), 0);
}

void TestRequestAdapters::factoryResetPendingDisconnect_data()
{
    QTest::addColumn<TD_CommandId>("command");
    QTest::addColumn<TD_Status>("answer");
    QTest::addColumn<bool>("transportSurvivesOneFailedWrite");
    QTest::newRow("reset accepted") << TD_CommandId(5) << TD_Status_Success << false;
    QTest::newRow("reset refused") << TD_CommandId(5) << TD_Status_NotActive << true;
    QTest::newRow("no reset") << TD_CommandId(1) << TD_Status_Success << true;
}

void TestRequestAdapters::factoryResetPendingDisconnect()
{
    QFETCH(TD_CommandId, command);
    QFETCH(TD_Status, answer);
    QFETCH(bool, transportSurvivesOneFailedWrite);
    Bench bench(FacadeConfig::Sequential, 500);
    QVERIFY(bench.openSession(1));
    answerEverything(*bench.device, answer);

    auto reset = bench.send(DeviceInfo, command);
    QVERIFY(waitFor(reset));

    const int attemptsBefore = bench.device->writeAttempts();
    bench.device->failNextWrites(1);
    if (!transportSurvivesOneFailedWrite)
        QTest::ignoreMessage(QtInfoMsg, "Fail transport due to pending disconnect");
    auto next = bench.send(Battery, 1);
    QVERIFY(waitUntil([&]() { return bench.device->writeAttempts() == attemptsBefore + 1; }));
    bench.settle();
    QCOMPARE(bench.transportOk(), transportSurvivesOneFailedWrite);
    if (!transportSurvivesOneFailedWrite) {
        QVERIFY(waitFor(next));
        QCOMPARE(failureText(next), QStringLiteral("InvalidTransport{}"));
    }
}

void TestRequestAdapters::openSessionRules()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    Bench bench(kind, 1000);
    RootFeature *root = bench.facade->rootFeature();

    // Shorter than the connection id: thrown to the caller.
    QVERIFY_THROWS_EXCEPTION(InvalidPacketSize, bench.send(Root, 1, QByteArray("\x01\x02\x03", 3)));

    auto first = root->openSession(77, TD_Root_ClientType_Dunmore);
    auto second = root->openSession(78, TD_Root_ClientType_Dunmore);
    QVERIFY(second.isFinished());
    QCOMPARE(failureText(second), QStringLiteral("OpenSessionAlreadyRequested{id:77}"));

    QVERIFY(bench.device->waitForRequests(1));
    const Request request = bench.device->lastRequest();
    QCOMPARE(request.sessionId, TD_SessionId(0));
    QCOMPARE(request.params, QByteArray("\x4d\x00\x00\x00\x01", 5));
    // An answer on another session and one echoing another client's id are dropped.
    bench.device->sendPacket(5, request.requestId, Root, 1, TD_Status_Success,
                             ScriptedDevice::openSessionReply(request, 9));
    Request foreign = request;
    foreign.params = QByteArray("\x4e\x00\x00\x00", 4);
    bench.device->reply(request, TD_Status_Success, ScriptedDevice::openSessionReply(foreign, 8));
    bench.settle();
    QVERIFY(!first.isFinished());

    bench.device->reply(request, TD_Status_Success, ScriptedDevice::openSessionReply(request, 4, 1, 5));
    QVERIFY(waitFor(first));
    QCOMPARE(first.result(), (OpenSessionResult { 4, TD_Root_SessionState_Active, 5 }));
    QCOMPARE(root->sessionId(), TD_SessionId(4));

    // A session is open: refused, naming the last requested connection id.
    auto third = root->openSession(79, TD_Root_ClientType_Dunmore);
    QCOMPARE(failureText(third), QStringLiteral("OpenSessionAlreadyRequested{id:77}"));
}

void TestRequestAdapters::failedOrTimedOutOpenSessionLetsTheNextOneThrough_data()
{
    QTest::addColumn<FacadeConfig::AdapterKind>("kind");
    QTest::addColumn<bool>("refused");
    QTest::newRow("sequential, refused") << FacadeConfig::Sequential << true;
    QTest::newRow("concurrent, refused") << FacadeConfig::Concurrent << true;
    QTest::newRow("sequential, timed out") << FacadeConfig::Sequential << false;
    QTest::newRow("concurrent, timed out") << FacadeConfig::Concurrent << false;
}

void TestRequestAdapters::failedOrTimedOutOpenSessionLetsTheNextOneThrough()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    QFETCH(bool, refused);
    Bench bench(kind, 1000);
    RootFeature *root = bench.facade->rootFeature();
    if (refused) {
        QTest::ignoreMessage(QtWarningMsg, "Open session failed. Error: \"InvalidState\"");
        bench.device->setHandler([](ScriptedDevice &d, const Request &r) { d.reply(r, TD_Status_InvalidState); });
    }

    QElapsedTimer clock;
    clock.start();
    auto failed = root->openSession(1, TD_Root_ClientType_Dunmore);
    QVERIFY(waitFor(failed, 3000));
    if (refused) {
        QCOMPARE(failureText(failed), QStringLiteral("InvalidStatusException{InvalidState}"));
        QVERIFY(clock.elapsed() < 900); // at once, not through its time-out
    } else {
        QVERIFY(failureText(failed).startsWith(QStringLiteral("RequestTimeout{")));
    }
    QCOMPARE(root->sessionId(), TD_SessionId(0));

    QVERIFY(bench.openSession(6));
}

void TestRequestAdapters::sessionFilter()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    Bench bench(kind, 1000);
    ProbeFeature probe(bench.facade.get(), Spare);

    // No session yet: notifications are dropped, whatever their session.
    bench.device->notify(0, Spare, 1, QByteArray("a"));
    bench.settle();
    QVERIFY(probe.notifications().isEmpty());

    QVERIFY(bench.openSession(3));
    bench.device->notify(0, Spare, 1, QByteArray("b"));
    bench.device->notify(3, Spare, 2, QByteArray("c"));
    bench.device->notify(4, Spare, 3, QByteArray("d")); // another session's
    QVERIFY(waitUntil([&]() { return probe.notifications().size() >= 2; }));
    bench.settle();
    QCOMPARE(probe.notifications().size(), 2);
    QCOMPARE(probe.notifications().at(0).params, QByteArray("b"));
    QCOMPARE(probe.notifications().at(1).id, TD_CommandId(2));

    // Requests carry the session; an answer on session 0 is refused.
    auto reply = bench.send(Battery, 1);
    QVERIFY(bench.device->waitForRequests(1));
    const Request request = bench.device->lastRequest();
    QCOMPARE(request.sessionId, TD_SessionId(3));
    QTest::ignoreMessage(QtWarningMsg, "Invalid sessionId 0 for \"Battery\" \"GetStatus\"");
    bench.device->sendPacket(0, request.requestId, Battery, 1, TD_Status_Success, QByteArray("zero"));
    bench.settle();
    QVERIFY(!reply.isFinished());
    bench.device->reply(request, TD_Status_Success, QByteArray("three"));
    QVERIFY(waitFor(reply));
    QCOMPARE(reply.result(), QByteArray("three"));
}

void TestRequestAdapters::optionDropsFirstNotificationByte()
{
    Bench bench(FacadeConfig::Sequential);
    ProbeFeature probe(bench.facade.get(), Spare);
    QVERIFY(bench.openSession(2));
    bench.facade->setOptions(1);
    bench.device->notify(2, Spare, 1, QByteArray("\x07\x01\x02", 3));
    QVERIFY(waitUntil([&]() { return !probe.notifications().isEmpty(); }));
    QCOMPARE(probe.notifications().at(0).params, QByteArray("\x01\x02", 2));
}

void TestRequestAdapters::requestsFromManyThreadsKeepTheirOrder_data()
{
    QTest::addColumn<FacadeConfig::AdapterKind>("kind");
    QTest::addColumn<bool>("callersWrite");
    QTest::newRow("sequential, writes may wait") << FacadeConfig::Sequential << false;
    QTest::newRow("sequential, writes return at once") << FacadeConfig::Sequential << true;
    QTest::newRow("concurrent, writes may wait") << FacadeConfig::Concurrent << false;
    QTest::newRow("concurrent, writes return at once") << FacadeConfig::Concurrent << true;
}

// Requests from several threads at once, through a feature as the device
// layer sends them, answered as they arrive: each thread's requests reach
// the device in the order it sent them, no two frames are written at the
// same time, and every request gets its own answer.
void TestRequestAdapters::requestsFromManyThreadsKeepTheirOrder()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    QFETCH(bool, callersWrite);
    Bench bench(kind, 1000, 61, {}, callersWrite);
    QVERIFY(bench.openSession(1));
    // Long enough for two frames, so frames of different requests could interleave.
    bench.device->setHandler([](ScriptedDevice &d, const Request &r) { d.reply(r, TD_Status_Success, r.params); });
    DeviceFirmwareUpgradeFeature *feature = bench.facade->dfuFeature();

    constexpr int Threads = 4;
    constexpr int PerThread = 40;
    std::mutex lock;
    QList<std::pair<QByteArray, QFuture<QByteArray>>> sent;
    std::vector<std::thread> senders;
    for (int t = 0; t < Threads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                QByteArray params(70, char(t));
                params[1] = char(i);
                auto reply = feature->sendRequest(1, params);
                std::lock_guard guard(lock);
                sent.append({ params, reply });
            }
        });
    }
    for (std::thread &sender : senders)
        sender.join();

    for (const auto &[params, reply] : sent) {
        QVERIFY(waitFor(reply));
        QCOMPARE(failureText(reply), QString());
        QCOMPARE(reply.result(), params);
    }
    QList<int> next(Threads, 0);
    for (const Request &r : bench.device->requests()) {
        const int t = r.params.at(0);
        QCOMPARE(int(r.params.at(1)), next[t]);
        ++next[t];
    }
    QCOMPARE(next, QList<int>(Threads, PerThread));
    QCOMPARE(bench.device->overlappingWrites(), 0);

    // An idle adapter: a caller whose transport's writes return at once
    // writes its request itself, else the adapter's thread does.
    auto last = feature->sendRequest(2);
    QVERIFY(waitFor(last));
    QCOMPARE(bench.device->lastRequest().writerThread == QThread::currentThread(), callersWrite);
}

void TestRequestAdapters::sequentialKeepsOneRequestOnTheWire()
{
    Bench bench(FacadeConfig::Sequential);
    QVERIFY(bench.openSession(1));
    auto a = bench.send(Battery, 1);
    auto b = bench.send(Battery, 2);
    auto c = bench.send(Battery, 3);
    QVERIFY(bench.device->waitForRequests(1));
    bench.settle();
    QCOMPARE(bench.device->requestCount(), 1);

    bench.device->reply(bench.device->lastRequest());
    QVERIFY(bench.device->waitForRequests(2));
    bench.settle();
    QCOMPARE(bench.device->requestCount(), 2);
    QCOMPARE(bench.device->lastRequest().commandId, TD_CommandId(2));
    QVERIFY(waitFor(a));
    QVERIFY(!b.isFinished() && !c.isFinished());
}

// Far more requests waiting than the queue hands out before it drops what
// it has handed out: every one goes out once, in order, with its own answer.
void TestRequestAdapters::sequentialSendsALongQueueInOrder()
{
    Bench bench(FacadeConfig::Sequential);
    QVERIFY(bench.openSession(1));
    const qsizetype before = bench.device->requestCount();
    constexpr int Count = 300;
    QList<QFuture<QByteArray>> replies;
    for (int i = 0; i < Count; ++i)
        replies.append(bench.send(Battery, 1, QByteArray::number(i)));
    QVERIFY(bench.device->waitForRequests(before + 1));
    bench.settle();
    QCOMPARE(bench.device->requestCount(), before + 1);

    bench.device->setHandler([](ScriptedDevice &d, const Request &r) { d.reply(r, TD_Status_Success, r.params); });
    bench.device->reply(bench.device->lastRequest(), TD_Status_Success, bench.device->lastRequest().params);
    for (int i = 0; i < Count; ++i) {
        QVERIFY(waitFor(replies[i]));
        QCOMPARE(replies[i].result(), QByteArray::number(i));
    }
    const QList<Request> sent = bench.device->requests().mid(before);
    QCOMPARE(sent.size(), Count);
    for (int i = 0; i < Count; ++i)
        QCOMPARE(sent[i].params, QByteArray::number(i));
}

void TestRequestAdapters::sequentialTransactionIdsStartAtTwoAndWrap()
{
    Bench bench(FacadeConfig::Sequential);
    auto adapter = bench.facade->lockedAdapter();
    QCOMPARE(adapter->beginTransaction(), quint16(2));
    quint16 id = 0;
    for (int i = 3; i <= 0xFFFF; ++i)
        id = adapter->beginTransaction();
    QCOMPARE(id, quint16(0xFFFF));
    QCOMPARE(adapter->beginTransaction(), quint16(1));
}

void TestRequestAdapters::sequentialSchedulesPlainQueueAndTransactions()
{
    Bench bench(FacadeConfig::Sequential);
    QVERIFY(bench.openSession(1));
    DeviceFirmwareUpgradeFeature *feature = bench.facade->dfuFeature();
    auto commands = [&]() {
        QList<int> result;
        for (const Request &r : bench.device->requests())
            result.append(r.commandId);
        return result;
    };
    auto answerLast = [&](qsizetype count) {
        if (!bench.device->waitForRequests(count))
            return false;
        bench.settle();
        bench.device->reply(bench.device->lastRequest());
        return true;
    };

    auto p1 = feature->sendRequest(1);
    QVERIFY(bench.device->waitForRequests(1));
    const quint16 transaction = *feature->beginTransaction();
    auto t1 = feature->sendRequestInTransaction(transaction, 2);
    auto p2 = feature->sendRequest(3);

    // The plain queue is served before the pending transaction gets the wire.
    QVERIFY(answerLast(1));
    QVERIFY(answerLast(2));
    QVERIFY(answerLast(3));
    QCOMPARE(commands(), (QList<int> { 1, 3, 2 }));
    QVERIFY(waitFor(t1));

    // The transaction is active with an empty queue: plain requests wait.
    auto p3 = feature->sendRequest(4);
    bench.settle();
    QCOMPARE(bench.device->requestCount(), 3);
    auto t2 = feature->sendRequestInTransaction(transaction, 5);
    QVERIFY(answerLast(4));
    QVERIFY(waitFor(t2));
    bench.settle();
    QCOMPARE(bench.device->requestCount(), 4);

    // Finished from this thread: what it lets go leaves on the adapter's
    // thread, since this transport's writes may wait for the wire.
    feature->finishTransaction(transaction);
    QVERIFY(answerLast(5));
    QVERIFY(waitFor(p3));
    QCOMPARE(commands(), (QList<int> { 1, 3, 2, 5, 4 }));

    const QList<Request> sent = bench.device->requests();
    QVERIFY(sent.first().writerThread != QThread::currentThread());
    QVERIFY(sent.last().writerThread != QThread::currentThread());
    QCOMPARE(bench.device->overlappingWrites(), 0);
}

void TestRequestAdapters::sequentialFinishesOnlyTheCallersTransaction()
{
    Bench bench(FacadeConfig::Sequential);
    QVERIFY(bench.openSession(1));
    DeviceFirmwareUpgradeFeature *feature = bench.facade->dfuFeature();
    answerEverything(*bench.device);

    const quint16 a = *feature->beginTransaction();
    const quint16 b = *feature->beginTransaction();
    QVERIFY(waitFor(feature->sendRequestInTransaction(a, 1))); // a is active now
    auto orphan = feature->sendRequestInTransaction(b, 2);
    auto plain = feature->sendRequest(3);

    // b's owner gives up early: a keeps the wire, b's request is dropped.
    feature->finishTransaction(b);
    QVERIFY(waitFor(orphan));
    QVERIFY(orphan.isCanceled());
    auto second = feature->sendRequestInTransaction(a, 4);
    QVERIFY(waitFor(second));
    QVERIFY(!plain.isFinished());

    // Finishing b again changes nothing.
    QTest::ignoreMessage(QtCriticalMsg,
                         "Cannot finish transaction. Active transaction is invalid or has already been closed");
    feature->finishTransaction(b);
    auto third = feature->sendRequestInTransaction(a, 5);
    QVERIFY(waitFor(third));
    QVERIFY(!plain.isFinished());

    feature->finishTransaction(a);
    QVERIFY(waitFor(plain));
    QList<int> commands;
    for (const Request &r : bench.device->requests())
        commands.append(r.commandId);
    QCOMPARE(commands, (QList<int> { 1, 4, 5, 3 }));
}

void TestRequestAdapters::runInTransactionFinishesOnEveryPath_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("success") << 0;
    QTest::newRow("error status") << 1;
    QTest::newRow("canceled") << 2;
    QTest::newRow("body throws") << 3;
}

void TestRequestAdapters::runInTransactionFinishesOnEveryPath()
{
    QFETCH(int, path);
    Bench bench(FacadeConfig::Sequential);
    QVERIFY(bench.openSession(1));
    DeviceFirmwareUpgradeFeature *feature = bench.facade->dfuFeature();
    bench.device->setHandler([](ScriptedDevice &d, const Request &r) {
        d.reply(r, r.commandId == 2 ? TD_Status_InvalidState : TD_Status_Success);
    });

    auto transfer = feature->runInTransaction<QByteArray>([&](quint16 id) -> QFuture<QByteArray> {
        switch (path) {
        case 0:
            return feature->sendRequestInTransaction(id, 1);
        case 1:
            return feature->sendRequestInTransaction(id, 2);
        case 2: {
            QFutureInterface<QByteArray> canceled;
            canceled.reportStarted();
            canceled.reportCanceled();
            canceled.reportFinished();
            return canceled.future();
        }
        default:
            throw InvalidPacketSize();
        }
    });
    QVERIFY(waitFor(transfer));
    const QString expected[] = { QString(), QStringLiteral("InvalidStatusException{InvalidState}"),
                                 QStringLiteral("canceled"), QStringLiteral("InvalidPacketSize{}") };
    QCOMPARE(failureText(transfer), expected[path]);

    // The transaction is over: a plain request gets the wire.
    auto plain = feature->sendRequest(3);
    QVERIFY(waitFor(plain, 1500));
    QVERIFY(failureText(plain).isEmpty());
}

void TestRequestAdapters::concurrentSkipsPendingIds()
{
    Bench bench(FacadeConfig::Concurrent, 60000);
    QVERIFY(bench.openSession(1));
    // Command 2 is never answered.
    bench.device->setHandler([](ScriptedDevice &d, const Request &r) {
        if (r.commandId != 2)
            d.reply(r);
    });
    QVERIFY(waitFor(bench.send(Battery, 1)));
    auto pendingA = bench.send(Battery, 2);
    auto pendingB = bench.send(Battery, 2);
    QVERIFY(bench.device->waitForRequests(3));
    const int a = bench.device->requests().at(1).requestId;
    const int b = bench.device->requests().at(2).requestId;
    QCOMPARE(b, a + 1);

    QList<int> ids;
    for (int i = 0; i < 255; ++i) {
        QVERIFY(waitFor(bench.send(Battery, 1)));
        ids.append(bench.device->lastRequest().requestId);
    }
    QCOMPARE(ids.first(), b + 1);
    QVERIFY(!ids.contains(a) && !ids.contains(b));
    const qsizetype wrapped = ids.indexOf(1);
    QCOMPARE(ids.at(wrapped - 1), 255);
    const qsizetype beforePending = ids.indexOf(a - 1, wrapped);
    QCOMPARE(ids.at(beforePending + 1), b + 1); // both pending ids skipped
    QVERIFY(!pendingA.isFinished() && !pendingB.isFinished());
}

void TestRequestAdapters::concurrentRefusesTheTwoHundredFiftySixthRequest()
{
    Bench bench(FacadeConfig::Concurrent, 60000);
    QVERIFY(bench.openSession(1));
    QSignalSpy failed(bench.facade.get(), &TandemFacade::requestFailed);
    const int attemptsBefore = bench.device->writeAttempts();
    QList<QFuture<QByteArray>> pending;
    for (int i = 0; i < 255; ++i)
        pending.append(bench.send(Battery, 1));
    QVERIFY(bench.device->waitForRequests(255));

    auto refused = bench.send(Battery, 1);
    QVERIFY(waitFor(refused));
    QCOMPARE(failureText(refused), QStringLiteral("RequestQueueIsFull{}"));
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(bench.device->writeAttempts() - attemptsBefore, 255);

    bench.device->reply(bench.device->requests().at(10));
    QVERIFY(waitFor(pending.at(10)));
    auto next = bench.send(Battery, 1);
    QVERIFY(bench.device->waitForRequests(256));
    QCOMPARE(bench.device->lastRequest().requestId, quint8(bench.device->requests().at(10).requestId));
    QVERIFY(!next.isFinished());
}

void TestRequestAdapters::concurrentMatchesAnswersInAnyOrder()
{
    Bench bench(FacadeConfig::Concurrent);
    QVERIFY(bench.openSession(1));
    DeviceFirmwareUpgradeFeature *feature = bench.facade->dfuFeature();
    // Transactions give no ordering: both are on the wire at once.
    QCOMPARE(*feature->beginTransaction(), quint16(1));
    auto first = feature->sendRequestInTransaction(1, 1);
    auto second = feature->sendRequestInTransaction(1, 2);
    QVERIFY(bench.device->waitForRequests(2));
    const QList<Request> sent = bench.device->requests();
    bench.device->reply(sent.at(1), TD_Status_Success, QByteArray("second"));
    bench.device->reply(sent.at(0), TD_Status_Success, QByteArray("first"));
    QVERIFY(waitFor(first) && waitFor(second));
    QCOMPARE(first.result(), QByteArray("first"));
    QCOMPARE(second.result(), QByteArray("second"));
}

QTEST_GUILESS_MAIN(TestRequestAdapters)
#include "tst_requestadapters.moc"
