// The lightings resolver over a table of device states against profiles:
// exactly the differences that count make a conflict, each with its log
// line; taking the device's state into the profile leaves none behind.

#include "LightingTestSupport.h"
#include "common/LogCapture.h"
#include "devices/abstraction/common/Fakes.h"
#include "profiles/properties/lighting/LightingsConverter.h"
#include "profiles/properties/lighting/LightingsPropertyResolver.h"

#include <QTest>

#include <functional>

using namespace Profiles;
using namespace LightingTest;
using Lightings::ColorMode;
using Lightings::Direction;

namespace {

using ProfileEdit = std::function<void(LightingsSubproperty &)>;
using DeviceEdit = std::function<void(RecordingLightings &)>;

const QString ResolverLog = QStringLiteral("profile.prop_resolver.lightings");

Lightings::LightingData lighting(Effect effect, Direction direction, const Lightings::ColorData &color, int speed = 50,
                                 int brightness = 100)
{
    Lightings::LightingData data;
    data.effect = effect;
    data.direction = direction;
    data.colorData = color;
    data.colorMode = Lightings::colorModeOf(color);
    data.speed = speed;
    data.brightness = brightness;
    return data;
}

Lightings::Layer layer(const QString &id, Effect effect, const QList<DeviceKey::Id> &keys, const QString &name = {},
                       bool custom = false)
{
    Lightings::Layer result;
    result.id = QUuid::fromString(id);
    result.name = name;
    result.hasCustomName = custom;
    result.assignments = keys;
    result.lightingData = lighting(effect, Direction::Unknown, QColor(Qt::red));
    return result;
}

const QString IdA = QStringLiteral("{00000000-0000-0000-0000-00000000000a}");
const QString IdB = QStringLiteral("{00000000-0000-0000-0000-00000000000b}");
const QString IdC = QStringLiteral("{00000000-0000-0000-0000-00000000000c}");
const QList<DeviceKey::Id> AB{DeviceKey::Id::Key_A, DeviceKey::Id::Key_B};
const QList<DeviceKey::Id> BA{DeviceKey::Id::Key_B, DeviceKey::Id::Key_A};

ProfileEdit general(const Lightings::LightingData &data)
{
    return [data](LightingsSubproperty &sub) { sub.generalLighting()->setLightingData(data); };
}
DeviceEdit deviceGeneral(const Lightings::LightingData &data)
{
    return [data](RecordingLightings &device) { device.general = LightingsConverter::toDeviceLayer(data); };
}
ProfileEdit layers(const QList<Lightings::Layer> &list)
{
    return [list](LightingsSubproperty &sub) { sub.customLighting()->setLayers(list); };
}
DeviceEdit deviceLayers(const QList<Lightings::Layer> &list)
{
    return [list](RecordingLightings &device) { device.custom = LightingsConverter::toDeviceLayers(list); };
}
DeviceEdit both(const DeviceEdit &a, const DeviceEdit &b)
{
    return [a, b](RecordingLightings &device) {
        a(device);
        b(device);
    };
}
DeviceEdit deviceMode(Device::LightingMode mode)
{
    return [mode](RecordingLightings &device) { device.mode = mode; };
}
const ProfileEdit sameProfile = [](LightingsSubproperty &) {};
const DeviceEdit sameDevice = [](RecordingLightings &) {};

QStringList infoLines(const LogCapture &log)
{
    return log.messages(QtInfoMsg);
}

struct Fixture
{
    Fixture()
    {
        profile = collection.addProfile(true);
        protocol = std::make_shared<Fakes::FakeProtocol>(manifest(QStringLiteral("Kestrel")));
        lightings = std::make_shared<RecordingLightings>(protocol);
        protocol->addFeature(lightings);
        dev = DeviceController::create(protocol);
        // The device starts as the profile's defaults.
        const auto sub = collection.lighting(profile, dev);
        lightings->mode = Device::LightingMode::General;
        lightings->general = LightingsConverter::toDeviceLayer(sub->generalLighting()->lightingData());
        resolver = collection.factory()->createResolver(dev);
    }
    Collection collection;
    ProfilePtr profile;
    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<RecordingLightings> lightings;
    DeviceControllerPtr dev;
    std::unique_ptr<IProfilePropertyResolver> resolver;
};

} // namespace

Q_DECLARE_METATYPE(ProfileEdit)
Q_DECLARE_METATYPE(DeviceEdit)

