// The program's saves where they cannot land, the program started as a user
// starts it: under a file size limit it goes on, and a settings file or a
// profile its user made read-only (that user other than root, whom no mode
// stops) it leaves as it is. Each failure is logged and said by a toast, the
// file stays whole, byte for byte and the same file, and a fresh start reads
// it back and writes the run's changes once they can land.

#include "app/ProgramEnvironment.h"
#include "common/AnotherUser.h"
#include "common/FolderListing.h"
#include "profiles/common/HostileProfileFiles.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <optional>

#include <fcntl.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using ProfileTest::contentOf;

namespace {

const QString kProfileId = QStringLiteral("{6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16}");

const QString settingsNotKept =
    QStringLiteral("added: The settings file cannot be written, so changed settings will not be kept after Tavrin quits.");
const QString profilesNotKept = QStringLiteral(
    "added: The profile files cannot be written, so changed profile settings will not be kept after Tavrin quits.");
const QString profilesKept =
    QStringLiteral("added: The profile files can be written again: the changed profile settings are kept.");

QString profilesFolder(const QString &home)
{
    return home + QStringLiteral("/data/Norvane/Tavrin/profiles");
}

// The profile's own file, which its saves replace.
const QString kProfileFileName = QStringLiteral("6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16.tvprofile");

QString profileFile(const QString &home)
{
    return profilesFolder(home) + u'/' + kProfileFileName;
}

// A file as its user finds it: its bytes, its mode, and the file itself,
// told by its inode and times. The inode number alone does not tell a
// replaced file: ext4 gives a freed one to the next new file, so that two
// replaces in a row often bring the first file's number back.
struct FileState
{
    QByteArray bytes;
    mode_t mode = 0;
    ino_t inode = 0;
    // In nanoseconds; the birth time only where the file system keeps it.
    qint64 modified = 0;
    qint64 changed = 0;
    std::optional<qint64> born;

