#pragma once

#include "platform/ISessionEventSource.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Platform {

// A session source driven by the test: power and session events on demand,
// a readiness that waits until makeReady(), and scripted failures.
class FakeSessionEventSource : public ISessionEventSource
{
    Q_OBJECT

public:
    using ISessionEventSource::ISessionEventSource;

    void emitPower(PowerEvent event) { emit powerEvent(event); }
    // Delivered only while registered, as the real sources do.
    void emitSession(SessionEvent event)
    {
        if (registered)
            emit sessionEvent(event);
    }

    void makeReady()
    {
        {
            std::lock_guard lock(m_mutex);
            m_ready = true;
        }
        m_changed.notify_all();
    }
    void setUnavailable(int code)
    {
        unavailableCode = code;
        m_unavailable = true;
    }
    void setRegisterFailure(int code) { registerFailureCode = code; }

    WaitResult waitUntilReady(std::stop_token stop) override
    {
        ++waits;
        if (m_unavailable)
            return {Readiness::Unavailable, unavailableCode};
        std::unique_lock lock(m_mutex);
        waiting = true;
        const bool ready = m_changed.wait(lock, stop, [this] { return m_ready; });
        waiting = false;
        return {ready ? Readiness::Ready : Readiness::Cancelled, 0};
    }
    bool registerSessionNotifications(int *errorCode) override
    {
        if (registerFailureCode != 0) {
            *errorCode = registerFailureCode;
            return false;
        }
        registered = true;
        ++registrations;
        return true;
    }
    void unregisterSessionNotifications() override
    {
        registered = false;
        ++unregistrations;
    }

    std::atomic_bool registered = false;
    std::atomic_bool waiting = false;
    std::atomic_int waits = 0;
    std::atomic_int registrations = 0;
    std::atomic_int unregistrations = 0;
    int unavailableCode = 0;
    int registerFailureCode = 0;

private:
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_ready = false;
    std::atomic_bool m_unavailable = false;
};

} // namespace Platform
