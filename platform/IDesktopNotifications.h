#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

namespace Platform {

// The desktop's notification server: notices it shows for the program, with
// a default action that a click on the notice runs. Nothing is waited for:
// each notice's fate comes later as a signal with the number `show` gave it.
class IDesktopNotifications : public QObject
{
    Q_OBJECT

public:
    struct Notice
    {
        QString title;
        QString text;
        // The label of the default action, what a click on the notice does;
        // empty: the notice offers none, and a click only closes it.
        QString actionLabel;
        // How long the server is asked to show it.
        std::chrono::milliseconds timeout{0};
    };

    using QObject::QObject;

    // Whether a notification server holds its name on the bus, as last told,
    // or the bus starts one for a notice.
    [[nodiscard]] virtual bool isServerPresent() const = 0;
    // Sends `notice`; `shown` or `notShown` follows, never before this returns.
    virtual quint64 show(const Notice &notice) = 0;
    // Takes the notice back where the server still shows it.
    virtual void withdraw(quint64 notice) = 0;

signals:
    void shown(quint64 notice);
    // No server took it: none runs, or it refused; `reason` says which.
    void notShown(quint64 notice, const QString &reason);
    // Its default action, by a click on it.
    void clicked(quint64 notice);
    // Gone from the screen: clicked, dismissed, its time over or withdrawn.
    void closed(quint64 notice);
};

// The session bus's org.freedesktop.Notifications, for notices of
// `appName` with the icon of that name in the desktop's icon theme and the
// picture read from `iconFile` (a file or a resource).
std::shared_ptr<IDesktopNotifications> createDesktopNotifications(const QString &appName, const QString &iconName,
                                                                  const QString &iconFile);

} // namespace Platform
