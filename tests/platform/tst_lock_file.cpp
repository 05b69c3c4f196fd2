// A lock file is the user's own file at the lock's name, held while the name
// leads to it: another user who puts a file of theirs at the name again and
// again, in a folder an earlier version left open to them, never has theirs
// taken for it, and a lock whose name leads elsewhere by the flock is not
// the one taken.

#include "common/AnotherUser.h"
#include "platform/LockFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kName = QStringLiteral("Tavrin-instance.lock");

// What lies at `path`, links not followed.
std::optional<struct stat> lookAt(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

} // namespace

class TestLockFile : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheUsersOwnTakenWhileAnotherPlantsTheirs();
    void lockWhoseNameLeadsElsewhereIsNotTaken_data();
    void lockWhoseNameLeadsElsewhereIsNotTaken();
    void heldLockThatGainsANameKeepsIt();
};

void TestLockFile::onlyTheUsersOwnTakenWhileAnotherPlantsTheirs()
{
    if (::geteuid() != 0)
        QSKIP("Needs root to run a loop as another user");
    const QString parent = AnotherUser::reachableParent();
    if (parent.isEmpty())
        QSKIP("No folder within the other user's reach");
    QTemporaryDir base(parent + QStringLiteral("/tst_lock_file-XXXXXX"));
    QVERIFY(base.isValid());
    QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString folder = base.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkdir(folder));
    // As an earlier version left the data folder: open to all.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString path = QDir(folder).filePath(kName);
    const QByteArray place = QFile::encodeName(path);

    // Theirs at the name, made again the moment the name is free.
    const AnotherUser::Planting planting(place);
    QVERIFY(planting.started());
    const auto theirsThere = [&] {
        const std::optional<struct stat> there = lookAt(path);
        return there && there->st_uid == AnotherUser::kUid;
    };

    for (int round = 0; round < 120; ++round) {
        QTRY_VERIFY(theirsThere());
        Platform::LockFile lock = Platform::LockFile::open(folder, kName);
        QVERIFY2(lock.isOpen(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(lock.error())));
        QVERIFY2(lock.tryLock(), qPrintable(QStringLiteral("round %1").arg(round)));
        const int held = lock.release();
        struct stat taken {};
        QCOMPARE(::fstat(held, &taken), 0);
        ::close(held);
        QVERIFY(S_ISREG(taken.st_mode));
        QCOMPARE(taken.st_uid, ::geteuid());
        const std::optional<struct stat> named = lookAt(path);
        QVERIFY(named);
        QCOMPARE(named->st_ino, taken.st_ino);
        // Gone, as a run's end may leave it: theirs comes again.
        QVERIFY(QFile::remove(path));
    }
}

void TestLockFile::lockWhoseNameLeadsElsewhereIsNotTaken_data()
{
    QTest::addColumn<bool>("replaced"); // another file of the user's made at the name, else nothing there
    QTest::newRow("removed by its last holder") << false;
    QTest::newRow("replaced by a later start's") << true;
}

// Its name removed, or another file put there, between the open and the
// flock: the file the name leads to is the one locked, so a later open at
// the name meets the lock held.
void TestLockFile::lockWhoseNameLeadsElsewhereIsNotTaken()
{
    QFETCH(bool, replaced);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(kName);
    Platform::LockFile first = Platform::LockFile::open(folder.path(), kName);
    QVERIFY2(first.isOpen(), qPrintable(first.error()));
    QVERIFY(QFile::remove(path));
    if (replaced) {
        QFile later(path);
        QVERIFY(later.open(QIODevice::WriteOnly));
    }
    QVERIFY(first.tryLock());

    Platform::LockFile second = Platform::LockFile::open(folder.path(), kName);
    QVERIFY2(second.isOpen(), qPrintable(second.error()));
    QVERIFY(!second.tryLock());
    QCOMPARE(errno, EWOULDBLOCK);
}

// A hard link made to a held lock (a snapshot of the home that links
// unchanged files): a later open meets it held, leaves it at its name, and
// the holder's next write goes to a lock of its own at the name, the other
// name keeping what the lock held when it was made.
void TestLockFile::heldLockThatGainsANameKeepsIt()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(kName);
    const QString snapshot = folder.filePath(QStringLiteral("snapshot"));
    // Nothing put aside, nothing new left beside them.
    const auto entries = [&folder] {
        QStringList names = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    Platform::LockFile holder = Platform::LockFile::open(folder.path(), kName);
    QVERIFY2(holder.isOpen(), qPrintable(holder.error()));
    QVERIFY(holder.tryLock());
    QVERIFY(holder.write("1234\n/run/Tavrin.socket\n"));
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(snapshot).constData()) != 0)
        QSKIP("No hard links on this file system");
    const ino_t held = lookAt(path)->st_ino;

    {
        Platform::LockFile later = Platform::LockFile::open(folder.path(), kName);
        QVERIFY2(later.isOpen(), qPrintable(later.error()));
        QVERIFY(!later.tryLock());
        QCOMPARE(errno, EWOULDBLOCK);
        QCOMPARE(later.read(64), QByteArray("1234\n/run/Tavrin.socket\n"));
    }
    QCOMPARE(lookAt(path)->st_ino, held);
    QCOMPARE(entries(), QStringList({kName, QStringLiteral("snapshot")}));

    QVERIFY(holder.write("1234\nquitting\n"));
    QFile linked(snapshot);
    QVERIFY(linked.open(QIODevice::ReadOnly));
    QCOMPARE(linked.readAll(), QByteArray("1234\n/run/Tavrin.socket\n"));
    const std::optional<struct stat> named = lookAt(path);
    QVERIFY(named && named->st_ino != held);
    QCOMPARE(named->st_nlink, nlink_t(1));
    QCOMPARE(mode_t(named->st_mode & 07777), mode_t(0600));
    QCOMPARE(holder.read(64), QByteArray("1234\nquitting\n"));
    QCOMPARE(entries(), QStringList({kName, QStringLiteral("snapshot")}));
    {
        Platform::LockFile later = Platform::LockFile::open(folder.path(), kName);
        QVERIFY(later.isOpen());
        QVERIFY(!later.tryLock());
        QCOMPARE(later.read(64), QByteArray("1234\nquitting\n"));
    }

    // Once the holder goes, a later start has the lock, the snapshot's as it was.
    holder.removeFromFolder();
    { [[maybe_unused]] Platform::LockFile gone = std::move(holder); }
    Platform::LockFile next = Platform::LockFile::open(folder.path(), kName);
    QVERIFY(next.isOpen());
    QVERIFY(next.tryLock());
    QVERIFY(linked.seek(0));
    QCOMPARE(linked.readAll(), QByteArray("1234\n/run/Tavrin.socket\n"));
}

QTEST_GUILESS_MAIN(TestLockFile)

#include "tst_lock_file.moc"
