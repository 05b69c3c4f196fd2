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
#include <QLockFile>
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
    const QList<QByteArray> lines = lock.read(4096).split('\n');
    if (lines.size() != 3 || !lines.at(2).isEmpty())
        return {};
    const QString socket = QFile::decodeName(lines.at(1));
    return QDir::isAbsolutePath(socket) ? socket : QString();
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

// Whether the content of a runtime folder's lock names a live instance of
// this user's: its process runs as this user, under the program's name. A
// lock of another machine's cannot be told, and counts as live.
bool namesLiveInstance(qint64 pid, const QString &host, const QString &program)
{
    if (pid <= 0)
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    const QByteArray process = "/proc/" + QByteArray::number(pid);
    struct stat status {};
    if (::stat(process.constData(), &status) != 0 || status.st_uid != ::geteuid())
        return false;
    // A number taken since by another program (after a reboot, the lock
    // being on disk) names no instance.
    const QString executable = QFileInfo(QFile::decodeName(process + "/exe")).symLinkTarget();
    return program.isEmpty() || executable.isEmpty() || QFileInfo(executable).fileName() == program;
}

} // namespace

struct LocalSingleInstance::Impl
{
    Impl(const QString &dataFolder, const QString &runtimeFolder, const QString &name)
        : dataFolder(dataFolder)
        , runtimeFolder(runtimeFolder)
        , name(name)
        , runtimeLock(QDir(runtimeFolder).filePath(name + QStringLiteral(".lock")))
    {
    }

    QString dataLockName() const { return name + QStringLiteral("-instance.lock"); }

    QString dataFolder;
    QString runtimeFolder;
    QString name;
    // Held while this instance runs.
    std::optional<LockFile> dataLock;
    QLockFile runtimeLock;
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

LocalSingleInstance::LocalSingleInstance(const QString &dataFolder, const QString &runtimeFolder, const QString &name,
                                         QObject *parent)
    : ISingleInstance(parent)
    , m_impl(std::make_unique<Impl>(dataFolder, runtimeFolder, name))
{
    // Only a lock whose process has gone is taken over, however old it is.
    impl().runtimeLock.setStaleLockTime(0);
    connect(&impl().server, &QLocalServer::newConnection, this, &LocalSingleInstance::onNewConnection);
}

LocalSingleInstance::~LocalSingleInstance()
{
    impl().server.close();
}

QString LocalSingleInstance::lockPath() const
{
    return impl().runtimeLock.fileName();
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
    QLockFile &lock = impl().runtimeLock;
    if (lock.tryLock(0))
        return Claim::Primary;
    if (lock.error() != QLockFile::LockFailedError) {
        // No lock can be had there at all (a folder we may not write): run
        // alone rather than not at all.
        qCWarning(lcSingleInstance) << "Cannot lock" << lockPath() << lock.error();
        return Claim::Primary;
    }
    // An earlier version's instance holds it, or one on another data folder
    // that was given this runtime folder.
    const Claim handed = handOver([this] { return socketPath(); }, deadline, request);
    if (handed == Claim::HandedOver || !takeOverLeftLock())
        return handed;
    return Claim::Primary;
}

bool LocalSingleInstance::takeOverLeftLock()
{
    // One left empty or unreadable (a kill or a power loss between its
    // making and its writing), or naming a process that is no instance of
    // this user's: taken over where no open file holds it either.
    qint64 pid = 0;
    QString host;
    QString program;
    QLockFile &lock = impl().runtimeLock;
    if (lock.getLockInfo(&pid, &host, &program) && namesLiveInstance(pid, host, program))
        return false;
    {
        LockFile left = LockFile::open(impl().runtimeFolder, QFileInfo(lockPath()).fileName(),
                                       OwnFolder::OwnPlace::LinkRefused);
        if (!left.tryLock() || !left.removeFromFolder())
            return false;
    }
    if (!lock.tryLock(0))
        return false;
    qCInfo(lcSingleInstance).noquote() << "Took over" << lockPath() << "which no running instance held";
    return true;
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
