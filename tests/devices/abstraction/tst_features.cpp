// The feature interfaces through fakes: identities, signals, and the checks
// the interfaces themselves make before an implementation sees a value.

#include "common/DeathTest.h"
#include "common/Fakes.h"
#include "common/LogCapture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace DeviceProtocol;
using namespace Fakes;
using DeviceKey::Id;
using Lightings::LightingEffect;

namespace {

DeviceManifest::Manifest keyboardManifest()
{
    DeviceManifest::Manifest result = manifest();
    DeviceManifest::FeatureConfig<FeatureId::OnDeviceLightings> lightings;
    lightings.availableEffects = {LightingEffect::Static, LightingEffect::Matrix};
    lightings.frameParameters.columnWidth = 54;
    result.setConfig<FeatureId::OnDeviceLightings>(lightings);
    DeviceManifest::FeatureConfig<FeatureId::KeyBinding> bindings;
    bindings.availableBindingLayers = {Bindings::BindingLayer::Common, Bindings::BindingLayer::Fn1};
    result.setConfig<FeatureId::KeyBinding>(bindings);
    return result;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"lightingsWithoutSection", [] { FakeLightings lightings(FakeProtocol::create()); }},
        {"bindingsWithoutSection", [] { FakeBindings bindings(FakeProtocol::create()); }},
        {"numpadForeignKey",
         [] {
             FakeNumpad numpad(FakeProtocol::create());
             numpad.attach(NumpadModule::Position::Left);
             numpad.setImage(Id::Key_A, QImage());
         }},
    };
    return cases;
}

Lightings::LightingLayer staticLayer(QColor color, int brightness)
{
    Lightings::LightingLayer layer;
    layer.effect = LightingEffect::Static;
    layer.color = color;
    layer.brightness = brightness;
    return layer;
}

} // namespace

class TestFeatures : public QObject
{
    Q_OBJECT

private slots:
    void identities_data();
    void identities();
    void constructorsNeedTheirSections_data();
    void constructorsNeedTheirSections();

    void battery();
    void keyboardGameModeFlag_data();
    void keyboardGameModeFlag();
    void mouseConfigIsBroughtInRange_data();
    void mouseConfigIsBroughtInRange();
    void mouseDpiSignal();
    void pollingRateFallsBackToNearest_data();
    void pollingRateFallsBackToNearest();

    void hubSignalsOnlyOnChange();
    void detachedMediaDockIgnoresWrites();
    void detachedNumpadIgnoresWrites();
    void numpadImagesReachAnAttachedModule();

    void lightingsConfigAndSignals();
    void unassignedGeneralLayerBecomesUnlitStatic();
    void layersAreRepairedBeforeTheImplementation();
    void bindingsAndMacros();
    void deviceLayoutSignals();
    void fwUpdateSignals();
};

void TestFeatures::identities_data()
{
    QTest::addColumn<std::shared_ptr<IFeature>>("feature");
    QTest::addColumn<FeatureId>("id");
    QTest::addColumn<QString>("name");
    const auto protocol = FakeProtocol::create(keyboardManifest());
    QTest::newRow("Battery") << std::shared_ptr<IFeature>(std::make_shared<FakeBattery>(protocol)) << FeatureId::Battery
                             << "Battery";
    QTest::newRow("Mouse") << std::shared_ptr<IFeature>(std::make_shared<FakeMouse>(protocol)) << FeatureId::Mouse
                           << "Mouse";
    QTest::newRow("Keyboard") << std::shared_ptr<IFeature>(std::make_shared<FakeKeyboard>(protocol))
                              << FeatureId::Keyboard << "Keyboard";
    QTest::newRow("PollingRate") << std::shared_ptr<IFeature>(std::make_shared<FakePollingRate>(protocol, QList<int>{}))
                                 << FeatureId::PollingRate << "PollingRate";
    QTest::newRow("Hub") << std::shared_ptr<IFeature>(std::make_shared<FakeHub>(protocol)) << FeatureId::Hub << "Hub";
    QTest::newRow("MediaDock") << std::shared_ptr<IFeature>(std::make_shared<FakeMediaDock>(protocol))
                               << FeatureId::MediaDock << "MediaDockModule";
    QTest::newRow("Numpad") << std::shared_ptr<IFeature>(std::make_shared<FakeNumpad>(protocol)) << FeatureId::Numpad
                            << "NumpadModule";
    QTest::newRow("Lightings") << std::shared_ptr<IFeature>(std::make_shared<FakeLightings>(protocol))
                               << FeatureId::OnDeviceLightings << "Lightings";
    QTest::newRow("Bindings") << std::shared_ptr<IFeature>(std::make_shared<FakeBindings>(protocol))
                              << FeatureId::KeyBinding << "Bindings";
    QTest::newRow("Macros") << std::shared_ptr<IFeature>(std::make_shared<FakeMacros>(protocol)) << FeatureId::Macros
                            << "Macros";
    QTest::newRow("FwUpdate") << std::shared_ptr<IFeature>(std::make_shared<FakeFwUpdate>(protocol))
                              << FeatureId::FwUpdate << "FwUpdate";
}

