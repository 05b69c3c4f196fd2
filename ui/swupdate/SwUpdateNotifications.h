#pragma once

#include "services/notifications/Notification.h"

#include <memory>

// The two notifications of the program's own update, each with the model
// that names its delegate in Nv.SwUpdate.
namespace Ui::SwUpdate {

class NewSwNotificationModel : public Notifications::BasicNotificationModel
{
    Q_OBJECT

public:
    explicit NewSwNotificationModel(Notifications::INotification *notification, QObject *parent = nullptr);
    ~NewSwNotificationModel() override;

    QUrl componentUrl() const override;

    // "Go to Settings".
    Q_INVOKABLE void openAppSettings();

signals:
    void openAppSettingsRequested();
};

// A newer version of the program is available. Its texts, as the
// update's other notification's, are in the language of the moment they are
// read: one listed while the language changes is shown in the new one.
class NewSwNotification : public Notifications::BasicNotification
{
    Q_OBJECT

public:
    explicit NewSwNotification(QObject *parent = nullptr);
    ~NewSwNotification() override;

    QString title() const override;
    QString description() const override;

    // Its own model, the same for its whole life.
    Notifications::INotificationModel *model() const override;

signals:
    void openAppSettingsRequested();

private:
    std::unique_ptr<NewSwNotificationModel> m_model;
};

class SuccessfulSwUpdateNotificationModel : public Notifications::BasicNotificationModel
{
    Q_OBJECT

public:
    explicit SuccessfulSwUpdateNotificationModel(Notifications::INotification *notification, QObject *parent = nullptr);
    ~SuccessfulSwUpdateNotificationModel() override;

    QUrl componentUrl() const override;
};

// The update to the running version was installed.
class SuccessfulSwUpdateNotification : public Notifications::BasicNotification
{
    Q_OBJECT

public:
    explicit SuccessfulSwUpdateNotification(QObject *parent = nullptr);
    ~SuccessfulSwUpdateNotification() override;

    QString title() const override;
    QString description() const override;

    Notifications::INotificationModel *model() const override;

private:
    std::unique_ptr<SuccessfulSwUpdateNotificationModel> m_model;
};

} // namespace Ui::SwUpdate
