// The device factory: which adapters each shipped model gets and in which
// order, the status after their initialisation, and the repeated calls of a
// device that was busy first.

#include "TandemFixtures.h"
#include "TandemStubs.h"
#include "common/DeathTest.h"
#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "devices/abstraction/IDeviceInfo.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "devices/tandem/TandemHidProtocol.h"

#include <QCoreApplication>
#include <QTest>

using Status = DeviceProtocol::IProtocol::Status;
using Adapter = TandemDeviceFactory::Adapter;
using DeviceManifest::FeatureId;
using namespace TandemFixtures;
using TestSupport::waitUntil;

namespace {

struct AdapterKind
{
    Adapter adapter;
    FeatureId id;
    const char *name;
};

constexpr AdapterKind AdapterKinds[] = {
    {Adapter::FwUpdate, FeatureId::FwUpdate, "FwUpdate"},
    {Adapter::Hub, FeatureId::Hub, "Hub"},
    {Adapter::FactoryReset, FeatureId::FactoryReset, "FactoryReset"},
    {Adapter::DeviceLayout, FeatureId::DeviceLayout, "DeviceLayout"},
    {Adapter::Macros, FeatureId::Macros, "Macros"},
    {Adapter::KeyBinding, FeatureId::KeyBinding, "Bindings"},
    {Adapter::PollingRate, FeatureId::PollingRate, "PollingRate"},
    {Adapter::Keyboard, FeatureId::Keyboard, "Keyboard"},
    {Adapter::MediaDockModule, FeatureId::MediaDock, "MediaDockModule"},
    {Adapter::NumpadModule, FeatureId::Numpad, "NumpadModule"},
    {Adapter::Lightings, FeatureId::OnDeviceLightings, "Lightings"},
    {Adapter::Mouse, FeatureId::Mouse, "Mouse"},
    {Adapter::Battery, FeatureId::Battery, "Battery"},
};

// A factory with a stub for every adapter; `behaviour` picks what a named
// adapter's init does, the held ones are kept in `made`.
struct StubbedFactory
{
    explicit StubbedFactory(std::shared_ptr<DeviceManifest::ManifestStorage> storage = nullptr)
        : manifests(storage ? std::move(storage) : std::make_shared<DeviceManifest::ManifestStorage>(QString()))
        , factory(std::make_shared<TandemDeviceFactory>(manifests))
    {
        for (const AdapterKind &kind : AdapterKinds) {
            factory->setAdapterMaker(kind.adapter, [this, kind](const std::shared_ptr<ITandemProtocol> &protocol) {
                const QString name = QString::fromLatin1(kind.name);
                auto feature = std::make_shared<StubFeature>(protocol, kind.id, name,
                                                             behaviour.value(name, StubInit::Succeed), journal);
                made.insert(name, feature);
                return feature;
            });
        }
    }

