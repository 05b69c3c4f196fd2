// The facade: its 21 features, options, configuration and time-out table,
// the adapter it picks, and the order of its destruction.

#include "protocol/engine/ProtocolTestBench.h"

#include "protocol/engine/RootFeature.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/ArgbDeviceFeature.h"
#include "protocol/features/BatteryFeature.h"
#include "protocol/features/BindingsFeature.h"
#include "protocol/features/ControlsFeature.h"
#include "protocol/features/DeviceFirmwareUpgradeFeature.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/features/DisplayUnitFeature.h"
#include "protocol/features/HubFeature.h"
#include "protocol/features/KeyValueStorageFeature.h"
#include "protocol/features/KeyboardFeature.h"
#include "protocol/features/LightingsFeature.h"
#include "protocol/features/MacrosFeature.h"
#include "protocol/features/MediaDockModuleFeature.h"
#include "protocol/features/MouseFeature.h"
#include "protocol/features/NumpadModuleFeature.h"
#include "protocol/features/OneCordDeviceFeature.h"
#include "protocol/features/PairingFeature.h"
#include "protocol/features/SensorsFeature.h"
#include "protocol/features/StorageFeature.h"
#include "protocol/features/UsbDeviceFeature.h"

#include <QSignalSpy>
#include <QTest>

using namespace Tandem;
using namespace TandemTest;

Q_DECLARE_METATYPE(Tandem::FacadeConfig::AdapterKind)

class TestTandemFacade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allFeaturesExistWithTheirIds();
    void options();
    void defaultConfiguration();
    void adapterKind_data();
    void adapterKind();
    void destructionFailsPendingRequestsFirst();
};

void TestTandemFacade::allFeaturesExistWithTheirIds()
{
    ScriptedBench bench;
    TandemFacade &f = *bench.facade;
    const QList<QPair<TandemFeature *, int>> features {
        { f.rootFeature(), 1 },          { f.dfuFeature(), 2 },
        { f.deviceInfoFeature(), 3 },    { f.storageFeature(), 4 },
        { f.hubFeature(), 5 },           { f.usbDeviceFeature(), 6 },
        { f.keyboardFeature(), 7 },      { f.lightingsFeature(), 16 },
        { f.bindingsFeature(), 17 },     { f.macrosFeature(), 18 },
        { f.mediaDockModuleFeature(), 33 }, { f.numpadModuleFeature(), 32 },
        { f.mouseFeature(), 8 },         { f.sensorsFeature(), 48 },
        { f.controlsFeature(), 49 },     { f.displayUnitFeature(), 51 },
        { f.argbDeviceFeature(), 50 },   { f.batteryFeature(), 9 },
        { f.pairingFeature(), 10 },      { f.keyValueStorageFeature(), 52 },
        { f.oneCordDeviceFeature(), 53 },
    };
    for (const auto &[feature, id] : features) {
        QVERIFY(feature);
        QCOMPARE(int(feature->featureId()), id);
        QCOMPARE(feature->owner(), static_cast<Tandem::ITandemAdapterOwner *>(&f));
    }
    QCOMPARE(f.options(), quint32(0));
    QCOMPARE(f.transport(), std::static_pointer_cast<Transport>(bench.device));
    // 61-byte frames leave 54 bytes for a node frame behind a hub.
    QCOMPARE(f.hubFeature()->maxNodeFrameOut(), quint16(54));
}

void TestTandemFacade::options()
{
    ScriptedBench bench;
    TandemFacade &f = *bench.facade;
    f.setOption(1, true);
    QCOMPARE(f.options(), quint32(1));
    QVERIFY(f.rootFeature()->testFacadeOption(1));
    f.setOption(1, false);
    QCOMPARE(f.options(), quint32(0));
    QVERIFY(f.rootFeature()->testFacadeOption(0)); // no option set
    f.setOptions(6);
    QCOMPARE(f.options(), quint32(6));
    QVERIFY(f.mouseFeature()->testFacadeOption(2));
    QVERIFY(!f.mouseFeature()->testFacadeOption(3));
}

