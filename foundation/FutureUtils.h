#pragma once

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QException>
#include <QFuture>
#include <QFutureInterface>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPromise>

#include <atomic>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

NV_DECLARE_LOGGING_CATEGORY(lcFutureUtils)

// Small future helpers that Qt 6.4 lacks.
namespace FutureUtils {

// A future already finished with `value`.
template<typename T>
[[nodiscard]] QFuture<std::decay_t<T>> makeReadyValueFuture(T &&value);

// A QFuture<void> already finished.
[[nodiscard]] QFuture<void> makeReadyVoidFuture();

// A future already failed with `exception` (its class is kept).
template<typename T>
[[nodiscard]] QFuture<T> makeExceptionalFuture(const QException &exception);
template<typename T>
[[nodiscard]] QFuture<T> makeExceptionalFuture(std::exception_ptr exception);

// The completion future: finished with std::true_type{}.
[[nodiscard]] QFuture<std::true_type> makeCompletionFuture();

// The exception a finished future holds, or null.
template<typename T>
[[nodiscard]] std::exception_ptr failureOf(QFuture<T> finished);

// Calls fn(future) in the finishing thread once `future` ends in any way, canceled too.
template<typename T, typename Fn>
void whenFinished(QFuture<T> future, Fn fn);

// A future already finished as canceled.
template<typename T>
QFuture<T> makeCanceledFuture()
{
    QFutureInterface<T> canceled;
    canceled.reportStarted();
    canceled.reportCanceled();
    canceled.reportFinished();
    return canceled.future();
}

// Copies the outcome of the finished `source` into `target` and finishes it,
// which runs target's continuation.
template<typename T>
void forwardOutcome(QFutureInterface<T> &target, QFuture<T> source)
{
    if (std::exception_ptr failure = failureOf(source)) {
        target.reportException(failure);
    } else if (source.isCanceled()) {
        target.reportCanceled();
    } else if constexpr (!std::is_void_v<T>) {
        if constexpr (std::is_copy_constructible_v<T>) {
            const QList<T> results = source.results();
            if (!results.isEmpty())
                target.reportResults(results);
        } else {
            if (source.resultCount() > 0)
                target.reportAndMoveResult(source.takeResult());
        }
    }
    target.reportFinished();
}

// QFuture::then/onFailed/onCanceled with the continuation run in `context`'s
// thread. Unlike Qt 6.4, when `context` is destroyed before the continuation
// runs, the returned future is finished as canceled instead of staying
// pending forever. Accepts the same callables as QFuture (fn(T),
// fn(QFuture<T>), fn() for void, ...); a continuation returning a QFuture
// gives QFuture<QFuture<X>>, which callers unwrap().
template<typename T, typename Function>
auto then(const QFuture<T> &future, QObject *context, Function &&function);
template<typename T, typename Function>
QFuture<T> onFailed(const QFuture<T> &future, QObject *context, Function &&handler);
template<typename T, typename Function>
QFuture<T> onCanceled(const QFuture<T> &future, QObject *context, Function &&handler);

// ---------------------------------------------------------------------------

namespace Detail {

template<typename T>
struct FutureValue;
template<typename T>
struct FutureValue<QFuture<T>>
{
    using Type = T;
};


template<typename T, typename R>
struct ContextBinding
{
    enum Phase { Pending, Running, Settled };

    ContextBinding()
    {
        gate.reportStarted();
        outer.reportStarted();
    }
    ~ContextBinding()
    {
        // Only reached unfinished when the parent future was dropped unfinished.
        if (!outer.isFinished())
            cancelOuter();
    }
    void cancelOuter()
    {
        outer.reportCanceled();
        outer.reportFinished();
    }

