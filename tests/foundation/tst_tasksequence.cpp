#include "common/LogCapture.h"

#include "foundation/FutureUtils.h"
#include "foundation/TaskSequence.h"
#include "foundation/ThreadUtils.h"

#include <QLoggingCategory>
#include <QPromise>
#include <QTest>
#include <QtConcurrent>

#include <memory>

using FutureUtils::TaskSequence;

namespace {

class StorageCorrupted : public QException
{
public:
    const char *what() const noexcept override { return "storage corrupted"; }
    void raise() const override { throw *this; }
    StorageCorrupted *clone() const override { return new StorageCorrupted(*this); }
};

// A step whose future the test finishes by hand.
struct ManualStep
{
    std::shared_ptr<QPromise<std::true_type>> promise = std::make_shared<QPromise<std::true_type>>();
    int calls = 0;

    TaskSequence::Task task()
    {
        return [this] {
            ++calls;
            promise->start();
            return promise->future();
        };
    }
    void succeed()
    {
        promise->addResult(std::true_type {});
        promise->finish();
    }
};

template<typename T>
bool waitFor(const QFuture<T> &future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 5000);
}

const QString category = QStringLiteral("future_utils.tasks_sequence: ");

} // namespace

class TestTaskSequence : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("future_utils.tasks_sequence.debug=true")); }

    void emptySequenceFinishesAtOnce()
    {
        LogCapture log;
        QObject context;
        auto sequence = std::make_shared<TaskSequence>(QStringLiteral("empty"));
        const QFuture<std::true_type> done = TaskSequence::process(&context, sequence);
        QVERIFY(done.isFinished());
        QCOMPARE(done.resultCount(), 1);
        QCOMPARE(log.lines(), QStringList { category + "Process sequence for \"empty\" finished" });
    }

    void stepsRunInOrder()
    {
        LogCapture log;
        QObject context;
        ManualStep first;
        bool secondInMainThread = false;
        int secondCalls = 0;
        int thirdCalls = 0;
        auto sequence = std::make_shared<TaskSequence>(QStringLiteral("init"));
        sequence->addTask(first.task(), QStringLiteral("one"));
        sequence->addTask(
                [&] {
                    ++secondCalls;
                    secondInMainThread = Foundation::isMainThread();
                    // Finishes on a worker: the next step comes back to the context thread.
                    return QtConcurrent::run([] { return std::true_type {}; });
                },
                QStringLiteral("two"));
        sequence->addTask(
                [&] {
                    ++thirdCalls;
                    return FutureUtils::makeCompletionFuture();
                },
                QStringLiteral("three"));

        const QFuture<std::true_type> done = TaskSequence::process(&context, sequence);
        QCOMPARE(first.calls, 1);
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(secondCalls, 0);

        first.succeed();
        QVERIFY(waitFor(done));
        QCOMPARE(secondCalls, 1);
        QVERIFY(secondInMainThread);
        QCOMPARE(thirdCalls, 1);
        QVERIFY(!done.isCanceled());
        QCOMPARE(log.lines(), (QStringList {
                                      category + "Process \"one\" for \"init\" started",
                                      category + "Process \"one\" for \"init\" finished",
                                      category + "Process \"two\" for \"init\" started",
                                      category + "Process \"two\" for \"init\" finished",
                                      category + "Process \"three\" for \"init\" started",
                                      category + "Process \"three\" for \"init\" finished",
                                      category + "Process sequence for \"init\" finished",
                              }));
    }

    void readyStepsRunWithinProcess()
    {
        QObject context;
        int calls = 0;
        auto sequence = std::make_shared<TaskSequence>(QStringLiteral("ready"));
        for (int i = 0; i < 3; ++i) {
            sequence->addTask(
                    [&] {
                        ++calls;
                        return FutureUtils::makeCompletionFuture();
                    },
                    QStringLiteral("step"));
        }
        const QFuture<std::true_type> done = TaskSequence::process(&context, sequence);
        QCOMPARE(calls, 3);
        QVERIFY(done.isFinished());
        QVERIFY(!done.isCanceled());
    }

    void failureKeepsExceptionClass()
    {
        LogCapture log;
        QObject context;
        int thirdCalls = 0;
        auto sequence = std::make_shared<TaskSequence>(QStringLiteral("device"));
        sequence->addTask([] { return FutureUtils::makeCompletionFuture(); }, QStringLiteral("one"));
        sequence->addTask([] { return QtConcurrent::run([]() -> std::true_type { throw StorageCorrupted(); }); },
                          QStringLiteral("two"));
        sequence->addTask(
                [&] {
                    ++thirdCalls;
                    return FutureUtils::makeCompletionFuture();
                },
                QStringLiteral("three"));
        QFuture<std::true_type> done = TaskSequence::process(&context, sequence);
        QVERIFY(waitFor(done));
        QCOMPARE(thirdCalls, 0);
        QVERIFY_THROWS_EXCEPTION(StorageCorrupted, done.waitForFinished());

        const QStringList lines = log.lines();
        QVERIFY(lines.contains(category + "Process \"two\" for \"device\" failed: storage corrupted"));
        QVERIFY(!lines.contains(category + "Process \"two\" for \"device\" finished"));
        QVERIFY(!lines.contains(category + "Process sequence for \"device\" finished"));
        QCOMPARE(log.types().count(QtWarningMsg), 1);
    }

    void foreignExceptionPassesUnlogged()
    {
        LogCapture log;
        QObject context;
        auto sequence = std::make_shared<TaskSequence>(QStringLiteral("foreign"));
        sequence->addTask(
                [] { return FutureUtils::makeExceptionalFuture<std::true_type>(std::make_exception_ptr(std::runtime_error("x"))); },
                QStringLiteral("one"));
        QFuture<std::true_type> done = TaskSequence::process(&context, sequence);
        QVERIFY(waitFor(done));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, done.waitForFinished());
        QCOMPARE(log.types().count(QtWarningMsg), 0);
    }

    void canceledStepCancelsSequence()
    {
        LogCapture log;
        QObject context;
        ManualStep first;
        int secondCalls = 0;
        auto sequence = std::make_shared<TaskSequence>(QStringLiteral("canceled"));
        sequence->addTask(first.task(), QStringLiteral("one"));
        sequence->addTask(
                [&] {
                    ++secondCalls;
                    return FutureUtils::makeCompletionFuture();
                },
                QStringLiteral("two"));
        const QFuture<std::true_type> done = TaskSequence::process(&context, sequence);
        first.promise->future().cancel();
        first.promise->finish();
        QVERIFY(waitFor(done));
        QVERIFY(done.isCanceled());
        QCOMPARE(secondCalls, 0);
        QCOMPARE(log.lines(), QStringList { category + "Process \"one\" for \"canceled\" started" });
    }

    void contextDeletedMidStep()
    {
        auto context = std::make_unique<QObject>();
        ManualStep first;
        int secondCalls = 0;
        auto sequence = std::make_shared<TaskSequence>(QStringLiteral("orphan"));
        sequence->addTask(first.task(), QStringLiteral("one"));
        sequence->addTask(
                [&] {
                    ++secondCalls;
                    return FutureUtils::makeCompletionFuture();
                },
                QStringLiteral("two"));
        const std::weak_ptr<TaskSequence> alive = sequence;
        const QFuture<std::true_type> done = TaskSequence::process(context.get(), sequence);
        sequence.reset();
        QVERIFY(!alive.expired());

        context.reset();
        QVERIFY(done.isFinished());
        QVERIFY(done.isCanceled());
        QVERIFY(alive.expired());
        first.succeed();
        QCoreApplication::processEvents();
        QCOMPARE(secondCalls, 0);
    }

    void sequenceLivesUntilChainEnds()
    {
        LogCapture log;
        QObject context;
        ManualStep first;
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> tokenAlive = token;
        auto sequence = std::make_shared<TaskSequence>(QStringLiteral("owned"));
        sequence->addTask(first.task(), QStringLiteral("one"));
        sequence->addTask([token] { return FutureUtils::makeCompletionFuture(); }, QStringLiteral("never"));
        token.reset();
        const std::weak_ptr<TaskSequence> alive = sequence;
        QFuture<std::true_type> done = TaskSequence::process(&context, sequence);
        sequence.reset();
        QCoreApplication::processEvents();
        QVERIFY(!alive.expired());

        first.promise->setException(StorageCorrupted());
        first.promise->finish();
        QVERIFY(waitFor(done));
        QVERIFY(alive.expired());
        // The step that never ran went with the sequence.
        QVERIFY(tokenAlive.expired());
    }
};

QTEST_GUILESS_MAIN(TestTaskSequence)

#include "tst_tasksequence.moc"
