#pragma once

#include <QtGlobal>

#include <chrono>
#include <memory>
#include <optional>

namespace Lightings {

// The monotonic time and the sleeping of the player's worker. The player
// uses the steady clock; tests hand it one they step by hand.
class IFrameClock
{
public:
    virtual ~IFrameClock() = default;
    [[nodiscard]] virtual std::chrono::nanoseconds now() const = 0;
    // Called on the worker between frames.
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;
};

class SteadyFrameClock final : public IFrameClock
{
public:
    [[nodiscard]] std::chrono::nanoseconds now() const override;
    void sleepFor(std::chrono::milliseconds duration) override;
};

// Milliseconds since the last `restart` that never go backwards; 0 before
// the first restart.
class MonotonicClock
{
public:
    explicit MonotonicClock(std::shared_ptr<const IFrameClock> source);

    void restart();
    [[nodiscard]] quint64 elapsed();

private:
    std::shared_ptr<const IFrameClock> m_source;
    std::optional<std::chrono::nanoseconds> m_start;
    quint64 m_last = 0;
};

} // namespace Lightings
