#pragma once

#include "ui/toastnotifications/ToastNotificationsListModel.h"

#include <QtQml/qqml.h>

// The QML name of the toast list model; the core model hands QML the only
// instance.
namespace Nv::ToastNotifications {

struct ToastNotificationsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ToastNotifications::ToastNotificationsListModel)
    QML_NAMED_ELEMENT(ToastNotificationsListModel)
    QML_UNCREATABLE("")
};

} // namespace Nv::ToastNotifications
