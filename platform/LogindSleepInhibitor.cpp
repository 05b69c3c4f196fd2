#include "platform/LogindSleepInhibitor.h"

#include "platform/LogindNames.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace Platform {

std::shared_ptr<ISleepInhibitor> createSleepInhibitor()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return std::make_shared<RefusingSleepInhibitor>(QStringLiteral("no system bus (%1)").arg(bus.lastError().message()));
    return std::make_shared<LogindSleepInhibitor>(bus);
}

LogindSleepInhibitor::LogindSleepInhibitor(QDBusConnection connection, QObject *parent)
    : ISleepInhibitor(parent)
    , m_connection(std::move(connection))
{
}

// The descriptor closes with its last copy.
LogindSleepInhibitor::~LogindSleepInhibitor() = default;

void LogindSleepInhibitor::take(const QString &who, const QString &why)
{
    if (m_asking || m_hold.isValid())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Logind::service, Logind::managerPath, Logind::managerInterface,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:shutdown") << who << why << QStringLiteral("block");
    // Asked without waiting: the writing does not wait for the answer.
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, Logind::callTimeoutMs), this);
    m_asking = true;
    const quint64 asked = ++m_take;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, asked] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        if (asked != m_take)
            return; // let go meanwhile: the reply's descriptor closes with it
        m_asking = false;
        if (reply.isError()) {
            emit refused(reply.error().message());
            return;
        }
        if (!reply.value().isValid()) {
            emit refused(QStringLiteral("no descriptor in the answer"));
            return;
        }
        m_hold = reply.value();
    });
}

void LogindSleepInhibitor::letGo()
{
    ++m_take;
    m_asking = false;
    m_hold = QDBusUnixFileDescriptor();
}

bool LogindSleepInhibitor::isHeld() const
{
    return m_hold.isValid();
}

} // namespace Platform
