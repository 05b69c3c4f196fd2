// The lightings actualizer against a recording lighting feature: what each
// change of the applied profile's lighting writes, the switch to another
// profile, and a device whose firmware did not attach the lighting its
// manifest lists.

#include "LightingTestSupport.h"
#include "common/LogCapture.h"
#include "devices/abstraction/common/Fakes.h"
#include "profiles/properties/lighting/LightingsPropertyActualizer.h"

#include <QTest>

#include <functional>

using namespace Profiles;
using namespace LightingTest;
using Lightings::Direction;

namespace {

using Edit = std::function<void(LightingsSubproperty &)>;

Lightings::Layer layerOf(Effect effect, const QString &name = {})
{
    Lightings::Layer layer;
    layer.id = QUuid::createUuid();
    layer.name = name;
    layer.hasCustomName = !name.isEmpty();
    layer.assignments = {DeviceKey::Id::Key_A};
    layer.lightingData.effect = effect;
    layer.lightingData.colorMode = Lightings::ColorMode::SingleColor;
    layer.lightingData.colorData = QColor(Qt::red);
    layer.lightingData.speed = 50;
    layer.lightingData.brightness = 100;
    return layer;
}

struct FakeDevice
{
    explicit FakeDevice(bool withLighting = true)
    {
        protocol = std::make_shared<Fakes::FakeProtocol>(manifest(QStringLiteral("Kestrel")));
        if (withLighting) {
            lightings = std::make_shared<RecordingLightings>(protocol);
            protocol->addFeature(lightings);
        }
        dev = DeviceController::create(protocol);
    }
    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<RecordingLightings> lightings;
    DeviceControllerPtr dev;
};

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestLightingActualizer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModels(); }

    void createWritesEverythingOnceInOrder()
    {
        Collection collection;
        const ProfilePtr profile = collection.addProfile(true);
        FakeDevice device;
        collection.connectDevice(device.dev);
        collection.lighting(profile, device.dev)->customLighting()->insertLayer(layerOf(Effect::Static), 0);

        const auto actualizer = collection.factory()->createActualizer(device.dev);
        QVERIFY(actualizer);
        QCOMPARE(device.lightings->take(), (QStringList{"mode:General", "general:Static", "custom:1"}));
        QVERIFY(device.lightings->custom.at(0).assignments == QList<DeviceKey::Id>{DeviceKey::Id::Key_A});
        actualizer->actualize();
        QCOMPARE(device.lightings->take(), (QStringList{"mode:General", "general:Static", "custom:1"}));
    }

    // Each change writes only the part it came from, once.
    void changesWriteTheirPart_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("disable") << Edit([](LightingsSubproperty &s) { s.setEnabled(false); })
                                 << QStringList{"mode:Off"};
        QTest::newRow("disable, change the general lighting")
            << Edit([](LightingsSubproperty &s) {
                   s.setEnabled(false);
                   s.generalLighting()->setBrightness(10);
               })
            << QStringList{"mode:Off", "general:Static"};
        QTest::newRow("disable and enable") << Edit([](LightingsSubproperty &s) {
            s.setEnabled(false);
            s.setEnabled(true);
        }) << QStringList{"mode:Off", "mode:General"};
        QTest::newRow("custom mode") << Edit([](LightingsSubproperty &s) { s.setMode(Lightings::LightingMode::Custom); })
                                     << QStringList{"mode:Custom"};
        QTest::newRow("dynamic mode")
            << Edit([](LightingsSubproperty &s) { s.setMode(Lightings::LightingMode::DynamicLighting); })
            << QStringList{"mode:DynamicLighting"};
        QTest::newRow("same mode") << Edit([](LightingsSubproperty &s) { s.setMode(Lightings::LightingMode::General); })
                                   << QStringList{};
        // Several field signals, one `changed`: one write.
        QTest::newRow("new general effect")
            << Edit([](LightingsSubproperty &s) { s.generalLighting()->setEffect(Effect::Tornado); })
            << QStringList{"general:Tornado"};
        QTest::newRow("insert a layer")
            << Edit([](LightingsSubproperty &s) { s.customLighting()->insertLayer(layerOf(Effect::Breathing), 0); })
            << QStringList{"custom:1"};
        QTest::newRow("insert and remove")
            << Edit([](LightingsSubproperty &s) {
                   const auto layer = layerOf(Effect::Breathing);
                   s.customLighting()->insertLayer(layer, 0);
                   s.customLighting()->removeLayer(layer.id);
               })
            << QStringList{"custom:1", "custom:0"};
        QTest::newRow("reset") << Edit([](LightingsSubproperty &s) {
            s.setMode(Lightings::LightingMode::Custom);
            s.resetToDefaults();
        }) << QStringList{"mode:Custom", "mode:General"};
    }
    void changesWriteTheirPart()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, writes);
        Collection collection;
        const ProfilePtr profile = collection.addProfile(true);
        FakeDevice device;
        collection.connectDevice(device.dev);
        const auto actualizer = collection.factory()->createActualizer(device.dev);
        device.lightings->take();

        edit(*collection.lighting(profile, device.dev));
        QCOMPARE(device.lightings->take(), writes);
    }

    void layersReachTheDeviceInOrderWithTheirNames()
    {
        Collection collection;
        const ProfilePtr profile = collection.addProfile(true);
        FakeDevice device;
        collection.connectDevice(device.dev);
        const auto actualizer = collection.factory()->createActualizer(device.dev);
        const auto custom = collection.lighting(profile, device.dev)->customLighting();
        Lightings::Layer wave = layerOf(Effect::ColorWave, QStringLiteral("Surf"));
        wave.lightingData.direction = Direction::Left;
        Lightings::Layer automatic = layerOf(Effect::Static);
        automatic.name = QStringLiteral("Static");
        custom->setLayers({wave, automatic});
        custom->moveLayer(1, 0);

        QCOMPARE(device.lightings->custom.size(), 2);
        QCOMPARE(device.lightings->custom.at(0).id, automatic.id);
        QCOMPARE(device.lightings->custom.at(0).name, QString());
        QCOMPARE(device.lightings->custom.at(1).id, wave.id);
        QCOMPARE(device.lightings->custom.at(1).name, QStringLiteral("Surf"));
        QCOMPARE(device.lightings->custom.at(1).direction, Direction::Left);
    }

    void anotherProfileIsWrittenAndTheOldOneLeftAlone()
    {
        Collection collection;
        const ProfilePtr first = collection.addProfile(true);
        const ProfilePtr second = collection.addProfile(false);
        FakeDevice device;
        collection.connectDevice(device.dev);
        collection.lighting(second, device.dev)->setMode(Lightings::LightingMode::Custom);
        collection.lighting(second, device.dev)->generalLighting()->setEffect(Effect::Matrix);
        const auto actualizer = collection.factory()->createActualizer(device.dev);
        QCOMPARE(device.lightings->take(), (QStringList{"mode:General", "general:Static", "custom:0"}));

        collection.pm->activate(second->id());
        QCOMPARE(device.lightings->take(), (QStringList{"mode:Custom", "general:Matrix", "custom:0"}));
        collection.lighting(first, device.dev)->setEnabled(false);
        collection.lighting(first, device.dev)->generalLighting()->setEffect(Effect::Breathing);
        QCOMPARE(device.lightings->take(), QStringList{});
        collection.lighting(second, device.dev)->setEnabled(false);
        QCOMPARE(device.lightings->take(), QStringList{"mode:Off"});
    }

    // A `changed` without its `aboutToChange` writes everything again, and
    // still one write per later change.
    void repeatedChangeAttachesOnce()
    {
        Collection collection;
        const ProfilePtr profile = collection.addProfile(true);
        FakeDevice device;
        collection.connectDevice(device.dev);
        const auto actualizer = collection.factory()->createActualizer(device.dev);
        emit collection.apcm->controller(device.dev)->changed();
        QCOMPARE(device.lightings->take(), (QStringList{"mode:General", "general:Static", "custom:0", "mode:General",
                                                        "general:Static", "custom:0"}));
        collection.lighting(profile, device.dev)->setMode(Lightings::LightingMode::Custom);
        QCOMPARE(device.lightings->take(), QStringList{"mode:Custom"});
    }

    // The manifest lists lighting, the firmware attached none: no write, one
    // warning, nothing fatal.
    void deviceWithoutTheFeatureIsSkipped()
    {
        Collection collection;
        const ProfilePtr profile = collection.addProfile(true);
        FakeDevice device(false);
        collection.connectDevice(device.dev);

        LogCapture log("profile.prop_actualizer.lightings");
        const auto actualizer = collection.factory()->createActualizer(device.dev);
        QVERIFY(actualizer);
        const auto sub = collection.lighting(profile, device.dev);
        sub->setMode(Lightings::LightingMode::Custom);
        sub->generalLighting()->setEffect(Effect::Breathing);
        sub->customLighting()->insertLayer(layerOf(Effect::Static), 0);
        actualizer->actualize();
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(log.messages().at(0).contains(QStringLiteral("has no lighting feature")));
    }
};

QTEST_GUILESS_MAIN(TestLightingActualizer)
#include "tst_lighting_actualizer.moc"
