#pragma once

#include "platform/ISingleInstance.h"

#include <QByteArray>

#include <memory>
#include <optional>

class QDeadlineTimer;

namespace Platform {

// Two locks pick the instance that runs: "<name>-instance.lock" in the data
// folder, a flock that every start on that folder meets whatever runtime
// folder it was given, and "<name>.lock" in the runtime folder, as earlier
// versions hold it. Beside them every start takes this user's name for the
// data folder in the abstract socket namespace (userSocket(), one however
// the folder is spelled), which no folder holds: where the data folder's
// lock cannot be had (something in its way, the folder refused) it still
// keeps a second copy out, whatever runtime folder each was given; only a
// copy of this user's that answers there (its peer's user tells) keeps a
// start out, and a start that holds either lock runs whatever else holds
// the name, said in the log. The instance listens on the socket
// "<name>.socket" in the runtime folder, reachable by its own user only
// (anything else at its place put aside first), naming it in the data
// folder's lock, and at that name, where a later start looks when the lock
// names none. A later start sends one request line there, and counts as
// handed over once the instance answers that it took it (an earlier
// version, which answers nothing, closes the connection once it has read
// it); a line it does not take, or none within the time a later start
// waits, is answered so. A few dozen connections are heard at once, the
// others wait in the queue, where one that comes makes the connection
// heard longest that has sent nothing give way, and one there is no
// descriptor for is taken once one is free: the sockets listen for as long as the instance runs. Once the
// program quits the instance takes no request: it says so in its lock and
// closes its sockets, and a later start waits for its locks to come free
// and runs itself; one that lost its display and ends after its
// installation answers so, and a later start waits for its end as long as
// it keeps answering so, asking again now and then. Both locks are
// flocks (as earlier versions hold the runtime folder's too): a lock no live
// process holds is taken over, whatever it holds. Anything at their places
// but a regular file of this user's is put aside first.
class LocalSingleInstance : public ISingleInstance
{
    Q_OBJECT

public:
    // The request of a start without options: every version shows its
    // windows for it.
    static const QByteArray handshake;
    // The longest request line heard.
    static constexpr qsizetype maxRequest = 1024;
    // What the instance answers once it took a request, to a line that is no
    // request, and once its program quits; the longest answer read.
    static const QByteArray reply;
    static const QByteArray refusal;
    static const QByteArray quittingReply;
    // What it answers, taking no request, once it lost its display and
    // ends after the installation under way: the later start is to wait
    // for its end and run itself. An earlier version's later start reads
    // it as a line not taken.
    static const QByteArray endingReply;
    static constexpr qsizetype maxReply = 1024;
    // What an answer line tells a later start.
    enum class Answer { Taken, Quitting, Ending, NotTaken };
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
    // Whether a record is "<pid>\nquitting\n", which the instance writes
    // there once its program quits.
    static bool recordQuits(const QByteArray &record);
    // What a line, without its end of line, answers.
    static Answer parseReply(const QByteArray &line);
    // The answer "taken" to a start given --emulate: "taken 1 emulating" and
    // each of `emulated` percent-encoded after a blank; the plain answer
    // where that would be longer than the longest answer read.
    static QByteArray replyTelling(const QStringList &emulated);
    // The emulated setups such an answer line, without its end of line,
    // tells; none where it tells none.
    static std::optional<QStringList> emulatedOfReply(const QByteArray &line);

    // `quitWait`: how long a start waits for a running instance that quits
    // to end, at least its claim's time-out; a quit's bound.
    LocalSingleInstance(const QString &dataFolder, const QString &runtimeFolder, const QString &name,
                        std::chrono::milliseconds quitWait = {}, QObject *parent = nullptr);
    ~LocalSingleInstance() override;

    Claim claim(std::chrono::milliseconds timeout, const QStringList &options) override;
    bool isPrimary() const override;
    QStringList refusals() const override;
    void setEmulated(const QStringList &setups) override;
    std::optional<QStringList> runningEmulated() const override;
    void setEndingWithoutDisplay(bool ending) override;

    // The program quits (QCoreApplication::aboutToQuit): from now on no
    // later start counts as handed over to it. Its lock says that it quits,
    // and it listens no more; the locks are held until it goes.
    void stopListening();

    // The runtime folder's lock, the data folder's, and the socket.
    QString lockPath() const;
    QString dataLockPath() const;
    QString socketPath() const;
    // This user's name for the data folder, "@<name>-<uid>-<digest of the
    // folder's path, its links resolved>" (an abstract socket); empty
    // without a data folder.
    QString userSocket() const;

private:
    struct Impl;
    // Where later starts reach this instance.
    struct Listening
    {
        bool runtime = false;
        bool named = false;
        // Why not in the runtime folder.
        QString why;
    };

    // Each until `deadline`, or while the instance they meet quits until
    // `quitDeadline`.
    Claim claimUserName(const QDeadlineTimer &deadline, const QDeadlineTimer &quitDeadline,
                        const QByteArray &request);
    Claim claimRuntimeLock(const QDeadlineTimer &deadline, const QDeadlineTimer &quitDeadline,
                           const QByteArray &request);
    void release();
    Listening listen();
    // On the listening thread: later starts heard at the listening socket
    // `fd` (bound at `file`, where it is a path), taken from there, and
    // the request read on each connection.
    void listenAt(int fd, const QString &file);
    void openDoors();
    void take(int listening);
    void hear(int connection);
    // Of those heard at once, one has sent nothing yet; the one heard
    // longest of them ends, giving its place to one that waits.
    [[nodiscard]] bool hasIdle() const;
    void giveWay();

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Platform
