// The media-dock actualizer end to end: an emulated Kestrel with its media
// dock behind the whole device stack, the profile collection, the device's
// applied-profile controller from its manager and the actualizer from the
// factory. What the profile holds must arrive on the device.

#include "MediaDockTestSupport.h"
#include "devices/adapters/EmulatedDeviceStack.h"
#include "devices/adapters/ModuleTestSupport.h"
#include "devices/adapters/TandemMediaDockModuleFeature.h"
#include "devices/list/DevicesList.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/properties/mediadock/MediaDockPicture.h"
#include "protocol/emulation/TandemEmulationFacade.h"
#include "protocol/facade/TandemFacade.h"

#include <QDir>
#include <QTest>

using namespace Profiles;
using namespace MediaDockTest;
using namespace std::chrono_literals;
using DeviceProtocol::MediaDockModule::ImageType;
using DockMode = DeviceProtocol::MediaDockModule::ScreensaverMode;
using ModuleTestSupport::resultOf;
using TestSupport::waitUntil;

namespace {

// Everything from the device up to the actualizer, as start-up builds it.
struct Kestrel
{
    Kestrel()
        : stack("kestrel")
    {
    }

    bool start()
    {
        if (!stack.open())
            return false;
        dock = stack.feature<TandemMediaDockModuleFeature>(DeviceManifest::FeatureId::MediaDock);
        if (!dock)
            return false;
        device = DeviceController::create(stack.protocol);
        home = io->createProfile();
        home->setName(QStringLiteral("Home"));
        work = io->createProfile();
        work->setName(QStringLiteral("Work"));
        pm->add(home, false);
        pm->setDefault(home->id());
        pm->add(work, true);
        controllers = std::make_shared<ActualizedProfileControllersManager>(&devices, pm);
        factory = std::make_shared<MediaDockPropertyFactory>(pm, controllers, nullptr);
        factories->registerFactory(factory);
        controllers->onDeviceInitialized(device);
        return true;
    }

    std::shared_ptr<MediaDockSubproperty> sub(const ProfilePtr &profile)
    {
        return profile->subproperty<MediaDockProperty>(device);
    }

    // The adapter caches a value once the device took it.
    bool dockShows(const DeviceProtocol::MediaDockModule::Config &config, const QImage &picture)
    {
        return waitUntil([&] {
            return dock->config() == config && dock->image(ImageType::Screensaver) == picture
                    && dock->imageState(ImageType::Screensaver) == DeviceProtocol::MediaDockModule::ImageState::Ready;
        });
    }

    bool dockNames(const QString &name)
    {
        auto *module = stack.protocol->facade()->mediaDockModuleFeature();
        return waitUntil([&] { return resultOf(module->getProfileInfo()) == name; });
    }

    EmulatedDeviceStack stack;
    std::shared_ptr<TandemMediaDockModuleFeature> dock;
    DeviceControllerPtr device;
    ProfilePropertyFactoriesProviderPtr factories = std::make_shared<ProfilePropertyFactoriesProvider>();
    ProfileIoPtr io = std::make_shared<ProfileIo>(factories, nullptr, nullptr);
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts = std::make_shared<ProfileFakes::RecordingToasts>();
    std::shared_ptr<ProfilesManager> pm = std::make_shared<ProfilesManager>(factories, io, nullptr, toasts);
    DevicesList devices;
    std::shared_ptr<ActualizedProfileControllersManager> controllers;
    std::shared_ptr<MediaDockPropertyFactory> factory;
    ProfilePtr home;
    ProfilePtr work;
};

DeviceProtocol::MediaDockModule::Config record(QColor accent, MediaDock::ClockMode clock, DockMode mode,
                                               std::chrono::seconds activate, std::chrono::seconds turnOff)
{
    DeviceProtocol::MediaDockModule::Config config;
    config.accentColor = accent;
    config.clockMode = clock;
    config.screensaverMode = mode;
    config.activateAfter = activate;
    config.turnOffAfter = turnOff;
    return config;
}

// A picture of the user's store, as the store keeps them.
QUrl storedPicture(const QImage &image)
{
    const QDir dir(AssetsStorage::MediaDockAssetsStorage::storagePath());
    QDir().mkpath(dir.path());
    const QString path = dir.absoluteFilePath(QStringLiteral("5d1f0e9a.tvasset"));
    if (!image.save(path, "png"))
        qFatal("cannot store the picture");
    return QUrl::fromLocalFile(path);
}

} // namespace

