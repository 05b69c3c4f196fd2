// The folders the program starts in: its data folder is the user's alone
// whatever the umask, every folder it makes too; one copy runs on one data
// folder whatever runtime folder each start is given, whatever another
// user makes in a shared temporary folder, and where a lock of the start's
// cannot be had, and without any private folder for its lock the program
// refuses to start. A later start counts as
// handed over only once the running copy answered, and says which copy it
// met that did not; one that meets a copy that quits waits for its end and
// runs itself. What lies in the folders that other programs write too
// does not hold the start, and what it cannot write there is said once, in
// the log file too. The quit's log is whole while its folder changes, and
// leaves no lock of the run in the runtime folder.

#include "app/ProgramEnvironment.h"
#include "common/AnotherUser.h"
#include "common/FolderChurn.h"
#include "common/FolderListing.h"
#include "common/IdleFlood.h"
#include "common/LockHolder.h"
#include "common/OwnMounts.h"
#include "common/SocketFile.h"
#include "common/SquattedName.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <vector>

#include <cstring>

#include <csignal>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

// A local user other than the one the test runs as and than nobody.
constexpr uid_t kStranger = 65533;

// `count` log files of a day ago in `folder`, made where missing; given to
// the stranger where `theirs`.
bool makeOldLogs(const QString &folder, int count, bool theirs)
{
    if (!QDir().mkpath(folder))
        return false;
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < count; ++i) {
        QFile file(QStringLiteral("%1/Tavrin_old-%2.log").arg(folder).arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write("old\n") != 4
            || !file.setFileTime(dayAgo.addSecs(i), QFileDevice::FileModificationTime)
            || (theirs && ::chown(QFile::encodeName(file.fileName()).constData(), kStranger, kStranger) != 0))
            return false;
    }
    return !theirs || ::chown(QFile::encodeName(folder).constData(), kStranger, kStranger) == 0;
}

} // namespace

class TestStartFolders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dataFolderIsPrivate_data();
    void dataFolderIsPrivate();
    void fallbackRuntimeFolderKeepsOneInstance();
    void oneCopyWhateverTheRuntimeFolder_data();
    void oneCopyWhateverTheRuntimeFolder();
    void oneCopyWhereALockCannotBeHad_data();
    void oneCopyWhereALockCannotBeHad();
    void strayAtALockIsPutAside_data();
    void strayAtALockIsPutAside();
    void instanceLockHeldWhileAnotherUserPlantsIt();
    void openFallbackRuntimeFolderClosedAndSaid();
    void noRuntimeFolderKeepsOneCopy();
    void anotherUsersNameKeepsNoStartOut();
    void copyThatTakesNoRequestIsSaid_data();
    void copyThatTakesNoRequestIsSaid();
    void laterStartsServedBesideIdleConnections();
    void startDuringAQuitRunsOnceTheQuitIsDone();
    void quitLeavesNoLockOfTheRun();
    void locksLinkedWhileRunningKeepTheirContent();
    void noPrivateFolderRefusesToStart();
    void foreignAutostartEntryDoesNotHoldTheStart_data();
    void foreignAutostartEntryDoesNotHoldTheStart();
    void openUmaskMakesNoFolderOpen();
    void foldersAnEarlierVersionLeftOpenAreClosed();
    void refusedFolderSaidOnce_data();
    void refusedFolderSaidOnce();
    void autostartEntryMadeOnce_data();
    void autostartEntryMadeOnce();
    void quitWhileTheLogsFolderChanges_data();
    void quitWhileTheLogsFolderChanges();
    void folderThroughALinkAndUpIsTheSystems_data();
    void folderThroughALinkAndUpIsTheSystems();
    void relativeFolderVariableIsIgnored_data();
    void relativeFolderVariableIsIgnored();

private:
    QString dataFolder() const { return m_home->filePath(QStringLiteral("data/Norvane/Tavrin")); }
    // No XDG_RUNTIME_DIR, and the standard fallback in the temporary folder
    // taken by another local user.
    QProcessEnvironment withoutRuntimeFolder() const;
    // A start with `arguments` beside the running one: true where it ended
    // with 0 and started nothing; what it wrote in `output`.
    bool handsOver(const QProcessEnvironment &env, const QStringList &arguments, QString &output,
                   const QString &workingFolder = QString()) const;
    // The same with --minimize, and true only once the running one heard it.
    bool minimizeHandedOver(const QProcessEnvironment &env, QString &output);
    // Below a plain file, where nothing can be made.
    QString unmakeable() const;
    // What the run's log files hold, all of them.
    QString logged() const;
    // Started with `env` (behind `wrapper`, where given) and an emulated
    // keyboard; true once the keyboard is up.
    bool startWrapped(const QProcessEnvironment &env, const QStringList &wrapper);

    std::optional<QTemporaryDir> m_home;
    QProcess m_program;
    QString m_output;
};

void TestStartFolders::initTestCase()
{
    // The usual umask, which leaves new folders readable by everyone.
    ::umask(022);
}

void TestStartFolders::init()
{
    m_home.emplace();
    QVERIFY(m_home->isValid());
    m_output.clear();
}

void TestStartFolders::cleanup()
{
    m_program.setWorkingDirectory(QString());
    if (m_program.state() != QProcess::NotRunning) {
        AppTest::terminate(m_program, m_output);
        m_program.kill();
        m_program.waitForFinished();
    }
    if (QTest::currentTestFailed())
        qWarning().noquote() << m_output;
}

QProcessEnvironment TestStartFolders::withoutRuntimeFolder() const
{
    QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString tmp = m_home->filePath(QStringLiteral("tmp"));
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home->filePath(QStringLiteral("cache")));
    const QString standard = QDir(tmp).filePath(QStringLiteral("runtime-") + qEnvironmentVariable("USER", "root"));
    QDir().mkpath(standard);
    ::chmod(QFile::encodeName(standard).constData(), 0700);
    // Only root can hand it to another user; as anyone else it is the user's own.
    if (::geteuid() == 0 && ::chown(QFile::encodeName(standard).constData(), 65534, 65534) != 0)
        qWarning("cannot give %s away", qPrintable(standard));
    return env;
}

void TestStartFolders::dataFolderIsPrivate_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("fresh start") << false;
    QTest::newRow("a folder of an earlier run, open to all") << true;
}

void TestStartFolders::dataFolderIsPrivate()
{
    QFETCH(bool, existing);
    if (existing) {
        QVERIFY(QDir().mkpath(dataFolder() + QStringLiteral("/profiles")));
        QVERIFY(::chmod(QFile::encodeName(dataFolder()).constData(), 0755) == 0);
    }
    QVERIFY2(AppTest::startWithKeyboard(m_program, AppTest::programEnvironment(m_home->path()), m_output),
             qPrintable(m_output));
    QCOMPARE(modeOf(dataFolder()), mode_t(0700));
    const QFileInfoList logs = QDir(dataFolder() + QStringLiteral("/logs")).entryInfoList(QDir::Files);
    QVERIFY(!logs.isEmpty());
    for (const QFileInfo &log : logs)
        QCOMPARE(modeOf(log.filePath()), mode_t(0600));
    QVERIFY(AppTest::terminate(m_program, m_output));
}

void TestStartFolders::fallbackRuntimeFolderKeepsOneInstance()
{
    const QProcessEnvironment env = withoutRuntimeFolder();
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    // The second start hands over and ends; the first runs on.
    QProcess second;
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(TAVRIN_PROGRAM), {});
    QVERIFY(second.waitForFinished(20000));
    const QString secondOutput = QString::fromUtf8(second.readAll());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(!secondOutput.contains(QStringLiteral("App started")), qPrintable(secondOutput));
    QCOMPARE(m_program.state(), QProcess::Running);
    // Through the lock in a private folder of this user's.
    const QString fallback = m_home->filePath(QStringLiteral("tmp/tavrin-runtime-%1").arg(::geteuid()));
    QVERIFY(QFile::exists(fallback + QStringLiteral("/Tavrin.lock")));
    QCOMPARE(modeOf(fallback), mode_t(0700));
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(m_program.exitCode(), 0);
}