void TestFeatures::identities()
{
    QFETCH(std::shared_ptr<IFeature>, feature);
    QFETCH(FeatureId, id);
    QFETCH(QString, name);
    QCOMPARE(feature->id(), id);
    QCOMPARE(feature->name(), name);
    QCOMPARE(feature->modelName(), QStringLiteral("Kestrel"));
}

void TestFeatures::constructorsNeedTheirSections_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lightings") << "lightingsWithoutSection" << "dev_proto.lightings";
    QTest::newRow("bindings") << "bindingsWithoutSection" << "dev_proto.bindings";
    QTest::newRow("numpad key without image") << "numpadForeignKey" << "Invalid key: Key_A";
}

void TestFeatures::constructorsNeedTheirSections()
{
    QFETCH(QString, deathCase);
    QFETCH(QString, expected);
    const DeathTest::Outcome outcome = DeathTest::run(deathCase);
    QVERIFY(outcome.died);
    QVERIFY2(outcome.errorOutput.contains(expected), qPrintable(outcome.errorOutput));
    if (deathCase != QLatin1String("numpadForeignKey"))
        QVERIFY2(outcome.errorOutput.contains(QStringLiteral("NV_ASSERT config.has_value() failed")),
                 qPrintable(outcome.errorOutput));
}

void TestFeatures::battery()
{
    FakeBattery battery(FakeProtocol::create());
    QSignalSpy states(&battery, &IBattery::chargingStateChanged);
    QSignalSpy levels(&battery, &IBattery::batteryLevelChanged);
    battery.report(Battery::ChargingState::Charging, 40);
    battery.report(Battery::ChargingState::Charging, 41);
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(0).value<Battery::ChargingState>(), Battery::ChargingState::Charging);
    QCOMPARE(levels.count(), 2);
    QCOMPARE(levels.at(1).at(0).toInt(), 41);
}

void TestFeatures::keyboardGameModeFlag_data()
{
    using F = Keyboard::GameModeFlag;
    using Flags = Keyboard::GameModeFlags;
    QTest::addColumn<Flags>("start");
    QTest::addColumn<bool>("on");
    QTest::addColumn<Flags>("written");
    QTest::newRow("clear one of two") << (F::DisabledShiftTab | F::DisabledAltF4) << false << Flags(F::DisabledShiftTab);
    QTest::newRow("set on empty") << Flags() << true << Flags(F::DisabledAltF4);
    QTest::newRow("set again") << Flags(F::DisabledAltF4) << true << Flags(F::DisabledAltF4);
}