class TestMediaDockEmulated : public QObject
{
    Q_OBJECT

private slots:
    void profileReachesTheDock()
    {
        Kestrel kestrel;
        QVERIFY(kestrel.start());
        const QImage picture = gradient(640, 480);
        const auto sub = kestrel.sub(kestrel.work);
        sub->setMenuColor(QColor(20, 200, 90));
        sub->setScreensaverClockMode(MediaDock::ClockMode::Clock24h);
        sub->setScreensaverTimeout(45s);
        sub->setScreenTurnOffTimeout(200s);
        sub->setScreensaverImage({storedPicture(picture), QRectF(0.25, 0, 0.5, 1)});

        const auto actualizer = kestrel.factory->createActualizer(kestrel.device);
        QVERIFY(actualizer);
        const QImage shown = MediaDock::toDeviceImage(picture, QRectF(0.25, 0, 0.5, 1));
        QCOMPARE(shown.size(), QSize(320, 240));
        const auto expected = record(QColor(20, 200, 90), MediaDock::ClockMode::Clock24h, DockMode::Image, 45s, 200s);
        QVERIFY(kestrel.dockShows(expected, shown));
        QVERIFY(kestrel.dockNames(QStringLiteral("Work")));

        // Another adapter reads what the device itself holds.
        auto fresh = std::make_shared<TandemMediaDockModuleFeature>(kestrel.stack.protocol);
        QVERIFY(EmulatedDeviceStack::settle(fresh->init()));
        QCOMPARE(fresh->config(), expected);
        QCOMPARE(fresh->image(ImageType::Screensaver).convertToFormat(QImage::Format_RGB16),
                 shown.convertToFormat(QImage::Format_RGB16));
    }

    void followsTheProfilesAndTheModule()
    {
        Kestrel kestrel;
        QVERIFY(kestrel.start());
        const auto actualizer = kestrel.factory->createActualizer(kestrel.device);
        const auto defaults = record(QColor(0xFF2800), MediaDock::ClockMode::Clock12h, DockMode::Image, 30s, 60s);
        const auto builtIn = [](int i) {
            return MediaDock::toDeviceImage(MediaDock::Image{builtInUrl(i), QRectF(0, 0, 1, 1)},
                                            MediaDock::PictureFolders::mediaDockStore());
        };
        QVERIFY(kestrel.dockShows(defaults, builtIn(0)));

        // Changed while the module is off the keyboard: sent once it is back.
        kestrel.stack.device()->emulateMediaDockStateChange(0, 0);
        QVERIFY(waitUntil([&] { return !kestrel.dock->isConnected(); }));
        kestrel.sub(kestrel.work)->setScreensaverImage({builtInUrl(3), QRectF(0, 0, 1, 1)});
        kestrel.sub(kestrel.work)->setScreensaverEnabled(false);
        kestrel.pm->rename(kestrel.work->id(), QStringLiteral("Office"));
        kestrel.stack.device()->emulateMediaDockStateChange(1, 2);
        auto disabled = defaults;
        disabled.screensaverMode = DockMode::Disabled;
        QVERIFY(kestrel.dockShows(disabled, builtIn(3)));
        QVERIFY(kestrel.dockNames(QStringLiteral("Office")));

        // Renamed while shown.
        kestrel.pm->rename(kestrel.work->id(), QStringLiteral("Desk"));
        QVERIFY(kestrel.dockNames(QStringLiteral("Desk")));

        // Another applied profile.
        kestrel.sub(kestrel.home)->setScreensaverMode(MediaDock::ScreensaverMode::Clock);
        kestrel.pm->activate(kestrel.home->id());
        auto clock = defaults;
        clock.screensaverMode = DockMode::Clock;
        QVERIFY(kestrel.dockShows(clock, builtIn(0)));
        QVERIFY(kestrel.dockNames(QStringLiteral("Home")));
    }
};

QTEST_GUILESS_MAIN(TestMediaDockEmulated)
#include "tst_mediadock_emulated.moc"
