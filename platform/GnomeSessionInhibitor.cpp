#include "platform/GnomeSessionInhibitor.h"

#include "foundation/Logging.h"
#include "platform/LateDBusAnswer.h"

#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QWindow>

NV_STATIC_LOGGING_CATEGORY(lcSessionInhibitor, "platform.session_inhibitor")

namespace Platform {

namespace {

const QString service = QStringLiteral("org.gnome.SessionManager");
const QString path = QStringLiteral("/org/gnome/SessionManager");
const QString interface = QStringLiteral("org.gnome.SessionManager");
// Inhibit's flags: the logout and the session's suspend.
constexpr uint inhibitLogout = 1;
constexpr uint inhibitSuspend = 4;

// The X id of the program's window shown, where GNOME's logout dialog can
// show it with the hold; Wayland has no such id to give.
quint32 shownWindowOnX()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return 0;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->type() == Qt::Window && window->isVisible() && window->handle())
            return quint32(window->winId());
    }
    return 0;
}

// No GNOME session manager on the bus: nothing to hold off there.
bool absent(const QDBusError &error)
{
    return error.type() == QDBusError::ServiceUnknown;
}

} // namespace

std::shared_ptr<ISleepInhibitor> createLogoutInhibitor()
{
    return std::make_shared<GnomeSessionInhibitor>(QDBusConnection::sessionBus());
}

GnomeSessionInhibitor::GnomeSessionInhibitor(QDBusConnection connection, QObject *parent, int answerBoundMs)
    : ISleepInhibitor(parent)
    , m_connection(std::move(connection))
    , m_answerBoundMs(answerBoundMs)
{
}

GnomeSessionInhibitor::~GnomeSessionInhibitor()
{
    letGo();
}

void GnomeSessionInhibitor::take(const QString &who, const QString &why)
{
    if (m_asking || m_cookie || !m_connection.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Inhibit"));
    call << who << shownWindowOnX() << why << (inhibitLogout | inhibitSuspend);
    // As logind's hold: told at the bound, a later cookie still kept.
    m_asking = true;
    const quint64 asked = ++m_take;
    callPastTheBound(
        m_connection, call, m_answerBoundMs, this,
        [this, asked] {
            if (asked == m_take && m_asking)
                emit refused(
                    QStringLiteral("the session manager did not answer within %1 s").arg(m_answerBoundMs / 1000.0));
        },
        [this, asked](const QDBusPendingCall &answer, bool late) {
            const QDBusPendingReply<uint> reply = answer;
            if (asked != m_take) {
                if (!reply.isError())
                    uninhibit(reply.value()); // let go meanwhile
                return;
            }
            m_asking = false;
            if (reply.isError()) {
                if (absent(reply.error()))
                    qCDebug(lcSessionInhibitor) << "No GNOME session manager to hold the logout off";
                else if (!late)
                    emit refused(reply.error().message());
                return;
            }
            m_cookie = reply.value();
            if (late)
                qCInfo(lcSessionInhibitor) << "The session manager answered late: the logout is held off from now on";
        });
}

void GnomeSessionInhibitor::letGo()
{
    ++m_take;
    m_asking = false;
    if (const std::optional<uint> cookie = std::exchange(m_cookie, std::nullopt))
        uninhibit(*cookie);
}

bool GnomeSessionInhibitor::isHeld() const
{
    return m_cookie.has_value();
}

void GnomeSessionInhibitor::uninhibit(uint cookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Uninhibit"));
    call << cookie;
    // Nothing waits for the answer; the session manager drops the holds of
    // a program that has gone in any case.
    m_connection.send(call);
}

} // namespace Platform
