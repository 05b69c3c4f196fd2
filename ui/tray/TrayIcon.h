#pragma once

#include <QObject>
#include <QRect>
#include <QSystemTrayIcon>

#include <chrono>
#include <functional>
#include <memory>

namespace Platform {
class IDesktopNotifications;
class ITrayPresence;
}

namespace Ui::Tray {

// The program's icon in the notification area: its picture and tooltip, its
// activations, and balloons that run an action when clicked, one pending at
// a time. A balloon is a notice of the desktop's notification server where
// the icon is a D-Bus one, or is none yet, and wherever such a server is
// there: Qt's own notice offers no action, so that a click on it would only
// close it. The X tray's balloon is Qt's, where no server is.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    using ClickAction = std::function<void()>;

    static constexpr std::chrono::milliseconds messageTime{10000};

    // Shown at once. A balloon stays pending for `pendingTime` (tests shorten it).
    explicit TrayIcon(std::chrono::milliseconds pendingTime = messageTime);
    // Made and shown once `presence` has a notification area, of the kind
    // that came first; balloons go to `notices` (none: Qt's balloons alone).
    explicit TrayIcon(std::shared_ptr<Platform::ITrayPresence> presence,
                      std::shared_ptr<Platform::IDesktopNotifications> notices = nullptr,
                      std::chrono::milliseconds pendingTime = messageTime);
    ~TrayIcon() override;

    // Dropped, and logged, while another balloon is pending. Without an
    // action a click only ends the pending state; the server's notice then
    // offers no action.
    void showMessage(const QString &title, const QString &text, const ClickAction &onClicked = {});
    // A balloon's action waits for its click.
    [[nodiscard]] bool isMessagePending() const;
    // Where the icon is on the screen; null where the panel does not say.
    [[nodiscard]] QRect geometry() const;

    // Whether the icon has been made; before, no notification area came.
    [[nodiscard]] bool isMade() const;
    // Whether the notification area's host draws the icon's menu from the
    // one it exports (`QSystemTrayIcon::setContextMenu`), as a D-Bus one
    // does; the X tray's icon would show that menu instead of the popup.
    [[nodiscard]] bool exportsMenu() const;

    // Only once made.
    [[nodiscard]] QSystemTrayIcon &systemTrayIcon();

    // The icon's picture, a resource; the notices show it too.
    [[nodiscard]] static QString iconFile();

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);
    // The icon has been made: `systemTrayIcon` and `exportsMenu` tell of it.
    void made();

private:
    struct Impl;

    void makeIcon();
    void onMessageClicked();
    void endPending();
    [[nodiscard]] bool usesNotificationServer() const;
    void showQtMessage(const QString &title, const QString &text);
    void onNoticeNotShown(quint64 notice, const QString &reason);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Tray
