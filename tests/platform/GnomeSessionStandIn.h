#pragma once

// GNOME's session manager as a test plays it on a bus of its own: it hands
// out cookies for Inhibit and tells which it was given back, answering at
// once, with a refusal, or when the test says so.

#include "PrivateBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

class GnomeSessionManagerStandIn : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")

public slots:
    uint Inhibit(const QString &app, uint toplevel, const QString &reason, uint flags)
    {
        calls.append(QStringLiteral("Inhibit %1|%2|%3|%4").arg(app).arg(toplevel).arg(reason).arg(flags));
        if (!refusal.isEmpty()) {
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), refusal);
            return 0;
        }
        if (answerLater) {
            setDelayedReply(true);
            unanswered.append({connection(), message()});
            return 0;
        }
        return ++lastCookie;
    }
    void Uninhibit(uint cookie) { calls.append(QStringLiteral("Uninhibit %1").arg(cookie)); }

public:
    // Answers the Inhibit calls held back so far.
    void answerNow()
    {
        for (const auto &[bus, call] : std::as_const(unanswered))
            bus.send(call.createReply(QVariant::fromValue(++lastCookie)));
        unanswered.clear();
    }

    QStringList calls;
    QString refusal;
    bool answerLater = false;
    QList<std::pair<QDBusConnection, QDBusMessage>> unanswered;
    uint lastCookie = 40;
};

struct GnomeSessionStandIn
{
    explicit GnomeSessionStandIn(PrivateBus &bus)
        : GnomeSessionStandIn(bus.connect(QStringLiteral("gnome-session")))
    {
    }
    explicit GnomeSessionStandIn(QDBusConnection bus)
        : connection(std::move(bus))
    {
        connection.registerObject(QStringLiteral("/org/gnome/SessionManager"), &manager,
                                  QDBusConnection::ExportAllSlots);
    }
    ~GnomeSessionStandIn()
    {
        connection.unregisterService(QStringLiteral("org.gnome.SessionManager"));
        connection.unregisterObject(QStringLiteral("/org/gnome/SessionManager"));
    }
    bool start() { return connection.registerService(QStringLiteral("org.gnome.SessionManager")); }

    QDBusConnection connection;
    GnomeSessionManagerStandIn manager;
};
