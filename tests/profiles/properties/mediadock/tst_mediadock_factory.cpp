// The media-dock factory: which models have the kind, what it makes, and
// the broken invariants that end the process.

#include "MediaDockTestSupport.h"
#include "common/DeathTest.h"
#include "devices/list/DevicesList.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/properties/mediadock/MediaDockPropertyActualizer.h"
#include "profiles/properties/mediadock/MediaDockPropertyResolver.h"

#include <QTest>

using namespace Profiles;
using namespace MediaDockTest;
using DeviceProtocol::DeviceLayout::ModuleId;
using DeviceManifest::FeatureId;

namespace {

DeviceManifest::Manifest withModules(const QList<ModuleId> &modules, const QString &model = QStringLiteral("Kestrel"))
{
    DeviceManifest::Manifest result = Fakes::manifest(model);
    DeviceManifest::FeatureConfig<FeatureId::DeviceLayout> layout;
    for (ModuleId module : modules)
        layout.modules.insert(module, {});
    result.setConfig<FeatureId::DeviceLayout>(layout);
    return result;
}

// The collection, the controllers' manager and a keyboard it knows.
struct Services
{
    Services()
    {
        const ProfilePtr profile = io->createProfile();
        pm->add(profile, true);
        pm->setDefault(profile->id());
        apcm = std::make_shared<ActualizedProfileControllersManager>(&devices, pm);
        apcm->onDeviceInitialized(keyboard.device);
    }

    ProfilePropertyFactoriesProviderPtr factories = provider();
    ProfileIoPtr io = std::make_shared<ProfileIo>(factories, nullptr, nullptr);
    std::shared_ptr<ProfilesManager> pm =
            std::make_shared<ProfilesManager>(factories, io, nullptr, std::make_shared<ProfileFakes::RecordingToasts>());
    DevicesList devices;
    FakeKeyboard keyboard;
    std::shared_ptr<ActualizedProfileControllersManager> apcm;
};

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
            {QStringLiteral("unsupportedProperty"),
             [] {
                 const MediaDockPropertyFactory factory(nullptr, nullptr, nullptr);
                 (void)factory.createProperty(withModules({ModuleId::Numpad}, QStringLiteral("Merlin")));
             }},
            {QStringLiteral("controllersManagerGone"),
             [] {
                 Services services;
                 const MediaDockPropertyFactory factory(services.pm, nullptr, nullptr);
                 (void)factory.createActualizer(services.keyboard.device);
             }},
            {QStringLiteral("profilesManagerGone"),
             [] {
                 Services services;
                 const MediaDockPropertyFactory factory(nullptr, services.apcm, nullptr);
                 (void)factory.createActualizer(services.keyboard.device);
             }},
    };
    return cases;
}

} // namespace

class TestMediaDockFactory : public QObject
{
    Q_OBJECT

private slots:
    void supportedModels()
    {
        const MediaDockPropertyFactory factory(nullptr, nullptr, nullptr);
        QCOMPARE(factory.propertyType(), std::type_index(typeid(MediaDockProperty)));
        QVERIFY(!factory.supportsProperty(Fakes::manifest()));
        QVERIFY(!factory.supportsProperty(withModules({})));
        QVERIFY(!factory.supportsProperty(withModules({ModuleId::Numpad, ModuleId::MediaWheelUtility})));
        QVERIFY(factory.supportsProperty(withModules({ModuleId::Media})));
        QVERIFY(factory.supportsProperty(withModules({ModuleId::Numpad, ModuleId::Media})));

        // A module of an attached protocol's manifest does not count.
        DeviceManifest::Manifest dongle = Fakes::manifest(QStringLiteral("Dongle"));
        DeviceManifest::FeatureConfig<FeatureId::Enumeration> enumeration;
        enumeration.attachedProtocols.insert(DeviceManifest::UsbId{0x1F6B, 0x0102}, withModules({ModuleId::Media}));
        dongle.setConfig<FeatureId::Enumeration>(enumeration);
        QVERIFY(!factory.supportsProperty(dongle));
    }

    void products()
    {
        Services services;
        const auto assets = std::make_shared<AssetsStorage::MediaDockAssetsStorage>(
                AssetsStorage::MediaDockAssetsStorage::storagePath(), nullptr);
        const MediaDockPropertyFactory factory(services.pm, services.apcm, assets);

        const auto first = factory.createProperty(dockManifest());
        const auto second = factory.createProperty(dockManifest());
        QVERIFY(dynamic_cast<MediaDockProperty *>(first.get()));
        QVERIFY(first.get() != second.get());
        QVERIFY(static_cast<MediaDockProperty *>(first.get())->subs().empty());
        QVERIFY(!first->parent());

        const auto resolver = factory.createResolver(services.keyboard.device);
        QVERIFY(dynamic_cast<MediaDockPropertyResolver *>(resolver.get()));
        const auto actualizer = factory.createActualizer(services.keyboard.device);
        QVERIFY(dynamic_cast<MediaDockPropertyActualizer *>(actualizer.get()));
        QVERIFY(!actualizer->parent());
    }

    void brokenInvariants_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("unsupported model") << QStringLiteral("unsupportedProperty")
                                           << QStringLiteral("Requested to create unsupported property for Merlin device.");
        QTest::newRow("controllers' manager gone") << QStringLiteral("controllersManagerGone")
                                                   << QStringLiteral("Actualized profile controllers manager is not available.");
        QTest::newRow("profiles manager gone") << QStringLiteral("profilesManagerGone")
                                               << QStringLiteral("Profiles manager is not available.");
    }

    void brokenInvariants()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QString output;
        QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestMediaDockFactory, deathCases)
#include "tst_mediadock_factory.moc"
