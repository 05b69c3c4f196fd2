#include "platform/LogindSessionEventSource.h"

#include "platform/LogindNames.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusServiceWatcher>

namespace Platform {

namespace {
using Logind::callTimeoutMs;
using Logind::managerInterface;
using Logind::managerPath;
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
} // namespace

std::shared_ptr<ISessionEventSource> createSessionEventSource()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return std::make_shared<NullSessionEventSource>();
    return std::make_shared<LogindSessionEventSource>(bus);
}

LogindSessionEventSource::LogindSessionEventSource(QDBusConnection connection, QObject *parent)
    : ISessionEventSource(parent)
    , m_connection(std::move(connection))
{
    const QString name = QString::fromLatin1(service);
    m_watcher = new QDBusServiceWatcher(name, m_connection, QDBusServiceWatcher::WatchForRegistration, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        {
            std::lock_guard lock(m_mutex);
            m_ready = true;
        }
        m_readyChanged.notify_all();
    });
    // Power transitions do not depend on the session registration.
    m_connection.connect(name, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                         SLOT(onPrepareForSleep(bool)));
}

LogindSessionEventSource::~LogindSessionEventSource()
{
    unregisterSessionNotifications();
    m_connection.disconnect(QString::fromLatin1(service), managerPath, managerInterface,
                            QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
}

bool LogindSessionEventSource::serviceReady() const
{
    QDBusConnectionInterface *bus = m_connection.interface();
    if (!bus)
        return false;
    const QString name = QString::fromLatin1(service);
    return bus->isServiceRegistered(name).value() || bus->activatableServiceNames().value().contains(name);
}

ISessionEventSource::WaitResult LogindSessionEventSource::waitUntilReady(std::stop_token stop)
{
    if (stop.stop_requested())
        return {Readiness::Cancelled, 0};
    if (!m_connection.isConnected())
        return {Readiness::Unavailable, int(m_connection.lastError().type())};
    if (serviceReady())
        return {Readiness::Ready, 0};
    std::unique_lock lock(m_mutex);
    if (!m_readyChanged.wait(lock, stop, [this] { return m_ready; }))
        return {Readiness::Cancelled, 0};
    return {Readiness::Ready, 0};
}

bool LogindSessionEventSource::registerSessionNotifications(int *errorCode)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), managerPath, managerInterface,
                                                       QStringLiteral("GetSessionByPID"));
    call << quint32(QCoreApplication::applicationPid());
    const QDBusReply<QDBusObjectPath> reply = m_connection.call(call, QDBus::Block, callTimeoutMs);
    if (!reply.isValid()) {
        *errorCode = int(reply.error().type());
        return false;
    }
    const QString path = reply.value().path();
    const QString name = QString::fromLatin1(service);
    const bool ok = m_connection.connect(name, path, sessionInterface, QStringLiteral("Lock"), this, SLOT(onLock()))
        && m_connection.connect(name, path, sessionInterface, QStringLiteral("Unlock"), this, SLOT(onUnlock()));
    if (!ok) {
        *errorCode = int(m_connection.lastError().type());
        m_connection.disconnect(name, path, sessionInterface, QStringLiteral("Lock"), this, SLOT(onLock()));
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_sessionPath = path;
    return true;
}

void LogindSessionEventSource::unregisterSessionNotifications()
{
    QString path;
    {
        std::lock_guard lock(m_mutex);
        path = std::exchange(m_sessionPath, QString());
    }
    if (path.isEmpty())
        return;
    const QString name = QString::fromLatin1(service);
    m_connection.disconnect(name, path, sessionInterface, QStringLiteral("Lock"), this, SLOT(onLock()));
    m_connection.disconnect(name, path, sessionInterface, QStringLiteral("Unlock"), this, SLOT(onUnlock()));
}

void LogindSessionEventSource::onPrepareForSleep(bool start)
{
    emit powerEvent(start ? PowerEvent::Suspend : PowerEvent::ResumeAutomatic);
}

void LogindSessionEventSource::onLock() { emit sessionEvent(SessionEvent::Lock); }

void LogindSessionEventSource::onUnlock() { emit sessionEvent(SessionEvent::Unlock); }

} // namespace Platform
