#include "foundation/FutureUtils.h"
#include "foundation/ThreadUtils.h"

#include <QPromise>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

#include <memory>

namespace {

class TestError : public QException
{
public:
    explicit TestError(int code = 0) : code(code) {}
    void raise() const override { throw *this; }
    TestError *clone() const override { return new TestError(*this); }
    int code;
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
        QFuture<int> nested = FutureUtils::then(FutureUtils::makeReadyValueFuture(1), &context, [](int v) {
                                  return FutureUtils::makeReadyValueFuture(v * 10);
                              }).unwrap();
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
};

QTEST_GUILESS_MAIN(TestFutureUtils)

#include "tst_futureutils.moc"
