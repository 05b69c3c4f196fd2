// The DPI resolver as a table of mouse states against profiles, the import
// into a profile, a device without the mouse feature, and which manifests
// the factory takes.

#include "devices/abstraction/common/Fakes.h"
#include "profiles/common/SignalLog.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"
#include "profiles/properties/dpi/MouseDpiPropertyFactory.h"
#include "profiles/properties/dpi/MouseDpiPropertyResolver.h"

#include <QRegularExpression>
#include <QTest>

using namespace Profiles;
using MouseDpi::DpiConfig;
namespace Mouse = DeviceProtocol::Mouse;

Q_DECLARE_METATYPE(Mouse::DpiConfig)
Q_DECLARE_METATYPE(std::optional<DpiConfig>)

namespace {

constexpr Mouse::DpiFlag On = Mouse::DpiFlag::DpiEnabled;
constexpr Mouse::DpiFlags OnSelected = Mouse::DpiFlags(3);

DeviceManifest::Manifest mouseManifest(const QString &model = QStringLiteral("Falcon Arc"))
{
    auto manifest = Fakes::manifest(model, DeviceProtocol::DeviceInfo::DeviceType::Mouse);
    manifest.setConfig<DeviceManifest::FeatureId::Mouse>({});
    return manifest;
}

// The five default levels as the mouse reports them, the first selected.
Mouse::DpiConfig defaultOnMouse()
{
    return {{400, OnSelected}, {800, On}, {1200, On}, {2000, On}, {30000, On}};
}

struct Bench
{
    Bench(bool withMouse = true)
    {
        protocol = std::make_shared<Fakes::FakeProtocol>(mouseManifest());
        if (withMouse) {
            mouse = std::make_shared<Fakes::FakeMouse>(protocol);
            protocol->addFeature(mouse);
        }
        device = DeviceController::create(protocol);
        provider->registerFactory(factory);
        profile = std::make_shared<Profile>(provider);
    }

    std::shared_ptr<MouseDpiSubproperty> sub() { return profile->subproperty<MouseDpiProperty>(device); }

    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<Fakes::FakeMouse> mouse;
    DeviceControllerPtr device;
    std::shared_ptr<MouseDpiPropertyFactory> factory = std::make_shared<MouseDpiPropertyFactory>(nullptr);
    ProfilePropertyFactoriesProviderPtr provider = std::make_shared<ProfilePropertyFactoriesProvider>();
    ProfilePtr profile;
};

} // namespace

class TestDpiResolver : public QObject
{
    Q_OBJECT

private slots:
    void conflicts_data()
    {
        QTest::addColumn<Mouse::DpiConfig>("onMouse");
        // Empty: the profile has no DPI setting for the model yet.
        QTest::addColumn<std::optional<DpiConfig>>("inProfile");
        QTest::addColumn<bool>("conflict");

        const DpiConfig defaults = MouseDpiSubproperty::defaultDpiConfig();
        DpiConfig thirdSelected = defaults;
        thirdSelected[0].selected = false;
        thirdSelected[2].selected = true;
        DpiConfig secondOff = defaults;
        secondOff[1].enabled = false;
        DpiConfig fourLevels = defaults.mid(0, 4);
        DpiConfig otherValue = defaults;
        otherValue[3].value = 2050;

        QTest::newRow("no setting yet, mouse at the defaults") << defaultOnMouse() << std::optional<DpiConfig>() << false;
        QTest::newRow("no setting yet, mouse elsewhere")
            << Mouse::DpiConfig{{1600, OnSelected}} << std::optional<DpiConfig>() << true;
        QTest::newRow("equal") << defaultOnMouse() << std::optional(defaults) << false;
        QTest::newRow("only the selected level differs") << defaultOnMouse() << std::optional(thirdSelected) << true;
        QTest::newRow("one level off in the profile") << defaultOnMouse() << std::optional(secondOff) << true;
        QTest::newRow("four levels against five") << defaultOnMouse() << std::optional(fourLevels) << true;
        QTest::newRow("one value differs") << defaultOnMouse() << std::optional(otherValue) << true;
        Mouse::DpiConfig extraBits = defaultOnMouse();
        extraBits[4].flags |= Mouse::DpiFlags::fromInt(8);
        QTest::newRow("unknown device bits do not count") << extraBits << std::optional(defaults) << false;
        QTest::newRow("mouse without levels") << Mouse::DpiConfig{} << std::optional(defaults) << true;
    }