    // The same file, untouched: not replaced, written, moved or chmodded.
    bool operator==(const FileState &other) const
    {
        return bytes == other.bytes && mode == other.mode && !replaces(other) && modified == other.modified
               && changed == other.changed;
    }
    // Another file than `earlier` at its path: another inode, or a new file
    // that got the same inode number back, told by its birth time or, where
    // none is kept, by its change time, which a replace sets.
    bool replaces(const FileState &earlier) const
    {
        if (inode != earlier.inode)
            return true;
        if (born && earlier.born)
            return *born != *earlier.born;
        return changed != earlier.changed;
    }
};

qint64 nanoseconds(const statx_timestamp &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileState stateOf(const QString &path)
{
    struct statx status {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return {};
    FileState state{contentOf(path), mode_t(status.stx_mode & 07777), ino_t(status.stx_ino),
                    nanoseconds(status.stx_mtime), nanoseconds(status.stx_ctime), std::nullopt};
    if (status.stx_mask & STATX_BTIME)
        state.born = nanoseconds(status.stx_btime);
    return state;
}

// What a save left beside its file in `folder`: nothing where it failed whole.
QStringList saveLeftovers(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.tvsave-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// The home of a user who ran the program before: settings that keep it off
// the network, `padding` bytes more in them, and a profile.
QProcessEnvironment prepareHome(const QString &home, int padding)
{
    QProcessEnvironment env = AppTest::programEnvironment(home);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("toast.manager.debug=true"));
    // No session bus: one of another user's would refuse this one.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    {
        QSettings settings(AppTest::programSettingsFile(home), QSettings::IniFormat);
        for (const char *group : {"FwUpdate", "SwUpdate", "Banner"})
            settings.setValue(QLatin1String(group) + QStringLiteral("/serverUrl"), QStringLiteral("https://127.0.0.1:9/"));
        settings.setValue(QStringLiteral("Planted/padding"), QString(padding, u'p'));
    }
    QDir().mkpath(profilesFolder(home));
    ProfileTest::placeFile(QDir(profilesFolder(home)), kProfileFileName,
                           ProfileTest::corpusFile(QStringLiteral("example.tvprofile")));
    return env;
}

bool waitForOutput(QProcess &program, QString &output, const QString &text)
{
    return QTest::qWaitFor(
               [&] {
                   output += QString::fromUtf8(program.readAll());
                   return output.contains(text) || program.state() == QProcess::NotRunning;
               },
               30000)
           && output.contains(text);
}

// How the program runs as a user other than root: as this process's user
// where that is no root (Self); else with the other user's ids where they
// can reach the program and the temporary folder (Ids), or else in a user
// namespace of its own in which this user is that other one, without any
// privilege (Namespace: the build or the temporary folder may lie in a
// folder of root's alone).
enum class OtherUser { Self, Ids, Namespace };

// Whether the other user can run the program and reach the test's homes:
// tried in a child with their ids.
bool programReachableByOtherUser()
{
    // The test's homes go into the temporary folder, which may be root's
    // alone (a TMPDIR of its own).
    const QByteArray temporary = QFile::encodeName(QDir::tempPath());
    return AnotherUser::reaches({{TAVRIN_PROGRAM, X_OK}, {TAVRIN_MANIFESTS, R_OK}, {temporary.constData(), X_OK}});
}

// Gives `folder` and all in it to `uid`, the other user by default.
bool handOver(const QString &folder, uid_t uid = AnotherUser::kUid)
{
    bool given = ::lchown(QFile::encodeName(folder).constData(), uid, uid) == 0;
    QDirIterator all(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext())
        given = ::lchown(QFile::encodeName(all.next()).constData(), uid, uid) == 0 && given;
    return given;
}

// A third local user, neither root nor the one the program runs as.
constexpr uid_t kStranger = 65533;

} // namespace

class TestProgramSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void goesOnUnderAFileSizeLimit();
    void leavesWhatItsUserMadeReadOnly_data();
    void leavesWhatItsUserMadeReadOnly();
    void dataFolderMadeReadOnlyStaysSo();
    void umaskTakingTheOwnersBits_data();
    void umaskTakingTheOwnersBits();
    void dataFolderOfAnotherUser_data();
    void dataFolderOfAnotherUser();
    void autostartEntryOfAnotherUser_data();
    void autostartEntryOfAnotherUser();
    void othersFilesInOpenFoldersNeverRead_data();
    void othersFilesInOpenFoldersNeverRead();
    void othersSettingsFileWithNoNameToKeepItBy();
    void profilesFolderOfAnotherUser_data();
    void profilesFolderOfAnotherUser();

private:
    // Started with an emulated keyboard, as the other user where `asOther`.
    bool start(QProcess &program, const QProcessEnvironment &env, QString &output, bool asOther) const
    {
        if (!asOther || m_otherUser == OtherUser::Self) {
            // Root in another user's home: their runtime folder is not root's,
            // so the start falls back to the temporary folder, one of this
            // test's own rather than the shared one other runs meet.
            QProcessEnvironment own = env;
            if (!asOther && ::geteuid() == 0)
                own.insert(QStringLiteral("TMPDIR"), m_rootTemporary.path());
            return AppTest::startWithKeyboard(program, own, output);
        }
        if (m_otherUser == OtherUser::Ids) {
            program.setChildProcessModifier([] {
                if (!AnotherUser::become())
                    ::_exit(126);
            });
            return AppTest::startWithKeyboard(program, env, output);
        }
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral("unshare"),
                      {QStringLiteral("--user"), QStringLiteral("--map-user=%1").arg(AnotherUser::kUid),
                       QStringLiteral("--map-group=%1").arg(AnotherUser::kGid), QStringLiteral("--"),
                       QStringLiteral(TAVRIN_PROGRAM), QStringLiteral("--emulate"), QStringLiteral("kestrel")});
        return program.waitForStarted() && waitForOutput(program, output, QStringLiteral("Device initialized Device(Kestrel"));
    }

    // Asks it to quit; true once it ended cleanly.
    static bool quit(QProcess &program, QString &output)
    {
        return AppTest::terminate(program, output) && program.exitStatus() == QProcess::NormalExit
               && program.exitCode() == 0;
    }

    // A start after the failed run: it reads the profile back, and its
    // changes land, the settings' at once and the profile's at the quit.
    void freshStartSaves(const QProcessEnvironment &env, const QString &home, bool asOther) const
    {
        QProcess fresh;
        QString output;
        QVERIFY2(start(fresh, env, output, asOther), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("\"Profile 1\" %1 loaded from %2").arg(kProfileId, kProfileFileName)),
                 qPrintable(output));
        QTRY_VERIFY_WITH_TIMEOUT(contentOf(AppTest::programSettingsFile(home)).contains("[MainWindow]"), 30000);
        QVERIFY2(quit(fresh, output), qPrintable(output));
        for (const QString &failure : {QStringLiteral("Cannot write"), QStringLiteral("Failed to save")})
            QVERIFY2(!output.contains(failure), qPrintable(output));
        QVERIFY(contentOf(profileFile(home)).contains("\"name\": \"Profile 1\""));
    }

    OtherUser m_otherUser = OtherUser::Self;
    QTemporaryDir m_rootTemporary;
};

