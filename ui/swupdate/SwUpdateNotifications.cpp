#include "ui/swupdate/SwUpdateNotifications.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_STATIC_LOGGING_CATEGORY(lcSwNotificationModel, "ui.sw_upd.notification_model")

namespace Ui::SwUpdate {

namespace {

Notifications::INotification *required(Notifications::INotification *notification)
{
    NV_ASSERT_CAT(lcSwNotificationModel(), notification, "notification");
    return notification;
}

} // namespace

NewSwNotificationModel::NewSwNotificationModel(Notifications::INotification *notification, QObject *parent)
    : BasicNotificationModel(required(notification), parent)
{
}

NewSwNotificationModel::~NewSwNotificationModel() = default;

QUrl NewSwNotificationModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/SwUpdate/qml/NewSwNotificationDelegate.qml"));
}

void NewSwNotificationModel::openAppSettings()
{
    emit openAppSettingsRequested();
}

// The base's own texts stay empty: ours are translated when read.
NewSwNotification::NewSwNotification(QObject *parent)
    : BasicNotification(QString(), QString(), parent)
    , m_model(std::make_unique<NewSwNotificationModel>(this))
{
    connect(m_model.get(), &NewSwNotificationModel::openAppSettingsRequested, this,
            &NewSwNotification::openAppSettingsRequested);
}

NewSwNotification::~NewSwNotification() = default;

QString NewSwNotification::title() const
{
    return tr("Software Updates Available");
}

QString NewSwNotification::description() const
{
    return tr("The newest version of Application is available. Please Go to Settings in order to install it.");
}

Notifications::INotificationModel *NewSwNotification::model() const
{
    return m_model.get();
}

SuccessfulSwUpdateNotificationModel::SuccessfulSwUpdateNotificationModel(Notifications::INotification *notification,
                                                                         QObject *parent)
    : BasicNotificationModel(required(notification), parent)
{
}

SuccessfulSwUpdateNotificationModel::~SuccessfulSwUpdateNotificationModel() = default;

QUrl SuccessfulSwUpdateNotificationModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/SwUpdate/qml/SuccessfulSwUpdateNotificationDelegate.qml"));
}

SuccessfulSwUpdateNotification::SuccessfulSwUpdateNotification(QObject *parent)
    : BasicNotification(QString(), QString(), parent)
    , m_model(std::make_unique<SuccessfulSwUpdateNotificationModel>(this))
{
}

SuccessfulSwUpdateNotification::~SuccessfulSwUpdateNotification() = default;

QString SuccessfulSwUpdateNotification::title() const
{
    return tr("Update Successful");
}

QString SuccessfulSwUpdateNotification::description() const
{
    return tr("Latest Software version has been installed successfully!");
}

Notifications::INotificationModel *SuccessfulSwUpdateNotification::model() const
{
    return m_model.get();
}

} // namespace Ui::SwUpdate
