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

} // namespace FutureUtils
