#pragma once

#include "services/notifications/DeviceNotification.h"

#include <memory>

// The two firmware notifications of the notifications panel, each with the
// model that names its delegate in the firmware-update QML module.

namespace Ui::FwUpdate {

class FwUpdateAvailableNotificationModel : public Notifications::BasicDeviceNotificationModel
{
    Q_OBJECT

public:
    FwUpdateAvailableNotificationModel(Notifications::IDeviceNotification *notification, bool isMandatoryUpdate,
                                       QObject *parent = nullptr);
    ~FwUpdateAvailableNotificationModel() override;

    QUrl componentUrl() const override;

    Q_INVOKABLE void openProductSettings();

signals:
    void openProductSettingsRequested();

private:
    const bool m_isMandatoryUpdate;
};

// A newer firmware for a device; mandatory when the device sat in its
// bootloader when the notice was made.
class FwUpdateAvailableNotification : public Notifications::IDeviceNotification
{
    Q_OBJECT

public:
    explicit FwUpdateAvailableNotification(const DeviceControllerPtr &dev, QObject *parent = nullptr);
    ~FwUpdateAvailableNotification() override;

    QString title() const override;
    QString description() const override;
    Notifications::INotificationModel *model() const override;

signals:
    void openProductSettingsRequested(Global::DeviceId devId);

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::FwUpdate

namespace FwUpdateUi {

class FwSuccessfulUpdateNotificationModel : public Notifications::BasicDeviceNotificationModel
{
    Q_OBJECT

public:
    explicit FwSuccessfulUpdateNotificationModel(Notifications::IDeviceNotification *notification,
                                                 QObject *parent = nullptr);
    ~FwSuccessfulUpdateNotificationModel() override;

    QUrl componentUrl() const override;
};

// A firmware installed on a device, with the Main version of its first product.
class FwSuccessfulUpdateNotification : public Notifications::IDeviceNotification
{
    Q_OBJECT

public:
    // The device must have the firmware-update feature and at least one product.
    explicit FwSuccessfulUpdateNotification(const DeviceControllerPtr &dev, QObject *parent = nullptr);
    ~FwSuccessfulUpdateNotification() override;

    QString title() const override;
    QString description() const override;
    Notifications::INotificationModel *model() const override;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace FwUpdateUi
