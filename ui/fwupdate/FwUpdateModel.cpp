#include "ui/fwupdate/FwUpdateModel.h"

#include "devices/abstraction/IFwUpdate.h"
#include "foundation/Download.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/firmware/FwNotificationsManager.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateProcessesManager.h"
#include "services/notifications/ToastNotifications.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/fwupdate/FwUpdatePopupModel.h"
#include "ui/fwupdate/FwUpdateTargets.h"
#include "ui/fwupdate/FwVersionsModel.h"

#include <QFutureWatcher>

#include <optional>

NV_LOGGING_CATEGORY(lcFwUpdateModel, "ui.fw_upd.model")

namespace Ui::FwUpdate {

namespace {

using Firmware = DeviceProtocol::IFwUpdateProcess::Firmware;

// The run's device has gone, or another device has taken its place.
class InvalidDevice : public QException
{
public:
    ~InvalidDevice() override = default;
    const char *what() const noexcept override { return "InvalidDevice"; }
    void raise() const override { throw *this; }
    InvalidDevice *clone() const override { return new InvalidDevice(*this); }
};

std::shared_ptr<DeviceProtocol::IFwUpdate> fwUpdateOf(const DeviceControllerPtr &dev)
{
    return std::dynamic_pointer_cast<DeviceProtocol::IFwUpdate>(
        dev->protocol()->feature(DeviceManifest::FeatureId::FwUpdate));
}

bool isNetworkError(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CommonUtils::NetworkError &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

struct FwUpdateModel::Impl
{
    CheckFwState checkState = ReadyToCheck;
    McuUpdateStatuses mcuUpdateStatuses;
    std::weak_ptr<DeviceController> device;
    QFutureWatcher<void> updateWatcher;
    std::weak_ptr<FwUpdateUtils::FwUpdateProcessesManager> updateManager;
    std::weak_ptr<FwUpdateUtils::FwPackagesManager> packageManager;
    std::weak_ptr<FwUpdateUtils::FwNotificationsManager> fwNotifManager;
    std::weak_ptr<ToastNotifications::ToastNotificationsManager> toastManager;
    FwUpdatePopupModel popupModel;
    FwVersionsModel versionsModel;
    // From the run's start to its end: the state stays Updating, and the
    // update's progress reaches the popup only meanwhile (the watcher's
    // reports are posted and may come after the end).
    bool runActive = false;
    // The state the device's versions give, also while a run or its
    // failure holds another.
    CheckFwState offeredState = ReadyToCheck;
    // The run's installation, once it has started. Its future passes on at
    // most one progress report in 40 ms (Qt's rate), so the last reports
    // before a failure may never reach the watcher.
    std::optional<QFuture<void>> installation;

    std::shared_ptr<FwUpdateUtils::FwPackagesManager> packages() const
    {
        auto packageManager = this->packageManager.lock();
        NV_ASSERT(packageManager, "packageManager");
        return packageManager;
    }
};

FwUpdateModel::FwUpdateModel(const std::shared_ptr<::FwUpdateUtils::FwUpdateProcessesManager> &updateManager,
                             const std::shared_ptr<::FwUpdateUtils::FwPackagesManager> &packageManager,
                             const std::shared_ptr<::FwUpdateUtils::FwNotificationsManager> &fwNotifManager,
                             const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toastManager,
                             QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().updateManager = updateManager;
    impl().packageManager = packageManager;
    impl().fwNotifManager = fwNotifManager;
    impl().toastManager = toastManager;
    if (packageManager)
        connect(packageManager.get(), &FwUpdateUtils::FwPackagesManager::infoChanged, this,
                &FwUpdateModel::actualizeVersions);
    connect(&impl().updateWatcher, &QFutureWatcher<void>::progressValueChanged, this, [this](int value) {
        if (impl().runActive)
            impl().popupModel.setProgress(value / 100.0);
    });
    connect(&impl().updateWatcher, &QFutureWatcher<void>::progressTextChanged, this, [this](const QString &text) {
        if (impl().runActive)
            impl().popupModel.setMessage(text);
    });
}

FwUpdateModel::~FwUpdateModel() = default;

void FwUpdateModel::setDevice(const DeviceControllerPtr &dev)
{
    const DeviceControllerPtr held = impl().device.lock();
    if (held == dev)
        return;
    if (held) {
        if (const auto feature = fwUpdateOf(held))
            disconnect(feature.get(), nullptr, this, nullptr);
    }
    impl().device = dev;
    if (dev) {
        if (const auto feature = fwUpdateOf(dev))
            connect(feature.get(), &DeviceProtocol::IFwUpdate::fwVersionsChanged, this, &FwUpdateModel::actualizeVersions);
    }
    actualizeVersions();
}

DeviceControllerPtr FwUpdateModel::device() const
{
    return impl().device.lock();
}

FwUpdateModel::CheckFwState FwUpdateModel::state() const
{
    return impl().checkState;
}

FwUpdateModel::CheckFwState FwUpdateModel::offeredState() const
{
    return impl().offeredState;
}

FwUpdatePopupModel *FwUpdateModel::popupModel() const
{
    return &m_impl->popupModel;
}

FwVersionsModel *FwUpdateModel::versionsModel() const
{
    return &m_impl->versionsModel;
}

void FwUpdateModel::setState(CheckFwState state)
{
    if (state == impl().checkState)
        return;
    impl().checkState = state;
    emit stateChanged();
}

void FwUpdateModel::setOfferedState(CheckFwState state)
{
    if (state == impl().offeredState)
        return;
    impl().offeredState = state;
    emit offeredStateChanged();
}

void FwUpdateModel::showErrorToast(const QString &text)
{
    const auto toastManager = impl().toastManager.lock();
    NV_ASSERT(toastManager, "toastManager");
    toastManager->addToast(ToastNotifications::ToastBuilder().error().noExpiration().build(text));
}

void FwUpdateModel::showInfoToast(const QString &text)
{
    const auto toastManager = impl().toastManager.lock();
    NV_ASSERT(toastManager, "toastManager");
    toastManager->addToast(ToastNotifications::ToastBuilder().info().shortExpiration().build(text));
}

void FwUpdateModel::actualizeVersions()
{
    (void)actualize();
}

QFuture<void> FwUpdateModel::actualize()
{
    const DeviceControllerPtr dev = impl().device.lock();
    const auto feature = dev ? fwUpdateOf(dev) : nullptr;
    if (!feature) {
        impl().versionsModel.setMcuUpdateInfo({});
        impl().mcuUpdateStatuses.clear();
        setOfferedState(ReadyToCheck);
        // A device without firmware updates has nothing to check or install.
        if (dev && !impl().runActive)
            setState(ReadyToCheck);
        return FutureUtils::makeReadyVoidFuture();
    }
    const std::weak_ptr<DeviceController> weak = dev;
    return FutureUtils::then(impl().packages()->getMcuUpdateInfo(feature->fwVersions()), this,
                             [this, weak](const QList<FwUpdateUtils::McuUpdateInfo> &infos) {
                                 if (const DeviceControllerPtr dev = weak.lock())
                                     applyMcuUpdateInfo(dev, infos);
                             });
}

void FwUpdateModel::applyMcuUpdateInfo(const DeviceControllerPtr &dev, const QList<FwUpdateUtils::McuUpdateInfo> &infos)
{
    const auto feature = fwUpdateOf(dev);
    if (!feature)
        return;
    const bool statusOk = dev->protocol()->status() == DeviceProtocol::IProtocol::Status::Ok;
    bool usbRequired = false;
    bool mandatory = false;
    // Rebuilt whole: only this device's products are ever targeted.
    McuUpdateStatuses statuses;
    for (const FwUpdateUtils::McuUpdateInfo &info : infos) {
        const bool newer = FwUpdateUtils::isNewVersionAvailable(info);
        if (newer && feature->isUsbConnectionRequired(info.productName))
            usbRequired = true;
        statuses[info.productName].insert(info.mcuType, !info.available ? NotOffered
                                                        : newer         ? NewVersionAvailable
                                                                        : NoNewVersion);
        if (QVersionNumber::compare(info.current, FwVersionsModel::invalidVersion()) > 0 && statusOk) {
            mandatory = true;
            showErrorToast(tr("A connected module is not responding. Please go to the product settings and update the "
                              "firmware to fix the problem."));
        }
    }
    impl().mcuUpdateStatuses = statuses;
    impl().versionsModel.setMcuUpdateInfo(infos);
    setOfferedState(usbRequired                                  ? RequiredUsbConnection
                    : mandatory                                  ? ReadyToStartMandatoryFwUpdate
                    : impl().versionsModel.newVersionAvailable() ? ReadyToInstallNewVersion
                                                                 : ReadyToCheck);
    // A running installation keeps its state until it ends.
    if (!impl().runActive)
        setState(impl().offeredState);
}

void FwUpdateModel::dismissFailure()
{
    if (impl().checkState == UpdateFailed)
        setState(impl().offeredState);
}

std::optional<QFuture<QList<FwUpdateUtils::FwPackageInfo>>> FwUpdateModel::startCheck(const QString &noDeviceText)
{
    const DeviceControllerPtr dev = impl().device.lock();
    const auto feature = dev ? fwUpdateOf(dev) : nullptr;
    if (!feature) {
        showErrorToast(noDeviceText);
        setState(ReadyToCheck);
        return std::nullopt;
    }
    setState(Checking);
    return impl().packages()->loadFwPackagesInfo(productNames(feature->fwVersions()));
}

bool FwUpdateModel::checkFailed(const QFuture<QList<FwUpdateUtils::FwPackageInfo>> &checked,
                                const QString &networkText, const QString &otherText)
{
    const std::exception_ptr failure = FutureUtils::failureOf(checked);
    if (!failure)
        return false;
    showErrorToast(isNetworkError(failure) ? networkText : otherText);
    setState(ReadyToCheck);
    return true;
}

void FwUpdateModel::forceFwCheck()
{
    if (impl().checkState != ReadyToCheck && impl().checkState != UpdateFailed) {
        qCWarning(lcFwUpdateModel) << "No firmware check in the state" << impl().checkState;
        return;
    }
    const auto check = startCheck(tr("Update check failed. Please try again."));
    if (!check)
        return;
    FutureUtils::then(*check, this, [this](const QFuture<QList<FwUpdateUtils::FwPackageInfo>> &checked) {
        if (checkFailed(checked, tr("Update check failed. Please verify your Internet connection and try again."),
                        tr("Update check failed. Please try again.")))
            return;
        actualizeVersions();
        if (!impl().versionsModel.newVersionAvailable())
            showInfoToast(tr("You have the latest version. No updates available"));
    });
}

void FwUpdateModel::forceFwCheckAndUpdate()
{
    // A flash is never cut short by another run.
    if (impl().runActive) {
        qCWarning(lcFwUpdateModel) << "A firmware update is running already";
        return;
    }
    const auto check = startCheck(tr("Update failed. Please try again."));
    if (!check)
        return;
    FutureUtils::then(*check, this, [this](const QFuture<QList<FwUpdateUtils::FwPackageInfo>> &checked) {
        if (checkFailed(checked, tr("Update failed. Please verify your Internet connection and try again."),
                        tr("Update failed. Please try again.")))
            return;
        // Another run began while the check was on its way.
        if (impl().runActive)
            return;
        // The statuses of what the check brought decide what is installed.
        FutureUtils::then(actualize(), this, [this](const QFuture<void> &) { startCheckedUpdate(); });
    });
}

void FwUpdateModel::startCheckedUpdate()
{
    if (impl().runActive)
        return;
    // A newer firmware goes in as from the product settings; a device to be
    // brought back, a module not answering or nothing newer reinstalls
    // everything the index offers.
    const DeviceControllerPtr dev = impl().device.lock();
    const bool newerOnly = dev && dev->protocol()->status() == DeviceProtocol::IProtocol::Status::Ok
                           && impl().checkState == ReadyToInstallNewVersion;
    if (!newerOnly)
        setState(ReadyToStartMandatoryFwUpdate);
    startFwUpdate();
}

void FwUpdateModel::failRun()
{
    impl().popupModel.setState(FwUpdatePopupModel::InstallationFailed);
    impl().popupModel.setMessage(tr("Update failed. Please restart the update."));
    setState(UpdateFailed);
}

void FwUpdateModel::startFwUpdate()
{
    const CheckFwState from = impl().checkState;
    if (impl().runActive || (from != ReadyToInstallNewVersion && from != ReadyToStartMandatoryFwUpdate)) {
        qCWarning(lcFwUpdateModel) << "No firmware update in the state" << from;
        return;
    }
    const DeviceControllerPtr dev = impl().device.lock();
    if (!dev) {
        failRun();
        return;
    }
    const auto feature = fwUpdateOf(dev);
    if (!feature || !dev->protocol()->manifest().config<DeviceManifest::FeatureId::FwUpdate>().has_value()) {
        qCWarning(lcFwUpdateModel) << "No firmware update for" << dev->modelName();
        failRun();
        return;
    }
    const TargetMcus targets = targetMcus(impl().mcuUpdateStatuses, productNames(feature->fwVersions()),
                                          from == ReadyToStartMandatoryFwUpdate);
    if (!hasTarget(targets)) {
        qCWarning(lcFwUpdateModel) << "No firmware to install for" << dev->modelName();
        failRun();
        return;
    }
    const auto packageManager = impl().packages();
    const auto updateManager = impl().updateManager.lock();
    NV_ASSERT(updateManager, "updateManager");
    NV_ASSERT(impl().fwNotifManager.lock(), "fwNotifManager");

    impl().runActive = true;
    setState(Updating);
    // From its start the popup shows this attempt alone: nothing of the run
    // before, and the stage it is in, as the software update's does.
    impl().popupModel.setState(FwUpdatePopupModel::Installation);
    impl().popupModel.setMessage(tr("Firmware Downloading"));
    impl().popupModel.setProgress(0.0);
    impl().installation.reset();

    // The run keeps to the device it started with.
    const std::weak_ptr<DeviceController> started = dev;
    const auto runDevice = [this, started]() {
        DeviceControllerPtr dev = started.lock();
        if (!dev || impl().device.lock() != dev)
            throw InvalidDevice();
        const auto feature = fwUpdateOf(dev);
        if (!feature)
            throw InvalidDevice();
        return std::make_pair(dev, feature);
    };
    const QFuture<Firmware> firmwares = FutureUtils::then(
        packageManager->loadFwPackages(targets), this, [runDevice](const FwUpdateUtils::FwPackagesManager::Packages &packages) {
            const auto [dev, feature] = runDevice();
            const DeviceProtocol::IFwUpdate::McuOrder mcuOrders = feature->mcuOrders();
            NV_ASSERT(!mcuOrders.empty(), "!mcuOrders.empty()");
            return orderedFirmware(packages, mcuOrders);
        });
    const QFuture<void> update = FutureUtils::unwrap(
        FutureUtils::then(firmwares, this, [this, runDevice](const Firmware &firmware) {
            const auto [dev, feature] = runDevice();
            if (firmware.isEmpty())
                throw DeviceProtocol::FwUpdateError(QStringLiteral("NoFirmware"));
            const auto updateManager = impl().updateManager.lock();
            NV_ASSERT(updateManager, "updateManager");
            const QFuture<void> started = updateManager->startUpdate(dev->protocol(), firmware);
            impl().updateWatcher.setFuture(started);
            impl().installation = started;
            return started;
        }));
    const QStringList products = targets.keys();
    // Canceled (the model went, or the installation was given up): no outcome to show.
    const QFuture<void> ended =
        FutureUtils::then(update, this, [this, products](const QFuture<void> &finished) { finishRun(finished, products); });
    FutureUtils::onCanceled(ended, this, [this] { impl().runActive = false; });
}

void FwUpdateModel::finishRun(const QFuture<void> &update, const QStringList &products)
{
    impl().runActive = false;
    if (const std::exception_ptr failure = FutureUtils::failureOf(update)) {
        try {
            std::rethrow_exception(failure);
        } catch (const CommonUtils::NetworkError &error) {
            impl().popupModel.setState(FwUpdatePopupModel::DownloadFailed);
            // A file over the bound came over a network that worked.
            if (error.isRefusal() && error.error() == QNetworkReply::UnknownContentError)
                impl().popupModel.setMessage(tr("Update failed. The firmware file offered is larger than a firmware "
                                                "can be, so nothing was installed."));
            else
                impl().popupModel.setMessage(
                    tr("Update failed. Please check Internet Connection and restart the update."));
        } catch (const DeviceProtocol::UnexpectedDeviceUnplugError &) {
            impl().popupModel.setState(FwUpdatePopupModel::InstallationFailed);
            impl().popupModel.setMessage(
                tr("Update failed. Device was disconnected in process. Please replug your device and try again."));
        } catch (const std::exception &error) {
            qCWarning(lcFwUpdateModel) << "Firmware update failed:" << error.what();
            impl().popupModel.setState(FwUpdatePopupModel::InstallationFailed);
            impl().popupModel.setMessage(tr("Update failed. Please restart the update."));
        } catch (...) {
            impl().popupModel.setState(FwUpdatePopupModel::InstallationFailed);
            impl().popupModel.setMessage(tr("Update failed. Please restart the update."));
        }
        // The bar stands where the installation got to, not at a report
        // before it that the future let through.
        if (impl().installation) {
            const double reached = impl().installation->progressValue() / 100.0;
            if (reached > impl().popupModel.progress())
                impl().popupModel.setProgress(reached);
        }
        setState(UpdateFailed);
        return;
    }
    impl().popupModel.setState(FwUpdatePopupModel::SuccessfulCompletion);
    impl().popupModel.setMessage(tr("Complete successfully"));
    impl().popupModel.setProgress(1.0);
    const auto fwNotifManager = impl().fwNotifManager.lock();
    NV_ASSERT(fwNotifManager, "fwNotifManager");
    for (const QString &product : products)
        fwNotifManager->showDeviceUpdatedNotification(product);
    setState(ReadyToCheck);
}

} // namespace Ui::FwUpdate
