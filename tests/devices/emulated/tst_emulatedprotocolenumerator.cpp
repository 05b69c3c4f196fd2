// Each emulated setup plugged in through the device factory and the devices
// list: announced added before initialised, reported as emulated, Ok with
// the manifest's model, and gone again after the clean-up.

#include "devices/abstraction/IFeature.h"
#include "devices/abstraction/IPollingRate.h"
#include "devices/adapters/TandemAdapters.h"
#include "devices/emulated/EmulatedProtocolEnumerator.h"
#include "devices/firmware/TandemFwUpdateFeature.h"
#include "devices/firmware/TandemPartsFwUpdate.h"
#include "devices/list/DeviceEnumerators.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/TandemDeviceFactory.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using Status = DeviceProtocol::IProtocol::Status;

class TestEmulatedProtocolEnumerator : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString statePath() const { return m_folder.filePath(QStringLiteral("state.json")); }
    QJsonObject stateFile() const
    {
        QFile file(statePath());
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

private slots:
    // Before the first emulated device, which reads where the state goes.
    void initTestCase() { qputenv("TAVRIN_EMULATOR_STATE", statePath().toUtf8()); }
    void plugInAndOut_data();
    void plugInAndOut();
    void everyManifestFeature_data();
    void everyManifestFeature();
    void everyDeviceHasASerialOfItsOwn_data();
    void everyDeviceHasASerialOfItsOwn();
};

void TestEmulatedProtocolEnumerator::plugInAndOut_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("model");     // of the device the list shows
    QTest::addColumn<int>("protocolCount"); // the dongle is a protocol but no device

    QTest::newRow("kestrel") << "kestrel" << "Kestrel" << 1;
    QTest::newRow("kestrel-bare") << "kestrel-bare" << "Kestrel" << 1;
    QTest::newRow("merlin") << "merlin" << "Merlin" << 1;
    QTest::newRow("falcon-arc") << "falcon-arc" << "Falcon Arc" << 1;
    QTest::newRow("falcon-even") << "falcon-even" << "Falcon Even" << 1;
    QTest::newRow("eyrie-hub") << "eyrie-hub" << "Eyrie Hub" << 1;
    QTest::newRow("falcon-arc-dongle") << "falcon-arc-dongle" << "" << 1;
}

void TestEmulatedProtocolEnumerator::plugInAndOut()
{
    QFETCH(QString, setup);
    QFETCH(QString, model);
    QFETCH(int, protocolCount);

    const auto manifests = std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    const auto factory = std::make_shared<TandemDeviceFactory>(manifests);
    const auto collection = std::make_shared<DeviceProtocol::ProtocolCollection>();
    EmulatedProtocolEnumerator emulated(factory, {setup});
    collection->addEnumerator(&emulated);
    DeviceEnumerators enumerators(collection);
    DevicesList &list = enumerators.list;

    QStringList order;
    connect(&list, &DevicesList::deviceAdded, this, [&](const DeviceControllerPtr &) { order.append("added"); });
    connect(&list, &DevicesList::deviceInitialized, this, [&](const DeviceControllerPtr &d) {
        order.append("initialized");
        QVERIFY(d->protocol()->isEmulated());
        QCOMPARE(d->protocol()->status(), Status::Ok);
    });
    QSignalSpy initializedProtocols(collection.get(), &DeviceProtocol::ProtocolCollection::protocolInitialized);
    emulated.start();
    QTRY_COMPARE_WITH_TIMEOUT(initializedProtocols.count(), protocolCount, 10000);

    const QList<DeviceProtocol::IProtocolPtr> protocols = emulated.protocols();
    QCOMPARE(protocols.size(), protocolCount);
    for (const DeviceProtocol::IProtocolPtr &protocol : protocols) {
        QVERIFY(protocol->isEmulated());
        QCOMPARE(protocol->status(), Status::Ok);
        QVERIFY(!protocol->serialNumber().isEmpty());
    }
    const QList<DeviceControllerPtr> devices = list.devices(DevicesList::Initialized);
    if (model.isEmpty()) {
        QVERIFY(devices.isEmpty());
    } else {
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first()->modelName(), model);
        QCOMPARE(order, (QStringList{"added", "initialized"}));
    }

    QSignalSpy removed(&list, &DevicesList::deviceRemoved);
    const QFuture<std::true_type> done = emulated.cleanup();
    QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), 10000);
    QCOMPARE(removed.count(), devices.size());
    QVERIFY(emulated.protocols().isEmpty());
    QVERIFY(list.devices(DevicesList::Initialized | DevicesList::NotInitialized).isEmpty());
}

void TestEmulatedProtocolEnumerator::everyManifestFeature_data()
{
    QTest::addColumn<QString>("setup");
    for (const char *setup : {"kestrel", "kestrel-bare", "merlin", "falcon-arc", "falcon-even", "eyrie-hub"})
        QTest::newRow(setup) << QString::fromLatin1(setup);
}

