#include "services/notifications/NotificationsManager.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QList>

#include <optional>

NV_LOGGING_CATEGORY(lcNotificationsManager, "notifications.manager")

namespace Notifications {

struct NotificationsManager::Impl
{
    QList<std::shared_ptr<INotification>> notifications;
};

NotificationsManager::NotificationsManager(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
}

NotificationsManager::~NotificationsManager() = default;

void NotificationsManager::addNotification(const std::shared_ptr<INotification> &n)
{
    NV_ASSERT(n, "n");
    const NotificationId id = n->id();
    const int index = notificationsCount();
    emit notificationAboutToInsert(id, index);
    impl().notifications.append(n);
    emit notificationInserted(id, index);
    emit notificationsCountChanged(notificationsCount());
}

void NotificationsManager::removeNotification(const NotificationId &id)
{
    const int index = indexOf(id);
    if (index < 0) {
        qCWarning(lcNotificationsManager) << "No notification" << id << "to remove";
        return;
    }
    emit notificationAboutToRemove(id, index);
    impl().notifications.removeAt(index);
    emit notificationRemoved(id, index);
    emit notificationsCountChanged(notificationsCount());
}

void NotificationsManager::removeNotification(const std::shared_ptr<INotification> &n)
{
    NV_ASSERT(n, "n");
    removeNotification(n->id());
}

int NotificationsManager::indexOf(const NotificationId &id) const
{
    const auto &list = impl().notifications;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i)->id() == id)
            return i;
    }
    return -1;
}

bool NotificationsManager::contains(const NotificationId &id) const
{
    return indexOf(id) >= 0;
}

std::shared_ptr<INotification> NotificationsManager::notification(int index) const
{
    NV_ASSERT(index >= 0 && index < impl().notifications.size(), QStringLiteral("Invalid index: %1").arg(index));
    return impl().notifications.at(index);
}

std::shared_ptr<INotification> NotificationsManager::notification(const NotificationId &id) const
{
    const int index = indexOf(id);
    const std::optional<std::shared_ptr<INotification>> resOpt =
        index >= 0 ? std::optional(impl().notifications.at(index)) : std::nullopt;
    NV_ASSERT(resOpt.has_value(), QStringLiteral("No notification %1").arg(id.toString()));
    return *resOpt;
}

int NotificationsManager::notificationsCount() const
{
    return int(impl().notifications.size());
}

} // namespace Notifications
