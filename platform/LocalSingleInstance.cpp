#include "platform/LocalSingleInstance.h"

#include "foundation/Logging.h"
#include "foundation/RegularFile.h"
#include "foundation/SystemError.h"
#include "platform/LocalSocketAddress.h"
#include "platform/LockFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <climits>
#include <cstdlib>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

NV_STATIC_LOGGING_CATEGORY(lcSingleInstance, "platform.single_instance")

namespace Platform {

namespace {

using CommonUtils::errnoText;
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

const QByteArray kStartRequest = QByteArrayLiteral("start 1");
const QByteArray kQuitting = QByteArrayLiteral("quitting");
// After the answer "taken 1", to a request that names --emulate (which an
// earlier version never sends, and so never meets).
const QByteArray kEmulating = QByteArrayLiteral("emulating");

// Words separated by single blanks, each percent-encoded UTF-8; none where
// a word is empty or not UTF-8.
std::optional<QStringList> percentWords(const QByteArray &line)
{
    QStringList words;
    for (const QByteArray &word : line.split(' ')) {
        const QByteArray bytes = QByteArray::fromPercentEncoding(word);
        const QString decoded = QString::fromUtf8(bytes);
        if (decoded.isEmpty() || decoded.toUtf8() != bytes)
            return std::nullopt;
        words.append(decoded);
    }
    return words;
}

// The address of a socket: an absolute path, or "@" and a name in the
// abstract namespace (the user's name for the data folder).
bool addressOf(const QString &socket, sockaddr_un &address, socklen_t &length)
{
    const bool abstract = socket.startsWith(u'@');
    if (!abstract && !QDir::isAbsolutePath(socket))
        return false;
    return localSocketAddress(abstract ? socket.mid(1).toUtf8() : QFile::encodeName(socket), abstract, address,
                              length);
}

// A socket bound to `socket` (a path, or the abstract "@name") and
// listening, or -1 (errno EADDRINUSE where something is there, or another
// holds the name). Nothing at a path is replaced.
int bindSocket(const QString &socket)
{
    sockaddr_un address{};
    socklen_t length = 0;
    if (!addressOf(socket, address, length)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // The socket file takes its mode from the socket: the user's alone.
    if (!socket.startsWith(u'@'))
        ::fchmod(fd, 0600);
    // A queue as long as the system allows: a later start behind many idle
    // connections is queued too, and reached as they give way.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The folder as the kernel names it, every link on the way resolved, so
// that each spelling of one folder names it alike: through `descriptor`,
// where the folder is open, else the longest part of its path that is
// there, resolved, and the rest as written.
QString canonicalFolder(const QString &folder, int descriptor)
{
    if (descriptor >= 0) {
        char target[PATH_MAX];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(descriptor);
        const ssize_t size = ::readlink(link.constData(), target, sizeof(target));
        if (size > 0 && size < ssize_t(sizeof(target)) && target[0] == '/')
            return QFile::decodeName(QByteArray(target, size));
    }
    QByteArray path = QFile::encodeName(folder);
    QByteArray rest;
    for (;;) {
        if (char *resolved = ::realpath(path.isEmpty() ? "/" : path.constData(), nullptr)) {
            const QByteArray found(resolved);
            std::free(resolved);
            return QDir::cleanPath(QFile::decodeName(rest.isEmpty() ? found : found + '/' + rest));
        }
        const qsizetype slash = path.lastIndexOf('/');
        if ((errno != ENOENT && errno != ENOTDIR) || slash < 0 || path.isEmpty())
            return QDir::cleanPath(folder);
        const QByteArray last = path.mid(slash + 1);
        if (!last.isEmpty())
            rest = rest.isEmpty() ? last : last + '/' + rest;
        path.truncate(slash);
    }
}

// The process a record's first line names, "<pid>\n…", where it is one.
std::optional<pid_t> processOfRecord(const QList<QByteArray> &lines)
{
    bool number = false;
    const qint64 pid = lines.value(0).toLongLong(&number);
    if (!number || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return pid_t(pid);
}

// Whether the record is that of an instance that found no folder to listen
// in, "<pid>\n\n", and names a live process: what a run before left there
// is cleared as the lock is taken.
bool namesNoSocket(const QByteArray &record)
{
    const QList<QByteArray> lines = record.split('\n');
    const std::optional<pid_t> pid = processOfRecord(lines);
    return lines.size() == 3 && lines.at(1).isEmpty() && lines.at(2).isEmpty() && pid
           && (::kill(*pid, 0) == 0 || errno == EPERM);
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
    // Answered that its program quits: it takes nothing any more.
    Quitting,
    // Answered that it lost its display and ends after its installation.
    Ending,
    // Connected, but no answer came in time (a stopped instance keeps the
    // connection in its queue and never answers), or it closed the
    // connection with the request unread, or answered something else (a
    // request it refused).
    NotTaken,
};

// Where it took the request and told what it emulates, that goes to `told`.
Offer offer(const QString &socket, const QByteArray &request, const QDeadlineTimer &deadline,
            std::optional<QStringList> &told)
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
        if (const qsizetype end = received.indexOf('\n'); end >= 0) {
            switch (LocalSingleInstance::parseReply(received.left(end))) {
            case LocalSingleInstance::Answer::Taken:
                told = LocalSingleInstance::emulatedOfReply(received.left(end));
                return Offer::Taken;
            case LocalSingleInstance::Answer::Quitting:
                return Offer::Quitting;
            case LocalSingleInstance::Answer::Ending:
                return Offer::Ending;
            case LocalSingleInstance::Answer::NotTaken:
                return Offer::NotTaken;
            }
        }
        if (received.size() >= LocalSingleInstance::maxReply)
            return Offer::NotTaken;
    }
}

// Where the instance that holds a lock may listen, as found now.
struct Holder
{
    QString socket {};
    // It named no socket, having found no folder to listen in: the socket
    // is the user's name for the data folder, where it listens unless
    // another holds that.
    bool nowhere = false;
    // It has not said where yet: it is still starting.
    bool unnamed = false;
    // It said that its program quits.
    bool quitting = false;
    // Nothing listening at its socket tells that it quits, as a holder of
    // the runtime folder's lock, which says nothing of it, closes its socket
    // once its program quits; but it may be one that never listened.
    bool goneWhenQuitting = false;
};

// How often an instance that ends after its installation is asked again.
constexpr auto kAskAgain = std::chrono::milliseconds(1000);

// Offers `request` where `find` tells, again until `deadline`: the running
// instance takes its lock before it listens. Where `lockFree` (tried on
// each pass) has the lock, its holder has ended: Primary. One that quits
// takes nothing: its end is waited for until `quitDeadline`.
ISingleInstance::Claim handOver(const std::function<Holder()> &find, const std::function<bool()> &lockFree,
                                const QDeadlineTimer &deadline, const QDeadlineTimer &quitDeadline,
                                const QByteArray &request, std::optional<QStringList> &told)
{
    using Claim = ISingleInstance::Claim;
    bool said = false;
    bool gone = false;
    // An instance that ends after its installation is asked again now and
    // then, each wait from then on as long as at the start.
    bool ending = false;
    bool endingSaid = false;
    QDeadlineTimer askAgain;
    QDeadlineTimer answerUntil = deadline;
    QDeadlineTimer quitUntil = quitDeadline;
    const qint64 answerSpan = std::max<qint64>(deadline.remainingTime(), 1000);
    const qint64 quitSpan = std::max<qint64>(quitDeadline.remainingTime(), answerSpan);
    forever {
        if (lockFree())
            return Claim::Primary;
        const Holder holder = find();
        bool busy = false;
        bool saysQuitting = holder.quitting;
        bool goneNow = false;
        if (!holder.socket.isEmpty() && (!ending || askAgain.hasExpired())) {
            if (std::exchange(ending, false)) {
                answerUntil = QDeadlineTimer(answerSpan);
                quitUntil = QDeadlineTimer(quitSpan);
            }
            const QDeadlineTimer &until = said || gone ? quitUntil : answerUntil;
            switch (offer(holder.socket, request, until, told)) {
            case Offer::Taken:
                return Claim::HandedOver;
            case Offer::Quitting:
                saysQuitting = true;
                break;
            case Offer::Ending:
                ending = true;
                askAgain = QDeadlineTimer(kAskAgain);
                if (!std::exchange(endingSaid, true))
                    qCInfo(lcSingleInstance).noquote()
                        << "The running instance lost its display and ends once its firmware installation has "
                           "ended: this start waits for its end, then runs itself";
                break;
            case Offer::NotTaken:
                // Closed with the request unread as its quit began.
                if (find().quitting) {
                    saysQuitting = true;
                    break;
                }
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
                goneNow = holder.goneWhenQuitting;
                break;
            }
        }
        if (saysQuitting && !std::exchange(said, true))
            qCInfo(lcSingleInstance).noquote()
                << "The running instance quits: this start waits for it to end, at most"
                << quitUntil.remainingTime() << "ms more";
        else if (goneNow && !said && !std::exchange(gone, true))
            qCInfo(lcSingleInstance).noquote()
                << "Nothing listens at" << holder.socket
                << "while its lock is held: this start waits for the lock, at most" << quitUntil.remainingTime()
                << "ms more, as an instance that quits closes it first";
        if (holder.nowhere && !busy && !said && !ending)
            return Claim::Unreachable;
        // Still starting, or stopped, it may answer yet; nothing listening
        // where it said it does is no instance that hangs.
        if (!ending && (said || gone ? quitUntil : answerUntil).hasExpired()) {
            if (said)
                return Claim::Quitting;
            return busy || holder.unnamed ? Claim::Unanswered : Claim::Unreachable;
        }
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

// Later starts heard at once: the others wait in the sockets' queues until
// one of them ends, or one that has sent nothing gives way to them, so
// that no number of connections takes every descriptor of the process.
constexpr int kHeardAtOnce = 32;

// A connection heard, as read so far.
struct Heard
{
    QLocalSocket *socket = nullptr;
    QByteArray received;
    bool answered = false;
    // Counted among those heard at once.
    bool counted = true;
};

// It has sent nothing yet, nor been answered: it may give way.
bool isIdle(const Heard &heard)
{
    char next = 0;
    return !heard.answered && heard.received.isEmpty() && heard.socket->bytesAvailable() == 0
           && ::recv(int(heard.socket->socketDescriptor()), &next, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

// A connection waits in the queue of `listening`.
bool isWaiting(int listening)
{
    pollfd ready{listening, POLLIN, 0};
    return ::poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0;
}

// How soon a connection the process had no descriptor for is taken again.
constexpr auto kTakenAgain = std::chrono::milliseconds(250);

// A socket listening for later starts, its connections taken on the
// listening thread; with a socket file, that one goes with it.
struct Door
{
    Door(int fd, const QString &file)
        : fd(fd)
        , ready(fd, QSocketNotifier::Read)
    {
        struct stat bound {};
        if (!file.isEmpty() && ::lstat(QFile::encodeName(file).constData(), &bound) == 0) {
            path = QFile::encodeName(file);
            device = bound.st_dev;
            inode = bound.st_ino;
        }
    }
    ~Door()
    {
        ready.setEnabled(false);
        ::close(fd);
        struct stat there {};
        if (!path.isEmpty() && ::lstat(path.constData(), &there) == 0 && there.st_dev == device
            && there.st_ino == inode)
            ::unlink(path.constData());
    }
    Door(const Door &) = delete;
    Door &operator=(const Door &) = delete;

    int fd;
    QSocketNotifier ready;
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;
};

} // namespace

struct LocalSingleInstance::Impl
{
    Impl(const QString &dataFolder, const QString &runtimeFolder, const QString &name,
         std::chrono::milliseconds quitWait)
        : dataFolder(dataFolder)
        , runtimeFolder(runtimeFolder)
        , name(name)
        , quitWait(quitWait)
    {
    }

    QString dataLockName() const { return name + QStringLiteral("-instance.lock"); }
    QString runtimeLockName() const { return name + QStringLiteral(".lock"); }

    QString dataFolder;
    QString runtimeFolder;
    QString name;
    std::chrono::milliseconds quitWait;
    // Held while this instance runs.
    std::optional<LockFile> dataLock;
    std::optional<LockFile> runtimeLock;
    // The data folder as the kernel names it, once it was opened.
    QString canonicalData;
    // The user's name for the data folder, bound, until this instance
    // listens there.
    int nameDescriptor = -1;
    // Why the name is not this instance's.
    QString nameRefusal;
    // How long a connection is given for its request line: as long as a
    // later start waits for its answer.
    std::chrono::milliseconds requestBound{1000};
    // Later starts are heard on a thread of their own, so that one is
    // answered while this instance still builds its window or is busy on
    // the GUI thread; what it asked for follows on the GUI thread. The
    // servers are the listener's children.
    QThread listening;
    std::unique_ptr<QObject> listener;
    // On the listening thread alone.
    std::vector<std::unique_ptr<Door>> doors;
    QTimer *takenAgain = nullptr;
    int heard = 0;
    // Those heard at once, the longest heard first.
    std::vector<std::shared_ptr<Heard>> heardOrder;
    bool strangerSaid = false;
    bool gaveWaySaid = false;
    // What this instance emulates, told to a later start that asks.
    QStringList emulated;
    // What the running instance this start was handed over to told.
    std::optional<QStringList> told;
    bool slowSaid = false;
    bool pausedSaid = false;
    bool endingSaid = false;
    // Set on the GUI thread, read on the listening one.
    std::atomic<bool> ending{false};
    bool primary = false;
    QStringList refusals;
};

const QByteArray LocalSingleInstance::handshake = QByteArrayLiteral("show-windows 1\n");
const QByteArray LocalSingleInstance::reply = QByteArrayLiteral("taken 1\n");
const QByteArray LocalSingleInstance::refusal = QByteArrayLiteral("refused 1\n");
const QByteArray LocalSingleInstance::quittingReply = kQuitting + QByteArrayLiteral(" 1\n");
const QByteArray LocalSingleInstance::endingReply = QByteArrayLiteral("ending 1 after-installation\n");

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
    return percentWords(line.mid(kStartRequest.size() + 1));
}

QByteArray LocalSingleInstance::replyTelling(const QStringList &emulated)
{
    QByteArray line = reply.chopped(1) + ' ' + kEmulating;
    for (const QString &setup : emulated)
        line += ' ' + setup.toUtf8().toPercentEncoding();
    line += '\n';
    // Too long to be read whole: the plain answer, which tells nothing.
    return line.size() <= maxReply ? line : reply;
}

std::optional<QStringList> LocalSingleInstance::emulatedOfReply(const QByteArray &line)
{
    const QByteArray told = reply.chopped(1) + ' ' + kEmulating;
    if (line == told)
        return QStringList();
    if (!line.startsWith(told + ' '))
        return std::nullopt;
    return percentWords(line.mid(told.size() + 1));
}

QString LocalSingleInstance::socketOfRecord(const QByteArray &record)
{
    const QList<QByteArray> lines = record.split('\n');
    if (lines.size() != 3 || !lines.at(2).isEmpty())
        return {};
    const QString socket = QFile::decodeName(lines.at(1));
    return QDir::isAbsolutePath(socket) ? socket : QString();
}

bool LocalSingleInstance::recordQuits(const QByteArray &record)
{
    const QList<QByteArray> lines = record.split('\n');
    return lines.size() == 3 && lines.at(1) == kQuitting && lines.at(2).isEmpty() && processOfRecord(lines);
}

LocalSingleInstance::Answer LocalSingleInstance::parseReply(const QByteArray &line)
{
    if (line + '\n' == reply || emulatedOfReply(line))
        return Answer::Taken;
    if (line + '\n' == quittingReply)
        return Answer::Quitting;
    if (line + '\n' == endingReply)
        return Answer::Ending;
    return Answer::NotTaken;
}

LocalSingleInstance::LocalSingleInstance(const QString &dataFolder, const QString &runtimeFolder, const QString &name,
                                         std::chrono::milliseconds quitWait, QObject *parent)
    : ISingleInstance(parent)
    , m_impl(std::make_unique<Impl>(dataFolder, runtimeFolder, name, quitWait))
{
    impl().listening.setObjectName(QStringLiteral("Single instance"));
}

LocalSingleInstance::~LocalSingleInstance()
{
    Impl &d = impl();
    stopListening();
    // As an earlier version leaves it: gone with its holder. Before the data
    // folder's lock, so that the start that takes that one next never meets
    // this one.
    if (d.runtimeLock) {
        d.runtimeLock->removeFromFolder();
        d.runtimeLock.reset();
    }
    release();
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
    // However the folder is spelled (through a link, a linked /home): one
    // name for one folder.
    const QString canonical =
        impl().canonicalData.isEmpty() ? canonicalFolder(impl().dataFolder, -1) : impl().canonicalData;
    const QByteArray folder = QFile::encodeName(canonical);
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("@%1-%2-%3").arg(impl().name).arg(::geteuid()).arg(QString::fromLatin1(digest));
}

bool LocalSingleInstance::isPrimary() const
{
    return impl().primary;
}

void LocalSingleInstance::setEmulated(const QStringList &setups)
{
    impl().emulated = setups;
}

std::optional<QStringList> LocalSingleInstance::runningEmulated() const
{
    return impl().told;
}

void LocalSingleInstance::setEndingWithoutDisplay(bool ending)
{
    impl().ending = ending;
}

QStringList LocalSingleInstance::refusals() const
{
    return impl().refusals;
}

void LocalSingleInstance::release()
{
    if (impl().nameDescriptor >= 0)
        ::close(std::exchange(impl().nameDescriptor, -1));
    impl().dataLock.reset();
}

ISingleInstance::Claim LocalSingleInstance::claim(std::chrono::milliseconds timeout, const QStringList &options)
{
    if (impl().primary)
        return Claim::Primary;
    const QDeadlineTimer deadline(timeout);
    const QDeadlineTimer quitDeadline(std::max(timeout, impl().quitWait));
    const QByteArray request = LocalSingleInstance::request(options);
    // The data folder's lock first: every start on that folder meets there,
    // whatever runtime folder it was given. A relative folder would be one
    // per working folder.
    if (QDir::isAbsolutePath(impl().dataFolder)) {
        LockFile lock = LockFile::open(impl().dataFolder, impl().dataLockName());
        impl().canonicalData = canonicalFolder(impl().dataFolder, lock.folder().descriptor());
        bool held = false;
        if (!lock.isOpen()) {
            impl().refusals.append(lock.error());
        } else if (lock.tryLock()) {
            held = true;
        } else if (errno == EWOULDBLOCK) {
            const Claim met = handOver(
                [this, &lock] {
                    const QByteArray record = lock.read(4096);
                    if (recordQuits(record))
                        return Holder{.quitting = true};
                    const QString socket = socketOfRecord(record);
                    const bool nowhere = socket.isEmpty() && namesNoSocket(record);
                    return Holder{.socket = nowhere ? userSocket() : socket,
                                  .nowhere = nowhere,
                                  .unnamed = socket.isEmpty() && !nowhere};
                },
                [&lock] { return lock.tryLock(); }, deadline, quitDeadline, request, impl().told);
            if (met != Claim::Primary)
                return met;
            held = true;
        } else {
            impl().refusals.append(QStringLiteral("%1: %2").arg(lock.path(), errnoText(errno)));
        }
        if (held) {
            // A record a run before left would name a socket of its own.
            lock.write({});
            impl().dataLock.emplace(std::move(lock));
        } else {
            qCWarning(lcSingleInstance).noquote() << "Cannot hold the instance lock" << impl().refusals.constLast();
        }
        // Where that lock cannot be had, the name keeps a second copy out
        // all the same; where it can, the name is met by a copy that could
        // not have it.
        if (const Claim named = claimUserName(deadline, quitDeadline, request); named != Claim::Primary) {
            release();
            return named;
        }
    } else {
        impl().refusals.append(QStringLiteral("no data folder"));
    }
    const bool inRuntimeFolder = QDir::isAbsolutePath(impl().runtimeFolder);
    if (inRuntimeFolder) {
        // A copy given this runtime folder gets its whole time to answer,
        // whatever the name took of it.
        const QDeadlineTimer runtimeDeadline = deadline.hasExpired() ? QDeadlineTimer(timeout) : deadline;
        const Claim claimed = claimRuntimeLock(runtimeDeadline, quitDeadline, request);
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
    if (!impl().dataLock && impl().nameDescriptor < 0) {
        // What holds the name is no copy of this user's: the lock in the
        // private runtime folder alone tells, where it is held.
        if (!impl().runtimeLock) {
            qCWarning(lcSingleInstance).noquote() << "Cannot hold the name" << userSocket() << "-"
                                                  << impl().nameRefusal;
            release();
            return Claim::NoPlace;
        }
        qCWarning(lcSingleInstance).noquote()
            << "The name" << userSocket() << "is held by another -" << impl().nameRefusal
            << "- so this instance runs on the runtime folder's lock alone: later starts given another runtime "
               "folder cannot find it";
    }
    impl().primary = true;
    // A line comes at once after the connection: a second allows for a
    // loaded machine.
    impl().requestBound = std::max(timeout, std::chrono::milliseconds(1000));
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
                                                  << errnoText(errno);
    }
    // The quit's first step, before the program's own: no later start is
    // taken while it writes and ends.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &LocalSingleInstance::stopListening);
    return Claim::Primary;
}

ISingleInstance::Claim LocalSingleInstance::claimUserName(const QDeadlineTimer &deadline,
                                                          const QDeadlineTimer &quitDeadline,
                                                          const QByteArray &request)
{
    const QString name = userSocket();
    QString why;
    bool quitting = false;
    forever {
        const int bound = bindSocket(name);
        if (bound >= 0) {
            impl().nameDescriptor = bound;
            return Claim::Primary;
        }
        if (errno != EADDRINUSE) {
            why = errnoText(errno);
            break;
        }
        const QDeadlineTimer &until = quitting ? quitDeadline : deadline;
        const Offer offered = offer(name, request, until, impl().told);
        if (offered == Offer::Taken)
            return Claim::HandedOver;
        if (offered == Offer::Quitting || offered == Offer::Ending) {
            // A copy of this user's whose program quits: the name goes with
            // its listener in a moment, or once its installation has ended.
            quitting = true;
        } else if (impl().dataLock || offered == Offer::OtherUsers) {
            // Only a copy of this user's that answers keeps this start out
            // (its peer's user tells): with a lock of its own it runs
            // whatever else holds the name, told once.
            why = offered == Offer::OtherUsers      ? QStringLiteral("another user holds it")
                  : offered == Offer::NobodyListens ? QStringLiteral("something holds it that does not listen")
                  : offered == Offer::Busy          ? QStringLiteral("something holds it that takes no connection")
                                                    : QStringLiteral("what holds it did not take this start's request");
            break;
        } else if (offered == Offer::NotTaken) {
            qCWarning(lcSingleInstance).noquote() << "The instance listening on" << name
                                                  << "did not take this start's request";
            return Claim::Unanswered;
        }
        // Let go meanwhile, or taking no connection now.
        if (until.hasExpired()) {
            // With the data folder's lock no copy that quits keeps it out.
            if (quitting && !impl().dataLock)
                return Claim::Quitting;
            why = quitting                 ? QStringLiteral("a copy that quits has not let go of it")
                  : offered == Offer::Busy ? QStringLiteral("something holds it that takes no connection")
                                           : QStringLiteral("something holds it that does not listen");
            break;
        }
        QThread::msleep(10);
    }
    impl().refusals.append(QStringLiteral("%1: %2").arg(name, why));
    impl().nameRefusal = why;
    // Not this instance's name: the locks alone tell (claim).
    if (impl().dataLock)
        qCWarning(lcSingleInstance).noquote()
            << "The name" << name << "is held by another -" << why
            << "- so this instance runs on the data folder's lock alone: later starts that cannot have that lock "
               "cannot reach it at the name";
    return Claim::Primary;
}

ISingleInstance::Claim LocalSingleInstance::claimRuntimeLock(const QDeadlineTimer &deadline,
                                                             const QDeadlineTimer &quitDeadline,
                                                             const QByteArray &request)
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
        // alone rather than not at all, where another lock or the name
        // keeps later starts out.
        qCWarning(lcSingleInstance).noquote() << "Cannot lock" << lock.error();
        impl().refusals.append(lock.error());
        return Claim::Primary;
    }
    if (!lock.tryLock()) {
        if (errno != EWOULDBLOCK) {
            const QString why = errnoText(errno);
            qCWarning(lcSingleInstance).noquote() << "Cannot lock" << lockPath() << "-" << why;
            impl().refusals.append(QStringLiteral("%1: %2").arg(lockPath(), why));
            return Claim::Primary;
        }
        // An instance holds it, an earlier version's too, or one on another
        // data folder that was given this runtime folder.
        const Claim met = handOver([this] { return Holder{.socket = socketPath(), .goneWhenQuitting = true}; },
                                   [&lock] { return lock.tryLock(); }, deadline, quitDeadline, request,
                                   impl().told);
        if (met != Claim::Primary)
            return met;
    } else if (leftBefore) {
        // One left empty, unreadable or naming a process gone (a kill or a
        // power loss) is nobody's once its flock is free.
        qCInfo(lcSingleInstance).noquote() << "Took over" << lockPath() << "which no running instance held";
    }
    if (!lock.write(runtimeLockRecord()))
        qCWarning(lcSingleInstance).noquote() << "Cannot name this instance in" << lockPath() << "-"
                                              << errnoText(errno);
    impl().runtimeLock.emplace(std::move(lock));
    return Claim::Primary;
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
            d.takenAgain = new QTimer(d.listener.get());
            d.takenAgain->setSingleShot(true);
            d.takenAgain->setInterval(kTakenAgain);
            connect(d.takenAgain, &QTimer::timeout, d.listener.get(), [this] { openDoors(); });
            if (QDir::isAbsolutePath(d.runtimeFolder)) {
                // The lock is ours: a socket left there is a dead instance's,
                // and anything else there is put aside, never replaced.
                const OwnFolder folder = OwnFolder::find(d.runtimeFolder, OwnFolder::OwnPlace::LinkRefused);
                const CommonUtils::StrayPutAside stray =
                    CommonUtils::clearSocketPlace(folder, QFileInfo(socketPath()).fileName());
                const int fd = stray ? bindSocket(socketPath()) : -1;
                listening.runtime = fd >= 0;
                if (listening.runtime)
                    listenAt(fd, socketPath());
                else if (stray)
                    listening.why = QStringLiteral("%1: %2").arg(socketPath(), errnoText(errno));
                else if (stray.what.isEmpty())
                    listening.why = QStringLiteral("%1: %2").arg(socketPath(), stray.error);
                else
                    listening.why = QStringLiteral("%1: %2 is in its place and cannot be put aside - %3")
                                        .arg(socketPath(), stray.what, stray.error);
            } else {
                listening.why = QStringLiteral("no runtime folder to listen in");
            }
            if (d.nameDescriptor >= 0) {
                listenAt(std::exchange(d.nameDescriptor, -1), QString());
                listening.named = true;
            }
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

void LocalSingleInstance::listenAt(int fd, const QString &file)
{
    Impl &d = impl();
    auto door = std::make_unique<Door>(fd, file);
    connect(&door->ready, &QSocketNotifier::activated, d.listener.get(), [this, fd] { take(fd); });
    d.doors.push_back(std::move(door));
}

void LocalSingleInstance::openDoors()
{
    Impl &d = impl();
    // None any more once the program quits.
    if (d.doors.empty() || (d.heard >= kHeardAtOnce && !hasIdle()) || d.takenAgain->isActive())
        return;
    for (const std::unique_ptr<Door> &door : d.doors)
        door->ready.setEnabled(true);
}

void LocalSingleInstance::take(int listening)
{
    Impl &d = impl();
    // A few at a time: between them the requests heard are read, however
    // many more keep coming.
    for (int taken = 0; taken < kHeardAtOnce; ++taken) {
        if (d.heard >= kHeardAtOnce) {
            // Each being answered: the others wait until one ends.
            if (!hasIdle())
                break;
            // Listening on, so that one that comes makes an idle one give way.
            if (!isWaiting(listening))
                return;
            giveWay();
        }
        const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection >= 0) {
            hear(connection);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // No descriptor to take it with now (the process's limit reached):
        // it waits in the queue, the socket listening still, and is taken
        // in a moment. Said once.
        if (!std::exchange(d.pausedSaid, true))
            qCWarning(lcSingleInstance).noquote() << "Cannot take a later start's connection now -"
                                                  << errnoText(errno) << "- it is taken once a descriptor is free";
        d.takenAgain->start();
        break;
    }
    // Taken a few already: the others on the next turn.
    if (!d.takenAgain->isActive() && (d.heard < kHeardAtOnce || hasIdle()))
        return;
    // The others wait in the queues until one heard ends.
    for (const std::unique_ptr<Door> &door : d.doors)
        door->ready.setEnabled(false);
}

bool LocalSingleInstance::hasIdle() const
{
    const std::vector<std::shared_ptr<Heard>> &order = impl().heardOrder;
    return std::any_of(order.cbegin(), order.cend(),
                       [](const std::shared_ptr<Heard> &heard) { return heard->counted && isIdle(*heard); });
}

void LocalSingleInstance::giveWay()
{
    Impl &d = impl();
    for (const std::shared_ptr<Heard> &heard : d.heardOrder) {
        if (!heard->counted || !isIdle(*heard))
            continue;
        // Its place now, its descriptor with it: it goes in a moment.
        heard->counted = false;
        heard->answered = true;
        --d.heard;
        QObject::disconnect(heard->socket, &QLocalSocket::readyRead, nullptr, nullptr);
        heard->socket->abort();
        heard->socket->deleteLater();
        if (!std::exchange(d.gaveWaySaid, true))
            qCInfo(lcSingleInstance) << "A connection that sent nothing gave way to a later one, as" << kHeardAtOnce
                                     << "are heard at once; later ones give way unsaid";
        return;
    }
}

void LocalSingleInstance::stopListening()
{
    Impl &d = impl();
    if (!d.listening.isRunning())
        return;
    // On the listening thread, between two requests: none is taken after
    // this. The lock says it first, so that a start whose connection ends
    // here, or that finds no socket, waits for this instance's end.
    QMetaObject::invokeMethod(
        d.listener.get(),
        [&d] {
            if (d.dataLock
                && !d.dataLock->write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' + kQuitting + '\n'))
                qCWarning(lcSingleInstance).noquote() << "Cannot say in the instance lock that Tavrin quits -"
                                                      << errnoText(errno);
            for (QLocalSocket *socket : d.listener->findChildren<QLocalSocket *>()) {
                if (socket->state() == QLocalSocket::ConnectedState) {
                    socket->write(quittingReply);
                    socket->flush();
                }
            }
            // The runtime folder's socket file goes with its socket, and
            // the name with its own.
            d.doors.clear();
            qDeleteAll(d.listener->children());
            d.takenAgain = nullptr;
        },
        Qt::BlockingQueuedConnection);
    d.listening.quit();
    d.listening.wait();
    d.listener.reset();
}

void LocalSingleInstance::hear(int connection)
{
    Impl &d = impl();
    const std::optional<uid_t> user = peerUser(connection);
    if (!user || *user != ::geteuid()) {
        // Anyone may connect at the name: said once, so that another user
        // cannot fill the log with it.
        if (!std::exchange(d.strangerSaid, true))
            qCWarning(lcSingleInstance) << "Refused a connection from another user; later ones are refused unsaid";
        ::close(connection);
        return;
    }
    auto *socket = new QLocalSocket(d.listener.get());
    if (!socket->setSocketDescriptor(connection)) {
        ::close(connection);
        delete socket;
        return;
    }
    ++d.heard;
    auto state = std::make_shared<Heard>();
    state->socket = socket;
    d.heardOrder.push_back(state);
    connect(socket, &QObject::destroyed, d.listener.get(), [this, state] {
        Impl &d = impl();
        d.heardOrder.erase(std::remove(d.heardOrder.begin(), d.heardOrder.end(), state), d.heardOrder.end());
        if (std::exchange(state->counted, false))
            --d.heard;
        openDoors();
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Read up to one line of the longest request: a line that is no
    // request, or a longer one, ends the connection unheard.
    // Each answer is sent before the connection closes: one closed without
    // any is how an earlier version takes a request.
    const auto answer = [socket, state](const QByteArray &line) {
        state->answered = true;
        QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
        socket->write(line);
        socket->disconnectFromServer();
    };
    const auto consume = [this, socket, state, answer] {
        state->received.append(socket->read(maxRequest - state->received.size()));
        const qsizetype end = state->received.indexOf('\n');
        if (end < 0 && state->received.size() < maxRequest)
            return;
        const std::optional<QStringList> options =
            end < 0 ? std::nullopt : parseRequest(state->received.left(end));
        if (!options) {
            qCWarning(lcSingleInstance) << "Ignored a start request that is not one";
            answer(refusal);
            return;
        }
        // No window can come for it: it waits for this one's end and runs
        // itself, on its own display.
        if (impl().ending) {
            if (!std::exchange(impl().endingSaid, true))
                qCInfo(lcSingleInstance) << "A later start is told that this instance ends once the installation has "
                                            "ended: it runs itself then";
            answer(endingReply);
            return;
        }
        // Taken: the later start may end. One that was given --emulate is
        // told what this one emulates.
        answer(options->contains(QStringLiteral("--emulate")) ? replyTelling(impl().emulated) : reply);
        QMetaObject::invokeMethod(
            this, [this, options = *options] { emit instanceStarted(options); }, Qt::QueuedConnection);
    };
    connect(socket, &QLocalSocket::readyRead, socket, consume);
    // A later start sends its line at once: one that sends none in the time
    // a later start waits for its answer holds a descriptor for nothing.
    QTimer::singleShot(d.requestBound, socket, [this, state, answer] {
        if (state->answered)
            return;
        if (!std::exchange(impl().slowSaid, true))
            qCInfo(lcSingleInstance).noquote() << "Refused a connection that sent no request within"
                                               << impl().requestBound.count() << "ms; later ones are refused unsaid";
        answer(refusal);
    });
    if (socket->bytesAvailable() > 0)
        consume();
}

std::unique_ptr<ISingleInstance> createSingleInstance(const QString &dataFolder, const QString &runtimeFolder,
                                                      const QString &name, std::chrono::milliseconds quitWait)
{
    return std::make_unique<LocalSingleInstance>(dataFolder, runtimeFolder, name, quitWait);
}

} // namespace Platform
