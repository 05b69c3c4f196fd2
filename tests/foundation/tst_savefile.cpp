// A save lands whole or leaves its target as it was, whatever step fails,
// and what a killed save left behind is told from a user's own files.

#include "common/AnotherUser.h"
#include "common/FileSizeLimit.h"
#include "common/FolderListing.h"
#include "foundation/SaveFile.h"
#include "foundation/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <csignal>
#include <cstdio>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using CommonUtils::SaveFile;

namespace {

// What the disk's sync answers in this process: 0 for the disk's own answer.
std::atomic<int> syncFailure {0};

} // namespace

// Stands in for the C library's, so that a sync can fail as a failing disk
// makes it fail.
extern "C" int fsync(int fd)
{
    if (const int error = syncFailure.load()) {
        errno = error;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}

namespace {

struct Outcome
{
    bool saved = false;
    int code = 0;
    QString error;
};

// `save` as a user other than root: in a child process of that user where
// this one is root, here where it is not.
Outcome asOtherUser(const std::function<CommonUtils::SaveResult()> &save)
{
    const auto outcome = [](const CommonUtils::SaveResult &result) {
        return Outcome {bool(result), result.code, result.error};
    };
    if (::geteuid() != 0)
        return outcome(save());
    int channel[2];
    if (::pipe(channel) != 0)
        return {false, errno, QStringLiteral("no pipe")};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        QByteArray told = "switch";
        if (AnotherUser::become()) {
            const CommonUtils::SaveResult result = save();
            told = QByteArray(result ? "saved" : "failed") + '\n' + QByteArray::number(result.code) + '\n'
                    + result.error.toUtf8();
        }
        (void)!::write(channel[1], told.constData(), size_t(told.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray told;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            told.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const QList<QByteArray> parts = told.split('\n');
    if (child < 0 || parts.size() < 3)
        return {false, -1, QStringLiteral("no child as another user: ") + QString::fromUtf8(told)};
    return {parts[0] == "saved", parts[1].toInt(), QString::fromUtf8(told.mid(parts[0].size() + parts[1].size() + 2))};
}

// Gives `path` to the other user where this process is root.
bool handOver(const QString &path)
{
    return ::geteuid() != 0 || ::lchown(QFile::encodeName(path).constData(), AnotherUser::kUid, AnotherUser::kGid) == 0;
}

ino_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

mode_t modeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void savesWholeWithItsPermissions();
    void linkStaysALink();
    void linkAtThePlace_data();
    void linkAtThePlace();
    void folderSwappedMeanwhileGetsNothing();
    void failedSaveLeavesTheTargetAsItWas_data();
    void failedSaveLeavesTheTargetAsItWas();
    void failedSyncLeavesTheTargetAsItWas();
    void readOnlyFileLeftAsItIs_data();
    void readOnlyFileLeftAsItIs();
    void writtenAtPlacesLikeAnArchive();
    void leftoversRemovedAndNothingElse();
    void readOnlyFolderTakesNoSave_data();
    void readOnlyFolderTakesNoSave();
    void folderOfAnotherUser();
    void umaskKeepsTheOwnersAccess();
};

void TestSaveFile::savesWholeWithItsPermissions()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A missing folder on the way is made, and made the user's alone.
    const QString path = folder.filePath(QStringLiteral("made/below/Tavrin.ini"));
    QVERIFY(CommonUtils::saveFile(path, "[General]\nlanguage=de\n"));
    QCOMPARE(contents(path), QByteArray("[General]\nlanguage=de\n"));
    QCOMPARE(modeOf(path), mode_t(0600));
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("made"))), mode_t(0700));
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("made/below"))), mode_t(0700));

    // A file replaced keeps its own permissions, but where an earlier
    // version left it writable by others.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    QVERIFY(CommonUtils::saveFile(path, "private"));
    QCOMPARE(modeOf(path), mode_t(0600));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QVERIFY(CommonUtils::saveFile(path, "again"));
    QCOMPARE(contents(path), QByteArray("again"));
    QCOMPARE(modeOf(path), mode_t(0640));
    QCOMPARE(entries(folder.filePath(QStringLiteral("made/below"))), QStringList{QStringLiteral("Tavrin.ini")});

    // Asked for others' read, a new file has it, as far as the umask lets a
    // plain create give it.
    const QString shared = folder.filePath(QStringLiteral("shared.desktop"));
    const mode_t umask = ::umask(022);
    QVERIFY(CommonUtils::saveFile(shared, "x", CommonUtils::ReadableByOthers));
    QCOMPARE(modeOf(shared), mode_t(0644));
    ::umask(077);
    const QString kept = folder.filePath(QStringLiteral("kept.desktop"));
    QVERIFY(CommonUtils::saveFile(kept, "x", CommonUtils::ReadableByOthers));
    QCOMPARE(modeOf(kept), mode_t(0600));
    ::umask(umask);

    // A folder in the file's place is never replaced.
    const QString occupied = folder.filePath(QStringLiteral("occupied"));
    QVERIFY(QDir().mkdir(occupied));
    QVERIFY(put(occupied + QStringLiteral("/inside"), "inside"));
    const CommonUtils::SaveResult refused = CommonUtils::saveFile(occupied, "over a folder");
    QVERIFY(!refused);
    QVERIFY(!refused.lackedRoom);
    QVERIFY(QFileInfo(occupied).isDir());
    QCOMPARE(contents(occupied + QStringLiteral("/inside")), QByteArray("inside"));

    // A file where a folder on the way should be: no folder is taken for made.
    QVERIFY(put(folder.filePath(QStringLiteral("plain")), "plain"));
    QString error;
    QVERIFY(!CommonUtils::makePrivateFolders(folder.filePath(QStringLiteral("plain")), error));
    QVERIFY2(error.contains(QStringLiteral("something else is in its place")), qPrintable(error));
    QVERIFY(!CommonUtils::saveFile(folder.filePath(QStringLiteral("plain/below/file")), "x"));
    QCOMPARE(contents(folder.filePath(QStringLiteral("plain"))), QByteArray("plain"));
}