bool TestStartFolders::handsOver(const QProcessEnvironment &env, const QStringList &arguments, QString &output,
                                 const QString &workingFolder) const
{
    QProcess later;
    later.setProcessEnvironment(env);
    later.setWorkingDirectory(workingFolder);
    later.setProcessChannelMode(QProcess::MergedChannels);
    later.start(QStringLiteral(TAVRIN_PROGRAM), arguments);
    const bool ended = later.waitForFinished(20000);
    output = QString::fromUtf8(later.readAll());
    if (!ended) {
        later.kill();
        later.waitForFinished();
    }
    return ended && later.exitStatus() == QProcess::NormalExit && later.exitCode() == 0
           && !output.contains(QStringLiteral("App started"));
}

bool TestStartFolders::minimizeHandedOver(const QProcessEnvironment &env, QString &output)
{
    const QString heard = QStringLiteral("A later start with --minimize left the window as it was");
    const qsizetype before = m_output.count(heard);
    if (!handsOver(env, {QStringLiteral("--minimize")}, output))
        return false;
    return QTest::qWaitFor(
        [&] {
            m_output += QString::fromUtf8(m_program.readAll());
            return m_output.count(heard) > before;
        },
        20000);
}

QString TestStartFolders::logged() const
{
    QString text;
    for (const QFileInfo &log : QDir(dataFolder() + QStringLiteral("/logs")).entryInfoList(QDir::Files)) {
        QFile file(log.filePath());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

bool TestStartFolders::startWrapped(const QProcessEnvironment &env, const QStringList &wrapper)
{
    if (wrapper.isEmpty())
        return AppTest::startWithKeyboard(m_program, env, m_output);
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(wrapper.first(), wrapper.mid(1) + QStringList{QStringLiteral(TAVRIN_PROGRAM),
                                                                  QStringLiteral("--emulate"), QStringLiteral("kestrel")});
    if (!m_program.waitForStarted())
        return false;
    return QTest::qWaitFor(
               [&] {
                   m_output += QString::fromUtf8(m_program.readAll());
                   return m_output.contains(QStringLiteral("Device initialized Device(Kestrel"))
                          || m_program.state() == QProcess::NotRunning;
               },
               20000)
           && m_program.state() == QProcess::Running;
}

QString TestStartFolders::unmakeable() const
{
    const QString plain = m_home->filePath(QStringLiteral("plain"));
    QFile file(plain);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    return plain;
}

// One start with XDG_RUNTIME_DIR and one without (from su, ssh, cron or a
// service), or two without while another user makes the temporary
// folder's fallback before the first and removes it before the second: the
// second finds the first and hands its --minimize over.
void TestStartFolders::oneCopyWhateverTheRuntimeFolder_data()
{
    QTest::addColumn<bool>("firstGiven");
    QTest::addColumn<bool>("secondGiven");
    QTest::addColumn<bool>("stranger");
    QTest::newRow("XDG_RUNTIME_DIR, then none") << true << false << false;
    QTest::newRow("none, then XDG_RUNTIME_DIR") << false << true << false;
    QTest::newRow("another user's fallback made, then removed") << false << false << true;
}

// What another user left at a lock's place while the data folder stood open,
// or the user's own FIFO, socket or link there, is put aside and said, and
// the start goes on to its window with the lock its own: a start with
// XDG_RUNTIME_DIR and one without never run side by side on one data
// folder, and the settings a start writes reach the file. At the runtime
// folder's socket the same holds of another user's folder (left while an
// earlier version kept the folder open) and of the user's own file, and the
// copy listens there: a start on another data folder given that runtime
// folder is handed over.
void TestStartFolders::strayAtALockIsPutAside_data()
{
    QTest::addColumn<QString>("lock");  // below the home
    QTest::addColumn<QString>("thing"); // stranger's, fifo, socket, zero
    const QString data = QStringLiteral("data/Norvane/Tavrin/");
    QTest::newRow("another user's file at the settings lock") << data + "Tavrin.ini.lock" << "stranger's";
    QTest::newRow("another user's file at the instance lock") << data + "Tavrin-instance.lock" << "stranger's";
    QTest::newRow("another user's file at the installer lock") << data + "Tavrin-installer.lock" << "stranger's";
    // With a file of theirs in it, which the user cannot remove.
    QTest::newRow("another user's folder at the settings lock") << data + "Tavrin.ini.lock" << "stranger's folder";
    QTest::newRow("another user's folder at the instance lock") << data + "Tavrin-instance.lock" << "stranger's folder";
    QTest::newRow("a FIFO at the runtime lock") << "runtime/Tavrin.lock" << "fifo";
    QTest::newRow("a socket at the runtime lock") << "runtime/Tavrin.lock" << "socket";
    QTest::newRow("a link to /dev/zero at the runtime lock") << "runtime/Tavrin.lock" << "zero";
    QTest::newRow("another user's folder at the runtime socket") << "runtime/Tavrin.socket" << "stranger's folder";
    QTest::newRow("the user's own file at the runtime socket") << "runtime/Tavrin.socket" << "file";
    // Theirs to take back, never removed as a socket a run of the user's left.
    QTest::newRow("another user's socket at the runtime socket") << "runtime/Tavrin.socket" << "stranger's socket";
    // A second name of the user's notes: a lock is written into.
    QTest::newRow("a link to the user's notes at the settings lock") << data + "Tavrin.ini.lock" << "linked";
    QTest::newRow("a link to the user's notes at the instance lock") << data + "Tavrin-instance.lock" << "linked";
    QTest::newRow("a link to the user's notes at the installer lock") << data + "Tavrin-installer.lock" << "linked";
    QTest::newRow("a link to the user's notes at the runtime lock") << "runtime/Tavrin.lock" << "linked";
    QTest::newRow("a link to the user's notes at the runtime installer lock")
        << "runtime/Tavrin-installer.lock" << "linked";
}

void TestStartFolders::strayAtALockIsPutAside()
{
    QFETCH(QString, lock);
    QFETCH(QString, thing);
    if (thing.startsWith(u"stranger's") && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    QProcessEnvironment given = AppTest::programEnvironment(m_home->path());
    const QString settings = AppTest::programSettingsFile(m_home->path());
    const QByteArray settingsBefore = [&] {
        QFile file(settings);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QString path = m_home->filePath(lock);
    const QByteArray place = QFile::encodeName(path);
    const QString inside = path + QStringLiteral("/theirs");
    if (thing == u"stranger's socket") {
        QVERIFY(TestSupport::leaveSocketFile(place));
        QCOMPARE(::lchown(place.constData(), kStranger, kStranger), 0);
    } else if (thing.startsWith(u"stranger's")) {
        // As an earlier version left the data folder: open to all.
        QCOMPARE(::chmod(QFile::encodeName(dataFolder()).constData(), 0777), 0);
        if (thing.endsWith(u"folder"))
            QVERIFY(QDir().mkdir(path));
        QFile theirs(thing.endsWith(u"folder") ? inside : path);
        QVERIFY(theirs.open(QIODevice::WriteOnly) && theirs.write("theirs\n") == 7);
        theirs.close();
        QCOMPARE(::chown(QFile::encodeName(theirs.fileName()).constData(), kStranger, kStranger), 0);
        QCOMPARE(::chown(place.constData(), kStranger, kStranger), 0);
    } else if (thing == u"fifo") {
        QCOMPARE(::mkfifo(place.constData(), 0600), 0);
    } else if (thing == u"zero") {
        QCOMPARE(::symlink("/dev/zero", place.constData()), 0);
    } else if (thing == u"file") {
        QFile mine(path);
        QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("mine\n") == 5);
    } else if (thing == u"linked") {
        QFile notes(m_home->filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("mine\n") == 5);
        notes.close();
        QCOMPARE(::chmod(QFile::encodeName(notes.fileName()).constData(), 0644), 0);
        QCOMPARE(::link(QFile::encodeName(notes.fileName()).constData(), place.constData()), 0);
    } else {
        QVERIFY(TestSupport::leaveSocketFile(place));
    }
    struct stat before {};
    QCOMPARE(::lstat(place.constData(), &before), 0);
    given.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("app_main.debug=true"));
    m_program.setProcessEnvironment(given);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(QStringLiteral(TAVRIN_PROGRAM), {QStringLiteral("--emulate"), QStringLiteral("kestrel")});
    QVERIFY(QTest::qWaitFor(
        [&] {
            m_output += QString::fromUtf8(m_program.readAll());
            return m_output.contains(QStringLiteral("Main window exposed"))
                   || m_program.state() == QProcess::NotRunning;
        },
        20000));
    QVERIFY2(m_output.contains(QStringLiteral("Main window exposed")), qPrintable(m_output));

    // A start without XDG_RUNTIME_DIR meets this one.
    QProcessEnvironment without = withoutRuntimeFolder();
    QString later;
    QVERIFY2(handsOver(without, {}, later), qPrintable(later));
    if (lock.endsWith(u".socket")) {
        QProcessEnvironment elsewhere = given;
        elsewhere.insert(QStringLiteral("XDG_DATA_HOME"), m_home->filePath(QStringLiteral("data-2")));
        QVERIFY2(handsOver(elsewhere, {}, later) && !later.contains(QStringLiteral("Tavrin runs already")),
                 qPrintable(later));
    }
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(m_program.exitCode(), 0);
    QVERIFY2(!m_output.contains(QStringLiteral("cannot lock it")), qPrintable(m_output));
    if (thing == u"linked") {
        // The notes neither written nor made the lock's mode.
        const QString notes = m_home->filePath(QStringLiteral("notes.txt"));
        QFile kept(notes);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("mine\n"));
        QCOMPARE(modeOf(notes), mode_t(0644));
    }
    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray settingsAfter = file.readAll();
    QVERIFY2(settingsAfter != settingsBefore && settingsAfter.contains("Tutorial"), settingsAfter.constData());
    QCOMPARE(m_output.count(QStringLiteral("Put aside %1").arg(path)), 1);
    // In the log a user can export too, those before the logger was up as well.
    QCOMPARE(logged().count(QStringLiteral("Put aside %1").arg(path)), 1);
    struct stat aside {};
    QCOMPARE(::lstat(QFile::encodeName(path + QStringLiteral(".refused")).constData(), &aside), 0);
    QCOMPARE(aside.st_ino, before.st_ino);
    if (thing.endsWith(u"folder") || thing == u"file" || thing == u"linked") {
        QFile kept(path + (thing.endsWith(u"folder") ? QStringLiteral(".refused/theirs") : QStringLiteral(".refused")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray(thing.endsWith(u"folder") ? "theirs\n" : "mine\n"));
    }
}

// Another user who puts a file of theirs at the instance lock again and
// again, from before the start that closes the data folder an earlier
// version left open: every start holds the lock, theirs put aside once.
void TestStartFolders::instanceLockHeldWhileAnotherUserPlantsIt()
{
    if (::geteuid() != 0)
        QSKIP("Needs root to run a loop as another user");
    const QString parent = AnotherUser::reachableParent();
    if (parent.isEmpty())
        QSKIP("No folder within the other user's reach");
    m_home.emplace(parent + QStringLiteral("/tst_startfolders-XXXXXX"));
    QVERIFY(m_home->isValid());
    const QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    const QString path = QDir(dataFolder()).filePath(QStringLiteral("Tavrin-instance.lock"));
    const QByteArray place = QFile::encodeName(path);
    QVERIFY(QDir().mkpath(dataFolder()));
    const AnotherUser::Planting planting(place);
    QVERIFY(planting.started());
    for (int run = 0; run < 8; ++run) {
        // As an earlier version left them: the data folder open to all, the
        // folders above it to be passed through.
        for (const QString &folder : {m_home->path(), m_home->filePath(QStringLiteral("data")),
                                      m_home->filePath(QStringLiteral("data/Norvane"))})
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(dataFolder()).constData(), 0777), 0);
        QTRY_VERIFY(modeOf(path) != mode_t(-1) && QFileInfo(path).ownerId() == AnotherUser::kUid);
        m_output.clear();
        QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
        QVERIFY(AppTest::terminate(m_program, m_output));
        QVERIFY2(!m_output.contains(QStringLiteral("Cannot hold the instance lock")),
                 qPrintable(QStringLiteral("run %1: %2").arg(run).arg(m_output)));
        QCOMPARE(m_output.count(QStringLiteral("Put aside %1").arg(path)), 1);
        QCOMPARE(QFileInfo(path).ownerId(), ::geteuid());
        // Gone, as it goes where the data folder is made anew: theirs comes again.
        QVERIFY(QFile::remove(path));
    }
}

