#include "foundation/FutureUtils.h"

NV_LOGGING_CATEGORY(lcFutureUtils, "future_utils")

namespace FutureUtils {

QFuture<void> makeReadyVoidFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

QFuture<std::true_type> makeCompletionFuture()
{
    return makeReadyValueFuture(std::true_type {});
}

QFuture<std::true_type> whenAllEnded(const QList<QFuture<std::true_type>> &futures)
{
    return thenSync(whenAll(futures.begin(), futures.end()),
                    [](const QList<QFuture<std::true_type>> &) { return std::true_type {}; });
}

QFuture<std::true_type> CompletionWaiters::add()
{
    QFutureInterface<std::true_type> waiter;
    waiter.reportStarted();
    m_waiting.append(waiter);
    return waiter.future();
}

void CompletionWaiters::finish()
{
    // Taken first: a continuation run here may add the next waiter.
    const QList<QFutureInterface<std::true_type>> waiting = std::exchange(m_waiting, {});
    for (QFutureInterface<std::true_type> waiter : waiting) {
        waiter.reportResult(std::true_type {});
        waiter.reportFinished();
    }
}

namespace Detail {

void logContinuationFailure(const char *what)
{
    qCWarning(lcFutureUtils) << "A continuation threw:" << what;
}

} // namespace Detail

} // namespace FutureUtils