// A file the user keeps elsewhere and links here (a dotfile folder): the
// link stays, the file it names gets the bytes and keeps its permissions.
void TestSaveFile::linkStaysALink()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkdir(folder.filePath(QStringLiteral("dotfiles"))));
    const QString kept = folder.filePath(QStringLiteral("dotfiles/Tavrin.ini"));
    QVERIFY(put(kept, "old"));
    QCOMPARE(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    QVERIFY(QDir().mkdir(folder.filePath(QStringLiteral("config"))));
    const QString path = folder.filePath(QStringLiteral("config/Tavrin.ini"));
    QCOMPARE(::symlink("../dotfiles/Tavrin.ini", QFile::encodeName(path).constData()), 0);

    QVERIFY(CommonUtils::saveFile(path, "new"));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(contents(kept), QByteArray("new"));
    QCOMPARE(modeOf(kept), mode_t(0640));
    QCOMPARE(entries(folder.filePath(QStringLiteral("config"))), QStringList{QStringLiteral("Tavrin.ini")});
    QCOMPARE(entries(folder.filePath(QStringLiteral("dotfiles"))), QStringList{QStringLiteral("Tavrin.ini")});

    // One to a device is no file to write into: the link itself is replaced.
    const QString device = folder.filePath(QStringLiteral("config/device.ini"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), device));
    QVERIFY(CommonUtils::saveFile(device, "mine"));
    QVERIFY(!QFileInfo(device).isSymLink());
    QCOMPARE(contents(device), QByteArray("mine"));
}

namespace {

// A local user other than the one the test runs as and than nobody.
constexpr uid_t kStranger = 65533;

bool giveToStranger(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), kStranger, kStranger) == 0;
}

} // namespace

