// Which models the numpad kind is for (the model's own layout listing the
// numpad module), what the factory makes, and that it makes no resolver.

#include "devices/abstraction/common/Fakes.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadPropertyFactory.h"

#include <QTest>

using namespace Profiles;
using DeviceProtocol::DeviceLayout::ModuleId;

Q_DECLARE_METATYPE(QList<ModuleId>)

namespace {

DeviceManifest::Manifest withModules(const std::optional<QList<ModuleId>> &modules, const QList<ModuleId> &attached = {})
{
    auto manifest = Fakes::manifest(QStringLiteral("Kestrel"));
    if (modules) {
        DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceLayout> layout;
        for (const ModuleId module : *modules)
            layout.modules.insert(module, {});
        manifest.setConfig<DeviceManifest::FeatureId::DeviceLayout>(layout);
    }
    if (!attached.isEmpty()) {
        DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::Enumeration> enumeration;
        enumeration.attachedProtocols.insert(DeviceManifest::UsbId{0x1F6B, 0x0A01}, withModules(attached));
        manifest.setConfig<DeviceManifest::FeatureId::Enumeration>(enumeration);
    }
    return manifest;
}

} // namespace

class TestNumpadFactory : public QObject
{
    Q_OBJECT

private slots:
    void support_data()
    {
        QTest::addColumn<bool>("hasLayout");
        QTest::addColumn<QList<ModuleId>>("modules");
        QTest::addColumn<QList<ModuleId>>("attached");
        QTest::addColumn<bool>("supported");
        QTest::newRow("no layout") << false << QList<ModuleId>{} << QList<ModuleId>{} << false;
        QTest::newRow("layout without modules") << true << QList<ModuleId>{} << QList<ModuleId>{} << false;
        QTest::newRow("numpad only") << true << QList<ModuleId>{ModuleId::Numpad} << QList<ModuleId>{} << true;
        QTest::newRow("media only") << true << QList<ModuleId>{ModuleId::Media} << QList<ModuleId>{} << false;
        QTest::newRow("both") << true << QList<ModuleId>{ModuleId::Media, ModuleId::Numpad} << QList<ModuleId>{} << true;
        QTest::newRow("numpad of an attached part only")
            << true << QList<ModuleId>{} << QList<ModuleId>{ModuleId::Numpad} << false;
    }

    void support()
    {
        QFETCH(bool, hasLayout);
        QFETCH(QList<ModuleId>, modules);
        QFETCH(QList<ModuleId>, attached);
        QFETCH(bool, supported);
        NumpadPropertyFactory factory(nullptr);
        const auto manifest = withModules(hasLayout ? std::optional(modules) : std::nullopt, attached);
        QCOMPARE(factory.supportsProperty(manifest), supported);
    }

    void products()
    {
        NumpadPropertyFactory factory(nullptr);
        QCOMPARE(factory.propertyType(), std::type_index(typeid(NumpadProperty)));
        const auto manifest = withModules(QList<ModuleId>{ModuleId::Numpad});
        const auto first = factory.createProperty(manifest);
        const auto second = factory.createProperty(manifest);
        QVERIFY(first && second && first != second);
        QVERIFY(dynamic_cast<NumpadProperty *>(first.get())->subs().empty());
        const auto device = DeviceController::create(std::make_shared<Fakes::FakeProtocol>(manifest));
        QVERIFY(!factory.createResolver(device));
    }
};

QTEST_GUILESS_MAIN(TestNumpadFactory)
#include "tst_numpad_factory.moc"
