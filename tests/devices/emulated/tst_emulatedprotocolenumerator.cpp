// Each emulated setup plugged in through the device factory and the devices
// list: announced added before initialised, reported as emulated, Ok with
// the manifest's model, and gone again after the clean-up.

#include "devices/emulated/EmulatedProtocolEnumerator.h"
#include "devices/list/DeviceEnumerators.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/TandemDeviceFactory.h"

#include <QSignalSpy>
#include <QTest>

using Status = DeviceProtocol::IProtocol::Status;

class TestEmulatedProtocolEnumerator : public QObject
{
    Q_OBJECT

private slots:
    void plugInAndOut_data();
    void plugInAndOut();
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

QTEST_GUILESS_MAIN(TestEmulatedProtocolEnumerator)
#include "tst_emulatedprotocolenumerator.moc"
