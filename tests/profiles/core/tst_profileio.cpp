#include "profiles/core/common/FakeProperties.h"

#include "common/FileSizeLimit.h"
#include "foundation/FutureUtils.h"
#include "profiles/core/ProfileIo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cereal/archives/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace Profiles;

namespace {

const char *saverVariable = "TAVRIN_PROFILE_SAVER_PATH";

// A profile large enough that a write takes a while.
ProfilePtr bigProfile(const ProfileIo &io, const QString &name)
{
    ProfilePtr profile = io.createProfile();
    profile->setName(name);
    for (int i = 0; i < 20000; ++i)
        profile->setDeviceDisabled(QStringLiteral("serial-%1-%2").arg(name).arg(i), true);
    return profile;
}

// In the child: saves big profiles named "gen-N" to the path until killed.
[[noreturn]] void runSaver(const QString &path)
{
    const auto provider = ProfileFakes::makeProvider();
    ProfileIo io(provider, nullptr, nullptr);
    // Tells the parent that the writing starts now.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    ProfilePtr next = bigProfile(io, QStringLiteral("gen-1"));
    for (int generation = 1;; ++generation) {
        io.saveProfileToFile(*next, path);
        next = bigProfile(io, QStringLiteral("gen-%1").arg(generation + 1));
        // The next write starts at once: a kill after this line lands in it.
        std::fputs("saved\n", stdout);
        std::fflush(stdout);
    }
}

// Holds every read of a GateSub while it is closed: a load that waits there
// holds its pool task.
struct Gate
{
    static inline std::mutex mutex;
    static inline std::condition_variable changed;
    static inline bool closed = false;
    static inline bool waiting = false;

    static void pass()
    {
        std::unique_lock lock(mutex);
        waiting = true;
        changed.notify_all();
        changed.wait(lock, [] { return !closed; });
        waiting = false;
    }
    static void set(bool close)
    {
        const std::lock_guard lock(mutex);
        closed = close;
        changed.notify_all();
    }
};

} // namespace

class GateSub : public ProfileFakes::FakeSubproperty
{
    Q_OBJECT
public:
    std::shared_ptr<Profiles::IProfileSubproperty> clone() const override { return std::make_shared<GateSub>(); }

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t version)
    {
        FakeSubproperty::serialize(archive, version);
        if constexpr (Archive::is_loading::value)
            Gate::pass();
    }
};

class GateProperty : public Profiles::PropertyBase<GateProperty, GateSub>
{
    Q_OBJECT
};

CEREAL_CLASS_VERSION(GateProperty, 1000)
CEREAL_CLASS_VERSION(GateSub, 1000)
CEREAL_REGISTER_TYPE_WITH_NAME(GateProperty, "GateProperty")
CEREAL_REGISTER_TYPE_WITH_NAME(GateSub, "GateSubproperty")
CEREAL_REGISTER_POLYMORPHIC_RELATION(Profiles::IProfileProperty, GateProperty)

class TestProfileIo : public QObject
{
    Q_OBJECT

    ProfilePropertyFactoriesProviderPtr provider = ProfileFakes::makeProvider();
    ProfileIo io{provider, nullptr, nullptr};
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }

    QString storedName(const QString &file) const
    {
        ProfilePtr profile = io.createProfile();
        return io.loadProfileFromFile(*profile, file) ? profile->name() : QString();
    }

    // A profile named "old", written to `file`.
    ProfilePtr savedAsOld(const QString &file) const
    {
        const ProfilePtr profile = io.createProfile();
        profile->setName(QStringLiteral("old"));
        io.saveProfileToFile(*profile, file);
        return profile;
    }

    // What a save failed with, once it has ended.
    static std::pair<QString, IoError::Cause> failureOf(QFuture<void> save)
    {
        try {
            save.waitForFinished();
        } catch (const IoError &e) {
            return {QString::fromUtf8(e.what()), e.cause()};
        }
        return {QString(), IoError::Cause::Other};
    }