void TestSaveFile::linkAtThePlace_data()
{
    QTest::addColumn<QString>("link");  // whose link lies at the place, and where it leads
    QTest::addColumn<QString>("saved"); // "through" (the file it names), "in place" (the link replaced), "refused"
    QTest::addColumn<QString>("said");  // a part of the refusal, or what of another user's was replaced
    QTest::newRow("the user's link to a file of theirs elsewhere") << "own to own" << "through" << "";
    QTest::newRow("the user's link to nothing in a folder of theirs") << "own to nothing" << "through" << "";
    QTest::newRow("the user's link into a missing folder")
        << "own into missing" << "refused" << "the folder of the file its link names";
    // The slip: the link's own folder is the user's, its file's is not.
    QTest::newRow("the user's link into another user's folder")
        << "own into stranger's" << "refused" << "which is not a folder of this user's own";
    QTest::newRow("the user's link to another user's file")
        << "own to stranger's file" << "refused" << "its link leads to a file of another user's";
    QTest::newRow("another user's link to the user's own file") << "stranger's to own" << "in place"
                                                                << "another user's link";
    QTest::newRow("another user's file at the place") << "stranger's file" << "in place" << "another user's file";
}

// What lies at a save's place decides where its bytes go: only the user's
// own link to the user's own file, in a folder of theirs, is followed, and
// stays a link; another user's link or file is never followed nor kept,
// and a link of the user's that would take the bytes into a folder not
// theirs takes them nowhere.
void TestSaveFile::linkAtThePlace()
{
    QFETCH(QString, link);
    QFETCH(QString, saved);
    QFETCH(QString, said);
    if (link.contains(QStringLiteral("stranger")) && ::geteuid() != 0)
        QSKIP("only root can give a file or folder to another user");
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString config = base.filePath(QStringLiteral("config"));
    const QString dotfiles = base.filePath(QStringLiteral("dotfiles"));
    const QString stranger = base.filePath(QStringLiteral("stranger"));
    QVERIFY(QDir().mkdir(config) && QDir().mkdir(dotfiles) && QDir().mkdir(stranger));
    const QString path = config + QStringLiteral("/Tavrin.ini");
    const QString own = dotfiles + QStringLiteral("/notes.txt");
    QVERIFY(put(own, "the user's notes"));
    QVERIFY(put(stranger + QStringLiteral("/Tavrin.ini"), "theirs"));
    QCOMPARE(::chmod(QFile::encodeName(stranger).constData(), 0777), 0);
    QString named;
    if (link == u"own to own")
        named = own;
    else if (link == u"own to nothing")
        named = dotfiles + QStringLiteral("/Tavrin.ini");
    else if (link == u"own into missing")
        named = base.filePath(QStringLiteral("gone/Tavrin.ini"));
    else if (link == u"own into stranger's")
        named = stranger + QStringLiteral("/Tavrin.ini");
    else if (link == u"own to stranger's file" || link == u"stranger's to own")
        named = link == u"own to stranger's file" ? dotfiles + QStringLiteral("/theirs.ini") : own;
    if (link == u"own to stranger's file") {
        QVERIFY(put(named, "theirs"));
        QVERIFY(giveToStranger(named));
    }
    if (link == u"stranger's file") {
        QVERIFY(put(path, "theirs"));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        QVERIFY(giveToStranger(path));
    } else {
        QVERIFY(QFile::link(named, path));
    }
    if (link == u"stranger's to own")
        QVERIFY(giveToStranger(path));
    QVERIFY(giveToStranger(stranger) && giveToStranger(stranger + QStringLiteral("/Tavrin.ini")));
    const QStringList strangers = TestSupport::folderListing(stranger);
    const QStringList dotfilesBefore = TestSupport::folderListing(dotfiles);

    const CommonUtils::SaveResult result = CommonUtils::saveFile(path, "saved");

    QCOMPARE(TestSupport::folderListing(stranger), strangers);
    if (saved == u"refused") {
        QVERIFY(!result);
        QVERIFY2(result.error.contains(said), qPrintable(result.error));
        QCOMPARE(QFileInfo(path).symLinkTarget(), named);
        QCOMPARE(TestSupport::folderListing(dotfiles), dotfilesBefore);
        QVERIFY(!QFileInfo::exists(base.filePath(QStringLiteral("gone"))));
        return;
    }
    QVERIFY2(result, qPrintable(result.error));
    QCOMPARE(result.replaced, said);
    if (saved == u"through") {
        QCOMPARE(QFileInfo(path).symLinkTarget(), named);
        QCOMPARE(contents(named), QByteArray("saved"));
        QCOMPARE(entries(config), QStringList{QStringLiteral("Tavrin.ini")});
        return;
    }
    // The user's own file in its place, theirs alone; the file a link
    // named as it was.
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(contents(path), QByteArray("saved"));
    QCOMPARE(modeOf(path), mode_t(0600));
    QCOMPARE(QFileInfo(path).ownerId(), ::geteuid());
    QCOMPARE(TestSupport::folderListing(dotfiles), dotfilesBefore);
    QCOMPARE(contents(own), QByteArray("the user's notes"));
    QCOMPARE(entries(config), QStringList{QStringLiteral("Tavrin.ini")});
}

