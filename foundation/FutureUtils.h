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
#include <functional>
#include <iterator>
#include <optional>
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

// Calls fn(outcome) once `future` ends in any way, in the thread that finishes
// it (at once when it already has). `outcome` is `future`, or a fresh canceled
// future when `future` was canceled without an exception. fn runs exactly once:
// also when Qt drops it unrun (the future's data goes away unfinished, or a
// later continuation replaces this one), then with a canceled future. Its
// captures are released as soon as it has run; what it throws is logged.
//
// Every continuation of the program is attached through this header: Qt 6.4
// marks a future finished and runs its continuation in two steps, and stores a
// continuation back after running it, so one attached between the two steps,
// or to a future finished twice, runs twice. No QFuture::then, onFailed,
// onCanceled, unwrap or QtFuture::whenAll outside this file (a test checks).
template<typename T, typename Fn>
void whenFinished(const QFuture<T> &future, Fn &&fn);

// QFuture::then(QtFuture::Launch::Sync, fn): fn(T), fn(QFuture<T>) or, for
// void, fn() runs in the finishing thread. A failed parent skips fn (unless fn
// takes the future) and fails the result; a canceled one cancels it; what fn
// throws fails it. fn returning a QFuture gives QFuture<QFuture<X>>: unwrap().
template<typename T, typename Fn>
auto thenSync(const QFuture<T> &future, Fn &&fn);

// The inner future's outcome, once the outer and then the inner have finished.
template<typename T>
QFuture<T> unwrap(const QFuture<QFuture<T>> &nested);

// Finishes with the input futures, in their order, once every one of them has
// finished in any way; at once for none.
template<typename InputIt>
auto whenAll(InputIt first, InputIt last);

// The completion future of a join: finishes once every one of `futures` has
// finished in any way, whatever their outcomes; at once for none.
QFuture<std::true_type> whenAllEnded(const QList<QFuture<std::true_type>> &futures);

// A completion future for each of the takers of one outcome. A future takes
// one continuation: one future handed to two takers drops the first one's
// continuation (run as canceled), so each gets a future of its own.
class CompletionWaiters
{
public:
    // A new future, finished by the next finish().
    [[nodiscard]] QFuture<std::true_type> add();
    // Finishes every future added so far; later ones wait for the next.
    void finish();

private:
    QList<QFutureInterface<std::true_type>> m_waiting;
};

// True when `finished` ended canceled without an exception.
template<typename T>
[[nodiscard]] bool isCanceledWithoutFailure(const QFuture<T> &finished);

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
    if (!finished.isFinished()) {
        try {
            finished.waitForFinished();
        } catch (...) {
            return std::current_exception();
        }
        return {};
    }
    QFutureInterfaceBase state = QFutureInterfaceBase::get(finished);
    return state.hasException() ? state.exceptionStore().exception() : std::exception_ptr();
}

template<typename T>
bool isCanceledWithoutFailure(const QFuture<T> &finished)
{
    return finished.isCanceled() && !QFutureInterfaceBase::get(finished).hasException();
}

namespace Detail {

void logContinuationFailure(const char *what);

// The protected continuation slot of a future's shared state.
template<typename T>
class ContinuationSlot : public QFutureInterface<T>
{
public:
    explicit ContinuationSlot(const QFuture<T> &future) : QFutureInterface<T>(QFutureInterfaceBase::get(future)) {}
    void store(std::function<void(const QFutureInterfaceBase &)> continuation)
    {
        this->setContinuation(std::move(continuation));
    }
};

// A continuation that runs once, whoever calls it and however often.
template<typename T, typename Fn>
class Once
{
public:
    template<typename F>
    explicit Once(F &&fn) : m_fn(std::in_place, std::forward<F>(fn))
    {
    }
    Once(const Once &) = delete;
    Once &operator=(const Once &) = delete;
    // Qt dropped the continuation without running it.
    ~Once() { run(makeCanceledFuture<T>()); }

