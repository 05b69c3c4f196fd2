#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

namespace Profiles {
class ProfilesManager;
}

namespace Ui::Profiles {

// Whether the active profile leaves the active device alone; follows the
// active profile and its disabled devices.
class ProfileDisabledDeviceStateModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDisabled READ isDisabled NOTIFY isDisabledChanged FINAL)

public:
    ProfileDisabledDeviceStateModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager, QObject *parent = nullptr);
    ~ProfileDisabledDeviceStateModel() override;

    [[nodiscard]] bool isDisabled() const;

    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;

signals:
    void isDisabledChanged();

private slots:
    void onActiveProfileAboutToChange();
    void onActiveProfileChanged();
    void onDisabledStateChanged(const QString &sn, bool state);

private:
    void recompute();
    void setValue(bool value);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Profiles