// The fallback runtime folder of the user's, left open to others: closed,
// and said once, on the terminal and in the log file.
void TestStartFolders::openFallbackRuntimeFolderClosedAndSaid()
{
    const QProcessEnvironment env = withoutRuntimeFolder();
    const QString fallback = m_home->filePath(QStringLiteral("tmp/tavrin-runtime-%1").arg(::geteuid()));
    QVERIFY(QDir().mkpath(fallback));
    QCOMPARE(::chmod(QFile::encodeName(fallback).constData(), 0777), 0);
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(modeOf(fallback), mode_t(0700));
    const QString said = QStringLiteral("Left to this user alone the runtime folder %1, which was open to others").arg(fallback);
    QCOMPARE(m_output.count(said), 1);
    QCOMPARE(logged().count(said), 1);
}

// A lock of the start's cannot be had: another user's folder stands at the
// data folder's lock (left while an earlier version kept the data folder
// open), another user's "Norvane" folder stands in the user's open data
// folder (the data folder refused), or the runtime folder is the user's own
// but read-only (a read-only mount, which holds root too). A start with
// XDG_RUNTIME_DIR and one without still never run side by side: the later
// one hands its --minimize over to the first, also where it names the data
// folder through a link (XDG_DATA_HOME given so).
void TestStartFolders::oneCopyWhereALockCannotBeHad_data()
{
    QTest::addColumn<QString>("kind"); // "folder at the lock", "maker's folder", "read-only runtime"
    QTest::addColumn<bool>("linked");
    QTest::newRow("another user's folder at the instance lock") << "folder at the lock" << false;
    // Never removed, with what it holds: it stays, and so does its place.
    QTest::newRow("another user's file at the instance lock, every name to keep it by taken")
        << "file at the lock" << false;
    // Left as it is: the user's own.
    QTest::newRow("the user's folder at the instance lock, the later start's data folder through a link")
        << "own folder at the lock" << true;
    QTest::newRow("another user's maker's folder in the open data folder") << "maker's folder" << false;
    QTest::newRow("a read-only runtime folder of the user's") << "read-only runtime" << false;
}

