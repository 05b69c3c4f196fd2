#pragma once

#include "foundation/FutureUtils.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <exception>
#include <utility>

namespace FwUpdateUtils::Detail {

// Reads finished inputs in their order into a result: the first one without
// a value decides instead, with its exception or, canceled, with a
// cancellation. A canceled input has no result to read.
template<typename R, typename T, typename Collect>
QFuture<R> collectInOrder(const QList<QFuture<T>> &inputs, Collect &collect)
{
    R result {};
    for (QFuture<T> input : inputs) {
        if (std::exception_ptr failure = FutureUtils::failureOf(input))
            return FutureUtils::makeExceptionalFuture<R>(failure);
        if (input.isCanceled() || input.resultCount() == 0)
            return FutureUtils::makeCanceledFuture<R>();
        collect(result, input.result());
    }
    return FutureUtils::makeReadyValueFuture(std::move(result));
}

// Once every input has ended, however: collectInOrder, in `context`'s thread,
// or in the finishing thread without a context.
template<typename R, typename T, typename Collect>
QFuture<R> joinInOrder(QObject *context, const QList<QFuture<T>> &inputs, Collect collect)
{
    auto joined = FutureUtils::whenAll(inputs.cbegin(), inputs.cend());
    auto read = [collect](const QList<QFuture<T>> &done) mutable { return collectInOrder<R>(done, collect); };
    if (context)
        return FutureUtils::unwrap(FutureUtils::then(joined, context, std::move(read)));
    return FutureUtils::unwrap(FutureUtils::thenSync(joined, std::move(read)));
}

} // namespace FwUpdateUtils::Detail