    std::shared_ptr<DeviceManifest::ManifestStorage> manifests;
    std::shared_ptr<TandemDeviceFactory> factory;
    QHash<QString, StubInit> behaviour;
    QHash<QString, std::shared_ptr<StubFeature>> made;
    std::shared_ptr<QStringList> journal = std::make_shared<QStringList>();
};

bool settle(QFuture<std::true_type> future)
{
    return waitUntil([&] { return future.isFinished(); });
}

DeviceManifest::Manifest withSections(DeviceManifest::Manifest manifest, const QList<FeatureId> &ids)
{
    for (FeatureId id : ids) {
        switch (id) {
        case FeatureId::FwUpdate: manifest.setConfig<FeatureId::FwUpdate>({}); break;
        case FeatureId::Hub: manifest.setConfig<FeatureId::Hub>({}); break;
        case FeatureId::FactoryReset: manifest.setConfig<FeatureId::FactoryReset>({}); break;
        case FeatureId::OnDeviceLightings: manifest.setConfig<FeatureId::OnDeviceLightings>({}); break;
        case FeatureId::Battery: manifest.setConfig<FeatureId::Battery>({}); break;
        default: qFatal("no section builder for this id");
        }
    }
    return manifest;
}

DeviceManifest::Manifest withModules(DeviceManifest::Manifest manifest,
                                     const QList<DeviceProtocol::DeviceLayout::ModuleId> &modules)
{
    DeviceManifest::FeatureConfig<FeatureId::DeviceLayout> layout;
    for (auto module : modules)
        layout.modules.insert(module, {});
    manifest.setConfig<FeatureId::DeviceLayout>(layout);
    return manifest;
}

std::shared_ptr<StubTandemProtocol> stubProtocol(const DeviceManifest::Manifest &manifest, Status status)
{
    auto protocol = std::make_shared<StubTandemProtocol>(manifest);
    protocol->setStatus(status);
    return protocol;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"withoutDeviceInfo",
         [] {
             StubbedFactory stubs;
             auto protocol = std::make_shared<StubTandemProtocol>(DeviceManifest::Manifest({0x1F6B, 0x1}));
             (void)stubs.factory->attachFeatures(protocol);
         }},
        {"featureTwice",
         [] {
             StubbedFactory stubs;
             stubs.behaviour.insert(QStringLiteral("FactoryReset"), StubInit::Hold); // still ready at the second call
             auto protocol = stubProtocol(withSections(manifest(), {FeatureId::FactoryReset}),
                                          Status::ReadyToAttachFeatures);
             (void)stubs.factory->attachFeatures(protocol);
             (void)stubs.factory->attachFeatures(protocol);
         }},
    };
    return cases;
}

} // namespace

class TandemDeviceFactoryTest : public QObject
{
    Q_OBJECT

private slots:
    void shippedModels_data();
    void shippedModels();
    void deviceInfoOnce();
    void statusDecidesTheSet_data();
    void statusDecidesTheSet();
    void failures_data();
    void failures();
    void busyThenReady();
    void earlierCallDoesNotMarkReady();
    void statusChangedWhileRunning();
    void protocolGoneWhileRunning_data();
    void protocolGoneWhileRunning();
    void brokenInvariants_data();
    void brokenInvariants();
};

void TandemDeviceFactoryTest::shippedModels_data()
{
    QTest::addColumn<quint16>("productId");
    QTest::addColumn<QString>("device");
    QTest::addColumn<quint32>("firmware"); // 0: the emulated model's own
    QTest::addColumn<Status>("status");
    QTest::addColumn<QStringList>("steps");

    const QStringList fwOnly{"FwUpdate"};
    QTest::newRow("Kestrel") << quint16(0x0210) << "keyboard" << 0x01100000u << Status::Ok
                             << QStringList{"FwUpdate", "FactoryReset", "DeviceLayout", "Macros", "Bindings",
                                            "PollingRate", "Keyboard", "MediaDockModule", "NumpadModule", "Lightings"};
    QTest::newRow("Kestrel, firmware too old") << quint16(0x0210) << "keyboard" << 0u << Status::FwVersionTooOld
                                               << fwOnly;
    QTest::newRow("Merlin") << quint16(0x0211) << "keyboard" << 0x01100000u << Status::Ok
                            << QStringList{"FwUpdate", "FactoryReset", "DeviceLayout", "Macros", "Bindings",
                                           "PollingRate", "Keyboard", "Lightings"};
    QTest::newRow("Falcon Arc") << quint16(0x0005) << "mouse" << 0u << Status::Ok
                                << QStringList{"FwUpdate", "FactoryReset", "DeviceLayout", "Macros", "Bindings",
                                               "PollingRate", "Lightings", "Mouse", "Battery"};
    QTest::newRow("Falcon Even") << quint16(0x0216) << "mouse" << 0u << Status::Ok
                                 << QStringList{"FwUpdate", "FactoryReset", "DeviceLayout", "Macros", "Bindings",
                                                "PollingRate", "Lightings", "Mouse"};
    QTest::newRow("Falcon Dongle") << quint16(0x0007) << "hub" << 0u << Status::Ok
                                   << QStringList{"FwUpdate", "Hub", "FactoryReset"};
    QTest::newRow("Eyrie Hub") << quint16(0x0220) << "hub" << 0u << Status::Ok
                               << QStringList{"FwUpdate", "Hub", "FactoryReset"};
}

