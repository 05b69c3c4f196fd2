// The simple, composite and wireless device enumerators behind the devices
// list, as the signals a listener sees for plug orders, replugs, duplicates
// and outdated dongles.

#include "ListBench.h"

#include "common/DeathTest.h"
#include "devices/tandem/WirelessTandemProtocol.h"

#include <QTest>

using ListBench::Bench;

namespace {

// An enumerator destroyed while it still holds what the script left in it.
template<typename Enumerator>
std::function<void()> destroyedHolding(const char *script)
{
    return [script] {
        Bench bench;
        auto enumerator = std::make_unique<Enumerator>(bench.collection);
        bench.run(QString::fromLatin1(script));
        enumerator.reset();
    };
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"simpleWithDevice", destroyedHolding<SimpleDeviceEnumerator>("+simple")},
        {"compositeWithDevice", destroyedHolding<CompositeDeviceEnumerator>("+main")},
        {"compositeWithPendingPart", destroyedHolding<CompositeDeviceEnumerator>("+partA")},
        {"wirelessWithDevice", destroyedHolding<WirelessDeviceEnumerator>("+mouse-usb")},
    };
    return cases;
}

} // namespace

class TestDeviceEnumerators : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void cleanupFinishesAtOnce();
    void initializedFilterLeavesOutDongleDevices();
    void leavingDongleReleasesOnlyItsOwnDevice();
    void destroyedWithDevicesLeft_data();
    void destroyedWithDevicesLeft();
};

