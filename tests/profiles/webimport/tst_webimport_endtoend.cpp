// A whole web profile on the emulated Kestrel with its numpad and media dock,
// over the program's own composition: the devices list fed by the emulated
// enumerator, the profile collection with every property kind, the profile
// controllers and the web importer. The imported profile is activated and
// what the device then holds, read from the device itself, must be what the
// imported profile holds: both key-binding layers, the general lighting, the
// dock's settings and picture and the eight numpad pictures.

#include "profiles/webimport/WebProfileImporter.h"

#include "common/SettingsFiles.h"
#include "common/TestWait.h"
#include "devices/adapters/TandemAdapters.h"
#include "devices/adapters/TandemBindingFeature.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "devices/adapters/TandemMediaDockModuleFeature.h"
#include "devices/adapters/TandemNumpadModuleFeature.h"
#include "devices/emulated/EmulatedProtocolEnumerator.h"
#include "devices/list/DeviceEnumerators.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "platform/fake/FakeForegroundWindows.h"
#include "profiles/controllers/ProfileControllers.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/properties/bindings/KeyBindingDataProvider.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsSubproperty.h"
#include "profiles/properties/lighting/GeneralLightingSubproperty.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/lighting/LightingsConverter.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/macros/MacrosDataProvider.h"
#include "profiles/properties/mediadock/MediaDockPicture.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"
#include "profiles/properties/numpad/NumpadImageConversion.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadSubproperty.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/system/ForegroundAppWatcher.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace Profiles;
using namespace std::chrono_literals;
namespace B = DeviceProtocol::Bindings;
namespace Dock = DeviceProtocol::MediaDockModule;
using DeviceKey::Id;
using TestSupport::waitUntil;

namespace {

QString pngUrl(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return u"data:image/png;base64,"_qs + QString::fromLatin1(bytes.toBase64());
}

// Four quadrants, so a turned, cropped or mirrored picture shows.
QImage quadrants(int width, int height, QColor tint)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, tint);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

// Every section the Kestrel takes. Key numbers are the model's own: 0 Esc,
// 1..5 F1..F5, 51 A, 68 B, 87..94 the numpad's image keys. The gradient stop
// at 29 % is one that a fraction of a hundred does not hold exactly.
QByteArray kestrelDocument()
{
    const QString entry = QStringLiteral(R"({
    "lighting":{"TOP":{"enabled":true,"mode":1,"data":{"General":{"effect":"Tornado","colorMode":2,
        "colorData":{"index":2,"data":[{"first":{"r":255,"g":0,"b":0},"second":0},
            {"first":{"r":0,"g":255,"b":0},"second":29},{"first":{"r":0,"g":0,"b":255},"second":100}]},
        "direction":5,"speed":35,"brightness":80}}}},
    "keyBindings":{"enabled":false,"data":{
        "0":[{"type":1,"key":51,"data":{"key":29,"modifiers":[1,2]}},
             {"type":1,"key":1,"data":{"fKey":104}},
             {"type":2,"key":2,"data":{"action":7}},
             {"type":3,"key":3,"data":{"actionType":"KeyBindMouseButtonAction","action":4,
                 "mouseButtonSettings":"Auto Fire","autoFire":30}},
             {"type":12,"key":4,"data":{}},
             {"type":10,"key":5,"data":{}}],
        "1":[{"type":3,"key":51,"data":{"actionType":"KeyBindMouseScrollAction","action":2}},
             {"type":2,"key":0,"data":{"action":3}},
             {"type":1,"key":68,"data":{"specialKey":233}}]}},
    "mediaDock":{"menuColor":{"r":250,"g":4,"b":130},"screenTurnOffEnabled":true,"screenTurnOffTimeout":240,
        "screensaverEnabled":true,"screensaverMode":2,"screensaverTimeout":15,"screensaverClockMode":0}})");
    return QStringLiteral(R"({"version":1,"profiles":[{"name":"Web desk","deviceSettings":{"vid=0x1f6b&pid=0x0210":%1}}],
        "mediaDockCurrentImage":"%2","numpadImageBindings":[{"key":87,"icon":"%3"},{"key":90,"icon":"%4"},
        {"key":94,"icon":"%5"}]})")
            .arg(entry, pngUrl(quadrants(64, 48, Qt::red)), pngUrl(quadrants(300, 300, Qt::red)),
                 pngUrl(quadrants(400, 200, Qt::magenta)), pngUrl(quadrants(90, 160, Qt::cyan)))
            .toUtf8();
}

