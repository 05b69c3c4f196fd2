#include "platform/LateDBusAnswer.h"

#include <QDBusPendingCallWatcher>
#include <QTimer>

#include <climits>
#include <memory>

namespace Platform {

void callPastTheBound(QDBusConnection &connection, const QDBusMessage &call, int boundMs, QObject *context,
                      std::function<void()> atBound,
                      std::function<void(const QDBusPendingCall &answer, bool late)> answered)
{
    auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(call, INT_MAX), context);
    const auto late = std::make_shared<bool>(false);
    QTimer::singleShot(boundMs, watcher, [late, atBound = std::move(atBound)] {
        *late = true;
        atBound();
    });
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, late, answered = std::move(answered)] {
                         watcher->deleteLater();
                         answered(*watcher, *late);
                     });
}

} // namespace Platform