void TestTandemFacade::defaultConfiguration()
{
    const RequestTimeouts table = defaultRequestTimeouts();
    QCOMPARE(table.size(), 1);
    QCOMPARE(table.value(qMakePair(TD_FeatureId_DFU, TD_CommandId(6))), quint16(10000));

    const FacadeConfig config;
    QCOMPARE(config.reassemblySlotCount, quint16(50));
    QCOMPARE(config.outgoingQueueSize, quint16(20000));
    QCOMPARE(config.defaultRequestTimeoutMs, quint16(2000));
    QCOMPARE(config.adapterKind, FacadeConfig::Sequential);

    auto device = std::make_shared<ScriptedDevice>();
    TandemFacade facade(device);
    auto adapter = facade.lockedAdapter();
    QCOMPARE(adapter->requestTimeout(TD_FeatureId_DFU, 6), quint16(10000));
    QCOMPARE(adapter->requestTimeout(TD_FeatureId_DFU, 5), quint16(2000));
    QCOMPARE(adapter->requestTimeout(TD_FeatureId_Root, 1), quint16(2000));
}

void TestTandemFacade::adapterKind_data()
{
    QTest::addColumn<FacadeConfig::AdapterKind>("kind");
    QTest::addColumn<QString>("className");
    QTest::newRow("sequential") << FacadeConfig::Sequential << "Tandem::TandemSequentialRequestAdapter";
    QTest::newRow("concurrent") << FacadeConfig::Concurrent << "Tandem::TandemConcurrentRequestAdapter";
}

void TestTandemFacade::adapterKind()
{
    QFETCH(FacadeConfig::AdapterKind, kind);
    QFETCH(QString, className);
    ScriptedBench bench(kind);
    QCOMPARE(QString::fromLatin1(bench.facade->lockedAdapter()->metaObject()->className()), className);

    // The adapter's signals reach the facade's thread.
    QSignalSpy sent(bench.facade.get(), &TandemFacade::requestSended);
    QSignalSpy received(bench.facade.get(), &TandemFacade::responseReceived);
    QSignalSpy failed(bench.facade.get(), &TandemFacade::requestFailed);
    QSignalSpy notified(bench.facade.get(), &TandemFacade::notificationReceived);
    QVERIFY(bench.openSession(2));
    bench.device->setHandler([](ScriptedDevice &d, const Request &r) {
        d.reply(r, r.commandId == 1 ? TD_Status_Success : TD_Status_InvalidParameter, QByteArray("p"));
    });
    QVERIFY(waitFor(bench.facade->batteryFeature()->sendRequest(1)));
    QVERIFY(waitFor(bench.facade->batteryFeature()->sendRequest(2)));
    bench.device->notify(2, TD_FeatureId(11), 1, QByteArray("n"));
    QTRY_COMPARE(notified.count(), 1);
    QTRY_COMPARE(sent.count(), 3);
    QTRY_COMPARE(received.count(), 2);
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(sent.at(1).at(0).value<TD_FeatureId>(), TD_FeatureId_Battery);
    QCOMPARE(received.at(1).at(2).toByteArray(), QByteArray("p"));
    QCOMPARE(notified.at(0).at(2).toByteArray(), QByteArray("n"));
}

void TestTandemFacade::destructionFailsPendingRequestsFirst()
{
    auto bench = std::make_unique<ScriptedBench>(FacadeConfig::Sequential, 60000);
    TandemFacade *facade = bench->facade.get();
    auto active = facade->batteryFeature()->sendRequest(1);
    auto queued = facade->pairingFeature()->sendRequest(1);
    QVERIFY(bench->device->waitForRequests(1));

    bool adapterDestroyed = false;
    connect(facade->lockedAdapter().get(), &QObject::destroyed, this, [&]() { adapterDestroyed = true; },
            Qt::DirectConnection);
    bool featuresAliveWhenFailed = false;
    bool lockedAdapterEmpty = false;
    QThread *failedOn = nullptr;
    connect(facade, &TandemFacade::requestFailed, this,
            [&]() {
                featuresAliveWhenFailed = facade->batteryFeature() && facade->rootFeature();
                lockedAdapterEmpty = !facade->lockedAdapter();
                failedOn = QThread::currentThread();
            },
            Qt::DirectConnection);
    const std::weak_ptr<ScriptedDevice> device = bench->device;

    bench->facade.reset();

    // All of it happened inside the destructor, without an event loop.
    QVERIFY(adapterDestroyed);
    QVERIFY(featuresAliveWhenFailed);
    QVERIFY(lockedAdapterEmpty);
    QCOMPARE(failedOn, QThread::currentThread());
    QVERIFY(active.isFinished() && queued.isFinished());
    QCOMPARE(failureText(active), QStringLiteral("InvalidTransport{}"));
    QCOMPARE(failureText(queued), QStringLiteral("InvalidTransport{}"));
    // The facade's share of the transport is gone; the test still holds one.
    QCOMPARE(device.use_count(), 1);
}

QTEST_GUILESS_MAIN(TestTandemFacade)
#include "tst_tandemfacade.moc"