private slots:
    void killedSaveLeavesOldOrNewFile()
    {
        const QString file = path(QStringLiteral("killed.tvprofile"));
        io.saveProfileToFile(*bigProfile(io, QStringLiteral("gen-0")), file);
        QSet<QString> seen;
        for (int run = 0; run < 25; ++run) {
            const QString before = storedName(file);
            QVERIFY(before.startsWith(u"gen-"));
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(saverVariable), file);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForStarted());
            // Killed after 1 to 4 finished writes, so that the kills leave
            // several generations behind however slow the machine is.
            const int saves = 1 + int(QRandomGenerator::global()->bounded(4));
            int reported = 0;
            while (reported < saves) {
                QVERIFY(child.canReadLine() || child.waitForReadyRead(30000));
                while (child.canReadLine())
                    reported += child.readLine().startsWith("saved") ? 1 : 0;
            }
            // A random point in the write that follows. Not a wait for
            // anything: the count above is what makes the test progress.
            QDeadlineTimer pointInWrite(QRandomGenerator::global()->bounded(20));
            while (!pointInWrite.hasExpired()) {
            }
            child.kill(); // SIGKILL
            QVERIFY(child.waitForFinished());
            QFile stored(file);
            QVERIFY(stored.open(QIODevice::ReadOnly));
            const QByteArray bytes = stored.readAll();
            QVERIFY(bytes.endsWith('}'));
            const QString after = storedName(file);
            QVERIFY2(after.startsWith(u"gen-"), qPrintable(after));
            seen.insert(after);
        }
        // The child writes without pause, so a kill nearly always lands in a
        // write; the generations left must differ, or nothing was tested.
        qInfo() << "generations seen after kills:" << seen.size();
        QVERIFY(seen.size() > 2);
    }

    void failedWritesFailTheFuture_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder/x.tvprofile");
        QTest::newRow("target is a folder") << QStringLiteral("folder");
    }

    void failedWritesFailTheFuture()
    {
        QFETCH(QString, target);
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder")));
        const ProfilePtr profile = io.createProfile();
        QFuture<void> future = io.saveProfile(*profile, path(target));
        QVERIFY_THROWS_EXCEPTION(IoError, future.waitForFinished());
    }

    void failedWriteKeepsThePreviousFile()
    {
        const QString file = path(QStringLiteral("kept.tvprofile"));
        const ProfilePtr profile = io.createProfile();
        profile->setName(QStringLiteral("old"));
        io.saveProfileToFile(*profile, file);
        // A property the document can't name makes the writer throw.
        class Unnamed : public Profiles::PropertyBase<Unnamed, ProfileFakes::LightingSub>
        {
        };
        auto unnamedProvider = std::make_shared<ProfilePropertyFactoriesProvider>();
        unnamedProvider->registerFactory(std::make_shared<ProfileFakes::Factory<Unnamed>>());
        ProfileIo unnamedIo(unnamedProvider, nullptr, nullptr);
        const ProfilePtr broken = unnamedIo.createProfile();
        broken->setName(QStringLiteral("new"));
        broken->property<Unnamed>(ProfileFakes::manifest());
        QFuture<void> future = unnamedIo.saveProfile(*broken, file);
        QVERIFY_THROWS_EXCEPTION(QUnhandledException, future.waitForFinished());
        QCOMPARE(storedName(file), QStringLiteral("old"));
    }

    void writesOfOneFileLandInCallOrder()
    {
        const QString file = path(QStringLiteral("order.tvprofile"));
        const ProfilePtr profile = bigProfile(io, QStringLiteral("gen-0"));
        QList<QFuture<void>> writes;
        for (int i = 1; i <= 12; ++i) {
            profile->setName(QStringLiteral("gen-%1").arg(i));
            writes.append(io.saveProfile(*profile, file));
        }
        // The snapshot is taken at the call.
        profile->setName(QStringLiteral("changed later"));
        for (auto &write : writes)
            write.waitForFinished();
        QCOMPARE(storedName(file), QStringLiteral("gen-12"));
    }

    // The caller's continuation on a save stays its own when the next write
    // of the file is queued behind it: it runs once the write has landed.
    void continuationOfASaveOutlivesTheNextSave()
    {
        const QString file = path(QStringLiteral("continued.tvprofile"));
        const QFuture<void> first = io.saveProfile(*bigProfile(io, QStringLiteral("first")), file);
        QString landed;
        const QFuture<void> continued = FutureUtils::then(first, this, [&] { landed = storedName(file); });
        const QFuture<void> second = io.saveProfile(*bigProfile(io, QStringLiteral("second")), file);
        QVERIFY(QTest::qWaitFor([&] { return continued.isFinished() && second.isFinished(); }, 30000));
        QVERIFY(!continued.isCanceled());
        QVERIFY(landed == u"first" || landed == u"second");
    }

    void removalWaitsForTheRunningWrite()
    {
        const QString file = path(QStringLiteral("removed.tvprofile"));
        QFuture<void> write = io.saveProfile(*bigProfile(io, QStringLiteral("gen-1")), file);
        QFuture<void> removal = io.removeProfileFile(file);
        removal.waitForFinished();
        QVERIFY(write.isFinished());
        QVERIFY(!QFile::exists(file));
    }

    // Its tasks use it on pool threads: it goes only once they are done.
    void destructionWaitsForRunningTasks()
    {
        auto gateProvider = std::make_shared<ProfilePropertyFactoriesProvider>();
        gateProvider->registerFactory(std::make_shared<ProfileFakes::Factory<GateProperty>>());
        auto owned = std::make_unique<ProfileIo>(gateProvider, nullptr, nullptr);
        const QString file = path(QStringLiteral("gated.tvprofile"));
        const ProfilePtr profile = owned->createProfile();
        profile->subproperty<GateProperty>(ProfileFakes::manifest())->setLevel(1);
        owned->saveProfileToFile(*profile, file);

        Gate::set(true);
        QFuture<QList<ProfileIo::LoadedProfile>> load = owned->loadProfiles({file});
        {
            std::unique_lock lock(Gate::mutex);
            QVERIFY(Gate::changed.wait_for(lock, std::chrono::seconds(30), [] { return Gate::waiting; }));
        }
        // The load cannot end before the gate opens below, so a destruction
        // that waits for it ends after the flag. (Not the future's finish:
        // the task lets go of it as its work ends, a moment before its future
        // says finished.)
        std::atomic<bool> opened {false};
        std::atomic<bool> openedWhenDestroyed {false};
        std::thread destroyer([&] {
            owned.reset();
            openedWhenDestroyed = opened.load();
        });
        opened = true;
        Gate::set(false);
        destroyer.join();
        QVERIFY(openedWhenDestroyed);
        QCOMPARE(load.result().size(), 1);
    }

    // Refused unread, each with what it is, none waited on: what a folder of
    // profiles may hold that is no document.
    void noDocumentsAreRefusedUnread_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a link to a device without end") << QStringLiteral("/dev/zero") << QStringLiteral("it is not a regular file");
        QTest::newRow("a FIFO") << QStringLiteral("fifo") << QStringLiteral("it is not a regular file");
        QTest::newRow("a link to a FIFO") << QStringLiteral("link to fifo") << QStringLiteral("it is not a regular file");
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("a folder is in its place");
        QTest::newRow("a sparse file of 2 GB") << QStringLiteral("sparse") << QStringLiteral("larger than 16777216 bytes");
        QTest::newRow("a link to nothing") << QStringLiteral("/no/such/file") << QStringLiteral("cannot open the file: No such file or directory");
    }

    void noDocumentsAreRefusedUnread()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("odd.tvprofile"));
        if (target == u"fifo") {
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        } else if (target == u"link to fifo") {
            const QString pipe = folder.filePath(QStringLiteral("pipe"));
            QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
            QVERIFY(QFile::link(pipe, file));
        } else if (target == u"folder") {
            QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("odd.tvprofile")));
        } else if (target == u"sparse") {
            QFile sparse(file);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(2ll * 1024 * 1024 * 1024));
        } else {
            QVERIFY(QFile::link(target, file));
        }
        QTest::ignoreMessage(QtWarningMsg, qPrintable(u"Failed to load profile from odd.tvprofile: "_qs + reason));
        QFuture<QList<ProfileIo::LoadedProfile>> load = io.loadProfiles({file});
        QVERIFY(load.result().isEmpty());
    }

    // A full disk: the file keeps its earlier profile, and the failure says
    // its cause.
    void fullDiskKeepsThePreviousFile()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("full.tvprofile"));
        const ProfilePtr profile = savedAsOld(file);
        profile->setName(QStringLiteral("new"));
        std::pair<QString, IoError::Cause> failure;
        {
            const FileSizeLimit limit(64);
            QVERIFY(limit.held());
            failure = failureOf(io.saveProfile(*profile, file));
        }
        QCOMPARE(failure.first, QStringLiteral("Failed to write profile file: cannot write it: File too large"));
        QCOMPARE(failure.second, IoError::Cause::DiskFull);
        QCOMPARE(storedName(file), QStringLiteral("old"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList {QStringLiteral("full.tvprofile")});
        io.saveProfileToFile(*profile, file);
        QCOMPARE(storedName(file), QStringLiteral("new"));
    }

    // A document of the most bytes a start reads is written and read back; one
    // byte more is not written, the file keeping the profile it held, and the
    // refusal says both sizes.
    void writtenOnlyWhereAStartReadsIt()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("large.tvprofile"));
        const ProfilePtr profile = savedAsOld(file);
        // The name is written once, byte for byte: it sets the size.
        profile->setName(QString());
        const qint64 around = io.saveProfileToBuffer(*profile).size();
        const QString atBound(ProfileIo::kMaxProfileFileBytes - around, u'x');

        profile->setName(atBound + u'x');
        const auto [failure, cause] = failureOf(io.saveProfile(*profile, file));
        QCOMPARE(cause, IoError::Cause::TooLarge);
        QCOMPARE(failure, QStringLiteral("Failed to write profile file: it would hold %1 bytes, more than a start "
                                         "reads (%2 bytes), so the file stays as it was")
                                  .arg(ProfileIo::kMaxProfileFileBytes + 1)
                                  .arg(ProfileIo::kMaxProfileFileBytes));
        QCOMPARE(storedName(file), QStringLiteral("old"));

        profile->setName(atBound);
        io.saveProfile(*profile, file).waitForFinished();
        QCOMPARE(QFileInfo(file).size(), ProfileIo::kMaxProfileFileBytes);
        QCOMPARE(storedName(file), atBound);
    }

    // Said as what it is, not as a document that failed to parse. Root may
    // open any file, but not a kernel setting without read permission, and
    // nobody reads the start of a process's memory.
    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        if (::geteuid() != 0)
            QTest::newRow("no read permission") << QString() << QStringLiteral("cannot open the file: ");
        if (QFileInfo::exists(QStringLiteral("/proc/sys/vm/compact_memory")))
            QTest::newRow("write-only kernel setting") << QStringLiteral("/proc/sys/vm/compact_memory")
                                                       << QStringLiteral("cannot open the file: ");
        QTest::newRow("read error") << QStringLiteral("/proc/self/mem") << QStringLiteral("cannot read the file: ");
    }

    void unreadableFiles()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        const QString file = path(QStringLiteral("unreadable.tvprofile"));
        QFile::remove(file);
        if (target.isEmpty()) {
            io.saveProfileToFile(*io.createProfile(), file);
            QVERIFY(QFile::setPermissions(file, {}));
        } else {
            QVERIFY(QFile::link(target, file));
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Failed to load profile from unreadable.tvprofile: "_qs
                                                              + QRegularExpression::escape(reason)));
        const ProfilePtr profile = io.createProfile();
        QVERIFY(!io.loadProfileFromFile(*profile, file));
    }

    // A name read from a file may be of any length; log lines show its start.
    void longNamesAreCutInLogLines()
    {
        const QString file = path(QStringLiteral("long-name.tvprofile"));
        const ProfilePtr profile = io.createProfile();
        const QString name = QStringLiteral("Long name ") + QString(1'000'000, u'x');
        profile->setName(name);
        io.saveProfileToFile(*profile, file);
        const QString shown = name.left(64) + QStringLiteral("...");
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(u"^\""_qs + QRegularExpression::escape(shown)
                                                           + u"\" \\{[0-9a-f-]{36}\\} loaded from long-name.tvprofile$"_qs));
        const ProfilePtr loaded = io.createProfile();
        QVERIFY(io.loadProfileFromFile(*loaded, file));
        QCOMPARE(loaded->name(), name);
        QCOMPARE(logName(name), shown);
        QCOMPARE(logName(QStringLiteral("Short")), QStringLiteral("Short"));
    }

    void loadedProfilesBelongToTheCallersThread()
    {
        QStringList paths;
        for (int i = 0; i < 6; ++i) {
            const ProfilePtr profile = io.createProfile();
            profile->setName(QStringLiteral("p%1").arg(i));
            profile->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest())->setLevel(i);
            paths.append(path(QStringLiteral("load-%1.tvprofile").arg(i)));
            io.saveProfileToFile(*profile, paths.last());
        }
        QFile broken(path(QStringLiteral("load-broken.tvprofile")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{");
        broken.close();
        paths.append(broken.fileName());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to load profile from load-broken.tvprofile: ")));

        QFuture<QList<ProfileIo::LoadedProfile>> future = io.loadProfiles(paths);
        const QList<ProfileIo::LoadedProfile> loaded = future.result();
        QCOMPARE(loaded.size(), 6);
        for (const auto &[profile, from] : loaded) {
            QCOMPARE(from, paths.at(profile->name().mid(1).toInt()));
            QCOMPARE(profile->thread(), QThread::currentThread());
            const auto property = profile->property<ProfileFakes::LightingProperty>(ProfileFakes::manifest());
            QCOMPARE(property->thread(), QThread::currentThread());
            const auto sub = profile->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest());
            QCOMPARE(sub->thread(), QThread::currentThread());
            // The relay delivers at once, so a save timer would start now.
            QSignalSpy spy(profile.get(), &Profile::changed);
            sub->setLevel(100);
            QCOMPARE(spy.count(), 1);
        }
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(saverVariable))
        runSaver(qEnvironmentVariable(saverVariable));
    QCoreApplication app(argc, argv);
    TestProfileIo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_profileio.moc"