    std::atomic<int> phase { Pending };
    // Never a QPromise: dropping it unfinished must not run the continuation.
    QFutureInterface<T> gate;
    QFutureInterface<R> outer;
    QMetaObject::Connection destroyedConnection;
};

// The parent's outcome is moved into `gate` only inside `context`'s thread
// while the context is alive, and `attach` hangs the real continuation on
// the gate; its outcome is forwarded to the returned future. If the context
// dies first, the gate stays closed and the returned future is canceled.
// With `onlyOnFailure` a parent without exception skips the gate: Qt 6.4's
// onFailed reads the result of a canceled parent, which has none.
template<bool onlyOnFailure = false, typename T, typename Attach>
auto bindToContext(const QFuture<T> &future, QObject *context, Attach &&attach)
{
    using Inner = std::invoke_result_t<Attach &, QFuture<T>>;
    using R = typename FutureValue<Inner>::Type;
    using Binding = ContextBinding<T, R>;

    NV_ASSERT_CAT(lcFutureUtils(), context != nullptr, "a context-bound continuation needs a context");

    auto binding = std::make_shared<Binding>();
    QFuture<R> result = binding->outer.future();

    Inner inner = attach(binding->gate.future());
    // Weak: the gate owns this continuation, a strong reference would be a cycle.
    std::weak_ptr<Binding> weak = binding;
    whenFinished(inner, [weak](const QFuture<R> &finished) {
        if (auto strong = weak.lock())
            forwardOutcome(strong->outer, finished);
    });

    binding->destroyedConnection = QObject::connect(context, &QObject::destroyed, [binding]() {
        int expected = Binding::Pending;
        if (binding->phase.compare_exchange_strong(expected, Binding::Settled))
            binding->cancelOuter();
    });

    QPointer<QObject> guard(context);
    whenFinished(future, [binding, guard](const QFuture<T> &parent) {
        QObject *alive = guard.data();
        if (!alive)
            return;
        QMetaObject::invokeMethod(alive, [binding, parent]() {
            int expected = Binding::Pending;
            if (!binding->phase.compare_exchange_strong(expected, Binding::Running))
                return;
            // From here on the continuation runs even if it deletes its context.
            QObject::disconnect(binding->destroyedConnection);
            if constexpr (onlyOnFailure) {
                if (!failureOf(parent)) {
                    forwardOutcome(binding->outer, parent);
                    return;
                }
            }
            forwardOutcome(binding->gate, parent);
        });
    });
    return result;
}

} // namespace Detail

template<typename T>
std::exception_ptr failureOf(QFuture<T> finished)
{
    try {
        finished.waitForFinished();
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

template<typename T, typename Fn>
void whenFinished(QFuture<T> future, Fn fn)
{
    // Qt 6.4 runs no then() continuation for a canceled parent, hence the
    // onCanceled() leg.
    future.then(QtFuture::Launch::Sync, [fn](const QFuture<T> &finished) { fn(finished); })
            .onCanceled([fn] { fn(makeCanceledFuture<T>()); });
}

template<typename T>
QFuture<std::decay_t<T>> makeReadyValueFuture(T &&value)
{
    QPromise<std::decay_t<T>> promise;
    promise.start();
    promise.addResult(std::forward<T>(value));
    promise.finish();
    return promise.future();
}

template<typename T>
QFuture<T> makeExceptionalFuture(const QException &exception)
{
    return QtFuture::makeExceptionalFuture<T>(exception);
}

template<typename T>
QFuture<T> makeExceptionalFuture(std::exception_ptr exception)
{
    return QtFuture::makeExceptionalFuture<T>(std::move(exception));
}

template<typename T, typename Function>
auto then(const QFuture<T> &future, QObject *context, Function &&function)
{
    return Detail::bindToContext(future, context,
                                 [fn = std::forward<Function>(function)](QFuture<T> gate) mutable {
                                     return gate.then(QtFuture::Launch::Sync, std::move(fn));
                                 });
}

template<typename T, typename Function>
QFuture<T> onFailed(const QFuture<T> &future, QObject *context, Function &&handler)
{
    return Detail::bindToContext<true>(future, context,
                                 [fn = std::forward<Function>(handler)](QFuture<T> gate) mutable {
                                     return gate.onFailed(std::move(fn));
                                 });
}

template<typename T, typename Function>
QFuture<T> onCanceled(const QFuture<T> &future, QObject *context, Function &&handler)
{
    return Detail::bindToContext(future, context,
                                 [fn = std::forward<Function>(handler)](QFuture<T> gate) mutable {
                                     return gate.onCanceled(std::move(fn));
                                 });
}

} // namespace FutureUtils
