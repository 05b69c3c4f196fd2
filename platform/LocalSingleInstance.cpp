#include "platform/LocalSingleInstance.h"

#include "foundation/Logging.h"
#include "platform/LockFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

NV_STATIC_LOGGING_CATEGORY(lcSingleInstance, "platform.single_instance")

namespace Platform {

namespace {

using CommonUtils::OwnFolder;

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

const QByteArray kStartRequest = QByteArrayLiteral("start 1");

// Where the instance holding the data folder's lock listens: its record
// "<pid>\n<socket>\n", written once it listens; empty before, and where it
// found no folder to listen in.
QString socketNamedIn(const LockFile &lock)
{
    return LocalSingleInstance::socketOfRecord(lock.read(4096));
}

// Sends `request` to the socket `socketOf` names, tried until `deadline`:
// the running instance takes its lock before it listens.
ISingleInstance::Claim handOver(const std::function<QString()> &socketOf, const QDeadlineTimer &deadline,
                                const QByteArray &request)
{
    forever {
        const QString socket = socketOf();
        QLocalSocket connection;
        if (!socket.isEmpty()) {
            connection.connectToServer(socket);
            if (connection.waitForConnected(int(deadline.remainingTime()))) {
                // The options go to this user's own instance alone.
                if (peerUser(connection.socketDescriptor()) != ::geteuid()) {
                    qCWarning(lcSingleInstance).noquote() << "The instance listening on" << socket
                                                          << "is another user's";
                    return ISingleInstance::Claim::Unanswered;
                }
                connection.write(request);
                if (!connection.waitForBytesWritten(int(deadline.remainingTime())))
                    return ISingleInstance::Claim::Unanswered;
                connection.disconnectFromServer();
                return ISingleInstance::Claim::HandedOver;
            }
        }
        if (deadline.hasExpired())
            return ISingleInstance::Claim::Unanswered;
        QThread::msleep(10);
    }
}

// What an earlier version's lock in the runtime folder holds, which such
// a version reads to tell a live holder: "<pid>\n<program>\n<host>\n".
QByteArray runtimeLockRecord()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
           + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

struct LocalSingleInstance::Impl
{
    Impl(const QString &dataFolder, const QString &runtimeFolder, const QString &name)
        : dataFolder(dataFolder)
        , runtimeFolder(runtimeFolder)
        , name(name)
    {
    }

    QString dataLockName() const { return name + QStringLiteral("-instance.lock"); }
    QString runtimeLockName() const { return name + QStringLiteral(".lock"); }

