#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

class DevicesList;

namespace FwUpdateUtils {
class FwPackagesManager;
class FwUpdateProcessesManager;
} // namespace FwUpdateUtils

namespace SwUpdateUtils {
class SwPackagesManager;
}

// Decides whether the tray should tell the user that updates exist: a newer
// program or newer firmware for a connected device. A full check runs on
// request; a device that becomes ready and changed firmware information of a
// product report on their own, but not during a full check or a firmware
// installation. It only signals; the tray shows the message. GUI thread only.
class UpdateAvailableChecker : public QObject
{
    Q_OBJECT

public:
    // Of type int: every int is a valid Result, also one it does not name.
    enum Result : int {
        NoUpdates = 0,
        UpdatesAvailable = 1,
        // A full check that found none, of which neither half could be read.
        CheckFailed = 2,
        // Of which only the software's or only the firmware's half could not
        // be read: the other found nothing newer.
        SoftwareCheckFailed = 3,
        FirmwareCheckFailed = 4,
    };
    Q_ENUM(Result)

    // Kept weakly; each must outlive the checker's use of it.
    UpdateAvailableChecker(const std::shared_ptr<SwUpdateUtils::SwPackagesManager> &swManager,
                           const std::shared_ptr<FwUpdateUtils::FwPackagesManager> &fwManager,
                           const std::shared_ptr<FwUpdateUtils::FwUpdateProcessesManager> &fwProcessManager,
                           const std::shared_ptr<DevicesList> &deviceList);
    ~UpdateAvailableChecker() override;

    // The software index, then every firmware product, the second also where
    // the first failed; reports once: UpdatesAvailable where either half
    // finds one, else NoUpdates, or the failure of the half or halves that
    // failed (each logged, "Check for updates failed: ").
    void checkForUpdates();

signals:
    void showNotificationRequested(UpdateAvailableChecker::Result result);

private:
    void onDeviceInitialized(const DeviceControllerPtr &device);
    void onFwInfoChanged();
    bool isSwUpdateAvailable() const;
    bool isFwUpdateAvailable(const DeviceControllerPtr &device) const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
