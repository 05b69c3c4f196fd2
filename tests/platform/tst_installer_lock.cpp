// The installer counts as running exactly while a live process holds its
// lock, in the data folder or in the runtime folder; the check keeps
// nothing, a dead holder leaves the lock free, and what is not this user's
// own file at the lock's place is not taken for it but put aside.

#include "platform/FlockInstallerLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestInstallerLock : public QObject
{
    Q_OBJECT

private slots:
    void heldWhileLocked();
    void deadHolderLeavesItFree();
    void nothingToLockIsNoInstaller();
    void heldInEitherPlace();
    void foreignFileIsPutAside_data();
    void foreignFileIsPutAside();
    void heldLockThatGainsANameStaysHeld();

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
    QCOMPARE(lock.filePaths().size(), 1);
    const QString path = lock.filePaths().constFirst();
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
    const QString path = lock.filePaths().constFirst();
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
    QVERIFY(!Platform::FlockInstallerLock(m_folder.filePath(QStringLiteral("plain/folder"))).isHeld());
    QVERIFY(Platform::FlockInstallerLock(QStringLiteral("relative"), QStringLiteral("relative")).filePaths().isEmpty());
}

// A start with another runtime folder meets the lock in the data folder; an
// earlier version's installer holds it in the runtime folder alone.
void TestInstallerLock::heldInEitherPlace()
{
    const QString data = m_folder.filePath(QStringLiteral("data"));
    const QString runA = m_folder.filePath(QStringLiteral("run-a"));
    const QString runB = m_folder.filePath(QStringLiteral("run-b"));
    for (const QString &folder : {runA, runB})
        QVERIFY(QDir().mkpath(folder));
    Platform::FlockInstallerLock lock(data, runA);
    QCOMPARE(lock.filePaths(), (QStringList{QDir(data).filePath(QStringLiteral("Tavrin-installer.lock")),
                                            QDir(runA).filePath(QStringLiteral("Tavrin-installer.lock"))}));
    {
        const std::unique_ptr<Platform::IInstallerLock::Hold> hold = lock.take();
        QVERIFY(hold);
        QVERIFY(Platform::FlockInstallerLock(data, runB).isHeld());
        QVERIFY(Platform::FlockInstallerLock(m_folder.filePath(QStringLiteral("data-2")), runA).isHeld());
        QVERIFY(!Platform::FlockInstallerLock(data, runB).take());
    }
    QVERIFY(!Platform::FlockInstallerLock(data, runB).isHeld());

    const int earlier = lockFile(QDir(runB).filePath(QStringLiteral("Tavrin-installer.lock")));
    QVERIFY(earlier >= 0);
    QVERIFY(Platform::FlockInstallerLock(data, runB).isHeld());
    QVERIFY(!Platform::FlockInstallerLock(data, runB).take());
    // The data folder's was let go again by the refused take.
    QVERIFY(!Platform::FlockInstallerLock(data, runA).isHeld());
    ::close(earlier);
}

// Another user's file at the lock's place (left while the folder stood
// open, held by them or not) is no installer, and is put aside: a take then
// holds the data folder's half too, which a later start meets.
void TestInstallerLock::foreignFileIsPutAside_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("their file") << false;
    QTest::newRow("their file, locked") << true;
}

void TestInstallerLock::foreignFileIsPutAside()
{
    QFETCH(bool, held);
    if (::geteuid() != 0)
        QSKIP("Needs root to give a file to another user");
    const QString data = m_folder.filePath(QStringLiteral("shared"));
    const QString run = m_folder.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(data) && QDir().mkpath(run));
    const QString path = QDir(data).filePath(QStringLiteral("Tavrin-installer.lock"));
    const int theirs = lockFile(path);
    QVERIFY(theirs >= 0);
    QVERIFY(::fchown(theirs, 65534, 65534) == 0);
    if (!held)
        ::close(theirs);
    QVERIFY(!Platform::FlockInstallerLock(data, run).isHeld());
    QVERIFY(QFileInfo(path + QStringLiteral(".refused")).isFile());
    const auto hold = Platform::FlockInstallerLock(data, run).take();
    QVERIFY(hold);
    // Met through the data folder alone, from a start given no runtime folder.
    QVERIFY(Platform::FlockInstallerLock(data).isHeld());
    if (held)
        ::close(theirs);
}

// Both halves linked while an installation holds them (a hard-link snapshot
// of the home): still held for every later check, each left at its name.
void TestInstallerLock::heldLockThatGainsANameStaysHeld()
{
    const QString data = m_folder.filePath(QStringLiteral("linked-data"));
    const QString run = m_folder.filePath(QStringLiteral("linked-run"));
    QVERIFY(QDir().mkpath(data) && QDir().mkpath(run));
    Platform::FlockInstallerLock lock(data, run);
    const auto hold = lock.take();
    QVERIFY(hold);
    const auto inode = [](const QString &path) {
        struct stat there {};
        return ::lstat(QFile::encodeName(path).constData(), &there) == 0 ? there.st_ino : ino_t(0);
    };
    std::vector<ino_t> held;
    for (const QString &path : lock.filePaths()) {
        const QByteArray name = QFile::encodeName(path);
        if (::link(name.constData(), name + ".snapshot") != 0)
            QSKIP("No hard links on this file system");
        held.push_back(inode(path));
    }
    QVERIFY(Platform::FlockInstallerLock(data, run).isHeld());
    QVERIFY(Platform::FlockInstallerLock(data).isHeld());
    QVERIFY(!Platform::FlockInstallerLock(data, run).take());
    for (qsizetype at = 0; at < lock.filePaths().size(); ++at) {
        const QString path = lock.filePaths().at(at);
        QCOMPARE(inode(path), held.at(size_t(at)));
        QVERIFY2(!QFileInfo::exists(path + QStringLiteral(".refused")), qPrintable(path));
    }
}

QTEST_GUILESS_MAIN(TestInstallerLock)
#include "tst_installer_lock.moc"
