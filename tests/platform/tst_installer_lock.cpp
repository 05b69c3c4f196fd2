// The installer counts as running exactly while a live process holds its
// lock; the check keeps nothing, and a dead holder leaves the lock free.

#include "platform/FlockInstallerLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

class TestInstallerLock : public QObject
{
    Q_OBJECT

private slots:
    void heldWhileLocked();
    void deadHolderLeavesItFree();
    void nothingToLockIsNoInstaller();

private:
    int lockFile(const QString &path) const
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    QTemporaryDir m_folder;
};

void TestInstallerLock::heldWhileLocked()
{
    Platform::FlockInstallerLock lock(m_folder.path());
    const QString path = lock.filePath();
    QVERIFY(path.endsWith(QLatin1String("/Tavrin-installer.lock")));
    QVERIFY(!lock.isHeld());
    // The check took the lock for a moment only.
    const int installer = lockFile(path);
    QVERIFY(installer >= 0);
    QVERIFY(lock.isHeld());
    QVERIFY(lock.isHeld());
    ::close(installer);
    QVERIFY(!lock.isHeld());
}

void TestInstallerLock::deadHolderLeavesItFree()
{
    const QTemporaryDir folder;
    Platform::FlockInstallerLock lock(folder.path());
    const QString path = lock.filePath();
    const QByteArray encoded = QFile::encodeName(path);
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(ready[0]);
        const int fd = ::open(encoded.constData(), O_RDWR | O_CREAT, 0600);
        const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 1 : 0;
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &locked, 1);
        // Holds the lock until it is killed.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char locked = 0;
    QCOMPARE(::read(ready[0], &locked, 1), ssize_t(1));
    ::close(ready[0]);
    QCOMPARE(locked, char(1));
    QVERIFY(lock.isHeld());
    ::kill(child, SIGKILL);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(!lock.isHeld());
}

void TestInstallerLock::nothingToLockIsNoInstaller()
{
    QVERIFY(!Platform::FlockInstallerLock(m_folder.filePath(QStringLiteral("missing/folder"))).isHeld());
    QCOMPARE(Platform::FlockInstallerLock().filePath(),
             QDir(Platform::FlockInstallerLock::defaultFolder()).filePath(QStringLiteral("Tavrin-installer.lock")));
}

QTEST_GUILESS_MAIN(TestInstallerLock)
#include "tst_installer_lock.moc"
