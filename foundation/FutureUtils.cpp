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

namespace Detail {

void logContinuationFailure(const char *what)
{
    qCWarning(lcFutureUtils) << "A continuation threw:" << what;
}

} // namespace Detail

} // namespace FutureUtils
