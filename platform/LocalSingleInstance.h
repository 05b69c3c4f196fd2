#pragma once

#include "platform/ISingleInstance.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>

class QDeadlineTimer;

namespace Platform {

// Two locks pick the instance that runs: "<name>-instance.lock" in the data
// folder, a flock that every start on that folder meets whatever runtime
// folder it was given, and "<name>.lock" in the runtime folder, as earlier
// versions hold it. The instance listens on the socket "<name>.socket" in
// the runtime folder, reachable by its own user only, and names it in the
// data folder's lock. A later start sends one request line there and ends.
// Both are flocks (as earlier versions hold the runtime folder's too): a
// lock no live process holds is taken over, whatever it holds. Anything at
// their places but a regular file of this user's is put aside first.
class LocalSingleInstance : public ISingleInstance
{
    Q_OBJECT

public:
    // The request of a start without options: every version shows its
    // windows for it.
    static const QByteArray handshake;
    // The longest request line heard.
    static constexpr qsizetype maxRequest = 1024;
    // The line a later start with these options sends: the handshake without
    // any, else "start 1" and each option percent-encoded after a blank,
    // which an earlier version ignores.
    static QByteArray request(const QStringList &options);
    // The options a line asks for, without its end of line; none where it is
    // no request.
    static std::optional<QStringList> parseRequest(const QByteArray &line);
    // The socket a record of the data folder's lock names, "<pid>\n<socket>\n"
    // as the instance holding it writes it once it listens; empty where it
    // names none.
    static QString socketOfRecord(const QByteArray &record);

    LocalSingleInstance(const QString &dataFolder, const QString &runtimeFolder, const QString &name,
                        QObject *parent = nullptr);
    ~LocalSingleInstance() override;

    Claim claim(std::chrono::milliseconds timeout, const QStringList &options) override;
    bool isPrimary() const override;
    QStringList refusals() const override;

    // The runtime folder's lock, the data folder's, and the socket.
    QString lockPath() const;
    QString dataLockPath() const;
    QString socketPath() const;

private:
    struct Impl;

    Claim claimRuntimeLock(const QDeadlineTimer &deadline, const QByteArray &request);
    bool listen();
    void onNewConnection();

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Platform
