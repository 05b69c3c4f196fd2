// What lies at a path in the user's folders is read only where it is a
// regular file within the reader's bound, and nothing at that place can hold
// the reader: a FIFO with no writer, a folder or a sparse file far beyond the
// bound are told at once.

#include "common/AnotherUser.h"
#include "common/OpenMode.h"
#include "common/RenameFlagsRefused.h"
#include "common/SocketFile.h"
#include "foundation/EntryRename.h"
#include "foundation/OwnFolder.h"
#include "foundation/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdarg>
#include <cstring>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using CommonUtils::RegularFileRead;

// The test is linked with --wrap=openat: the next open (not a look) of the
// name armed runs `plant` first, as another user who swaps what lies there
// between the reader's look and its open.
namespace {
struct Planted
{
    QByteArray name;
    std::function<void()> plant;
};
Planted *g_planted = nullptr;
} // namespace

extern "C" int __real_openat(int at, const char *name, int flags, ...);
extern "C" int __wrap_openat(int at, const char *name, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = TestSupport::openMode(flags, arguments);
    va_end(arguments);
    if (g_planted && (flags & O_PATH) == 0 && g_planted->name == name)
        std::exchange(g_planted, nullptr)->plant();
    return __real_openat(at, name, flags, mode);
}

class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyARegularFileWithinItsBound_data();
    void readsOnlyARegularFileWithinItsBound();
    void identityTellsAChange();
    void ownFileOnly_data();
    void ownFileOnly();
    void linkPutAfterTheLookIsNotFollowed();
    void strayPutAside_data();
    void strayPutAside();
    void lockFileTakesOnlyTheUsersOwn_data();
    void lockFileTakesOnlyTheUsersOwn();
    void socketPlaceKeepsAnotherUsersSocket_data();
    void socketPlaceKeepsAnotherUsersSocket();
    void renameThatFailsLeavesNoReservedEntry_data();
    void renameThatFailsLeavesNoReservedEntry();
};

void TestRegularFile::readsOnlyARegularFileWithinItsBound_data()
{
    QTest::addColumn<QString>("put");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("a file") << "file" << int(RegularFileRead::Status::Read) << QByteArray("[General]\nlanguage=de\n");
    QTest::newRow("an empty file") << "empty" << int(RegularFileRead::Status::Read) << QByteArray("");
    QTest::newRow("a file at the bound") << "bound" << int(RegularFileRead::Status::Read) << QByteArray(64, 'a');
    QTest::newRow("a link to a file") << "link" << int(RegularFileRead::Status::Read) << QByteArray("linked");
    QTest::newRow("nothing") << "nothing" << int(RegularFileRead::Status::Missing) << QByteArray();
    QTest::newRow("a link to nothing") << "dangling" << int(RegularFileRead::Status::Missing) << QByteArray();
    QTest::newRow("a FIFO") << "fifo" << int(RegularFileRead::Status::NotRegular) << QByteArray();
    QTest::newRow("a folder") << "folder" << int(RegularFileRead::Status::NotRegular) << QByteArray();
    QTest::newRow("one byte past the bound") << "past" << int(RegularFileRead::Status::TooLarge) << QByteArray();
    QTest::newRow("a sparse 2 GB file") << "sparse" << int(RegularFileRead::Status::TooLarge) << QByteArray();
    QTest::newRow("a device") << "device" << int(RegularFileRead::Status::NotRegular) << QByteArray();
}

