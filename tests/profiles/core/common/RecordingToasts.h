#pragma once

#include "services/notifications/ToastNotifications.h"

#include <QList>

namespace ProfileFakes {

// Keeps every toast posted to it.
class RecordingToasts : public ToastNotifications::IToastNotificationsManager
{
public:
    ToastNotifications::ToastId addToast(const ToastNotifications::Toast &toast) override
    {
        toasts.append(toast);
        return QUuid::createUuid();
    }
    void removeToast(const ToastNotifications::ToastId &) override {}

    QList<ToastNotifications::Toast> toasts;
};

inline ToastNotifications::Toast successToast(const QString &text)
{
    return ToastNotifications::ToastBuilder().success().shortExpiration().build(text);
}

inline ToastNotifications::Toast errorToast(const QString &text)
{
    return ToastNotifications::ToastBuilder().error().mediumExpiration().build(text);
}

} // namespace ProfileFakes