// The program's profile side over an emulated Kestrel, made in the order the
// program makes it.
struct Program
{
    Program()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Not written back by what the last test changed.
        SettingsTest::waitForWrites();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        mediaDock = std::make_shared<AssetsStorage::MediaDockAssetsStorage>();
        numpad = std::make_shared<AssetsStorage::NumpadAssetsStorage>();
        registerTandemAdapters(*deviceFactory);
        collection->addEnumerator(&emulated);
        io = std::make_shared<ProfileIo>(provider, mediaDock, numpad);
        importer = std::make_shared<WebProfiles::WebProfileImporter>(provider, *manifests, mediaDock, numpad);
        manager = std::make_shared<ProfilesManager>(provider, io, importer, toasts);
        controllers = std::make_unique<ProfileControllers>(&enumerators.list, manager);
        provider->registerFactories(manager, controllers->actualized(), mediaDock);
        manager->init();
        controllers->start(provider, &watcher);
    }

    ~Program()
    {
        controllers.reset();
        device.reset();
        const QFuture<std::true_type> done = emulated.cleanup();
        waitUntil([&] { return done.isFinished(); }, 10000);
        QThreadPool::globalInstance()->waitForDone();
    }

    bool plugIn()
    {
        emulated.start();
        return waitUntil(
                [&] {
                    for (const DeviceControllerPtr &listed : enumerators.list.devices(DevicesList::Initialized)) {
                        if (listed->modelName() == u"Kestrel") {
                            device = listed;
                            protocol = std::dynamic_pointer_cast<ITandemProtocol>(listed->protocol());
                            return true;
                        }
                    }
                    return false;
                },
                10000);
    }

    template <class Feature>
    std::shared_ptr<Feature> feature(DeviceManifest::FeatureId id) const
    {
        return std::dynamic_pointer_cast<Feature>(device->protocol()->feature(id));
    }

    // Everything sent so far has reached the device and been answered.
    void settle() const
    {
        TandemTest::settle(dynamic_cast<Tandem::TandemEmulationTransport *>(protocol->transport()),
                           *protocol->facade());
    }

    std::shared_ptr<DeviceManifest::ManifestStorage> manifests =
            std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts = std::make_shared<ProfileFakes::RecordingToasts>();
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> mediaDock;
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> numpad;
    std::shared_ptr<DeviceProtocol::ProtocolCollection> collection = std::make_shared<DeviceProtocol::ProtocolCollection>();
    DeviceEnumerators enumerators {collection};
    std::shared_ptr<TandemDeviceFactory> deviceFactory = std::make_shared<TandemDeviceFactory>(manifests);
    EmulatedProtocolEnumerator emulated {deviceFactory, {QStringLiteral("kestrel")}};
    ProfilePropertyFactoriesProviderPtr provider = std::make_shared<ProfilePropertyFactoriesProvider>();
    ProfileIoPtr io;
    std::shared_ptr<WebProfiles::WebProfileImporter> importer;
    std::shared_ptr<ProfilesManager> manager;
    std::unique_ptr<ProfileControllers> controllers;
    SystemForegroundAppWatcher watcher {std::make_shared<Platform::FakeForegroundWindowSource>(),
                                        std::make_shared<Platform::FakeProcessInfo>()};
    DeviceControllerPtr device;
    std::shared_ptr<ITandemProtocol> protocol;
};

// What the device holds, in the program's terms, or what it should hold.
struct DeviceState
{
    DeviceProtocol::Lightings::LightingMode lightingMode {};
    Lightings::LightingData generalLighting;
    std::optional<bool> bindingsEnabled;
    B::BindingsHash bindings;
    Dock::Config dockConfig;
    QImage screensaver;
    QHash<Id, QImage> numpadImages;