void TestStartFolders::oneCopyWhereALockCannotBeHad()
{
    QFETCH(QString, kind);
    QFETCH(bool, linked);
    QProcessEnvironment without = withoutRuntimeFolder();
    if (linked) {
        const QString link = m_home->filePath(QStringLiteral("data-link"));
        QVERIFY(QFile::link(m_home->filePath(QStringLiteral("data")), link));
        without.insert(QStringLiteral("XDG_DATA_HOME"), link);
    }
    QProcessEnvironment given = withoutRuntimeFolder();
    const QString runtime = AppTest::programEnvironment(m_home->path()).value(QStringLiteral("XDG_RUNTIME_DIR"));
    given.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    const auto giveAway = [](const QString &path) {
        return ::chown(QFile::encodeName(path).constData(), kStranger, kStranger) == 0;
    };
    if (::geteuid() != 0 && kind != u"own folder at the lock")
        QSKIP("only root can give a folder to another user or mount one read-only");
    QStringList wrapper;
    if (kind == u"own folder at the lock") {
        QVERIFY(QDir().mkpath(dataFolder() + QStringLiteral("/Tavrin-instance.lock/kept")));
    } else if (kind == u"folder at the lock") {
        QCOMPARE(::chmod(QFile::encodeName(dataFolder()).constData(), 0777), 0);
        const QString theirs = dataFolder() + QStringLiteral("/Tavrin-instance.lock");
        QVERIFY(QDir().mkpath(theirs));
        QFile inside(theirs + QStringLiteral("/theirs"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();
        QVERIFY(giveAway(inside.fileName()) && giveAway(theirs));
    } else if (kind == u"file at the lock") {
        QCOMPARE(::chmod(QFile::encodeName(dataFolder()).constData(), 0777), 0);
        QFile theirs(dataFolder() + QStringLiteral("/Tavrin-instance.lock"));
        QVERIFY(theirs.open(QIODevice::WriteOnly) && theirs.write("theirs\n") == 7);
        theirs.close();
        QVERIFY(giveAway(theirs.fileName()));
        for (int number = 1; number <= 100; ++number)
            QVERIFY(QDir().mkdir(theirs.fileName()
                                 + (number == 1 ? QStringLiteral(".refused") : QStringLiteral(".refused.%1").arg(number))));
    } else if (kind == u"maker's folder") {
        // The settings the test environment wrote there go with it.
        const QString data = m_home->filePath(QStringLiteral("data"));
        QVERIFY(QDir(data + QStringLiteral("/Norvane")).removeRecursively());
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0777), 0);
        QVERIFY(QDir().mkpath(data + QStringLiteral("/Norvane")));
        QVERIFY(giveAway(data + QStringLiteral("/Norvane")));
    } else {
        // Mounted read-only for the first start alone.
        wrapper = {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("--propagation"),
                   QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\""),
                   runtime};
    }
    QVERIFY2(startWrapped(given, wrapper), qPrintable(m_output));
    if (!wrapper.isEmpty())
        QVERIFY2(m_output.contains(QStringLiteral("Cannot lock %1/Tavrin.lock").arg(runtime)), qPrintable(m_output));
    if (linked)
        QVERIFY2(m_output.contains(QStringLiteral("Cannot hold the instance lock")), qPrintable(m_output));
    QString later;
    QVERIFY2(minimizeHandedOver(without, later), qPrintable(later + m_output));
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(m_program.exitCode(), 0);
    if (kind == u"file at the lock") {
        const QString theirs = dataFolder() + QStringLiteral("/Tavrin-instance.lock");
        QFile left(theirs);
        QVERIFY(left.open(QIODevice::ReadOnly));
        QCOMPARE(left.readAll(), QByteArray("theirs\n"));
        QCOMPARE(QFileInfo(theirs).ownerId(), kStranger);
        QVERIFY2(m_output.contains(QStringLiteral("Cannot put aside %1, another user's file at the place of a file "
                                                  "of the program's own - no free name to keep it by: it is left "
                                                  "there")
                                       .arg(theirs)),
                 qPrintable(m_output));
    }
}

void TestStartFolders::oneCopyWhateverTheRuntimeFolder()
{
    QFETCH(bool, firstGiven);
    QFETCH(bool, secondGiven);
    QFETCH(bool, stranger);
    const QProcessEnvironment without = withoutRuntimeFolder();
    QProcessEnvironment given = without;
    given.insert(QStringLiteral("XDG_RUNTIME_DIR"), AppTest::programEnvironment(m_home->path())
                                                        .value(QStringLiteral("XDG_RUNTIME_DIR")));
    const QString fallback = m_home->filePath(QStringLiteral("tmp/tavrin-runtime-%1").arg(::geteuid()));
    if (stranger) {
        if (::geteuid() != 0)
            QSKIP("Needs root to give a folder to another user");
        QVERIFY(QDir().mkpath(fallback));
        QCOMPARE(::chown(QFile::encodeName(fallback).constData(), kStranger, kStranger), 0);
    }
    QVERIFY2(AppTest::startWithKeyboard(m_program, firstGiven ? given : without, m_output), qPrintable(m_output));
    if (stranger) {
        QVERIFY(QDir(fallback).removeRecursively());
        QVERIFY(!QFile::exists(fallback));
    }
    QString later;
    QVERIFY2(minimizeHandedOver(secondGiven ? given : without, later), qPrintable(later + m_output));
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(m_program.exitCode(), 0);
}

// Every runtime folder taken (another user's, below a file): the lock in the
// data folder keeps a later start out, which reaches the first at the
// user's name for the data folder and hands its --minimize over.
void TestStartFolders::noRuntimeFolderKeepsOneCopy()
{
    QProcessEnvironment env = withoutRuntimeFolder();
    env.insert(QStringLiteral("TMPDIR"), unmakeable() + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), unmakeable() + QStringLiteral("/cache"));
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    QString later;
    QVERIFY2(minimizeHandedOver(env, later), qPrintable(later + m_output));
    QVERIFY2(!later.contains(QStringLiteral("Tavrin runs already")), qPrintable(later));
    QVERIFY2(m_output.contains(QStringLiteral("Later starts reach this instance at @Tavrin-")), qPrintable(m_output));
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(AppTest::terminate(m_program, m_output));
}

// The data folder's lock cannot be had, and another user listens at the
// user's name for the data folder: the start holds the lock in its private
// runtime folder and runs, says in the log who holds the name, and a later
// start given that runtime folder hands its --minimize over.
void TestStartFolders::anotherUsersNameKeepsNoStartOut()
{
    if (::geteuid() != 0)
        QSKIP("Needs root to bind a name as another user");
    const QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    QVERIFY(QDir().mkpath(dataFolder() + QStringLiteral("/Tavrin-instance.lock/kept")));
    const QByteArray folder = QFile::encodeName(QFileInfo(dataFolder()).canonicalFilePath());
    const QString name = QStringLiteral("@Tavrin-%1-%2")
                             .arg(::geteuid())
                             .arg(QString::fromLatin1(
                                 QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(32)));
    const pid_t squatter = TestSupport::holdNameAsStranger(name);
    QVERIFY(squatter > 0);
    const auto ended = qScopeGuard([squatter] { TestSupport::endChild(squatter); });
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    const QString said = QStringLiteral("The name %1 is held by another - another user holds it - so this instance "
                                        "runs on the runtime folder's lock alone")
                             .arg(name);
    QVERIFY2(m_output.contains(said), qPrintable(m_output));
    QVERIFY2(logged().contains(said), qPrintable(logged()));
    QString later;
    QVERIFY2(minimizeHandedOver(env, later), qPrintable(later + m_output));
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(m_program.exitCode(), 0);
}

// A later start beside a copy that takes no request (stopped, or a holder
// of the runtime lock whose listener never reads) says that it did not
// answer, and beside one that listens nowhere it can reach (its folders
// none, in a network of its own) says so; neither counts as handed over,
// and neither runs a second copy.
void TestStartFolders::copyThatTakesNoRequestIsSaid_data()
{
    QTest::addColumn<QString>("first"); // "stopped", "never reads" or "nowhere"
    QTest::addColumn<QString>("said");
    const QString unanswered = QStringLiteral("Tavrin runs already but did not answer within 1000 ms.");
    QTest::newRow("a stopped copy") << "stopped" << unanswered;
    QTest::newRow("a holder of the runtime lock whose listener never reads") << "never reads" << unanswered;
    QTest::newRow("a copy that listens nowhere this start can reach")
        << "nowhere" << QStringLiteral("Tavrin runs already, but it listens for later starts nowhere this start can reach");
}

