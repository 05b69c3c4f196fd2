// A web profile end to end: an emulated Kestrel behind the whole device
// stack, the profile collection importing a web document through the
// importer, the imported copy activated and the media-dock actualizer writing
// it to the dock. The dock must then hold what the document says.

#include "profiles/webimport/WebProfileImporter.h"

#include "devices/adapters/EmulatedDeviceStack.h"
#include "devices/adapters/TandemMediaDockModuleFeature.h"
#include "devices/list/DevicesList.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/properties/mediadock/MediaDockPicture.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockPropertyFactory.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Profiles;
using namespace std::chrono_literals;
using DockMode = DeviceProtocol::MediaDockModule::ScreensaverMode;
using DeviceProtocol::MediaDockModule::ImageType;
using TestSupport::waitUntil;

namespace {

QString pngUrl()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 4, y * 5, 128));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return u"data:image/png;base64,"_qs + QString::fromLatin1(bytes.toBase64());
}

// Only the media dock of the Kestrel's sections has a kind here.
QByteArray kestrelDocument()
{
    return QStringLiteral(R"({"version":1,"profiles":[{"name":"Web desk","deviceSettings":{"vid=0x1f6b&pid=0x0210":{
        "mediaDock":{"menuColor":{"r":20,"g":200,"b":90},"screenTurnOffEnabled":true,"screenTurnOffTimeout":200,
        "screensaverEnabled":true,"screensaverMode":1,"screensaverTimeout":45,"screensaverClockMode":1}}}}],
        "mediaDockCurrentImage":"%1","numpadImageBindings":[]})")
            .arg(pngUrl())
            .toUtf8();
}

} // namespace

class TestWebImportEmulated : public QObject
{
    Q_OBJECT

private slots:
    void importedProfileReachesTheDock()
    {
        EmulatedDeviceStack stack("kestrel");
        QVERIFY(stack.open());
        const auto dock = stack.feature<TandemMediaDockModuleFeature>(DeviceManifest::FeatureId::MediaDock);
        QVERIFY(dock);
        const DeviceControllerPtr device = DeviceController::create(stack.protocol);

        const DeviceManifest::ManifestStorage manifests(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        const auto factories = std::make_shared<ProfilePropertyFactoriesProvider>();
        const auto io = std::make_shared<ProfileIo>(factories, nullptr, nullptr);
        const auto dockStore = std::make_shared<AssetsStorage::MediaDockAssetsStorage>();
        const auto numpadStore = std::make_shared<AssetsStorage::NumpadAssetsStorage>();
        const auto importer = std::make_shared<WebProfiles::WebProfileImporter>(factories, manifests, dockStore, numpadStore);
        const auto toasts = std::make_shared<ProfileFakes::RecordingToasts>();
        const auto pm = std::make_shared<ProfilesManager>(factories, io, importer, toasts);
        QTRY_VERIFY(dockStore->isReady() && numpadStore->isReady());

        const ProfilePtr home = io->createProfile();
        home->setName(QStringLiteral("Home"));
        pm->add(home, true);
        pm->setDefault(home->id());
        DevicesList devices;
        const auto controllers = std::make_shared<ActualizedProfileControllersManager>(&devices, pm);
        const auto factory = std::make_shared<MediaDockPropertyFactory>(pm, controllers, dockStore);
        factories->registerFactory(factory);
        controllers->onDeviceInitialized(device);
        const auto actualizer = factory->createActualizer(device);

        QTemporaryDir dir;
        const QString path = dir.filePath(u"desk.webtvprofile"_qs);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kestrelDocument());
        file.close();
        QSignalSpy imported(pm.get(), &ProfilesManager::profileImported);
        pm->importProfile(QUrl::fromLocalFile(path));
        // Told inside the call when the read and the write ended first.
        QVERIFY(imported.count() > 0 || imported.wait());
        const auto id = imported.at(0).at(0).value<Global::ProfileId>();
        const ProfilePtr profile = pm->profile(id);
        QVERIFY(profile->name().startsWith(u"Web desk"_qs));
        pm->activate(id);

        // The copy in the collection holds the document's values.
        const auto sub = profile->subproperty<MediaDockProperty>(device);
        QCOMPARE(sub->menuColor(), QColor(20, 200, 90));
        QCOMPARE(sub->screensaverMode(), MediaDock::ScreensaverMode::Clock);
        QCOMPARE(sub->screensaverClockMode(), MediaDock::ClockMode::Clock24h);
        QCOMPARE(sub->screensaverTimeout(), 45s);
        QCOMPARE(sub->screenTurnOffTimeout(), 200s);
        QVERIFY(dockStore->contains(sub->screensaverImage().source));

        // And the dock holds what the copy holds.
        DeviceProtocol::MediaDockModule::Config expected;
        expected.accentColor = QColor(20, 200, 90);
        expected.clockMode = MediaDock::ClockMode::Clock24h;
        expected.screensaverMode = DockMode::Clock;
        expected.activateAfter = 45s;
        expected.turnOffAfter = 200s;
        const QImage picture = MediaDock::toDeviceImage(sub->screensaverImage(), MediaDock::PictureFolders::mediaDockStore());
        QVERIFY(!picture.isNull());
        QVERIFY(waitUntil([&] {
            return dock->config() == expected && dock->image(ImageType::Screensaver) == picture
                    && dock->imageState(ImageType::Screensaver) == DeviceProtocol::MediaDockModule::ImageState::Ready;
        }));
    }
};

QTEST_GUILESS_MAIN(TestWebImportEmulated)
#include "tst_webimport_emulated.moc"