void TestRegularFile::readsOnlyARegularFileWithinItsBound()
{
    QFETCH(QString, put);
    QFETCH(int, status);
    QFETCH(QByteArray, data);
    constexpr qint64 bound = 64;
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString path = folder.filePath(QStringLiteral("entry"));
    const QByteArray name = QFile::encodeName(path);
    const auto write = [](const QString &at, const QByteArray &bytes) {
        QFile file(at);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (put == QLatin1String("file") || put == QLatin1String("empty") || put == QLatin1String("bound")) {
        QVERIFY(write(path, data));
    } else if (put == QLatin1String("link")) {
        QVERIFY(write(folder.filePath(QStringLiteral("target")), data));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("target")), path));
    } else if (put == QLatin1String("dangling")) {
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone")), path));
    } else if (put == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (put == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (put == QLatin1String("past")) {
        QVERIFY(write(path, QByteArray(bound + 1, 'a')));
    } else if (put == QLatin1String("sparse")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(2) << 30));
    } else if (put == QLatin1String("device")) {
        path = QStringLiteral("/dev/zero");
    }

    const RegularFileRead read = CommonUtils::readRegularFile(path, bound);
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.data, data);
    QCOMPARE(read.error.isEmpty(), read.status == RegularFileRead::Status::Read);
    QCOMPARE(bool(read), read.status == RegularFileRead::Status::Read);
    const RegularFileRead seen = CommonUtils::statRegularFile(path);
    const bool regular = status == int(RegularFileRead::Status::Read) || status == int(RegularFileRead::Status::TooLarge);
    QCOMPARE(bool(seen), regular);
    if (regular)
        QCOMPARE(seen.identity, read.identity);
}

// The same file again reads with the same identity; one written in its
// place, even of the same size and bytes, with another.
void TestRegularFile::identityTellsAChange()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tavrin.ini"));
    const auto replace = [&](const QByteArray &bytes) {
        const QString next = path + QStringLiteral(".next");
        QFile file(next);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
               && ::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0;
    };
    QVERIFY(replace("a=1\n"));
    const RegularFileRead first = CommonUtils::readRegularFile(path, 1024);
    QVERIFY(first);
    QCOMPARE(CommonUtils::readRegularFile(path, 1024).identity, first.identity);
    QVERIFY(replace("a=1\n"));
    QVERIFY(CommonUtils::statRegularFile(path).identity != first.identity);
}

void TestRegularFile::ownFileOnly_data()
{
    QTest::addColumn<QString>("put");   // what lies at "config/entry"
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("removed"); // removeOwnFile takes it away
    QTest::addColumn<bool>("stranger");
    using Status = RegularFileRead::Status;
    QTest::newRow("the user's file") << "own" << int(Status::Read) << true << false;
    QTest::newRow("the user's link to a file of theirs elsewhere") << "own link" << int(Status::Read) << true << false;
    QTest::newRow("the user's link into a missing folder") << "dangling" << int(Status::Missing) << true << false;
    QTest::newRow("another user's file") << "stranger's" << int(Status::OtherUsers) << false << true;
    QTest::newRow("another user's link to the user's file") << "stranger's link" << int(Status::OtherUsers) << false
                                                            << true;
    QTest::newRow("the user's link to another user's file") << "link to stranger's" << int(Status::OtherUsers) << true
                                                            << true;
    QTest::newRow("the user's link into another user's folder") << "link into stranger's" << int(Status::OtherUsers)
                                                                << true << true;
    // Judged as looked at: neither is opened.
    QTest::newRow("another user's FIFO") << "stranger's fifo" << int(Status::OtherUsers) << false << true;
    QTest::newRow("the user's FIFO") << "fifo" << int(Status::NotRegular) << true << false;
}

