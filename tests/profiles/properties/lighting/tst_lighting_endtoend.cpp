// A profile's lighting written to an emulated Kestrel through the whole
// stack (actualizer, adapter, protocol, emulator) and read back from the
// device by a fresh adapter; the resolver then finds nothing to resolve.

#include "LightingTestSupport.h"
#include "devices/abstraction/common/Fakes.h"
#include "devices/adapters/EmulatedDeviceStack.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "profiles/properties/lighting/LightingsConverter.h"

#include <QTest>

using namespace Profiles;
using namespace LightingTest;
using DeviceManifest::FeatureId;
using Lightings::Direction;
using Lightings::LightingMode;
using TestSupport::waitUntil;

namespace {

Lightings::Layer layer(Effect effect, Direction direction, const Lightings::ColorData &color,
                       const QList<DeviceKey::Id> &keys, const QString &name = {})
{
    Lightings::Layer result;
    result.id = QUuid::createUuid();
    result.name = name;
    result.hasCustomName = !name.isEmpty();
    result.assignments = keys;
    result.lightingData.effect = effect;
    result.lightingData.direction = direction;
    result.lightingData.colorData = color;
    result.lightingData.colorMode = Lightings::colorModeOf(color);
    result.lightingData.speed = 40;
    result.lightingData.brightness = 80;
    return result;
}

// What a second adapter reads from the device.
std::shared_ptr<TandemLightingsFeature> readBack(EmulatedDeviceStack &stack)
{
    auto fresh = std::make_shared<TandemLightingsFeature>(stack.protocol);
    const auto done = fresh->init();
    if (!EmulatedDeviceStack::settle(done) || !done.isResultReadyAt(0))
        return nullptr;
    return fresh;
}

} // namespace

class TestLightingEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LightingDataProvider::registerProviders(DeviceManifest::ManifestStorage(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS)));
    }

    void profileLightingReachesTheKeyboard()
    {
        EmulatedDeviceStack stack("kestrel");
        QVERIFY(stack.open());
        const DeviceControllerPtr dev = DeviceController::create(stack.protocol);
        const auto lightings = stack.feature<TandemLightingsFeature>(FeatureId::OnDeviceLightings);
        QVERIFY(lightings);

        Collection collection;
        const ProfilePtr profile = collection.addProfile(true);
        collection.connectDevice(dev);
        const auto sub = collection.lighting(profile, dev);
        sub->setMode(LightingMode::Custom);
        sub->generalLighting()->setEffect(Effect::Breathing);
        sub->generalLighting()->setColorMode(Lightings::ColorMode::DualColor,
                                             Lightings::DualColor{QColor(200, 10, 10), QColor(10, 10, 200)});
        sub->generalLighting()->setBrightness(60);
        const QList<DeviceKey::Id> keys = stack.ledKeys(5);
        QCOMPARE(keys.size(), 5);
        // The wave is stored without a direction, as older profiles have it.
        const QList<Lightings::Layer> layers{
            layer(Effect::Static, Direction::Unknown, QColor(10, 20, 30), keys.mid(0, 2), QStringLiteral("Base")),
            layer(Effect::ColorWave, Direction::Unknown, Lightings::DualColor{Qt::red, Qt::blue}, keys.mid(2))};
        sub->customLighting()->setLayers(layers);

        const auto actualizer = collection.factory()->createActualizer(dev);
        QVERIFY(waitUntil([&] {
            return lightings->lightingMode() == Device::LightingMode::Custom && lightings->customLayers().size() == 2
                && lightings->generalLayer().effect == Effect::Breathing;
        }));

        auto fresh = readBack(stack);
        QVERIFY(fresh);
        QCOMPARE(fresh->lightingMode(), Device::LightingMode::Custom);
        const Lightings::LightingData general = LightingsConverter::toLightingData(fresh->generalLayer());
        QCOMPARE(general.effect, Effect::Breathing);
        QCOMPARE(general.brightness, 60);
        QCOMPARE(general.colorData, Lightings::ColorData(Lightings::DualColor{QColor(200, 10, 10), QColor(10, 10, 200)}));
        const QList<Lightings::Layer> read = LightingsConverter::fromDeviceLayers(fresh->customLayers());
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).name, QStringLiteral("Base"));
        QVERIFY(read.at(0).assignments == keys.mid(0, 2));
        QCOMPARE(read.at(0).lightingData.colorData, Lightings::ColorData(QColor(10, 20, 30)));
        QCOMPARE(read.at(1).name, QString());
        QCOMPARE(read.at(1).lightingData.effect, Effect::ColorWave);
        QCOMPARE(read.at(1).lightingData.direction, Direction::Right);
        QCOMPARE(read.at(1).lightingData.speed, 40);

        const auto resolver = collection.factory()->createResolver(dev);
        QVERIFY(!resolver->hasConflict(*profile));
        // Nor at the next connection, when all is read from the device anew.
        const auto reconnected = std::make_shared<Fakes::FakeProtocol>(*stack.manifest);
        reconnected->addFeature(fresh);
        const DeviceControllerPtr next = DeviceController::create(reconnected);
        const auto nextResolver = collection.factory()->createResolver(next);
        QVERIFY(!nextResolver->hasConflict(*profile));

        // Switched off in the profile: the device goes dark, layers stay.
        sub->setEnabled(false);
        QVERIFY(waitUntil([&] { return lightings->lightingMode() == Device::LightingMode::Off; }));
        fresh = readBack(stack);
        QVERIFY(fresh);
        QCOMPARE(fresh->lightingMode(), Device::LightingMode::Off);
        QCOMPARE(fresh->customLayers().size(), 2);
    }

    // A keyboard as it starts differs from a new profile; taking its state in
    // leaves nothing to resolve, and writing the profile back changes nothing.
    void startingStateTakenIn_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::newRow("Kestrel") << QByteArray("kestrel");
        QTest::newRow("Merlin") << QByteArray("merlin");
    }
    void startingStateTakenIn()
    {
        QFETCH(QByteArray, model);
        EmulatedDeviceStack stack(model.constData());
        QVERIFY(stack.open());
        const DeviceControllerPtr dev = DeviceController::create(stack.protocol);
        Collection collection;
        const ProfilePtr profile = collection.addProfile(true);
        collection.connectDevice(dev);

        const auto resolver = collection.factory()->createResolver(dev);
        QVERIFY(resolver->hasConflict(*profile));
        resolver->importFromDevice(*profile);
        QVERIFY(!resolver->hasConflict(*profile));

        const auto actualizer = collection.factory()->createActualizer(dev);
        const auto fresh = readBack(stack);
        QVERIFY(fresh);
        const auto reconnected = std::make_shared<Fakes::FakeProtocol>(*stack.manifest);
        reconnected->addFeature(fresh);
        const DeviceControllerPtr next = DeviceController::create(reconnected);
        QVERIFY(!collection.factory()->createResolver(next)->hasConflict(*profile));
    }

    // The profile's general lighting written, then read at the next connection.
    void generalLightingSurvivesReconnection_data() { startingStateTakenIn_data(); }
    void generalLightingSurvivesReconnection()
    {
        QFETCH(QByteArray, model);
        EmulatedDeviceStack stack(model.constData());
        QVERIFY(stack.open());
        const DeviceControllerPtr dev = DeviceController::create(stack.protocol);
        const auto lightings = stack.feature<TandemLightingsFeature>(FeatureId::OnDeviceLightings);
        Collection collection;
        const ProfilePtr profile = collection.addProfile(true);
        collection.connectDevice(dev);
        const auto sub = collection.lighting(profile, dev);
        sub->generalLighting()->setEffect(Effect::ColorWave);
        sub->generalLighting()->setBrightness(80);
        const auto actualizer = collection.factory()->createActualizer(dev);
        QVERIFY(waitUntil([&] { return lightings->generalLayer().effect == Effect::ColorWave; }));

        const auto fresh = readBack(stack);
        QVERIFY(fresh);
        const auto reconnected = std::make_shared<Fakes::FakeProtocol>(*stack.manifest);
        reconnected->addFeature(fresh);
        const DeviceControllerPtr next = DeviceController::create(reconnected);
        QVERIFY(!collection.factory()->createResolver(next)->hasConflict(*profile));
    }
};

QTEST_GUILESS_MAIN(TestLightingEndToEnd)
#include "tst_lighting_endtoend.moc"