void TestProgramSaves::initTestCase()
{
    if (::geteuid() != 0)
        m_otherUser = OtherUser::Self;
    else if (programReachableByOtherUser())
        m_otherUser = OtherUser::Ids;
    else if (!QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        m_otherUser = OtherUser::Namespace;
    else
        QSKIP("root, with the program out of the other user's reach and no user namespace to be had");
}

// The first write past the limit would end the program (SIGXFSZ) where
// it did not handle the signal: here each fails as on a full disk.
void TestProgramSaves::goesOnUnderAFileSizeLimit()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = prepareHome(home.path(), 4096);
    const QString settings = AppTest::programSettingsFile(home.path());
    const FileState settingsBefore = stateOf(settings);
    const FileState profileBefore = stateOf(profileFile(home.path()));
    // Smaller than either file: no save of them lands.
    constexpr rlim_t limit = 256;
    QVERIFY(profileBefore.bytes.size() > qsizetype(limit));

    QProcess program;
    // In the program's process only, with the signal's default: the program
    // must handle it itself.
    program.setChildProcessModifier([] {
        rlimit limited {};
        ::getrlimit(RLIMIT_FSIZE, &limited);
        limited.rlim_cur = limit;
        ::signal(SIGXFSZ, SIG_DFL);
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0)
            ::_exit(126);
    });
    QString output;
    QVERIFY2(start(program, env, output, false), qPrintable(output));
    // The window's place, stored at the start.
    QVERIFY2(waitForOutput(program, output,
                           QStringLiteral("Cannot write the settings file %1 - cannot write it: File too large")
                                   .arg(settings)),
             qPrintable(output));
    QVERIFY2(waitForOutput(program, output, settingsNotKept), qPrintable(output));
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY2(quit(program, output), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Failed to save \"Profile 1\" profile: Failed to write profile file: "
                                            "cannot write it: File too large")),
             qPrintable(output));
    QVERIFY2(output.contains(profilesNotKept), qPrintable(output));
    QVERIFY(stateOf(settings) == settingsBefore);
    QVERIFY(stateOf(profileFile(home.path())) == profileBefore);
    QCOMPARE(saveLeftovers(QFileInfo(settings).path()), QStringList());
    QCOMPARE(saveLeftovers(profilesFolder(home.path())), QStringList());

    // Without the limit: both read back whole, and the run's changes land.
    freshStartSaves(env, home.path(), false);
    QVERIFY(contentOf(settings).contains("padding=" + QByteArray(4096, 'p')));
}

void TestProgramSaves::leavesWhatItsUserMadeReadOnly_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("settings file") << QStringLiteral("settings");
    QTest::newRow("profile") << QStringLiteral("profile");
}

// Its folder lets the user replace it; the program, running as that user,
// leaves it as it is all the same, until the user makes it writable again.
void TestProgramSaves::leavesWhatItsUserMadeReadOnly()
{
    QFETCH(QString, file);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = prepareHome(home.path(), 0);
    const QString settings = AppTest::programSettingsFile(home.path());
    const QString path = file == QStringLiteral("settings") ? settings : profileFile(home.path());
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    if (m_otherUser == OtherUser::Ids)
        QVERIFY(handOver(home.path()));
    const FileState before = stateOf(path);

    QProcess program;
    QString output;
    QVERIFY2(start(program, env, output, true), qPrintable(output));
    if (file == QStringLiteral("settings")) {
        QVERIFY2(waitForOutput(program, output,
                               QStringLiteral("Cannot write the settings file %1 - the file is read-only").arg(path)),
                 qPrintable(output));
        QVERIFY2(waitForOutput(program, output, settingsNotKept), qPrintable(output));
    }
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY2(quit(program, output), qPrintable(output));
    if (file == QStringLiteral("profile")) {
        QVERIFY2(output.contains(QStringLiteral("Failed to save \"Profile 1\" profile: Failed to open profile file: "
                                                "the file is read-only")),
                 qPrintable(output));
        QVERIFY2(output.contains(profilesNotKept), qPrintable(output));
    }
    QVERIFY(stateOf(path) == before);
    QCOMPARE(saveLeftovers(QFileInfo(path).path()), QStringList());

    // Made writable again, it takes the next run's changes.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    const FileState writable = stateOf(path);
    freshStartSaves(env, home.path(), true);
    QVERIFY(stateOf(path).replaces(writable));
}

// A data folder its user made read-only (chmod a-w) is left as it is, its
// mode too: nothing is made in it, the settings file in it is left as it
// is, its bytes and its times, and the refusal is said once. Made writable
// again (and open to others, as a plain chmod makes it), the start takes
// only the group's and others' bits from it, and it takes the run's changes.
void TestProgramSaves::dataFolderMadeReadOnlyStaysSo()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = prepareHome(home.path(), 0);
    const QString settings = AppTest::programSettingsFile(home.path());
    const QString folder = QFileInfo(settings).path();
    const QByteArray folderName = QFile::encodeName(folder);
    QCOMPARE(::chmod(folderName.constData(), 0555), 0);
    if (m_otherUser == OtherUser::Ids)
        QVERIFY(handOver(home.path()));
    const auto status = [](const QString &path) {
        struct stat found {};
        ::stat(QFile::encodeName(path).constData(), &found);
        return found;
    };
    const auto listing = [&] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QByteArray bytes = contentOf(settings);
    const struct stat before = status(settings);
    const QStringList entries = listing();

    QProcess program;
    QString output;
    QVERIFY2(start(program, env, output, true), qPrintable(output));
    const QString refusal = QStringLiteral("Cannot write the settings file %1 - its folder is read-only").arg(settings);
    QVERIFY2(waitForOutput(program, output, refusal), qPrintable(output));
    QVERIFY2(waitForOutput(program, output, settingsNotKept), qPrintable(output));
    QVERIFY2(quit(program, output), qPrintable(output));
    QCOMPARE(output.count(refusal), 1);
    QCOMPARE(mode_t(status(folder).st_mode & 07777), mode_t(0555));
    QCOMPARE(listing(), entries);
    const struct stat after = status(settings);
    QCOMPARE(contentOf(settings), bytes);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    QCOMPARE(::chmod(folderName.constData(), 0755), 0);
    freshStartSaves(env, home.path(), true);
    QCOMPARE(mode_t(status(folder).st_mode & 07777), mode_t(0700));
}