void TestFeatures::keyboardGameModeFlag()
{
    QFETCH(Keyboard::GameModeFlags, start);
    QFETCH(bool, on);
    QFETCH(Keyboard::GameModeFlags, written);
    FakeKeyboard keyboard(FakeProtocol::create());
    keyboard.setGameModeFlags(start);
    QSignalSpy changed(&keyboard, &IKeyboard::configChanged);
    keyboard.setGameModeFlag(Keyboard::GameModeFlag::DisabledAltF4, on);
    QCOMPARE(keyboard.written.constLast(), written);
    QCOMPARE(changed.count(), start == written ? 0 : 1);

    QSignalSpy state(&keyboard, &IKeyboard::gameModeStateChanged);
    keyboard.reportState(Keyboard::GameModeState::On);
    QCOMPARE(state.count(), 1);
    QCOMPARE(keyboard.gameModeState(), Keyboard::GameModeState::On);
}

void TestFeatures::mouseConfigIsBroughtInRange_data()
{
    using namespace std::chrono;
    QTest::addColumn<Mouse::MouseConfig>("given");
    QTest::addColumn<Mouse::MouseConfig>("written");
    QTest::addColumn<bool>("warned");
    const auto config = [](int sensitivity, int click, milliseconds response, seconds soft, seconds deep) {
        Mouse::MouseConfig c;
        c.sensitivity = sensitivity;
        c.clickSpeed = click;
        c.options = Mouse::OptionsFlag::AngleSnapping;
        c.liftOffDistance = Mouse::LiftOffDistance::LiftOffDistanceHigh;
        c.responseTime = response;
        c.softSleepInterval = soft;
        c.deepSleepInterval = deep;
        return c;
    };
    QTest::newRow("upper bounds are accepted") << config(100, 100, 12ms, 1800s, 1800s)
                                               << config(100, 100, 12ms, 1800s, 1800s) << false;
    QTest::newRow("lower bounds are accepted") << config(0, 0, 0ms, 0s, 0s) << config(0, 0, 0ms, 0s, 0s) << false;
    QTest::newRow("13 ms") << config(50, 50, 13ms, 60s, 60s) << config(50, 50, 12ms, 60s, 60s) << true;
    QTest::newRow("everything out of range") << config(-1, 101, -5ms, 1801s, 99999s)
                                             << config(0, 100, 0ms, 1800s, 1800s) << true;
}

void TestFeatures::mouseConfigIsBroughtInRange()
{
    QFETCH(Mouse::MouseConfig, given);
    QFETCH(Mouse::MouseConfig, written);
    QFETCH(bool, warned);
    FakeMouse mouse(FakeProtocol::create());
    QSignalSpy changed(&mouse, &IMouse::configChanged);
    LogCapture log("dev_proto");
    mouse.setConfig(given);
    QCOMPARE(mouse.written.size(), 1);
    QVERIFY(mouse.written.constFirst() == written);
    QCOMPARE(log.warnings().size(), warned ? 1 : 0);
    QCOMPARE(changed.count(), 1);
    QVERIFY(changed.at(0).at(0).value<Mouse::MouseConfig>() == written);
}

void TestFeatures::mouseDpiSignal()
{
    FakeMouse mouse(FakeProtocol::create());
    QSignalSpy changed(&mouse, &IMouse::dpiConfigChanged);
    const Mouse::DpiConfig dpi{{800, Mouse::DpiFlag::DpiEnabled}, {1600, Mouse::DpiFlag::DpiEnabled | Mouse::DpiFlag::DpiSelected}};
    mouse.setDpiConfig(dpi);
    mouse.setDpiConfig(dpi);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<Mouse::DpiConfig>(), dpi);
}

void TestFeatures::pollingRateFallsBackToNearest_data()
{
    QTest::addColumn<QList<int>>("supported");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("written");
    const QList<int> rates{125, 250, 500, 1000, 8000};
    QTest::newRow("supported") << rates << 1000 << 1000;
    QTest::newRow("between, nearer above") << rates << 900 << 1000;
    QTest::newRow("between, equally near takes the lower") << rates << 375 << 250;
    QTest::newRow("above all") << rates << 16000 << 8000;
    QTest::newRow("negative") << rates << -1 << 125;
    QTest::newRow("single rate") << QList<int>{1000} << 125 << 1000;
}

