#include "qml/Notifications/NotificationsTestSetup.h"

#include "services/notifications/Notification.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/notifications/NotificationsListModel.h"
#include "ui/toastnotifications/ToastNotificationsListModel.h"

#include <QDir>
#include <QQmlEngine>

namespace TestBench {

namespace {

using namespace ::Notifications;
using namespace ::ToastNotifications;

// A basic notification drawn by another component.
class OtherComponentModel : public BasicNotificationModel
{
public:
    OtherComponentModel(INotification *notification, QUrl url)
        : BasicNotificationModel(notification)
        , m_url(std::move(url))
    {
    }

    QUrl componentUrl() const override { return m_url; }

private:
    QUrl m_url;
};

class OtherComponentNotification : public BasicNotification
{
public:
    OtherComponentNotification(const QString &title, const QString &description, const QUrl &url)
        : BasicNotification(title, description)
        , m_model(std::make_unique<OtherComponentModel>(this, url))
    {
    }

    INotificationModel *model() const override { return m_model.get(); }

private:
    std::unique_ptr<OtherComponentModel> m_model;
};

} // namespace

NotificationsTestSetup::NotificationsTestSetup(QObject *parent)
    : QmlTestSetup(parent)
    , m_toasts(std::make_shared<ToastNotificationsManager>())
    , m_notifications(std::make_shared<NotificationsManager>())
    , m_toastsModel(std::make_unique<Ui::ToastNotifications::ToastNotificationsListModel>(m_toasts))
    , m_notificationsModel(std::make_unique<Ui::Notifications::NotificationsListModel>(m_notifications))
{
    QQmlEngine::setObjectOwnership(m_toastsModel.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_notificationsModel.get(), QQmlEngine::CppOwnership);
    QDir().mkpath(grabsDir());
}

NotificationsTestSetup::~NotificationsTestSetup() = default;

void NotificationsTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
}

QString NotificationsTestSetup::grabsDir() const
{
    return QStringLiteral(TAVRIN_NOTIFICATIONS_GRABS_DIR);
}

QString NotificationsTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_NOTIFICATIONS_GALLERY_PATH);
}

QObject *NotificationsTestSetup::toastsModel() const
{
    return m_toastsModel.get();
}

QObject *NotificationsTestSetup::notificationsModel() const
{
    return m_notificationsModel.get();
}

QString NotificationsTestSetup::addToast(int type, int expiration, const QString &message, bool closable)
{
    ToastBuilder builder;
    switch (type) {
    case 0: builder.success(); break;
    case 1: builder.info(); break;
    case 2: builder.warning(); break;
    default: builder.error(); break;
    }
    switch (expiration) {
    case 0: builder.shortExpiration(); break;
    case 1: builder.mediumExpiration(); break;
    case 2: builder.longExpiration(); break;
    default: builder.noExpiration(); break;
    }
    builder.setClosable(closable);
    return m_toasts->addToast(builder.build(message)).toString();
}

void NotificationsTestSetup::removeToast(const QString &id)
{
    m_toasts->removeToast(QUuid(id));
}

void NotificationsTestSetup::setToastMessage(const QString &id, const QString &message)
{
    m_toasts->setToastMessage(QUuid(id), message);
}

int NotificationsTestSetup::toastsCount() const
{
    return m_toasts->toastsCount();
}

QString NotificationsTestSetup::addNotification(const QString &title, const QString &description,
                                                const QUrl &componentUrl)
{
    std::shared_ptr<INotification> notification;
    if (componentUrl.isEmpty())
        notification = std::make_shared<BasicNotification>(title, description);
    else
        notification = std::make_shared<OtherComponentNotification>(title, description, componentUrl);
    m_notifications->addNotification(notification);
    return notification->id().toString();
}

void NotificationsTestSetup::removeNotification(const QString &id)
{
    m_notifications->removeNotification(QUuid(id));
}

int NotificationsTestSetup::notificationsCount() const
{
    return m_notifications->notificationsCount();
}

void NotificationsTestSetup::clear()
{
    while (m_toasts->toastsCount() > 0)
        m_toasts->removeToast(m_toasts->toastId(0));
    while (m_notifications->notificationsCount() > 0)
        m_notifications->removeNotification(m_notifications->notification(0)->id());
}

bool NotificationsTestSetup::useLanguage(const QString &language)
{
    return m_catalogue.use(language, m_engine);
}

void NotificationsTestSetup::clearMessages()
{
    m_messages.clear();
}

QStringList NotificationsTestSetup::warnings() const
{
    return m_messages.messages();
}

int NotificationsTestSetup::countMessages(const QString &pattern) const
{
    return m_messages.count(pattern);
}

} // namespace TestBench