    void conflicts()
    {
        QFETCH(Mouse::DpiConfig, onMouse);
        QFETCH(std::optional<DpiConfig>, inProfile);
        QFETCH(bool, conflict);
        Bench bench;
        bench.mouse->setDpiConfig(onMouse);
        if (inProfile)
            bench.sub()->setDpiConfig(*inProfile);
        MouseDpiPropertyResolver resolver(bench.device);
        QCOMPARE(resolver.hasConflict(*bench.profile), conflict);
        // Asking created the model's setting with the defaults.
        QVERIFY(bench.profile->findProperty(typeid(MouseDpiProperty)));
        if (!inProfile)
            QCOMPARE(bench.sub()->dpiConfig(), MouseDpiSubproperty::defaultDpiConfig());

        ProfileTest::SignalLog log(bench.sub().get());
        resolver.importFromDevice(*bench.profile);
        if (conflict)
            PROFILE_VERIFY_OPERATION(log, "dpiConfigChanged");
        else
            PROFILE_VERIFY_SILENT(log);
        QCOMPARE(bench.sub()->dpiConfig(), MouseDpi::fromDeviceDpiConfig(onMouse));
        QVERIFY(!resolver.hasConflict(*bench.profile));
        // The resolver only reads the mouse.
        QCOMPARE(bench.mouse->dpiConfig(), onMouse);
    }

    void importTakesTheDeviceFlags()
    {
        Bench bench;
        bench.mouse->setDpiConfig({{400, {}}, {800, OnSelected}, {1600, Mouse::DpiFlag::DpiSelected}});
        MouseDpiPropertyResolver resolver(bench.device);
        resolver.importFromDevice(*bench.profile);
        QCOMPARE(bench.sub()->dpiConfig(), (DpiConfig{{400, false, false}, {800, true, true}, {1600, false, true}}));
    }

    void deviceWithoutTheFeatureIsSkipped()
    {
        Bench bench(false);
        bench.sub()->setLevelValue(0, 600);
        const DpiConfig before = bench.sub()->dpiConfig();
        MouseDpiPropertyResolver resolver(bench.device);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has no mouse feature, DPI levels not compared"));
        QVERIFY(!resolver.hasConflict(*bench.profile));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has no mouse feature, DPI levels not imported"));
        resolver.importFromDevice(*bench.profile);
        QCOMPARE(bench.sub()->dpiConfig(), before);
    }

    void nameWithoutDevice()
    {
        auto bench = std::make_unique<Bench>();
        auto resolver = bench->factory->createResolver(bench->device);
        QVERIFY(resolver);
        bench.reset();
        QCOMPARE(resolver->propertyName(), QStringLiteral("MouseDpiProperty"));
    }

    void factorySupport()
    {
        MouseDpiPropertyFactory factory(nullptr);
        QCOMPARE(factory.propertyType(), std::type_index(typeid(MouseDpiProperty)));
        QVERIFY(factory.supportsProperty(mouseManifest()));
        // A mouse behind its dongle: the feature of an attached protocol counts.
        auto dongle = Fakes::manifest(QStringLiteral("Dongle"), DeviceProtocol::DeviceInfo::DeviceType::Dongle);
        DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::Enumeration> enumeration;
        dongle.setConfig<DeviceManifest::FeatureId::Enumeration>(enumeration);
        QVERIFY(!factory.supportsProperty(dongle));
        enumeration.attachedProtocols.insert(DeviceManifest::UsbId{0x1F6B, 0x2001}, mouseManifest());
        dongle.setConfig<DeviceManifest::FeatureId::Enumeration>(enumeration);
        QVERIFY(factory.supportsProperty(dongle));

        const auto first = factory.createProperty(mouseManifest());
        const auto second = factory.createProperty(mouseManifest());
        QVERIFY(first && second && first != second);
        QVERIFY(dynamic_cast<MouseDpiProperty *>(first.get()));
        QVERIFY(static_cast<MouseDpiProperty *>(first.get())->subs().empty());
    }
};

QTEST_GUILESS_MAIN(TestDpiResolver)
#include "tst_dpi_resolver.moc"
