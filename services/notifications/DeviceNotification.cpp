#include "services/notifications/DeviceNotification.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcDeviceNotification, "notifications.dev")

namespace Notifications {

namespace {

Global::DeviceId idOf(const DeviceControllerPtr &dev)
{
    NV_ASSERT(dev, "dev");
    return dev->id();
}

} // namespace

struct IDeviceNotification::Impl
{
    std::weak_ptr<DeviceController> device;
    Global::DeviceId deviceId;
};

IDeviceNotification::IDeviceNotification(const DeviceControllerPtr &dev, QObject *parent)
    : INotification(parent)
    , m_impl(std::make_unique<Impl>(Impl{dev, idOf(dev)}))
{
}

IDeviceNotification::~IDeviceNotification() = default;

DeviceControllerPtr IDeviceNotification::device() const
{
    DeviceControllerPtr dev = impl().device.lock();
    NV_ASSERT(dev, "Device is not available");
    return dev;
}

Global::DeviceId IDeviceNotification::deviceId() const
{
    return impl().deviceId;
}

BasicDeviceNotificationModel::BasicDeviceNotificationModel(IDeviceNotification *notification, QObject *parent)
    : INotificationModel(parent)
    , m_notification(notification)
{
    NV_ASSERT(notification, "n");
}

BasicDeviceNotificationModel::~BasicDeviceNotificationModel() = default;

IDeviceNotification &BasicDeviceNotificationModel::subject() const
{
    IDeviceNotification *n = m_notification.data();
    NV_ASSERT(n, "n");
    return *n;
}

QString BasicDeviceNotificationModel::timestamp() const
{
    return subject().timestamp().toString(Qt::TextDate);
}

QString BasicDeviceNotificationModel::title() const
{
    return subject().title();
}

QString BasicDeviceNotificationModel::description() const
{
    return subject().description();
}

QUrl BasicDeviceNotificationModel::componentUrl() const
{
    return QUrl(QString::fromLatin1(BasicNotificationDelegateUrl));
}

QUuid BasicDeviceNotificationModel::deviceId() const
{
    return subject().deviceId();
}

} // namespace Notifications
