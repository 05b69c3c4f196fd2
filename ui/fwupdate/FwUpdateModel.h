#pragma once

#include "devices/abstraction/DeviceController.h"
#include "services/firmware/FwPackageInfo.h"
#include "services/firmware/McuUpdateInfo.h"

#include <QFuture>
#include <QStringList>

#include <QObject>

#include <memory>
#include <optional>

namespace FwUpdateUtils {
class FwNotificationsManager;
class FwPackagesManager;
class FwUpdateProcessesManager;
} // namespace FwUpdateUtils
namespace ToastNotifications {
class ToastNotificationsManager;
}

namespace Ui::FwUpdate {

class FwUpdatePopupModel;
class FwVersionsModel;

// Firmware updates of the active device, whatever its protocol status: what
// its MCUs run and what the firmware server offers (the versions model), the
// check-and-update state the screens show, the checks with their toasts, and
// the update run that the popup model follows. Every continuation has the
// model as its context. GUI thread only.
class FwUpdateModel : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/fwupdate/FwUpdatePopupModel.h")
    Q_MOC_INCLUDE("ui/fwupdate/FwVersionsModel.h")
    Q_PROPERTY(Ui::FwUpdate::FwUpdatePopupModel *popupModel READ popupModel CONSTANT FINAL)
    Q_PROPERTY(Ui::FwUpdate::FwVersionsModel *versionsModel READ versionsModel CONSTANT FINAL)
    Q_PROPERTY(CheckFwState state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(CheckFwState offeredState READ offeredState NOTIFY offeredStateChanged FINAL)

public:
    enum CheckFwState : int32_t {
        ReadyToCheck = 0,
        Checking = 1,
        ReadyToInstallNewVersion = 2,
        ReadyToStartMandatoryFwUpdate = 3,
        RequiredUsbConnection = 4,
        Updating = 5,
        UpdateFailed = 6,
    };
    Q_ENUM(CheckFwState)

    // The services are held weakly; they outlive the model.
    FwUpdateModel(const std::shared_ptr<::FwUpdateUtils::FwUpdateProcessesManager> &updateManager,
                  const std::shared_ptr<::FwUpdateUtils::FwPackagesManager> &packageManager,
                  const std::shared_ptr<::FwUpdateUtils::FwNotificationsManager> &fwNotifManager,
                  const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toastManager,
                  QObject *parent = nullptr);
    ~FwUpdateModel() override;

    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;

    [[nodiscard]] CheckFwState state() const;
    // What the device's versions offer (ReadyToCheck,
    // ReadyToInstallNewVersion, ReadyToStartMandatoryFwUpdate or
    // RequiredUsbConnection), also while a run or its failure holds the
    // state: the state a dismissed failure gives way to.
    [[nodiscard]] CheckFwState offeredState() const;
    [[nodiscard]] FwUpdatePopupModel *popupModel() const;
    [[nodiscard]] FwVersionsModel *versionsModel() const;

    // Asks the firmware server about the device's products; from
    // ReadyToCheck and UpdateFailed only.
    Q_INVOKABLE void forceFwCheck();
    // Installs the firmware of the device's MCUs that the index offers: the
    // newer ones in ReadyToInstallNewVersion, all in
    // ReadyToStartMandatoryFwUpdate (refused in any other state).
    Q_INVOKABLE void startFwUpdate();
    // A check, then the installation: what is newer, as startFwUpdate in
    // ReadyToInstallNewVersion; everything offered where nothing is newer, a
    // module does not answer or the device's protocol is not Ok. Not while an
    // installation runs.
    Q_INVOKABLE void forceFwCheckAndUpdate();
    // The failed run's popup has been closed: UpdateFailed gives way to what
    // the versions offer, a newer firmware's update again. In any other
    // state nothing changes.
    Q_INVOKABLE void dismissFailure();

signals:
    void stateChanged();
    void offeredStateChanged();

private:
    // The QML tests put the model in a state directly.
    friend struct FwUpdateModelTestPeer;

    void actualizeVersions();
    // Finished once the result is applied (or dropped with its device).
    QFuture<void> actualize();
    // The run after a check-and-update's check.
    void startCheckedUpdate();
    void applyMcuUpdateInfo(const DeviceControllerPtr &dev, const QList<FwUpdateUtils::McuUpdateInfo> &infos);
    void setState(CheckFwState state);
    void setOfferedState(CheckFwState state);
    void showErrorToast(const QString &text);
    void showInfoToast(const QString &text);
    // The check of the device's products, or none (after the toast) without a device that updates.
    std::optional<QFuture<QList<FwUpdateUtils::FwPackageInfo>>> startCheck(const QString &noDeviceText);
    // After the toast and ReadyToCheck when the check failed.
    bool checkFailed(const QFuture<QList<FwUpdateUtils::FwPackageInfo>> &checked, const QString &networkText,
                     const QString &otherText);
    void failRun();
    void finishRun(const QFuture<void> &update, const QStringList &products);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::FwUpdate
