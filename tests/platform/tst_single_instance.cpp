// One instance per user and data folder over two locks, the user's name for
// the data folder and local sockets: a later start hands its options over
// and ends, whatever runtime folder it was given and where the data folder's
// lock cannot be had, once the running one answers that it took them; only a
// request of the same user is heard, and a line that is none is answered so;
// an earlier version's instance in the runtime folder is found; a lock no
// live instance holds is taken over, one a live process holds is not, and a
// holder that takes no request, or that listens nowhere, is told apart; an
// instance whose program quits takes no later start, which waits for its
// end and runs itself.

#include "common/HeldInChild.h"
#include "common/IdleFlood.h"
#include "common/LockHolder.h"
#include "common/LogCapture.h"
#include "common/SocketFile.h"
#include "common/SquattedName.h"
#include "platform/LocalSingleInstance.h"
#include "platform/LocalSocketAddress.h"
#include "platform/LockFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
using Claim = Platform::ISingleInstance::Claim;

namespace {

using TestSupport::endChild;
using TestSupport::holdInChild;
using TestSupport::holdNameAsStranger;
using TestSupport::Squat;

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void laterStartHandsItsOptionsOver();
    void refusedRequestIsNoHandOver();
    void onlyARequestIsHeard_data();
    void onlyARequestIsHeard();
    void oneInstancePerDataFolderWhateverTheRuntimeFolder();
    void oneInstanceWhereTheDataFolderLockCannotBeHad_data();
    void oneInstanceWhereTheDataFolderLockCannotBeHad();
    void dataFolderThroughALinkIsOne_data();
    void dataFolderThroughALinkIsOne();
    void nameOfAnotherUsersKeepsNoCopyOut_data();
    void nameOfAnotherUsersKeepsNoCopyOut();
    void holderThatTakesNoRequestIsTold_data();
    void holderThatTakesNoRequestIsTold();
    void earlierVersionInTheRuntimeFolderIsFound_data();
    void earlierVersionInTheRuntimeFolderIsFound();
    void leftLockIsTakenOver_data();
    void leftLockIsTakenOver();
    void strayAtALockIsPutAside_data();
    void strayAtALockIsPutAside();
    void strayAtTheSocketIsPutAside_data();
    void strayAtTheSocketIsPutAside();
    void connectionsLeaveTheSocketListening_data();
    void connectionsLeaveTheSocketListening();
    void laterStartsServedBesideAFloodOfIdleConnections();
    void socketNameFitsItsAddress_data();
    void socketNameFitsItsAddress();
    void otherUsersSocketIsNotHandedTo();
    void deadInstanceIsTakenOver();
    void otherUserIsRefused();
    void laterStartWaitsForAQuittingCopy_data();
    void laterStartWaitsForAQuittingCopy();
    void copyThatQuitsPastTheWaitIsSaid_data();
    void copyThatQuitsPastTheWaitIsSaid();
    void copyEndingAfterItsInstallationTakesNoStart();
    void laterStartWaitsForACopyEndingAfterItsInstallation();

private:
    QString folder(const QString &name) const
    {
        const QString path = m_folder->filePath(name);
        QDir().mkpath(path);
        ::chmod(QFile::encodeName(path).constData(), 0700);
        return path;
    }

    std::optional<QTemporaryDir> m_folder;
};

void TestSingleInstance::init()
{
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
}

void TestSingleInstance::laterStartHandsItsOptionsOver()
{
    const QString data = folder(QStringLiteral("data"));
    const QString run = folder(QStringLiteral("run"));
    Platform::LocalSingleInstance first(data, run, QStringLiteral("handover"));
    const QStringList emulated = {QStringLiteral("kestrel"), QStringLiteral("falcon-arc")};
    first.setEmulated(emulated);
    QCOMPARE(first.claim(1000ms, {}), Claim::Primary);
    QVERIFY(first.isPrimary());
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);

    Platform::LocalSingleInstance second(data, run, QStringLiteral("handover"));
    QCOMPARE(second.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(!second.isPrimary());
    QVERIFY(started.wait(5000));
    QCOMPARE(started.takeFirst().at(0).toStringList(), QStringList());

    Platform::LocalSingleInstance third(data, run, QStringLiteral("handover"));
    const QStringList options = {QStringLiteral("--minimize"), QStringLiteral("a word with blanks\nand a line")};
    QCOMPARE(third.claim(1000ms, options), Claim::HandedOver);
    QVERIFY(started.wait(5000));
    QCOMPARE(started.takeFirst().at(0).toStringList(), options);
    QCOMPARE(third.runningEmulated(), std::nullopt);
    // One given --emulate is told what the running one emulates.
    Platform::LocalSingleInstance fourth(data, run, QStringLiteral("handover"));
    const QStringList emulating = {QStringLiteral("--emulate"), QStringLiteral("kestrel,falcon-arc")};
    QCOMPARE(fourth.claim(1000ms, emulating), Claim::HandedOver);
    QVERIFY(started.wait(5000));
    QCOMPARE(started.takeFirst().at(0).toStringList(), emulating);
    QCOMPARE(fourth.runningEmulated(), std::optional<QStringList>(emulated));
    // Another name is another program.
    Platform::LocalSingleInstance other(data, run, QStringLiteral("other"));
    QCOMPARE(other.claim(1000ms, {}), Claim::Primary);
}

// An empty option makes a line the instance refuses: the later start is
// not handed over, as it would be if the refusal were taken for the way an
// earlier version takes a request.
void TestSingleInstance::refusedRequestIsNoHandOver()
{
    const QStringList options{QStringLiteral("--minimize"), QString()};
    const QString data = folder(QStringLiteral("data"));
    const QString run = folder(QStringLiteral("run"));
    Platform::LocalSingleInstance first(data, run, QStringLiteral("Tavrin"));
    QCOMPARE(first.claim(1000ms, {}), Claim::Primary);
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);

    QTest::ignoreMessage(QtWarningMsg, "Ignored a start request that is not one");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not take this start's request$")));
    Platform::LocalSingleInstance later(data, folder(QStringLiteral("run-2")), QStringLiteral("Tavrin"));
    QCOMPARE(later.claim(1000ms, options), Claim::Unanswered);
    QVERIFY(!later.isPrimary());
    // What it does take still reaches it.
    Platform::LocalSingleInstance next(data, run, QStringLiteral("Tavrin"));
    QCOMPARE(next.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
    QCOMPARE(started.size(), 1);
}

