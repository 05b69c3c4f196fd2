#pragma once

// logind as a test plays it on a bus of its own: the manager answers which
// session a process is in and hands out inhibitors, whose release it tells;
// the session sends Lock and Unlock when the test has it.

#include "PrivateBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

inline const QString standInSessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

class LogindManagerStandIn : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    ~LogindManagerStandIn() override
    {
        for (const int fd : std::as_const(held))
            ::close(fd);
    }

public slots:
    QDBusObjectPath GetSessionByPID(uint pid)
    {
        askedPid = pid;
        return QDBusObjectPath(standInSessionPath);
    }
    // A pipe's writing end, as logind hands out a FIFO's: the hold lasts
    // until the caller closes it, which the reading end kept here tells.
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        inhibits.append(QStringList{what, who, why, mode}.join(u'|'));
        if (!refusal.isEmpty()) {
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), refusal);
            return {};
        }
        if (answerLater) {
            setDelayedReply(true);
            unanswered.append({connection(), message()});
            return {};
        }
        return hold();
    }

signals:
    void PrepareForSleep(bool start);

public:
    // Answers the Inhibit calls held back so far.
    void answerNow()
    {
        for (const auto &[bus, call] : std::as_const(unanswered))
            bus.send(call.createReply(QVariant::fromValue(hold())));
        unanswered.clear();
    }

    // Whether the hold handed out last was let go.
    bool released() const
    {
        if (held.isEmpty())
            return false;
        pollfd end{held.last(), POLLIN, 0};
        return ::poll(&end, 1, 0) == 1 && (end.revents & POLLHUP);
    }

    uint askedPid = 0;
    QStringList inhibits;
    QString refusal;
    QList<int> held;
    // Inhibit is answered when the test says so (answerNow).
    bool answerLater = false;
    QList<std::pair<QDBusConnection, QDBusMessage>> unanswered;

private:
    QDBusUnixFileDescriptor hold()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return {};
        held.append(ends[0]);
        const QDBusUnixFileDescriptor handed(ends[1]);
        ::close(ends[1]);
        return handed;
    }
};

class LogindSessionStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")

signals:
    void Lock();
    void Unlock();
};

// logind as the test plays it, on its own connection.
struct LogindStandIn
{
    explicit LogindStandIn(PrivateBus &bus)
        : connection(bus.connect(QStringLiteral("logind")))
    {
        connection.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        connection.registerObject(standInSessionPath, &session, QDBusConnection::ExportAllSignals);
    }
    ~LogindStandIn()
    {
        connection.unregisterService(QStringLiteral("org.freedesktop.login1"));
        connection.unregisterObject(standInSessionPath);
        connection.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
    }
    bool start() { return connection.registerService(QStringLiteral("org.freedesktop.login1")); }

    QDBusConnection connection;
    LogindManagerStandIn manager;
    LogindSessionStandIn session;
};
