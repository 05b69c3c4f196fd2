#include "profiles/core/common/ArchiveFixtures.h"
#include "profiles/core/common/FakeProperties.h"
#include "profiles/core/common/RecordingToasts.h"

#include "common/FileSizeLimit.h"
#include "common/FolderListing.h"
#include "common/LogCapture.h"
#include "common/OwnMounts.h"
#include "common/SettingsFiles.h"
#include "common/TestWait.h"
#include "foundation/Settings.h"
#include "profiles/core/ProfileArchive.h"
#include "profiles/core/ProfilesManager.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/notifications/ToastNotificationsManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Profiles;
using ProfileFakes::successToast;

namespace {

// Files an import refuses, each for a reason of its own.
enum class Refused {
    Empty,
    Picture,
    Text,
    OtherZip,
    CutOffExport,
    BrokenDocument,
    MissingPicture,
    NoPicture,
    TooLargeToSave,
    TooLargeEntry,
    TooManyEntries,
    StoreRefuses,
    Fifo,
};

using TestSupport::folderFiles;

// The dock's and the numpad's picture stores in the data folder.
struct PictureStores
{
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> dock =
        std::make_shared<AssetsStorage::MediaDockAssetsStorage>(AssetsStorage::MediaDockAssetsStorage::storagePath(), nullptr);
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> numpad =
        std::make_shared<AssetsStorage::NumpadAssetsStorage>(AssetsStorage::NumpadAssetsStorage::storagePath(), nullptr);

    bool ready() const
    {
        return TestSupport::waitUntil([this] { return dock->isReady() && numpad->isReady(); });
    }
    // What both hold, listed and on disk.
    std::pair<QStringList, QList<QMap<QString, QByteArray>>> held() const
    {
        QStringList listed;
        for (const QUrl &url : dock->assets() + numpad->assets())
            listed.append(url.toLocalFile());
        listed.sort();
        return {listed, {folderFiles(QDir(AssetsStorage::MediaDockAssetsStorage::storagePath())),
                         folderFiles(QDir(AssetsStorage::NumpadAssetsStorage::storagePath()))}};
    }
};

} // namespace

Q_DECLARE_METATYPE(Refused)

class TestProfilesManager : public QObject
{
    Q_OBJECT

    ProfilePropertyFactoriesProviderPtr provider = ProfileFakes::makeProvider();
    ProfileIoPtr io;
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts;
    std::unique_ptr<ProfilesManager> manager;
    std::unique_ptr<PictureStores> stores;

    // The manager again, over picture stores as the program has them.
    bool useStores()
    {
        stores = std::make_unique<PictureStores>();
        io = std::make_shared<ProfileIo>(provider, stores->dock, stores->numpad);
        manager = std::make_unique<ProfilesManager>(provider, io, nullptr, toasts);
        return stores->ready();
    }