void TestProgramSaves::umaskTakingTheOwnersBits_data()
{
    QTest::addColumn<int>("umask");
    QTest::newRow("0277") << 0277;
    QTest::newRow("0222") << 0222;
    // Open to all: only the group's and others' bits are the umask's to take.
    QTest::newRow("0000") << 0000;
}

// Under a umask that takes the owner's own bits, what the program makes for
// itself stays its user's to read and write, its folders to enter, and the
// umask takes the group's and others' bits: a second start writes its
// changes and says nothing of a read-only file.
void TestProgramSaves::umaskTakingTheOwnersBits()
{
    QFETCH(int, umask);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = prepareHome(home.path(), 0);
    const QString settings = AppTest::programSettingsFile(home.path());
    const QString data = QFileInfo(settings).path();
    // The profiles' folder and its first profile made by the program.
    QVERIFY(QDir(profilesFolder(home.path())).removeRecursively());
    if (m_otherUser == OtherUser::Ids)
        QVERIFY(handOver(home.path()));
    // Its process is started under the umask; this one's own files are not.
    const auto run = [&](QString &output) {
        QProcess program;
        const mode_t previous = ::umask(mode_t(umask));
        const bool started = start(program, env, output, true);
        ::umask(previous);
        return started && quit(program, output);
    };
    QString first;
    QVERIFY2(run(first), qPrintable(first));
    QCOMPARE(stateOf(profilesFolder(home.path())).mode, mode_t(0700));
    const QStringList profiles =
        QDir(profilesFolder(home.path())).entryList({QStringLiteral("*.tvprofile")}, QDir::Files);
    QCOMPARE(profiles.size(), 1);
    const QString profile = profilesFolder(home.path()) + u'/' + profiles.first();
    QCOMPARE(stateOf(profile).mode, mode_t(0600));
    // The logs' folder and files are the user's alone.
    QCOMPARE(stateOf(data + QStringLiteral("/logs")).mode, mode_t(0700));
    const QFileInfoList logs = QDir(data + QStringLiteral("/logs")).entryInfoList(QDir::Files);
    QVERIFY(!logs.isEmpty());
    for (const QFileInfo &log : logs)
        QCOMPARE(stateOf(log.filePath()).mode, mode_t(0600));
    // Nothing in the home, made by the program or before it, is left for
    // another user to write in.
    QStringList open;
    QDirIterator all(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        if (!QFileInfo(path).isSymLink() && (stateOf(path).mode & 022) != 0)
            open.append(QDir(home.path()).relativeFilePath(path));
    }
    QCOMPARE(open, QStringList());

    // The second start writes the window's place anew, and its quit the profile.
    {
        QSettings written(settings, QSettings::IniFormat);
        written.remove(QStringLiteral("MainWindow"));
    }
    QVERIFY(!contentOf(settings).contains("[MainWindow]"));
    if (m_otherUser == OtherUser::Ids)
        QVERIFY(handOver(home.path()));
    const ino_t written = stateOf(profile).inode;
    QString second;
    QVERIFY2(run(second), qPrintable(second));
    for (const QString &failure :
         {QStringLiteral("read-only"), QStringLiteral("Cannot write"), QStringLiteral("Failed to save")})
        QVERIFY2(!second.contains(failure), qPrintable(second));
    QVERIFY(contentOf(settings).contains("[MainWindow]"));
    QVERIFY(stateOf(profile).inode != written);
    QCOMPARE(stateOf(profile).mode, mode_t(0600));
}

void TestProgramSaves::dataFolderOfAnotherUser_data()
{
    QTest::addColumn<QString>("planted"); // what lies at the data folder's place
    QTest::addColumn<bool>("asOther");    // run as the other user; else as root in that user's home (sudo -E)
    QTest::addColumn<bool>("used");       // the program reads and writes it
    QTest::newRow("a link to another user's folder") << "link to stranger's" << true << false;
    QTest::newRow("another user's folder") << "stranger's" << true << false;
    QTest::newRow("a file at its place") << "file" << true << false;
    QTest::newRow("a link to a folder of the user's own") << "link to own" << true << true;
    QTest::newRow("as root, a link to the user's folder") << "link to own" << false << false;
}