class TestLightingResolver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModels(); }

    void differences_data()
    {
        QTest::addColumn<ProfileEdit>("profile");
        QTest::addColumn<DeviceEdit>("device");
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<QString>("line");

        const auto disabled = [](LightingsSubproperty &sub) { sub.setEnabled(false); };
        const auto off = deviceMode(Device::LightingMode::Off);
        const QColor red(255, 0, 0);

        QTest::newRow("equal") << sameProfile << sameDevice << false << QString();
        QTest::newRow("off against disabled") << ProfileEdit(disabled) << off << false << QString();
        QTest::newRow("off against disabled, other general lighting")
            << ProfileEdit(disabled) << both(off, deviceGeneral(lighting(Effect::Breathing, Direction::Unknown, red)))
            << true << "Effect mismatch.";
        QTest::newRow("off against disabled, other layers")
            << ProfileEdit(disabled) << both(off, deviceLayers({layer(IdA, Effect::Static, AB)})) << true << QString();
        QTest::newRow("off against enabled") << sameProfile << off << true << "Enabled mismatch.";
        QTest::newRow("on against disabled") << ProfileEdit(disabled) << sameDevice << true << "Enabled mismatch.";
        QTest::newRow("dynamic against general")
            << sameProfile << deviceMode(Device::LightingMode::DynamicLighting) << true << "Mode mismatch.";
        QTest::newRow("custom against custom")
            << ProfileEdit([](LightingsSubproperty &sub) { sub.setMode(Lightings::LightingMode::Custom); })
            << deviceMode(Device::LightingMode::Custom) << false << QString();

        // What each effect ignores.
        QTest::newRow("static: speed and direction ignored")
            << general(lighting(Effect::Static, Direction::Unknown, red, 0))
            << deviceGeneral(lighting(Effect::Static, Direction::Up, red, 90)) << false << QString();
        QTest::newRow("breathing: direction ignored")
            << general(lighting(Effect::Breathing, Direction::Unknown, red))
            << deviceGeneral(lighting(Effect::Breathing, Direction::Left, red)) << false << QString();
        QTest::newRow("breathing: speed counts")
            << general(lighting(Effect::Breathing, Direction::Unknown, red, 50))
            << deviceGeneral(lighting(Effect::Breathing, Direction::Unknown, red, 51)) << true << "Speed mismatch.";
        QTest::newRow("wave: direction counts")
            << general(lighting(Effect::ColorWave, Direction::Left, red))
            << deviceGeneral(lighting(Effect::ColorWave, Direction::Right, red)) << true << "Direction mismatch.";
        QTest::newRow("static: brightness counts")
            << general(lighting(Effect::Static, Direction::Unknown, red, 0, 100))
            << deviceGeneral(lighting(Effect::Static, Direction::Unknown, red, 0, 99)) << true << "Brightness mismatch.";
        // A wave stored without a direction is what the device was sent:
        // the effect's default.
        QTest::newRow("wave stored without direction")
            << general(lighting(Effect::ColorWave, Direction::Unknown, red))
            << deviceGeneral(lighting(Effect::ColorWave, Direction::Right, red)) << false << QString();

        // Colours.
        const auto gradient = [](double t, const QColor &color) {
            return Lightings::ColorData(Lightings::Gradient{{Qt::black, 0.0}, {color, t}});
        };
        QTest::newRow("gradient positions 0.01 apart")
            << general(lighting(Effect::Tornado, Direction::Clockwise, gradient(0.5, red)))
            << deviceGeneral(lighting(Effect::Tornado, Direction::Clockwise, gradient(0.51, red))) << false << QString();
        QTest::newRow("gradient positions 0.02 apart")
            << general(lighting(Effect::Tornado, Direction::Clockwise, gradient(0.5, red)))
            << deviceGeneral(lighting(Effect::Tornado, Direction::Clockwise, gradient(0.52, red))) << true
            << "ColorData mismatch.";
        QTest::newRow("gradient colour one step off")
            << general(lighting(Effect::Tornado, Direction::Clockwise, gradient(0.5, red)))
            << deviceGeneral(lighting(Effect::Tornado, Direction::Clockwise, gradient(0.5, QColor(254, 0, 0)))) << true
            << "ColorData mismatch.";
        QTest::newRow("dual against gradient")
            << general(lighting(Effect::Breathing, Direction::Unknown, Lightings::DualColor{red, Qt::white}))
            << deviceGeneral(lighting(Effect::Breathing, Direction::Unknown, gradient(0.5, red))) << true
            << "ColorMode mismatch.";

        // Custom layers.
        const QList<Lightings::Layer> two{layer(IdA, Effect::Static, AB), layer(IdB, Effect::Breathing, {})};
        QTest::newRow("same layers") << layers(two) << deviceLayers(two) << false << QString();
        QTest::newRow("layers in another order")
            << layers(two) << deviceLayers({two.at(1), two.at(0)}) << true << "Assignments mismatch.";
        QTest::newRow("layers with other ids")
            << layers(two)
            << deviceLayers({layer(IdC, Effect::Static, AB), layer(IdA, Effect::Breathing, {})}) << false << QString();
        QTest::newRow("automatic names differ")
            << layers({layer(IdA, Effect::Static, AB, QStringLiteral("Static"))})
            << deviceLayers({layer(IdA, Effect::Static, AB, QStringLiteral("Static 2"))}) << false << QString();
        QTest::newRow("custom names differ")
            << layers({layer(IdA, Effect::Static, AB, QStringLiteral("Fire"), true)})
            << deviceLayers({layer(IdA, Effect::Static, AB, QStringLiteral("fire"), true)}) << true
            << "Name mismatch.";
        QTest::newRow("custom against automatic name")
            << layers({layer(IdA, Effect::Static, AB, QStringLiteral("Fire"), true)})
            << deviceLayers({layer(IdA, Effect::Static, AB)}) << true << "HasCustomName mismatch.";
        QTest::newRow("keys in another order") << layers({layer(IdA, Effect::Static, AB)})
                                               << deviceLayers({layer(IdA, Effect::Static, BA)}) << false << QString();
        QTest::newRow("other keys")
            << layers({layer(IdA, Effect::Static, AB)})
            << deviceLayers({layer(IdA, Effect::Static, {DeviceKey::Id::Key_A})}) << true << "Assignments mismatch.";
        QTest::newRow("two layers against three")
            << layers(two) << deviceLayers(two + QList{layer(IdC, Effect::Reactive, AB)}) << true << QString();
    }
    void differences()
    {
        QFETCH(ProfileEdit, profile);
        QFETCH(DeviceEdit, device);
        QFETCH(bool, conflict);
        QFETCH(QString, line);

        Fixture fixture;
        profile(*fixture.collection.lighting(fixture.profile, fixture.dev));
        device(*fixture.lightings);

        {
            LogCapture log({ResolverLog});
            QCOMPARE(fixture.resolver->hasConflict(*fixture.profile), conflict);
            const QStringList lines = infoLines(log);
            if (line.isEmpty()) {
                QCOMPARE(lines, QStringList{});
            } else {
                QCOMPARE(lines.size(), 1);
                QVERIFY2(lines.at(0).startsWith(line), qPrintable(lines.at(0)));
            }
        }

        // Taking the device's state in leaves nothing to resolve.
        fixture.resolver->importFromDevice(*fixture.profile);
        QVERIFY(!fixture.resolver->hasConflict(*fixture.profile));
    }

    void comparingCreatesNothing()
    {
        Fixture fixture;
        const ProfilePtr other = fixture.collection.addProfile(false);
        fixture.lightings->mode = Device::LightingMode::Custom;
        QVERIFY(fixture.resolver->hasConflict(*other));
        QVERIFY(!other->findProperty(typeid(LightingsProperty)));
    }

    void importFromSwitchedOffDevice()
    {
        Fixture fixture;
        const auto sub = fixture.collection.lighting(fixture.profile, fixture.dev);
        sub->setMode(Lightings::LightingMode::Custom);
        const QList<Lightings::Layer> deviceList{layer(IdA, Effect::Reactive, AB, QStringLiteral("Keys"), true)};
        fixture.lightings->mode = Device::LightingMode::Off;
        deviceGeneral(lighting(Effect::Matrix, Direction::Left, Lightings::DualColor{Qt::green, Qt::black}, 30, 70))(
            *fixture.lightings);
        deviceLayers(deviceList)(*fixture.lightings);

        fixture.resolver->importFromDevice(*fixture.profile);
        QCOMPARE(sub->mode(), Lightings::LightingMode::Custom);
        QVERIFY(!sub->isEnabled());
        QCOMPARE(sub->generalLighting()->lightingData(),
                 lighting(Effect::Matrix, Direction::Left, Lightings::DualColor{Qt::green, Qt::black}, 30, 70));
        QCOMPARE(sub->customLighting()->layers(), deviceList);
    }

    // The device's answer, not ours: a general layer without an effect is a
    // difference and is not taken in.
    void deviceGeneralLayerWithoutEffect()
    {
        Fixture fixture;
        const auto before = fixture.collection.lighting(fixture.profile, fixture.dev)->generalLighting()->lightingData();
        fixture.lightings->general = Device::LightingLayer{};
        LogCapture log({ResolverLog});
        QVERIFY(fixture.resolver->hasConflict(*fixture.profile));
        fixture.resolver->importFromDevice(*fixture.profile);
        QCOMPARE(fixture.collection.lighting(fixture.profile, fixture.dev)->generalLighting()->lightingData(), before);
        QCOMPARE(log.messages(QtWarningMsg).size(), 2);
    }

    // The manifest lists lighting the firmware did not attach.
    void deviceWithoutTheFeatureIsSkipped()
    {
        Collection collection;
        const ProfilePtr profile = collection.addProfile(true);
        const auto protocol = std::make_shared<Fakes::FakeProtocol>(manifest(QStringLiteral("Kestrel")));
        const DeviceControllerPtr dev = DeviceController::create(protocol);
        const auto resolver = collection.factory()->createResolver(dev);
        QCOMPARE(resolver->propertyName(), QStringLiteral("LightingsProperty"));

        LogCapture log({ResolverLog});
        QVERIFY(!resolver->hasConflict(*profile));
        resolver->importFromDevice(*profile);
        QCOMPARE(log.messages(QtWarningMsg).size(), 2);
        QVERIFY(!profile->findProperty(typeid(LightingsProperty)));
    }
};

QTEST_GUILESS_MAIN(TestLightingResolver)
#include "tst_lighting_resolver.moc"
