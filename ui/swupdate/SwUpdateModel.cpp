#include "ui/swupdate/SwUpdateModel.h"

#include "foundation/AppVersion.h"
#include "foundation/Download.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "services/software/SwPackageInfo.h"
#include "services/software/SwPackagesManager.h"
#include "services/software/SwUpdateProcess.h"
#include "ui/swupdate/SwUpdateNotifications.h"

#include <QHash>
#include <QMetaEnum>
#include <QTimer>

NV_LOGGING_CATEGORY(lcSwUpdateModel, "ui.sw_upd.model")

namespace Ui::SwUpdate {

using SwUpdateUtils::SwUpdateProcess;
using SwUpdateUtils::SwUpdateProcessError;

namespace {

// Below zero when the running version is older.
int compareWithApplication(const QVersionNumber &version)
{
    return QVersionNumber::compare(CommonUtils::applicationVersion(), version);
}

} // namespace

struct SwUpdateModel::Impl
{
    Impl(const std::shared_ptr<::SwUpdateUtils::SwPackagesManager> &packages,
         const std::shared_ptr<::Notifications::NotificationsManager> &notifications,
         const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts,
         const std::shared_ptr<::Platform::IInstallerLock> &installerLock)
        : swPackagesManager(packages)
        , swUpdateProcess(packages, installerLock)
        , notificationsManager(notifications)
        , toastNotificationsManager(toasts)
    {
    }

    PopupState popupState = Idle;
    const int maxProgressPoint = 100;
    int currentProgressPoint = 0;
    CheckSwState checkingState = ReadyToCheck;
    QString popupMsg;
    std::weak_ptr<::SwUpdateUtils::SwPackagesManager> swPackagesManager;
    SwUpdateProcess swUpdateProcess;
    std::weak_ptr<::Notifications::NotificationsManager> notificationsManager;
    Notifications::NotificationId newSwNotificationId;
    std::weak_ptr<::ToastNotifications::ToastNotificationsManager> toastNotificationsManager;
    QVersionNumber serverAppVersion;