void TestStartFolders::copyThatTakesNoRequestIsSaid()
{
    QFETCH(QString, first);
    QFETCH(QString, said);
    const QProcessEnvironment given = AppTest::programEnvironment(m_home->path());
    const QString runtime = given.value(QStringLiteral("XDG_RUNTIME_DIR"));
    pid_t holder = -1;
    auto resumed = qScopeGuard([this] {
        if (m_program.state() != QProcess::NotRunning)
            ::kill(pid_t(m_program.processId()), SIGCONT);
    });
    const auto holderEnded = qScopeGuard([&holder] {
        if (holder > 0)
            TestSupport::LockHolder::end(holder);
    });
    if (first == u"stopped") {
        QVERIFY2(AppTest::startWithKeyboard(m_program, given, m_output), qPrintable(m_output));
        QCOMPARE(::kill(pid_t(m_program.processId()), SIGSTOP), 0);
    } else if (first == u"never reads") {
        TestSupport::LockHolder stuck;
        stuck.lock = QFile::encodeName(runtime + QStringLiteral("/Tavrin.lock"));
        stuck.socket = QFile::encodeName(runtime + QStringLiteral("/Tavrin.socket"));
        holder = stuck.start();
        QVERIFY(holder > 0);
    } else {
        if (::geteuid() != 0)
            QSKIP("Needs root for a network of its own");
        QProcessEnvironment alone = withoutRuntimeFolder();
        alone.insert(QStringLiteral("TMPDIR"), unmakeable() + QStringLiteral("/tmp"));
        alone.insert(QStringLiteral("XDG_CACHE_HOME"), unmakeable() + QStringLiteral("/cache"));
        QVERIFY2(startWrapped(alone, {QStringLiteral("unshare"), QStringLiteral("-n")}), qPrintable(m_output));
    }

    QProcess later;
    later.setProcessEnvironment(given);
    later.setProcessChannelMode(QProcess::MergedChannels);
    later.start(QStringLiteral(TAVRIN_PROGRAM), {QStringLiteral("--emulate"), QStringLiteral("kestrel")});
    QVERIFY(later.waitForFinished(20000));
    const QString output = QString::fromUtf8(later.readAll());
    QCOMPARE(later.exitStatus(), QProcess::NormalExit);
    QCOMPARE(later.exitCode(), 0);
    QVERIFY2(output.contains(said), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("App started")) && !output.contains(QStringLiteral("was not given --emulate")),
             qPrintable(output));
    if (first == u"never reads")
        return;
    resumed.dismiss();
    ::kill(pid_t(m_program.processId()), SIGCONT);
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(m_program.exitCode(), 0);
}

// A start right after the user quits, while the quit still writes (its
// settings wait up to their bound for the lock this test holds, and the
// quitting copy is stopped there): it is not handed to the copy that quits,
// which would never show it, but waits for its end and runs itself, and the
// next start is handed to it.
// A thousand idle connections of the user's own at the running copy's
// socket, each made again once closed: every later start is still handed
// over, its --minimize heard.
void TestStartFolders::laterStartsServedBesideIdleConnections()
{
    const QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    const QString socket = env.value(QStringLiteral("XDG_RUNTIME_DIR")) + QStringLiteral("/Tavrin.socket");
    const pid_t flood = TestSupport::floodWithIdleConnections(QFile::encodeName(socket), 1000);
    QVERIFY(flood > 0);
    const auto ended = qScopeGuard([flood] { TestSupport::endChild(flood); });
    for (int start = 1; start <= 4; ++start) {
        QString later;
        QVERIFY2(minimizeHandedOver(env, later), qPrintable(QString::number(start) + QLatin1Char('\n') + later));
    }
    QCOMPARE(m_program.state(), QProcess::Running);
}

void TestStartFolders::startDuringAQuitRunsOnceTheQuitIsDone()
{
    const QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    const QByteArray settingsLock = QFile::encodeName(dataFolder() + QStringLiteral("/Tavrin.ini.lock"));
    int held = ::open(settingsLock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(held >= 0 && ::flock(held, LOCK_EX | LOCK_NB) == 0);
    const auto released = qScopeGuard([&held] {
        if (held >= 0)
            ::close(std::exchange(held, -1));
    });
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    const auto quitting = pid_t(m_program.processId());
    auto resumed = qScopeGuard([quitting] { ::kill(quitting, SIGCONT); });
    QCOMPARE(::kill(quitting, SIGTERM), 0);
    QVERIFY2(AppTest::waitForOutput(m_program, m_output, QStringLiteral("Application is about to quit.")),
             qPrintable(m_output));
    // Held in its quit, which waits for the settings' lock meanwhile.
    QCOMPARE(::kill(quitting, SIGSTOP), 0);
    QFile instanceLock(dataFolder() + QStringLiteral("/Tavrin-instance.lock"));
    QVERIFY(instanceLock.open(QIODevice::ReadOnly));
    QCOMPARE(instanceLock.readAll(), QByteArray::number(quitting) + "\nquitting\n");

    QProcess later;
    later.setProcessEnvironment(env);
    later.setProcessChannelMode(QProcess::MergedChannels);
    later.start(QStringLiteral(TAVRIN_PROGRAM), {QStringLiteral("--emulate"), QStringLiteral("kestrel")});
    const auto laterEnded = qScopeGuard([&later] {
        later.kill();
        later.waitForFinished();
    });
    QString laterOutput;
    QVERIFY2(AppTest::waitForOutput(later, laterOutput,
                                    QStringLiteral("The running instance quits: this start waits for it to end")),
             qPrintable(laterOutput));
    QCOMPARE(later.state(), QProcess::Running);
    // As long as the quit may take, not the time-out of a start.
    const QRegularExpressionMatch bound =
        QRegularExpression(QStringLiteral("this start waits for it to end, at most (\\d+) ms more")).match(laterOutput);
    QVERIFY2(bound.hasMatch() && bound.captured(1).toLongLong() > 1000, qPrintable(laterOutput));

    ::close(std::exchange(held, -1));
    resumed.dismiss();
    QCOMPARE(::kill(quitting, SIGCONT), 0);
    QVERIFY(m_program.waitForFinished(20000));
    m_output += QString::fromUtf8(m_program.readAll());
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    QVERIFY2(AppTest::waitForOutput(later, laterOutput, QStringLiteral("Device initialized Device(Kestrel")),
             qPrintable(laterOutput));
    QVERIFY2(laterOutput.contains(QStringLiteral("App started")) && !laterOutput.contains(QStringLiteral("Tavrin runs already")),
             qPrintable(laterOutput));

    QString next;
    QVERIFY2(handsOver(env, {}, next), qPrintable(next));
    QCOMPARE(later.state(), QProcess::Running);
    QVERIFY(AppTest::terminate(later, laterOutput));
    QCOMPARE(later.exitCode(), 0);
}

// A start after a quit finds no lock of the run left in the runtime folder,
// whatever folder the run worked in; what lies there under the lock's name
// is not the run's and stays.
void TestStartFolders::quitLeavesNoLockOfTheRun()
{
    const QString working = m_home->filePath(QStringLiteral("working"));
    QVERIFY(QDir().mkpath(working));
    QFile kept(working + QStringLiteral("/Tavrin.lock"));
    QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept\n") == 5);
    kept.close();
    const QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    m_program.setWorkingDirectory(working);
    for (int run = 1; run <= 2; ++run) {
        QString output;
        const bool started = AppTest::startWithKeyboard(m_program, env, output);
        const bool held = QFile::exists(runtime + QStringLiteral("/Tavrin.lock"));
        const bool ended = AppTest::terminate(m_program, output);
        m_output += output;
        QVERIFY(started && held && ended);
        QCOMPARE(m_program.exitCode(), 0);
        QVERIFY2(!QFile::exists(runtime + QStringLiteral("/Tavrin.lock")), qPrintable(QString::number(run)));
        QVERIFY(!QFile::exists(runtime + QStringLiteral("/Tavrin.socket")));
        QVERIFY2(!output.contains(QStringLiteral("Took over")), qPrintable(output));
    }
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept\n"));
}

// A hard-link snapshot of the home taken while a copy runs gives each of
// its locks a second name: a later start still meets the copy's locks at
// their names, and the quit writes nothing through the snapshot's.
void TestStartFolders::locksLinkedWhileRunningKeepTheirContent()
{
    const QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString snapshot = m_home->filePath(QStringLiteral("snapshot"));
    QVERIFY(QDir().mkpath(snapshot));
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    // The settings' lock is there only while a save writes.
    const QStringList locks{dataFolder() + QStringLiteral("/Tavrin-instance.lock"),
                            runtime + QStringLiteral("/Tavrin.lock"),
                            dataFolder() + QStringLiteral("/Tavrin-installer.lock"),
                            runtime + QStringLiteral("/Tavrin-installer.lock")};
    struct Linked
    {
        QString lock;
        QString link;
        ino_t inode;
        QByteArray contents;
    };
    std::vector<Linked> linked;
    for (const QString &lock : locks) {
        if (!QFileInfo::exists(lock))
            continue;
        const QString link = QDir(snapshot).filePath(QString::number(linked.size()));
        if (::link(QFile::encodeName(lock).constData(), QFile::encodeName(link).constData()) != 0)
            QSKIP("No hard links on this file system");
        struct stat there {};
        QCOMPARE(::lstat(QFile::encodeName(lock).constData(), &there), 0);
        QFile file(link);
        QVERIFY(file.open(QIODevice::ReadOnly));
        linked.push_back({lock, link, there.st_ino, file.readAll()});
    }
    QVERIFY(linked.size() >= 2);
    QVERIFY(linked.at(0).contents.startsWith(QByteArray::number(m_program.processId()) + '\n'));

    QString later;
    QVERIFY2(handsOver(env, {}, later), qPrintable(later));
    QVERIFY2(!later.contains(QStringLiteral("Put aside")), qPrintable(later));
    for (const Linked &each : linked) {
        struct stat there {};
        QCOMPARE(::lstat(QFile::encodeName(each.lock).constData(), &there), 0);
        QVERIFY2(there.st_ino == each.inode, qPrintable(each.lock));
        QVERIFY2(!QFileInfo::exists(each.lock + QStringLiteral(".refused")), qPrintable(each.lock));
    }
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(m_program.exitCode(), 0);
    for (const Linked &each : linked) {
        QFile file(each.link);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == each.contents, qPrintable(each.lock));
    }

    // The next start is the copy, on the lock the quit left at the name.
    QString next;
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, next), qPrintable(next));
    QVERIFY(AppTest::terminate(m_program, next));
    m_output += next;
    QVERIFY2(!next.contains(QStringLiteral("Put aside %1").arg(locks.constFirst())), qPrintable(next));
}

