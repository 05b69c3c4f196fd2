#pragma once

#include "services/notifications/Notification.h"

#include <QObject>

#include <memory>

namespace Notifications {

// The one ordered list of notifications (oldest first). It holds the lasting
// reference to each; every insertion and removal is announced with its row,
// so that a list model can follow straight from the signals. GUI thread only.
class NotificationsManager : public QObject
{
    Q_OBJECT

public:
    explicit NotificationsManager(QObject *parent = nullptr);
    ~NotificationsManager() override;

    // `n` must not be null. The same notification may be listed twice.
    void addNotification(const std::shared_ptr<INotification> &n);
    // Removes the first entry with that id; an id that is not listed is
    // only warned about.
    void removeNotification(const NotificationId &id);
    // `n` must not be null.
    void removeNotification(const std::shared_ptr<INotification> &n);

    int indexOf(const NotificationId &id) const;
    bool contains(const NotificationId &id) const;
    // The index must be in the list, and so must the id.
    std::shared_ptr<INotification> notification(int index) const;
    std::shared_ptr<INotification> notification(const NotificationId &id) const;
    int notificationsCount() const;

signals:
    void notificationAboutToInsert(Notifications::NotificationId id, int index);
    void notificationInserted(Notifications::NotificationId id, int index);
    void notificationAboutToRemove(Notifications::NotificationId id, int index);
    void notificationRemoved(Notifications::NotificationId id, int index);
    void notificationsCountChanged(int count);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Notifications
