#pragma once

#include "foundation/FutureUtils.h"

#include <QFuture>
#include <QFutureInterface>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>
#include <type_traits>

namespace FutureUtils {

// Counts the work of one owner that is under way (begun and not ended) and
// hands out futures that finish once none is left: for an owner that lets
// its begun work end before what it works on goes. Lives in and is used
// from one thread.
class WorkTracker
{
public:
    WorkTracker();
    // What still waits finishes: no work of this owner is left to wait for.
    ~WorkTracker();
    WorkTracker(const WorkTracker &) = delete;
    WorkTracker &operator=(const WorkTracker &) = delete;

    // One more piece of work under way, until its end().
    void begin();
    void end();
    // begin() now and end() once `work` has ended in any way, in the thread
    // of `context`, the owner. The owner chains on the returned future, which
    // ends as `work` does: a future takes one continuation only.
    template<typename T>
    [[nodiscard]] QFuture<T> track(const QFuture<T> &work, QObject *context)
    {
        begin();
        QFutureInterface<T> passed;
        passed.reportStarted();
        const QFuture<T> result = passed.future();
        whenFinished(work, [passed, state = std::weak_ptr<State>(m_state),
                            guard = QPointer<QObject>(context)](const QFuture<T> &done) mutable {
            forwardOutcome(passed, done);
            if (QObject *owner = guard.data()) {
                QMetaObject::invokeMethod(owner, [state] {
                    if (const auto alive = state.lock())
                        alive->end();
                });
            }
        });
        return result;
    }

    [[nodiscard]] bool busy() const { return m_state->count > 0; }
    // Finishes once nothing is under way: at once when nothing is now.
    [[nodiscard]] QFuture<std::true_type> idle();

private:
    struct State
    {
        void end();
        void release();

        int count = 0;
        QList<QFutureInterface<std::true_type>> waiting;
    };
    std::shared_ptr<State> m_state;
};

} // namespace FutureUtils