void TandemDeviceFactoryTest::shippedModels()
{
    QFETCH(quint16, productId);
    QFETCH(QString, device);
    QFETCH(quint32, firmware);
    QFETCH(Status, status);
    QFETCH(QStringList, steps);

    static const auto shipped = std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    StubbedFactory stubs(shipped);
    const auto manifest = stubs.factory->manifest({0x1F6B, productId});
    QVERIFY(manifest);

    static QHash<QString, EmulatedDeviceDescription> descriptions;
    const QString key = device + QString::number(firmware);
    if (!descriptions.contains(key)) {
        EmulatedDeviceDescription description = Tandem::EmulatedModels::description(qPrintable(device));
        if (firmware)
            description.firmwareVersion = firmware;
        descriptions.insert(key, description);
    }
    const EmulatedDeviceDescription &description = descriptions[key];
    const EmulatedHubConfig *nodes = device == QLatin1String("hub") ? &Tandem::EmulatedDevices::hubNodes() : nullptr;
    auto transport = std::make_shared<Tandem::TandemEmulationTransport>(description, nodes);
    auto protocol = std::make_shared<TandemHidProtocol>(transport, *manifest, QUuid::createUuid());
    QVERIFY(settle(protocol->init()));

    const auto attached = stubs.factory->attachFeatures(protocol);
    QVERIFY(settle(attached));
    QVERIFY(!attached.isCanceled());
    QCOMPARE(protocol->status(), status);
    QCOMPARE(*stubs.journal, steps);
    QVERIFY(std::dynamic_pointer_cast<DeviceProtocol::IDeviceInfo>(protocol->feature(FeatureId::DeviceInfo)));
    for (const AdapterKind &kind : AdapterKinds)
        QCOMPARE(protocol->hasFeature(kind.id), steps.contains(QString::fromLatin1(kind.name)));
}

void TandemDeviceFactoryTest::deviceInfoOnce()
{
    StubbedFactory stubs;
    // Only a device-info section: nothing to run, ready at once.
    auto protocol = stubProtocol(manifest(), Status::ReadyToAttachFeatures);
    auto own = std::make_shared<DeviceProtocol::IDeviceInfo>(protocol);
    protocol->addFeature(own);
    QVERIFY(settle(stubs.factory->attachFeatures(protocol)));
    QCOMPARE(protocol->status(), Status::Ok);
    QCOMPARE(protocol->feature(FeatureId::DeviceInfo), std::shared_ptr<DeviceProtocol::IFeature>(own));
    QVERIFY(stubs.journal->isEmpty());

    auto bare = stubProtocol(manifest(), Status::Busy);
    QVERIFY(settle(stubs.factory->attachFeatures(bare)));
    QVERIFY(bare->hasFeature(FeatureId::DeviceInfo));
    QCOMPARE(bare->status(), Status::Busy);
}

void TandemDeviceFactoryTest::statusDecidesTheSet_data()
{
    using Module = DeviceProtocol::DeviceLayout::ModuleId;
    QTest::addColumn<Status>("status");
    QTest::addColumn<QList<Module>>("modules");
    QTest::addColumn<QStringList>("steps");

    const QList<Module> both{Module::Numpad, Module::Media};
    QTest::newRow("ready, both modules") << Status::ReadyToAttachFeatures << both
                                         << QStringList{"FwUpdate", "Hub", "FactoryReset", "DeviceLayout",
                                                        "MediaDockModule", "NumpadModule", "Lightings", "Battery"};
    QTest::newRow("ready, no modules") << Status::ReadyToAttachFeatures << QList<Module>()
                                       << QStringList{"FwUpdate", "Hub", "FactoryReset", "DeviceLayout", "Lightings",
                                                      "Battery"};
    QTest::newRow("too old") << Status::FwVersionTooOld << both << QStringList{"FwUpdate", "Hub"};
    QTest::newRow("bootloader") << Status::Bootloader << both << QStringList{"FwUpdate", "Hub"};
    QTest::newRow("busy") << Status::Busy << both << QStringList{"FwUpdate", "Hub"};
}