void TestDeviceEnumerators::sequences_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    // Simple devices.
    QTest::newRow("simple: add, init, remove")
        << "" << "+simple !simple -simple"
        << QStringList{"pre+ Simple#1", "add Simple#1", "init Simple#1", "pre- Simple#1", "rem Simple#1"};
    QTest::newRow("simple: removed before init") << "" << "+simple -simple"
                                                 << QStringList{"pre+ Simple#1", "add Simple#1", "pre- Simple#1",
                                                                "rem Simple#1"};
    QTest::newRow("simple: initialised whatever its status")
        << "+simple" << "simple=FwVersionTooOld !simple" << QStringList{"init Simple#1"};
    QTest::newRow("simple: already Ok when added is not initialised yet")
        << "" << "simple=Ok +simple" << QStringList{"pre+ Simple#1", "add Simple#1"};
    QTest::newRow("no flag, composite and wireless flags make no simple device")
        << "" << "+plain !plain -plain +partA !partA" << QStringList{};

    // Composite devices.
    QTest::newRow("composite: main first, parts later")
        << "" << "main=Ok +main partA=Ok +partA !partA partB=Ok +partB !partB"
        << QStringList{"pre+ Main#1", "add Main#1", "init Main#1"};
    QTest::newRow("composite: parts first and all attached, Ok at once")
        << "partA=Ok partB=Ok +partA +partB" << "main=Ok +main"
        << QStringList{"pre+ Main#1", "add Main#1", "init Main#1"};
    QTest::newRow("composite: part removed while initialised")
        << "main=Ok partA=Ok partB=Ok +partA +partB +main" << "-partA !main"
        << QStringList{"pre- Main#1", "rem Main#1", "pre+ Main#1", "add Main#1", "init Main#1"};
    QTest::newRow("composite: part removed while not initialised")
        << "+main +partA" << "-partA" << QStringList{};
    QTest::newRow("composite: main replugged gets its parts back")
        << "main=Ok partA=Ok partB=Ok +partA +partB +main" << "-main +main"
        << QStringList{"pre- Main#1", "rem Main#1", "pre+ Main#2", "add Main#2", "init Main#2"};
    QTest::newRow("composite: pending part removed")
        << "partA=Ok partB=Ok +partA +partB" << "-partA main=Ok +main !main"
        << QStringList{"pre+ Main#1", "add Main#1"};
    QTest::newRow("composite: not initialised while Uninitialized")
        << "+main" << "!main" << QStringList{};

    // Wireless devices.
    QTest::newRow("wireless: node first, then cable")
        << "mouse-node=Ok +mouse-node" << "mouse-usb=Ok +mouse-usb !mouse-usb"
        << QStringList{"pre- Mouse#1", "rem Mouse#1", "pre+ Mouse#2", "add Mouse#2", "init Mouse#2"};
    QTest::newRow("wireless: cable unplugged, back to the node")
        << "mouse-node=Ok mouse-usb=Ok +mouse-node +mouse-usb" << "-mouse-usb"
        << QStringList{"pre- Mouse#2", "rem Mouse#2", "pre+ Mouse#3", "add Mouse#3", "init Mouse#3"};
    QTest::newRow("wireless: node removed while cable active")
        << "mouse-node=Ok mouse-usb=Ok +mouse-node +mouse-usb" << "-mouse-node" << QStringList{};
    QTest::newRow("wireless: only cable, unplugged") << "mouse-usb=Ok +mouse-usb" << "-mouse-usb"
                                                     << QStringList{"pre- Mouse#1", "rem Mouse#1"};
    QTest::newRow("wireless: dummy and node")
        << "mouse-dummy=Ok mouse-node=Ok +mouse-dummy +mouse-node" << "-mouse-node"
        << QStringList{"pre- Mouse#2", "rem Mouse#2", "pre+ Mouse#3", "add Mouse#3", "init Mouse#3"};
    QTest::newRow("wireless: dummy removed while node active")
        << "mouse-dummy=Ok mouse-node=Ok +mouse-dummy +mouse-node" << "-mouse-dummy" << QStringList{};
    QTest::newRow("wireless: Ok to Busy and back")
        << "mouse-usb=Ok +mouse-usb" << "mouse-usb=Busy mouse-usb=Ok"
        << QStringList{"pre- Mouse#1", "rem Mouse#1", "pre+ Mouse#1", "add Mouse#1", "init Mouse#1"};
    QTest::newRow("wireless: initialised once, by status or by any initialisation")
        << "" << "+mouse-usb mouse-usb=Ok !mouse-usb !simple"
        << QStringList{"pre+ Mouse#1", "add Mouse#1", "init Mouse#1"};
    QTest::newRow("wireless: two serial numbers are two devices")
        << "" << "mouse-usb@A=Ok +mouse-usb@A mouse-usb@B=Ok +mouse-usb@B"
        << QStringList{"pre+ Mouse#1", "add Mouse#1", "init Mouse#1", "pre+ Mouse#2", "add Mouse#2", "init Mouse#2"};
    QTest::newRow("wireless: duplicate cable refused silently")
        << "mouse-usb=Ok +mouse-usb" << "mouse-usb#2=Ok +mouse-usb#2" << QStringList{};
    QTest::newRow("wireless: removing the refused duplicate keeps the device")
        << "mouse-usb=Ok +mouse-usb mouse-usb#2=Ok +mouse-usb#2" << "-mouse-usb#2" << QStringList{};
    QTest::newRow("wireless: the kept one removed, the duplicate takes over")
        << "mouse-usb=Ok +mouse-usb mouse-usb#2=Ok +mouse-usb#2" << "-mouse-usb -mouse-usb#2"
        << QStringList{"pre- Mouse#1", "rem Mouse#1", "pre+ Mouse#2", "add Mouse#2", "init Mouse#2",
                       "pre- Mouse#2", "rem Mouse#2"};

    // Outdated dongles.
    QTest::newRow("dongle: current firmware is no device") << "" << "dongle=Ok +dongle -dongle" << QStringList{};
    QTest::newRow("dongle: outdated, alone, then a served device")
        << "" << "dongle=FwVersionTooOld +dongle mouse-usb=Ok +mouse-usb"
        << QStringList{"pre+ Dongle#1", "add Dongle#1", "pre+ Mouse#1", "add Mouse#1", "init Mouse#1",
                       "pre- Mouse#1", "rem Mouse#1", "pre+ Mouse#1", "add Mouse#1", "pre- Dongle#1",
                       "rem Dongle#1"};
    QTest::newRow("dongle: outdated, goes to the served device only")
        << "other-usb=Ok +other-usb mouse-usb=Ok +mouse-usb" << "dongle=FwVersionTooOld +dongle"
        << QStringList{"pre- Mouse#1", "rem Mouse#1", "pre+ Mouse#1", "add Mouse#1"};
    QTest::newRow("dongle: leaves, device initialised again")
        << "mouse-usb=Ok +mouse-usb dongle=FwVersionTooOld +dongle" << "-dongle" << QStringList{"init Mouse#1"};
    QTest::newRow("dongle: device's cable unplugged, dongle is its own device")
        << "mouse-usb=Ok +mouse-usb dongle=FwVersionTooOld +dongle" << "-mouse-usb"
        << QStringList{"pre- Mouse#1", "rem Mouse#1", "pre+ Dongle#1", "add Dongle#1"};
    QTest::newRow("dongle: alone, goes") << "dongle=FwVersionTooOld +dongle" << "-dongle"
                                         << QStringList{"pre- Dongle#1", "rem Dongle#1"};
    QTest::newRow("dongle: a current dongle leaving detaches no outdated one")
        << "mouse-usb=Ok +mouse-usb dongle#old=FwVersionTooOld +dongle#old dongle#new=Ok +dongle#new"
        << "-dongle#new" << QStringList{};
}

