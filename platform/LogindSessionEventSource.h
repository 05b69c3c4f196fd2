#pragma once

#include "platform/ISessionEventSource.h"

#include <QDBusConnection>
#include <QString>

#include <condition_variable>
#include <mutex>

class QDBusServiceWatcher;

namespace Platform {

// logind's manager (PrepareForSleep) and the caller's session (Lock, Unlock)
// on the given bus, normally the system bus.
class LogindSessionEventSource : public ISessionEventSource
{
    Q_OBJECT

public:
    static constexpr const char *service = "org.freedesktop.login1";

    explicit LogindSessionEventSource(QDBusConnection connection, QObject *parent = nullptr);
    ~LogindSessionEventSource() override;

    WaitResult waitUntilReady(std::stop_token stop) override;
    bool registerSessionNotifications(int *errorCode) override;
    void unregisterSessionNotifications() override;

private slots:
    void onPrepareForSleep(bool start);
    void onLock();
    void onUnlock();

private:
    bool serviceReady() const;

    QDBusConnection m_connection;
    QDBusServiceWatcher *m_watcher = nullptr;
    std::mutex m_mutex;
    std::condition_variable_any m_readyChanged;
    bool m_ready = false;
    QString m_sessionPath;  // guarded by m_mutex
};

} // namespace Platform