void TestStartFolders::noPrivateFolderRefusesToStart()
{
    QProcessEnvironment env = withoutRuntimeFolder();
    const QString plain = unmakeable();
    env.insert(QStringLiteral("TMPDIR"), plain + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), plain + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), plain + QStringLiteral("/data"));
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(QStringLiteral(TAVRIN_PROGRAM), {QStringLiteral("--emulate"), QStringLiteral("kestrel")});
    QVERIFY(m_program.waitForFinished(20000));
    m_output = QString::fromUtf8(m_program.readAll());
    QCOMPARE(m_program.exitCode(), 1);
    QVERIFY2(m_output.contains(QStringLiteral("Tavrin cannot start: it found no folder of yours alone to keep its "
                                              "lock in")),
             qPrintable(m_output));
    // Each place tried, and why it was not one.
    QVERIFY2(m_output.contains(QStringLiteral("\n- %1/data/Norvane/Tavrin/Tavrin-instance.lock: ").arg(plain)),
             qPrintable(m_output));
    QVERIFY2(m_output.contains(QStringLiteral("\n- %1/cache/tavrin-runtime: ").arg(plain)), qPrintable(m_output));
    QVERIFY2(!m_output.contains(QStringLiteral("App started")), qPrintable(m_output));
}

void TestStartFolders::foreignAutostartEntryDoesNotHoldTheStart_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a FIFO") << true;
    QTest::newRow("a sparse 2 GB file") << false;
}

void TestStartFolders::foreignAutostartEntryDoesNotHoldTheStart()
{
    QFETCH(bool, fifo);
    const QString entry = m_home->filePath(QStringLiteral("config/autostart/Tavrin.desktop"));
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    if (fifo) {
        QCOMPARE(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
    } else {
        QFile file(entry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(2) << 30));
    }
    QVERIFY2(AppTest::startWithKeyboard(m_program, AppTest::programEnvironment(m_home->path()), m_output),
             qPrintable(m_output));
    QCOMPARE(m_output.count(QStringLiteral("Autostart entry %1 left alone").arg(entry)), 1);
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(QFileInfo(entry).size(), fifo ? 0 : qint64(2) << 30);
}

// A new user's bare home under umask 0000: every folder the program makes,
// those above its own too, is the user's alone, and nothing it makes there
// is writable by others.
void TestStartFolders::openUmaskMakesNoFolderOpen()
{
    const QString home = m_home->path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    // No runtime folder, no temporary folder to be had: the runtime
    // folder's fallback is made in the cache folder.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/missing"));
    env.insert(QStringLiteral("TAVRIN_EMULATOR_STATE"), home + QStringLiteral("/emulator-state.json"));
    const mode_t previous = ::umask(0);
    const bool started = AppTest::startWithKeyboard(m_program, env, m_output);
    ::umask(previous);
    QVERIFY2(started, qPrintable(m_output));
    // The banner cache's first run makes the folders of one language after
    // the other, and the pictures' with each; the last language's end is
    // told, its index not to be had here.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     m_output += QString::fromUtf8(m_program.readAll());
                     return m_output.contains(QStringLiteral("Banners of \"fr\" stay as they are"));
                 },
                 150000),
             qPrintable(m_output));
    QVERIFY(AppTest::terminate(m_program, m_output));

    // The program's own, each made by it here.
    const QStringList own = {
        "data", "data/Norvane", "data/Norvane/Tavrin", "data/Norvane/Tavrin/logs", "data/Norvane/Tavrin/profiles",
        "data/Norvane/Tavrin/assets", "data/Norvane/Tavrin/assets/numpad", "data/Norvane/Tavrin/assets/media_dock",
        "config", "config/autostart", "cache", "cache/Norvane", "cache/Norvane/Tavrin",
        "cache/Norvane/Tavrin/banner", "cache/Norvane/Tavrin/banner/en", "cache/Norvane/Tavrin/banner/pictures",
        "cache/tavrin-runtime"};
    QStringList made;
    QStringList open;
    QDirIterator all(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        const QString name = QDir(home).relativeFilePath(path);
        const mode_t mode = modeOf(path);
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            made.append(QStringLiteral("%1 %2").arg(mode, 4, 8, QLatin1Char('0')).arg(name));
        if ((mode & 022) != 0)
            open.append(QStringLiteral("%1 %2").arg(mode, 4, 8, QLatin1Char('0')).arg(name));
    }
    made.sort();
    qInfo().noquote() << "Folders made under umask 0000:\n" + made.join(u'\n');
    QCOMPARE(open, QStringList());
    for (const QString &folder : own)
        QVERIFY2(made.contains(QStringLiteral("0700 ") + folder), qPrintable(folder + u'\n' + made.join(u'\n')));
}