void TestFeatures::pollingRateFallsBackToNearest()
{
    QFETCH(QList<int>, supported);
    QFETCH(int, requested);
    QFETCH(int, written);
    FakePollingRate rate(FakeProtocol::create(), supported);
    QSignalSpy changed(&rate, &IPollingRate::pollingRateChanged);
    LogCapture log("dev_proto");
    rate.setPollingRate(requested);
    QCOMPARE(rate.written, QList<int>{written});
    QCOMPARE(rate.pollingRate(), written);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(log.warnings().size(), requested == written ? 0 : 1);
}

void TestFeatures::hubSignalsOnlyOnChange()
{
    FakeHub hub(FakeProtocol::create());
    QCOMPARE(hub.state(), Hub::HubState::Overflow);
    QVERIFY(hub.nodes().isEmpty());
    QSignalSpy state(&hub, &IHub::stateChanged);
    QSignalSpy nodes(&hub, &IHub::nodesChanged);

    hub.setState(Hub::HubState::Overflow);
    QCOMPARE(state.count(), 0);
    hub.setState(Hub::HubState::Operational);
    QCOMPARE(state.count(), 1);

    const auto mouse = FakeProtocol::create();
    hub.setNodes({{1, mouse}});
    hub.setNodes({{1, mouse}});
    QCOMPARE(nodes.count(), 1);
    // The same number now reaches another protocol object.
    hub.setNodes({{1, FakeProtocol::create()}});
    QCOMPARE(nodes.count(), 2);
    hub.setNodes({});
    QCOMPARE(nodes.count(), 3);
}

void TestFeatures::detachedMediaDockIgnoresWrites()
{
    FakeMediaDock dock(FakeProtocol::create());
    QVERIFY(!dock.isConnected());
    QVERIFY(dock.config() == MediaDockModule::Config());
    QCOMPARE(dock.imageState(MediaDockModule::ImageType::Artwork), MediaDockModule::ImageState::Unknown);

    LogCapture log("dev_proto");
    dock.setConfig(MediaDockModule::Config());
    dock.setImage(MediaDockModule::ImageType::Screensaver, QImage(2, 2, QImage::Format_RGB32));
    dock.setDateTime(QDateTime::currentDateTime());
    dock.setProfileInfo(QStringLiteral("Gaming"));
    dock.setPlaybackInfo(MediaDockModule::PlaybackInfo());
    QVERIFY(dock.writes.isEmpty());
    QCOMPARE(log.count(QStringLiteral("\"Kestrel\" Media dock module is not connected.")), 5);

    QSignalSpy connected(&dock, &IMediaDockModule::isConnectedChanged);
    QSignalSpy configs(&dock, &IMediaDockModule::configChanged);
    dock.attach(MediaDockModule::Position::Right);
    QCOMPARE(connected.count(), 1);
    QVERIFY(connected.at(0).at(0).toBool());
    MediaDockModule::Config config;
    config.clockMode = MediaDockModule::ClockMode::Clock24h;
    dock.setConfig(config);
    dock.setPlaybackInfo(MediaDockModule::PlaybackInfo{"a", "b", "c", std::chrono::seconds(1),
                                                       std::chrono::seconds(2), MediaDockModule::PlaybackState::Playing});
    QCOMPARE(dock.writes, (QStringList{"config", "playbackInfo"}));
    QCOMPARE(configs.count(), 1);
    QVERIFY(configs.at(0).at(0).value<MediaDockModule::Config>() == config);
}

void TestFeatures::detachedNumpadIgnoresWrites()
{
    FakeNumpad numpad(FakeProtocol::create());
    QCOMPARE(numpad.imageState(Id(132)), NumpadModule::ImageState::Unknown);
    QCOMPARE(numpad.imageState(Id(139)), NumpadModule::ImageState::Unknown);
    LogCapture log("dev_proto");
    numpad.setImage(Id(132), QImage(1, 1, QImage::Format_RGB32));
    numpad.setImages({{Id(133), QImage()}, {Id(134), QImage()}});
    QVERIFY(numpad.written.isEmpty());
    QCOMPARE(log.warnings().size(), 2);
}

