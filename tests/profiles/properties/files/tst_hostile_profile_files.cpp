// Hostile profile files, with the program's property kinds and the shipped
// models' data, as a damaged disk, another program or a stranger could leave
// them. Placed in the profiles folder before start, each is refused with a
// line naming it and reasons, and left as it was byte for byte, while the
// good profiles beside it load. The same documents inside archives are
// refused on import and store nothing: no profile, no file, no picture.
// The documents are the committed fuzzing corpus's.

#include "common/LogCapture.h"
#include "common/SettingsFiles.h"
#include "common/TestWait.h"
#include "devices/manifest/ManifestStorage.h"
#include "profiles/common/HostileProfileFiles.h"
#include "profiles/properties/files/ProfileSide.h"
#include "profiles/properties/bindings/KeyBindingDataProvider.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/macros/MacrosDataProvider.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Profiles;
using namespace ProfileTest;
using TestSupport::waitUntil;

namespace {

// The program's profile side, on the shipped models.
struct Program : ProfileSide
{
    Program()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Not written back by what the last test changed.
        SettingsTest::waitForWrites();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        LightingDataProvider::registerProviders(*manifests);
        KeyBindingDataProvider::registerProviders(manifests->manifests());
        MacrosDataProvider::registerProviders(manifests->manifests());
    }

    // Starts the collection on what the profiles folder holds.
    void start()
    {
        ProfileSide::start();
        waitUntil([&] { return mediaDock->isReady() && numpad->isReady(); });
    }

    QStringList names() const
    {
        QStringList result;
        for (const ProfilePtr &p : manager->profiles())
            result << p->name();
        result.sort();
        return result;
    }

    std::shared_ptr<DeviceManifest::ManifestStorage> manifests =
            std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
};

} // namespace

class TestHostileProfileFiles : public QObject
{
    Q_OBJECT

private slots:
    void refusedAtStartBesideTheGoodOnes()
    {
        Program program;
        const QDir folder(ProfilesManager::storageDirPath());
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QList<HostileFile> refused = placeHostileFiles(folder);
        QVERIFY(refused.size() >= hostileDocuments().size() + 2);
        const GoodFiles good = placeGoodFiles(folder);
        // 256 DPI levels: read, and cut.
        QVERIFY(placeFile(folder, QStringLiteral("dpi.tvprofile"), corpusFile(QStringLiteral("dpi-256-levels.tvprofile"))));
        QHash<QString, QByteArray> before;
        for (const HostileFile &hostile : refused)
            before.insert(hostile.file, contentOf(folder.absoluteFilePath(hostile.file)));
        before.insert(good.oldFile, good.oldBytes);

        LogCapture log;
        program.start();
        QCOMPARE(program.names(), (QStringList {QStringLiteral("DPI 256 levels"), QStringLiteral("Full"), QStringLiteral("Profile 1")}));
        const QStringList lines = log.messages();
        for (const HostileFile &hostile : refused) {
            const QString line = QStringLiteral("Failed to load profile from %1: %2").arg(hostile.file, hostile.reason);
            QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.startsWith(line); }),
                     qPrintable(line + QStringLiteral("\nin\n") + lines.join(u'\n')));
        }
        QVERIFY(lines.contains(duplicateLine(good)));
        QVERIFY(!lines.filter(QStringLiteral("256 levels cut to 255")).isEmpty());

        // Saved at quit: the good ones are written, the others stay as they were.
        QFuture<std::true_type> all = program.manager->saveAll();
        QVERIFY(waitUntil([&] { return all.isFinished(); }));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(contentOf(folder.absoluteFilePath(it.key())) == it.value(), qPrintable(it.key()));
        ProfilePtr back = program.io->createProfile();
        QVERIFY(program.io->loadProfileFromFile(*back, folder.absoluteFilePath(good.fullFile)));
        QCOMPARE(back->name(), QStringLiteral("Full"));
    }

    void refusedOnImportStoringNothing_data()
    {
        QTest::addColumn<QString>("archive");
        for (const HostileFile &hostile : hostileDocuments())
            QTest::newRow(qPrintable(hostile.file)) << QFileInfo(hostile.file).completeBaseName() + QStringLiteral(".zip");
    }

    void refusedOnImportStoringNothing()
    {
        QFETCH(QString, archive);
        Program program;
        program.start();
        // The default profile's first save lands before the folder is listed.
        QFuture<std::true_type> saved = program.manager->saveAll();
        QVERIFY(waitUntil([&] { return saved.isFinished(); }));
        const QStringList profilesBefore = program.names();
        const QDir folder(ProfilesManager::storageDirPath());
        const QStringList filesBefore = folder.entryList(QDir::Files);
        const qsizetype numpadBefore = program.numpad->assets().size();
        const qsizetype dockBefore = program.mediaDock->assets().size();
        // With a picture entry too, which the document's refusal keeps out.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("import.tvprofile"));
        QVERIFY(QFile::copy(QStringLiteral(ARCHIVE_CORPUS "/") + archive, path));

        LogCapture log("profile.manager");
        program.manager->importProfile(QUrl::fromLocalFile(path));
        QVERIFY(waitUntil([&] { return !program.toasts->toasts.isEmpty(); }));
        QCOMPARE(program.toasts->toasts.last(),
                 ProfileFakes::errorToast(QStringLiteral("Unable to import profile settings: the file is damaged or cut off.")));
        QVERIFY(log.messages().contains(QStringLiteral("Failed to import profile: Failed to read imported profile.")));
        QCOMPARE(program.names(), profilesBefore);
        QCOMPARE(folder.entryList(QDir::Files), filesBefore);
        QCOMPARE(program.numpad->assets().size(), numpadBefore);
        QCOMPARE(program.mediaDock->assets().size(), dockBefore);
    }

    // The same import path stores an archive's picture when its document is sound.
    void soundArchiveImports()
    {
        Program program;
        program.start();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("import.tvprofile"));
        QVERIFY(QFile::copy(QStringLiteral(ARCHIVE_CORPUS "/numpad-picture.zip"), path));
        const qsizetype before = program.manager->profiles().size();
        program.manager->importProfile(QUrl::fromLocalFile(path));
        QVERIFY(waitUntil([&] { return !program.toasts->toasts.isEmpty(); }));
        QCOMPARE(program.toasts->toasts.last(), ProfileFakes::successToast(QStringLiteral("Profile settings were imported successfully")));
        QCOMPARE(program.manager->profiles().size(), before + 1);
        QCOMPARE(program.numpad->assets().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHostileProfileFiles)
#include "tst_hostile_profile_files.moc"