// A file of the program's own folders is taken only where it is the user's
// own, or their link leads to one in a folder of theirs: anything of
// another user's there is neither read nor followed, and never removed.
void TestRegularFile::ownFileOnly()
{
    QFETCH(QString, put);
    QFETCH(int, status);
    QFETCH(bool, removed);
    QFETCH(bool, stranger);
    if (stranger && ::geteuid() != 0)
        QSKIP("only root can give a file or folder to another user");
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString config = base.filePath(QStringLiteral("config"));
    const QString dotfiles = base.filePath(QStringLiteral("dotfiles"));
    QVERIFY(QDir().mkdir(config) && QDir().mkdir(dotfiles));
    const QString path = config + QStringLiteral("/entry");
    const QString target = dotfiles + QStringLiteral("/entry");
    const auto write = [](const QString &at, const QByteArray &bytes) {
        QFile file(at);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const auto giveAway = [](const QString &at) {
        return ::lchown(QFile::encodeName(at).constData(), 65533, 65533) == 0;
    };
    QVERIFY(write(target, "kept"));
    if (put == u"own" || put == u"stranger's") {
        QVERIFY(write(path, "kept"));
    } else if (put.endsWith(u"fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    } else if (put == u"dangling") {
        QVERIFY(QFile::link(base.filePath(QStringLiteral("gone/entry")), path));
    } else if (put == u"link into stranger's") {
        QVERIFY(giveAway(dotfiles));
        QVERIFY(QFile::link(target, path));
    } else {
        QVERIFY(QFile::link(target, path));
    }
    if (put == u"stranger's" || put == u"stranger's link" || put == u"stranger's fifo")
        QVERIFY(giveAway(path));
    if (put == u"link to stranger's")
        QVERIFY(giveAway(target));

    const CommonUtils::OwnFolder folder = CommonUtils::OwnFolder::find(config);
    QVERIFY(folder && folder.descriptor() >= 0);
    const RegularFileRead read = CommonUtils::readOwnFile(folder, QStringLiteral("entry"), 64);
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.data, status == int(RegularFileRead::Status::Read) ? QByteArray("kept") : QByteArray());
    QCOMPARE(int(CommonUtils::readOwnFile(path, 64).status), status);
    QCOMPARE(int(CommonUtils::statOwnFile(path).status), status);
    QFile opened;
    QCOMPARE(int(CommonUtils::openOwnFile(path, 64, opened).status), status);
    QCOMPARE(opened.isOpen(), status == int(RegularFileRead::Status::Read));
    opened.close();

    // Only the entry itself goes, never what a link names.
    QCOMPARE(CommonUtils::removeOwnFile(path), removed);
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(QFileInfo::exists(target));
}

// Another user's link swapped in at the file's place after the reader
// looked at it and found the user's own file: the open does not follow it,
// and the look again refuses it.
void TestRegularFile::linkPutAfterTheLookIsNotFollowed()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a link to another user");
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString config = base.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkdir(config));
    const auto write = [](const QString &at, const QByteArray &bytes) {
        QFile file(at);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QString secret = base.filePath(QStringLiteral("secret"));
    QVERIFY(write(secret, "secret") && write(config + QStringLiteral("/entry"), "kept"));
    const QByteArray link = QFile::encodeName(config + QStringLiteral("/theirs"));
    QCOMPARE(::symlink(QFile::encodeName(secret).constData(), link.constData()), 0);
    QCOMPARE(::lchown(link.constData(), 65533, 65533), 0);
    bool planted = false;
    Planted swap{"entry", [&] {
                     planted = ::rename(link.constData(),
                                        QFile::encodeName(config + QStringLiteral("/entry")).constData())
                               == 0;
                 }};
    g_planted = &swap;
    const RegularFileRead read = CommonUtils::readOwnFile(CommonUtils::OwnFolder::find(config), QStringLiteral("entry"), 64);
    g_planted = nullptr;
    QVERIFY(planted);
    QCOMPARE(int(read.status), int(RegularFileRead::Status::OtherUsers));
    QCOMPARE(read.data, QByteArray());
}