void TestFeatures::numpadImagesReachAnAttachedModule()
{
    FakeNumpad numpad(FakeProtocol::create());
    numpad.attach(NumpadModule::Position::Left);
    QVERIFY(numpad.isConnected());
    QSignalSpy images(&numpad, &INumpadModule::imageChanged);
    numpad.setImages({{Id(133), QImage(1, 1, QImage::Format_RGB32)}, {Id(139), QImage()}});
    QCOMPARE(numpad.written.size(), 2);
    QCOMPARE(images.count(), 2);
}

void TestFeatures::lightingsConfigAndSignals()
{
    FakeLightings lightings(FakeProtocol::create(keyboardManifest()));
    QCOMPARE(lightings.availableEffects(), (QList<LightingEffect>{LightingEffect::Static, LightingEffect::Matrix}));
    QCOMPARE(lightings.frameParameters().columnWidth, 54);
    QCOMPARE(lightings.config().availableEffects.size(), 2);

    QSignalSpy mode(&lightings, &ILightings::lightingModeChanged);
    QSignalSpy frames(&lightings, &ILightings::frameRendered);
    lightings.setLightingMode(Lightings::LightingMode::Custom);
    lightings.setLightingMode(Lightings::LightingMode::Custom);
    QCOMPARE(mode.count(), 1);
    lightings.render({{Id::Key_A, QColor(Qt::green)}});
    QCOMPARE(frames.count(), 1);
    QCOMPARE((frames.at(0).at(0).value<QHash<Id, QColor>>().value(Id::Key_A)), QColor(Qt::green));
}

void TestFeatures::unassignedGeneralLayerBecomesUnlitStatic()
{
    FakeLightings lightings(FakeProtocol::create(keyboardManifest()));
    QSignalSpy changed(&lightings, &ILightings::generalLayerChanged);
    Lightings::LightingLayer unassigned;
    unassigned.effect = LightingEffect::Unassigned;
    unassigned.color = QColor(Qt::red);
    unassigned.speed = 70;
    unassigned.brightness = 90;
    LogCapture log("dev_proto.lightings");
    lightings.setGeneralLayer(unassigned);
    QCOMPARE(changed.count(), 1);
    const Lightings::LightingLayer written = lightings.generalLayer();
    QCOMPARE(written.effect, LightingEffect::Static);
    QVERIFY(written.color == Lightings::LayerColor(QColor(Qt::black)));
    QCOMPARE(written.brightness, 0);
    QCOMPARE(written.speed, 0);
    QCOMPARE(log.warnings().size(), 1);
}

void TestFeatures::layersAreRepairedBeforeTheImplementation()
{
    FakeLightings lightings(FakeProtocol::create(keyboardManifest()));
    LogCapture log("dev_proto.lightings");
    const auto valid = staticLayer(QColor(Qt::blue), 60);
    lightings.setGeneralLayer(valid);
    QVERIFY(lightings.generalLayer() == valid);
    QVERIFY(log.warnings().isEmpty());

    Lightings::LightingLayer wave;
    wave.id = QUuid::createUuid();
    wave.effect = LightingEffect::ColorWave;
    wave.color = QColor(Qt::red);
    wave.direction = Lightings::LightingDirection::Clockwise;
    wave.speed = 500;
    wave.brightness = 150;
    wave.assignments = {Id::Key_A};
    Lightings::LightingLayer unassigned;
    unassigned.id = QUuid::createUuid();
    lightings.setCustomLayers({wave, valid, unassigned});
    const QList<Lightings::LightingLayer> written = lightings.customLayers();
    QCOMPARE(written.size(), 3);
    QCOMPARE(written.at(0).direction, Lightings::LightingDirection::Right);
    QCOMPARE(written.at(0).speed, 50);
    QCOMPARE(written.at(0).brightness, 100);
    QVERIFY(written.at(0).assignments == QList<Id>{Id::Key_A});
    QCOMPARE(written.at(0).id, wave.id);
    QVERIFY(written.at(1) == valid);
    QVERIFY(written.at(2) == unassigned);
    QCOMPARE(log.warnings().size(), 1);
}

