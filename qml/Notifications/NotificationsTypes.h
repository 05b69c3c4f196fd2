#pragma once

#include "ui/notifications/NotificationsListModel.h"

#include <QtQml/qqml.h>

// The QML name of the notifications list model; the core model hands QML
// the only instance.
namespace Nv::Notifications {

struct NotificationsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Notifications::NotificationsListModel)
    QML_NAMED_ELEMENT(NotificationsListModel)
    QML_UNCREATABLE("")
};

} // namespace Nv::Notifications