// With the folder's parent open to another user (as an earlier version left
// the maker's folder), they swap the folder for a link to one of theirs and
// back, again and again, while saves and reads run: a save judges the
// folder once and then goes only through it, so no byte of the user's ever
// reaches the other folder, nothing of theirs is read, and the last save
// reported done is in the user's own file.
void TestSaveFile::folderSwappedMeanwhileGetsNothing()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user and act as them");
    const QString parent = AnotherUser::reachableParent();
    if (parent.isEmpty())
        QSKIP("no folder within the other user's reach");
    QTemporaryDir base(parent + QStringLiteral("/tst_savefile-XXXXXX"));
    QVERIFY(base.isValid());
    QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString maker = base.filePath(QStringLiteral("Norvane"));
    const QString own = maker + QStringLiteral("/Tavrin");
    const QString theirs = base.filePath(QStringLiteral("theirs"));
    QVERIFY(QDir().mkpath(own) && QDir().mkpath(theirs));
    QCOMPARE(::chmod(QFile::encodeName(maker).constData(), 0777), 0);
    const QString path = own + QStringLiteral("/Tavrin.ini");
    QVERIFY(put(path, "[G]\nowner=mine\n"));
    QVERIFY(put(theirs + QStringLiteral("/Tavrin.ini"), "[G]\nowner=theirs\n"));
    QCOMPARE(::chmod(QFile::encodeName(theirs).constData(), 0777), 0);
    QCOMPARE(::chmod(QFile::encodeName(theirs + QStringLiteral("/Tavrin.ini")).constData(), 0666), 0);
    const QString swap = maker + QStringLiteral("/swap");
    QVERIFY(QFile::link(theirs, swap));
    QVERIFY(giveToStranger(theirs) && giveToStranger(theirs + QStringLiteral("/Tavrin.ini")) && giveToStranger(swap));
    const QStringList strangers = TestSupport::folderListing(theirs);

    // The other user, swapping until stopped.
    const QByteArray makerName = QFile::encodeName(maker);
    const pid_t swapper = ::fork();
    if (swapper == 0) {
        if (::setresgid(kStranger, kStranger, kStranger) != 0 || ::setresuid(kStranger, kStranger, kStranger) != 0)
            ::_exit(1);
        const int at = ::open(makerName.constData(), O_PATH | O_DIRECTORY);
        for (;;)
            ::renameat2(at, "Tavrin", at, "swap", RENAME_EXCHANGE);
    }
    QVERIFY(swapper > 0);
    // Each read that finds the swapped link says so.
    QLoggingCategory::setFilterRules(QStringLiteral("common.settings.warning=false"));
    CommonUtils::SettingsStore &store = CommonUtils::SettingsStore::of(path);
    int done = 0;
    QByteArray last;
    QStringList readTheirs;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray bytes = "[G]\nowner=mine\nsave=" + QByteArray::number(i) + '\n';
        if (CommonUtils::saveFile(path, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner, false)) {
            ++done;
            last = bytes;
        }
        store.reload();
        if (store.value("G/owner").toString() == u"theirs")
            readTheirs.append(QString::number(i));
    }
    QLoggingCategory::setFilterRules(QString());
    ::kill(swapper, SIGKILL);
    int status = 0;
    QCOMPARE(::waitpid(swapper, &status, 0), swapper);
    QVERIFY(WIFSIGNALED(status));
    // Left swapped: back as it was.
    if (QFileInfo(own).isSymLink())
        QCOMPARE(::renameat2(AT_FDCWD, makerName + "/Tavrin", AT_FDCWD, makerName + "/swap", RENAME_EXCHANGE), 0);

    QCOMPARE(readTheirs, QStringList());
    QCOMPARE(TestSupport::folderListing(theirs), strangers);
    QCOMPARE(contents(theirs + QStringLiteral("/Tavrin.ini")), QByteArray("[G]\nowner=theirs\n"));
    QVERIFY(done > 0);
    QCOMPARE(contents(path), last);
    QCOMPARE(entries(own), QStringList{QStringLiteral("Tavrin.ini")});
}