// What the instance answers: that it took a request, or that it refused a
// line, a longer one too, so that the later start that sent it does not take
// the end of the connection for the way an earlier version takes a request;
// to what is no line yet, nothing, until the client goes.
void TestSingleInstance::onlyARequestIsHeard_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("heard");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("answer");

    const QByteArray handshake = Platform::LocalSingleInstance::handshake;
    const QByteArray taken = Platform::LocalSingleInstance::reply;
    const QByteArray refused = Platform::LocalSingleInstance::refusal;
    QTest::newRow("handshake") << handshake << true << QStringList() << taken;
    QTest::newRow("handshake in two writes") << QByteArray("split") << true << QStringList() << taken;
    QTest::newRow("options") << QByteArray("start 1 --minimize %2D%2Dx\n") << true
                             << QStringList{"--minimize", "--x"} << taken;
    QTest::newRow("another line") << QByteArray("hello\n") << false << QStringList() << refused;
    QTest::newRow("handshake without its end") << handshake.chopped(1) << false << QStringList() << QByteArray();
    QTest::newRow("handshake and more") << handshake + "show-windows 1\n" << true << QStringList() << taken;
    QTest::newRow("a later version's") << QByteArray("start 2 --minimize\n") << false << QStringList() << refused;
    QTest::newRow("no option after start") << QByteArray("start 1 \n") << false << QStringList() << refused;
    QTest::newRow("not UTF-8") << QByteArray("start 1 %FF\n") << false << QStringList() << refused;
    const QByteArray longest = "start 1 " + QByteArray(Platform::LocalSingleInstance::maxRequest - 9, 'x') + '\n';
    QTest::newRow("the longest") << longest << true << QStringList{QString(longest.size() - 9, u'x')} << taken;
    QTest::newRow("longer than the longest") << QByteArray("start 1 " + QByteArray(4096, 'x') + '\n') << false
                                             << QStringList() << refused;
    QTest::newRow("nothing") << QByteArray() << false << QStringList() << QByteArray();
}

void TestSingleInstance::onlyARequestIsHeard()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, heard);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, answer);

    const QString run = folder(QStringLiteral("run"));
    Platform::LocalSingleInstance first(run, run, QStringLiteral("requests"));
    QCOMPARE(first.claim(1000ms, {}), Claim::Primary);
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);

    QLocalSocket client;
    client.connectToServer(first.socketPath());
    QVERIFY(client.waitForConnected(5000));
    if (sent == "split") {
        const QByteArray &handshake = Platform::LocalSingleInstance::handshake;
        client.write(handshake.left(4));
        QVERIFY(client.waitForBytesWritten(5000));
        client.write(handshake.mid(4));
    } else {
        client.write(sent);
    }
    client.flush();
    // The connection ends after one request's worth, or when the client goes.
    if (answer.isEmpty())
        client.disconnectFromServer();
    // Answered before the connection ends, once.
    QByteArray answered;
    QTRY_VERIFY_WITH_TIMEOUT((answered += client.readAll(), client.state() == QLocalSocket::UnconnectedState), 5000);
    answered += client.readAll();
    QCOMPARE(answered, answer);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), heard ? 1 : 0, 5000);
    if (heard)
        QCOMPARE(started.at(0).at(0).toStringList(), options);
}