void TandemDeviceFactoryTest::statusDecidesTheSet()
{
    using Module = DeviceProtocol::DeviceLayout::ModuleId;
    QFETCH(Status, status);
    QFETCH(QList<Module>, modules);
    QFETCH(QStringList, steps);

    StubbedFactory stubs;
    const auto sections = withSections(manifest(), {FeatureId::FwUpdate, FeatureId::Hub, FeatureId::FactoryReset,
                                                    FeatureId::OnDeviceLightings, FeatureId::Battery});
    auto protocol = stubProtocol(withModules(sections, modules), status);
    QVERIFY(settle(stubs.factory->attachFeatures(protocol)));
    QCOMPARE(*stubs.journal, steps);
    // Only a ready device becomes Ok; the others keep their status.
    QCOMPARE(protocol->status(), status == Status::ReadyToAttachFeatures ? Status::Ok : status);
}

void TandemDeviceFactoryTest::failures_data()
{
    QTest::addColumn<Status>("before");
    QTest::addColumn<int>("failure");
    QTest::addColumn<Status>("after");
    QTest::addColumn<bool>("warned");

    QTest::newRow("corrupted storage") << Status::ReadyToAttachFeatures << int(StubInit::Corrupted)
                                       << Status::ResetToDefaultRequired << false;
    QTest::newRow("other failure") << Status::ReadyToAttachFeatures << int(StubInit::Fail) << Status::ReplugRequired
                                   << true;
    QTest::newRow("corrupted, bootloader") << Status::Bootloader << int(StubInit::Corrupted)
                                           << Status::ResetToDefaultRequired << false;
    QTest::newRow("other, bootloader") << Status::Bootloader << int(StubInit::Fail) << Status::ReplugRequired << true;
}

void TandemDeviceFactoryTest::failures()
{
    QFETCH(Status, before);
    QFETCH(int, failure);
    QFETCH(Status, after);
    QFETCH(bool, warned);

    LogCapture logs("tandem_protocol.factory");
    StubbedFactory stubs;
    stubs.behaviour.insert(QStringLiteral("FwUpdate"), StubInit(failure));
    auto protocol = stubProtocol(withSections(manifest(), {FeatureId::FwUpdate, FeatureId::Hub,
                                                           FeatureId::FactoryReset}),
                                 before);
    const auto attached = stubs.factory->attachFeatures(protocol);
    QVERIFY(settle(attached));
    QVERIFY(!attached.isCanceled());
    QCOMPARE(TandemTest::failureText(attached), QString());
    QCOMPARE(protocol->status(), after);
    QCOMPARE(*stubs.journal, QStringList{"FwUpdate"}); // the later steps did not run
    QVERIFY(protocol->hasFeature(FeatureId::Hub));     // but stay registered
    const QString warning = protocol->debugName() + QStringLiteral(" Unhandled exception type when initializing features");
    QCOMPARE(logs.messages().contains(warning), warned);
}

void TandemDeviceFactoryTest::busyThenReady()
{
    StubbedFactory stubs;
    auto protocol = stubProtocol(withSections(manifest(), {FeatureId::FwUpdate, FeatureId::Hub,
                                                           FeatureId::FactoryReset}),
                                 Status::Busy);
    QVERIFY(settle(stubs.factory->attachFeatures(protocol)));
    QVERIFY(!protocol->hasFeature(FeatureId::FactoryReset));
    const auto deviceInfo = protocol->feature(FeatureId::DeviceInfo);
    const auto fwUpdate = protocol->feature(FeatureId::FwUpdate);

    protocol->setStatus(Status::ReadyToAttachFeatures);
    QVERIFY(settle(stubs.factory->attachFeatures(protocol)));
    QCOMPARE(protocol->status(), Status::Ok);
    QCOMPARE(*stubs.journal, (QStringList{"FwUpdate", "Hub", "FactoryReset"}));
    QCOMPARE(protocol->feature(FeatureId::DeviceInfo), deviceInfo);
    QCOMPARE(protocol->feature(FeatureId::FwUpdate), fwUpdate);
}