// What lies at a file's place in the user's folder that is not the user's
// own regular file is renamed out of the way, unopened, to the first free
// name, another user's folder too, whatever is in it; where no name is free
// it is removed where it holds nothing, and left where it does. The user's
// own folder and file are left, and so is a stray whose rename fails but
// for a taken name. So too where the file system refuses renameat2's flags
// (NFS, eCryptfs, FUSE without rename2), and hard links as well.
void TestRegularFile::strayPutAside_data()
{
    QTest::addColumn<QString>("put");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("kept"); // its new name
    QTest::addColumn<int>("refused");  // 0: renameat2's flags taken, 1: refused, 2: links refused too
    using Status = CommonUtils::StrayPutAside::Status;
    QTest::newRow("nothing") << "nothing" << int(Status::None) << QString() << 0;
    QTest::newRow("the user's file") << "own" << int(Status::None) << QString() << 0;
    QTest::newRow("another user's file") << "stranger's" << int(Status::PutAside) << "entry.refused" << 0;
    QTest::newRow("another user's FIFO") << "stranger's fifo" << int(Status::PutAside) << "entry.refused" << 0;
    QTest::newRow("another user's folder, a file of theirs in it")
        << "stranger's folder" << int(Status::PutAside) << "entry.refused" << 0;
    QTest::newRow("the user's FIFO, a name taken") << "fifo, taken" << int(Status::PutAside) << "entry.refused.2" << 0;
    QTest::newRow("the user's socket") << "socket" << int(Status::PutAside) << "entry.refused" << 0;
    QTest::newRow("the user's link to /dev/zero") << "link" << int(Status::PutAside) << "entry.refused" << 0;
    QTest::newRow("the user's FIFO, every name taken") << "fifo, all taken" << int(Status::Removed) << QString() << 0;
    QTest::newRow("another user's empty file, every name taken")
        << "stranger's empty, all taken" << int(Status::Removed) << QString() << 0;
    QTest::newRow("another user's file, every name taken")
        << "stranger's, all taken" << int(Status::Failed) << QString() << 0;
    QTest::newRow("another user's folder, every name taken")
        << "stranger's folder, all taken" << int(Status::Failed) << QString() << 0;
    QTest::newRow("the user's FIFO, its kept name too long") << "fifo, long" << int(Status::Failed) << QString() << 0;
    QTest::newRow("a folder") << "folder" << int(Status::Failed) << QString() << 0;
    for (const int refused : {1, 2}) {
        const char *how = refused == 1 ? ", no rename flags" : ", no rename flags nor links";
        const auto row = [how](const char *what) -> QTestData & { return QTest::newRow(qPrintable(QString::fromLatin1(what) + QLatin1String(how))); };
        row("another user's file") << "stranger's" << int(Status::PutAside) << "entry.refused" << refused;
        row("another user's folder, a file of theirs in it")
            << "stranger's folder" << int(Status::PutAside) << "entry.refused" << refused;
        row("the user's link to /dev/zero") << "link" << int(Status::PutAside) << "entry.refused" << refused;
        row("the user's FIFO, a name taken") << "fifo, taken" << int(Status::PutAside) << "entry.refused.2" << refused;
        row("another user's file, every name taken")
            << "stranger's, all taken" << int(Status::Failed) << QString() << refused;
        row("another user's folder, every name taken")
            << "stranger's folder, all taken" << int(Status::Failed) << QString() << refused;
    }
}

