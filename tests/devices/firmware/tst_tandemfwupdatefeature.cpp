// The single-device firmware-update adapter against an emulated keyboard
// (firmware 1.2.3, one version reported).

#include "FwUpdateFixtures.h"
#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "devices/firmware/TandemFwUpdateProcess.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/facade/TandemFacade.h"

#include <QSignalSpy>
#include <QTest>

using namespace FwUpdateFixtures;
using TestSupport::waitUntil;
using Status = DeviceProtocol::IProtocol::Status;
using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;
using Versions = QHash<McuType, QVersionNumber>;

namespace {

std::shared_ptr<TandemHidProtocol> device(const DeviceManifest::Manifest &manifest)
{
    auto protocol = std::make_shared<TandemHidProtocol>(
        std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::keyboard()), manifest,
        QUuid::createUuid());
    const auto init = protocol->init();
    waitUntil([&] { return init.isFinished(); });
    return protocol;
}

Tandem::TandemEmulationTransport *transportOf(const std::shared_ptr<TandemHidProtocol> &protocol)
{
    return dynamic_cast<Tandem::TandemEmulationTransport *>(protocol->transport());
}

bool settle(QFuture<std::true_type> future)
{
    return waitUntil([&] { return future.isFinished(); }) && !future.isCanceled();
}

} // namespace

class TandemFwUpdateFeatureTest : public QObject
{
    Q_OBJECT

private slots:
    void versions_data();
    void versions();
    void bootloaderReadsNothing();
    void readsAreSingleFlight();
    void readiness_data();
    void readiness();
    void createsProcesses();
};

void TandemFwUpdateFeatureTest::versions_data()
{
    QTest::addColumn<QList<McuType>>("mcuOrder");
    QTest::addColumn<Versions>("expected");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("main only") << QList<McuType> {McuType::Main} << Versions {{McuType::Main, QVersionNumber(1, 2, 3)}}
                               << QStringList {};
    // The device lists one version: the modules have none.
    QTest::newRow("modules not provided")
        << QList<McuType> {McuType::Main, McuType::MediaModule, McuType::NumpadModule}
        << Versions {{McuType::Main, QVersionNumber(1, 2, 3)}}
        << QStringList {"MCU count mismatch. Expected: 3  Actual: 1", "Numpad module version is not provided",
                        "Media module version is not provided"};
}

void TandemFwUpdateFeatureTest::versions()
{
    QFETCH(QList<McuType>, mcuOrder);
    QFETCH(Versions, expected);
    QFETCH(QStringList, warnings);

    LogCapture logs("tandem_protocol.fw_upd");
    auto protocol = device(plainManifest("Kestrel", RegularId, DeviceType::Keyboard, mcuOrder));
    auto feature = std::make_shared<TandemFwUpdateFeature>(protocol);
    QCOMPARE(feature->fwVersions().size(), 1); // also before init
    QVERIFY(feature->fwVersions().first().versions.isEmpty());
    QSignalSpy changed(feature.get(), &DeviceProtocol::IFwUpdate::fwVersionsChanged);
    QVERIFY(settle(feature->init()));
    QCOMPARE(feature->fwVersions().first().versions, expected);
    QCOMPARE(feature->fwVersions().first().productName, QStringLiteral("Kestrel"));
    QCOMPARE(changed.count(), 1);
    for (const QString &warning : warnings)
        QVERIFY2(logs.messages().contains(warning), qPrintable(logs.messages().join('\n')));
    QCOMPARE(feature->mcuOrders(), (DeviceProtocol::IFwUpdate::McuOrder {{"Kestrel", mcuOrder}}));

    // The same versions again: nothing to tell.
    QVERIFY(settle(feature->init()));
    QCOMPARE(changed.count(), 1);
}

void TandemFwUpdateFeatureTest::bootloaderReadsNothing()
{
    auto protocol = device(manifest(true));
    QCOMPARE(protocol->status(), Status::Bootloader);
    TandemTest::RequestLog log(protocol->facade());
    auto feature = std::make_shared<TandemFwUpdateFeature>(protocol);
    QVERIFY(settle(feature->init()));
    QCOMPARE(feature->fwVersions().first().versions, (Versions {{McuType::Main, QVersionNumber()}}));
    QCOMPARE(log.count(TD_FeatureId_DeviceInfo, 1), 0);
}

void TandemFwUpdateFeatureTest::readsAreSingleFlight()
{
    auto protocol = device(plainManifest("Kestrel", RegularId));
    TandemTest::RequestLog log(protocol->facade());
    auto feature = std::make_shared<TandemFwUpdateFeature>(protocol);
    QList<QFuture<std::true_type>> reads;
    {
        // Asked at once: no answer comes in between, however slow the run.
        const Tandem::TandemEmulationTransport::DeliveryHold together(*transportOf(protocol));
        for (int i = 0; i < 5; ++i)
            reads.append(feature->init());
    }
    for (const auto &read : reads)
        QVERIFY(settle(read));
    // What was sent is told through this thread's queue, maybe after the answer.
    TandemTest::settle(transportOf(protocol), *protocol->facade());
    // One read under way, one more for everything asked meanwhile.
    QCOMPARE(log.count(TD_FeatureId_DeviceInfo, 1), 2);
    QCOMPARE(feature->fwVersions().first().versions, (Versions {{McuType::Main, QVersionNumber(1, 2, 3)}}));
}

void TandemFwUpdateFeatureTest::readiness_data()
{
    QTest::addColumn<DeviceType>("type");
    QTest::addColumn<Status>("status");
    QTest::addColumn<bool>("ready");
    QTest::newRow("dongle too old") << DeviceType::Dongle << Status::FwVersionTooOld << false;
    QTest::newRow("dongle ok") << DeviceType::Dongle << Status::Ok << true;
    QTest::newRow("keyboard too old") << DeviceType::Keyboard << Status::FwVersionTooOld << true;
}

void TandemFwUpdateFeatureTest::readiness()
{
    QFETCH(DeviceType, type);
    QFETCH(Status, status);
    QFETCH(bool, ready);
    auto protocol = device(plainManifest("Falcon", RegularId, type));
    auto feature = std::make_shared<TandemFwUpdateFeature>(protocol);
    protocol->setStatus(status);
    QCOMPARE(feature->isReadyToStartDFU(), ready);
    QVERIFY(!feature->isUsbConnectionRequired("Falcon"));
}

void TandemFwUpdateFeatureTest::createsProcesses()
{
    auto protocol = device(plainManifest("Kestrel", RegularId));
    auto feature = std::make_shared<TandemFwUpdateFeature>(protocol);
    protocol->addFeature(feature);
    std::unique_ptr<DeviceProtocol::IFwUpdateProcess> first(feature->createUpdateProcess({"Kestrel"}));
    std::unique_ptr<DeviceProtocol::IFwUpdateProcess> second(feature->createUpdateProcess({"Kestrel"}));
    QVERIFY(first && second && first != second);
    QVERIFY(dynamic_cast<TandemFwUpdateProcess *>(first.get()));
}

QTEST_GUILESS_MAIN(TandemFwUpdateFeatureTest)
#include "tst_tandemfwupdatefeature.moc"
