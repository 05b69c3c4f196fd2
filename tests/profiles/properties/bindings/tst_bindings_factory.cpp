#include "BindingsBench.h"

#include "common/DeathTest.h"
#include "devices/list/DevicesList.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/properties/bindings/KeyBindingsPropertyActualizer.h"
#include "profiles/properties/bindings/KeyBindingsPropertyResolver.h"

#include <QTest>

using namespace BindingsTest;
using Profiles::ActualizedProfileControllersManager;
using Profiles::KeyBindingsProperty;
using Profiles::KeyBindingsPropertyFactory;

namespace {

// A dongle without key bindings of its own, with an attached keyboard that has them.
DeviceManifest::Manifest dongle(bool attachedHasBindings)
{
    Model own;
    own.name = QStringLiteral("Falcon Dongle");
    own.keyBinding = false;
    DeviceManifest::Manifest made = manifest(own);
    Model attachedModel;
    attachedModel.keyBinding = attachedHasBindings;
    DeviceManifest::FeatureConfig<FeatureId::Enumeration> enumeration;
    enumeration.attachedProtocols.insert(DeviceManifest::UsbId{0x1F6B, 0x0202}, manifest(attachedModel));
    made.setConfig<FeatureId::Enumeration>(enumeration);
    return made;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"unsupportedProperty",
         [] {
             Model model;
             model.keyBinding = false;
             (void)KeyBindingsPropertyFactory(nullptr).createProperty(manifest(model));
         }},
        {"managerGone",
         [] {
             registerModels();
             Collection collection;
             Device device(manifest(Model{}));
             DevicesList list;
             auto manager = std::make_shared<ActualizedProfileControllersManager>(&list, collection.manager);
             manager->onDeviceInitialized(device.controller);
             const KeyBindingsPropertyFactory factory(manager);
             manager.reset();
             (void)factory.createActualizer(device.controller);
         }},
    };
    return cases;
}

} // namespace

Q_DECLARE_METATYPE(DeviceManifest::Manifest)

class TestBindingsFactory : public QObject
{
    Q_OBJECT

private slots:
    void init() { registerModels(); }

    void supportsProperty_data()
    {
        QTest::addColumn<DeviceManifest::Manifest>("manifest");
        QTest::addColumn<bool>("supported");
        Model without;
        without.keyBinding = false;
        QTest::newRow("own section") << manifest(Model{}) << true;
        QTest::newRow("no section") << manifest(without) << false;
        QTest::newRow("only an attached model's section") << dongle(true) << true;
        QTest::newRow("attached model without section") << dongle(false) << false;
    }

    void supportsProperty()
    {
        QFETCH(DeviceManifest::Manifest, manifest);
        QFETCH(bool, supported);
        const KeyBindingsPropertyFactory factory(nullptr);
        QCOMPARE(factory.supportsProperty(manifest), supported);
        QCOMPARE(factory.propertyType(), std::type_index(typeid(KeyBindingsProperty)));
    }

    void makesItsKind()
    {
        Collection collection;
        Device device(manifest(Model{}));
        DevicesList list;
        const auto manager = std::make_shared<ActualizedProfileControllersManager>(&list, collection.manager);
        manager->onDeviceInitialized(device.controller);
        const KeyBindingsPropertyFactory factory(manager);

        const auto first = factory.createProperty(manifest(Model{}));
        const auto second = factory.createProperty(manifest(Model{}));
        QVERIFY(dynamic_cast<KeyBindingsProperty *>(first.get()));
        QVERIFY(first != second);
        QVERIFY(static_cast<KeyBindingsProperty *>(first.get())->subs().empty());
        QVERIFY(!first->parent());

        const auto actualizer = factory.createActualizer(device.controller);
        QVERIFY(dynamic_cast<Profiles::KeyBindingsPropertyActualizer *>(actualizer.get()));
        QCOMPARE(device.bindings->take(), (QStringList{"enabled", "bindings"}));

        const auto resolver = factory.createResolver(device.controller);
        QVERIFY(dynamic_cast<Profiles::KeyBindingsPropertyResolver *>(resolver.get()));
    }

    void brokenCallsEndTheProcess()
    {
        QVERIFY(DeathTest::dies(QStringLiteral("unsupportedProperty"),
                                QStringLiteral("Requested to create unsupported property for Kestrel device.")));
        QVERIFY(DeathTest::dies(QStringLiteral("managerGone"),
                                QStringLiteral("Actualized profile controllers manager is not available.")));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestBindingsFactory, deathCases)
#include "tst_bindings_factory.moc"