// Two starts on one data folder given two runtime folders (one with
// XDG_RUNTIME_DIR, one without; one sent to the second fallback by another
// user's folder at the first): the second finds the first through the data
// folder's lock. Another data folder runs on its own.
void TestSingleInstance::oneInstancePerDataFolderWhateverTheRuntimeFolder()
{
    const QString data = folder(QStringLiteral("data"));
    Platform::LocalSingleInstance first(data, folder(QStringLiteral("run-a")), QStringLiteral("Tavrin"));
    QCOMPARE(first.claim(1000ms, {}), Claim::Primary);
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);

    Platform::LocalSingleInstance second(data, folder(QStringLiteral("run-b")), QStringLiteral("Tavrin"));
    QCOMPARE(second.claim(1000ms, {QStringLiteral("--minimize")}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
    QCOMPARE(started.at(0).at(0).toStringList(), QStringList{QStringLiteral("--minimize")});
    QVERIFY(!QFile::exists(second.lockPath()));

    Platform::LocalSingleInstance elsewhere(folder(QStringLiteral("data-2")), folder(QStringLiteral("run-b")),
                                            QStringLiteral("Tavrin"));
    QCOMPARE(elsewhere.claim(1000ms, {}), Claim::Primary);

    // One that found no runtime folder is reached at the user's name.
    const QString lone = folder(QStringLiteral("data-3"));
    Platform::LocalSingleInstance alone(lone, QString(), QStringLiteral("Tavrin"));
    QCOMPARE(alone.claim(1000ms, {}), Claim::Primary);
    QSignalSpy heard(&alone, &Platform::ISingleInstance::instanceStarted);
    Platform::LocalSingleInstance later(lone, folder(QStringLiteral("run-c")), QStringLiteral("Tavrin"));
    QCOMPARE(later.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(heard.wait(5000));
}

// The data folder's lock cannot be had: a folder of the user's stands at
// its place, or the data folder is refused (another user's folder on the
// way). A start given one runtime folder and one given another still never
// run side by side: the user's name for the data folder keeps the second
// out, and hands it over.
void TestSingleInstance::oneInstanceWhereTheDataFolderLockCannotBeHad_data()
{
    QTest::addColumn<bool>("refused"); // the data folder, else a folder at the lock's place
    QTest::newRow("a folder of the user's at the lock's place") << false;
    QTest::newRow("the data folder below another user's") << true;
}

void TestSingleInstance::oneInstanceWhereTheDataFolderLockCannotBeHad()
{
    QFETCH(bool, refused);
    QString data = folder(QStringLiteral("data"));
    if (refused) {
        if (::geteuid() != 0)
            QSKIP("Needs root to give a folder to another user");
        QCOMPARE(::chown(QFile::encodeName(data).constData(), 65534, 65534), 0);
        data += QStringLiteral("/Tavrin");
    } else {
        QVERIFY(QDir().mkpath(QDir(data).filePath(QStringLiteral("Tavrin-instance.lock/kept"))));
    }
    Platform::LocalSingleInstance first(data, folder(QStringLiteral("run-a")), QStringLiteral("Tavrin"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot hold the instance lock ")));
    QCOMPARE(first.claim(1000ms, {}), Claim::Primary);
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);

    Platform::LocalSingleInstance second(data, folder(QStringLiteral("run-b")), QStringLiteral("Tavrin"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot hold the instance lock ")));
    QCOMPARE(second.claim(1000ms, {QStringLiteral("--minimize")}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
    QCOMPARE(started.at(0).at(0).toStringList(), QStringList{QStringLiteral("--minimize")});
    QVERIFY(!QFile::exists(second.lockPath()));
}

// The data folder's lock cannot be had, and a later start names the same
// data folder another way (XDG_DATA_HOME through a link, a home below a
// linked /home) and is given another runtime folder: it meets the first at
// the one name of that folder and hands itself over.
void TestSingleInstance::dataFolderThroughALinkIsOne_data()
{
    QTest::addColumn<QString>("linked"); // what the link leads to, below the test's folder
    QTest::addColumn<QString>("through"); // the data folder through it
    QTest::newRow("a link to the data folder") << "home/data" << "link";
    QTest::newRow("a link to a folder above it") << "home" << "link/data";
}

void TestSingleInstance::dataFolderThroughALinkIsOne()
{
    QFETCH(QString, linked);
    QFETCH(QString, through);
    const QString data = folder(QStringLiteral("home/data"));
    QVERIFY(QDir().mkpath(QDir(data).filePath(QStringLiteral("Tavrin-instance.lock/kept"))));
    QVERIFY(QFile::link(m_folder->filePath(linked), m_folder->filePath(QStringLiteral("link"))));
    const QRegularExpression noInstanceLock(QStringLiteral("^Cannot hold the instance lock "));
    Platform::LocalSingleInstance first(data, folder(QStringLiteral("run-a")), QStringLiteral("Tavrin"));
    QTest::ignoreMessage(QtWarningMsg, noInstanceLock);
    QCOMPARE(first.claim(1000ms, {}), Claim::Primary);
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);

    Platform::LocalSingleInstance second(m_folder->filePath(through), folder(QStringLiteral("run-b")),
                                         QStringLiteral("Tavrin"));
    QTest::ignoreMessage(QtWarningMsg, noInstanceLock);
    QCOMPARE(second.claim(1000ms, {QStringLiteral("--minimize")}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
    QCOMPARE(started.at(0).at(0).toStringList(), QStringList{QStringLiteral("--minimize")});
}

// Another user holds the user's name for the data folder, listening there,
// bound without listening, or with a queue kept full: a start that has the
// data folder's lock runs all the same, says so, and is found there; one
// that cannot have that lock runs on the lock in its private runtime
// folder, says so, and is found there; one that has no lock at all
// refuses, naming each. Only a copy of the user's that answers at the name
// keeps a start out.
void TestSingleInstance::nameOfAnotherUsersKeepsNoCopyOut_data()
{
    QTest::addColumn<int>("squat");
    QTest::addColumn<QString>("why");
    QTest::newRow("listening") << int(Squat::Listening) << "another user holds it";
    QTest::newRow("bound, not listening") << int(Squat::Bound) << "something holds it that does not listen";
    QTest::newRow("queue full") << int(Squat::QueueFull) << "something holds it that takes no connection";
}

void TestSingleInstance::nameOfAnotherUsersKeepsNoCopyOut()
{
    QFETCH(int, squat);
    QFETCH(QString, why);
    if (::geteuid() != 0 && Squat(squat) == Squat::Listening)
        QSKIP("Needs root to bind a name as another user");
    const QString data = folder(QStringLiteral("data"));
    Platform::LocalSingleInstance start(data, folder(QStringLiteral("run")), QStringLiteral("Tavrin"));
    QVERIFY(start.userSocket().startsWith(u'@'));
    const pid_t squatter = holdNameAsStranger(start.userSocket(), Squat(squat));
    QVERIFY(squatter > 0);
    const auto ended = qScopeGuard([squatter] { endChild(squatter); });

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^The name @.* is held by another - %1 - so this instance "
                                                           "runs on the data folder's lock alone")
                                                .arg(QRegularExpression::escape(why))));
    QCOMPARE(start.claim(1000ms, {}), Claim::Primary);
    QSignalSpy started(&start, &Platform::ISingleInstance::instanceStarted);
    Platform::LocalSingleInstance later(data, folder(QStringLiteral("run-2")), QStringLiteral("Tavrin"));
    QCOMPARE(later.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(started.wait(5000));

    const QString blocked = folder(QStringLiteral("blocked"));
    QVERIFY(QDir().mkpath(QDir(blocked).filePath(QStringLiteral("Tavrin-instance.lock"))));
    const QString run = folder(QStringLiteral("run-3"));
    Platform::LocalSingleInstance alone(blocked, run, QStringLiteral("Tavrin"));
    const pid_t other = holdNameAsStranger(alone.userSocket(), Squat(squat));
    QVERIFY(other > 0);
    const auto otherEnded = qScopeGuard([other] { endChild(other); });
    const QRegularExpression noInstanceLock(QStringLiteral("^Cannot hold the instance lock "));
    QTest::ignoreMessage(QtWarningMsg, noInstanceLock);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^The name %1 is held by another - %2 - so this instance "
                                                           "runs on the runtime folder's lock alone")
                                                .arg(QRegularExpression::escape(alone.userSocket()),
                                                     QRegularExpression::escape(why))));
    QCOMPARE(alone.claim(1000ms, {}), Claim::Primary);
    QSignalSpy heard(&alone, &Platform::ISingleInstance::instanceStarted);
    Platform::LocalSingleInstance next(blocked, run, QStringLiteral("Tavrin"));
    QTest::ignoreMessage(QtWarningMsg, noInstanceLock);
    QCOMPARE(next.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(heard.wait(5000));

    // Below a file: no runtime folder's lock either.
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("plain")), {}));
    Platform::LocalSingleInstance refused(blocked, m_folder->filePath(QStringLiteral("plain/run")),
                                          QStringLiteral("Tavrin"));
    QTest::ignoreMessage(QtWarningMsg, noInstanceLock);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot lock ")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot hold the name @")));
    QCOMPARE(refused.claim(1000ms, {}), Claim::NoPlace);
    QCOMPARE(refused.refusals().size(), 3);
    QCOMPARE(refused.refusals().at(1), refused.userSocket() + QStringLiteral(": ") + why);
}

// A holder of either lock that takes no request (one that listens and never
// reads, as a stopped copy; one that closes the connection unread; one that
// answers something else) leaves a later start unanswered, never handed
// over; one that listens nowhere, or not where its lock says, is told as
// unreachable.
void TestSingleInstance::holderThatTakesNoRequestIsTold_data()
{
    using Connections = TestSupport::LockHolder::Connections;
    QTest::addColumn<bool>("runtime"); // it holds the runtime folder's lock, else the data folder's
    QTest::addColumn<bool>("listens");
    QTest::addColumn<bool>("named");   // it names its socket in its lock, else none
    QTest::addColumn<int>("connections");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("unanswered"); // else unreachable
    const QByteArray taken = Platform::LocalSingleInstance::reply;
    for (const bool runtime : {false, true}) {
        const char *at = runtime ? "runtime lock: " : "data lock: ";
        QTest::addRow("%sa listener that never reads", at)
            << runtime << true << true << int(Connections::NeverRead) << QByteArray() << true;
        QTest::addRow("%sa listener that closes unread", at)
            << runtime << true << true << int(Connections::ClosedUnread) << QByteArray() << true;
        QTest::addRow("%sa listener that answers otherwise", at)
            << runtime << true << true << int(Connections::AnsweredOtherwise) << QByteArray("hello\n") << true;
        // Closed after a part of the answer: not how an earlier version
        // takes a request, which answers nothing.
        QTest::addRow("%sa listener that closes within its answer's line", at)
            << runtime << true << true << int(Connections::AnsweredOtherwise) << taken.chopped(1) << true;
        QTest::addRow("%sa listener that closes after its answer's first byte", at)
            << runtime << true << true << int(Connections::AnsweredOtherwise) << taken.left(1) << true;
    }
    QTest::newRow("data lock: listens nowhere") << false << false << false << 0 << QByteArray() << false;
    QTest::newRow("data lock: nothing listens where it says") << false << false << true << 0 << QByteArray() << false;
}

