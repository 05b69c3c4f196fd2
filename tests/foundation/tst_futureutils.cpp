#include "foundation/FutureUtils.h"
#include "foundation/ThreadUtils.h"
#include "foundation/WorkTracker.h"

#include <QPromise>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

#include <QSemaphore>

#include <atomic>
#include <memory>
#include <thread>

namespace {

class TestError : public QException
{
public:
    explicit TestError(int code = 0) : code(code) {}
    void raise() const override { throw *this; }
    TestError *clone() const override { return new TestError(*this); }
    int code;
};

// A producer that finishes in Qt's two steps (mark finished, then run the
// continuation) and can stop between them, or finish twice.
class TwoStepFinisher : public QFutureInterface<int>
{
public:
    TwoStepFinisher() { reportStarted(); }
    void markFinished(int value)
    {
        reportResult(value);
        QFutureInterfaceBase::reportFinished();
    }
    void runStoredContinuation() { runContinuation(); }
};

} // namespace

enum class Attach { WhenFinished, ThenSync };
Q_DECLARE_METATYPE(Attach)

namespace {

// Attaches through `attach`; each run of the continuation is counted, and the
// value it saw (-1 for a canceled outcome) recorded.
struct CountedContinuation
{
    std::atomic<int> runs { 0 };
    std::atomic<int> seen { -2 };
    QFuture<int> result; // ThenSync's future

    void attachTo(const QFuture<int> &future, Attach attach, std::shared_ptr<int> token = {})
    {
        auto record = [this, token](const QFuture<int> &outcome) {
            runs.fetch_add(1);
            seen = outcome.isCanceled() ? -1 : outcome.result();
            return seen.load();
        };
        if (attach == Attach::WhenFinished)
            FutureUtils::whenFinished(future, record);
        else
            result = FutureUtils::thenSync(future, record);
    }
};

// Runs the event loop until `future` finishes.
template<typename T>
bool waitFor(const QFuture<T> &future, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

} // namespace

class TestFutureUtils : public QObject
{
    Q_OBJECT
private slots:
    void readyFutures()
    {
        const QFuture<int> value = FutureUtils::makeReadyValueFuture(42);
        QVERIFY(value.isFinished());
        QCOMPARE(value.result(), 42);
        QVERIFY(FutureUtils::makeReadyVoidFuture().isFinished());
        const QFuture<std::true_type> done = FutureUtils::makeCompletionFuture();
        QVERIFY(done.isFinished());
        QCOMPARE(done.resultCount(), 1);

        QFuture<int> failed = FutureUtils::makeExceptionalFuture<int>(TestError(7));
        QVERIFY(failed.isFinished());
        QVERIFY_THROWS_EXCEPTION(TestError, failed.waitForFinished());
        QFuture<void> failedPtr =
                FutureUtils::makeExceptionalFuture<void>(std::make_exception_ptr(TestError(8)));
        QVERIFY_THROWS_EXCEPTION(TestError, failedPtr.waitForFinished());
    }

    void thenRunsInContextThreadWithEveryShape()
    {
        QObject context;
        QThread *worker = nullptr;
        QFuture<int> parent = QtConcurrent::run([&] {
            worker = QThread::currentThread();
            return 20;
        });
        bool inMain = false;
        QFuture<int> byValue = FutureUtils::then(parent, &context, [&](int v) {
            inMain = Foundation::isMainThread();
            return v + 1;
        });
        QVERIFY(waitFor(byValue));
        QVERIFY(inMain);
        QVERIFY(worker != QThread::currentThread());
        QCOMPARE(byValue.result(), 21);

        QFuture<QString> byFuture = FutureUtils::then(byValue, &context, [](QFuture<int> f) {
            return QString::number(f.result());
        });
        QVERIFY(waitFor(byFuture));
        QCOMPARE(byFuture.result(), QStringLiteral("21"));

        bool ran = false;
        QFuture<void> fromVoid = FutureUtils::then(FutureUtils::makeReadyVoidFuture(), &context,
                                                   [&] { ran = true; });
        QVERIFY(waitFor(fromVoid));
        QVERIFY(ran);

        // A continuation returning a future is unwrapped by the caller.
        QFuture<int> nested = FutureUtils::unwrap(FutureUtils::then(FutureUtils::makeReadyValueFuture(1), &context, [](int v) {
                                  return FutureUtils::makeReadyValueFuture(v * 10);
                              }));
        QVERIFY(waitFor(nested));
        QCOMPARE(nested.result(), 10);

        // Move-only results travel too.
        QFuture<int> moved = FutureUtils::then(
                FutureUtils::makeReadyValueFuture(std::make_unique<int>(6)), &context,
                [](std::unique_ptr<int> p) { return *p; });
        QVERIFY(waitFor(moved));
        QCOMPARE(moved.result(), 6);
    }