void TestFeatures::bindingsAndMacros()
{
    using namespace Bindings;
    const auto protocol = FakeProtocol::create(keyboardManifest());
    FakeBindings bindings(protocol);
    QCOMPARE(bindings.availableBindingLayers(), (QList<BindingLayer>{BindingLayer::Common, BindingLayer::Fn1}));
    QVERIFY(!bindings.isEnabled().has_value());
    QVERIFY(bindings.bindings().isEmpty());

    QSignalSpy enabled(&bindings, &IBindings::enabledChanged);
    QSignalSpy changed(&bindings, &IBindings::bindingsChanged);
    QSignalSpy execution(&bindings, &IBindings::executionRequested);
    bindings.setEnabled(true);
    QCOMPARE(enabled.count(), 1);
    const BindingsHash hash{{BindingLayer::Fn1, {{Id::Key_F1, Binding{MediaBinding{MediaAction::Mute, {}}}}}}};
    bindings.setBindings(hash);
    // Equal up to a field the action ignores: no change.
    bindings.setBindings({{BindingLayer::Fn1, {{Id::Key_F1, Binding{MediaBinding{MediaAction::Mute, "x"}}}}}});
    QCOMPARE(changed.count(), 1);
    bindings.press(BindingLayer::Fn1, Id::Key_F1);
    QCOMPARE(execution.count(), 1);
    QCOMPARE(execution.at(0).at(0).value<BindingLayer>(), BindingLayer::Fn1);
    QVERIFY(execution.at(0).at(1).value<Id>() == Id::Key_F1);
    QVERIFY(execution.at(0).at(2).value<Binding>() == hash[BindingLayer::Fn1][Id::Key_F1]);

    FakeMacros macros(protocol);
    QVERIFY(macros.macros().isEmpty());
    QSignalSpy macrosChanged(&macros, &IMacros::macrosChanged);
    macros.setMacros({{QUuid::createUuid(), QStringLiteral("m"), {}, {}}});
    macros.abortPlayback();
    QCOMPARE(macrosChanged.count(), 1);
    QCOMPARE(macros.aborts, 1);
}

void TestFeatures::deviceLayoutSignals()
{
    DeviceManifest::Manifest withLayout = manifest();
    withLayout.setConfig<FeatureId::DeviceLayout>({});
    FakeDeviceLayout layout(FakeProtocol::create(withLayout));
    QCOMPARE(layout.id(), FeatureId::DeviceLayout);
    QCOMPARE(layout.name(), QStringLiteral("DeviceLayout"));
    QSignalSpy pressed(&layout, &IDeviceLayout::keyPressed);
    QSignalSpy released(&layout, &IDeviceLayout::keyReleased);
    layout.press(Id::Key_A, Bindings::BindingLayer::Fn1);
    layout.release(Id::Key_A, Bindings::BindingLayer::Fn1);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    QCOMPARE(pressed.at(0).at(1).value<Bindings::BindingLayer>(), Bindings::BindingLayer::Fn1);

    // Without the section the constructor throws.
    QVERIFY_THROWS_EXCEPTION(std::bad_optional_access, FakeDeviceLayout(FakeProtocol::create()));
}

void TestFeatures::fwUpdateSignals()
{
    FakeFwUpdate update(FakeProtocol::create());
    QSignalSpy versions(&update, &IFwUpdate::fwVersionsChanged);
    QSignalSpy ready(&update, &IFwUpdate::isReadyToStartDFUChanged);
    update.report({{"Kestrel", DeviceInfo::DeviceType::Keyboard, {}}}, true);
    QCOMPARE(versions.count(), 1);
    QCOMPARE(ready.count(), 1);
    QVERIFY(ready.at(0).at(0).toBool());
    QCOMPARE(update.fwVersions().size(), 1);
    QVERIFY(!update.isUsbConnectionRequired(QStringLiteral("Kestrel")));
}

int main(int argc, char *argv[])
{
    if (DeathTest::runCaseIfAsked(deathCases()))
        return 0;
    QCoreApplication app(argc, argv);
    TestFeatures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_features.moc"