// Where another user can put something at the data folder's place (its
// parent open to them, as an open umask made it), that is never used: its
// settings are not read, nothing is written or changed in it, and the run
// goes on without keeping its settings, said once. A data folder that is a
// link to a folder of the user's own (a home on another disk) is used as
// any.
void TestProgramSaves::dataFolderOfAnotherUser()
{
    QFETCH(QString, planted);
    QFETCH(bool, asOther);
    QFETCH(bool, used);
    if (m_otherUser != OtherUser::Ids)
        QSKIP("needs root, and the program within the other user's reach: folders are given to other users");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = prepareHome(home.path(), 0);
    const QString settings = AppTest::programSettingsFile(home.path());
    const QString data = QFileInfo(settings).path();
    // The folder at the data folder's place: the user's own on another
    // disk, or the other user's, each with settings of its own.
    const QString target = home.filePath(planted == u"link to own" ? QStringLiteral("disk/tavrin")
                                                                    : QStringLiteral("stranger/tavrin"));
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    QVERIFY(QDir().rename(data, target));
    {
        QSettings targetSettings(target + QStringLiteral("/Tavrin.ini"), QSettings::IniFormat);
        targetSettings.setValue(QStringLiteral("language"), QStringLiteral("de"));
    }
    if (planted == u"stranger's") {
        QVERIFY(QDir().rename(target, data));
    } else if (planted == u"file") {
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a folder") == 12);
    } else {
        QVERIFY(QFile::link(target, data));
    }
    const QString folder = planted == u"stranger's" || planted == u"file" ? data : target;
    QVERIFY(handOver(home.path()));
    if (planted == u"file") {
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0644), 0);
    } else if (planted != u"link to own") {
        // Open to all, as its owner may leave it; the link is theirs too.
        QVERIFY(handOver(QFileInfo(target).path(), kStranger) && handOver(folder, kStranger));
        QCOMPARE(::lchown(QFile::encodeName(data).constData(), kStranger, kStranger), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder + QStringLiteral("/Tavrin.ini")).constData(), 0666), 0);
    }
    // The data folder's parent, open to others as an open umask made it.
    QCOMPARE(::chmod(QFile::encodeName(QFileInfo(data).path()).constData(), 0777), 0);
    const QStringList before = TestSupport::folderListing(folder);

    QProcess program;
    QString output;
    QVERIFY2(start(program, env, output, asOther), qPrintable(output));
    if (!used) {
        QVERIFY2(waitForOutput(program, output, settingsNotKept), qPrintable(output));
        QVERIFY2(quit(program, output), qPrintable(output));
        QCOMPARE(output.count(QStringLiteral("Cannot read the settings file %1").arg(settings)), 1);
        QCOMPARE(output.count(settingsNotKept), 1);
        QVERIFY2(output.contains(QStringLiteral("Settings contain no language, use default.")), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("Settings language:")), qPrintable(output));
        // Not a byte, a mode or a file of it changed, nothing made in it.
        QCOMPARE(TestSupport::folderListing(folder), before);
        return;
    }
    QVERIFY2(quit(program, output), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Settings language: \"de\"")), qPrintable(output));
    for (const QString &failure : {QStringLiteral("Cannot use"), QStringLiteral("Cannot read"),
                                   QStringLiteral("Cannot write"), QStringLiteral("Failed to save")})
        QVERIFY2(!output.contains(failure), qPrintable(output));
    // Its settings, profiles and logs written there, through the link.
    QVERIFY(contentOf(target + QStringLiteral("/Tavrin.ini")).contains("[MainWindow]"));
    QVERIFY(contentOf(target + QStringLiteral("/profiles/") + kProfileFileName).contains("\"name\": \"Profile 1\""));
    QVERIFY(!QDir(target + QStringLiteral("/logs")).entryList(QDir::Files).isEmpty());
    QVERIFY(QFileInfo(data).isSymLink());
}

void TestProgramSaves::autostartEntryOfAnotherUser_data()
{
    QTest::addColumn<bool>("asOther");    // run as the home's user; else as root in their home (sudo -E)
    QTest::addColumn<bool>("rootsEntry"); // the entry is root's; else the home's user's
    QTest::addColumn<QString>("toast");   // what the window says of it
    const QString notYours = QStringLiteral(
        "The autostart entry %1 is not yours: your desktop may run another user's command from it when you log in. "
        "Tavrin leaves it alone; please look at it and remove it.");
    const QString notWritten = QStringLiteral(
        "Starting Tavrin on system start up cannot be switched: Tavrin cannot write its autostart entry %1.");
    QTest::newRow("root's entry, the user's run") << true << true << notYours;
    QTest::newRow("the user's own entry, root's run") << false << false << notWritten;
}