void TestRegularFile::strayPutAside()
{
    QFETCH(QString, put);
    QFETCH(int, status);
    QFETCH(QString, kept);
    QFETCH(int, refused);
    if (put.startsWith(u"stranger's") && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    // At the longest name a folder takes: "<name>.refused" is none.
    const QString name = put.endsWith(u"long") ? QString(255, u'e') : QStringLiteral("entry");
    const QString path = base.filePath(name);
    const QByteArray place = QFile::encodeName(path);
    const QString inside = path + QStringLiteral("/theirs");
    const bool file = put == u"own" || put.startsWith(u"stranger's,") || put == u"stranger's"
                      || put.startsWith(u"stranger's empty");
    if (file) {
        QFile made(path);
        QVERIFY(made.open(QIODevice::WriteOnly) && made.write(put.contains(u"empty") ? "" : "x") >= 0);
    } else if (put.contains(u"fifo")) {
        QCOMPARE(::mkfifo(place.constData(), 0600), 0);
    } else if (put == u"socket") {
        QVERIFY(TestSupport::leaveSocketFile(place));
    } else if (put == u"link") {
        QCOMPARE(::symlink("/dev/zero", place.constData()), 0);
    } else if (put.contains(u"folder")) {
        QVERIFY(QDir().mkdir(path));
        QFile theirs(inside);
        QVERIFY(theirs.open(QIODevice::WriteOnly) && theirs.write("theirs") == 6);
        theirs.close();
        QCOMPARE(::lchown(QFile::encodeName(inside).constData(), 65533, 65533), 0);
    }
    if (put.startsWith(u"stranger's"))
        QCOMPARE(::lchown(place.constData(), 65533, 65533), 0);
    if (put.endsWith(u"taken"))
        QVERIFY(QDir().mkdir(path + QStringLiteral(".refused")));
    if (put.endsWith(u"all taken")) {
        for (int number = 2; number <= 100; ++number)
            QVERIFY(QDir().mkdir(path + QStringLiteral(".refused.%1").arg(number)));
    }
    const QStringList taken = QDir(base.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                  .filter(QStringLiteral(".refused"));
    struct stat before {};
    const bool there = ::lstat(place.constData(), &before) == 0;
    struct stat insideBefore {};
    const bool theirsInside = ::lstat(QFile::encodeName(inside).constData(), &insideBefore) == 0;

    std::optional<RenameFlags::Refused> fileSystem(std::in_place, refused);
    const CommonUtils::StrayPutAside stray =
        CommonUtils::putAsideStray(CommonUtils::OwnFolder::find(base.path()), name);
    fileSystem.reset();
    if (refused > 0)
        QVERIFY(RenameFlags::refusedCalls > 0);
    QCOMPARE(int(stray.status), status);
    QCOMPARE(stray.kept, kept);
    // The names taken before keep what they held, and nothing else is left.
    QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                 .filter(QStringLiteral(".refused"))
                 .size(),
             taken.size() + (kept.isEmpty() ? 0 : 1));
    struct stat now {};
    if (status == int(CommonUtils::StrayPutAside::Status::Removed)) {
        QVERIFY(::lstat(place.constData(), &now) != 0);
        return;
    }
    if (kept.isEmpty()) {
        QCOMPARE(::lstat(place.constData(), &now) == 0, there);
        QCOMPARE(now.st_ino, before.st_ino);
        if (put.endsWith(u"long"))
            QCOMPARE(stray.error, QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
        if (put.endsWith(u"all taken"))
            QCOMPARE(stray.error, QStringLiteral("no free name to keep it by"));
        if (file) {
            QFile left(path);
            QVERIFY(left.open(QIODevice::ReadOnly));
            QCOMPARE(left.readAll(), QByteArray("x"));
        }
        return;
    }
    QVERIFY(::lstat(place.constData(), &now) != 0);
    QCOMPARE(::lstat(QFile::encodeName(base.filePath(kept)).constData(), &now), 0);
    QCOMPARE(now.st_ino, before.st_ino);
    QCOMPARE(now.st_nlink, before.st_nlink);
    // Nothing in it was looked at or moved.
    if (theirsInside) {
        QCOMPARE(::lstat(QFile::encodeName(base.filePath(kept) + QStringLiteral("/theirs")).constData(), &now), 0);
        QCOMPARE(now.st_ino, insideBefore.st_ino);
    }
}

// A lock file is only ever the user's own regular file: one found there, or
// one made anew where nothing or a stray lay, the stray kept aside; and so
// it stays where another user puts something of theirs at its place between
// the look and the open (their file where nothing was, or in place of the
// user's own lock), which is kept aside in turn. The user's own folder
// there is left, and so is another user's file in a folder its user made
// read-only, or with content where every name to keep it by is taken. On
// a file system without renameat2's flags the stray is put aside first and
// only a file made then taken, with the same outcome.
void TestRegularFile::lockFileTakesOnlyTheUsersOwn_data()
{
    QTest::addColumn<QString>("before");  // what lies there: nothing, own, stranger's, stranger's folder, folder
    QTest::addColumn<QString>("planted"); // put there as it is opened: nothing, stranger's
    QTest::addColumn<bool>("readOnly");   // the folder made read-only by its user
    QTest::addColumn<bool>("taken");      // a lock file of the user's is open
    QTest::addColumn<QString>("kept");    // what the stray is kept as
    QTest::addColumn<bool>("refused");    // renameat2's flags refused
    for (const bool refused : {false, true}) {
        const auto row = [refused](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(QString::fromLatin1(what)
                                            + (refused ? QLatin1String(", no rename flags") : QLatin1String())));
        };
        // Between the put-aside and the open, where no exchange does both.
        if (refused)
            row("another user's file, another planted once it is put aside")
                << "stranger's" << "stranger's" << false << true << "lock.refused.2" << refused;
        if (!refused) {
            row("nothing") << "nothing" << "nothing" << false << true << QString() << refused;
            row("the user's lock") << "own" << "nothing" << false << true << QString() << refused;
            row("the user's folder") << "folder" << "nothing" << false << false << QString() << refused;
            row("another user's file in a read-only folder")
                << "stranger's" << "nothing" << true << false << QString() << refused;
        }
        row("another user's file") << "stranger's" << "nothing" << false << true << "lock.refused" << refused;
        row("another user's folder, a file of theirs in it")
            << "stranger's folder" << "nothing" << false << true << "lock.refused" << refused;
        row("another user's file planted where nothing was")
            << "nothing" << "stranger's" << false << true << "lock.refused" << refused;
        row("another user's file planted in place of the user's lock")
            << "own" << "stranger's" << false << true << "lock.refused" << refused;
        row("another user's file, every name taken")
            << "stranger's, all taken" << "nothing" << false << false << QString() << refused;
        // A second name of the user's notes: written into as a lock, the
        // notes would be lost.
        row("a link to the user's notes") << "linked" << "nothing" << false << true << "lock.refused" << refused;
        row("the user's lock linked to as it is opened")
            << "own" << "link" << false << true << "lock.refused" << refused;
    }
}

void TestRegularFile::lockFileTakesOnlyTheUsersOwn()
{
    QFETCH(QString, before);
    QFETCH(QString, planted);
    QFETCH(bool, readOnly);
    QFETCH(bool, taken);
    QFETCH(QString, kept);
    QFETCH(bool, refused);
    if ((before.startsWith(u"stranger's") || planted == u"stranger's") && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString path = base.filePath(QStringLiteral("lock"));
    const QByteArray place = QFile::encodeName(path);
    const auto theirs = [&] {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("theirs") == 6 && file.flush()
               && ::lchown(place.constData(), 65533, 65533) == 0;
    };
    // The other name, beside the folder.
    const QTemporaryDir beside;
    QVERIFY(beside.isValid());
    const QString notes = beside.filePath(QStringLiteral("notes.txt"));
    const auto linked = [&] { return ::link(place.constData(), QFile::encodeName(notes).constData()) == 0; };
    if (before == u"linked" || planted == u"link") {
        const QByteArray probe = QFile::encodeName(base.filePath(QStringLiteral("probe")));
        QFile file(QFile::decodeName(probe));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const bool links = ::link(probe.constData(), QFile::encodeName(notes).constData()) == 0;
        QVERIFY(::unlink(probe.constData()) == 0 && (!links || ::unlink(QFile::encodeName(notes).constData()) == 0));
        if (!links)
            QSKIP("this file system makes no hard links, so none can be at the lock's place");
    }
    if (before == u"linked") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("notes") == 5);
        file.close();
        QVERIFY(linked());
    }
    if (before == u"own") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (before.startsWith(u"stranger's,")) {
        QVERIFY(theirs());
        QVERIFY(QDir().mkdir(path + QStringLiteral(".refused")));
        for (int number = 2; number <= 100; ++number)
            QVERIFY(QDir().mkdir(path + QStringLiteral(".refused.%1").arg(number)));
    } else if (before == u"stranger's") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (before.endsWith(u"folder")) {
        QVERIFY(QDir().mkdir(path));
        QFile inside(path + QStringLiteral("/theirs"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
    }
    if (before == u"own" || before == u"linked")
        QCOMPARE(::chmod(place.constData(), 0644), 0);
    if (before.startsWith(u"stranger's"))
        QCOMPARE(::lchown(place.constData(), 65533, 65533), 0);
    struct stat stray {};
    ::lstat(place.constData(), &stray);
    bool plantedThere = false;
    Planted plant{place.mid(place.lastIndexOf('/') + 1), [&] {
                      if (planted == u"link") {
                          plantedThere = linked();
                          return;
                      }
                      if (before == u"own")
                          QFile::remove(path);
                      plantedThere = theirs() && ::lstat(place.constData(), &stray) == 0;
                  }};
    if (planted != u"nothing")
        g_planted = &plant;
    if (readOnly)
        QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0500), 0);
    const QStringList listed = QDir(base.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    std::optional<RenameFlags::Refused> fileSystem(std::in_place,
                                                   refused ? RenameFlags::kFlags : RenameFlags::kNone);
    const CommonUtils::OwnLockFile lock =
        CommonUtils::openOwnLockFile(CommonUtils::OwnFolder::find(base.path()), QStringLiteral("lock"));
    fileSystem.reset();
    g_planted = nullptr;
    if (readOnly)
        QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0700), 0);
    if (refused)
        QVERIFY(RenameFlags::refusedCalls > 0);
    QCOMPARE(plantedThere, planted != u"nothing");
    QCOMPARE(lock.fd >= 0, taken);
    if (!taken) {
        QVERIFY(!lock.error.isEmpty());
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 listed);
        struct stat left {};
        QCOMPARE(::lstat(place.constData(), &left), 0);
        QCOMPARE(left.st_ino, stray.st_ino);
        if (before.startsWith(u"stranger's,")) {
            QCOMPARE(int(lock.stray.status), int(CommonUtils::StrayPutAside::Status::Failed));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("theirs"));
        }
        return;
    }
    struct stat held {};
    struct stat named {};
    QCOMPARE(::fstat(lock.fd, &held), 0);
    ::close(lock.fd);
    QCOMPARE(::lstat(place.constData(), &named), 0);
    QVERIFY(S_ISREG(held.st_mode));
    QCOMPARE(held.st_uid, ::geteuid());
    QCOMPARE(mode_t(held.st_mode & 07777), mode_t(0600));
    QCOMPARE(held.st_ino, named.st_ino);
    QCOMPARE(lock.stray.kept, kept);
    if (!kept.isEmpty()) {
        struct stat aside {};
        QCOMPARE(::lstat(QFile::encodeName(base.filePath(kept)).constData(), &aside), 0);
        QCOMPARE(aside.st_ino, stray.st_ino);
    }
    if (QFileInfo::exists(notes)) {
        // Neither written nor made the lock's mode.
        struct stat other {};
        QCOMPARE(::lstat(QFile::encodeName(notes).constData(), &other), 0);
        QCOMPARE(other.st_ino, stray.st_ino);
        QCOMPARE(mode_t(other.st_mode & 07777), mode_t(0644));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(before == u"linked" ? "notes" : ""));
    }
    // Nothing else is left beside it.
    QStringList expected{QStringLiteral("lock")};
    if (!kept.isEmpty())
        expected.append(kept);
    if (kept.endsWith(u".2"))
        expected.insert(1, QStringLiteral("lock.refused"));
    QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             expected);
}

