#pragma once

#include <QObject>
#include <QString>
#include <QVersionNumber>

#include <memory>

namespace Notifications {
class NotificationsManager;
}
namespace Platform {
class IInstallerLock;
}
namespace SwUpdateUtils {
class SwPackagesManager;
struct SwPackageInfo;
}
namespace ToastNotifications {
class ToastNotificationsManager;
}

namespace Ui::SwUpdate {

// The program's own update as the user sees it: the running and the newest
// known version, the check the user asks for, the automatic check, and the
// download and installation with its stages, progress and failures for the
// update popup. Keeps the new-version notification in step with what the
// server announces, and reports an update installed before this start.
// GUI thread only.
class SwUpdateModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT FINAL)
    Q_PROPERTY(QString serverAppVersion READ serverAppVersion NOTIFY serverAppVersionChanged FINAL)
    Q_PROPERTY(bool autocheck READ autocheck WRITE setAutocheck NOTIFY autocheckChanged FINAL)
    Q_PROPERTY(CheckSwState checkingState READ checkingState NOTIFY checkingStateChanged FINAL)
    Q_PROPERTY(PopupState popupState READ popupState NOTIFY popupStateChanged FINAL)
    Q_PROPERTY(QString popupMsg READ popupMsg NOTIFY popupMsgChanged FINAL)
    Q_PROPERTY(int maxProgressPoint READ maxProgressPoint CONSTANT FINAL)
    Q_PROPERTY(int currentProgressPoint READ currentProgressPoint NOTIFY currentProgressPointChanged FINAL)

public:
    // Installed: the installer command ended with success (Linux only; the
    // popup offers a restart into the new version).
    enum PopupState { Idle = 0, Installation = 1, DownloadFailed = 2, InstallationFailed = 3, Installed = 4 };
    Q_ENUM(PopupState)
    enum CheckSwState { ReadyToCheck = 0, Checking = 1, ReadyToUpdate = 2 };
    Q_ENUM(CheckSwState)

    SwUpdateModel(const std::shared_ptr<::SwUpdateUtils::SwPackagesManager> &packages,
                  const std::shared_ptr<::Notifications::NotificationsManager> &notifications,
                  const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts,
                  const std::shared_ptr<::Platform::IInstallerLock> &installerLock);
    ~SwUpdateModel() override;

    QString appVersion() const;
    QString serverAppVersion() const;
    bool autocheck() const;
    void setAutocheck(bool enabled);
    CheckSwState checkingState() const;
    PopupState popupState() const;
    QString popupMsg() const;
    int maxProgressPoint() const;
    int currentProgressPoint() const;

    // Refused while an installation runs: one download, one installer.
    Q_INVOKABLE void updateApplication();
    Q_INVOKABLE void checkSwUpdate();
    // After an installed update: the program ends and starts again.
    Q_INVOKABLE void restartApplication();

signals:
    void serverAppVersionChanged();
    void checkingStateChanged();
    void autocheckChanged();
    void popupStateChanged();
    void popupMsgChanged();
    void currentProgressPointChanged();
    void serverCommunicationError();
    void openAskPopup();
    void openSwUpdatePopup();
    void openAppSettingsRequested();
    void restartRequested();

private:
    enum class MessageId { UpdateInstalled = 0, CheckFailed = 1, NoUpdates = 2 };

    void setCheckingState(CheckSwState state);
    void setPopupState(PopupState state);
    void setPopupMsg(const QString &message);
    void setCurrentProgressPoint(int value);
    void setServerAppVersion(const QVersionNumber &version);

    void onSwInfoChanged(const ::SwUpdateUtils::SwPackageInfo &info);
    void onCheckResult(const QVersionNumber &version);
    // `network`: the server was not reached or answered with an error.
    void onCheckFailed(bool network);
    void onUpdateFailed(int code);
    void onUpdateFinished();
    void onUpdateInstalled();
    void updateNewSwNotification(bool available);
    void checkInstalledUpdate();

    static QString message(MessageId id);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::SwUpdate
