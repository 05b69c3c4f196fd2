// The lighting values between profile and device, both ways, as tables: the
// modes, the general layer, custom layers with their names and keys, the
// colour mode that comes back from a colour, and the direction a stored
// moving effect without one gets on its way to the device.

#include "profiles/properties/lighting/LightingsConverter.h"

#include <QTest>

using namespace Profiles;
namespace Device = DeviceProtocol::Lightings;
using Lightings::ColorMode;
using Lightings::Direction;
using Lightings::Effect;

namespace {

Lightings::LightingData data(Effect effect, Direction direction, ColorMode mode, const Lightings::ColorData &color,
                             int speed = 50, int brightness = 80)
{
    Lightings::LightingData result;
    result.effect = effect;
    result.direction = direction;
    result.colorMode = mode;
    result.colorData = color;
    result.speed = speed;
    result.brightness = brightness;
    return result;
}

Device::LightingLayer deviceLayer(Effect effect, Direction direction, const Device::LayerColor &color,
                                  int speed = 50, int brightness = 80)
{
    Device::LightingLayer layer;
    layer.effect = effect;
    layer.direction = direction;
    layer.color = color;
    layer.speed = speed;
    layer.brightness = brightness;
    return layer;
}

const QColor Red(255, 0, 0);
const QColor HalfBlue(0, 0, 255, 128);
const Lightings::Gradient ProfileGradient{{Red, 0.0}, {HalfBlue, 0.5}, {Qt::white, 0.9999999999999999}};
const Device::Gradient DeviceGradient{{Red, 0.0}, {HalfBlue, 0.5}, {Qt::white, 0.9999999999999999}};

} // namespace

class TestLightingConverter : public QObject
{
    Q_OBJECT

private slots:
    void modes_data()
    {
        QTest::addColumn<Lightings::LightingMode>("profile");
        QTest::addColumn<Device::LightingMode>("device");
        QTest::newRow("general") << Lightings::LightingMode::General << Device::LightingMode::General;
        QTest::newRow("custom") << Lightings::LightingMode::Custom << Device::LightingMode::Custom;
        QTest::newRow("dynamic") << Lightings::LightingMode::DynamicLighting << Device::LightingMode::DynamicLighting;
    }
    void modes()
    {
        QFETCH(Lightings::LightingMode, profile);
        QFETCH(Device::LightingMode, device);
        QCOMPARE(LightingsConverter::toDeviceMode(profile), device);
        QCOMPARE(LightingsConverter::fromDeviceMode(device), profile);
    }

    // A profile lighting as the device gets it: colours alternative by
    // alternative, the colour mode left behind, no id, name or keys.
    void generalLayerToDevice_data()
    {
        QTest::addColumn<Lightings::LightingData>("stored");
        QTest::addColumn<Device::LightingLayer>("expected");
        QTest::newRow("static single")
            << data(Effect::Static, Direction::Unknown, ColorMode::SingleColor, Red, 0, 100)
            << deviceLayer(Effect::Static, Direction::Unknown, Red, 0, 100);
        QTest::newRow("breathing dual keeps alpha")
            << data(Effect::Breathing, Direction::Unknown, ColorMode::DualColor, Lightings::DualColor{Red, HalfBlue})
            << deviceLayer(Effect::Breathing, Direction::Unknown, Device::Dual{Red, HalfBlue});
        QTest::newRow("tornado gradient")
            << data(Effect::Tornado, Direction::Counterclockwise, ColorMode::Gradient, ProfileGradient, 7, 3)
            << deviceLayer(Effect::Tornado, Direction::Counterclockwise, DeviceGradient, 7, 3);
        QTest::newRow("empty gradient")
            << data(Effect::Matrix, Direction::Up, ColorMode::Gradient, Lightings::Gradient{})
            << deviceLayer(Effect::Matrix, Direction::Up, Device::Gradient{});
        // The colour mode is not sent: a mode that disagrees with the colour
        // changes nothing on the device.
        QTest::newRow("mode out of step with colour")
            << data(Effect::Static, Direction::Unknown, ColorMode::Gradient, Red)
            << deviceLayer(Effect::Static, Direction::Unknown, Red, 0);
        // A static light has no speed: the device takes only 0.
        QTest::newRow("static with the profile's speed")
            << data(Effect::Static, Direction::Unknown, ColorMode::SingleColor, Red, 50, 100)
            << deviceLayer(Effect::Static, Direction::Unknown, Red, 0, 100);
        QTest::newRow("speed and brightness unchecked")
            << data(Effect::Breathing, Direction::Unknown, ColorMode::SingleColor, Red, -5, 400)
            << deviceLayer(Effect::Breathing, Direction::Unknown, Red, -5, 400);
        // Stored without a direction (older profiles): the effect's default.
        QTest::newRow("color wave without direction")
            << data(Effect::ColorWave, Direction::Unknown, ColorMode::SingleColor, Red)
            << deviceLayer(Effect::ColorWave, Direction::Right, Red);
        QTest::newRow("tornado without direction")
            << data(Effect::Tornado, Direction::Unknown, ColorMode::Gradient, ProfileGradient)
            << deviceLayer(Effect::Tornado, Direction::Clockwise, DeviceGradient);
        QTest::newRow("matrix without direction")
            << data(Effect::Matrix, Direction::Unknown, ColorMode::DualColor, Lightings::DualColor{Red, Qt::black})
            << deviceLayer(Effect::Matrix, Direction::Down, Device::Dual{Red, Qt::black});
        QTest::newRow("color wave keeps its direction")
            << data(Effect::ColorWave, Direction::Left, ColorMode::SingleColor, Red)
            << deviceLayer(Effect::ColorWave, Direction::Left, Red);
        QTest::newRow("reactive takes none")
            << data(Effect::Reactive, Direction::Unknown, ColorMode::SingleColor, Red)
            << deviceLayer(Effect::Reactive, Direction::Unknown, Red);
    }
    void generalLayerToDevice()
    {
        QFETCH(Lightings::LightingData, stored);
        QFETCH(Device::LightingLayer, expected);
        const Device::LightingLayer layer = LightingsConverter::toDeviceLayer(stored);
        QCOMPARE(layer, expected);
        QVERIFY(layer.id.isNull());
        QVERIFY(layer.name.isEmpty());
        QVERIFY(layer.assignments.isEmpty());
    }

