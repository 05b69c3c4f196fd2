#pragma once

#include "services/notifications/Notification.h"

#include <QAbstractListModel>

#include <memory>

namespace Notifications {
class NotificationsManager;
}

namespace Ui::Notifications {

using NotificationId = ::Notifications::NotificationId;

// The manager's notifications as rows, oldest first. Holds no copy of them:
// every count and value is read from the manager, whose signals it follows
// row by row.
class NotificationsListModel : public QAbstractListModel
{
    Q_OBJECT
    // Whether there are any.
    Q_PROPERTY(bool notificationsCount READ notificationsCount NOTIFY notificationsCountChanged FINAL)

public:
    enum Role {
        NotificationIdRole = Qt::UserRole + 1,
        NotificationModelRole,
    };

    explicit NotificationsListModel(const std::shared_ptr<::Notifications::NotificationsManager> &manager,
                                    QObject *parent = nullptr);
    ~NotificationsListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Qt's own roles give no value; any other unknown role is a broken invariant.
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool notificationsCount() const;

signals:
    void notificationsCountChanged();

private slots:
    void onNotificationAboutToInsert(NotificationId id, int row);
    void onNotificationInserted(NotificationId id, int row);
    void onNotificationAboutToRemove(NotificationId id, int row);
    void onNotificationRemoved(NotificationId id, int row);

private:
    std::shared_ptr<::Notifications::NotificationsManager> manager() const;

    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Notifications
