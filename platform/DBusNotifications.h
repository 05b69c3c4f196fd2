#pragma once

#include "platform/IDesktopNotifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>

namespace Platform {

// Notices sent to org.freedesktop.Notifications on a bus, the server
// started by the bus where it is activatable. Their clicks and closes are
// taken only from the name's owner, and only for the ids its Notify gave.
class DBusNotifications : public IDesktopNotifications
{
    Q_OBJECT

public:
    static constexpr auto service = "org.freedesktop.Notifications";
    static constexpr auto path = "/org/freedesktop/Notifications";
    static constexpr auto defaultAction = "default";

    // `appName` is also the desktop entry's name.
    DBusNotifications(QDBusConnection bus, QString appName, QString iconName, QString iconFile,
                      QObject *parent = nullptr);

    bool isServerPresent() const override;
    quint64 show(const Notice &notice) override;
    void withdraw(quint64 notice) override;

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);
    void onOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);

private:
    void fail(quint64 notice, const QString &reason);
    [[nodiscard]] QVariantMap hints() const;

    QDBusConnection m_bus;
    QString m_appName;
    QString m_iconName;
    QString m_iconFile;
    bool m_serverPresent = false;
    // Started by the bus where none runs: there even while none does.
    bool m_serverActivatable = false;
    quint64 m_last = 0;
    // The server's ids of the notices it shows; those whose answer is still
    // to come, and of them those withdrawn meanwhile.
    QHash<uint, quint64> m_shown;
    QSet<quint64> m_asked;
    QSet<quint64> m_withdrawn;
};

} // namespace Platform