void TandemDeviceFactoryTest::earlierCallDoesNotMarkReady()
{
    // The busy device's call is still initialising its firmware-update
    // adapter when the session turns active and the full set is attached.
    StubbedFactory stubs;
    stubs.behaviour.insert(QStringLiteral("FwUpdate"), StubInit::Hold);
    stubs.behaviour.insert(QStringLiteral("FactoryReset"), StubInit::Hold);
    auto protocol = stubProtocol(withSections(manifest(), {FeatureId::FwUpdate, FeatureId::FactoryReset}),
                                 Status::Busy);
    const auto first = stubs.factory->attachFeatures(protocol);
    QVERIFY(waitUntil([&] { return stubs.journal->size() == 1; }));
    protocol->setStatus(Status::ReadyToAttachFeatures);
    const auto second = stubs.factory->attachFeatures(protocol);
    QVERIFY(waitUntil([&] { return stubs.journal->size() == 2; }));

    stubs.made.value(QStringLiteral("FwUpdate"))->release();
    QVERIFY(settle(first));
    QCOMPARE(protocol->status(), Status::ReadyToAttachFeatures); // FactoryReset is not initialised yet
    stubs.made.value(QStringLiteral("FactoryReset"))->release();
    QVERIFY(settle(second));
    QCOMPARE(protocol->status(), Status::Ok);
}

void TandemDeviceFactoryTest::statusChangedWhileRunning()
{
    StubbedFactory stubs;
    stubs.behaviour.insert(QStringLiteral("FactoryReset"), StubInit::Hold);
    auto protocol = stubProtocol(withSections(manifest(), {FeatureId::FactoryReset}), Status::ReadyToAttachFeatures);
    const auto attached = stubs.factory->attachFeatures(protocol);
    QVERIFY(waitUntil([&] { return stubs.journal->size() == 1; }));
    protocol->setStatus(Status::Busy);
    stubs.made.value(QStringLiteral("FactoryReset"))->release();
    QVERIFY(settle(attached));
    QCOMPARE(protocol->status(), Status::Busy);
}

// The device goes (unplugged) while its features are still being set up:
// the set-up ends, and nothing runs on the gone device. Its held feature
// goes with it (its requests failing as it goes), or outlives it and ends
// later.
void TandemDeviceFactoryTest::protocolGoneWhileRunning_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("featureOutlives");
    QTest::newRow("feature goes with the device") << int(StubInit::Hold) << false;
    QTest::newRow("feature fails as it goes") << int(StubInit::HoldThenFail) << false;
    QTest::newRow("feature ends after the device") << int(StubInit::Hold) << true;
}

void TandemDeviceFactoryTest::protocolGoneWhileRunning()
{
    QFETCH(int, behaviour);
    QFETCH(bool, featureOutlives);
    StubbedFactory stubs;
    stubs.behaviour.insert(QStringLiteral("FactoryReset"), StubInit(behaviour));
    auto protocol = stubProtocol(withSections(manifest(), {FeatureId::FactoryReset}), Status::ReadyToAttachFeatures);
    const auto attached = stubs.factory->attachFeatures(protocol);
    QVERIFY(waitUntil([&] { return stubs.journal->size() == 1; }));
    const std::shared_ptr<StubFeature> held = featureOutlives ? stubs.made.value(QStringLiteral("FactoryReset")) : nullptr;
    stubs.made.clear();
    protocol.reset();
    if (held)
        held->release();
    QVERIFY(settle(attached));
}

void TandemDeviceFactoryTest::brokenInvariants_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::addColumn<QString>("expression");
    QTest::newRow("manifest without device info") << "withoutDeviceInfo" << "configOpt";
    QTest::newRow("full set attached twice") << "featureTwice" << "!hasFeature(feature->id())";
}

void TandemDeviceFactoryTest::brokenInvariants()
{
    QFETCH(QString, deathCase);
    QFETCH(QString, expression);
    QString output;
    QVERIFY2(DeathTest::dies(deathCase, QStringLiteral("NV_ASSERT %1 failed").arg(expression), &output),
             qPrintable(output));
}

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TandemDeviceFactoryTest, deathCases)

#include "tst_tandemdevicefactory.moc"
