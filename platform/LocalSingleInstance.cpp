#include "platform/LocalSingleInstance.h"

#include "foundation/Logging.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <optional>
#include <sys/socket.h>
#include <unistd.h>

NV_STATIC_LOGGING_CATEGORY(lcSingleInstance, "platform.single_instance")

namespace Platform {

namespace {

// The user on the other end of a local connection, as the kernel saw it
// connect.
std::optional<uid_t> peerUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

} // namespace

struct LocalSingleInstance::Impl
{
    Impl(const QString &folder, const QString &name)
        : folder(folder)
        , name(name)
        , lock(QDir(folder).filePath(name + QStringLiteral(".lock")))
    {
    }

    QString folder;
    QString name;
    QLockFile lock;
    QLocalServer server;
    bool primary = false;
};

const QByteArray LocalSingleInstance::handshake = QByteArrayLiteral("show-windows 1\n");

LocalSingleInstance::LocalSingleInstance(const QString &folder, const QString &name, QObject *parent)
    : ISingleInstance(parent)
    , m_impl(std::make_unique<Impl>(folder, name))
{
    // Only a lock whose process has gone is taken over, however old it is.
    impl().lock.setStaleLockTime(0);
    connect(&impl().server, &QLocalServer::newConnection, this, &LocalSingleInstance::onNewConnection);
}

LocalSingleInstance::~LocalSingleInstance()
{
    impl().server.close();
}

QString LocalSingleInstance::lockPath() const
{
    return impl().lock.fileName();
}

QString LocalSingleInstance::socketPath() const
{
    return QDir(impl().folder).filePath(impl().name + QStringLiteral(".socket"));
}

bool LocalSingleInstance::isPrimary() const
{
    return impl().primary;
}

bool LocalSingleInstance::claim(std::chrono::milliseconds timeout)
{
    if (impl().primary)
        return true;
    if (!QDir::isAbsolutePath(impl().folder)) {
        // A relative lock would be one per working folder, not per user.
        qCWarning(lcSingleInstance).noquote() << "No runtime folder to tell whether Tavrin runs already";
        return false;
    }
    if (impl().lock.tryLock(0)) {
        impl().primary = true;
        if (!listen())
            qCWarning(lcSingleInstance) << "Later starts cannot reach this instance:" << impl().server.errorString();
        return true;
    }
    if (impl().lock.error() != QLockFile::LockFailedError) {
        // No lock can be had at all (a folder we may not write): run alone
        // rather than not at all.
        qCWarning(lcSingleInstance) << "Cannot lock" << lockPath() << impl().lock.error();
        impl().primary = true;
        return true;
    }
    if (!handOver(timeout))
        fprintf(stderr, "Tavrin runs already but did not answer within %lld ms\n", qint64(timeout.count()));
    return false;
}

bool LocalSingleInstance::listen()
{
    // The lock is ours: a socket file still there is a dead instance's.
    QLocalServer::removeServer(socketPath());
    impl().server.setSocketOptions(QLocalServer::UserAccessOption);
    return impl().server.listen(socketPath());
}

bool LocalSingleInstance::handOver(std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    forever {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(deadline.remainingTime()))) {
            socket.write(handshake);
            if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
                return false;
            socket.disconnectFromServer();
            return true;
        }
        if (deadline.hasExpired())
            return false;
        // The running instance takes the lock before it listens.
        QThread::msleep(10);
    }
}

void LocalSingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = impl().server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const std::optional<uid_t> user = peerUser(socket->socketDescriptor());
        if (!user || *user != ::geteuid()) {
            qCWarning(lcSingleInstance) << "Refused a connection from another user";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Read up to the handshake's length: a line that is not the
        // handshake, or more than it, ends the connection unheard.
        auto received = std::make_shared<QByteArray>();
        const auto consume = [this, socket, received] {
            received->append(socket->read(handshake.size() - received->size()));
            if (received->size() < handshake.size() && !received->endsWith('\n'))
                return;
            const bool heard = *received == handshake;
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
            if (heard)
                emit instanceStarted();
            else
                qCWarning(lcSingleInstance) << "Ignored a start request that is not the handshake";
        };
        connect(socket, &QLocalSocket::readyRead, this, consume);
        if (socket->bytesAvailable() > 0)
            consume();
    }
}

std::unique_ptr<ISingleInstance> createSingleInstance(const QString &folder, const QString &name)
{
    return std::make_unique<LocalSingleInstance>(folder, name);
}

} // namespace Platform
