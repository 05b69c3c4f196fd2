#include "MacrosFixtures.h"

#include "common/DeathTest.h"
#include "devices/abstraction/common/Fakes.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosPropertyFactory.h"

using namespace MacrosTest;
using namespace Profiles;

namespace {

// A dongle-like model: no macros of its own, maybe an attached model with them.
DeviceManifest::Manifest withAttached(bool attachedHasMacros)
{
    DeviceManifest::Manifest result = manifest(u"Receiver"_qs, std::nullopt);
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::Enumeration> enumeration;
    enumeration.attachedProtocols.insert(DeviceManifest::UsbId{0x1F6B, 0x0005},
                                         manifest(u"Mouse"_qs, attachedHasMacros ? std::optional{std::pair{8, 64}} : std::nullopt));
    result.setConfig<DeviceManifest::FeatureId::Enumeration>(enumeration);
    return result;
}

DeviceControllerPtr device(const DeviceManifest::Manifest &manifest)
{
    static QList<std::shared_ptr<Fakes::FakeProtocol>> keep;
    keep << std::make_shared<Fakes::FakeProtocol>(manifest);
    return DeviceController::create(keep.last());
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {u"unsupported property"_qs, [] { (void)MacrosPropertyFactory(nullptr).createProperty(withAttached(false)); }},
        {u"manager gone"_qs, [] {
             registerModels();
             (void)MacrosPropertyFactory(nullptr).createActualizer(device(manifest(u"Kestrel"_qs, std::pair{16, 128})));
         }},
    };
    return cases;
}

} // namespace

Q_DECLARE_METATYPE(DeviceManifest::Manifest)

class TestMacrosFactory : public QObject
{
    Q_OBJECT

private slots:
    void support_data()
    {
        QTest::addColumn<DeviceManifest::Manifest>("manifest");
        QTest::addColumn<bool>("supported");
        QTest::newRow("own section") << manifest(u"Kestrel"_qs, std::pair{16, 128}) << true;
        QTest::newRow("attached model's section") << withAttached(true) << true;
        QTest::newRow("none") << withAttached(false) << false;
    }

    void support()
    {
        QFETCH(DeviceManifest::Manifest, manifest);
        const MacrosPropertyFactory factory(nullptr);
        QTEST(factory.supportsProperty(manifest), "supported");
        QCOMPARE(factory.propertyType(), std::type_index(typeid(MacrosProperty)));
    }

    void productsAreNewAndEmpty()
    {
        const MacrosPropertyFactory factory(nullptr);
        const auto manifest = MacrosTest::manifest(u"Kestrel"_qs, std::pair{16, 128});
        const auto first = factory.createProperty(manifest);
        const auto second = factory.createProperty(manifest);
        QVERIFY(dynamic_cast<MacrosProperty *>(first.get()));
        QVERIFY(first != second);
        QVERIFY(static_cast<MacrosProperty *>(first.get())->subs().empty());
        QVERIFY(!first->parent());
        const auto resolver = factory.createResolver(device(manifest));
        QVERIFY(resolver);
        QCOMPARE(resolver->propertyName(), u"MacrosProperty"_qs);
    }

    void brokenCallsEndTheProcess()
    {
        QVERIFY(DeathTest::dies(u"unsupported property"_qs, u"Requested to create unsupported property for Receiver device."_qs));
        QVERIFY(DeathTest::dies(u"manager gone"_qs, u"Actualized profile controllers manager is not available."_qs));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestMacrosFactory, deathCases)
#include "tst_macros_factory.moc"