    QString dataFolder;
    QString runtimeFolder;
    QString name;
    // Held while this instance runs.
    std::optional<LockFile> dataLock;
    std::optional<LockFile> runtimeLock;
    QLocalServer server;
    bool primary = false;
    QStringList refusals;
};

const QByteArray LocalSingleInstance::handshake = QByteArrayLiteral("show-windows 1\n");

QByteArray LocalSingleInstance::request(const QStringList &options)
{
    if (options.isEmpty())
        return handshake;
    QByteArray line = kStartRequest;
    for (const QString &option : options)
        line += ' ' + option.toUtf8().toPercentEncoding();
    return line + '\n';
}

std::optional<QStringList> LocalSingleInstance::parseRequest(const QByteArray &line)
{
    if (line + '\n' == handshake)
        return QStringList();
    if (!line.startsWith(kStartRequest + ' '))
        return std::nullopt;
    QStringList options;
    for (const QByteArray &word : line.mid(kStartRequest.size() + 1).split(' ')) {
        const QByteArray bytes = QByteArray::fromPercentEncoding(word);
        const QString option = QString::fromUtf8(bytes);
        if (option.isEmpty() || option.toUtf8() != bytes)
            return std::nullopt;
        options.append(option);
    }
    return options;
}

QString LocalSingleInstance::socketOfRecord(const QByteArray &record)
{
    const QList<QByteArray> lines = record.split('\n');
    if (lines.size() != 3 || !lines.at(2).isEmpty())
        return {};
    const QString socket = QFile::decodeName(lines.at(1));
    return QDir::isAbsolutePath(socket) ? socket : QString();
}

LocalSingleInstance::LocalSingleInstance(const QString &dataFolder, const QString &runtimeFolder, const QString &name,
                                         QObject *parent)
    : ISingleInstance(parent)
    , m_impl(std::make_unique<Impl>(dataFolder, runtimeFolder, name))
{
    connect(&impl().server, &QLocalServer::newConnection, this, &LocalSingleInstance::onNewConnection);
}

LocalSingleInstance::~LocalSingleInstance()
{
    impl().server.close();
    // As an earlier version leaves it: gone with its holder.
    if (impl().runtimeLock)
        impl().runtimeLock->removeFromFolder();
}

QString LocalSingleInstance::lockPath() const
{
    return QDir(impl().runtimeFolder).filePath(impl().runtimeLockName());
}

QString LocalSingleInstance::dataLockPath() const
{
    return QDir(impl().dataFolder).filePath(impl().dataLockName());
}

QString LocalSingleInstance::socketPath() const
{
    return QDir(impl().runtimeFolder).filePath(impl().name + QStringLiteral(".socket"));
}

bool LocalSingleInstance::isPrimary() const
{
    return impl().primary;
}

QStringList LocalSingleInstance::refusals() const
{
    return impl().refusals;
}

ISingleInstance::Claim LocalSingleInstance::claim(std::chrono::milliseconds timeout, const QStringList &options)
{
    if (impl().primary)
        return Claim::Primary;
    const QDeadlineTimer deadline(timeout);
    const QByteArray request = LocalSingleInstance::request(options);
    // The data folder's lock first: every start on that folder meets there,
    // whatever runtime folder it was given. A relative folder would be one
    // per working folder.
    if (QDir::isAbsolutePath(impl().dataFolder)) {
        LockFile lock = LockFile::open(impl().dataFolder, impl().dataLockName());
        if (!lock.isOpen()) {
            impl().refusals.append(lock.error());
        } else if (lock.tryLock()) {
            impl().dataLock.emplace(std::move(lock));
        } else if (errno == EWOULDBLOCK) {
            return handOver([&lock] { return socketNamedIn(lock); }, deadline, request);
        } else {
            impl().refusals.append(QStringLiteral("%1: %2").arg(lock.path(), QString::fromLocal8Bit(std::strerror(errno))));
        }
        if (!impl().dataLock)
            qCWarning(lcSingleInstance).noquote() << "Cannot hold the instance lock" << impl().refusals.constLast();
    } else {
        impl().refusals.append(QStringLiteral("no data folder"));
    }
    const bool inRuntimeFolder = QDir::isAbsolutePath(impl().runtimeFolder);
    if (inRuntimeFolder) {
        const Claim claimed = claimRuntimeLock(deadline, request);
        if (claimed != Claim::Primary) {
            impl().dataLock.reset();
            return claimed;
        }
    } else if (!impl().dataLock) {
        qCWarning(lcSingleInstance).noquote() << "No folder to tell whether Tavrin runs already";
        return Claim::NoPlace;
    }
    impl().primary = true;
    bool listening = false;
    if (!inRuntimeFolder)
        qCWarning(lcSingleInstance) << "Later starts cannot reach this instance: no runtime folder to listen in";
    else if (!(listening = listen()))
        qCWarning(lcSingleInstance) << "Later starts cannot reach this instance:" << impl().server.errorString();
    if (impl().dataLock) {
        const QByteArray record = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                  + (listening ? QFile::encodeName(socketPath()) : QByteArray()) + '\n';
        if (!impl().dataLock->write(record))
            qCWarning(lcSingleInstance).noquote() << "Cannot name the socket in" << dataLockPath() << "-"
                                                  << std::strerror(errno);
    }
    return Claim::Primary;
}

ISingleInstance::Claim LocalSingleInstance::claimRuntimeLock(const QDeadlineTimer &deadline, const QByteArray &request)
{
    // Judged through the folder, never by its path: a stray at its place is
    // put aside, and only a regular file of this user's is opened, without
    // blocking, and read within a bound.
    // Only to say so in the log: a lock file left there by a run before.
    struct stat found {};
    const bool leftBefore = ::lstat(QFile::encodeName(lockPath()).constData(), &found) == 0 && S_ISREG(found.st_mode);
    LockFile lock = LockFile::open(impl().runtimeFolder, impl().runtimeLockName(), OwnFolder::OwnPlace::LinkRefused);
    if (!lock.isOpen()) {
        // No lock can be had there at all (a folder we may not write): run
        // alone rather than not at all.
        qCWarning(lcSingleInstance).noquote() << "Cannot lock" << lock.error();
        return Claim::Primary;
    }
    if (lock.tryLock()) {
        // One left empty, unreadable or naming a process gone (a kill or a
        // power loss) is nobody's once its flock is free.
        if (!lock.write(runtimeLockRecord()))
            qCWarning(lcSingleInstance).noquote() << "Cannot name this instance in" << lockPath() << "-"
                                                  << std::strerror(errno);
        if (leftBefore)
            qCInfo(lcSingleInstance).noquote() << "Took over" << lockPath() << "which no running instance held";
        impl().runtimeLock.emplace(std::move(lock));
        return Claim::Primary;
    }
    if (errno != EWOULDBLOCK) {
        qCWarning(lcSingleInstance).noquote() << "Cannot lock" << lockPath() << "-" << std::strerror(errno);
        return Claim::Primary;
    }
    // An instance holds it, an earlier version's too, or one on another
    // data folder that was given this runtime folder.
    return handOver([this] { return socketPath(); }, deadline, request);
}

bool LocalSingleInstance::listen()
{
    // The lock is ours: a socket file still there is a dead instance's.
    QLocalServer::removeServer(socketPath());
    impl().server.setSocketOptions(QLocalServer::UserAccessOption);
    return impl().server.listen(socketPath());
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
        // Read up to one line of the longest request: a line that is no
        // request, or a longer one, ends the connection unheard.
        auto received = std::make_shared<QByteArray>();
        const auto consume = [this, socket, received] {
            received->append(socket->read(maxRequest - received->size()));
            const qsizetype end = received->indexOf('\n');
            if (end < 0 && received->size() < maxRequest)
                return;
            const std::optional<QStringList> options =
                end < 0 ? std::nullopt : parseRequest(received->left(end));
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
            if (options)
                emit instanceStarted(*options);
            else
                qCWarning(lcSingleInstance) << "Ignored a start request that is not one";
        };
        connect(socket, &QLocalSocket::readyRead, this, consume);
        if (socket->bytesAvailable() > 0)
            consume();
    }
}

std::unique_ptr<ISingleInstance> createSingleInstance(const QString &dataFolder, const QString &runtimeFolder,
                                                      const QString &name)
{
    return std::make_unique<LocalSingleInstance>(dataFolder, runtimeFolder, name);
}

} // namespace Platform