void TestRegularFile::socketPlaceKeepsAnotherUsersSocket_data()
{
    QTest::addColumn<bool>("theirs");
    QTest::addColumn<int>("refused"); // 0: renameat2's flags taken, 1: refused, 2: links refused too
    for (const int refused : {0, 1, 2}) {
        const QString how = QStringLiteral(", renames refused %1").arg(refused);
        QTest::newRow(qPrintable(QStringLiteral("the user's socket a run left") + how)) << false << refused;
        QTest::newRow(qPrintable(QStringLiteral("another user's socket") + how)) << true << refused;
    }
}

// The socket's place in a folder open to others, as an earlier version left
// the runtime folder: the user's own socket, which a run before left, goes;
// another user's is theirs to take back, kept aside and never removed.
void TestRegularFile::socketPlaceKeepsAnotherUsersSocket()
{
    QFETCH(bool, theirs);
    QFETCH(int, refused);
    if (theirs && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0777), 0);
    const QByteArray place = QFile::encodeName(base.filePath(QStringLiteral("Tavrin.socket")));
    QVERIFY(TestSupport::leaveSocketFile(place));
    if (theirs)
        QCOMPARE(::lchown(place.constData(), AnotherUser::kUid, AnotherUser::kGid), 0);
    struct stat before {};
    QCOMPARE(::lstat(place.constData(), &before), 0);

    std::optional<RenameFlags::Refused> fileSystem(std::in_place, refused);
    const CommonUtils::StrayPutAside stray =
        CommonUtils::clearSocketPlace(CommonUtils::OwnFolder::find(base.path()), QStringLiteral("Tavrin.socket"));
    fileSystem.reset();
    QVERIFY(stray);
    struct stat now {};
    QVERIFY(::lstat(place.constData(), &now) != 0);
    const QStringList left =
        QDir(base.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!theirs) {
        QCOMPARE(int(stray.status), int(CommonUtils::StrayPutAside::Status::None));
        QCOMPARE(left, QStringList());
        return;
    }
    QCOMPARE(int(stray.status), int(CommonUtils::StrayPutAside::Status::PutAside));
    QCOMPARE(left, QStringList{QStringLiteral("Tavrin.socket.refused")});
    QCOMPARE(::lstat(QFile::encodeName(base.filePath(stray.kept)).constData(), &now), 0);
    QCOMPARE(now.st_ino, before.st_ino);
    QCOMPARE(now.st_uid, AnotherUser::kUid);
}