void TestSaveFile::failedSaveLeavesTheTargetAsItWas_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("synced");
    // Smaller than any buffer: only the flush or the sync could tell.
    QTest::newRow("100 bytes") << 100 << true;
    QTest::newRow("100 bytes, not synced") << 100 << false;
    QTest::newRow("16000 bytes") << 16000 << true;
    QTest::newRow("a megabyte") << (1 << 20) << true;
}

void TestSaveFile::failedSaveLeavesTheTargetAsItWas()
{
    QFETCH(int, size);
    QFETCH(bool, synced);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("profile.tvprofile"));
    const QByteArray original("{\"data\":{\"name\":\"mine\"}}");
    QVERIFY(put(path, original));
    CommonUtils::SaveResult result;
    {
        const FileSizeLimit limit(64);
        QVERIFY(limit.held());
        result = CommonUtils::saveFile(path, QByteArray(size, 'x'), QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                       synced);
    }
    QVERIFY(!result);
    QCOMPARE(result.code, EFBIG);
    QVERIFY(result.lackedRoom);
    QVERIFY2(result.error.contains(QStringLiteral("cannot write it")), qPrintable(result.error));
    QCOMPARE(contents(path), original);
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("profile.tvprofile")});

    // Room again: the same save lands.
    QVERIFY(CommonUtils::saveFile(path, QByteArray(size, 'x')));
    QCOMPARE(contents(path), QByteArray(size, 'x'));
}

// The disk's sync is the last word on whether the bytes are there.
void TestSaveFile::failedSyncLeavesTheTargetAsItWas()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Tavrin.ini"));
    QVERIFY(put(path, "old"));
    syncFailure = EIO;
    const CommonUtils::SaveResult failed = CommonUtils::saveFile(path, "new");
    // Not synced, a save asks no sync.
    const CommonUtils::SaveResult unsynced =
        CommonUtils::saveFile(folder.filePath(QStringLiteral("cache")), "cached", QFileDevice::ReadOwner, false);
    syncFailure = 0;
    QVERIFY(!failed);
    QCOMPARE(failed.code, EIO);
    QVERIFY(!failed.lackedRoom);
    QVERIFY2(failed.error.contains(QStringLiteral("cannot write it to the disk")), qPrintable(failed.error));
    QCOMPARE(contents(path), QByteArray("old"));
    QVERIFY(unsynced);
    QCOMPARE(entries(folder.path()), (QStringList{QStringLiteral("Tavrin.ini"), QStringLiteral("cache")}));
}

void TestSaveFile::readOnlyFileLeftAsItIs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("asOther"); // saved by a user other than root
    QTest::addColumn<bool>("owned");   // the file that user's own
    QTest::addColumn<QString>("how");  // "", "link" (named by a link), "late" (made read-only while written)
    QTest::addColumn<bool>("saved");
    // For root too: nobody may write it.
    QTest::newRow("made read-only") << 0444 << false << true << QString() << false;
    QTest::newRow("made read-only, named by a link") << 0444 << false << true << QStringLiteral("link") << false;
    QTest::newRow("made read-only while written") << 0400 << false << true << QStringLiteral("late") << false;
    QTest::newRow("made read-only, by a user other than root") << 0444 << true << true << QString() << false;
    // In that user's folder another user's file is none of theirs to keep:
    // their own takes its place, whatever its mode.
    QTest::newRow("another user's, by a user other than root") << 0644 << true << false << QString() << true;
    QTest::newRow("writable, by a user other than root") << 0600 << true << true << QString() << true;
}