void TestSingleInstance::holderThatTakesNoRequestIsTold()
{
    QFETCH(bool, runtime);
    QFETCH(bool, listens);
    QFETCH(bool, named);
    QFETCH(int, connections);
    QFETCH(QByteArray, answer);
    QFETCH(bool, unanswered);
    const QString run = folder(QStringLiteral("run"));
    // Only an instance that quits has it wait longer than its time-out.
    constexpr auto quitWait = 60s;
    Platform::LocalSingleInstance later(folder(QStringLiteral("data")), run, QStringLiteral("Tavrin"), quitWait);
    // Elsewhere than the later start's own runtime folder, where it would
    // put aside a socket file it found at its place.
    const QString socket = runtime ? later.socketPath() : folder(QStringLiteral("elsewhere")) + QStringLiteral("/Tavrin.socket");
    TestSupport::LockHolder holder;
    holder.lock = QFile::encodeName(runtime ? later.lockPath() : later.dataLockPath());
    holder.named = named ? QFile::encodeName(socket) : QByteArray();
    holder.socket = listens ? QFile::encodeName(socket) : QByteArray();
    holder.connections = TestSupport::LockHolder::Connections(connections);
    holder.answer = answer;
    const pid_t held = holder.start();
    QVERIFY(held > 0);
    const auto ended = qScopeGuard([held] { TestSupport::LockHolder::end(held); });
    if (unanswered)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not take this start's request$")));
    QElapsedTimer taken;
    taken.start();
    QCOMPARE(later.claim(500ms, {}), unanswered ? Claim::Unanswered : Claim::Unreachable);
    QVERIFY(!later.isPrimary());
    QVERIFY2(std::chrono::milliseconds(taken.elapsed()) < quitWait / 2, qPrintable(QString::number(taken.elapsed())));
}

// An earlier version holds the runtime folder's lock and listens beside it,
// showing its windows for the handshake alone.
void TestSingleInstance::earlierVersionInTheRuntimeFolderIsFound_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("a plain start: shown") << QStringList() << Platform::LocalSingleInstance::handshake;
    QTest::newRow("--minimize: a line it ignores") << QStringList{QStringLiteral("--minimize")}
                                                   << QByteArray("start 1 --minimize\n");
    QTest::newRow("--emulate: a line it ignores") << QStringList{QStringLiteral("--emulate"), QStringLiteral("a,b")}
                                                  << QByteArray("start 1 --emulate a%2Cb\n");
}

void TestSingleInstance::earlierVersionInTheRuntimeFolderIsFound()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, received);
    const QString run = folder(QStringLiteral("run"));
    QLockFile earlierLock(QDir(run).filePath(QStringLiteral("Tavrin.lock")));
    QVERIFY(earlierLock.tryLock(0));
    // It reads what came, up to a line, closes the connection and answers
    // nothing.
    const QByteArray socketPath = QFile::encodeName(QDir(run).filePath(QStringLiteral("Tavrin.socket")));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ::strncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path) - 1);
    QVERIFY(::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0);
    QVERIFY(::listen(listening, 4) == 0);
    const auto earlier = [listening](QByteArray &got) {
        const int connection = ::accept(listening, nullptr, nullptr);
        char byte = 0;
        while (connection >= 0 && !got.endsWith('\n') && ::read(connection, &byte, 1) == 1)
            got += byte;
        ::close(connection);
    };
    QByteArray got;
    std::thread first(earlier, std::ref(got));
    Platform::LocalSingleInstance start(folder(QStringLiteral("data")), run, QStringLiteral("Tavrin"));
    QCOMPARE(start.claim(1000ms, options), Claim::HandedOver);
    first.join();
    QCOMPARE(got, received);
    QCOMPARE(start.runningEmulated(), std::nullopt);
    // It let go of the data folder's lock: the next start meets the earlier one too.
    QByteArray again;
    std::thread second(earlier, std::ref(again));
    Platform::LocalSingleInstance next(folder(QStringLiteral("data")), run, QStringLiteral("Tavrin"));
    QCOMPARE(next.claim(1000ms, {}), Claim::HandedOver);
    second.join();
    ::close(listening);
    QCOMPARE(again, Platform::LocalSingleInstance::handshake);
}

// The runtime folder's lock as a kill, a power loss or another program left
// it: taken over where no open file holds it, whatever it names; a live
// holder that listens nowhere is told as unreachable.
void TestSingleInstance::leftLockIsTakenOver_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("taken");
    QTest::newRow("empty") << "empty" << true;
    QTest::newRow("not a lock's content") << "garbage" << true;
    QTest::newRow("made unreadable") << "unreadable" << true;
    QTest::newRow("a process that has gone") << "dead" << true;
    QTest::newRow("a live process of another program") << "other program" << true;
    QTest::newRow("another user's live process") << "other user" << true;
    QTest::newRow("empty, held by a live process") << "held empty" << false;
    QTest::newRow("a live instance that listens nowhere") << "held" << false;
}

