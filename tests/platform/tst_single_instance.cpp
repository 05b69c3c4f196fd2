// One instance per user over a lock file and a local socket: a later start
// hands over and ends, only the handshake of the same user shows the
// windows, and a dead instance's lock and socket are taken over.

#include "platform/LocalSingleInstance.h"

#include <QHash>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void laterStartHandsOver();
    void onlyTheHandshakeShows_data();
    void onlyTheHandshakeShows();
    void deadInstanceIsTakenOver();
    void otherUserIsRefused();

private:
    QTemporaryDir m_folder;
};

void TestSingleInstance::laterStartHandsOver()
{
    Platform::LocalSingleInstance first(m_folder.path(), QStringLiteral("handover"));
    QVERIFY(first.claim(1000ms));
    QVERIFY(first.isPrimary());
    QSignalSpy started(&first, &Platform::ISingleInstance::instanceStarted);

    Platform::LocalSingleInstance second(m_folder.path(), QStringLiteral("handover"));
    QVERIFY(!second.claim(1000ms));
    QVERIFY(!second.isPrimary());
    QVERIFY(started.wait(5000));

    Platform::LocalSingleInstance third(m_folder.path(), QStringLiteral("handover"));
    QVERIFY(!third.claim(1000ms));
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, 5000);
    // Another name is another program.
    Platform::LocalSingleInstance other(m_folder.path(), QStringLiteral("other"));
    QVERIFY(other.claim(1000ms));
}

void TestSingleInstance::onlyTheHandshakeShows_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("shows");

    QTest::newRow("handshake") << Platform::LocalSingleInstance::handshake << true;
    QTest::newRow("handshake in two writes") << QByteArray("split") << true;
    QTest::newRow("another line") << QByteArray("hello\n") << false;
    QTest::newRow("handshake without its end") << Platform::LocalSingleInstance::handshake.chopped(1) << false;
    QTest::newRow("handshake and more") << Platform::LocalSingleInstance::handshake + "show-windows 1\n" << true;
    QTest::newRow("longer than a handshake") << QByteArray(4096, 'x') << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void TestSingleInstance::onlyTheHandshakeShows()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, shows);

    Platform::LocalSingleInstance first(m_folder.path(), QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(first.claim(1000ms));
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
    // The connection ends after one line's worth, or when the client goes.
    if (!shows)
        client.disconnectFromServer();
    QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState || !started.isEmpty(), 5000);
    // The server is done with the connection once the client sees it gone.
    QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState, 5000);
    QCOMPARE(started.size(), shows ? 1 : 0);
}

void TestSingleInstance::deadInstanceIsTakenOver()
{
    const QString name = QStringLiteral("dead");
    Platform::LocalSingleInstance probe(m_folder.path(), name);
    const QString lockPath = probe.lockPath();
    const QByteArray socketPath = QFile::encodeName(probe.socketPath());
    // A child takes the lock and a socket, then dies without cleaning up.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        QLockFile lock(lockPath);
        const bool locked = lock.tryLock(0);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ::strncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path) - 1);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
        ::_exit(locked && bound ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(QFile::exists(probe.lockPath()));
    QVERIFY(QFile::exists(probe.socketPath()));

    QVERIFY(probe.claim(1000ms));
    QSignalSpy started(&probe, &Platform::ISingleInstance::instanceStarted);
    Platform::LocalSingleInstance later(m_folder.path(), name);
    QVERIFY(!later.claim(1000ms));
    QVERIFY(started.wait(5000));
}

void TestSingleInstance::otherUserIsRefused()
{
    if (::geteuid() != 0)
        QSKIP("Needs root to connect as another user");
    // The socket opened to everyone: the peer check alone stands.
    QTemporaryDir open;
    QVERIFY(::chmod(QFile::encodeName(open.path()).constData(), 0777) == 0);
    Platform::LocalSingleInstance first(open.path(), QStringLiteral("users"));
    QVERIFY(first.claim(1000ms));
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

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