void TestDeviceEnumerators::sequences()
{
    QFETCH(QString, setup);
    QFETCH(QString, script);
    QFETCH(QStringList, expected);

    Bench bench;
    bench.run(setup);
    const QStringList events = bench.run(script);
    QCOMPARE(events, expected);
}

void TestDeviceEnumerators::cleanupFinishesAtOnce()
{
    Bench bench;
    bench.run("+simple +main mouse-usb=Ok +mouse-usb");
    for (IDeviceEnumerator *enumerator : {static_cast<IDeviceEnumerator *>(&bench.simple),
                                          static_cast<IDeviceEnumerator *>(&bench.composite),
                                          static_cast<IDeviceEnumerator *>(&bench.wireless)}) {
        const QFuture<std::true_type> done = enumerator->cleanup();
        QVERIFY(done.isFinished());
        QCOMPARE(done.resultCount(), 1);
    }
    // The devices stay until their protocols go.
    QCOMPARE(bench.list.devices(DevicesList::Initialized | DevicesList::NotInitialized).size(), 3);
}

void TestDeviceEnumerators::initializedFilterLeavesOutDongleDevices()
{
    Bench bench;
    bench.run("other-usb=Ok +other-usb dongle=FwVersionTooOld +dongle");
    const QList<DeviceControllerPtr> initialized = bench.wireless.devices(DevicesList::Initialized);
    QCOMPARE(initialized.size(), 1);
    QCOMPARE(initialized.first()->modelName(), QStringLiteral("Other"));
    QVERIFY(bench.wireless.devices(DevicesList::NotInitialized).isEmpty());
}

// Two mice of the served model, each held back by an outdated dongle: the
// dongle that goes frees its own mouse, whatever the table's order.
void TestDeviceEnumerators::leavingDongleReleasesOnlyItsOwnDevice()
{
    Bench bench;
    bench.run("mouse-usb@A=Ok +mouse-usb@A mouse-usb@B=Ok +mouse-usb@B dongle#1=FwVersionTooOld +dongle#1 "
              "dongle#2=FwVersionTooOld +dongle#2");
    const auto holderOf = [&](const QString &dongle) {
        for (const DeviceControllerPtr &device : bench.list.devices(DevicesList::NotInitialized)) {
            const auto joint = std::dynamic_pointer_cast<WirelessTandemProtocol>(device->protocol());
            if (joint && joint->protocol(WirelessTandemProtocol::ProtocolType::Dongle) == bench.protocol(dongle))
                return device;
        }
        return DeviceControllerPtr();
    };
    const DeviceControllerPtr first = holderOf(QStringLiteral("dongle#1"));
    const DeviceControllerPtr second = holderOf(QStringLiteral("dongle#2"));
    QVERIFY(first && second && first != second);

    bench.run("-dongle#2");
    QVERIFY(second->isInitialized());
    QVERIFY(!first->isInitialized());
    QCOMPARE(first->protocol()->status(), DeviceProtocol::IProtocol::Status::FwVersionTooOld);
    QCOMPARE(bench.run("-dongle#1"), QStringList{QStringLiteral("init ") + bench.label(first)});
}

void TestDeviceEnumerators::destroyedWithDevicesLeft_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::addColumn<QString>("message");
    QTest::newRow("simple") << "simpleWithDevice" << "Not all devices were removed: QHash((";
    QTest::newRow("composite") << "compositeWithDevice" << "Not all devices were removed: QHash((";
    QTest::newRow("composite, pending part") << "compositeWithPendingPart"
                                             << "Not all pending parts were removed: QList(ITandemProtocol(";
    QTest::newRow("wireless") << "wirelessWithDevice"
                              << "Not all devices were removed: QList(WirelessDevice{vid:8043;pid:8193;sn:\"S1\"})";
}

void TestDeviceEnumerators::destroyedWithDevicesLeft()
{
    QFETCH(QString, deathCase);
    QFETCH(QString, message);
    QString output;
    QVERIFY2(DeathTest::dies(deathCase, message, &output), qPrintable(output));
}

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestDeviceEnumerators, deathCases)
#include "tst_deviceenumerators.moc"