    void run(QFuture<T> outcome)
    {
        if (m_ran.exchange(true, std::memory_order_acq_rel))
            return;
        try {
            (*m_fn)(std::move(outcome));
        } catch (const std::exception &error) {
            logContinuationFailure(error.what());
        } catch (...) {
            logContinuationFailure("an exception of unknown type");
        }
        m_fn.reset(); // its captures go now, not with the future's data
    }

private:
    std::atomic<bool> m_ran { false };
    std::optional<Fn> m_fn;
};

template<typename T, typename Fn>
inline constexpr bool takesFuture = std::is_invocable_v<Fn &, QFuture<T>>;

template<typename T, typename Fn>
decltype(auto) invokeThen(Fn &fn, QFuture<T> &parent)
{
    if constexpr (takesFuture<T, Fn>)
        return std::invoke(fn, parent);
    else if constexpr (std::is_void_v<T>)
        return std::invoke(fn);
    else if constexpr (std::is_copy_constructible_v<T>)
        return std::invoke(fn, parent.result());
    else
        return std::invoke(fn, parent.takeResult());
}

template<typename T, typename Fn>
using ThenResult = std::decay_t<decltype(invokeThen<T>(std::declval<Fn &>(), std::declval<QFuture<T> &>()))>;

template<typename R>
void finishCanceled(QFutureInterface<R> &outer)
{
    outer.reportCanceled();
    outer.reportFinished();
}

template<typename T, typename R, typename Fn>
void runThen(QFutureInterface<R> &outer, Fn &fn, QFuture<T> &parent)
{
    if (parent.isCanceled()) { // a failed parent is canceled too
        std::exception_ptr failure = failureOf(parent);
        if (!failure)
            return finishCanceled(outer);
        if constexpr (!takesFuture<T, Fn>) {
            outer.reportException(failure);
            outer.reportFinished();
            return;
        }
    } else if constexpr (!takesFuture<T, Fn> && !std::is_void_v<T>) {
        // Finished without a result: there is nothing to pass on. Read
        // without the future's lock, which a finished future no longer needs.
        if (QFutureInterfaceBase::get(parent).resultStoreBase().count() == 0)
            return finishCanceled(outer);
    }
    try {
        if constexpr (std::is_void_v<R>)
            invokeThen<T>(fn, parent);
        else
            outer.reportResult(R(invokeThen<T>(fn, parent)));
    } catch (...) {
        outer.reportException(std::current_exception());
    }
    outer.reportFinished();
}

} // namespace Detail

template<typename T, typename Fn>
void whenFinished(const QFuture<T> &future, Fn &&fn)
{
    auto once = std::make_shared<Detail::Once<T, std::decay_t<Fn>>>(std::forward<Fn>(fn));
    Detail::ContinuationSlot<T>(future).store([once](const QFutureInterfaceBase &parent) {
        if (parent.isCanceled() && !parent.hasException())
            once->run(makeCanceledFuture<T>());
        else
            once->run(QFutureInterface<T>(parent).future());
    });
}

template<typename T, typename Fn>
auto thenSync(const QFuture<T> &future, Fn &&fn)
{
    using F = std::decay_t<Fn>;
    using R = Detail::ThenResult<T, F>;
    QFutureInterface<R> outer;
    outer.reportStarted();
    QFuture<R> result = outer.future();
    whenFinished(future, [outer = std::move(outer), fn = F(std::forward<Fn>(fn))](QFuture<T> parent) mutable {
        Detail::runThen<T, R>(outer, fn, parent);
    });
    return result;
}

template<typename T>
QFuture<T> unwrap(const QFuture<QFuture<T>> &nested)
{
    QFutureInterface<T> outer;
    outer.reportStarted();
    QFuture<T> result = outer.future();
    whenFinished(nested, [outer](const QFuture<QFuture<T>> &done) mutable {
        if (std::exception_ptr failure = failureOf(done)) {
            outer.reportException(failure);
            outer.reportFinished();
        } else if (done.isCanceled() || done.resultCount() == 0) {
            Detail::finishCanceled(outer);
        } else {
            whenFinished(done.result(), [outer](const QFuture<T> &inner) mutable { forwardOutcome(outer, inner); });
        }
    });
    return result;
}

template<typename InputIt>
auto whenAll(InputIt first, InputIt last)
{
    using Future = typename std::iterator_traits<InputIt>::value_type;
    using Results = QList<Future>;
    struct Join
    {
        Results futures;
        std::atomic<qsizetype> remaining { 0 };
        QFutureInterface<Results> outer;
    };
    auto join = std::make_shared<Join>();
    join->futures = Results(first, last);
    join->remaining = join->futures.size();
    join->outer.reportStarted();
    QFuture<Results> result = join->outer.future();
    if (join->futures.isEmpty()) {
        join->outer.reportResult(Results());
        join->outer.reportFinished();
        return result;
    }
    for (const Future &input : std::as_const(join->futures)) {
        whenFinished(input, [join](const Future &) {
            if (join->remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                join->outer.reportResult(join->futures);
                join->outer.reportFinished();
            }
        });
    }
    return result;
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
                                     return thenSync(gate, std::move(fn));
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
