#include "services/firmware/UpdateAvailableChecker.h"

#include "devices/abstraction/IFwUpdate.h"
#include "devices/list/DevicesList.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/TaskSequence.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateProcessesManager.h"
#include "services/firmware/McuUpdateInfo.h"
#include "services/software/SwPackagesManager.h"

#include <QFuture>

NV_LOGGING_CATEGORY(lcChecker, "fw_upd.checker")

struct UpdateAvailableChecker::Impl
{
    std::weak_ptr<SwUpdateUtils::SwPackagesManager> swManager;
    std::weak_ptr<FwUpdateUtils::FwPackagesManager> fwManager;
    std::weak_ptr<FwUpdateUtils::FwUpdateProcessesManager> fwProcessManager;
    std::weak_ptr<DevicesList> deviceList;
    QFuture<std::true_type> checkFuture;

    std::shared_ptr<FwUpdateUtils::FwUpdateProcessesManager> processes() const
    {
        auto fwProcessManager = this->fwProcessManager.lock();
        NV_ASSERT(fwProcessManager, QString());
        return fwProcessManager;
    }
    QList<DeviceControllerPtr> initializedDevices() const
    {
        auto deviceList = this->deviceList.lock();
        NV_ASSERT(deviceList, QString());
        return deviceList->devices(DevicesList::Initialized);
    }
};

UpdateAvailableChecker::UpdateAvailableChecker(const std::shared_ptr<SwUpdateUtils::SwPackagesManager> &swManager,
                                               const std::shared_ptr<FwUpdateUtils::FwPackagesManager> &fwManager,
                                               const std::shared_ptr<FwUpdateUtils::FwUpdateProcessesManager> &fwProcessManager,
                                               const std::shared_ptr<DevicesList> &deviceList)
    : m_impl(std::make_unique<Impl>())
{
    impl().swManager = swManager;
    impl().fwManager = fwManager;
    impl().fwProcessManager = fwProcessManager;
    impl().deviceList = deviceList;
    connect(deviceList.get(), &DevicesList::deviceInitialized, this, &UpdateAvailableChecker::onDeviceInitialized);
    connect(fwManager.get(), &FwUpdateUtils::FwPackagesManager::infoChanged, this, &UpdateAvailableChecker::onFwInfoChanged);
}

UpdateAvailableChecker::~UpdateAvailableChecker() = default;

namespace {

// Which halves of a full check reached their server and read its answer.
struct Reached
{
    bool software = false;
    bool firmware = false;
};

// The step's outcome kept in `reached`, the step itself ending well either
// way: the other half runs and is told whatever this one met.
QFuture<std::true_type> kept(const QFuture<std::true_type> &step, QObject *context,
                             const std::shared_ptr<Reached> &reached, bool Reached::*half)
{
    return FutureUtils::then(step, context, [reached, half](const QFuture<std::true_type> &done) {
        const std::exception_ptr failure = FutureUtils::failureOf(done);
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception &error) {
                qCWarning(lcChecker).nospace().noquote() << "Check for updates failed: " << error.what();
            } catch (...) {
                qCWarning(lcChecker) << "Check for updates failed";
            }
        }
        reached.get()->*half = !failure && !done.isCanceled();
        return std::true_type {};
    });
}

} // namespace

void UpdateAvailableChecker::checkForUpdates()
{
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Check for Updates"));
    const auto reached = std::make_shared<Reached>();
    sequence->addTask(
        [this, reached] {
            const auto swManager = impl().swManager.lock();
            NV_ASSERT(swManager, QString());
            return kept(swManager->checkForUpdates(), this, reached, &Reached::software);
        },
        QStringLiteral("Check for SW update"));
    sequence->addTask(
        [this, reached] {
            const auto fwManager = impl().fwManager.lock();
            NV_ASSERT(fwManager, QString());
            return kept(fwManager->checkForUpdates(), this, reached, &Reached::firmware);
        },
        QStringLiteral("Check for FW updates"));
    const auto sequenceDone = FutureUtils::TaskSequence::process(this, sequence);
    impl().checkFuture = FutureUtils::then(sequenceDone, this, [this, reached](std::true_type) {
        // An update found is told even where the other half failed: the
        // firmware from what its last load knew.
        if (reached->software && isSwUpdateAvailable()) {
            emit showNotificationRequested(UpdatesAvailable);
            return std::true_type {};
        }
        for (const DeviceControllerPtr &device : impl().initializedDevices()) {
            if (!device->isDongle() && isFwUpdateAvailable(device)) {
                emit showNotificationRequested(UpdatesAvailable);
                return std::true_type {};
            }
        }
        // The user asked: a half that could not be checked is no "none", and
        // which one it was tells whether the connection is to blame.
        Result result = CheckFailed;
        if (reached->software && reached->firmware)
            result = NoUpdates;
        else if (reached->software || reached->firmware)
            result = reached->software ? FirmwareCheckFailed : SoftwareCheckFailed;
        emit showNotificationRequested(result);
        return std::true_type {};
    });
}

void UpdateAvailableChecker::onDeviceInitialized(const DeviceControllerPtr &device)
{
    if (impl().checkFuture.isRunning() || device->isDongle())
        return;
    if (!impl().processes()->isUpdateRunning() && isFwUpdateAvailable(device)) {
        qCInfo(lcChecker) << "Show UpdatesAvailable for inserted" << device;
        emit showNotificationRequested(UpdatesAvailable);
    }
}

void UpdateAvailableChecker::onFwInfoChanged()
{
    if (impl().checkFuture.isRunning())
        return;
    if (impl().processes()->isUpdateRunning())
        return;
    for (const DeviceControllerPtr &device : impl().initializedDevices()) {
        if (!device->isDongle() && isFwUpdateAvailable(device)) {
            qCInfo(lcChecker) << "Show UpdatesAvailable on FW info change for" << device;
            emit showNotificationRequested(UpdatesAvailable);
        }
    }
}

bool UpdateAvailableChecker::isSwUpdateAvailable() const
{
    const auto managerPtr = impl().swManager.lock();
    NV_ASSERT(managerPtr, QString());
    return SwUpdateUtils::SwPackagesManager::isNewerThanApplication(managerPtr->swInfo());
}

bool UpdateAvailableChecker::isFwUpdateAvailable(const DeviceControllerPtr &device) const
{
    const auto managerPtr = impl().fwManager.lock();
    NV_ASSERT(managerPtr, QString());
    const auto feature = std::dynamic_pointer_cast<DeviceProtocol::IFwUpdate>(
        device->protocol()->feature(DeviceManifest::FeatureId::FwUpdate));
    if (!feature)
        return false;
    const auto cached = managerPtr->cachedMcuUpdateInfo(feature->fwVersions());
    return cached && FwUpdateUtils::isNewVersionAvailable(*cached);
}