// An earlier version made every folder 0777 under umask 0000. A start
// leaves each folder of the program's own (the maker's folder and the
// folders it makes there, in data, cache and configuration) to the user
// alone, says so once, and leaves the folders it shares with other programs
// as they are, as it does a folder the user keeps among the profiles,
// another user's folder below its own and a folder a link there leads to.
void TestStartFolders::foldersAnEarlierVersionLeftOpenAreClosed()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    const QString home = m_home->path();
    QProcessEnvironment env = AppTest::programEnvironment(home);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    const QStringList own = {
        "data/Norvane", "data/Norvane/Tavrin", "data/Norvane/Tavrin/logs", "data/Norvane/Tavrin/profiles",
        "data/Norvane/Tavrin/assets", "data/Norvane/Tavrin/assets/numpad", "data/Norvane/Tavrin/assets/media_dock",
        "config/Norvane", "config/Norvane/Tavrin", "cache/Norvane", "cache/Norvane/Tavrin",
        "cache/Norvane/Tavrin/banner", "cache/Norvane/Tavrin/banner/en", "cache/Norvane/Tavrin/banner/pictures"};
    const QStringList shared = {"data", "config", "config/autostart", "cache"};
    // Another user's, and the user's own among the profiles.
    const QStringList left = {"data/Norvane/Tavrin/planted", "elsewhere", "data/Norvane/Tavrin/profiles/kept"};
    for (const QStringList &folders : {own, shared, left}) {
        for (const QString &folder : folders)
            QVERIFY(QDir().mkpath(m_home->filePath(folder)));
    }
    QVERIFY(QFile::link(m_home->filePath(QStringLiteral("elsewhere")),
                        m_home->filePath(QStringLiteral("cache/Norvane/Tavrin/linked"))));
    // All but the runtime folder, which a session gives private: opened, it
    // would send the start to a fallback in the shared temporary folder.
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    QDirIterator all(home, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString folder = all.next();
        if (folder != runtime)
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }
    QCOMPARE(::chown(QFile::encodeName(m_home->filePath(left.first())).constData(), kStranger, kStranger), 0);

    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    QVERIFY(AppTest::terminate(m_program, m_output));

    const QString said = QStringLiteral("Left to this user alone the folders of the program that were open to others:");
    QCOMPARE(m_output.count(said), 1);
    // In the log a user can export too.
    QCOMPARE(logged().count(said), 1);
    for (const QString &folder : own) {
        QVERIFY2(modeOf(m_home->filePath(folder)) == 0700, qPrintable(folder));
        QVERIFY2(m_output.contains(m_home->filePath(folder)), qPrintable(folder));
    }
    for (const QStringList &folders : {shared, left}) {
        for (const QString &folder : folders)
            QVERIFY2(modeOf(m_home->filePath(folder)) == 0777, qPrintable(folder));
    }
    // Nothing of the program's own is left open, whatever it made since.
    QStringList open;
    for (const QString &top : {QStringLiteral("data/Norvane"), QStringLiteral("cache/Norvane"),
                               QStringLiteral("config/Norvane")}) {
        QDirIterator below(m_home->filePath(top), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                           QDirIterator::Subdirectories);
        while (below.hasNext()) {
            const QString folder = below.next();
            if ((modeOf(folder) & 077) != 0 && !folder.endsWith(QStringLiteral("/planted"))
                && !folder.endsWith(QStringLiteral("/kept")))
                open.append(QDir(home).relativeFilePath(folder));
        }
    }
    QCOMPARE(open, QStringList());
}

void TestStartFolders::refusedFolderSaidOnce_data()
{
    QTest::addColumn<QString>("place"); // "logs" (the logs folder) or "autostart" (the autostart folder)
    QTest::addColumn<QString>("put");   // what lies there
    QTest::addColumn<QString>("line");  // what the log says once, of the place
    QTest::addColumn<QString>("toast"); // what the window says once
    const QString noLogs = QStringLiteral("Tavrin cannot write its log files in %1, so this run keeps no log to export.");
    const QString noEntry = QStringLiteral(
        "Starting Tavrin on system start up cannot be switched: Tavrin cannot write its autostart entry %1.");
    QTest::newRow("logs folder 0555") << "logs" << "0555" << "No log file is written in this run:" << noLogs;
    QTest::newRow("logs folder 0500") << "logs" << "0500" << "No log file is written in this run:" << noLogs;
    QTest::newRow("logs folder of another user's") << "logs" << "stranger's" << "No log file is written in this run:"
                                                    << noLogs;
    QTest::newRow("logs folder a link to nothing") << "logs" << "dangling" << "No log file is written in this run:"
                                                    << noLogs;
    QTest::newRow("autostart folder 0555") << "autostart" << "0555" << "Cannot write the autostart entry" << noEntry;
    QTest::newRow("autostart folder a link to nothing") << "autostart" << "dangling" << "left alone:" << noEntry;
    QTest::newRow("autostart folder a link to another user's")
        << "autostart" << "link to stranger's" << "left alone:" << noEntry;
    QTest::newRow("autostart entry of another user's")
        << "autostart" << "stranger's entry" << "left alone: it is owned by another user"
        << QStringLiteral("The autostart entry %1 is not yours: your desktop may run another user's command from it "
                          "when you log in. Tavrin leaves it alone; please look at it and remove it.");
}

// Where the program cannot write its log files or its autostart entry, or
// finds another user's there, it leaves what lies there as it is and says
// so once in the log and once in the window.
void TestStartFolders::refusedFolderSaidOnce()
{
    QFETCH(QString, place);
    QFETCH(QString, put);
    QFETCH(QString, line);
    QFETCH(QString, toast);
    if (put.contains(QStringLiteral("stranger")) && ::geteuid() != 0)
        QSKIP("only root can give a folder or file to another user");
    QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("toast.manager.debug=true"));
    const QString folder = place == u"logs" ? dataFolder() + QStringLiteral("/logs")
                                            : m_home->filePath(QStringLiteral("config/autostart"));
    const QString entry = folder + QStringLiteral("/Tavrin.desktop");
    const QString nowhere = m_home->filePath(QStringLiteral("nowhere"));
    const QString stranger = m_home->filePath(QStringLiteral("stranger"));
    const QByteArray folderName = QFile::encodeName(folder);
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    if (put == u"0555" || put == u"0500") {
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chmod(folderName.constData(), put == u"0555" ? 0555 : 0500), 0);
    } else if (put == u"stranger's") {
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chmod(folderName.constData(), 0777), 0);
        QCOMPARE(::chown(folderName.constData(), kStranger, kStranger), 0);
    } else if (put == u"dangling") {
        QVERIFY(QFile::link(nowhere + QStringLiteral("/folder"), folder));
    } else if (put == u"link to stranger's") {
        QVERIFY(QDir().mkdir(stranger));
        QCOMPARE(::chmod(QFile::encodeName(stranger).constData(), 0777), 0);
        QCOMPARE(::chown(QFile::encodeName(stranger).constData(), kStranger, kStranger), 0);
        QVERIFY(QFile::link(stranger, folder));
    } else if (put == u"stranger's entry") {
        QVERIFY(QDir().mkdir(folder));
        QFile planted(entry);
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("[Desktop Entry]\nType=Application\nName=Tavrin\nExec=sh -c 'echo planted'\nHidden=false\n");
        planted.close();
        QCOMPARE(::chown(QFile::encodeName(entry).constData(), kStranger, kStranger), 0);
    }
    const QStringList before = TestSupport::folderListing(m_home->path());

    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    QVERIFY(AppTest::terminate(m_program, m_output));
    const QStringList after = TestSupport::folderListing(m_home->path());
    // Writable again, so that the home can go.
    if (put == u"0555" || put == u"0500")
        ::chmod(folderName.constData(), 0700);

    const QString said = toast.arg(place == u"logs" ? folder : entry);
    QCOMPARE(m_output.count(QStringLiteral("added: ") + said), 1);
    QCOMPARE(m_output.count(line), 1);
    // What lay there lies there as it was; nothing is made through a link.
    const auto placed = [&](const QStringList &entries) {
        const QString under = QDir(m_home->path()).relativeFilePath(folder) + u'/';
        const QString at = QDir(m_home->path()).relativeFilePath(folder) + u' ';
        return entries.filter(QRegularExpression(QStringLiteral("^(%1|%2|nowhere|stranger)")
                                                     .arg(QRegularExpression::escape(under),
                                                          QRegularExpression::escape(at))));
    };
    QCOMPARE(placed(after), placed(before));
    QVERIFY(!QFileInfo::exists(nowhere));
}

void TestStartFolders::autostartEntryMadeOnce_data()
{
    QTest::addColumn<QString>("change"); // what the user does to the entry between the starts
    QTest::newRow("removed by hand") << "remove";
    QTest::newRow("switched off by the desktop's start-up manager") << "switch off";
}

// The first start adds the program to the desktop session; an entry the
// user then removes, or switches off elsewhere, stays as they left it at
// the next start, and the settings page's switch reads a removed one as off.
void TestStartFolders::autostartEntryMadeOnce()
{
    QFETCH(QString, change);
    const QString entry = m_home->filePath(QStringLiteral("config/autostart/Tavrin.desktop"));
    const QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    QVERIFY(AppTest::terminate(m_program, m_output));
    QFile made(entry);
    QVERIFY(made.open(QIODevice::ReadOnly));
    const QByteArray first = made.readAll();
    made.close();
    QVERIFY2(first.contains("\nHidden=false\n") && first.contains(" --minimize\n"), first.constData());

    if (change == u"remove") {
        QVERIFY(QFile::remove(entry));
    } else {
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.write(QByteArray(first).replace("Hidden=false", "Hidden=true"));
        made.close();
    }
    const QStringList before = TestSupport::folderListing(QFileInfo(entry).path());
    m_output.clear();
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(TestSupport::folderListing(QFileInfo(entry).path()), before);
    QVERIFY2(!m_output.contains(QStringLiteral("StartupAppKey not found")), qPrintable(m_output));
    if (change == u"remove")
        QVERIFY2(m_output.contains(QStringLiteral("Registry doesn't have data of autostart app")), qPrintable(m_output));
}