void TestSingleInstance::leftLockIsTakenOver()
{
    QFETCH(QString, left);
    QFETCH(bool, taken);
    const QString run = folder(QStringLiteral("run"));
    const QString lockPath = QDir(run).filePath(QStringLiteral("Tavrin.lock"));
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    pid_t child = -1;
    if (left == u"empty") {
        QVERIFY(writeFile(lockPath, {}));
    } else if (left == u"garbage") {
        QVERIFY(writeFile(lockPath, "\x01\x02 not a number\n"));
    } else if (left == u"unreadable") {
        QVERIFY(writeFile(lockPath, "\x01\x02"));
        QVERIFY(::chmod(QFile::encodeName(lockPath).constData(), 0) == 0);
    } else if (left == u"dead") {
        const pid_t gone = ::fork();
        if (gone == 0)
            ::_exit(0);
        QCOMPARE(::waitpid(gone, nullptr, 0), gone);
        QVERIFY(writeFile(lockPath, QByteArray::number(gone) + "\nTavrin\n" + host + "\n"));
    } else if (left == u"other program") {
        // This test's own process, which is not the program the lock names.
        QVERIFY(writeFile(lockPath, QByteArray::number(::getpid()) + "\nTavrin\n" + host + "\n"));
    } else if (left == u"other user") {
        if (::geteuid() != 0)
            QSKIP("Needs root to run a process as another user");
        child = holdInChild([] { return ::setgid(65534) == 0 && ::setuid(65534) == 0; });
        QVERIFY(child > 0);
        QVERIFY(writeFile(lockPath, QByteArray::number(child) + "\ntst_single_instance\n" + host + "\n"));
    } else if (left == u"held empty") {
        const QByteArray path = QFile::encodeName(lockPath);
        child = holdInChild([&path] {
            const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
            return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        });
        QVERIFY(child > 0);
    } else if (left == u"held") {
        child = holdInChild([&lockPath] {
            auto *lock = new QLockFile(lockPath);
            return lock->tryLock(0);
        });
        QVERIFY(child > 0);
    }

    // Ended however the row ends: a holder left alive would hold its lock,
    // and whatever it inherited, past the test.
    const auto childEnded = qScopeGuard([&child] {
        if (child > 0)
            endChild(std::exchange(child, -1));
    });
    Platform::LocalSingleInstance start(folder(QStringLiteral("data")), run, QStringLiteral("Tavrin"));
    QCOMPARE(start.claim(200ms, {}), taken ? Claim::Primary : Claim::Unreachable);
    if (child > 0)
        endChild(std::exchange(child, -1));
    if (!taken)
        return;
    // Its own lock now, which a later start meets.
    QSignalSpy started(&start, &Platform::ISingleInstance::instanceStarted);
    Platform::LocalSingleInstance later(folder(QStringLiteral("data-2")), run, QStringLiteral("Tavrin"));
    QCOMPARE(later.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
}

// What lies at either lock's place that is not this user's own file (left
// while the folder stood open, or the user's own FIFO, socket or link) is
// put aside unopened, and the lock made there holds a later start out:
// the data folder's whatever runtime folder that start has, the runtime
// folder's whatever its data folder.
void TestSingleInstance::strayAtALockIsPutAside_data()
{
    QTest::addColumn<bool>("runtime"); // at the runtime folder's lock, else the data folder's
    QTest::addColumn<QString>("thing");
    for (const bool runtime : {false, true}) {
        const char *at = runtime ? "runtime lock: " : "data lock: ";
        QTest::addRow("%sanother user's file", at) << runtime << "stranger's";
        QTest::addRow("%sanother user's link to a file of ours", at) << runtime << "stranger's link";
        QTest::addRow("%sa link to a file of ours", at) << runtime << "link";
        QTest::addRow("%sa link to /dev/zero", at) << runtime << "zero";
        QTest::addRow("%sa FIFO", at) << runtime << "fifo";
        QTest::addRow("%sa socket", at) << runtime << "socket";
    }
}

void TestSingleInstance::strayAtALockIsPutAside()
{
    QFETCH(bool, runtime);
    QFETCH(QString, thing);
    if (thing.startsWith(u"stranger's") && ::geteuid() != 0)
        QSKIP("Needs root to give a file to another user");
    const QString data = folder(QStringLiteral("data"));
    const QString run = folder(QStringLiteral("run"));
    const QString ours = m_folder->filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(ours, QByteArray::number(::getpid()) + "\ntst_single_instance\n"));
    Platform::LocalSingleInstance start(data, run, QStringLiteral("Tavrin"));
    const QString path = runtime ? start.lockPath() : start.dataLockPath();
    const QByteArray place = QFile::encodeName(path);
    if (thing == u"stranger's") {
        QVERIFY(writeFile(path, "theirs\n"));
    } else if (thing == u"zero") {
        QCOMPARE(::symlink("/dev/zero", place.constData()), 0);
    } else if (thing.endsWith(u"link")) {
        QVERIFY(QFile::link(ours, path));
    } else if (thing == u"fifo") {
        QCOMPARE(::mkfifo(place.constData(), 0600), 0);
    } else {
        QVERIFY(TestSupport::leaveSocketFile(place));
    }
    if (thing.startsWith(u"stranger's"))
        QCOMPARE(::lchown(place.constData(), 65534, 65534), 0);
    struct stat before {};
    QVERIFY(::lstat(place.constData(), &before) == 0);

    QCOMPARE(start.claim(1000ms, {}), Claim::Primary);
    struct stat aside {};
    QCOMPARE(::lstat(QFile::encodeName(path + QStringLiteral(".refused")).constData(), &aside), 0);
    QCOMPARE(aside.st_ino, before.st_ino);
    struct stat made {};
    QCOMPARE(::lstat(place.constData(), &made), 0);
    QVERIFY(S_ISREG(made.st_mode) && made.st_uid == ::geteuid());
    QFile notes(ours);
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray::number(::getpid()) + "\ntst_single_instance\n");

    QSignalSpy started(&start, &Platform::ISingleInstance::instanceStarted);
    Platform::LocalSingleInstance later(runtime ? folder(QStringLiteral("data-2")) : data,
                                        runtime ? run : folder(QStringLiteral("run-2")), QStringLiteral("Tavrin"));
    QCOMPARE(later.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
}

// What lies at the runtime folder's socket place and is no socket of the
// user's (another user's folder, left while an earlier version kept the
// folder open, their file, the user's own file, link or FIFO) is put aside
// unopened, never replaced, and said, and the instance listens there; the
// user's own folder there is left as it is, and the instance is reached at
// the name alone.
void TestSingleInstance::strayAtTheSocketIsPutAside_data()
{
    QTest::addColumn<QString>("thing");
    QTest::addColumn<bool>("aside");
    QTest::newRow("another user's folder") << "stranger's folder" << true;
    QTest::newRow("another user's file") << "stranger's file" << true;
    QTest::newRow("the user's own file") << "file" << true;
    QTest::newRow("a link to a file of the user's") << "link" << true;
    QTest::newRow("a FIFO") << "fifo" << true;
    QTest::newRow("the user's own folder") << "folder" << false;
}

void TestSingleInstance::strayAtTheSocketIsPutAside()
{
    QFETCH(QString, thing);
    QFETCH(bool, aside);
    if (thing.startsWith(u"stranger's") && ::geteuid() != 0)
        QSKIP("Needs root to give a file to another user");
    const QString run = folder(QStringLiteral("run"));
    const QString data = folder(QStringLiteral("data"));
    Platform::LocalSingleInstance start(data, run, QStringLiteral("Tavrin"));
    const QString path = start.socketPath();
    const QByteArray place = QFile::encodeName(path);
    const QString ours = m_folder->filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(ours, "the user's\n"));
    if (thing.endsWith(u"folder")) {
        QVERIFY(QDir().mkpath(path));
        QVERIFY(writeFile(path + QStringLiteral("/kept"), "kept\n"));
        if (thing.startsWith(u"stranger's"))
            QCOMPARE(::chown(QFile::encodeName(path + QStringLiteral("/kept")).constData(), 65534, 65534), 0);
    } else if (thing.endsWith(u"file")) {
        QVERIFY(writeFile(path, "kept\n"));
    } else if (thing == u"link") {
        QVERIFY(QFile::link(ours, path));
    } else {
        QCOMPARE(::mkfifo(place.constData(), 0600), 0);
    }
    if (thing.startsWith(u"stranger's"))
        QCOMPARE(::lchown(place.constData(), 65534, 65534), 0);
    struct stat before {};
    QVERIFY(::lstat(place.constData(), &before) == 0);

    const LogCapture log({QStringLiteral("common.own_files"), QStringLiteral("platform.single_instance")});
    QCOMPARE(start.claim(1000ms, {}), Claim::Primary);
    const QString keptAs = aside ? path + QStringLiteral(".refused") : path;
    struct stat kept {};
    QCOMPARE(::lstat(QFile::encodeName(keptAs).constData(), &kept), 0);
    QCOMPARE(kept.st_ino, before.st_ino);
    if (thing.endsWith(u"folder") || thing.endsWith(u"file")) {
        QFile contents(keptAs + (thing.endsWith(u"folder") ? QStringLiteral("/kept") : QString()));
        QVERIFY(contents.open(QIODevice::ReadOnly));
        QCOMPARE(contents.readAll(), QByteArray("kept\n"));
    }
    QFile notes(ours);
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("the user's\n"));
    const QString said = aside ? QStringLiteral("common.own_files: Put aside %1, ").arg(path)
                               : QStringLiteral("Later starts reach this instance at %1 alone: %2")
                                     .arg(start.userSocket(), path);
    QVERIFY2(log.lines().join(u'\n').contains(said), qPrintable(log.lines().join(u'\n')));

    // Found there by a start on another data folder, or at the name.
    QSignalSpy started(&start, &Platform::ISingleInstance::instanceStarted);
    Platform::LocalSingleInstance later(aside ? folder(QStringLiteral("data-2")) : data, run, QStringLiteral("Tavrin"));
    QCOMPARE(later.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
}