    std::shared_ptr<::SwUpdateUtils::SwPackagesManager> packages() const
    {
        auto swpmLock = swPackagesManager.lock();
        NV_ASSERT(swpmLock, "");
        return swpmLock;
    }
    std::shared_ptr<::Notifications::NotificationsManager> notifications() const
    {
        auto nmLock = notificationsManager.lock();
        NV_ASSERT(nmLock, "");
        return nmLock;
    }
    void toast(ToastNotifications::ToastBuilder &builder, const QString &text) const
    {
        auto manager = toastNotificationsManager.lock();
        NV_ASSERT(manager, "Toast notifications manager is not available.");
        manager->addToast(builder.shortExpiration().build(text));
    }
};

namespace {

QString stageName(SwUpdateProcess::State state)
{
    switch (state) {
    case SwUpdateProcess::Downloading:
        return SwUpdateModel::tr("Software Downloading");
    case SwUpdateProcess::Verification:
        return SwUpdateModel::tr("Verification of Download");
    case SwUpdateProcess::Instalation:
        return SwUpdateModel::tr("Software Installation");
    case SwUpdateProcess::Idle:
        break;
    }
    return {};
}

QString failureText(int code)
{
    switch (code) {
    case SwUpdateProcessError::ConnectionError:
        return SwUpdateModel::tr("Update failed. Please check Internet Connection and restart the update.");
    case SwUpdateProcessError::PackageError:
    case SwUpdateProcessError::InstallerError:
        return SwUpdateModel::tr("Update failed. Please restart the update.");
    default:
        return {};
    }
}

} // namespace

SwUpdateModel::SwUpdateModel(const std::shared_ptr<::SwUpdateUtils::SwPackagesManager> &packages,
                             const std::shared_ptr<::Notifications::NotificationsManager> &notifications,
                             const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts,
                             const std::shared_ptr<::Platform::IInstallerLock> &installerLock)
    : QObject(nullptr)
    , m_impl(std::make_unique<Impl>(packages, notifications, toasts, installerLock))
{
    connect(packages.get(), &SwUpdateUtils::SwPackagesManager::swInfoChanged, this, &SwUpdateModel::onSwInfoChanged);
    connect(&impl().swUpdateProcess, &SwUpdateProcess::stateChanged, this,
            [this](SwUpdateProcess::State state) { setPopupMsg(stageName(state)); });
    connect(&impl().swUpdateProcess, &SwUpdateProcess::loadInstallerProcessChanged, this,
            &SwUpdateModel::setCurrentProgressPoint);
    checkInstalledUpdate();
}

SwUpdateModel::~SwUpdateModel() = default;

QString SwUpdateModel::appVersion() const
{
    return CommonUtils::applicationVersion().toString();
}

QString SwUpdateModel::serverAppVersion() const
{
    return impl().serverAppVersion.toString();
}

bool SwUpdateModel::autocheck() const
{
    return impl().packages()->isAutoCheckEnabled();
}

void SwUpdateModel::setAutocheck(bool enabled)
{
    const auto packages = impl().packages();
    if (packages->isAutoCheckEnabled() == enabled)
        return;
    packages->setAutoCheckEnabled(enabled);
    emit autocheckChanged();
}

SwUpdateModel::CheckSwState SwUpdateModel::checkingState() const
{
    return impl().checkingState;
}

SwUpdateModel::PopupState SwUpdateModel::popupState() const
{
    return impl().popupState;
}

QString SwUpdateModel::popupMsg() const
{
    return impl().popupMsg;
}

int SwUpdateModel::maxProgressPoint() const
{
    return impl().maxProgressPoint;
}

int SwUpdateModel::currentProgressPoint() const
{
    return impl().currentProgressPoint;
}

void SwUpdateModel::updateApplication()
{
    // A second download would race the first for the same stored installer.
    if (impl().popupState == Installation) {
        qCInfo(lcSwUpdateModel) << "An update is already being installed";
        emit openSwUpdatePopup();
        return;
    }
    setPopupState(Installation);
    setCurrentProgressPoint(0);
    emit openSwUpdatePopup();
    const QFuture<void> run = FutureUtils::then(impl().swUpdateProcess.run(), this, [this] { onUpdateFinished(); });
    FutureUtils::onFailed(run, this, [this](const QException &error) {
        // Any failure ends the attempt, also one of the files (FileError).
        const auto *updateError = dynamic_cast<const SwUpdateProcessError *>(&error);
        if (!updateError)
            qCWarning(lcSwUpdateModel) << "Update failed:" << error.what();
        onUpdateFailed(updateError ? updateError->code() : int(SwUpdateProcessError::PackageError));
    });
}

void SwUpdateModel::checkSwUpdate()
{
    setCheckingState(Checking);
    const auto checked = FutureUtils::then(impl().packages()->loadSwPackageInfo(), this,
                                           [this](const SwUpdateUtils::SwPackageInfo &info) { onCheckResult(info.version); });
    FutureUtils::onFailed(checked, this, [this](const QException &error) {
        onCheckFailed(dynamic_cast<const CommonUtils::NetworkError *>(&error) != nullptr);
    });
}

void SwUpdateModel::restartApplication()
{
    if (impl().popupState != Installed)
        return;
    emit restartRequested();
}

void SwUpdateModel::setCheckingState(CheckSwState state)
{
    if (impl().checkingState == state)
        return;
    impl().checkingState = state;
    qCDebug(lcSwUpdateModel) << "Checking state" << QMetaEnum::fromType<CheckSwState>().valueToKey(state);
    emit checkingStateChanged();
}

void SwUpdateModel::setPopupState(PopupState state)
{
    if (impl().popupState == state)
        return;
    impl().popupState = state;
    qCDebug(lcSwUpdateModel) << "Popup state" << QMetaEnum::fromType<PopupState>().valueToKey(state);
    emit popupStateChanged();
}

void SwUpdateModel::setPopupMsg(const QString &message)
{
    if (impl().popupMsg == message)
        return;
    impl().popupMsg = message;
    emit popupMsgChanged();
}

void SwUpdateModel::setCurrentProgressPoint(int value)
{
    if (impl().currentProgressPoint == value)
        return;
    impl().currentProgressPoint = value;
    emit currentProgressPointChanged();
}

void SwUpdateModel::setServerAppVersion(const QVersionNumber &version)
{
    const QVersionNumber &stored = impl().serverAppVersion;
    if (stored.segmentCount() == version.segmentCount() && QVersionNumber::compare(stored, version) == 0)
        return;
    impl().serverAppVersion = version;
    qCDebug(lcSwUpdateModel).noquote() << "Server version" << version.toString();
    emit serverAppVersionChanged();
}

void SwUpdateModel::onSwInfoChanged(const SwUpdateUtils::SwPackageInfo &info)
{
    setServerAppVersion(info.version);
    const bool available = compareWithApplication(impl().serverAppVersion) < 0;
    setCheckingState(available ? ReadyToUpdate : ReadyToCheck);
    updateNewSwNotification(available);
}

void SwUpdateModel::onCheckResult(const QVersionNumber &version)
{
    if (compareWithApplication(version) < 0) {
        // Also when the manager announced nothing new: the panel leaves
        // "Checking..." for the update it found.
        setServerAppVersion(version);
        setCheckingState(ReadyToUpdate);
        emit openAskPopup();
        return;
    }
    setCheckingState(ReadyToCheck);
    ToastNotifications::ToastBuilder builder;
    impl().toast(builder.info(), message(MessageId::NoUpdates));
}

void SwUpdateModel::onCheckFailed(bool network)
{
    setCheckingState(ReadyToCheck);
    // As the firmware check's: the reason stays until the user closes it.
    const auto manager = impl().toastNotificationsManager.lock();
    NV_ASSERT(manager, "Toast notifications manager is not available.");
    manager->addToast(ToastNotifications::ToastBuilder().error().noExpiration().build(
            network ? message(MessageId::CheckFailed) : tr("Update check failed. Please try again.")));
    emit serverCommunicationError();
}

void SwUpdateModel::onUpdateFailed(int code)
{
    setPopupState(code == SwUpdateProcessError::ConnectionError ? DownloadFailed : InstallationFailed);
    setPopupMsg(failureText(code));
}

void SwUpdateModel::onUpdateFinished()
{
    setPopupState(Installed);
    setPopupMsg(message(MessageId::UpdateInstalled));
}

void SwUpdateModel::onUpdateInstalled()
{
    ToastNotifications::ToastBuilder builder;
    impl().toast(builder.success(), message(MessageId::UpdateInstalled));
    impl().notifications()->addNotification(std::make_shared<SuccessfulSwUpdateNotification>());
}

void SwUpdateModel::updateNewSwNotification(bool available)
{
    const auto manager = impl().notifications();
    if (manager->indexOf(impl().newSwNotificationId) != -1)
        manager->removeNotification(impl().newSwNotificationId);
    if (!available)
        return;
    auto notification = std::make_shared<NewSwNotification>();
    connect(notification.get(), &NewSwNotification::openAppSettingsRequested, this,
            &SwUpdateModel::openAppSettingsRequested);
    impl().newSwNotificationId = notification->id();
    manager->addNotification(notification);
}

void SwUpdateModel::checkInstalledUpdate()
{
    if (!impl().swUpdateProcess.checkUpdateResult(CommonUtils::applicationVersion()))
        return;
    QTimer::singleShot(1000, this, &SwUpdateModel::onUpdateInstalled);
}

QString SwUpdateModel::message(MessageId id)
{
    // In the language of the moment it is shown.
    switch (id) {
    case MessageId::UpdateInstalled:
        return tr("Latest Software version has been installed successfully!");
    case MessageId::CheckFailed:
        return tr("Update check failed. Please verify your Internet connection and try again.");
    case MessageId::NoUpdates:
        return tr("You have the latest version. No updates available");
    }
    NV_ASSERT(false, "Unhandled message.");
    return {};
}

} // namespace Ui::SwUpdate