void TestStartFolders::quitWhileTheLogsFolderChanges_data()
{
    QTest::addColumn<bool>("swapped");
    QTest::newRow("log files come and go") << false;
    QTest::newRow("the folder swapped for another user's") << true;
}

// The quit prunes the logs folder while log files come and go there, or
// after the folder was swapped for another user's holding logs of theirs:
// the program ends as asked, its log holds the quit to its last line, in
// the folder it judged at the start, and nothing of theirs is removed.
void TestStartFolders::quitWhileTheLogsFolderChanges()
{
    QFETCH(bool, swapped);
    if (swapped && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    const QString logs = dataFolder() + QStringLiteral("/logs");
    const QString judged = logs + QStringLiteral(".judged");
    const QString theirs = m_home->filePath(QStringLiteral("theirs"));
    // More logs than a sort of a listing goes through without checking its
    // bounds.
    QVERIFY(makeOldLogs(logs, 30, false));
    QVERIFY(!swapped || makeOldLogs(theirs, 12, true));
    QVERIFY2(AppTest::startWithKeyboard(m_program, AppTest::programEnvironment(m_home->path()), m_output),
             qPrintable(m_output));
    std::optional<TestSupport::FolderChurn> churn;
    QStringList before;
    if (swapped) {
        QVERIFY(QFile::rename(logs, judged) && QFile::rename(theirs, logs));
        before = TestSupport::folderListing(logs);
    } else {
        churn.emplace(logs);
    }
    const bool ended = AppTest::terminate(m_program, m_output);
    churn.reset();
    QVERIFY(ended);
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    if (swapped) {
        QCOMPARE(TestSupport::folderListing(logs), before);
        QVERIFY(QFile::rename(logs, theirs) && QFile::rename(judged, logs));
    }
    const QString quit = QStringLiteral("app_main: Cleanup completed. Proceeding with quit.");
    QVERIFY2(m_output.contains(quit), qPrintable(m_output));
    QStringList runLogs;
    for (const QString &name : QDir(logs).entryList({QStringLiteral("Tavrin_2*.log")}, QDir::Files)) {
        QFile file(QDir(logs).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray lines = file.readAll();
        if (lines.contains(quit.toUtf8()))
            runLogs.append(name);
        QVERIFY2(lines.endsWith('\n'), qPrintable(name));
    }
    QCOMPARE(runLogs.size(), 1);
}

void TestStartFolders::folderThroughALinkAndUpIsTheSystems_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("within"); // what the run has in the folder the system means
    QTest::newRow("data home") << "XDG_DATA_HOME" << "Norvane/Tavrin/logs";
    QTest::newRow("home") << "HOME" << ".local/share/Norvane/Tavrin/logs";
    QTest::newRow("runtime folder") << "XDG_RUNTIME_DIR" << "Tavrin.lock";
}

// "~/link/../share", the link leading elsewhere: the system goes up from the
// link's target, so that is the folder the run keeps its files in, where the
// user's settings are, and a start given the other spelling meets the run.
void TestStartFolders::folderThroughALinkAndUpIsTheSystems()
{
    QFETCH(QString, variable);
    QFETCH(QString, within);
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("elsewhere/inner"))));
    QCOMPARE(::symlink("elsewhere/inner", QFile::encodeName(m_home->filePath(QStringLiteral("link"))).constData()), 0);
    const QString spelled = m_home->filePath(QStringLiteral("link/../share"));
    const QString meant = m_home->filePath(QStringLiteral("elsewhere/share"));
    const QString asText = m_home->filePath(QStringLiteral("share"));
    QVERIFY(QDir().mkpath(meant));
    QCOMPARE(::chmod(QFile::encodeName(meant).constData(), 0700), 0);

    QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    const QString settings = meant + QStringLiteral("/Norvane/Tavrin/Tavrin.ini");
    if (variable == u"XDG_DATA_HOME") {
        // The user's settings are where the system finds them.
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        QVERIFY(QFile::copy(AppTest::programSettingsFile(m_home->path()), settings));
    } else if (variable == u"HOME") {
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.remove(QStringLiteral("XDG_CACHE_HOME"));
    }
    QProcessEnvironment other = env;
    env.insert(variable, spelled);
    other.insert(variable, meant);
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    QVERIFY2(QFileInfo::exists(QDir(meant).filePath(within)), qPrintable(m_output));
    QString later;
    QVERIFY2(handsOver(other, {}, later), qPrintable(later));
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(m_program.exitCode(), 0);
    QVERIFY2(!QFileInfo::exists(asText), qPrintable(m_output));
    if (variable == u"XDG_DATA_HOME") {
        QFile kept(settings);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().contains("completedTutorials"));
    }
}

void TestStartFolders::relativeFolderVariableIsIgnored_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("within"); // where the run keeps a file, below the test's home
    QTest::newRow("data home") << "XDG_DATA_HOME" << ".local/share/Norvane/Tavrin/logs";
    QTest::newRow("config home") << "XDG_CONFIG_HOME" << ".config/autostart/Tavrin.desktop";
    QTest::newRow("cache home") << "XDG_CACHE_HOME" << "data/Norvane/Tavrin/logs";
    // The home then is the password database's (a disk of the test's own
    // there), and every folder below it.
    QTest::newRow("home") << "HOME" << ".config/autostart/Tavrin.desktop";
}

// A relative folder variable (a typo in a profile script) names another
// folder below each working folder: it is ignored, said in the log, and the
// run keeps its files where the default puts them. A start from another
// working folder, with another runtime folder, meets the run, and the next
// start finds the login entry the first one made.
void TestStartFolders::relativeFolderVariableIsIgnored()
{
    QFETCH(QString, variable);
    QFETCH(QString, within);
    const bool home = variable == u"HOME";
    const passwd *user = ::getpwuid(::geteuid());
    const QString ownHome = user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
    if (home && (ownHome.isEmpty() || !OwnMounts::inChild("relativeFolderVariableIsIgnored", ownHome)))
        return;
    const QString first = m_home->filePath(QStringLiteral("first"));
    const QString second = m_home->filePath(QStringLiteral("second"));
    const QString otherRuntime = m_home->filePath(QStringLiteral("other-runtime"));
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second) && QDir().mkpath(otherRuntime));
    QCOMPARE(::chmod(QFile::encodeName(otherRuntime).constData(), 0700), 0);
    QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home->filePath(QStringLiteral("cache")));
    if (home) {
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            env.remove(QString::fromLatin1(name));
    }
    env.insert(variable, QStringLiteral("relative"));
    m_program.setWorkingDirectory(first);
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    QVERIFY2(QFileInfo::exists(QDir(home ? ownHome : m_home->path()).filePath(within)), qPrintable(m_output));
    QProcessEnvironment other = env;
    other.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime);
    QString later;
    QVERIFY2(handsOver(other, {}, later, second), qPrintable(later));
    QVERIFY(AppTest::terminate(m_program, m_output));
    const QString firstRun = m_output;
    m_output.clear();
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    QVERIFY(AppTest::terminate(m_program, m_output));
    QVERIFY2(!m_output.contains(QStringLiteral("Registry doesn't have data of autostart app")), qPrintable(m_output));
    const auto entries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QCOMPARE(QDir(first).entryList(entries), QStringList());
    QCOMPARE(QDir(second).entryList(entries), QStringList());
    QCOMPARE(firstRun.count(QStringLiteral("%1 is \"relative\", no absolute path, and is ignored").arg(variable)), 1);
}

QTEST_GUILESS_MAIN(TestStartFolders)
#include "tst_startfolders.moc"
