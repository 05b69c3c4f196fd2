#include "platform/LogindSleepInhibitor.h"

#include "foundation/Logging.h"
#include "platform/LateDBusAnswer.h"
#include "platform/LogindNames.h"

#include <QDBusMessage>
#include <QDBusPendingReply>

NV_STATIC_LOGGING_CATEGORY(lcSleepInhibitor, "platform.sleep_inhibitor")

namespace Platform {

std::shared_ptr<ISleepInhibitor> createSleepInhibitor()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return std::make_shared<RefusingSleepInhibitor>(QStringLiteral("no system bus (%1)").arg(bus.lastError().message()));
    return std::make_shared<LogindSleepInhibitor>(bus);
}

LogindSleepInhibitor::LogindSleepInhibitor(QDBusConnection connection, QObject *parent, int answerBoundMs)
    : ISleepInhibitor(parent)
    , m_connection(std::move(connection))
    , m_answerBoundMs(answerBoundMs)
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
    // Asked without waiting: the writing does not wait for the answer. A
    // slow logind is told at the bound, but the hold it brings later is kept.
    m_asking = true;
    const quint64 asked = ++m_take;
    callPastTheBound(
        m_connection, call, m_answerBoundMs, this,
        [this, asked] {
            if (asked == m_take && m_asking)
                emit refused(QStringLiteral("logind did not answer within %1 s").arg(m_answerBoundMs / 1000.0));
        },
        [this, asked](const QDBusPendingCall &answer, bool late) {
            const QDBusPendingReply<QDBusUnixFileDescriptor> reply = answer;
            if (asked != m_take)
                return; // let go meanwhile: the reply's descriptor closes with it
            m_asking = false;
            if (reply.isError()) {
                if (!late)
                    emit refused(reply.error().message());
                return;
            }
            if (!reply.value().isValid()) {
                if (!late)
                    emit refused(QStringLiteral("no descriptor in the answer"));
                return;
            }
            m_hold = reply.value();
            if (late)
                qCInfo(lcSleepInhibitor) << "logind answered late: sleep and shutdown are held off from now on";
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