    friend bool operator==(const DeviceState &, const DeviceState &) = default;
};

template <class Feature>
std::shared_ptr<Feature> freshAdapter(const std::shared_ptr<ITandemProtocol> &protocol)
{
    auto fresh = std::make_shared<Feature>(protocol);
    return TandemTest::succeeds(fresh->init()) ? fresh : nullptr;
}

// Read from the device by adapters of its own and by the session directly,
// so nothing the program cached on its way there counts.
std::optional<DeviceState> readDevice(const Program &program)
{
    DeviceState state;
    const auto lightings = freshAdapter<TandemLightingsFeature>(program.protocol);
    const auto bindings = freshAdapter<TandemBindingFeature>(program.protocol);
    if (!lightings || !bindings)
        return std::nullopt;
    state.lightingMode = lightings->lightingMode();
    state.generalLighting = LightingsConverter::toLightingData(lightings->generalLayer());
    state.bindingsEnabled = bindings->isEnabled();
    state.bindings = bindings->bindings();

    Tandem::TandemFacade &facade = *program.protocol->facade();
    auto config = facade.mediaDockModuleFeature()->getConfig();
    auto screensaver = facade.mediaDockModuleFeature()->getImage(
            TandemMediaDockConversion::toTandemImageType(Dock::ImageType::Screensaver));
    if (!TandemTest::succeeds(config) || !TandemTest::succeeds(screensaver))
        return std::nullopt;
    state.dockConfig = TandemMediaDockConversion::fromMediaDockConfig(config.result()).value_or(Dock::Config {});
    state.screensaver = TandemMediaDockConversion::fromMediaDockImage(screensaver.result()).value_or(QImage());
    for (const Id key : NumpadSubproperty::supportedKeys()) {
        auto image = facade.numpadModuleFeature()->getImage(*TandemNumpadConversion::toTandemKey(key));
        if (!TandemTest::succeeds(image))
            return std::nullopt;
        state.numpadImages.insert(key, TandemNumpadConversion::fromNumpadImage(image.result()).value_or(QImage()));
    }
    return state;
}

// The profile's pictures as the modules are sent them.
QImage dockPicture(const MediaDockSubproperty &sub)
{
    return MediaDock::toDeviceImage(sub.screensaverImage(), MediaDock::PictureFolders::mediaDockStore());
}

// What the device must hold for the profile: the pictures as the module's
// own formats carry them, which is lossy for both.
DeviceState expectedState(Profile &profile, const DeviceControllerPtr &device)
{
    DeviceState state;
    const auto lighting = profile.subproperty<LightingsProperty>(device);
    state.lightingMode = lighting->isEnabled() ? LightingsConverter::toDeviceMode(lighting->mode())
                                               : DeviceProtocol::Lightings::LightingMode::Off;
    state.generalLighting = lighting->generalLighting()->lightingData();

    const auto bindings = profile.subproperty<KeyBindingsProperty>(device);
    state.bindingsEnabled = bindings->isEnabled();
    for (const B::BindingLayer layer : bindings->supportedLayers())
        state.bindings.insert(layer, bindings->bindings(layer));

    const auto dock = profile.subproperty<MediaDockProperty>(device);
    state.dockConfig.accentColor = dock->menuColor();
    state.dockConfig.clockMode = dock->screensaverClockMode();
    state.dockConfig.screensaverMode = Dock::ScreensaverMode::Disabled;
    if (dock->screensaverEnabled())
        state.dockConfig.screensaverMode = MediaDock::toDeviceScreensaverMode(dock->screensaverMode());
    state.dockConfig.activateAfter = dock->screensaverTimeout();
    state.dockConfig.turnOffAfter = dock->screenTurnOffEnabled() ? dock->screenTurnOffTimeout() : 0s;
    const auto record = TandemMediaDockConversion::toMediaDockImage(dockPicture(*dock));
    state.screensaver = TandemMediaDockConversion::fromMediaDockImage(record).value_or(QImage());

    const auto numpad = profile.subproperty<NumpadProperty>(device);
    for (const Id key : NumpadSubproperty::supportedKeys()) {
        const auto record = TandemNumpadConversion::toNumpadImage(Numpad::toDeviceImage(numpad->image(key)));
        state.numpadImages.insert(key, TandemNumpadConversion::fromNumpadImage(record).value_or(QImage()));
    }
    return state;
}

} // namespace

class TestWebImportEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const DeviceManifest::ManifestStorage shipped(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        LightingDataProvider::registerProviders(shipped);
        KeyBindingDataProvider::registerProviders(shipped.manifests());
        MacrosDataProvider::registerProviders(shipped.manifests());
    }

    void importedProfileIsWhatTheKestrelHolds()
    {
        Program program;
        QTRY_VERIFY(program.mediaDock->isReady() && program.numpad->isReady());
        QVERIFY(program.plugIn());
        QVERIFY(program.protocol);
        const DeviceControllerPtr device = program.device;
        const auto dock = program.feature<DeviceProtocol::IMediaDockModule>(DeviceManifest::FeatureId::MediaDock);
        const auto numpad = program.feature<DeviceProtocol::INumpadModule>(DeviceManifest::FeatureId::Numpad);
        QVERIFY(dock && numpad && numpad->isConnected());

        QTemporaryDir dir;
        const QString path = dir.filePath(u"desk.webtvprofile"_qs);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kestrelDocument());
        file.close();
        QSignalSpy imported(program.manager.get(), &ProfilesManager::profileImported);
        program.manager->importProfile(QUrl::fromLocalFile(path));
        // Told inside the call when the read and the write ended first.
        QVERIFY(imported.count() > 0 || imported.wait(10000));
        const auto id = imported.at(0).at(0).value<Global::ProfileId>();
        const ProfilePtr profile = program.manager->profile(id);
        QVERIFY(profile);
        QVERIFY(program.manager->activeProfileId() != id);

        // The copy in the collection holds what the document says, so the
        // comparison below is not one of defaults.
        const auto lighting = profile->subproperty<LightingsProperty>(device);
        QVERIFY(lighting->isEnabled());
        QCOMPARE(lighting->mode(), Lightings::LightingMode::General);
        const Lightings::LightingData general = lighting->generalLighting()->lightingData();
        QCOMPARE(general.effect, Lightings::Effect::Tornado);
        QCOMPARE(general.direction, Lightings::Direction::Counterclockwise);
        QCOMPARE(general.colorData, Lightings::ColorData(Lightings::Gradient {
                                            {QColor(255, 0, 0), 0.0}, {QColor(0, 255, 0), 0.29}, {QColor(0, 0, 255), 1.0}}));
        QCOMPARE(general.speed, 35);
        QCOMPARE(general.brightness, 80);

        const auto bindings = profile->subproperty<KeyBindingsProperty>(device);
        QVERIFY(!bindings->isEnabled());
        const B::LayerBindings common {
                {Id::Key_A, B::Binding {B::StandardKeyBinding {Id::Key_Z, B::ModifiersFlag::LeftControl | B::ModifiersFlag::LeftShift}}},
                {Id::Key_F1, B::Binding {B::StandardKeyBinding {Id::Key_F13, {}}}},
                {Id::Key_F2, B::Binding {B::MediaBinding {B::MediaAction::PlayPause, {}}}},
                {Id::Key_F3, B::Binding {B::MouseButtonBinding {B::MouseButtonAction::Forward, false, false, 30}}},
                {Id::Key_F4, B::Binding {B::DisabledBinding {}}}};
        QCOMPARE(bindings->bindings(B::BindingLayer::Common), common);
        const B::LayerBindings fn {
                {Id::Key_A, B::Binding {B::MouseScrollBinding {B::MouseScrollAction::ScrollDown}}},
                {Id::Key_Escape, B::Binding {B::MediaBinding {B::MediaAction::Mute, {}}}},
                {Id::Key_B, B::Binding {B::SpecialKeyBinding {QChar(0xE9)}}}};
        QCOMPARE(bindings->bindings(B::BindingLayer::Fn1), fn);

        const auto dockSub = profile->subproperty<MediaDockProperty>(device);
        QCOMPARE(dockSub->menuColor(), QColor(250, 4, 130));
        QVERIFY(dockSub->screensaverEnabled() && dockSub->screenTurnOffEnabled());
        QCOMPARE(dockSub->screensaverMode(), MediaDock::ScreensaverMode::Image);
        QCOMPARE(dockSub->screensaverTimeout(), 15s);
        QCOMPARE(dockSub->screenTurnOffTimeout(), 240s);
        QVERIFY(program.mediaDock->contains(dockSub->screensaverImage().source));

        const auto numpadSub = profile->subproperty<NumpadProperty>(device);
        for (const Id key : {Id::Key_NumpadImage0, Id::Key_NumpadImage3, Id::Key_NumpadImage7}) {
            const Numpad::Image image = numpadSub->image(key);
            const auto *picture = std::get_if<Numpad::CustomImage>(&image.impl);
            QVERIFY(picture && program.numpad->contains(picture->source));
        }
        QCOMPARE(numpadSub->image(Id::Key_NumpadImage1), NumpadSubproperty::defaultImages().value(Id::Key_NumpadImage1));

        program.manager->activate(id);
        QCOMPARE(program.controllers->active()->controller(device)->subproperty<MediaDockProperty>(), dockSub);
        const DeviceState expected = expectedState(*profile, device);

        // The pictures are the long writes: wait until the modules' adapters
        // have sent the profile's, so reading does not cross them.
        const QImage dockImage = dockPicture(*dockSub);
        QVERIFY(!dockImage.isNull());
        QHash<Id, QImage> keyImages;
        for (const Id key : NumpadSubproperty::supportedKeys())
            keyImages.insert(key, Numpad::toDeviceImage(numpadSub->image(key)));
        QVERIFY(waitUntil(
                [&] {
                    for (auto it = keyImages.cbegin(); it != keyImages.cend(); ++it) {
                        if (numpad->imageState(it.key()) != DeviceProtocol::NumpadModule::ImageState::Ready
                            || numpad->image(it.key()) != it.value())
                            return false;
                    }
                    return dock->imageState(Dock::ImageType::Screensaver) == Dock::ImageState::Ready
                        && dock->image(Dock::ImageType::Screensaver) == dockImage;
                },
                20000));
        program.settle();

        std::optional<DeviceState> held;
        waitUntil([&] {
            held = readDevice(program);
            return held == expected;
        }, 10000);
        QVERIFY(held);
        QCOMPARE(held->lightingMode, expected.lightingMode);
        QCOMPARE(held->generalLighting.effect, expected.generalLighting.effect);
        QCOMPARE(held->generalLighting.direction, expected.generalLighting.direction);
        QCOMPARE(held->generalLighting.colorMode, expected.generalLighting.colorMode);
        QCOMPARE(held->generalLighting.colorData, expected.generalLighting.colorData);
        QCOMPARE(held->generalLighting.speed, expected.generalLighting.speed);
        QCOMPARE(held->generalLighting.brightness, expected.generalLighting.brightness);
        QCOMPARE(held->bindingsEnabled, expected.bindingsEnabled);
        QCOMPARE(held->bindings.value(B::BindingLayer::Common), expected.bindings.value(B::BindingLayer::Common));
        QCOMPARE(held->bindings.value(B::BindingLayer::Fn1), expected.bindings.value(B::BindingLayer::Fn1));
        QCOMPARE(held->bindings.keys().size(), expected.bindings.keys().size());
        QVERIFY(held->dockConfig == expected.dockConfig);
        QVERIFY(!held->screensaver.isNull());
        QCOMPARE(held->screensaver, expected.screensaver);
        for (const Id key : NumpadSubproperty::supportedKeys()) {
            QVERIFY(!held->numpadImages.value(key).isNull());
            QCOMPARE(held->numpadImages.value(key), expected.numpadImages.value(key));
        }
    }
};

QTEST_GUILESS_MAIN(TestWebImportEndToEnd)
#include "tst_webimport_endtoend.moc"
