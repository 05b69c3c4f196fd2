#pragma once

#include "devices/abstraction/DeviceController.h"
#include "services/notifications/Notification.h"

namespace Notifications {

// A notification about one device. It keeps the device weakly, so it never
// keeps a device alive, and its id, which stays readable after the device
// has gone.
class IDeviceNotification : public INotification
{
    Q_OBJECT

public:
    // `dev` must not be null.
    explicit IDeviceNotification(const DeviceControllerPtr &dev, QObject *parent = nullptr);
    ~IDeviceNotification() override;

    // The device must still exist.
    DeviceControllerPtr device() const;
    Global::DeviceId deviceId() const;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// Presents a device notification it does not own, with the device's id.
class BasicDeviceNotificationModel : public INotificationModel
{
    Q_OBJECT
    Q_PROPERTY(QUuid deviceId READ deviceId CONSTANT)

public:
    // `notification` must not be null.
    explicit BasicDeviceNotificationModel(IDeviceNotification *notification, QObject *parent = nullptr);
    ~BasicDeviceNotificationModel() override;

    QString timestamp() const override;
    QString title() const override;
    QString description() const override;
    QUrl componentUrl() const override;
    QUuid deviceId() const;

private:
    IDeviceNotification &subject() const;

    QPointer<IDeviceNotification> m_notification;
};

} // namespace Notifications
