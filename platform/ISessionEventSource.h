#pragma once

#include <QObject>

#include <memory>
#include <stop_token>

namespace Platform {

enum class PowerEvent {
    Suspend,          // about to sleep or hibernate
    ResumeAutomatic,  // resumed after suspension
    ResumeSuspend,    // resumed by user input
    PowerStatusChange,
};

enum class SessionEvent { Lock, Unlock, Other };

// The session's lock state and the system's power transitions. Power events
// come from construction on; session events only after a successful
// registerSessionNotifications(). Signals are emitted on the source's thread.
class ISessionEventSource : public QObject
{
    Q_OBJECT

public:
    enum class Readiness {
        Ready,
        Unavailable,  // there is no session service to wait for
        Cancelled,    // `stop` was requested
        Failed,
    };
    struct WaitResult
    {
        Readiness readiness;
        int errorCode = 0;
    };

    using QObject::QObject;

    // Blocks until the session service is ready or `stop` is requested.
    // Thread-safe; runs on a pool thread.
    virtual WaitResult waitUntilReady(std::stop_token stop) = 0;
    // Thread-safe. False with `*errorCode` set when it failed.
    virtual bool registerSessionNotifications(int *errorCode) = 0;
    virtual void unregisterSessionNotifications() = 0;

signals:
    void powerEvent(Platform::PowerEvent event);
    void sessionEvent(Platform::SessionEvent event);
};

// logind on the system bus; without one, a source that never reports.
std::shared_ptr<ISessionEventSource> createSessionEventSource();

// Never reports; its wait says the service is unavailable.
class NullSessionEventSource : public ISessionEventSource
{
    Q_OBJECT

public:
    using ISessionEventSource::ISessionEventSource;
    WaitResult waitUntilReady(std::stop_token) override { return {Readiness::Unavailable, 0}; }
    bool registerSessionNotifications(int *errorCode) override
    {
        *errorCode = 0;
        return false;
    }
    void unregisterSessionNotifications() override {}
};

} // namespace Platform
