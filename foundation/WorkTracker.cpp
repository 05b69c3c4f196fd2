#include "foundation/WorkTracker.h"

#include <utility>

namespace FutureUtils {

WorkTracker::WorkTracker()
    : m_state(std::make_shared<State>())
{
}

WorkTracker::~WorkTracker()
{
    m_state->release();
}

void WorkTracker::begin()
{
    ++m_state->count;
}

void WorkTracker::end()
{
    m_state->end();
}

QFuture<std::true_type> WorkTracker::idle()
{
    if (!busy())
        return makeCompletionFuture();
    QFutureInterface<std::true_type> waiting;
    waiting.reportStarted();
    m_state->waiting.append(waiting);
    return waiting.future();
}

void WorkTracker::State::end()
{
    NV_ASSERT_CAT(lcFutureUtils(), count > 0, "a work tracker ended more than it began");
    if (--count == 0)
        release();
}

void WorkTracker::State::release()
{
    // Taken first: what a finished future runs may wait again.
    const QList<QFutureInterface<std::true_type>> finishing = std::exchange(waiting, {});
    for (QFutureInterface<std::true_type> promise : finishing) {
        promise.reportResult(std::true_type {});
        promise.reportFinished();
    }
}

} // namespace FutureUtils