// Connections that send nothing, more than the process has descriptors
// for, or descriptors all taken elsewhere in the process while a later
// start connects: the socket stays, listening, each connection is answered
// or refused within the bound of a request, and a later start is handed
// over once they have gone.
void TestSingleInstance::connectionsLeaveTheSocketListening_data()
{
    QTest::addColumn<bool>("taken"); // the descriptors taken elsewhere, else idle connections
    QTest::newRow("idle connections past the descriptor limit") << false;
    QTest::newRow("every descriptor taken elsewhere") << true;
}

void TestSingleInstance::connectionsLeaveTheSocketListening()
{
    QFETCH(bool, taken);
    const QString run = folder(QStringLiteral("run"));
    Platform::LocalSingleInstance first(folder(QStringLiteral("data")), run, QStringLiteral("Tavrin"));
    QCOMPARE(first.claim(1000ms, {}), Claim::Primary);
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);
    const QByteArray socket = QFile::encodeName(first.socketPath());
    const QString data2 = folder(QStringLiteral("data-2"));

    // Room for a few dozen descriptors more than this process holds.
    rlimit was {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &was), 0);
    constexpr int kRoom = 48;
    rlimit lowered = was;
    lowered.rlim_cur = rlim_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot).size() + kRoom);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> held;
    const auto restored = qScopeGuard([&] {
        for (const int fd : held)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &was);
    });
    const LogCapture log("platform.single_instance");
    if (taken) {
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            held.push_back(fd);
    }
    // A child of this user's, its limit raised again: idle connections, or
    // a later start's request; once each has ended (an idle one refused,
    // the request answered), it ends with 0.
    const QByteArray handshake = Platform::LocalSingleInstance::handshake;
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Ended by its alarm where a connection is kept open.
        ::alarm(20);
        for (const int fd : held)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &was);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socket.constData(), size_t(socket.size()));
        std::vector<int> connections;
        for (int i = 0; i < (taken ? 1 : 2 * kRoom); ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0)
                ::_exit(1);
            if (taken && ::write(fd, handshake.constData(), size_t(handshake.size())) != handshake.size())
                ::_exit(2);
            connections.push_back(fd);
        }
        for (const int fd : connections) {
            pollfd ended{fd, POLLIN, 0};
            if (::poll(&ended, 1, -1) != 1)
                ::_exit(3);
        }
        ::_exit(0);
    }
    int status = -1;
    auto reaped = qScopeGuard([child] { endChild(child); });
    if (taken) {
        QVERIFY(QTest::qWaitFor(
            [&log] {
                return log.lines().join(u'\n').contains(QStringLiteral("Cannot take a later start's connection now"));
            },
            20000));
        QVERIFY(QFile::exists(first.socketPath()));
        for (const int fd : std::exchange(held, {}))
            ::close(fd);
        QVERIFY(started.wait(20000));
    }
    QVERIFY(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 30000));
    reaped.dismiss();
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, qPrintable(QString::number(status)));
    QVERIFY(QFile::exists(first.socketPath()));
    Platform::LocalSingleInstance later(data2, run, QStringLiteral("Tavrin"));
    QCOMPARE(later.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
}

// A thousand idle connections of the user's own held open at the socket,
// each made again as soon as it is closed: every later start is still
// handed over within its time-out, as idle ones give way to it.
void TestSingleInstance::laterStartsServedBesideAFloodOfIdleConnections()
{
    constexpr int kFlood = 1000;
    rlimit limit {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < rlim_t(kFlood + 64))
        QSKIP("Too few descriptors allowed for the flood");
    const QString data = folder(QStringLiteral("data"));
    const QString run = folder(QStringLiteral("run"));
    Platform::LocalSingleInstance first(data, run, QStringLiteral("Tavrin"));
    QCOMPARE(first.claim(1000ms, {}), Claim::Primary);
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);
    const pid_t flood = TestSupport::floodWithIdleConnections(QFile::encodeName(first.socketPath()), kFlood);
    QVERIFY(flood > 0);
    const auto ended = qScopeGuard([flood] { endChild(flood); });

    for (int start = 1; start <= 4; ++start) {
        Platform::LocalSingleInstance later(data, run, QStringLiteral("Tavrin"));
        QVERIFY2(later.claim(1000ms, {}) == Claim::HandedOver, qPrintable(QString::number(start)));
        QVERIFY(QTest::qWaitFor([&] { return started.size() >= start; }, 5000));
    }
}

// The address of a socket: a path of up to 107 bytes (its end takes the
// last byte of sun_path) or an abstract name of up to 107 (after its
// leading NUL); one byte more fits neither, and nothing is written past
// the address.
void TestSingleInstance::socketNameFitsItsAddress_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("abstract");
    QTest::addColumn<bool>("fits");
    constexpr int kPath = int(sizeof(sockaddr_un::sun_path));
    for (const bool abstract : {false, true}) {
        const char *kind = abstract ? "abstract" : "path";
        QTest::addRow("%s of one byte", kind) << 1 << abstract << true;
        QTest::addRow("%s of the most bytes", kind) << kPath - 1 << abstract << true;
        QTest::addRow("%s one byte past sun_path", kind) << kPath << abstract << false;
        QTest::addRow("%s of none", kind) << 0 << abstract << false;
    }
}

void TestSingleInstance::socketNameFitsItsAddress()
{
    QFETCH(int, size);
    QFETCH(bool, abstract);
    QFETCH(bool, fits);
    const QByteArray name = ('/' + QByteArray(std::max(size - 1, 0), 'n')).left(size);
    struct
    {
        sockaddr_un address;
        char after[8];
    } placed {};
    std::memset(placed.after, 'x', sizeof(placed.after));
    socklen_t length = 0;
    QCOMPARE(Platform::localSocketAddress(name, abstract, placed.address, length), fits);
    QCOMPARE(QByteArray(placed.after, sizeof(placed.after)), QByteArray(sizeof(placed.after), 'x'));
    if (!fits)
        return;
    QCOMPARE(placed.address.sun_family, sa_family_t(AF_UNIX));
    QCOMPARE(length, socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(size)));
    QCOMPARE(QByteArray(placed.address.sun_path + (abstract ? 1 : 0), size), name);
    // A path ends with a NUL; a name begins with one.
    QCOMPARE(placed.address.sun_path[abstract ? 0 : size], '\0');
}

