#include "services/system/NativeEventsHandler.h"

#include "foundation/Logging.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <mutex>
#include <optional>
#include <stop_token>

namespace NativeEventsHandler {

NV_STATIC_LOGGING_CATEGORY(lcSession, "session_watcher")

namespace {

// What the registration task shares with the handler; it outlives neither.
struct Registration
{
    std::shared_ptr<Platform::ISessionEventSource> source;
    std::stop_source stop;
    std::mutex mutex;  // held while registering and while undoing it
    std::atomic_bool registered = false;
};

void registerForSessionEvents(const std::shared_ptr<Registration> &state)
{
    const auto wait = state->source->waitUntilReady(state->stop.get_token());
    using Readiness = Platform::ISessionEventSource::Readiness;
    switch (wait.readiness) {
    case Readiness::Unavailable:
        qCWarning(lcSession) << "Can't open TermSrvReadyEvent: " << wait.errorCode;
        return;
    case Readiness::Cancelled:
        return;
    case Readiness::Failed:
        qCWarning(lcSession) << "WTSRegisterSessionNotification or WaitForSingleObject failed: " << wait.errorCode;
        return;
    case Readiness::Ready:
        break;
    }
    std::lock_guard lock(state->mutex);
    if (state->stop.stop_requested())
        return;
    int errorCode = 0;
    if (!state->source->registerSessionNotifications(&errorCode)) {
        qCWarning(lcSession) << "WTSRegisterSessionNotification or WaitForSingleObject failed: " << errorCode;
        return;
    }
    state->registered = true;
}

} // namespace

struct SessionEventsHandler::Impl
{
    std::shared_ptr<Registration> registration;
    QFuture<void> task;
    std::optional<Platform::PowerEvent> lastPowerEvent;
};

SessionEventsHandler::SessionEventsHandler(std::shared_ptr<Platform::ISessionEventSource> source)
    : m_impl(std::make_unique<Impl>())
{
    impl().registration = std::make_shared<Registration>();
    impl().registration->source = std::move(source);
    Platform::ISessionEventSource *raw = impl().registration->source.get();
    connect(raw, &Platform::ISessionEventSource::powerEvent, this, &SessionEventsHandler::onPowerEvent);
    connect(raw, &Platform::ISessionEventSource::sessionEvent, this, &SessionEventsHandler::onSessionEvent);
    impl().task = QtConcurrent::run(QThreadPool::globalInstance(), registerForSessionEvents, impl().registration);
}

SessionEventsHandler::~SessionEventsHandler()
{
    Registration &state = *impl().registration;
    // The wait ends at once on the stop request, so this never waits for the
    // session service itself.
    state.stop.request_stop();
    impl().task.waitForFinished();
    std::lock_guard lock(state.mutex);
    if (state.registered.exchange(false))
        state.source->unregisterSessionNotifications();
}

bool SessionEventsHandler::isRegistered() const { return impl().registration->registered; }

void SessionEventsHandler::onPowerEvent(Platform::PowerEvent event)
{
    using Platform::PowerEvent;
    if (event != PowerEvent::Suspend && event != PowerEvent::ResumeAutomatic)
        return;
    // The system may announce one transition to every window: report it once.
    if (impl().lastPowerEvent == event)
        return;
    impl().lastPowerEvent = event;
    if (event == PowerEvent::Suspend) {
        qCInfo(lcSession) << "System is about to enter sleep or hibernation";
        emit systemAboutToSleepOrHibernation();
    } else {
        qCInfo(lcSession) << "System resumed from sleep or hibernation";
        emit systemResumed();
    }
}

void SessionEventsHandler::onSessionEvent(Platform::SessionEvent event)
{
    if (event == Platform::SessionEvent::Lock) {
        qCInfo(lcSession) << "Session is locked";
        emit sessionLockChanged(true);
    } else if (event == Platform::SessionEvent::Unlock) {
        qCInfo(lcSession) << "Session is unlocked";
        emit sessionLockChanged(false);
    }
}

} // namespace NativeEventsHandler