    // The colour mode a device layer's colour gives, whatever was sent.
    void lightingDataFromDevice_data()
    {
        QTest::addColumn<Device::LightingLayer>("layer");
        QTest::addColumn<Lightings::LightingData>("expected");
        QTest::newRow("single")
            << deviceLayer(Effect::Static, Direction::Unknown, Red, 0, 100)
            << data(Effect::Static, Direction::Unknown, ColorMode::SingleColor, Red, 0, 100);
        QTest::newRow("invalid single is still single")
            << deviceLayer(Effect::Static, Direction::Unknown, QColor(), 0, 100)
            << data(Effect::Static, Direction::Unknown, ColorMode::SingleColor, QColor(), 0, 100);
        QTest::newRow("dual")
            << deviceLayer(Effect::Reactive, Direction::Unknown, Device::Dual{Red, HalfBlue})
            << data(Effect::Reactive, Direction::Unknown, ColorMode::DualColor, Lightings::DualColor{Red, HalfBlue});
        QTest::newRow("gradient")
            << deviceLayer(Effect::ColorWave, Direction::Down, DeviceGradient)
            << data(Effect::ColorWave, Direction::Down, ColorMode::Gradient, ProfileGradient);
        QTest::newRow("empty gradient")
            << deviceLayer(Effect::Matrix, Direction::Left, Device::Gradient{})
            << data(Effect::Matrix, Direction::Left, ColorMode::Gradient, Lightings::Gradient{});
    }
    void lightingDataFromDevice()
    {
        QFETCH(Device::LightingLayer, layer);
        QFETCH(Lightings::LightingData, expected);
        QCOMPARE(LightingsConverter::toLightingData(layer), expected);
        QCOMPARE(LightingsConverter::colorModeOf(layer.color), expected.colorMode);
    }

    // Names: only a custom one travels; on the way back a name makes it custom.
    void customLayers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasCustomName");
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<bool>("backCustom");
        QTest::newRow("automatic name stays home") << QStringLiteral("Static 2") << false << QString() << false;
        QTest::newRow("custom name travels") << QStringLiteral("Fire") << true << QStringLiteral("Fire") << true;
        QTest::newRow("custom but empty") << QString() << true << QString() << false;
        QTest::newRow("unnamed") << QString() << false << QString() << false;
    }
    void customLayers()
    {
        QFETCH(QString, name);
        QFETCH(bool, hasCustomName);
        QFETCH(QString, deviceName);
        QFETCH(bool, backCustom);

        Lightings::Layer layer;
        layer.id = QUuid::createUuid();
        layer.name = name;
        layer.hasCustomName = hasCustomName;
        layer.assignments = {DeviceKey::Id::Key_Z, DeviceKey::Id::Key_A, DeviceKey::Id::Led_KeyboardTop1};
        // Stored as dual colour although the colour is a gradient.
        layer.lightingData = data(Effect::Tornado, Direction::Unknown, ColorMode::DualColor, ProfileGradient, 20, 60);

        const Device::LightingLayer sent = LightingsConverter::toDeviceLayer(layer);
        QCOMPARE(sent.id, layer.id);
        QCOMPARE(sent.name, deviceName);
        QVERIFY(sent.assignments == layer.assignments);
        QCOMPARE(sent.direction, Direction::Clockwise);

        const Lightings::Layer back = LightingsConverter::fromDeviceLayer(sent);
        QCOMPARE(back.id, layer.id);
        QVERIFY(back.assignments == layer.assignments);
        QCOMPARE(back.hasCustomName, backCustom);
        QCOMPARE(back.name, deviceName);
        QCOMPARE(back.lightingData,
                 data(Effect::Tornado, Direction::Clockwise, ColorMode::Gradient, ProfileGradient, 20, 60));
    }

    void layerLists()
    {
        QVERIFY(LightingsConverter::toDeviceLayers({}).isEmpty());
        QVERIFY(LightingsConverter::fromDeviceLayers({}).isEmpty());

        QList<Lightings::Layer> layers;
        for (const Effect effect : {Effect::Matrix, Effect::Static, Effect::Unassigned}) {
            Lightings::Layer layer;
            layer.id = QUuid::createUuid();
            layer.lightingData.effect = effect;
            layers.append(layer);
        }
        const QList<Device::LightingLayer> sent = LightingsConverter::toDeviceLayers(layers);
        QCOMPARE(sent.size(), 3);
        for (qsizetype i = 0; i < layers.size(); ++i) {
            QCOMPARE(sent.at(i).id, layers.at(i).id);
            QCOMPARE(sent.at(i).effect, layers.at(i).lightingData.effect);
        }
        const QList<Lightings::Layer> back = LightingsConverter::fromDeviceLayers(sent);
        QCOMPARE(back.size(), 3);
        for (qsizetype i = 0; i < layers.size(); ++i)
            QCOMPARE(back.at(i).id, layers.at(i).id);
    }
};

QTEST_GUILESS_MAIN(TestLightingConverter)
#include "tst_lighting_converter.moc"