// The instance a later start finds is another user's (listening where the
// data folder's lock names it): it is told nothing, and the start does not
// take itself for handed over.
void TestSingleInstance::otherUsersSocketIsNotHandedTo()
{
    if (::geteuid() != 0)
        QSKIP("Needs root to listen as another user");
    const QString data = folder(QStringLiteral("data"));
    QTemporaryDir theirs(QStringLiteral("/tmp/tavrin-theirs-XXXXXX"));
    QVERIFY(theirs.isValid());
    QCOMPARE(::chown(QFile::encodeName(theirs.path()).constData(), 65534, 65534), 0);
    const QByteArray socketPath = QFile::encodeName(theirs.filePath(QStringLiteral("Tavrin.socket")));
    int heard[2];
    QCOMPARE(::pipe(heard), 0);
    // Another user's instance: it tells through the pipe each byte it hears.
    const pid_t listener = holdInChild([&socketPath, &heard] {
        // A group of its own, ended whole.
        if (::setpgid(0, 0) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return false;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ::strncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path) - 1);
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0
            || ::chmod(socketPath.constData(), 0777) != 0)
            return false;
        if (::fork() == 0) {
            for (;;) {
                const int connection = ::accept(fd, nullptr, nullptr);
                char byte = 0;
                while (connection >= 0 && ::read(connection, &byte, 1) == 1)
                    [[maybe_unused]] const ssize_t told = ::write(heard[1], &byte, 1);
                ::close(connection);
            }
        }
        return true;
    });
    QVERIFY(listener > 0);
    ::close(heard[1]);
    // The data folder's lock held, naming their socket.
    const QByteArray lockPath = QFile::encodeName(QDir(data).filePath(QStringLiteral("Tavrin-instance.lock")));
    const pid_t holder = holdInChild([&lockPath, &socketPath] {
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
        const QByteArray record = "1\n" + socketPath + "\n";
        return fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(fd, record.constData(), size_t(record.size())) == record.size();
    });
    QVERIFY(holder > 0);

    Platform::LocalSingleInstance start(data, folder(QStringLiteral("run")), QStringLiteral("Tavrin"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is another user's$")));
    QCOMPARE(start.claim(1000ms, {}), Claim::Unanswered);
    endChild(holder);
    // Their listener's group ended: what it heard is all there is.
    ::kill(-listener, SIGKILL);
    endChild(listener);
    QByteArray told;
    char byte = 0;
    while (::read(heard[0], &byte, 1) == 1)
        told += byte;
    ::close(heard[0]);
    QCOMPARE(told, QByteArray());
}

void TestSingleInstance::deadInstanceIsTakenOver()
{
    const QString name = QStringLiteral("dead");
    const QString run = folder(QStringLiteral("run"));
    Platform::LocalSingleInstance probe(run, run, name);
    const QString lockPath = probe.lockPath();
    const QString dataLockPath = probe.dataLockPath();
    const QByteArray socketPath = QFile::encodeName(probe.socketPath());
    // A child takes both locks and a socket, then dies without cleaning up.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        QLockFile lock(lockPath);
        const bool locked = lock.tryLock(0);
        const int data = ::open(QFile::encodeName(dataLockPath).constData(), O_RDWR | O_CREAT, 0600);
        const bool dataLocked = data >= 0 && ::flock(data, LOCK_EX) == 0
                                && ::write(data, "1\n", 2) == 2;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ::strncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path) - 1);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
        ::_exit(locked && dataLocked && bound ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(QFile::exists(probe.lockPath()));
    QVERIFY(QFile::exists(probe.socketPath()));

    QCOMPARE(probe.claim(1000ms, {}), Claim::Primary);
    QSignalSpy started(&probe, &Platform::ISingleInstance::instanceStarted);
    Platform::LocalSingleInstance later(run, run, name);
    QCOMPARE(later.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
}

void TestSingleInstance::otherUserIsRefused()
{
    if (::geteuid() != 0)
        QSKIP("Needs root to connect as another user");
    // The socket opened to everyone: the peer check alone stands.
    QTemporaryDir open;
    QVERIFY(::chmod(QFile::encodeName(open.path()).constData(), 0777) == 0);
    Platform::LocalSingleInstance first(open.path(), open.path(), QStringLiteral("users"));
    QCOMPARE(first.claim(1000ms, {}), Claim::Primary);
    QVERIFY(::chmod(QFile::encodeName(first.socketPath()).constData(), 0777) == 0);
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);

    const QByteArray path = QFile::encodeName(first.socketPath());
    const QByteArray handshake = Platform::LocalSingleInstance::handshake;
    const auto handOverAs = [&path, &handshake](uid_t user) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(SIGPIPE, SIG_IGN);
            if (::setgid(user) != 0 || ::setuid(user) != 0)
                ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
            if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0)
                ::_exit(3);
            const bool written = ::write(fd, handshake.constData(), size_t(handshake.size())) == handshake.size();
            // Waits until the instance has closed the connection.
            char byte = 0;
            while (::read(fd, &byte, 1) > 0) {
            }
            ::_exit(written ? 0 : 4);
        }
        return child;
    };
    // Ended, its connection closed by the instance (a refused one may have
    // failed to write). Reaped once; asked again, it stays ended.
    QHash<pid_t, bool> ended;
    const auto finished = [&ended](pid_t child) {
        int status = 0;
        if (!ended.value(child) && ::waitpid(child, &status, WNOHANG) == child)
            ended.insert(child, true);
        return ended.value(child);
    };
    const pid_t stranger = handOverAs(65534);
    QVERIFY(stranger > 0);
    QTRY_VERIFY_WITH_TIMEOUT(finished(stranger), 5000);
    // The same handshake from this user shows; the stranger's was before it.
    const pid_t self = handOverAs(::geteuid());
    QVERIFY(self > 0);
    QVERIFY(started.wait(5000));
    QTRY_VERIFY_WITH_TIMEOUT(finished(self), 5000);
    QCOMPARE(started.size(), 1);
}

// A copy whose program quits (its aboutToQuit) takes no later start: one
// that meets it at the data folder's lock, which says so, or on another data
// folder at the runtime folder's lock alone, whose socket is gone, waits for
// its end rather than counting itself handed over, for as long as the quit
// may take however short its own time-out, runs itself once the locks are
// free, and is found by the next start.
void TestSingleInstance::laterStartWaitsForAQuittingCopy_data()
{
    QTest::addColumn<bool>("oneDataFolder"); // else one runtime folder alone
    QTest::addColumn<QString>("said");
    QTest::newRow("at the data folder's lock") << true << "The running instance quits: this start waits for it to end";
    QTest::newRow("at the runtime folder's lock") << false << "while its lock is held: this start waits for the lock";
}