// An entry root left in the user's autostart folder is not the program's
// own to the user's run: read as nothing, left as it is, said not to be
// theirs. The user's own entry, met by root run in their home, is left as it
// is too, but root is not told to remove it as another user's.
void TestProgramSaves::autostartEntryOfAnotherUser()
{
    QFETCH(bool, asOther);
    QFETCH(bool, rootsEntry);
    QFETCH(QString, toast);
    if (m_otherUser != OtherUser::Ids)
        QSKIP("needs root, and the program within the other user's reach: files are given to other users");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = prepareHome(home.path(), 0);
    const QString entry = home.filePath(QStringLiteral("config/autostart/Tavrin.desktop"));
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    QFile planted(entry);
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write("[Desktop Entry]\nType=Application\nName=Tavrin\nExec=sh -c 'echo left'\nHidden=false\n");
    planted.close();
    QVERIFY(handOver(home.path()));
    if (rootsEntry)
        QCOMPARE(::lchown(QFile::encodeName(entry).constData(), 0, 0), 0);
    const QStringList before = TestSupport::folderListing(QFileInfo(entry).path());

    QProcess program;
    QString output;
    QVERIFY2(start(program, env, output, asOther), qPrintable(output));
    // Root's run keeps no settings in the user's folders: the first start's
    // tutorial comes at each of its starts, and the toast waits until it is
    // done, which this run never is.
    if (asOther)
        QVERIFY2(waitForOutput(program, output, QStringLiteral("added: ") + toast.arg(entry)), qPrintable(output));
    QVERIFY2(quit(program, output), qPrintable(output));
    if (!asOther)
        QVERIFY2(!output.contains(QStringLiteral("added: ") + toast.arg(entry)), qPrintable(output));
    QCOMPARE(output.count(QStringLiteral("Autostart entry %1 left alone").arg(entry)), 1);
    QCOMPARE(output.count(QStringLiteral("The autostart entry %1 is not yours").arg(entry)), rootsEntry ? 1 : 0);
    QVERIFY2(!output.contains(QStringLiteral("StartupAppKey not found")), qPrintable(output));
    QCOMPARE(TestSupport::folderListing(QFileInfo(entry).path()), before);
}

void TestProgramSaves::othersFilesInOpenFoldersNeverRead_data()
{
    QTest::addColumn<bool>("link"); // at the settings file's place their link to the user's own file, else their file
    QTest::newRow("another user's settings file") << false;
    QTest::newRow("another user's link at the settings file's place") << true;
}

// The user's folders open to others, as an earlier version left them, and
// another user's files put in them meanwhile: a settings file (or their
// link at its place, naming a file of the user's own), a profile and a
// picture. None of it is read or followed, each is said, the user's file
// stays as it was, and the settings file the run leaves is the user's own
// and open to no one else.
void TestProgramSaves::othersFilesInOpenFoldersNeverRead()
{
    QFETCH(bool, link);
    if (m_otherUser != OtherUser::Ids)
        QSKIP("needs root, and the program within the other user's reach: files are given to other users");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = prepareHome(home.path(), 0);
    const QString settings = AppTest::programSettingsFile(home.path());
    const QString data = QFileInfo(settings).path();
    const QString numpad = data + QStringLiteral("/assets/numpad");
    QVERIFY(QDir().mkpath(numpad));
    const QString notes = home.filePath(QStringLiteral("notes.txt"));
    QVERIFY(ProfileTest::placeFile(QDir(home.path()), QStringLiteral("notes.txt"), "the user's notes\n"));
    QVERIFY(handOver(home.path()));
    for (const QString &folder : {data, profilesFolder(home.path()), numpad})
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);

    // Theirs, each naming a server and a command that must never be used.
    QVERIFY(QFile::remove(settings));
    if (link) {
        QVERIFY(QFile::link(notes, settings));
    } else {
        QVERIFY(ProfileTest::placeFile(QDir(data), QStringLiteral("Tavrin.ini"),
                                       "[General]\nlanguage=de\n[SwUpdate]\nserverUrl=https://127.0.0.1:9/planted\n"
                                       "installerCommand=/bin/sh -c planted\n"));
        QCOMPARE(::chmod(QFile::encodeName(settings).constData(), 0666), 0);
    }
    const QString plantedId = QStringLiteral("0c0ffee0-0000-4000-8000-00000000beef");
    const QString planted = plantedId + QStringLiteral(".tvprofile");
    QVERIFY(ProfileTest::placeFile(QDir(profilesFolder(home.path())), planted,
                                   ProfileTest::corpusFile(QStringLiteral("example.tvprofile"))
                                       .replace("6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16", plantedId.toLatin1())
                                       .replace("\"Profile 1\"", "\"W2-PLANTED\"")));
    const QString picture = numpad + QStringLiteral("/5f1d1c7e-7d3a-4e0c-9a51-2b6f0d4c8e11.tvasset");
    QVERIFY(ProfileTest::placeFile(QDir(numpad), QFileInfo(picture).fileName(), "RIFF\x10\0\0\0WEBPVP8 planted"));
    for (const QString &theirs : {settings, profilesFolder(home.path()) + u'/' + planted, picture})
        QCOMPARE(::lchown(QFile::encodeName(theirs).constData(), kStranger, kStranger), 0);
    const QStringList profilesBefore = TestSupport::folderListing(profilesFolder(home.path()));
    const QStringList picturesBefore = TestSupport::folderListing(numpad);
    const FileState notesBefore = stateOf(notes);

    QProcess program;
    QString output;
    QVERIFY2(start(program, env, output, true), qPrintable(output));
    QVERIFY2(waitForOutput(program, output, settingsNotKept), qPrintable(output));
    QVERIFY2(waitForOutput(program, output, profilesNotKept), qPrintable(output));
    // The window's place, stored at the start, puts the user's own file there.
    QTRY_VERIFY_WITH_TIMEOUT(contentOf(settings).contains("[MainWindow]"), 30000);
    QVERIFY2(quit(program, output), qPrintable(output));

    const QString refusal = link ? QStringLiteral("it is a link of another user's")
                                 : QStringLiteral("it is owned by another user");
    QCOMPARE(output.count(QStringLiteral("Settings file %1 not read: %2").arg(settings, refusal)), 1);
    QCOMPARE(output.count(settingsNotKept), 1);
    // Why the defaults came back, which outlives that end, waits for the
    // first start's tutorial, which this run never closes: the window test
    // "otherssettings" shows it come once the tutorial is done.
    QVERIFY2(!output.contains(QStringLiteral("added: The settings file %1 was not yours").arg(settings)),
             qPrintable(output));
    // Ended by the write that put the user's own file there.
    QVERIFY2(output.count(QStringLiteral("added: The settings file can be written again: the changed settings are "
                                         "kept.")) == 1,
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Settings contain no language, use default.")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("Settings language:")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("planted")), qPrintable(output));
    QCOMPARE(output.count(QStringLiteral("Failed to load profile from %1: it is owned by another user").arg(planted)), 1);
    QCOMPARE(output.count(profilesNotKept), 1);
    // Ended once the user's own profile files are written again.
    QVERIFY2(output.count(QStringLiteral("added: The profile files can be written again: the changed profile "
                                         "settings are kept.")) == 1,
             qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("W2-PLANTED")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("\"Profile 1\" %1 loaded from %2").arg(kProfileId, kProfileFileName)),
             qPrintable(output));
    QCOMPARE(output.count(QStringLiteral("Left out of the stored pictures: %1 - it is owned by another user").arg(picture)),
             1);

    // Theirs as they were (their folders closed now); the user's own file
    // too, through no link.
    QCOMPARE(TestSupport::folderListing(profilesFolder(home.path())).filter(planted),
             profilesBefore.filter(planted));
    QCOMPARE(TestSupport::folderListing(numpad).filter(QFileInfo(picture).fileName()),
             picturesBefore.filter(QFileInfo(picture).fileName()));
    QVERIFY(stateOf(notes) == notesBefore);
    // The settings file left is the user's own, open to no one else.
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(settings).constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(status.st_uid, AnotherUser::kUid);
    QCOMPARE(mode_t(status.st_mode & 07777), mode_t(0600));
    QVERIFY(!contentOf(settings).contains("planted"));
    // Theirs kept beside it, as it was.
    QCOMPARE(::lstat(QFile::encodeName(settings + QStringLiteral(".refused")).constData(), &status), 0);
    QCOMPARE(status.st_uid, kStranger);
    QCOMPARE(S_ISLNK(status.st_mode), link);
}