// The folder lets its user replace any file in it; a file of theirs they
// cannot write is still left as it is, its bytes, its inode and its mode.
void TestSaveFile::readOnlyFileLeftAsItIs()
{
    QFETCH(int, mode);
    QFETCH(bool, asOther);
    QFETCH(bool, owned);
    QFETCH(QString, how);
    QFETCH(bool, saved);
    if (!owned && ::geteuid() != 0)
        QSKIP("a file of another user is made by root only");
    const QString parent = asOther ? AnotherUser::reachableParent() : QDir::tempPath();
    if (parent.isEmpty())
        QSKIP("no folder within the other user's reach");
    const QTemporaryDir folder(parent + QStringLiteral("/tst_savefile-XXXXXX"));
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Tavrin.ini"));
    QVERIFY(put(path, "[General]\nlanguage=de\n"));
    if (asOther) {
        QVERIFY(handOver(folder.path()));
        if (owned)
            QVERIFY(handOver(path));
    }
    QString named = path;
    if (how == QStringLiteral("link")) {
        named = folder.filePath(QStringLiteral("link.ini"));
        QVERIFY(QFile::link(path, named));
    }
    if (how != QStringLiteral("late"))
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    const ino_t inode = inodeOf(path);
    const QStringList before = entries(folder.path());

    Outcome outcome;
    if (asOther) {
        outcome = asOtherUser([&] { return CommonUtils::saveFile(named, "[General]\nlanguage=fr\n"); });
    } else {
        SaveFile file(named);
        const bool opened = file.open(QIODevice::WriteOnly);
        if (how == QStringLiteral("late")) {
            QVERIFY(opened);
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        }
        outcome.saved = opened && file.write("[General]\nlanguage=fr\n") > 0 && file.commit();
        outcome.code = file.errorCode();
        outcome.error = file.errorString();
    }
    QCOMPARE(outcome.saved, saved);
    QCOMPARE(entries(folder.path()), before);
    QCOMPARE(modeOf(path), owned ? mode_t(mode) : mode_t(0600));
    if (saved) {
        QCOMPARE(contents(path), QByteArray("[General]\nlanguage=fr\n"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_uid, asOther ? AnotherUser::kUid : ::geteuid());
        return;
    }
    QCOMPARE(outcome.code, EACCES);
    QCOMPARE(outcome.error, QStringLiteral("the file is read-only"));
    QCOMPARE(contents(path), QByteArray("[General]\nlanguage=de\n"));
    QCOMPARE(inodeOf(path), inode);
    if (how == QStringLiteral("link"))
        QVERIFY(QFileInfo(named).isSymLink());
}

void TestSaveFile::writtenAtPlacesLikeAnArchive()
{
    // An archive writer goes back to fill in what it wrote before.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("export.zip"));
    SaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(file.write("0000body"), qint64(8));
    QCOMPARE(file.size(), qint64(8));
    QVERIFY(file.seek(0));
    QCOMPARE(file.write("head"), qint64(4));
    QVERIFY(file.seek(8));
    QCOMPARE(file.write("tail"), qint64(4));
    QVERIFY(file.commit());
    QCOMPARE(contents(path), QByteArray("headbodytail"));

    // Closed without a commit, nothing is saved.
    SaveFile dropped(path);
    QVERIFY(dropped.open(QIODevice::WriteOnly));
    QCOMPARE(dropped.write("dropped"), qint64(7));
    dropped.close();
    QVERIFY(!dropped.commit());
    QCOMPARE(contents(path), QByteArray("headbodytail"));
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("export.zip")});
}

