// Firmware updates of composite and wireless devices, end to end: each part
// is updated in place by its own single-device process against an emulated
// device, one after the other.

#include "FwUpdateFixtures.h"
#include "common/TestWait.h"
#include "devices/firmware/TandemPartsFwUpdate.h"
#include "foundation/Settings.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/facade/TandemFacade.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace FwUpdateFixtures;
using TestSupport::waitUntil;
using Status = DeviceProtocol::IProtocol::Status;
using State = DeviceProtocol::IFwUpdateProcess::State;
using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;

namespace {

constexpr DeviceManifest::UsbId PartId {0x1F6B, 0x2002};
constexpr DeviceManifest::UsbId MouseId {0x1F6B, 0x3001};
constexpr DeviceManifest::UsbId DongleId {0x1F6B, 0x3002};

std::shared_ptr<TandemHidProtocol> device(const DeviceManifest::Manifest &manifest, const char *serial = "KB00000000000001")
{
    auto protocol = std::make_shared<TandemHidProtocol>(
        std::make_shared<Tandem::TandemEmulationTransport>(keyboardWithSerial(serial)), manifest, QUuid::createUuid());
    const auto init = protocol->init();
    waitUntil([&] { return init.isFinished(); });
    auto feature = std::make_shared<TandemFwUpdateFeature>(protocol);
    const auto read = feature->init();
    waitUntil([&] { return read.isFinished(); });
    protocol->addFeature(feature);
    return protocol;
}

// The barrier of the "nothing else is sent" checks: the device's frames
// delivered, a no-op run through the adapter's thread and this thread's queued
// signals and chart events handled, a few times over.
void settle(TandemHidProtocol &protocol)
{
    TandemTest::settle(dynamic_cast<Tandem::TandemEmulationTransport *>(protocol.transport()), *protocol.facade());
}

DeviceProtocol::IFwUpdateProcess::Firmware firmwareFor(const QStringList &products)
{
    DeviceProtocol::IFwUpdateProcess::Firmware result;
    for (const QString &product : products)
        result.insert(product, {{McuType::Main, QByteArray(700, char(product.size()))}});
    return result;
}

struct Run
{
    explicit Run(DeviceProtocol::IFwUpdateProcess *created)
        : process(created)
        , finished(created, &DeviceProtocol::IFwUpdateProcess::finished)
        , about(created, &DeviceProtocol::IFwUpdateProcess::deviceAboutToBeUpdated)
    {
        QObject::connect(created, &DeviceProtocol::IFwUpdateProcess::progressChanged, created,
                         [this](int p) { progress.append(p); });
        QObject::connect(created, &DeviceProtocol::IFwUpdateProcess::failed, created,
                         [this](const DeviceProtocol::FwUpdateError &e) { errors.append(QString::fromLatin1(e.what())); });
    }
    // Waits for the running part to restart, then announces it updated.
    bool partUpdated(const DeviceManifest::Manifest &manifest, int progressAtLeast, const char *serial = "KB00000000000001")
    {
        if (!waitUntil([&] { return process->state() == State::DeviceRestart && process->progress() >= progressAtLeast; },
                       15000))
            return false;
        const auto back = device(manifest, serial);
        process->onProtocolAdded(back);
        return true;
    }
    std::unique_ptr<DeviceProtocol::IFwUpdateProcess> process;
    QSignalSpy finished;
    QSignalSpy about;
    QList<int> progress;
    QStringList errors;
};

} // namespace

class TandemPartsFwUpdateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void compositeVersionsFollowParts();
    void compositeUpdatesPartsThenRoot();
    void compositeFailureStopsTheRest();
    void wirelessCableAndDongle();
    void wirelessReadiness();
    void wirelessPairingRecord_data();
    void wirelessPairingRecord();
};

void TandemPartsFwUpdateTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TandemPartsFwUpdateTest::compositeVersionsFollowParts()
{
    auto root = device(plainManifest("Kestrel", RegularId));
    auto part = device(plainManifest("Kestrel Numpad", PartId));
    CompositeTandemFwUpdateFeature feature(root);
    QSignalSpy changed(&feature, &DeviceProtocol::IFwUpdate::fwVersionsChanged);
    QVERIFY(feature.fwVersions().isEmpty());
    QCOMPARE(feature.mcuOrders().size(), 1);
    QVERIFY(feature.isReadyToStartDFU());
    QVERIFY(!feature.isUsbConnectionRequired("Kestrel"));

    feature.onPartAttached(part);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(feature.fwVersions().size(), 2);
    QCOMPARE(feature.fwVersions().at(0).productName, QStringLiteral("Kestrel"));
    QCOMPARE(feature.fwVersions().at(1).productName, QStringLiteral("Kestrel Numpad"));

    // The root's own changes count from the start.
    auto rootFeature = std::dynamic_pointer_cast<TandemFwUpdateFeature>(root->feature(DeviceManifest::FeatureId::FwUpdate));
    root->setStatus(Status::Bootloader);
    const auto reread = rootFeature->init(); // bootloader: {Main: empty}
    QVERIFY(waitUntil([&] { return reread.isFinished(); }));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(feature.fwVersions().at(0).versions.value(McuType::Main), QVersionNumber());

    feature.onPartDetached(part);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(feature.fwVersions().size(), 1);
    // A name that differs in case selects nothing.
    QVERIFY(!feature.createUpdateProcess({"kestrel numpad"}));
}

void TandemPartsFwUpdateTest::compositeUpdatesPartsThenRoot()
{
    auto root = device(plainManifest("Kestrel", RegularId));
    auto part = device(plainManifest("Kestrel Numpad", PartId));
    CompositeTandemFwUpdateFeature feature(root);
    feature.onPartAttached(part);
    Run run(feature.createUpdateProcess({"Kestrel", "Kestrel Numpad"}));
    QVERIFY(run.process);
    run.process->start(firmwareFor({"Kestrel", "Kestrel Numpad"}));
    QCOMPARE(run.about.count(), 1);
    QCOMPARE(run.about.at(0).at(0).value<Global::DeviceId>(), root->id());
    // The part first (0 to 50), then the root (50 to 100).
    QVERIFY(run.partUpdated(plainManifest("Kestrel Numpad", PartId), 45));
    QCOMPARE(run.finished.count(), 0);
    QVERIFY(run.partUpdated(plainManifest("Kestrel", RegularId), 95));
    QTRY_COMPARE(run.finished.count(), 1);
    QVERIFY(run.errors.isEmpty());
    QCOMPARE(run.about.count(), 1);
    // Once the root runs, the progress stays in its share.
    const auto rootStart = std::find_if(run.progress.cbegin(), run.progress.cend(), [](int p) { return p > 45; });
    QVERIFY(rootStart != run.progress.cend());
    for (qsizetype i = rootStart - run.progress.cbegin(); i < run.progress.size(); ++i)
        QVERIFY2(run.progress.at(i) >= 50, qPrintable(QString::number(run.progress.at(i))));
    QCOMPARE(*std::max_element(run.progress.begin(), run.progress.end()), 95);
}

void TandemPartsFwUpdateTest::compositeFailureStopsTheRest()
{
    auto root = device(plainManifest("Kestrel", RegularId));
    TandemTest::RequestLog rootLog(root->facade());
    auto part = device(plainManifest("Kestrel Numpad", PartId));
    CompositeTandemFwUpdateFeature feature(root);
    feature.onPartAttached(part);
    Run run(feature.createUpdateProcess({"Kestrel", "Kestrel Numpad"}));
    // The part goes before its update starts.
    feature.onPartDetached(part);
    part.reset();
    run.process->start(firmwareFor({"Kestrel", "Kestrel Numpad"}));
    QCOMPARE(run.errors, QStringList {"UnexpectedDeviceUnplug"});
    settle(*root);
    QCOMPARE(run.finished.count(), 0);
    QCOMPARE(rootLog.count(TD_FeatureId_DFU, TD_DFU_Command_Sync), 0);
}