// Another user's settings file where every name to keep it by is taken:
// it stays as it was, the warning names it for the user to move, and once
// a name is free again the next write, the quit's here, keeps it aside and
// puts the user's own file there with what the run changed.
void TestProgramSaves::othersSettingsFileWithNoNameToKeepItBy()
{
    if (::geteuid() != 0)
        QSKIP("needs root: a file is given to another user");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = prepareHome(home.path(), 0);
    const QString settings = AppTest::programSettingsFile(home.path());
    const QByteArray theirs = "[General]\nlanguage=de\n";
    QVERIFY(QFile::remove(settings));
    QVERIFY(ProfileTest::placeFile(QDir(QFileInfo(settings).path()), QStringLiteral("Tavrin.ini"), theirs));
    QCOMPARE(::lchown(QFile::encodeName(settings).constData(), kStranger, kStranger), 0);
    for (int number = 1; number <= 100; ++number) {
        const QString name = number == 1 ? QStringLiteral("Tavrin.ini.refused")
                                         : QStringLiteral("Tavrin.ini.refused.%1").arg(number);
        QVERIFY(ProfileTest::placeFile(QDir(QFileInfo(settings).path()), name, "the user's\n"));
    }

    QProcess program;
    QString output;
    QVERIFY2(start(program, env, output, false), qPrintable(output));
    // Said where the toast was shown before the write met it, or at once.
    QVERIFY2(waitForOutput(program, output,
                           QStringLiteral(": The settings file cannot be written while another user's file at %1 "
                                          "cannot be set aside. Move or remove it, and the changed settings are kept.")
                               .arg(settings)),
             qPrintable(output));
    QCOMPARE(contentOf(settings), theirs);
    QCOMPARE(QFileInfo(settings).ownerId(), kStranger);
    QVERIFY(QFile::remove(QFileInfo(settings).path() + QStringLiteral("/Tavrin.ini.refused")));
    QVERIFY2(quit(program, output), qPrintable(output));

    QCOMPARE(QFileInfo(settings).ownerId(), ::geteuid());
    QVERIFY(contentOf(settings).contains("[MainWindow]"));
    QCOMPARE(contentOf(settings + QStringLiteral(".refused")), theirs);
    QCOMPARE(QFileInfo(settings + QStringLiteral(".refused")).ownerId(), kStranger);
    QCOMPARE(contentOf(settings + QStringLiteral(".refused.2")), QByteArray("the user's\n"));
    QVERIFY2(!output.contains(QStringLiteral("was not yours, so Tavrin set it aside")), qPrintable(output));
}