    // A document whose media-dock picture is `source`.
    QByteArray documentWith(const QUrl &source, qint64 padding = 0) const
    {
        const ProfilePtr p = io->createProfile();
        p->setName(u"Shared"_qs);
        p->subproperty<ProfileFakes::DockProperty>(ProfileFakes::manifest())->source = source;
        if (padding > 0)
            p->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest())->source = QUrl(QString(padding, u'x'));
        return io->saveProfileToBuffer(*p);
    }

    QDir storage() const { return QDir(ProfilesManager::storageDirPath()); }

    // An export of a profile with a new picture for each store, in the data folder.
    QString writeExport(const QString &fileName) const
    {
        const QString path =
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absoluteFilePath(fileName);
        ProfileFakes::writeZip(path, {{u"data"_qs, documentWith(QUrl(u"assets/media_dock/new"_qs))},
                                      {u"assets/media_dock/new"_qs, ProfileFakes::pictureBytes(2)},
                                      {u"assets/numpad/new"_qs, ProfileFakes::pictureBytes(3)}});
        return path;
    }

    QString storedName(const Global::ProfileId &id) const
    {
        ProfilePtr p = io->createProfile();
        return io->loadProfileFromFile(*p, manager->profileFilePath(id)) ? p->name() : QString();
    }

    // A profile file written beside the manager, as a previous run would have.
    ProfilePtr writeFile(const QString &name, const QString &fileName = QString())
    {
        ProfilePtr p = io->createProfile();
        p->setName(name);
        storage().mkpath(u"."_qs);
        io->saveProfileToFile(*p, storage().absoluteFilePath(fileName.isEmpty() ? ProfilesManager::profileFileName(p->id()) : fileName));
        return p;
    }

    QStringList names() const
    {
        QStringList result;
        for (const ProfilePtr &p : manager->profiles())
            result << p->name();
        result.sort();
        return result;
    }

    // The collection after a start with `existing` profile names on disk.
    void startWith(const QStringList &existing)
    {
        for (const QString &name : existing)
            writeFile(name);
        manager->init();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        // Not written back by what the last test changed.
        SettingsTest::waitForWrites();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        io = std::make_shared<ProfileIo>(provider, nullptr, nullptr);
        toasts = std::make_shared<ProfileFakes::RecordingToasts>();
        manager = std::make_unique<ProfilesManager>(provider, io, nullptr, toasts);
    }

    void cleanup()
    {
        if (manager) {
            QFuture<std::true_type> all = manager->saveAll();
            QVERIFY(TestSupport::waitUntil([&] { return all.isFinished(); }));
        }
        manager.reset();
        QThreadPool::globalInstance()->waitForDone();
        stores.reset();
        QFile::setPermissions(AssetsStorage::NumpadAssetsStorage::storagePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void firstStartMakesTheDefaultProfile()
    {
        manager->init();
        QCOMPARE(names(), QStringList{u"Profile 1"_qs});
        const Global::ProfileId id = manager->profiles().first()->id();
        QCOMPARE(manager->activeProfileId(), id);
        QCOMPARE(manager->defaultProfileId(), id);
        QVERIFY(TestSupport::waitUntil([&] { return QFile::exists(manager->profileFilePath(id)); }));
        QCOMPARE(ProfilesManager::profileFileName(id), id.toString(QUuid::WithoutBraces) + u".tvprofile"_qs);
        QCOMPARE(CommonUtils::readSetting(u"Profiles/defaultId"_qs).toString(), id.toString());
        QCOMPARE(CommonUtils::readSetting(u"Profiles/lastActiveId"_qs).toString(), id.toString());
        QVERIFY(toasts->toasts.isEmpty());
    }

    void startLoadsTheFolderAndSkipsRepeatedIds()
    {
        const ProfilePtr work = writeFile(u"Work"_qs);
        writeFile(u"Game"_qs, u"other-name.TVPROFILE"_qs);
        // The same profile under a second name: the file named after the id wins.
        const QString ownFile = storage().absoluteFilePath(ProfilesManager::profileFileName(work->id()));
        QVERIFY(QFile::copy(ownFile, storage().absoluteFilePath(u"copy.tvprofile"_qs)));
        QVERIFY(storage().mkpath(u"sub"_qs));
        writeFile(u"Hidden"_qs, u".hidden.tvprofile"_qs);
        io->saveProfileToFile(*io->createProfile(), storage().absoluteFilePath(u"sub/nested.tvprofile"_qs));
        QFile broken(storage().absoluteFilePath(u"broken.tvprofile"_qs));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{\"data\":");
        broken.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Failed to load profile from broken.tvprofile"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Profile \\{[0-9a-f-]{36}\\} is in both \""_qs
                                                              + QRegularExpression::escape(QFileInfo(ownFile).fileName())
                                                              + u"\" \\(\"Work\"\\) and \"copy.tvprofile\" \\(\"Work\"\\)"
                                                                u" - kept the first, skipped the second$"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Settings contain no"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Settings contain no"_qs));
        manager->init();
        QCOMPARE(names(), (QStringList{u"Game"_qs, u"Work"_qs}));
        QVERIFY(manager->hasProfile(manager->defaultProfileId()));
        QCOMPARE(manager->activeProfileId(), manager->defaultProfileId());
        QVERIFY(broken.exists());
        // Loaded profiles belong to this thread: a change starts their timer.
        const ProfilePtr loaded = manager->profile(work->id());
        QCOMPARE(loaded->thread(), thread());
        loaded->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest())->setLevel(3);
        QVERIFY(TestSupport::waitUntil([&] {
            ProfilePtr back = io->createProfile();
            return io->loadProfileFromFile(*back, manager->profileFilePath(work->id()))
                   && back->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest())->level == 3;
        }));
    }

    // Two files of one id, the loads unordered: the profile kept is always
    // the one of the file named after its id (the one its saves replace),
    // and the other file stays as it was.
    void theFileNamedAfterItsIdWins()
    {
        ProfilePtr current = writeFile(u"Current"_qs);
        const QString ownFile = storage().absoluteFilePath(ProfilesManager::profileFileName(current->id()));
        // Read last: much larger, and listed after the other file.
        current->setName(u"Current"_qs);
        for (int i = 0; i < 20000; ++i)
            current->setDeviceDisabled(u"serial-%1"_qs.arg(i), true);
        io->saveProfileToFile(*current, ownFile);
        const ProfilePtr old = current->clone(true);
        old->setName(u"Old"_qs);
        old->enableAllDevices();
        const QString oldFile = storage().absoluteFilePath(u"0-backup.tvprofile"_qs);
        io->saveProfileToFile(*old, oldFile);
        const QByteArray oldBytes = [&] { QFile f(oldFile); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        // Each file with the name of the profile in it: the kept one first.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Profile \\{[0-9a-f-]{36}\\} is in both \""_qs
                                                              + QRegularExpression::escape(QFileInfo(ownFile).fileName())
                                                              + u"\" \\(\"Current\"\\) and \"0-backup.tvprofile\" \\(\"Old\"\\)"
                                                                u" - kept the first, skipped the second$"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Settings contain no"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Settings contain no"_qs));
        manager->init();
        QCOMPARE(names(), QStringList{u"Current"_qs});
        QFuture<std::true_type> all = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return all.isFinished(); }));
        QCOMPARE(storedName(current->id()), u"Current"_qs);
        QFile after(oldFile);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), oldBytes);
    }

    // What a save killed during its replace leaves is ours to remove;
    // nothing a user may have named, however like a temporary file it looks.
    void startRemovesInterruptedWrites()
    {
        storage().mkpath(u"."_qs);
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QStringList leftovers {u"."_qs + id + u".tvprofile.tvsave-Q1w2E3"_qs};
        const QStringList others {id + u".tvprofile.backup"_qs, id + u".tvprofile.orig01"_qs,
                                  id + u".tvprofile.AbCdEf"_qs, id + u".tvprofile.x1Y2z3"_qs,
                                  id + u".tvprofile.bak"_qs,    u"notes.tvprofile.AbCdEf"_qs,
                                  id + u".tvprofile.AbCdEfG"_qs, u"readme.txt"_qs,
                                  id + u".tvprofile.old"_qs,    u"."_qs + id + u".tvprofile.tvsave-old"_qs};
        for (const QString &name : leftovers + others) {
            QFile file(storage().absoluteFilePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
        manager->init();
        for (const QString &name : leftovers)
            QVERIFY2(!storage().exists(name), qPrintable(name));
        for (const QString &name : others) {
            QFile file(storage().absoluteFilePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly) && file.readAll() == name.toUtf8(), qPrintable(name));
        }
    }

    // A full or read-only data folder fails the save, logged; the profile
    // stays as it is in memory and is written at the next save once the
    // folder can be written again. A file where the folder should be makes
    // it unwritable for root as well.
    void unwritableFolderFailsTheSaveOnly()
    {
        startWith({u"A"_qs});
        const ProfilePtr p = manager->profiles().first();
        const QString folder = storage().absolutePath();
        QVERIFY(QDir().rename(folder, folder + u".away"_qs));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        LogCapture log("profile.manager");
        p->setName(u"Changed while unwritable"_qs);
        QVERIFY(log.waitFor(u"profile.manager: Failed to save \"Changed while unwritable\" profile: "
                            "Failed to create the profiles folder."_qs, 5000));
        QCOMPARE(p->name(), u"Changed while unwritable"_qs);

        QVERIFY(blocker.remove());
        QVERIFY(QDir().rename(folder + u".away"_qs, folder));
        QFuture<std::true_type> all = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return all.isFinished(); }));
        QVERIFY2(storedName(p->id()) == u"Changed while unwritable"_qs, qPrintable(log.lines().join(u'\n')));
    }

    // A full disk: the file keeps what it held, the failure is logged with
    // its cause and said once while it is written again and again, and the
    // profile is written by itself once a write can land, which is logged
    // and said too; the quit's save fails the same way, keeping the file.
    void fullDiskKeepsTheFileAndWritesItOnceItCan()
    {
        startWith({u"A"_qs});
        const ProfilePtr p = manager->profiles().first();
        const QString file = manager->profileFilePath(p->id());
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();
        QSignalSpy notKept(manager.get(), &ProfilesManager::changesNotKept);
        QSignalSpy kept(manager.get(), &ProfilesManager::changesKept);
        LogCapture log({u"profile.manager"_qs, u"profile.io"_qs}, true);
        const auto failed = [&log](const QString &name) {
            return log.lines().count(u"profile.manager: Failed to save \"%1\" profile: "
                                     "Failed to write profile file: cannot write it: File too large"_qs.arg(name));
        };
        const auto tries = [&log](const QString &name) {
            return log.lines().filter(u"profile.io: Saving profile \"%1\" to: "_qs.arg(name)).size();
        };
        const auto written = [&log](const QString &name) {
            return log.lines().count(u"profile.manager: Profile \"%1\" written: its changes are kept"_qs.arg(name));
        };
        {
            const FileSizeLimit limit(64);
            QVERIFY(limit.held());
            p->setName(u"Changed on a full disk"_qs);
            QVERIFY(TestSupport::waitUntil([&] { return tries(u"Changed on a full disk"_qs) >= 3; }, 20000));
            QCOMPARE(failed(u"Changed on a full disk"_qs), 1);
            QCOMPARE(notKept.count(), 1);
            QFuture<std::true_type> all = manager->saveAll();
            QVERIFY(TestSupport::waitUntil([&] { return all.isFinished(); }));
            QVERIFY(original.open(QIODevice::ReadOnly));
            QCOMPARE(original.readAll(), before);
            original.close();
            QCOMPARE(storage().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
            QCOMPARE(kept.count(), 0);
        }
        QVERIFY(TestSupport::waitUntil([&] { return storedName(p->id()) == p->name(); }, 20000));
        QVERIFY(TestSupport::waitUntil([&] { return kept.count() == 1; }, 20000));
        QCOMPARE(notKept.count(), 1);
        QCOMPARE(failed(u"Changed on a full disk"_qs), 1);
        QCOMPARE(written(u"Changed on a full disk"_qs), 1);
        QCOMPARE(p->name(), u"Changed on a full disk"_qs);

        // Once every profile is written again, a new failure is logged and
        // said anew, and so is its end.
        {
            const FileSizeLimit limit(64);
            p->setName(u"Full again"_qs);
            QVERIFY(notKept.wait(20000));
            QCOMPARE(failed(u"Full again"_qs), 1);
        }
        QVERIFY(TestSupport::waitUntil([&] { return storedName(p->id()) == u"Full again"_qs; }, 20000));
        QVERIFY(TestSupport::waitUntil([&] { return kept.count() == 2; }, 20000));
        QCOMPARE(written(u"Full again"_qs), 1);
    }

    // A profile whose file would be larger than a start reads is not
    // written: the file keeps the profile a start read, the refusal is logged
    // with the sizes and said, and a change that brings it within the bound
    // is written, which is said too.
    void oversizedProfileKeepsItsFile()
    {
        startWith({u"A"_qs});
        const ProfilePtr p = manager->profiles().first();
        QSignalSpy notKept(manager.get(), &ProfilesManager::changesNotKept);
        QSignalSpy kept(manager.get(), &ProfilesManager::changesKept);
        LogCapture log("profile.manager");
        p->setName(QString(ProfileIo::kMaxProfileFileBytes, u'x'));
        QVERIFY(notKept.wait(20000));
        QCOMPARE(log.warnings().size(), 1);
        QVERIFY2(log.warnings().constFirst().contains(
                         u"profile: Failed to write profile file: it would hold %1 bytes, more than a start reads (%2 bytes)"_qs
                                 .arg(io->saveProfileToBuffer(*p).size())
                                 .arg(ProfileIo::kMaxProfileFileBytes)),
                 qPrintable(log.warnings().constFirst().left(300)));
        QCOMPARE(storedName(p->id()), u"A"_qs);
        // The quit's save: refused again, the file as it was, said no more.
        QFuture<std::true_type> all = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return all.isFinished(); }));
        QCOMPARE(storedName(p->id()), u"A"_qs);
        QCOMPARE(log.warnings().size(), 1);
        QCOMPARE(notKept.count(), 1);

        p->setName(u"Small again"_qs);
        QVERIFY(TestSupport::waitUntil([&] { return kept.count() == 1; }, 20000));
        QCOMPARE(storedName(p->id()), u"Small again"_qs);
    }

    // An export on a full disk says so and leaves the earlier file as it was.
    void exportOnAFullDiskKeepsTheEarlierFile()
    {
        manager->init();
        const QDir data(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        const QString archive = data.absoluteFilePath(u"shared.tvprofile"_qs);
        QFile earlier(archive);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        QVERIFY(earlier.write("earlier") == 7);
        earlier.close();
        {
            const FileSizeLimit limit(64);
            QVERIFY(limit.held());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Failed to export \"Profile 1\" profile: "_qs));
            manager->exportProfile(manager->profiles().first()->id(), QUrl::fromLocalFile(archive));
            QVERIFY(TestSupport::waitUntil([&] { return toasts->toasts.size() == 1; }));
        }
        QCOMPARE(toasts->toasts.last(), ProfileFakes::errorToast(u"Unable to export profile settings: the disk is full."_qs));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        QCOMPARE(data.entryList({u"*shared*"_qs}, QDir::AllEntries | QDir::Hidden), QStringList {u"shared.tvprofile"_qs});
    }

    void changesAreSavedOnceAfterABurst()
    {
        manager->init();
        const ProfilePtr p = manager->profiles().first();
        QVERIFY(TestSupport::waitUntil([&] { return storedName(p->id()) == p->name(); }));
        QElapsedTimer sinceLastChange;
        for (int i = 0; i < 10; ++i) {
            p->setName(u"Burst %1"_qs.arg(i));
            sinceLastChange.start();
            QTest::qWait(40); // time itself: the gap between changes of the burst
        }
        // The first write to land holds the last name and comes no sooner
        // than 300 ms after the last change.
        QString landed;
        QVERIFY(TestSupport::waitUntil([&] {
            landed = storedName(p->id());
            return landed != u"Profile 1"_qs;
        }));
        QVERIFY2(sinceLastChange.elapsed() >= 300, qPrintable(QString::number(sinceLastChange.elapsed())));
        QCOMPARE(landed, u"Burst 9"_qs);
    }

    void removedProfileIsNeverWrittenAgain()
    {
        manager->init();
        manager->createDefault();
        const Global::ProfileId id = manager->activeProfileId();
        QVERIFY(id != manager->defaultProfileId());
        const ProfilePtr held = manager->profile(id);
        QVERIFY(TestSupport::waitUntil([&] { return QFile::exists(manager->profileFilePath(id)); }));
        held->setName(u"Changed"_qs);

        QStringList order;
        connect(manager.get(), &ProfilesManager::activeIdChanged, this, [&](Global::ProfileId i) { order << u"active:"_qs + i.toString(); });
        connect(manager.get(), &ProfilesManager::profileAboutToBeRemoved, this, [&](Global::ProfileId i) { order << u"about:"_qs + i.toString(); });
        connect(manager.get(), &ProfilesManager::profileRemoved, this, [&](Global::ProfileId i) { order << u"removed:"_qs + i.toString(); });
        manager->remove(id);
        QCOMPARE(order, (QStringList{u"active:"_qs + manager->defaultProfileId().toString(), u"about:"_qs + id.toString(), u"removed:"_qs + id.toString()}));
        QCOMPARE(toasts->toasts.last(), successToast(u"Profile was removed successfully"_qs));

        // The holder still changes it; nothing reaches a save timer.
        held->setName(u"After removal"_qs);
        // End marker: two saves of the default profile, each started after
        // the previous one landed, come well after any timer started above.
        const Global::ProfileId kept = manager->defaultProfileId();
        for (int round = 1; round <= 2; ++round) {
            const QString marker = u"Marker %1"_qs.arg(round);
            manager->profile(kept)->setName(marker);
            QVERIFY(TestSupport::waitUntil([&] { return storedName(kept) == marker; }));
        }
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(!QFile::exists(manager->profileFilePath(id)));
    }

    void blockedSwitching()
    {
        manager->init();
        manager->createDefault();
        const Global::ProfileId active = manager->activeProfileId();
        manager->setProfileSwitchBlocked(true);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(u"^Profile switch blocked. Ignore profile"_qs));
        manager->activate(manager->defaultProfileId());
        QCOMPARE(manager->activeProfileId(), active);
        // Removing the active one would leave nothing active: refused.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Profile switch blocked. Refuse removing active profile"_qs));
        manager->remove(active);
        QVERIFY(manager->hasProfile(active));
        QCOMPARE(manager->activeProfileId(), active);
        manager->setProfileSwitchBlocked(false);
        manager->remove(active);
        QCOMPARE(manager->activeProfileId(), manager->defaultProfileId());
    }

    void saveAllWritesEveryProfile()
    {
        startWith({u"A"_qs, u"B"_qs, u"C"_qs});
        for (const QString &file : storage().entryList({u"*.tvprofile"_qs}))
            QVERIFY(storage().remove(file));
        QFuture<std::true_type> all = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return all.isFinished(); }));
        QCOMPARE(storage().entryList({u"*.tvprofile"_qs}).size(), 3);
        // A folder removed while running is made again, the data folder
        // too, each for the user alone.
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // With the settings the saves changed written.
        SettingsTest::waitForWrites();
        QVERIFY(QDir(data).removeRecursively());
        all = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return all.isFinished(); }));
        QCOMPARE(storage().entryList({u"*.tvprofile"_qs}).size(), 3);
        const QFileDevice::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QCOMPARE(QFileInfo(data).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser), own);
        QCOMPARE(QFileInfo(storage().absolutePath()).permissions()
                         & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 own);
    }

    void failedSaveIsLogged()
    {
        startWith({u"A"_qs});
        const ProfilePtr p = manager->profiles().first();
        // A folder where the file should be makes the write fail.
        QVERIFY(storage().remove(ProfilesManager::profileFileName(p->id())));
        QVERIFY(storage().mkpath(ProfilesManager::profileFileName(p->id())));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Failed to save \"A\" profile: "_qs));
        QFuture<std::true_type> all = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return all.isFinished(); }));
        QVERIFY(!all.isCanceled());
        QVERIFY(storage().rmdir(ProfilesManager::profileFileName(p->id())));
    }

    void naming_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        const QString name25 = u"abcdefghijklmnopqrstuvwxy"_qs;
        QTest::newRow("create default fills the gap") << QStringList{u"Profile 1"_qs, u"Profile 3"_qs} << 0 << QString() << u"Profile 2"_qs;
        QTest::newRow("create") << QStringList{u"Imported 1"_qs} << 1 << u"Imported"_qs << u"Imported 2"_qs;
        QTest::newRow("duplicate") << QStringList{u"Work"_qs} << 2 << u"Work"_qs << u"Work (copy)"_qs;
        QTest::newRow("duplicate again") << QStringList{u"Work"_qs, u"Work (copy)"_qs} << 2 << u"Work"_qs << u"Work (copy 2)"_qs;
        QTest::newRow("duplicate long") << QStringList{name25} << 2 << name25 << name25.left(18) + u" (copy)"_qs;
        QTest::newRow("rename onto another") << QStringList{u"Work"_qs, u"Home"_qs} << 3 << u"Home"_qs << u"Home (2)"_qs;
        QTest::newRow("rename other case") << QStringList{u"Work"_qs, u"Home"_qs} << 3 << u"home"_qs << u"home"_qs;
        // Told apart only by a zero-width space: the same name to the eye.
        QTest::newRow("rename onto another but for a zero-width space")
            << QStringList{u"Work"_qs, u"Alpha"_qs} << 3 << u"\u200BAlpha"_qs << u"\u200BAlpha (2)"_qs;
        QTest::newRow("create beside one with a zero-width space")
            << QStringList{u"Alpha 1\u200B"_qs} << 1 << u"Alpha"_qs << u"Alpha 2"_qs;
        QTest::newRow("rename long") << QStringList{u"Work"_qs} << 3 << name25 + u"zzzzz"_qs << name25;
        QTest::newRow("reset") << QStringList{u"Work"_qs, u"Profile 1"_qs} << 4 << u"Work"_qs << u"Profile 2"_qs;
        QTest::newRow("reset keeps own name") << QStringList{u"Profile 1"_qs} << 4 << u"Profile 1"_qs << u"Profile 1"_qs;
    }

    void naming()
    {
        QFETCH(QStringList, existing);
        QFETCH(int, operation);
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Settings contain no"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Settings contain no"_qs));
        startWith(existing);
        Global::ProfileId target;
        for (const ProfilePtr &p : manager->profiles()) {
            if (p->name() == (operation == 3 ? u"Work"_qs : argument))
                target = p->id();
        }
        const QList<ProfilePtr> before = manager->profiles();
        switch (operation) {
        case 0: manager->createDefault(); break;
        case 1: manager->create(manager->profiles().first()->id(), argument); break;
        case 2: manager->duplicate(target); break;
        case 3: manager->rename(target, argument); break;
        case 4: manager->resetToDefault(target); break;
        }
        QStringList now = names();
        if (operation >= 3) {
            QCOMPARE(manager->profile(target)->name(), expected);
        } else {
            QCOMPARE(now.size(), existing.size() + 1);
            QVERIFY(now.contains(expected));
        }
    }

    void importedProfilesAreNeverActivated()
    {
        manager->init();
        const ProfilePtr p = manager->profiles().first();
        const QString archive = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absoluteFilePath(u"shared.tvprofile"_qs);
        manager->exportProfile(p->id(), QUrl::fromLocalFile(archive));
        QVERIFY(TestSupport::waitUntil([&] { return toasts->toasts.size() == 1; }));
        QCOMPARE(toasts->toasts.last(), successToast(u"Profile settings were exported successfully"_qs));

        QSignalSpy imported(manager.get(), &ProfilesManager::profileImported);
        manager->importProfile(QUrl::fromLocalFile(archive));
        manager->importProfile(QUrl::fromLocalFile(archive));
        QVERIFY(TestSupport::waitUntil([&] { return imported.count() == 2; }));
        QCOMPARE(names(), (QStringList{u"Profile 1"_qs, u"Profile 1 (imported 2)"_qs, u"Profile 1 (imported)"_qs}));
        QCOMPARE(manager->activeProfileId(), p->id());
        QCOMPARE(toasts->toasts.last(), successToast(u"Profile settings were imported successfully"_qs));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Invalid extension. Failed to import profile:"_qs));
        manager->importProfile(QUrl::fromLocalFile(archive.toUpper()));
        QCOMPARE(toasts->toasts.last(), ProfileFakes::errorToast(u"Unable to import profile settings"_qs));
    }

    // A name that shows nothing once its controls go gets a new profile's,
    // never " (imported)"; a letter among such characters keeps its own.
    void importedNameThatShowsNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString() << u"Profile 2"_qs;
        QTest::newRow("controls alone") << u"\u2028\u202E\u0007"_qs << u"Profile 2"_qs;
        QTest::newRow("a zero-width space") << u"\u200B"_qs << u"Profile 2"_qs;
        QTest::newRow("a word joiner and a soft hyphen") << u"\u2060\u00AD"_qs << u"Profile 2"_qs;
        QTest::newRow("a lone LRM") << u"\u200E"_qs << u"Profile 2"_qs;
        QTest::newRow("the braille blank") << u"\u2800"_qs << u"Profile 2"_qs;
        QTest::newRow("a lone accent") << u"\u0301"_qs << u"Profile 2"_qs;
        QTest::newRow("a letter among them") << u"\u200Bx\u2060"_qs << u"\u200Bx\u2060 (imported)"_qs;
    }
    void importedNameThatShowsNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        manager->init();
        const ProfilePtr source = io->createProfile();
        source->setName(name);
        const QString archive =
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absoluteFilePath(u"unnamed.tvprofile"_qs);
        QFuture<void> exported = io->exportProfile(*source, archive);
        QVERIFY(TestSupport::waitUntil([&] { return exported.isFinished(); }, 20000));
        QSignalSpy added(manager.get(), &ProfilesManager::profileImported);
        manager->importProfile(QUrl::fromLocalFile(archive));
        QVERIFY(TestSupport::waitUntil([&] { return added.count() == 1; }, 20000));
        const auto id = added.first().first().value<Global::ProfileId>();
        QCOMPARE(manager->profile(id)->name(), stored);
        QVERIFY(TestSupport::waitUntil([&] { return storedName(id) == stored; }, 20000));
    }

    void importPastTheSaveBoundIsRefused_data()
    {
        QTest::addColumn<bool>("compact");  // the bound met by the export's compact spelling, else by the save's
        QTest::addColumn<qint64>("beyond"); // bytes past the bound in that spelling
        QTest::addColumn<bool>("imported");
        QTest::newRow("the save's spelling at the bound") << false << qint64(0) << true;
        QTest::newRow("one byte past it in the save's spelling alone") << false << qint64(1) << false;
        QTest::newRow("past it in the export's spelling too") << true << qint64(1) << false;
    }

    // An export is read up to 32 MiB, and in a spelling smaller than the
    // save's: a profile whose own file a save would not make is refused,
    // said with its reason, and nothing is added to the profiles folder.
    void importPastTheSaveBoundIsRefused()
    {
        QFETCH(bool, compact);
        QFETCH(qint64, beyond);
        QFETCH(bool, imported);
        manager->init();
        const ProfilePtr big = io->createProfile();
        big->setName(u"Big"_qs);
        const auto sub = big->subproperty<ProfileFakes::LightingProperty>(ProfileFakes::manifest());
        // The sizes of the imported copy's file and of its compact spelling.
        const auto sizesWith = [&](qint64 fill) {
            sub->source = QUrl(QString(fill, u'x'));
            const ProfilePtr asImported = big->clone(false);
            asImported->setName(u"Big (imported)"_qs);
            const QByteArray saved = io->saveProfileToBuffer(*asImported);
            return std::pair{qint64(saved.size()),
                             qint64(QJsonDocument::fromJson(saved).toJson(QJsonDocument::Compact).size())};
        };
        const auto [savedEmpty, compactEmpty] = sizesWith(0);
        const qint64 target = ProfileIo::kMaxProfileFileBytes + beyond;
        const auto [saved, compactSize] = sizesWith(target - (compact ? compactEmpty : savedEmpty));
        QCOMPARE(compact ? compactSize : saved, target);
        QVERIFY(compactSize <= ProfileIo::kMaxProfileFileBytes + 1);
        const QString archive =
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absoluteFilePath(u"big.tvprofile"_qs);
        QFuture<void> exported = io->exportProfile(*big, archive);
        QVERIFY(TestSupport::waitUntil([&] { return exported.isFinished(); }, 20000));
        QVERIFY(QFileInfo(archive).isFile());
        QFuture<std::true_type> settled = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return settled.isFinished(); }));
        const auto folder = [this] { return folderFiles(storage()); };
        const QMap<QString, QByteArray> before = folder();

        QSignalSpy added(manager.get(), &ProfilesManager::profileImported);
        LogCapture log("profile.manager");
        manager->importProfile(QUrl::fromLocalFile(archive));
        QVERIFY(TestSupport::waitUntil([&] { return !toasts->toasts.isEmpty(); }, 20000));
        if (imported) {
            QCOMPARE(toasts->toasts.last(), successToast(u"Profile settings were imported successfully"_qs));
            QCOMPARE(added.count(), 1);
            const auto id = added.first().first().value<Global::ProfileId>();
            QVERIFY(TestSupport::waitUntil([&] { return QFileInfo(manager->profileFilePath(id)).size() == saved; }, 20000));
            QCOMPARE(storedName(id), u"Big (imported)"_qs);
            QCOMPARE(log.warnings(), QStringList());
            return;
        }
        QCOMPARE(toasts->toasts.last(),
                 ProfileFakes::errorToast(u"Unable to import profile settings: the profile is too large to be saved."_qs));
        QCOMPARE(log.warnings(),
                 QStringList{u"profile.manager: Failed to import profile: Its file would not be saved: it would hold %1 "
                             "bytes, more than a start reads (%2 bytes)"_qs.arg(saved)
                                     .arg(ProfileIo::kMaxProfileFileBytes)});
        QCOMPARE(added.count(), 0);
        QCOMPARE(names(), QStringList{u"Profile 1"_qs});
        settled = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return settled.isFinished(); }));
        QCOMPARE(folder(), before);
    }

    void refusedImportsAddNothing_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<Refused>("refused");
        QTest::addColumn<QString>("told");
        const auto row = [](const char *name, const char *fileName, Refused refused, const char *told) {
            QTest::newRow(name) << QString::fromLatin1(fileName) << refused
                                << u"Unable to import profile settings: "_qs + QString::fromLatin1(told);
        };
        row("an empty file", "empty.tvprofile", Refused::Empty, "the file is empty.");
        row("a picture renamed", "photo.tvprofile", Refused::Picture, "the file is a picture, not a profile.");
        row("a text", "notes.tvprofile", Refused::Text, "the file is not an exported profile.");
        row("a zip of something else", "photos.tvprofile", Refused::OtherZip, "the archive holds no profile.");
        row("a cut-off export", "cut.tvprofile", Refused::CutOffExport, "the file is damaged or cut off.");
        row("a broken document beside pictures", "broken.tvprofile", Refused::BrokenDocument,
            "the file is damaged or cut off.");
        row("a picture named but not there", "missing.tvprofile", Refused::MissingPicture,
            "the file is damaged or cut off.");
        row("an entry that is no picture", "nopicture.tvprofile", Refused::NoPicture, "the file is damaged or cut off.");
        row("past the save's bound", "big.tvprofile", Refused::TooLargeToSave, "the profile is too large to be saved.");
        row("an entry larger than any export's", "bomb.tvprofile", Refused::TooLargeEntry,
            "the file is too large to be a profile.");
        row("an export with more entries than an export writes", "readmes.tvprofile", Refused::TooManyEntries,
            "the archive holds too many files to be an exported profile.");
        row("a store that takes no picture", "stored.tvprofile", Refused::StoreRefuses, "the profile's pictures cannot be stored.");
        row("a FIFO", "fifo.tvprofile", Refused::Fifo, "the file cannot be read.");
    }

    // A file an import refuses is told by its reason and adds nothing
    // anywhere: the profiles folder and both picture stores stay as they
    // were byte for byte, a picture another profile uses among them, and
    // stores started anew on them list only what was there.
    void refusedImportsAddNothing()
    {
        QFETCH(QString, fileName);
        QFETCH(Refused, refused);
        QFETCH(QString, told);
        QVERIFY(useStores());
        manager->init();
        // Another profile's picture, which the archives hold too.
        const QUrl kept = stores->dock->importAsset(ProfileFakes::pictureBytes(1)).url;
        QVERIFY(!kept.isEmpty());
        const ProfileFakes::Entries pictures {{u"assets/media_dock/shared"_qs, ProfileFakes::pictureBytes(1)},
                                              {u"assets/media_dock/new"_qs, ProfileFakes::pictureBytes(2)},
                                              {u"assets/numpad/new"_qs, ProfileFakes::pictureBytes(3)}};
        const QByteArray document = documentWith(QUrl(u"assets/media_dock/shared"_qs));
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absoluteFilePath(fileName);
        const auto write = [&path](const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        switch (refused) {
        case Refused::Empty: QVERIFY(write({})); break;
        case Refused::Picture: {
            QImage photo(40, 30, QImage::Format_RGB32);
            photo.fill(Qt::darkGreen);
            QVERIFY(photo.save(path, "png"));
            break;
        }
        case Refused::Text: QVERIFY(write("Not a profile at all.\n")); break;
        case Refused::OtherZip:
            ProfileFakes::writeZip(path, {{u"readme.txt"_qs, "holiday"}, {u"photos/new.webp"_qs, ProfileFakes::pictureBytes(2)}});
            break;
        case Refused::CutOffExport:
            ProfileFakes::writeZip(path, ProfileFakes::Entries {{u"data"_qs, document}} + pictures);
            QVERIFY(QFile(path).resize(QFileInfo(path).size() / 2));
            break;
        case Refused::BrokenDocument:
            ProfileFakes::writeZip(path, ProfileFakes::Entries {{u"data"_qs, "{\"data\": {\"properties\": [nothing"}} + pictures);
            break;
        case Refused::MissingPicture:
            ProfileFakes::writeZip(path, ProfileFakes::Entries {{u"data"_qs, documentWith(QUrl(u"assets/media_dock/gone"_qs))}}
                                                 + pictures);
            break;
        case Refused::NoPicture:
            ProfileFakes::writeZip(path, ProfileFakes::Entries {{u"data"_qs, document}} + pictures
                                                 + ProfileFakes::Entries {{u"assets/numpad/text"_qs, "no picture"}});
            break;
        case Refused::TooLargeToSave:
            ProfileFakes::writeZip(path, ProfileFakes::Entries {{u"data"_qs, documentWith(QUrl(u"assets/media_dock/shared"_qs),
                                                                                          ProfileIo::kMaxProfileFileBytes)}}
                                                 + pictures);
            break;
        case Refused::TooLargeEntry:
            ProfileFakes::writeZip(path, ProfileFakes::Entries {{u"data"_qs, document}} + pictures
                                                 + ProfileFakes::Entries {{u"assets/numpad/big"_qs,
                                                                           QByteArray(Archive::maxEntrySize + 1, '\0')}});
            break;
        case Refused::TooManyEntries: {
            // The profile whole, and files beside it past the bound.
            ProfileFakes::Entries entries = ProfileFakes::Entries {{u"data"_qs, document}} + pictures;
            for (int i = 0; i < 300; ++i)
                entries.append({u"readme-%1.txt"_qs.arg(i), "x"});
            ProfileFakes::writeZip(path, entries);
            break;
        }
        case Refused::StoreRefuses:
            ProfileFakes::writeZip(path, ProfileFakes::Entries {{u"data"_qs, document}} + pictures);
            // No save is made in a folder without a write permission, not even by root.
            QVERIFY(QFile::setPermissions(AssetsStorage::NumpadAssetsStorage::storagePath(),
                                          QFile::ReadOwner | QFile::ExeOwner));
            break;
        case Refused::Fifo: QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
        }
        QFuture<std::true_type> settled = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return settled.isFinished(); }));
        const QMap<QString, QByteArray> profilesBefore = folderFiles(storage());
        const auto picturesBefore = stores->held();

        QSignalSpy added(manager.get(), &ProfilesManager::profileImported);
        LogCapture log("profile.manager");
        manager->importProfile(QUrl::fromLocalFile(path));
        QVERIFY(TestSupport::waitUntil([&] { return !toasts->toasts.isEmpty(); }, 20000));
        QCOMPARE(toasts->toasts, QList{ProfileFakes::errorToast(told)});
        QCOMPARE(log.warnings().size(), 1);
        QVERIFY2(log.warnings().first().startsWith(u"profile.manager: Failed to import profile: "_qs),
                 qPrintable(log.warnings().first()));
        QCOMPARE(added.count(), 0);
        QCOMPARE(names(), QStringList{u"Profile 1"_qs});
        settled = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return settled.isFinished(); }));
        QCOMPARE(folderFiles(storage()), profilesBefore);
        // The queued announcements of the stores come first.
        QCoreApplication::processEvents();
        QCOMPARE(stores->held(), picturesBefore);
        QCOMPARE(stores->held().first, QStringList{kept.toLocalFile()});

        manager.reset();
        io.reset();
        stores.reset();
        QVERIFY(QFile::setPermissions(AssetsStorage::NumpadAssetsStorage::storagePath(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        PictureStores restarted;
        QVERIFY(restarted.ready());
        QCOMPARE(restarted.held().first, QStringList{kept.toLocalFile()});
    }

    // An import that is taken puts its new pictures among the stores' own
    // with the profile, and points at a picture the stores held already;
    // stores started anew list the same.
    void takenImportPutsItsPicturesInTheStores()
    {
        QVERIFY(useStores());
        manager->init();
        const QUrl kept = stores->dock->importAsset(ProfileFakes::pictureBytes(1)).url;
        QVERIFY(!kept.isEmpty());
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absoluteFilePath(u"taken.tvprofile"_qs);
        ProfileFakes::writeZip(path, {{u"data"_qs, documentWith(QUrl(u"assets/media_dock/new"_qs))},
                                      {u"assets/media_dock/shared"_qs, ProfileFakes::pictureBytes(1)},
                                      {u"assets/media_dock/new"_qs, ProfileFakes::pictureBytes(2)},
                                      {u"assets/numpad/new"_qs, ProfileFakes::pictureBytes(3)}});
        QSignalSpy added(manager.get(), &ProfilesManager::profileImported);
        manager->importProfile(QUrl::fromLocalFile(path));
        QVERIFY(TestSupport::waitUntil([&] { return added.count() == 1; }, 20000));
        const ProfilePtr imported = manager->profile(added.first().first().value<Global::ProfileId>());
        const QUrl source = imported->subproperty<ProfileFakes::DockProperty>(ProfileFakes::manifest())->source;
        QVERIFY(stores->dock->contains(source));
        QCOMPARE(stores->dock->assets().size(), 2);
        QCOMPARE(stores->numpad->assets().size(), 1);
        const auto held = stores->held();
        for (const auto &folder : held.second) {
            for (auto it = folder.cbegin(); it != folder.cend(); ++it)
                QVERIFY2(!it.key().startsWith(u'.'), qPrintable(it.key()));
        }
        QFuture<std::true_type> settled = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return settled.isFinished(); }));
        manager.reset();
        io.reset();
        stores.reset();
        PictureStores restarted;
        QVERIFY(restarted.ready());
        QCOMPARE(restarted.held(), held);
    }

    void importWhoseSaveIsRefusedAddsNothing_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("told");
        QTest::newRow("a read-only profiles folder") << u"read-only"_qs << u"the profiles folder cannot be written."_qs;
        QTest::newRow("another user's profiles folder") << u"another user's"_qs << u"the profiles folder cannot be written."_qs;
        QTest::newRow("a full disk") << u"full"_qs << u"the disk is full."_qs;
    }

    // An import whose own save is refused is said failed with the save's
    // reason and adds nothing anywhere: not to the collection nor the
    // profiles folder, and its pictures leave the stores as they were, no
    // staged one left. Once the save can land the same file is imported.
    void importWhoseSaveIsRefusedAddsNothing()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, told);
        if (refusal == u"another user's" && ::geteuid() != 0)
            QSKIP("needs root: the folder is given to another user");
        // The profiles folder on a small disk of its own, the stores beside it.
        if (refusal == u"full"
            && !OwnMounts::inChild("importWhoseSaveIsRefusedAddsNothing", ProfilesManager::storageDirPath(), u"1m"_qs))
            return;
        QVERIFY(useStores());
        manager->init();
        QFuture<std::true_type> settled = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return settled.isFinished(); }));
        const QString path = writeExport(u"taken.tvprofile"_qs);
        const QString folder = storage().absolutePath();
        const QByteArray folderName = QFile::encodeName(folder);
        const QString filler = folder + u"/filler"_qs;
        if (refusal == u"read-only")
            QCOMPARE(::chmod(folderName.constData(), 0500), 0);
        else if (refusal == u"another user's")
            QCOMPARE(::chown(folderName.constData(), 65534, 65534), 0);
        else
            QVERIFY(OwnMounts::fillFileSystem(filler));
        const QStringList profilesBefore = TestSupport::folderListing(folder);
        const auto picturesBefore = stores->held();

        QSignalSpy imported(manager.get(), &ProfilesManager::profileImported);
        LogCapture log("profile.manager");
        manager->importProfile(QUrl::fromLocalFile(path));
        QVERIFY(TestSupport::waitUntil([&] { return !toasts->toasts.isEmpty(); }, 20000));
        QCOMPARE(toasts->toasts, QList{ProfileFakes::errorToast(u"Unable to import profile settings: "_qs + told)});
        QCOMPARE(log.warnings().size(), 1);
        QVERIFY2(log.warnings().first().startsWith(u"profile.manager: Failed to import profile: "_qs),
                 qPrintable(log.warnings().first()));
        QCOMPARE(imported.count(), 0);
        QCOMPARE(names(), QStringList{u"Profile 1"_qs});
        QCOMPARE(TestSupport::folderListing(folder), profilesBefore);
        // The queued announcements of the stores come first.
        QCoreApplication::processEvents();
        QCOMPARE(stores->held(), picturesBefore);

        if (refusal == u"read-only")
            QCOMPARE(::chmod(folderName.constData(), 0700), 0);
        else if (refusal == u"another user's")
            QCOMPARE(::chown(folderName.constData(), ::getuid(), ::getgid()), 0);
        else
            QVERIFY(QFile::remove(filler));
        manager->importProfile(QUrl::fromLocalFile(path));
        QVERIFY(TestSupport::waitUntil([&] { return imported.count() == 1; }, 20000));
        QCOMPARE(toasts->toasts.last(), successToast(u"Profile settings were imported successfully"_qs));
        QVERIFY(QFile::exists(manager->profileFilePath(imported.first().first().value<Global::ProfileId>())));
        QCOMPARE(stores->dock->assets().size(), 1);
        QCOMPARE(stores->numpad->assets().size(), 1);
    }

    // The quit's save waits for an import under way: once it has ended, the
    // imported profile is in the collection, written and said.
    void saveAllWaitsForAnImportUnderWay()
    {
        QVERIFY(useStores());
        manager->init();
        const QString path = writeExport(u"taken.tvprofile"_qs);
        QSignalSpy imported(manager.get(), &ProfilesManager::profileImported);
        manager->importProfile(QUrl::fromLocalFile(path));
        QFuture<std::true_type> all = manager->saveAll();
        QVERIFY(TestSupport::waitUntil([&] { return all.isFinished(); }, 20000));
        QCOMPARE(imported.count(), 1);
        QCOMPARE(toasts->toasts, QList{successToast(u"Profile settings were imported successfully"_qs)});
        QVERIFY(QFile::exists(manager->profileFilePath(imported.first().first().value<Global::ProfileId>())));
    }

    // An export that cannot be written says why, and writes nothing: a file
    // its user made read-only, where the folder would take another, is told
    // as such (for root too).
    void unwritableExportSaysWhy_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("told");
        QTest::newRow("missing folder")
            << u"missing/shared.tvprofile"_qs
            << u"Unable to export profile settings: the file cannot be written there. Please choose a folder you can "
               "write to."_qs;
        QTest::newRow("read-only file")
            << u"shared.tvprofile"_qs
            << u"Unable to export profile settings: the file is read-only. Please choose another file."_qs;
    }

    void unwritableExportSaysWhy()
    {
        QFETCH(QString, target);
        QFETCH(QString, told);
        manager->init();
        const QDir data(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        const QString archive = data.absoluteFilePath(target);
        QFile readOnly(data.absoluteFilePath(u"shared.tvprofile"_qs));
        QVERIFY(readOnly.open(QIODevice::WriteOnly) && readOnly.write("kept") == 4);
        readOnly.close();
        QVERIFY(readOnly.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Failed to export \"Profile 1\" profile: Failed to open target file."_qs));
        manager->exportProfile(manager->profiles().first()->id(), QUrl::fromLocalFile(archive));
        QVERIFY(TestSupport::waitUntil([&] { return toasts->toasts.size() == 1; }));
        QCOMPARE(toasts->toasts.last(), ProfileFakes::errorToast(told));
        QVERIFY(!data.exists(u"missing"_qs));
        QVERIFY(readOnly.open(QIODevice::ReadOnly));
        QCOMPARE(readOnly.readAll(), QByteArray("kept"));
        readOnly.close();
        QVERIFY(readOnly.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(readOnly.remove());
    }

    // The program's toast manager shows a profile's toast at the top and lets
    // it expire by the policy the profiles chose.
    void toastsReachTheToastManager()
    {
        using namespace std::chrono_literals;
        const auto shown = std::make_shared<ToastNotifications::ToastNotificationsManager>(
            ToastNotifications::ToastLifetimes {50ms, 60ms, 70ms});
        manager = std::make_unique<ProfilesManager>(provider, io, nullptr, shown);
        manager->init();
        QSignalSpy removed(shown.get(), &ToastNotifications::ToastNotificationsManager::toastRemoved);
        manager->createDefault();
        QTRY_COMPARE_WITH_TIMEOUT(shown->toastsCount(), 1, 20000);
        QCOMPARE(shown->toast(0), successToast(u"Profile \"Profile 2\" was created successfully"_qs));
        QVERIFY(removed.wait(15000));
        QCOMPARE(shown->toastsCount(), 0);
    }

    // A profile made (a new one, one made from another, a copy) is said made
    // only once its file is written, as an import is; where that fails, the
    // toast says it will not be kept.
    void madeProfileIsSaidOnceItsFileIsWritten_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("fault"); // what keeps the file out: "", "blocked" or "full"
        QTest::addColumn<QString>("said");
        const QString notKept = u"Profile \"%1\" cannot be written to its file, so it will not be kept after Tavrin quits."_qs;
        QTest::newRow("new, written") << 0 << "" << u"Profile \"Profile 1\" was created successfully"_qs;
        QTest::newRow("new, not written") << 0 << "blocked" << notKept.arg(u"Profile 1"_qs);
        QTest::newRow("from another, not written") << 1 << "blocked" << notKept.arg(u"Work 1"_qs);
        QTest::newRow("copy, written") << 2 << "" << u"Profile \"A\" was duplicated successfully"_qs;
        QTest::newRow("copy, not written") << 2 << "blocked" << notKept.arg(u"A (copy)"_qs);
        // The retry writes it once there is room: it is kept.
        QTest::newRow("new, on a full disk")
            << 0 << "full"
            << u"Profile \"Profile 1\" cannot be written yet: the disk is full. It is written once there is room on "
               "the disk."_qs;
    }
    void madeProfileIsSaidOnceItsFileIsWritten()
    {
        QFETCH(int, operation);
        QFETCH(QString, fault);
        QFETCH(QString, said);
        const bool writable = fault.isEmpty();
        // The profiles folder on a small disk of its own.
        if (fault == u"full"
            && !OwnMounts::inChild("madeProfileIsSaidOnceItsFileIsWritten", ProfilesManager::storageDirPath(), u"1m"_qs))
            return;
        startWith({u"A"_qs});
        const Global::ProfileId source = manager->profiles().first()->id();
        // A file where the folder should be: no write lands, root's neither.
        const QString folder = storage().absolutePath();
        if (fault == u"full") {
            QVERIFY(OwnMounts::fillFileSystem(folder + u"/filler"_qs));
        } else if (!writable) {
            QVERIFY(QDir().rename(folder, folder + u".away"_qs));
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const auto restore = qScopeGuard([&] {
            if (fault == u"blocked" && QFile::remove(folder))
                QDir().rename(folder + u".away"_qs, folder);
        });
        Global::ProfileId made;
        switch (operation) {
        case 0: manager->createDefault(); made = manager->activeProfileId(); break;
        case 1: made = manager->create(source, u"Work"_qs); break;
        case 2: manager->duplicate(source); made = manager->activeProfileId(); break;
        }
        QVERIFY(made != source);
        QVERIFY(TestSupport::waitUntil([&] { return !toasts->toasts.isEmpty(); }, 20000));
        QCOMPARE(toasts->toasts, QList{writable ? successToast(said) : ProfileFakes::errorToast(said)});
        QCOMPARE(QFile::exists(manager->profileFilePath(made)), writable);
    }

    void linkedApplications()
    {
        startWith({u"A"_qs, u"B"_qs});
        const ProfilePtr a = manager->profiles()[0];
        const ProfilePtr b = manager->profiles()[1];
        const QUrl app = QUrl::fromLocalFile(u"/opt/app"_qs);
        manager->setLinkedApp(a->id(), app);
        manager->setLinkedApp(b->id(), app);
        QCOMPARE(manager->linkedProfile(app), std::optional<ProfilePtr>(a));
        QVERIFY(b->linkedAppPath().isEmpty());
        QVERIFY(!manager->isAppLinked(QUrl()));
        manager->setLinkedApp(a->id(), QUrl());
        QVERIFY(a->linkedAppPath().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProfilesManager)
#include "tst_profilesmanager.moc"
