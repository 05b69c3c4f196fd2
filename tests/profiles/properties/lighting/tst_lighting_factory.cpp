// The lightings factory: which models have the kind (also through an
// attached protocol), what it makes, and the broken invariants that end the
// process.

#include "LightingTestSupport.h"
#include "common/DeathTest.h"
#include "devices/abstraction/common/Fakes.h"

#include <QTest>

using namespace Profiles;
using namespace LightingTest;
using DeviceManifest::FeatureId;

namespace {

DeviceManifest::Manifest withoutLighting(const QString &model)
{
    DeviceManifest::Manifest result(DeviceManifest::UsbId{0x1F6B, 0x0202});
    DeviceManifest::FeatureConfig<FeatureId::DeviceInfo> info;
    info.modelName = model;
    result.setConfig<FeatureId::DeviceInfo>(info);
    // Shipped manifests always have one; the feature test needs it.
    result.setConfig<FeatureId::Enumeration>({});
    return result;
}

// A dongle-like model that has no lighting itself; `attached` is listed
// among its attached protocols.
DeviceManifest::Manifest attaching(const DeviceManifest::Manifest &attached)
{
    DeviceManifest::Manifest result = withoutLighting(QStringLiteral("Hub"));
    DeviceManifest::FeatureConfig<FeatureId::Enumeration> enumeration;
    enumeration.attachedProtocols.insert(DeviceManifest::UsbId{0x1F6B, 0x0303}, attached);
    result.setConfig<FeatureId::Enumeration>(enumeration);
    return result;
}

DeviceControllerPtr deviceOf(const DeviceManifest::Manifest &manifest)
{
    return DeviceController::create(std::make_shared<Fakes::FakeProtocol>(manifest));
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"propertyOfUnsupported",
         [] {
             LightingsPropertyFactory factory(nullptr);
             (void)factory.createProperty(withoutLighting(QStringLiteral("Plain")));
         }},
        {"resolverOfUnsupported",
         [] {
             LightingsPropertyFactory factory(nullptr);
             (void)factory.createResolver(deviceOf(withoutLighting(QStringLiteral("Plain"))));
         }},
        {"actualizerWithoutManager",
         [] {
             registerModels();
             Collection collection;
             collection.addProfile(true);
             const DeviceControllerPtr dev = deviceOf(manifest(QStringLiteral("Kestrel")));
             collection.connectDevice(dev);
             LightingsPropertyFactory factory(collection.apcm);
             collection.apcm.reset();
             (void)factory.createActualizer(dev);
         }},
    };
    return cases;
}

} // namespace

class TestLightingFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModels(); }

    void supports_data()
    {
        QTest::addColumn<DeviceManifest::Manifest>("model");
        QTest::addColumn<bool>("supported");
        QTest::newRow("own lighting") << manifest(QStringLiteral("Kestrel")) << true;
        QTest::newRow("no lighting") << withoutLighting(QStringLiteral("Plain")) << false;
        QTest::newRow("attached lighting") << attaching(manifest(QStringLiteral("Kestrel"))) << true;
        QTest::newRow("attached without lighting") << attaching(withoutLighting(QStringLiteral("Plain"))) << false;
    }
    void supports()
    {
        QFETCH(DeviceManifest::Manifest, model);
        QFETCH(bool, supported);
        const LightingsPropertyFactory factory(nullptr);
        QCOMPARE(factory.supportsProperty(model), supported);
    }

    void makesWhatItSays()
    {
        Collection collection;
        collection.addProfile(true);
        const auto factory = collection.factory();
        QCOMPARE(factory->propertyType(), std::type_index(typeid(LightingsProperty)));

        const auto first = factory->createProperty(manifest(QStringLiteral("Kestrel")));
        const auto second = factory->createProperty(manifest(QStringLiteral("Kestrel")));
        QVERIFY(dynamic_cast<LightingsProperty *>(first.get()));
        QVERIFY(first != second);
        QVERIFY(static_cast<LightingsProperty *>(first.get())->subs().empty());
        QVERIFY(!first->parent());

        const DeviceControllerPtr dev = deviceOf(manifest(QStringLiteral("Kestrel")));
        collection.connectDevice(dev);
        const auto resolver = factory->createResolver(dev);
        QVERIFY(resolver);
        QCOMPARE(resolver->propertyName(), QStringLiteral("LightingsProperty"));
        // No lighting feature on this fake: the actualizer is made and writes nothing.
        QVERIFY(factory->createActualizer(dev));
    }

    void brokenInvariantsEndTheProcess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("property") << "propertyOfUnsupported" << "Requested to create unsupported property for Plain device.";
        QTest::newRow("resolver") << "resolverOfUnsupported" << "Requested to create unsupported resolver for";
        QTest::newRow("manager gone") << "actualizerWithoutManager"
                                      << "Actualized profile controllers manager is not available.";
    }
    void brokenInvariantsEndTheProcess()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QString output;
        QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestLightingFactory, deathCases)
#include "tst_lighting_factory.moc"
