#include "ui/notifications/NotificationsListModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/notifications/NotificationsManager.h"

NV_LOGGING_CATEGORY(lcNotificationsModel, "ui.notifications.model")

namespace Ui::Notifications {

using ::Notifications::NotificationsManager;

struct NotificationsListModel::Impl
{
    std::weak_ptr<NotificationsManager> manager;
};

NotificationsListModel::NotificationsListModel(const std::shared_ptr<NotificationsManager> &nm, QObject *parent)
    : QAbstractListModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(nm, QString());
    m_impl->manager = nm;
    connect(nm.get(), &NotificationsManager::notificationAboutToInsert, this,
            &NotificationsListModel::onNotificationAboutToInsert);
    connect(nm.get(), &NotificationsManager::notificationInserted, this, &NotificationsListModel::onNotificationInserted);
    connect(nm.get(), &NotificationsManager::notificationAboutToRemove, this,
            &NotificationsListModel::onNotificationAboutToRemove);
    connect(nm.get(), &NotificationsManager::notificationRemoved, this, &NotificationsListModel::onNotificationRemoved);
    connect(nm.get(), &NotificationsManager::notificationsCountChanged, this,
            &NotificationsListModel::notificationsCountChanged);
}

NotificationsListModel::~NotificationsListModel() = default;

std::shared_ptr<NotificationsManager> NotificationsListModel::manager() const
{
    auto nm = impl().manager.lock();
    NV_ASSERT(nm, QString());
    return nm;
}

int NotificationsListModel::rowCount(const QModelIndex &) const
{
    return manager()->notificationsCount();
}

QVariant NotificationsListModel::data(const QModelIndex &index, int role) const
{
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), "Model index is invalid.");
    const auto nm = manager();
    const std::shared_ptr<::Notifications::INotification> notification = nm->notification(index.row());
    switch (role) {
    case NotificationIdRole: return QVariant::fromValue(notification->id());
    case NotificationModelRole: return QVariant::fromValue(notification->model());
    default: break;
    }
    NV_ASSERT(role < Qt::UserRole, "Unsupported data role.");
    return {};
}

QHash<int, QByteArray> NotificationsListModel::roleNames() const
{
    return {{NotificationIdRole, "notificationId"}, {NotificationModelRole, "notificationModel"}};
}

bool NotificationsListModel::notificationsCount() const
{
    return rowCount() != 0;
}

void NotificationsListModel::onNotificationAboutToInsert(NotificationId, int row)
{
    beginInsertRows(QModelIndex(), row, row);
}

void NotificationsListModel::onNotificationInserted(NotificationId, int)
{
    endInsertRows();
}

void NotificationsListModel::onNotificationAboutToRemove(NotificationId, int row)
{
    beginRemoveRows(QModelIndex(), row, row);
}

void NotificationsListModel::onNotificationRemoved(NotificationId, int)
{
    endRemoveRows();
}

} // namespace Ui::Notifications