    void exceptionKeepsItsClassThroughTheChain()
    {
        QObject context;
        bool skipped = true;
        QFuture<int> chain = FutureUtils::then(FutureUtils::makeReadyValueFuture(1), &context, [](int) -> int {
            throw TestError(5);
        });
        chain = FutureUtils::then(chain, &context, [&](int v) {
            skipped = false;
            return v;
        });
        int caught = -1;
        QFuture<int> handled = FutureUtils::onFailed(chain, &context, [&](const TestError &e) {
            caught = e.code;
            return -2;
        });
        QVERIFY(waitFor(handled));
        QVERIFY(skipped);
        QCOMPARE(caught, 5);
        QCOMPARE(handled.result(), -2);

        // Not handled: the original class reaches the end of the chain.
        QFuture<int> unhandled = FutureUtils::onFailed(chain, &context, [](const std::logic_error &) {
            return 0;
        });
        QVERIFY(waitFor(unhandled));
        QVERIFY_THROWS_EXCEPTION(TestError, unhandled.waitForFinished());
    }

    void onFailedPassesOtherOutcomes()
    {
        QObject context;
        bool ran = false;
        QFuture<QString> value = FutureUtils::onFailed(FutureUtils::makeReadyValueFuture(QStringLiteral("v")),
                                                       &context, [&] {
                                                           ran = true;
                                                           return QString();
                                                       });
        QVERIFY(waitFor(value));
        QCOMPARE(value.result(), QStringLiteral("v"));

        QPromise<QString> promise;
        promise.start();
        promise.future().cancel();
        promise.finish();
        QFuture<QString> canceled = FutureUtils::onFailed(promise.future(), &context, [&] {
            ran = true;
            return QString();
        });
        QVERIFY(waitFor(canceled));
        QVERIFY(canceled.isCanceled());
        QCOMPARE(canceled.resultCount(), 0);
        QVERIFY(!ran);
    }

    void canceledParent()
    {
        QObject context;
        QPromise<int> promise;
        promise.start();
        QFuture<int> parent = promise.future();
        QFuture<int> viaThen = FutureUtils::then(parent, &context, [](int v) { return v; });
        QFuture<int> handled = FutureUtils::onCanceled(viaThen, &context, [] { return 9; });
        parent.cancel();
        promise.finish();
        QVERIFY(waitFor(handled));
        QVERIFY(viaThen.isCanceled());
        QCOMPARE(handled.result(), 9);
    }

    void contextDeletedMidFlightCancels_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("then") << 0;
        QTest::newRow("onFailed") << 1;
        QTest::newRow("onCanceled") << 2;
    }
    void contextDeletedMidFlightCancels()
    {
        QFETCH(int, kind);
        QPromise<int> promise;
        promise.start();
        auto context = std::make_unique<QObject>();
        bool ran = false;
        QFuture<int> result;
        switch (kind) {
        case 0:
            result = FutureUtils::then(promise.future(), context.get(), [&](QFuture<int> f) {
                ran = true;
                return f.result();
            });
            break;
        case 1:
            result = FutureUtils::onFailed(promise.future(), context.get(), [&] {
                ran = true;
                return 0;
            });
            break;
        default:
            result = FutureUtils::onCanceled(promise.future(), context.get(), [&] {
                ran = true;
                return 0;
            });
            break;
        }
        QVERIFY(!result.isFinished());
        context.reset();
        QVERIFY(result.isFinished());
        QVERIFY(result.isCanceled());

        // The parent finishing later runs nothing.
        if (kind == 1)
            promise.setException(TestError());
        else if (kind == 2)
            promise.future().cancel();
        else
            promise.addResult(3);
        promise.finish();
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }

