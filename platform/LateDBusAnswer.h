#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include <functional>

class QObject;

namespace Platform {

// Sends `call` and waits for its answer past `boundMs`: `atBound` is called
// at the bound, where the answer has not come by then, and `answered` with
// the answer whenever it comes, told whether the bound had passed. A call's
// own time-out would drop a late answer, and with it what the answer hands
// over (a descriptor, a cookie), which then holds nothing or for ever.
// Both are called in `context`, never after it has gone.
void callPastTheBound(QDBusConnection &connection, const QDBusMessage &call, int boundMs, QObject *context,
                      std::function<void()> atBound,
                      std::function<void(const QDBusPendingCall &answer, bool late)> answered);

} // namespace Platform
