#include "rendering/lighting/PlayerClock.h"

#include <algorithm>
#include <thread>

namespace Lightings {

std::chrono::nanoseconds SteadyFrameClock::now() const
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

void SteadyFrameClock::sleepFor(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

MonotonicClock::MonotonicClock(std::shared_ptr<const IFrameClock> source)
    : m_source(std::move(source))
{
}

void MonotonicClock::restart()
{
    m_last = 0;
    m_start = m_source->now();
}

quint64 MonotonicClock::elapsed()
{
    if (!m_start)
        return m_last;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(m_source->now() - *m_start).count();
    m_last = std::max(m_last, quint64(std::max<qint64>(ms, 0)));
    return m_last;
}

} // namespace Lightings
