#include "services/notifications/Notification.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcNotificationModel, "notifications.model")

namespace Notifications {

struct INotification::Impl
{
    NotificationId id = QUuid::createUuid();
    QDateTime timestamp = QDateTime::currentDateTime();
};

INotification::INotification(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
}

INotification::~INotification() = default;

NotificationId INotification::id() const
{
    return impl().id;
}

QDateTime INotification::timestamp() const
{
    return impl().timestamp;
}

INotificationModel::INotificationModel(QObject *parent)
    : QObject(parent)
{
}

INotificationModel::~INotificationModel() = default;

BasicNotificationModel::BasicNotificationModel(INotification *notification, QObject *parent)
    : INotificationModel(parent)
    , m_notification(notification)
{
    NV_ASSERT(notification, "n");
}

BasicNotificationModel::~BasicNotificationModel() = default;

INotification &BasicNotificationModel::subject() const
{
    INotification *n = m_notification.data();
    NV_ASSERT(n, "n");
    return *n;
}

QString BasicNotificationModel::timestamp() const
{
    return subject().timestamp().toString(Qt::TextDate);
}

QString BasicNotificationModel::title() const
{
    return subject().title();
}

QString BasicNotificationModel::description() const
{
    return subject().description();
}

QUrl BasicNotificationModel::componentUrl() const
{
    return QUrl(QString::fromLatin1(BasicNotificationDelegateUrl));
}

struct BasicNotification::Impl
{
    QString title;
    QString description;
    std::unique_ptr<BasicNotificationModel> model;
};

BasicNotification::BasicNotification(const QString &title, const QString &description, QObject *parent)
    : INotification(parent)
    , m_impl(std::make_unique<Impl>(Impl{title, description, nullptr}))
{
    m_impl->model = std::make_unique<BasicNotificationModel>(this);
}

BasicNotification::~BasicNotification() = default;

QString BasicNotification::title() const
{
    return impl().title;
}

QString BasicNotification::description() const
{
    return impl().description;
}

INotificationModel *BasicNotification::model() const
{
    return impl().model.get();
}

} // namespace Notifications