    void contextDeletedWhileQueuedCancels()
    {
        // The parent finished on a worker, the hop to the context is queued,
        // and the context dies before the event loop runs it.
        auto context = std::make_unique<QObject>();
        bool ran = false;
        QPromise<int> promise;
        promise.start();
        QFuture<int> result = FutureUtils::then(promise.future(), context.get(), [&](int v) {
            ran = true;
            return v;
        });
        std::unique_ptr<QThread> worker(QThread::create([&] {
            promise.addResult(1);
            promise.finish();
        }));
        worker->start();
        QVERIFY(worker->wait(5000));
        QVERIFY(!result.isFinished());
        context.reset();
        QVERIFY(result.isCanceled());
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }

    // Qt 6.4 can run a continuation twice: attached between the two steps of
    // another thread's finish, or on a future finished twice.
    void continuationRunsExactlyOnce_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<Attach>("attach");
        const QStringList scenarios { "attached between the two steps", "finished twice", "attached after the finish",
                                      "replaced by a second one", "captures released after the run" };
        for (const QString &scenario : scenarios) {
            QTest::addRow("%s, whenFinished", qPrintable(scenario)) << scenario << Attach::WhenFinished;
            QTest::addRow("%s, thenSync", qPrintable(scenario)) << scenario << Attach::ThenSync;
        }
    }
    void continuationRunsExactlyOnce()
    {
        QFETCH(QString, scenario);
        QFETCH(Attach, attach);
        TwoStepFinisher producer;
        const QFuture<int> future = producer.future();
        CountedContinuation first;
        CountedContinuation second;

        if (scenario == u"attached between the two steps") {
            QSemaphore marked;
            QSemaphore proceed;
            std::thread finisher([&] {
                producer.markFinished(7);
                marked.release();
                proceed.acquire();
                producer.runStoredContinuation();
            });
            marked.acquire();
            first.attachTo(future, attach);
            proceed.release();
            finisher.join();
        } else if (scenario == u"finished twice") {
            first.attachTo(future, attach);
            producer.markFinished(7);
            producer.runStoredContinuation();
            producer.reportFinished();
        } else if (scenario == u"attached after the finish") {
            producer.markFinished(7);
            producer.runStoredContinuation();
            first.attachTo(future, attach);
        } else if (scenario == u"replaced by a second one") {
            first.attachTo(future, attach);
            second.attachTo(future, attach);
            // Told at once that it will not see the outcome: whenFinished's
            // continuation with a canceled future, thenSync's result canceled.
            const int firstRuns = attach == Attach::WhenFinished ? 1 : 0;
            QCOMPARE(first.runs.load(), firstRuns);
            if (attach == Attach::WhenFinished)
                QCOMPARE(first.seen.load(), -1);
            else
                QVERIFY(first.result.isFinished() && first.result.isCanceled());
            producer.markFinished(7);
            producer.runStoredContinuation();
            QCOMPARE(second.runs.load(), 1);
            QCOMPARE(second.seen.load(), 7);
            QCOMPARE(first.runs.load(), firstRuns);
            return;
        } else {
            auto token = std::make_shared<int>(0);
            std::weak_ptr<int> watch = token;
            first.attachTo(future, attach, std::move(token));
            QVERIFY(!watch.expired());
            producer.markFinished(7);
            producer.runStoredContinuation();
            QVERIFY(watch.expired()); // the future still holds the continuation's slot
        }

        QCOMPARE(first.runs.load(), 1);
        QCOMPARE(first.seen.load(), 7);
        if (attach == Attach::ThenSync) {
            QVERIFY(first.result.isFinished());
            QCOMPARE(first.result.result(), 7);
        }
    }

    void droppedUnrunContinuationSeesCancel()
    {
        CountedContinuation counted;
        {
            QFutureInterface<int> abandoned;
            abandoned.reportStarted();
            counted.attachTo(abandoned.future(), Attach::WhenFinished);
        }
        QCOMPARE(counted.runs.load(), 1);
        QCOMPARE(counted.seen.load(), -1);
    }

    // Every taker of one outcome has its continuation run, with a result,
    // however many there are; one added after the finish waits for the next.
    void completionWaitersEachTakerRuns()
    {
        FutureUtils::CompletionWaiters waiters;
        int ran = 0;
        const auto take = [&](const QFuture<std::true_type> &future) {
            FutureUtils::whenFinished(future, [&ran](const QFuture<std::true_type> &outcome) {
                if (!outcome.isCanceled() && outcome.resultCount() == 1)
                    ++ran;
            });
        };
        take(waiters.add());
        take(waiters.add());
        QCOMPARE(ran, 0);
        waiters.finish();
        QCOMPARE(ran, 2);
        const QFuture<std::true_type> later = waiters.add();
        take(later);
        QVERIFY(!later.isFinished());
        waiters.finish();
        QCOMPARE(ran, 3);
    }

    void helpersFollowQtSemantics()
    {
        // thenSync: a failure skips a value continuation, a future-taking one sees it.
        QFuture<int> failed = FutureUtils::makeExceptionalFuture<int>(TestError(3));
        bool ran = false;
        QFuture<int> skipped = FutureUtils::thenSync(failed, [&](int v) {
            ran = true;
            return v;
        });
        QVERIFY_THROWS_EXCEPTION(TestError, skipped.waitForFinished());
        QVERIFY(!ran);
        QFuture<bool> seen = FutureUtils::thenSync(failed, [](QFuture<int> f) { return f.isCanceled(); });
        QVERIFY(seen.result());
        QFuture<int> thrown = FutureUtils::thenSync(FutureUtils::makeReadyValueFuture(1), [](int) -> int {
            throw TestError(4);
        });
        QVERIFY_THROWS_EXCEPTION(TestError, thrown.waitForFinished());
        QVERIFY(FutureUtils::thenSync(FutureUtils::makeCanceledFuture<int>(), [](QFuture<int>) { return 1; })
                        .isCanceled());

        // unwrap: the inner outcome, or the outer's failure.
        QPromise<int> inner;
        inner.start();
        QFuture<int> unwrapped = FutureUtils::unwrap(FutureUtils::makeReadyValueFuture(inner.future()));
        QVERIFY(!unwrapped.isFinished());
        inner.addResult(5);
        inner.finish();
        QCOMPARE(unwrapped.result(), 5);
        QVERIFY_THROWS_EXCEPTION(TestError, FutureUtils::unwrap(FutureUtils::makeExceptionalFuture<QFuture<int>>(
                                                                        TestError()))
                                                    .waitForFinished());

        // whenAll: finished once every input has, in any way; at once for none.
        QPromise<int> slow;
        slow.start();
        const QList<QFuture<int>> inputs { FutureUtils::makeReadyValueFuture(1), failed, slow.future(),
                                           FutureUtils::makeCanceledFuture<int>() };
        QFuture<QList<QFuture<int>>> all = FutureUtils::whenAll(inputs.begin(), inputs.end());
        QVERIFY(!all.isFinished());
        slow.addResult(2);
        slow.finish();
        QVERIFY(all.isFinished());
        QCOMPARE(all.result().size(), 4);
        QCOMPARE(all.result().at(2).result(), 2);
        const QList<QFuture<int>> none;
        QVERIFY(FutureUtils::whenAll(none.begin(), none.end()).result().isEmpty());
    }

    void continuationMayDeleteItsContext()
    {
        auto *context = new QObject;
        QFuture<int> result = FutureUtils::then(FutureUtils::makeReadyValueFuture(4), context, [context](int v) {
            delete context;
            return v * 2;
        });
        QVERIFY(waitFor(result));
        QVERIFY(!result.isCanceled());
        QCOMPARE(result.result(), 8);
    }

    // Idle once every tracked piece of work has ended, failed ones too, and
    // when the tracker goes with its owner; at once when nothing is under
    // way. The owner's chain goes on from the tracked futures' outcomes.
    void workTrackerIdleOnceAllWorkEnded()
    {
        QObject owner;
        auto tracker = std::make_unique<FutureUtils::WorkTracker>();
        QVERIFY(tracker->idle().isFinished());
        QPromise<int> first;
        QPromise<int> second;
        first.start();
        second.start();
        const QFuture<int> failed = tracker->track(first.future(), &owner);
        const QFuture<int> done = tracker->track(second.future(), &owner);
        const QFuture<std::true_type> idle = tracker->idle();
        first.setException(TestError(1));
        first.finish();
        QCoreApplication::processEvents();
        QVERIFY(tracker->busy());
        QVERIFY(!idle.isFinished());
        QVERIFY(FutureUtils::failureOf(failed));
        second.addResult(2);
        second.finish();
        QVERIFY(waitFor(idle));
        QVERIFY(!tracker->busy());
        QCOMPARE(done.result(), 2);

        tracker->begin();
        const QFuture<std::true_type> abandoned = tracker->idle();
        tracker.reset();
        QVERIFY(abandoned.isFinished());
    }
};

QTEST_GUILESS_MAIN(TestFutureUtils)

#include "tst_futureutils.moc"