void TestProgramSaves::profilesFolderOfAnotherUser_data()
{
    QTest::addColumn<QString>("planted"); // what lies at the profiles folder's place
    QTest::newRow("another user's folder") << "stranger's";
    QTest::newRow("a link to another user's folder") << "link to stranger's";
    QTest::newRow("a link to nothing") << "dangling link";
    QTest::newRow("a link to a file") << "link to file";
}

// Where another user put something at the profiles folder's place (in a data
// folder an earlier version left open), nothing of theirs is read, written
// or made, and the standing toast says from the start on that the profiles'
// changes are not kept; the quit's save is refused alike. The toast stays
// until a save lands: once what they put there is gone, the profile is
// written into a folder of the user's own, and the toast gives way.
void TestProgramSaves::profilesFolderOfAnotherUser()
{
    QFETCH(QString, planted);
    if (m_otherUser != OtherUser::Ids)
        QSKIP("needs root, and the program within the other user's reach: folders are given to other users");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = prepareHome(home.path(), 0);
    const QString profiles = profilesFolder(home.path());
    QVERIFY(QDir(profiles).removeRecursively());
    // Theirs: a folder with a profile in it, and a file.
    const QString theirs = home.filePath(QStringLiteral("stranger"));
    const QString theirProfiles = theirs + QStringLiteral("/profiles");
    QVERIFY(QDir().mkpath(theirProfiles));
    QVERIFY(ProfileTest::placeFile(QDir(theirProfiles), kProfileFileName,
                                   ProfileTest::corpusFile(QStringLiteral("example.tvprofile"))));
    QVERIFY(ProfileTest::placeFile(QDir(theirs), QStringLiteral("notes.txt"), "theirs"));
    if (planted == u"stranger's")
        QVERIFY(QDir().rename(theirProfiles, profiles));
    else if (planted == u"link to stranger's")
        QVERIFY(QFile::link(theirProfiles, profiles));
    else if (planted == u"dangling link")
        QVERIFY(QFile::link(theirs + QStringLiteral("/gone"), profiles));
    else
        QVERIFY(QFile::link(theirs + QStringLiteral("/notes.txt"), profiles));
    QVERIFY(handOver(home.path()));
    // Open to all, as its owner may leave it; a link is theirs too.
    const QString their = planted == u"stranger's" ? profiles : theirs;
    QVERIFY(handOver(theirs, kStranger) && handOver(their, kStranger));
    QCOMPARE(::lchown(QFile::encodeName(profiles).constData(), kStranger, kStranger), 0);
    for (const QString &folder : {theirs, theirProfiles, profiles}) {
        if (QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink())
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }
    const QStringList before = TestSupport::folderListing(their);

    QProcess program;
    QString output;
    QVERIFY2(start(program, env, output, true), qPrintable(output));
    QVERIFY2(waitForOutput(program, output, profilesNotKept), qPrintable(output));
    QVERIFY2(quit(program, output), qPrintable(output));
    QCOMPARE(output.count(profilesNotKept), 1);
    QVERIFY2(output.contains(QStringLiteral("Failed to save \"Profile 1\" profile")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("loaded from")), qPrintable(output));
    QCOMPARE(TestSupport::folderListing(their), before);

    // Said at the next start too, until what they put there is gone.
    QProcess again;
    output.clear();
    QVERIFY2(start(again, env, output, true), qPrintable(output));
    QVERIFY2(waitForOutput(again, output, profilesNotKept), qPrintable(output));
    const QString away = home.filePath(QStringLiteral("planted"));
    QVERIFY(QDir().rename(profiles, away));
    const QStringList moved = TestSupport::folderListing(planted == u"stranger's" ? away : theirs);
    QVERIFY2(waitForOutput(again, output, profilesKept), qPrintable(output));
    QVERIFY2(quit(again, output), qPrintable(output));
    QCOMPARE(output.count(profilesNotKept), 1);
    QCOMPARE(TestSupport::folderListing(planted == u"stranger's" ? away : theirs), moved);
    const QFileInfo own(profiles);
    QVERIFY(own.isDir() && !own.isSymLink());
    QCOMPARE(own.ownerId(), AnotherUser::kUid);
    QCOMPARE(stateOf(profiles).mode, mode_t(0700));
    const QStringList written = QDir(profiles).entryList({QStringLiteral("*.tvprofile")}, QDir::Files);
    QCOMPARE(written.size(), 1);
    QVERIFY(contentOf(profiles + u'/' + written.first()).contains("\"name\": \"Profile 1\""));
}

QTEST_GUILESS_MAIN(TestProgramSaves)
#include "tst_programsaves.moc"