// With the program's adapters registered, a device starts with every feature
// its manifest has, and a setting written reaches the device and reads back.
void TestEmulatedProtocolEnumerator::everyManifestFeature()
{
    QFETCH(QString, setup);
    using DeviceManifest::FeatureId;

    const auto manifests = std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    const auto factory = std::make_shared<TandemDeviceFactory>(manifests);
    registerTandemAdapters(*factory);
    registerTandemFwUpdate(*factory);
    registerTandemPartsFwUpdate();
    const auto collection = std::make_shared<DeviceProtocol::ProtocolCollection>();
    EmulatedProtocolEnumerator emulated(factory, {setup});
    collection->addEnumerator(&emulated);
    QSignalSpy initialized(collection.get(), &DeviceProtocol::ProtocolCollection::protocolInitialized);
    emulated.start();
    QTRY_COMPARE_WITH_TIMEOUT(initialized.count(), 1, 10000);
    const DeviceProtocol::IProtocolPtr protocol = emulated.protocols().first();
    QCOMPARE(protocol->status(), Status::Ok);

    // Enumeration and Hid are read by the program, not features of a device;
    // the media dock and numpad come with the modules the layout lists.
    const DeviceManifest::Manifest &manifest = protocol->manifest();
    QList<FeatureId> missing;
    for (int id = int(FeatureId::DeviceInfo); id <= int(FeatureId::Hub); ++id) {
        const auto feature = FeatureId(id);
        if (manifest.supportsFeature(feature) && !protocol->hasFeature(feature))
            missing.append(feature);
    }
    if (const auto layout = manifest.config<FeatureId::DeviceLayout>()) {
        using DeviceProtocol::DeviceLayout::ModuleId;
        if (layout->modules.contains(ModuleId::Numpad) && !protocol->hasFeature(FeatureId::Numpad))
            missing.append(FeatureId::Numpad);
        if (layout->modules.contains(ModuleId::Media) && !protocol->hasFeature(FeatureId::MediaDock))
            missing.append(FeatureId::MediaDock);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QDebug::toString(missing)));

    if (auto pollingRate = DeviceProtocol::featureAs<DeviceProtocol::IPollingRate>(*protocol, FeatureId::PollingRate)) {
        const QList<int> rates = pollingRate->supportedPollingRates();
        QVERIFY(!rates.isEmpty());
        // One the emulator takes (125 to 1000 Hz) and not the current one.
        int wanted = 0;
        for (int rate : rates) {
            if (rate != pollingRate->pollingRate() && rate >= 125 && rate <= 1000)
                wanted = rate;
        }
        QVERIFY(wanted != 0);
        pollingRate->setPollingRate(wanted);
        QTRY_COMPARE_WITH_TIMEOUT(pollingRate->pollingRate(), wanted, 10000);
    }

    const QFuture<std::true_type> done = emulated.cleanup();
    QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), 10000);
}

void TestEmulatedProtocolEnumerator::everyDeviceHasASerialOfItsOwn_data()
{
    QTest::addColumn<QStringList>("setups");
    QTest::addColumn<QStringList>("serials"); // of the devices, hub nodes included

    // The second of a model counts its model's number on; another model
    // keeps its own.
    QTest::newRow("two of a model") << QStringList{"falcon-even", "kestrel", "falcon-even", "kestrel-bare"}
                                    << QStringList{"FE00000000000001", "FE00000000000002", "KE00000000000001",
                                                   "KE00000000000002"};
    // The hub's keyboards and mouse are devices beside those by cable.
    QTest::newRow("hub beside its models by cable")
        << QStringList{"kestrel", "merlin", "falcon-even", "eyrie-hub"}
        << QStringList{"EH00000000000001", "FE00000000000001", "FE00000000000101", "KE00000000000001",
                       "KE00000000000101", "ME00000000000001", "ME00000000000101"};
    QTest::newRow("two hubs") << QStringList{"eyrie-hub", "eyrie-hub"}
                              << QStringList{"EH00000000000001", "EH00000000000002", "FE00000000000101",
                                             "FE00000000000102", "KE00000000000101", "KE00000000000102",
                                             "ME00000000000101", "ME00000000000102"};
    // A mouse by cable and through its dongle is one mouse.
    QTest::newRow("mouse and its dongle") << QStringList{"falcon-arc", "falcon-arc-dongle"}
                                          << QStringList{"FA00000000000001", "FD00000000000001"};
}

// Each device is an entry of its own in the emulation's state file, which
// holds them by serial number.
void TestEmulatedProtocolEnumerator::everyDeviceHasASerialOfItsOwn()
{
    QFETCH(QStringList, setups);
    QFETCH(QStringList, serials);
    const auto manifests = std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    const auto factory = std::make_shared<TandemDeviceFactory>(manifests);
    const auto collection = std::make_shared<DeviceProtocol::ProtocolCollection>();
    EmulatedProtocolEnumerator emulated(factory, setups);
    collection->addEnumerator(&emulated);
    QSignalSpy initialized(collection.get(), &DeviceProtocol::ProtocolCollection::protocolInitialized);
    emulated.start();
    QTRY_COMPARE_WITH_TIMEOUT(initialized.count(), setups.size(), 10000);
    QStringList plugged;
    for (const DeviceProtocol::IProtocolPtr &protocol : emulated.protocols())
        plugged.append(protocol->serialNumber());

    // Devices of earlier rows stay in the file, marked gone. A hub's nodes
    // are written with the hub: once every device plugged in is there, they are.
    const auto present = [this] {
        QStringList found;
        const QJsonObject state = stateFile();
        for (auto entry = state.constBegin(); entry != state.constEnd(); ++entry) {
            if (entry->toObject().value(QStringLiteral("present")).toBool())
                found.append(entry.key());
        }
        found.sort();
        return found;
    };
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(plugged.cbegin(), plugged.cend(),
                                         [&](const QString &serial) { return present().contains(serial); }),
                             10000);
    QCOMPARE(present(), serials);
    const QFuture<std::true_type> done = emulated.cleanup();
    QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), 10000);
}

QTEST_GUILESS_MAIN(TestEmulatedProtocolEnumerator)
#include "tst_emulatedprotocolenumerator.moc"