void TestSaveFile::leftoversRemovedAndNothingElse()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QStringList users = {QStringLiteral("Tavrin.ini"),        QStringLiteral("Tavrin.ini.backup"),
                               QStringLiteral("Tavrin.ini.old"),    QStringLiteral("Tavrin.ini.Ab12Cd"),
                               QStringLiteral(".Tavrin.ini.swp"),   QStringLiteral("Tavrin.ini.tvsave-Ab12Cd"),
                               QStringLiteral(".tvsave-Ab12Cd"),    QStringLiteral(".Tavrin.ini.tvsave-Ab12Cd.old")};
    for (const QString &name : users)
        QVERIFY(put(folder.filePath(name), name.toUtf8()));
    // Two that killed saves left, one a save still holds, a folder and a link by that name.
    const QString ended = folder.filePath(QStringLiteral(".Tavrin.ini.tvsave-Xy98Zw"));
    const QString endedProfile = folder.filePath(QStringLiteral(".0a1b.tvprofile.tvsave-000000"));
    const QString running = folder.filePath(QStringLiteral(".Tavrin.ini.tvsave-Run123"));
    QVERIFY(put(ended, "full copy"));
    QVERIFY(put(endedProfile, "full copy"));
    QVERIFY(put(running, "being written"));
    QVERIFY(QDir().mkdir(folder.filePath(QStringLiteral(".Tavrin.ini.tvsave-Folder"))));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("Tavrin.ini")), folder.filePath(QStringLiteral(".a.tvsave-Linked"))));
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

    // Another user's by such a name is theirs.
    const bool root = ::geteuid() == 0;
    const QString theirs = folder.filePath(QStringLiteral(".Tavrin.ini.tvsave-Theirs"));
    if (root)
        QVERIFY(put(theirs, "theirs") && giveToStranger(theirs));

    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("tvsave-Xy98Zw$")));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("tvsave-000000$")));
    QCOMPARE(CommonUtils::removeSaveLeftovers(folder.path()), 2);
    ::close(held);

    QStringList kept = users;
    kept << QStringLiteral(".Tavrin.ini.tvsave-Run123") << QStringLiteral(".Tavrin.ini.tvsave-Folder")
         << QStringLiteral(".a.tvsave-Linked");
    if (root)
        kept << QStringLiteral(".Tavrin.ini.tvsave-Theirs");
    kept.sort();
    QCOMPARE(entries(folder.path()), kept);
    for (const QString &name : users)
        QCOMPARE(contents(folder.filePath(name)), name.toUtf8());

    // Its writer gone, the save that ran is one to remove too.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("tvsave-Run123$")));
    QCOMPARE(CommonUtils::removeSaveLeftovers(folder.path()), 1);
}

void TestSaveFile::readOnlyFolderTakesNoSave_data()
{
    QTest::addColumn<bool>("asOther"); // saved by a user other than root
    QTest::addColumn<QString>("what"); // "replace" (a file there), "new" (none), "below" (a missing folder below)
    // For root too: nobody may write it.
    QTest::newRow("a file in it") << false << QStringLiteral("replace");
    QTest::newRow("a new file in it") << false << QStringLiteral("new");
    QTest::newRow("a folder to be made in it") << false << QStringLiteral("below");
    QTest::newRow("a file in it, by a user other than root") << true << QStringLiteral("replace");
    QTest::newRow("a folder to be made in it, by a user other than root") << true << QStringLiteral("below");
}

