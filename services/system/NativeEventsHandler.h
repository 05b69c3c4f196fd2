#pragma once

#include "platform/ISessionEventSource.h"

#include <QObject>

#include <memory>

namespace NativeEventsHandler {

// Turns the system's power and session notifications into signals: sleep,
// resume (each reported once until the other comes), and lock or unlock.
// Lock and unlock come only once the session service has accepted the
// registration, which a pool task waits for; the task ends with the handler.
class SessionEventsHandler : public QObject
{
    Q_OBJECT

public:
    explicit SessionEventsHandler(std::shared_ptr<Platform::ISessionEventSource> source
                                  = Platform::createSessionEventSource());
    ~SessionEventsHandler() override;

    bool isRegistered() const;

signals:
    void systemAboutToSleepOrHibernation();
    void systemResumed();
    void sessionLockChanged(bool isLocked);

private:
    struct Impl;

    void onPowerEvent(Platform::PowerEvent event);
    void onSessionEvent(Platform::SessionEvent event);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace NativeEventsHandler