void TestRegularFile::renameThatFailsLeavesNoReservedEntry_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a folder into itself") << "folder";
    QTest::newRow("a file onto another file system") << "file";
}

// Where neither renameat2's flags nor links are had, the new name is
// reserved by an entry made for the rename to take the place of: a rename
// that fails then (EINVAL, EXDEV) leaves no empty entry of its own behind.
void TestRegularFile::renameThatFailsLeavesNoReservedEntry()
{
    QFETCH(QString, what);
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    std::optional<QTemporaryDir> other;
    const QByteArray from = QFile::encodeName(base.filePath(QStringLiteral("entry")));
    QString toFolder = base.filePath(QStringLiteral("entry"));
    if (what == u"folder") {
        QVERIFY(QDir().mkdir(base.filePath(QStringLiteral("entry"))));
    } else {
        QFile file(base.filePath(QStringLiteral("entry")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        struct stat here {};
        struct stat there {};
        other.emplace(QStringLiteral("/dev/shm/tst_regularfile-XXXXXX"));
        if (!other->isValid() || ::stat(QFile::encodeName(base.path()).constData(), &here) != 0
            || ::stat(QFile::encodeName(other->path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
            QSKIP("no other file system at /dev/shm");
        toFolder = other->path();
    }
    const int fromAt = ::open(QFile::encodeName(base.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int toAt = ::open(QFile::encodeName(toFolder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fromAt >= 0 && toAt >= 0);
    std::optional<RenameFlags::Refused> fileSystem(std::in_place, RenameFlags::kLinks);
    const int renamed = CommonUtils::renameNoReplace(fromAt, "entry", toAt, "kept");
    const int error = errno;
    fileSystem.reset();
    ::close(fromAt);
    ::close(toAt);
    QCOMPARE(renamed, -1);
    QCOMPARE(error, what == u"folder" ? EINVAL : EXDEV);
    QVERIFY(RenameFlags::refusedCalls > 0);
    QVERIFY(QFileInfo::exists(QFile::decodeName(from)));
    QVERIFY2(!QFileInfo::exists(QDir(toFolder).filePath(QStringLiteral("kept"))), "the reserved entry is left");
}

QTEST_GUILESS_MAIN(TestRegularFile)

#include "tst_regularfile.moc"
