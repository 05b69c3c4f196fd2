#include "platform/LocalSingleInstance.h"

#include "foundation/Logging.h"
#include "platform/LockFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

NV_STATIC_LOGGING_CATEGORY(lcSingleInstance, "platform.single_instance")

namespace Platform {

namespace {

using CommonUtils::OwnFolder;

// The user on the other end of a local connection, as the kernel saw it
// connect.
std::optional<uid_t> peerUser(int descriptor)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

const QByteArray kStartRequest = QByteArrayLiteral("start 1");

// The address of a socket: an absolute path, or "@" and a name in the
// abstract namespace (the user's name for the data folder).
bool addressOf(const QString &socket, sockaddr_un &address, socklen_t &length)
{
    const bool abstract = socket.startsWith(u'@');
    const QByteArray bytes = abstract ? socket.mid(1).toUtf8() : QFile::encodeName(socket);
    address = {};
    address.sun_family = AF_UNIX;
    // A path ends with a NUL, an abstract name begins with one.
    if (bytes.isEmpty() || bytes.contains('\0') || size_t(bytes.size()) >= sizeof(address.sun_path)
        || (!abstract && !QDir::isAbsolutePath(socket)))
        return false;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), bytes.constData(), size_t(bytes.size()));
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
    return true;
}

// A socket bound to the abstract `socket` and listening, or -1 (errno
// EADDRINUSE where another holds the name).
int bindName(const QString &socket)
{
    sockaddr_un address{};
    socklen_t length = 0;
    if (!socket.startsWith(u'@') || !addressOf(socket, address, length)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0 || ::listen(fd, 16) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Where the instance holding the data folder's lock listens: its record
// "<pid>\n<socket>\n", written once it listens; empty before, and where it
// found no folder to listen in.
QString socketNamedIn(const LockFile &lock)
{
    return LocalSingleInstance::socketOfRecord(lock.read(4096));
}

// Whether the record is that of an instance that found no folder to listen
// in, "<pid>\n\n", and names a live process: what a run before left there
// is cleared as the lock is taken.
bool namesNoSocket(const LockFile &lock)
{
    const QList<QByteArray> lines = lock.read(4096).split('\n');
    bool number = false;
    const qint64 pid = lines.value(0).toLongLong(&number);
    return lines.size() == 3 && lines.at(1).isEmpty() && lines.at(2).isEmpty() && number && pid > 0
           && pid <= std::numeric_limits<pid_t>::max() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// What became of a request offered at a socket.
enum class Offer {
    // Nothing listens there (yet, or any more).
    NobodyListens,
    // Something listens there but takes no connection now: its queue is full.
    Busy,
    // Another user's listens there: it was told nothing.
    OtherUsers,
    // Answered as taken; or read whole and closed, which is how an earlier
    // version takes it.
    Taken,
    // Connected, but no answer came in time (a stopped instance keeps the
    // connection in its queue and never answers), or it closed the
    // connection with the request unread, or answered something else.
    NotTaken,
};

Offer offer(const QString &socket, const QByteArray &request, const QDeadlineTimer &deadline)
{
    sockaddr_un address{};
    socklen_t length = 0;
    if (!addressOf(socket, address, length))
        return Offer::NobodyListens;
    // Never blocking: a full queue is told at once, and each wait is bounded
    // by the time left.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Offer::NobodyListens;
    const auto closeIt = qScopeGuard([fd] { ::close(fd); });
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0)
        return errno == EAGAIN ? Offer::Busy : Offer::NobodyListens;
    // The options go to this user's own instance alone.
    if (peerUser(fd) != ::geteuid())
        return Offer::OtherUsers;
    qsizetype written = 0;
    QByteArray received;
    for (;;) {
        const bool writing = written < request.size();
        pollfd ready{fd, short(writing ? POLLOUT : POLLIN), 0};
        const int polled = ::poll(&ready, 1, int(deadline.remainingTime()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return Offer::NotTaken;
        if (writing) {
            const ssize_t sent =
                ::send(fd, request.constData() + written, size_t(request.size() - written), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EINTR)
                return Offer::NotTaken;
            written += std::max<ssize_t>(sent, 0);
            continue;
        }
        char buffer[LocalSingleInstance::maxReply];
        const ssize_t got = ::recv(fd, buffer, size_t(LocalSingleInstance::maxReply - received.size()), 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // A reset: closed with the request unread.
        if (got < 0)
            return Offer::NotTaken;
        if (got == 0)
            return received.isEmpty() ? Offer::Taken : Offer::NotTaken;
        received.append(buffer, got);
        if (const qsizetype end = received.indexOf('\n'); end >= 0)
            return LocalSingleInstance::parseReply(received.left(end)) ? Offer::Taken : Offer::NotTaken;
        if (received.size() >= LocalSingleInstance::maxReply)
            return Offer::NotTaken;
    }
}

// Where the instance that holds a lock may listen, as found now.
struct Holder
{
    QString socket;
    // It named no socket, having found no folder to listen in: the socket
    // is the user's name for the data folder, where it listens unless
    // another holds that.
    bool nowhere = false;
    // It has not said where yet: it is still starting.
    bool unnamed = false;
};

// Offers `request` where `find` tells, again until `deadline`: the running
// instance takes its lock before it listens.
ISingleInstance::Claim handOver(const std::function<Holder()> &find, const QDeadlineTimer &deadline,
                                const QByteArray &request)
{
    using Claim = ISingleInstance::Claim;
    forever {
        const Holder holder = find();
        bool busy = false;
        if (!holder.socket.isEmpty()) {
            switch (offer(holder.socket, request, deadline)) {
            case Offer::Taken:
                return Claim::HandedOver;
            case Offer::NotTaken:
                qCWarning(lcSingleInstance).noquote() << "The instance listening on" << holder.socket
                                                      << "did not take this start's request";
                return Claim::Unanswered;
            case Offer::OtherUsers:
                // Another user's at the name is not the instance.
                if (holder.nowhere)
                    break;
                qCWarning(lcSingleInstance).noquote() << "The instance listening on" << holder.socket
                                                      << "is another user's";
                return Claim::Unanswered;
            case Offer::Busy:
                busy = true;
                break;
            case Offer::NobodyListens:
                break;
            }
        }
        if (holder.nowhere && !busy)
            return Claim::Unreachable;
        // Still starting, or stopped, it may answer yet; nothing listening
        // where it said it does is no instance that hangs.
        if (deadline.hasExpired())
            return busy || holder.unnamed ? Claim::Unanswered : Claim::Unreachable;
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
    // The user's name for the data folder, bound, until its server listens
    // there.
    int nameDescriptor = -1;
    // Later starts are heard on a thread of their own, so that one is
    // answered while this instance still builds its window or is busy on
    // the GUI thread; what it asked for follows on the GUI thread. The
    // servers are the listener's children.
    QThread listening;
    std::unique_ptr<QObject> listener;
    // On the listening thread alone.
    bool strangerSaid = false;
    bool primary = false;
    QStringList refusals;
};

const QByteArray LocalSingleInstance::handshake = QByteArrayLiteral("show-windows 1\n");
const QByteArray LocalSingleInstance::reply = QByteArrayLiteral("taken 1\n");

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

bool LocalSingleInstance::parseReply(const QByteArray &line)
{
    return line.size() + 1 == reply.size() && reply.startsWith(line);
}

LocalSingleInstance::LocalSingleInstance(const QString &dataFolder, const QString &runtimeFolder, const QString &name,
                                         QObject *parent)
    : ISingleInstance(parent)
    , m_impl(std::make_unique<Impl>(dataFolder, runtimeFolder, name))
{
    impl().listening.setObjectName(QStringLiteral("Single instance"));
}

LocalSingleInstance::~LocalSingleInstance()
{
    Impl &d = impl();
    if (d.listening.isRunning()) {
        // Closed on their own thread; the runtime folder's socket file goes
        // with its server.
        QMetaObject::invokeMethod(d.listener.get(), [&d] { qDeleteAll(d.listener->children()); },
                                  Qt::BlockingQueuedConnection);
        d.listening.quit();
        d.listening.wait();
    }
    d.listener.reset();
    release();
    // As an earlier version leaves it: gone with its holder.
    if (d.runtimeLock)
        d.runtimeLock->removeFromFolder();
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

QString LocalSingleInstance::userSocket() const
{
    if (!QDir::isAbsolutePath(impl().dataFolder))
        return {};
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(impl().dataFolder));
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("@%1-%2-%3").arg(impl().name).arg(::geteuid()).arg(QString::fromLatin1(digest));
}

bool LocalSingleInstance::isPrimary() const
{
    return impl().primary;
}

QStringList LocalSingleInstance::refusals() const
{
    return impl().refusals;
}

void LocalSingleInstance::release()
{
    impl().dataLock.reset();
    if (impl().nameDescriptor >= 0)
        ::close(std::exchange(impl().nameDescriptor, -1));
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
            // A record a run before left would name a socket of its own.
            lock.write({});
            impl().dataLock.emplace(std::move(lock));
        } else if (errno == EWOULDBLOCK) {
            return handOver(
                [this, &lock] {
                    const QString socket = socketNamedIn(lock);
                    const bool nowhere = socket.isEmpty() && namesNoSocket(lock);
                    return Holder{nowhere ? userSocket() : socket, nowhere, socket.isEmpty() && !nowhere};
                },
                deadline, request);
        } else {
            impl().refusals.append(QStringLiteral("%1: %2").arg(lock.path(), errnoText(errno)));
        }
        if (!impl().dataLock)
            qCWarning(lcSingleInstance).noquote() << "Cannot hold the instance lock" << impl().refusals.constLast();
        // Where that lock cannot be had, the name keeps a second copy out
        // all the same; where it can, the name is met by a copy that could
        // not have it.
        if (const Claim named = claimUserName(deadline, request); named != Claim::Primary) {
            release();
            return named;
        }
    } else {
        impl().refusals.append(QStringLiteral("no data folder"));
    }
    const bool inRuntimeFolder = QDir::isAbsolutePath(impl().runtimeFolder);
    if (inRuntimeFolder) {
        const Claim claimed = claimRuntimeLock(deadline, request);
        if (claimed != Claim::Primary) {
            release();
            return claimed;
        }
    } else if (!impl().dataLock) {
        // The installer's lock needs a folder too.
        qCWarning(lcSingleInstance).noquote() << "No folder to tell whether Tavrin runs already";
        release();
        return Claim::NoPlace;
    }
    impl().primary = true;
    const Listening listening = listen();
    if (!listening.runtime && !listening.named)
        qCWarning(lcSingleInstance).noquote() << "Later starts cannot reach this instance:" << listening.why;
    else if (!listening.runtime)
        qCInfo(lcSingleInstance).noquote() << "Later starts reach this instance at" << userSocket() << "alone:"
                                           << listening.why;
    // Without the runtime folder's socket a later start looks at the user's
    // name for the data folder.
    if (impl().dataLock) {
        const QByteArray socket = listening.runtime ? QFile::encodeName(socketPath()) : QByteArray();
        if (!impl().dataLock->write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' + socket + '\n'))
            qCWarning(lcSingleInstance).noquote() << "Cannot name the socket in" << dataLockPath() << "-"
                                                  << std::strerror(errno);
    }
    return Claim::Primary;
}

ISingleInstance::Claim LocalSingleInstance::claimUserName(const QDeadlineTimer &deadline, const QByteArray &request)
{
    const QString name = userSocket();
    QString why;
    forever {
        const int bound = bindName(name);
        if (bound >= 0) {
            impl().nameDescriptor = bound;
            return Claim::Primary;
        }
        if (errno != EADDRINUSE) {
            why = errnoText(errno);
            break;
        }
        const Offer offered = offer(name, request, deadline);
        if (offered == Offer::Taken)
            return Claim::HandedOver;
        if (offered == Offer::NotTaken) {
            qCWarning(lcSingleInstance).noquote() << "The instance listening on" << name
                                                  << "did not take this start's request";
            return Claim::Unanswered;
        }
        if (offered == Offer::OtherUsers) {
            why = QStringLiteral("another user holds it");
            break;
        }
        // Let go meanwhile, or taking no connection now.
        if (deadline.hasExpired())
            return offered == Offer::Busy ? Claim::Unanswered : Claim::Unreachable;
        QThread::msleep(10);
    }
    impl().refusals.append(QStringLiteral("%1: %2").arg(name, why));
    qCWarning(lcSingleInstance).noquote() << "Cannot hold the name" << name << "-" << why;
    // The data folder's lock alone keeps a later start out.
    return impl().dataLock ? Claim::Primary : Claim::NoPlace;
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
    return handOver([this] { return Holder{socketPath()}; }, deadline, request);
}

LocalSingleInstance::Listening LocalSingleInstance::listen()
{
    Impl &d = impl();
    d.listener = std::make_unique<QObject>();
    d.listener->moveToThread(&d.listening);
    d.listening.start();
    Listening listening;
    // Made on the thread they serve.
    QMetaObject::invokeMethod(
        d.listener.get(),
        [this, &d, &listening] {
            if (QDir::isAbsolutePath(d.runtimeFolder)) {
                // The lock is ours: a socket file still there is a dead instance's.
                QLocalServer::removeServer(socketPath());
                auto *server = new QLocalServer(d.listener.get());
                server->setSocketOptions(QLocalServer::UserAccessOption);
                listening.runtime = server->listen(socketPath());
                if (!listening.runtime)
                    listening.why = server->errorString();
                connect(server, &QLocalServer::newConnection, server, [this, server] { hear(server); });
            } else {
                listening.why = QStringLiteral("no runtime folder to listen in");
            }
            if (d.nameDescriptor >= 0) {
                auto *server = new QLocalServer(d.listener.get());
                listening.named = server->listen(qintptr(std::exchange(d.nameDescriptor, -1)));
                connect(server, &QLocalServer::newConnection, server, [this, server] { hear(server); });
            }
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

void LocalSingleInstance::hear(QLocalServer *server)
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const std::optional<uid_t> user = peerUser(int(socket->socketDescriptor()));
        if (!user || *user != ::geteuid()) {
            // Anyone may connect at the name: said once, so that another user
            // cannot fill the log with it.
            if (!std::exchange(impl().strangerSaid, true))
                qCWarning(lcSingleInstance) << "Refused a connection from another user; later ones are refused unsaid";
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
            QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
            if (!options) {
                qCWarning(lcSingleInstance) << "Ignored a start request that is not one";
                socket->abort();
                socket->deleteLater();
                return;
            }
            // Taken: the later start may end. The answer is sent before the
            // connection closes.
            socket->write(reply);
            socket->disconnectFromServer();
            QMetaObject::invokeMethod(
                this, [this, options = *options] { emit instanceStarted(options); }, Qt::QueuedConnection);
        };
        connect(socket, &QLocalSocket::readyRead, socket, consume);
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