// A folder its user made read-only (chmod a-w) is left as it is: nothing
// made in it, nothing in it replaced, its mode kept, the refusal said.
void TestSaveFile::readOnlyFolderTakesNoSave()
{
    QFETCH(bool, asOther);
    QFETCH(QString, what);
    const QString parent = asOther ? AnotherUser::reachableParent() : QDir::tempPath();
    if (parent.isEmpty())
        QSKIP("no folder within the other user's reach");
    QTemporaryDir folder(parent + QStringLiteral("/tst_savefile-XXXXXX"));
    QVERIFY(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("Tavrin.ini"));
    if (what == QStringLiteral("replace"))
        QVERIFY(put(existing, "[General]\nlanguage=de\n"));
    // The other user's own folder; root's for root (another user's folder
    // takes none of root's saves at all).
    QVERIFY(!asOther || (handOver(folder.path()) && (what != QStringLiteral("replace") || handOver(existing))));
    const QString path = what == QStringLiteral("below") ? folder.filePath(QStringLiteral("profiles/a.tvprofile")) : existing;
    QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    const QStringList before = entries(folder.path());
    const ino_t inode = inodeOf(existing);

    const auto save = [&] { return CommonUtils::saveFile(path, "[General]\nlanguage=fr\n"); };
    Outcome outcome;
    if (asOther) {
        outcome = asOtherUser(save);
    } else {
        const CommonUtils::SaveResult result = save();
        outcome = {bool(result), result.code, result.error};
    }
    // Writable again, so that the folder can go.
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    QVERIFY2(!outcome.saved, qPrintable(outcome.error));
    QCOMPARE(outcome.code, EACCES);
    QCOMPARE(outcome.error, what == QStringLiteral("below")
                                    ? QStringLiteral("cannot make the folder %1 - %2 is read-only")
                                              .arg(QFileInfo(path).path(), folder.path())
                                    : QStringLiteral("its folder is read-only"));
    QCOMPARE(entries(folder.path()), before);
    if (what == QStringLiteral("replace")) {
        QCOMPARE(contents(existing), QByteArray("[General]\nlanguage=de\n"));
        QCOMPARE(inodeOf(existing), inode);
    }
}

// The program's own files land only in a folder of this user's; a file the
// user hands on (an export) may go into any user's folder.
void TestSaveFile::folderOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    QVERIFY(handOver(folder.path()));
    const QString path = folder.filePath(QStringLiteral("Tavrin.ini"));
    const CommonUtils::SaveResult own = CommonUtils::saveFile(path, "own");
    QVERIFY(!own);
    QCOMPARE(own.code, EPERM);
    QCOMPARE(own.error, QStringLiteral("cannot use the folder %1 - it is owned by another user").arg(folder.path()));
    QVERIFY(!QFile::exists(path));

    SaveFile exported(path);
    exported.setAnyUsersFolder(true);
    QVERIFY(exported.open(QIODevice::WriteOnly) && exported.write("handed on") == 9 && exported.commit());
    QCOMPARE(contents(path), QByteArray("handed on"));
}

// A umask that takes the owner's bits takes only the group's and others'
// from what the process makes after the call; a program it starts, by a
// fork or by QProcess::start with the modifier, gets the umask it was given.
void TestSaveFile::umaskKeepsTheOwnersAccess()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const mode_t given = ::umask(0277);
    CommonUtils::keepOwnerAccessUnderUmask();
    const mode_t kept = ::umask(0);
    ::umask(kept);
    const QString file = folder.filePath(QStringLiteral("made/Tavrin.ini"));
    const CommonUtils::SaveResult saved = CommonUtils::saveFile(file, "x", CommonUtils::ReadableByOthers);
    const CommonUtils::SaveResult again = CommonUtils::saveFile(file, "y");
    QDir().mkpath(folder.filePath(QStringLiteral("plain")));
    // What a child is given, by each way of starting one.
    const pid_t forked = ::fork();
    if (forked == 0)
        ::_exit(int(::umask(0)));
    int status = 0;
    ::waitpid(forked, &status, 0);
    QProcess started;
    started.setChildProcessModifier(CommonUtils::restoreStartUmask);
    started.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("umask")});
    const bool ran = started.waitForFinished(20000);
    ::umask(given);

    QCOMPARE(kept, mode_t(0077));
    QVERIFY2(saved && again, qPrintable(saved.error + again.error));
    QCOMPARE(contents(file), QByteArray("y"));
    QCOMPARE(modeOf(file), mode_t(0600));
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("made"))), mode_t(0700));
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("plain"))), mode_t(0700));
    QVERIFY(WIFEXITED(status));
    QCOMPARE(mode_t(WEXITSTATUS(status)), mode_t(0277));
    QVERIFY(ran);
    QCOMPARE(started.readAllStandardOutput().trimmed(), QByteArray("0277"));
}

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