void TandemPartsFwUpdateTest::wirelessCableAndDongle()
{
    auto mouse = device(plainManifest("Falcon", MouseId, DeviceType::Mouse));
    auto dongle = device(plainManifest("Falcon Dongle", DongleId, DeviceType::Dongle), "DG00000000000001");
    WirelessTandemFwUpdateFeature feature(mouse);
    QVERIFY(feature.canAttach(mouse));
    feature.attach(mouse);
    QVERIFY(!feature.canAttach(mouse));
    feature.attach(dongle);
    QVERIFY(feature.isAttached(dongle));
    QCOMPARE(feature.fwVersions().size(), 2);
    QCOMPARE(feature.fwVersions().at(0).productName, QStringLiteral("Falcon"));
    QVERIFY(!feature.isUsbConnectionRequired("Falcon"));

    Run run(feature.createUpdateProcess({"Falcon Dongle", "Falcon"}));
    run.process->start(firmwareFor({"Falcon", "Falcon Dongle"}));
    QVERIFY(run.partUpdated(plainManifest("Falcon", MouseId, DeviceType::Mouse), 45));
    QVERIFY(run.partUpdated(plainManifest("Falcon Dongle", DongleId, DeviceType::Dongle), 95, "DG00000000000001"));
    QTRY_COMPARE(run.finished.count(), 1);
    QVERIFY(run.errors.isEmpty());

    feature.detach(dongle);
    QVERIFY(!feature.isAttached(dongle));
    QCOMPARE(feature.fwVersions().size(), 1);
}

void TandemPartsFwUpdateTest::wirelessReadiness()
{
    auto mouse = device(plainManifest("Falcon", MouseId, DeviceType::Mouse));
    auto dongle = device(plainManifest("Falcon Dongle", DongleId, DeviceType::Dongle), "DG00000000000001");
    WirelessTandemFwUpdateFeature feature(mouse);
    QSignalSpy ready(&feature, &DeviceProtocol::IFwUpdate::isReadyToStartDFUChanged);
    QVERIFY(!feature.isReadyToStartDFU());
    feature.attach(mouse);
    QVERIFY(feature.isReadyToStartDFU());
    // A status change alone is followed.
    mouse->setStatus(Status::FwVersionTooOld);
    QVERIFY(!feature.isReadyToStartDFU());
    feature.attach(dongle);
    QVERIFY(feature.isReadyToStartDFU());
    QCOMPARE(ready.count(), 3);
}

void TandemPartsFwUpdateTest::wirelessPairingRecord_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<Status>("mouseStatus");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("flag, too old") << true << Status::FwVersionTooOld << true;
    QTest::newRow("flag, ok") << true << Status::Ok << false;
    QTest::newRow("no flag, too old") << false << Status::FwVersionTooOld << false;
}

void TandemPartsFwUpdateTest::wirelessPairingRecord()
{
    QFETCH(bool, flag);
    QFETCH(Status, mouseStatus);
    QFETCH(bool, recorded);
    const QString key = QString::fromLatin1(WirelessTandemFwUpdateFeature::PairingMappingKey);
    CommonUtils::writeJsonSetting(key, QJsonObject {{"OTHER", "KEPT"}, {"DG00000000000001", "OLD"}});

    DeviceManifest::Manifest mouseManifest = plainManifest("Falcon", MouseId, DeviceType::Mouse);
    auto config = *mouseManifest.config<DeviceManifest::FeatureId::FwUpdate>();
    if (flag)
        config.flags = DeviceManifest::FwUpdate::Flag::RequiredWirelessPairing;
    mouseManifest.setConfig<DeviceManifest::FeatureId::FwUpdate>(config);
    auto mouse = device(mouseManifest);
    auto dongle = device(plainManifest("Falcon Dongle", DongleId, DeviceType::Dongle), "DG00000000000001");
    mouse->setStatus(mouseStatus);
    WirelessTandemFwUpdateFeature feature(mouse);
    feature.attach(mouse);
    feature.attach(dongle);
    std::unique_ptr<DeviceProtocol::IFwUpdateProcess> process(feature.createUpdateProcess({"Falcon Dongle"}));
    QVERIFY(process);

    const QJsonObject stored = CommonUtils::readJsonSetting(key).value_or(QJsonObject {});
    QCOMPARE(stored.value("OTHER").toString(), QStringLiteral("KEPT"));
    QCOMPARE(stored.value("DG00000000000001").toString(),
             recorded ? QStringLiteral("KB00000000000001") : QStringLiteral("OLD"));
}

QTEST_GUILESS_MAIN(TandemPartsFwUpdateTest)
#include "tst_tandempartsfwupdate.moc"