void TestSingleInstance::laterStartWaitsForAQuittingCopy()
{
    QFETCH(bool, oneDataFolder);
    QFETCH(QString, said);
    const QString data = folder(QStringLiteral("data"));
    const QString run = folder(QStringLiteral("run"));
    auto quitting = std::make_unique<Platform::LocalSingleInstance>(data, run, QStringLiteral("Tavrin"));
    QCOMPARE(quitting->claim(1000ms, {}), Claim::Primary);
    quitting->stopListening();
    QVERIFY(!QFile::exists(quitting->socketPath()));

    const QString laterData = oneDataFolder ? data : folder(QStringLiteral("data-2"));
    Platform::LocalSingleInstance later(laterData, run, QStringLiteral("Tavrin"), 60s);
    const LogCapture log("platform.single_instance");
    // Its own time-out over before it meets the copy that quits.
    std::future<Claim> claimed = std::async(std::launch::async, [&later] { return later.claim(0ms, {}); });
    const auto waiting = [&log, &said] {
        for (const QString &message : log.messages()) {
            if (message.contains(said))
                return true;
        }
        return false;
    };
    QVERIFY(QTest::qWaitFor([&] { return waiting() || claimed.wait_for(0s) == std::future_status::ready; }, 20000));
    // Its result read only where it came, and once.
    const bool ready = claimed.wait_for(0s) == std::future_status::ready;
    QVERIFY2(waiting() && !ready, ready ? qPrintable(QStringLiteral("claimed at once: %1").arg(int(claimed.get())))
                                        : qPrintable(log.lines().join(u'\n')));
    quitting.reset();
    QCOMPARE(claimed.get(), Claim::Primary);
    QVERIFY(later.isPrimary());

    QSignalSpy started(&later, &Platform::ISingleInstance::instanceStarted);
    Platform::LocalSingleInstance next(oneDataFolder ? data : folder(QStringLiteral("data-3")),
                                       oneDataFolder ? folder(QStringLiteral("run-2")) : run, QStringLiteral("Tavrin"));
    QCOMPARE(next.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
}

// A copy that quits and has not ended within the later start's wait: told as
// quitting where its lock says so, as unreachable where only its socket is
// gone (it may be one that never listened); never as handed over.
void TestSingleInstance::copyThatQuitsPastTheWaitIsSaid_data()
{
    QTest::addColumn<bool>("oneDataFolder");
    QTest::addColumn<int>("claim");
    QTest::newRow("at the data folder's lock") << true << int(Claim::Quitting);
    QTest::newRow("at the runtime folder's lock") << false << int(Claim::Unreachable);
}

void TestSingleInstance::copyThatQuitsPastTheWaitIsSaid()
{
    QFETCH(bool, oneDataFolder);
    QFETCH(int, claim);
    const QString data = folder(QStringLiteral("data"));
    const QString run = folder(QStringLiteral("run"));
    Platform::LocalSingleInstance quitting(data, run, QStringLiteral("Tavrin"));
    QCOMPARE(quitting.claim(1000ms, {}), Claim::Primary);
    quitting.stopListening();

    Platform::LocalSingleInstance later(oneDataFolder ? data : folder(QStringLiteral("data-2")), run,
                                        QStringLiteral("Tavrin"), 300ms);
    const LogCapture log("platform.single_instance");
    QCOMPARE(later.claim(100ms, {}), Claim(claim));
    QVERIFY(!later.isPrimary());
    QVERIFY(QFile::exists(quitting.lockPath()));
}

// An instance that lost its display and ends once its installation has
// ended tells a later start so, and shows nothing for it; once it no longer
// ends so, a later start is taken again.
void TestSingleInstance::copyEndingAfterItsInstallationTakesNoStart()
{
    const QString data = folder(QStringLiteral("data"));
    const QString run = folder(QStringLiteral("run"));
    Platform::LocalSingleInstance first(data, run, QStringLiteral("Tavrin"));
    QCOMPARE(first.claim(1000ms, {}), Claim::Primary);
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);
    first.setEndingWithoutDisplay(true);
    for (const QStringList &options : {QStringList(), QStringList{QStringLiteral("--emulate"), QStringLiteral("kestrel")}}) {
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(Platform::LocalSingleInstance::request(options));
        QVERIFY(QTest::qWaitFor([&] { return socket.canReadLine() || !socket.waitForReadyRead(100); }, 10000));
        QCOMPARE(socket.readLine(), Platform::LocalSingleInstance::endingReply);
    }
    first.setEndingWithoutDisplay(false);
    Platform::LocalSingleInstance later(folder(QStringLiteral("data-2")), run, QStringLiteral("Tavrin"));
    QCOMPARE(later.claim(1000ms, {}), Claim::HandedOver);
    QVERIFY(started.wait(5000));
    // The requests it did not take came first, and showed nothing.
    QCOMPARE(started.size(), 1);
}

// A copy that ends after its installation keeps a later start waiting past
// its time-out and the quit's wait, asked again now and then, until it
// quits and ends: the later start then runs itself.
void TestSingleInstance::laterStartWaitsForACopyEndingAfterItsInstallation()
{
    const QString data = folder(QStringLiteral("data"));
    const QString socketPath = QDir(folder(QStringLiteral("elsewhere"))).filePath(QStringLiteral("Tavrin.socket"));
    // The copy: its lock held, naming a socket the case answers at.
    Platform::LockFile lock = Platform::LockFile::open(data, QStringLiteral("Tavrin-instance.lock"));
    QVERIFY(lock.isOpen() && lock.tryLock());
    QVERIFY(lock.write(QByteArray::number(::getpid()) + '\n' + QFile::encodeName(socketPath) + '\n'));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    QVERIFY(listening >= 0 && ::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
            && ::listen(listening, 4) == 0);
    const auto closed = qScopeGuard([listening] { ::close(listening); });

    Platform::LocalSingleInstance later(data, folder(QStringLiteral("run")), QStringLiteral("Tavrin"), 100ms);
    const LogCapture log("platform.single_instance");
    std::future<Claim> claimed = std::async(std::launch::async, [&later] { return later.claim(100ms, {}); });
    // Asked and answered so three times: each time a second after the last.
    for (int asked = 0; asked < 3; ++asked) {
        pollfd ready{listening, POLLIN, 0};
        QCOMPARE(::poll(&ready, 1, 20000), 1);
        const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        QVERIFY(connection >= 0);
        // Its request read first, as the instance reads it.
        QByteArray request;
        char byte = 0;
        while (!request.endsWith('\n') && ::read(connection, &byte, 1) == 1)
            request.append(byte);
        QCOMPARE(request, Platform::LocalSingleInstance::handshake);
        QVERIFY(claimed.wait_for(0s) != std::future_status::ready);
        const QByteArray answer = Platform::LocalSingleInstance::endingReply;
        QCOMPARE(::write(connection, answer.constData(), size_t(answer.size())), ssize_t(answer.size()));
        ::close(connection);
    }
    QVERIFY2(log.lines().join(u'\n').contains(QStringLiteral("this start waits for its end, then runs itself")),
             qPrintable(log.lines().join(u'\n')));
    // The installation over, it quits and ends.
    QVERIFY(lock.write(QByteArray::number(::getpid()) + "\nquitting\n"));
    { [[maybe_unused]] Platform::LockFile gone = std::move(lock); }
    QCOMPARE(claimed.get(), Claim::Primary);
    QVERIFY(later.isPrimary());
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
