// The composite and wireless protocols over fake and emulated parts: which
// part answers which feature, the status rules, and replugs in both orders.

#include "TandemFixtures.h"
#include "TandemStubs.h"
#include "common/DeathTest.h"
#include "common/TestWait.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/CompositeTandemProtocol.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "devices/tandem/TandemDummyNodeProtocol.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "devices/tandem/TandemNodeProtocol.h"
#include "devices/tandem/WirelessTandemProtocol.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/HubFeature.h"
#include "protocol/features/HubTransportAdapter.h"

#include <QSignalSpy>
#include <QTest>

using Status = DeviceProtocol::IProtocol::Status;
using DeviceManifest::FeatureId;
using DeviceManifest::UsbId;
using Kind = WirelessTandemProtocol::ProtocolType;
using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;
using namespace TandemFixtures;
using TestSupport::waitUntil;

namespace {

constexpr UsbId MainId{0x1F6B, 0x0A00};
constexpr UsbId PartA{0x1F6B, 0x0A01};
constexpr UsbId PartABootloader{0x1F6B, 0x0B01};
constexpr UsbId PartB{0x1F6B, 0x0A02};
constexpr UsbId Stranger{0x1F6B, 0x0C01};

DeviceManifest::Manifest withEnumeration(DeviceManifest::Manifest manifest, DeviceManifest::Enumeration::Flag flag,
                                         const QList<UsbId> &parts = {})
{
    DeviceManifest::FeatureConfig<FeatureId::Enumeration> enumeration;
    enumeration.flags = flag;
    for (UsbId part : parts)
        enumeration.attachedProtocols.insert(part, TandemFixtures::manifest(QStringLiteral("Part"), QVersionNumber(1),
                                                                            DeviceType::Keyboard, part));
    manifest.setConfig<FeatureId::Enumeration>(enumeration);
    return manifest;
}

DeviceManifest::Manifest partManifest(UsbId id, bool bootloader = false)
{
    auto result = withEnumeration(manifest(QStringLiteral("Part"), QVersionNumber(1), DeviceType::Keyboard, id),
                                  DeviceManifest::Enumeration::Flag::PartOfCompositeDevice);
    return bootloader ? bootloaderManifest(result, PartA) : result;
}

std::shared_ptr<StubTandemProtocol> part(UsbId id, Status status, bool bootloader = false)
{
    auto protocol = std::make_shared<StubTandemProtocol>(partManifest(id, bootloader));
    protocol->setStatus(status);
    return protocol;
}

void addStub(const std::shared_ptr<ITandemProtocol> &protocol, FeatureId id)
{
    protocol->addFeature(std::make_shared<StubFeature>(protocol, id, QStringLiteral("Stub")));
}

bool settle(QFuture<std::true_type> future)
{
    return waitUntil([&] { return future.isFinished(); });
}

// The wireless mouse's manifest; its dongle is a Dongle-type manifest.
DeviceManifest::Manifest wirelessMouse()
{
    return withEnumeration(manifest(QStringLiteral("Falcon Arc"), QVersionNumber(0, 1), DeviceType::Mouse,
                                    {0x1F6B, 0x2001}),
                           DeviceManifest::Enumeration::Flag::WirelessDevice);
}

DeviceManifest::Manifest dongleManifest()
{
    return withEnumeration(manifest(QStringLiteral("Falcon Dongle"), QVersionNumber(1), DeviceType::Dongle,
                                    {0x1F6B, 0x3001}),
                           DeviceManifest::Enumeration::Flag::WirelessDongle);
}

std::shared_ptr<StubTandemProtocol> wirelessPart(Status status, const DeviceProtocol::IProtocolPtr &parent = nullptr)
{
    auto protocol = std::make_shared<StubTandemProtocol>(wirelessMouse(), QUuid::createUuid(), parent);
    protocol->setStatus(status);
    return protocol;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"compositeWithoutParts",
         [] {
             auto main = std::make_shared<StubTandemProtocol>(
                 withEnumeration(manifest(), DeviceManifest::Enumeration::Flag::PartOfCompositeDevice));
             CompositeTandemProtocol composite(main);
         }},
        {"attachTaken",
         [] {
             auto main = std::make_shared<StubTandemProtocol>(withEnumeration(
                 manifest(), DeviceManifest::Enumeration::Flag::PartOfCompositeDevice, {PartA}));
             CompositeTandemProtocol composite(main);
             composite.attach(part(PartA, Status::Ok));
             composite.attach(part(PartA, Status::Ok));
         }},
        {"wirelessWithoutFlag",
         [] { WirelessTandemProtocol wireless(std::make_shared<StubTandemProtocol>(manifest())); }},
    };
    return cases;
}

} // namespace

class CompositeWirelessTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void compositeAttachRules();
    void compositeStatus();
    void compositeFeatures();

    void wirelessOverEmulatedParts();
    void replug_data();
    void replug();
    void dongleRules();
    void dummyAlone();

    void brokenInvariants_data();
    void brokenInvariants();
};

void CompositeWirelessTest::initTestCase()
{
    ICompositeFwUpdateFeature::setMaker([](const std::shared_ptr<ITandemProtocol> &main) {
        return std::make_shared<StubCompositeFwUpdate>(main);
    });
    IWirelessFwUpdateFeature::setMaker([](const DeviceProtocol::IProtocolPtr &first) {
        return std::make_shared<StubWirelessFwUpdate>(first);
    });
}

void CompositeWirelessTest::compositeAttachRules()
{
    auto main = std::make_shared<StubTandemProtocol>(
        withEnumeration(manifest(), DeviceManifest::Enumeration::Flag::PartOfCompositeDevice, {PartA, PartB}));
    CompositeTandemProtocol composite(main);
    QVERIFY(!composite.isDummy());
    QVERIFY(composite.init().isFinished());
    QVERIFY(composite.isMainProtocol(main));
    QCOMPARE(composite.debugName(), main->debugName());

    auto stranger = part(Stranger, Status::Ok);
    QVERIFY(!composite.canAttach(stranger));
    QVERIFY(!composite.isAttached(stranger));

    // A bootloader is filed under the regular id it names.
    auto bootloader = part(PartABootloader, Status::Bootloader, true);
    QVERIFY(composite.canAttach(bootloader));
    composite.attach(bootloader);
    QVERIFY(composite.isAttached(bootloader));
    QCOMPARE(composite.partProtocols(), QList<std::shared_ptr<ITandemProtocol>>{bootloader});
    // While one mode of a part is held, no protocol of that part may come.
    auto regular = part(PartA, Status::Ok);
    QVERIFY(!composite.canAttach(regular));
    QVERIFY(!composite.isAttached(regular));
    QVERIFY(!composite.isAttached(part(PartABootloader, Status::Bootloader, true)));

    const auto fwUpdate = std::dynamic_pointer_cast<StubCompositeFwUpdate>(composite.feature(FeatureId::FwUpdate));
    QVERIFY(fwUpdate);
    QCOMPARE(fwUpdate->parts.size(), 1);
    composite.detach(bootloader);
    QVERIFY(fwUpdate->parts.isEmpty());
    QVERIFY(composite.partProtocols().isEmpty());
    QVERIFY(composite.canAttach(regular));
}

void CompositeWirelessTest::compositeStatus()
{
    // The main device is emulated and started as the program does.
    auto transport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::keyboard());
    auto main = std::make_shared<TandemHidProtocol>(
        transport, withEnumeration(manifest(), DeviceManifest::Enumeration::Flag::PartOfCompositeDevice, {PartA, PartB}),
        QUuid::createUuid());
    QVERIFY(settle(main->init()));
    auto factory = std::make_shared<TandemDeviceFactory>(std::shared_ptr<DeviceManifest::ManifestStorage>());
    QVERIFY(settle(factory->attachFeatures(main)));
    QCOMPARE(main->status(), Status::Ok);

    CompositeTandemProtocol composite(main);
    QVERIFY(composite.isEmulated());
    QCOMPARE(composite.serialNumber(), main->serialNumber());
    QCOMPARE(composite.status(), Status::Uninitialized);

    auto a = part(PartA, Status::Ok);
    auto b = part(PartB, Status::Busy);
    composite.attach(a);
    composite.attach(b);
    QCOMPARE(composite.status(), Status::Uninitialized); // B is not Ok yet
    b->setStatus(Status::Ok);
    QCOMPARE(composite.status(), Status::Ok);
    b->setStatus(Status::Busy);
    QCOMPARE(composite.status(), Status::ReplugRequired);
    b->setStatus(Status::Ok);
    QCOMPARE(composite.status(), Status::Ok);

    // Part A goes through its bootloader and back.
    composite.detach(a);
    QCOMPARE(composite.status(), Status::ReplugRequired);
    auto aBootloader = part(PartABootloader, Status::Bootloader, true);
    composite.attach(aBootloader);
    QCOMPARE(composite.status(), Status::Bootloader);
    composite.detach(aBootloader);
    QCOMPARE(composite.status(), Status::Bootloader);
    auto aAgain = part(PartA, Status::ReadyToAttachFeatures);
    composite.attach(aAgain);
    QCOMPARE(composite.status(), Status::Bootloader);
    aAgain->setStatus(Status::Ok);
    QCOMPARE(composite.status(), Status::Ok);
    // A regular part reporting its bootloader wins over everything.
    aAgain->setStatus(Status::Bootloader);
    QCOMPARE(composite.status(), Status::Bootloader);
    // A detached part no longer moves the composite.
    composite.detach(aAgain);
    aAgain->setStatus(Status::Ok);
    QCOMPARE(composite.status(), Status::Bootloader);
}

void CompositeWirelessTest::compositeFeatures()
{
    auto main = std::make_shared<StubTandemProtocol>(
        withEnumeration(manifest(), DeviceManifest::Enumeration::Flag::PartOfCompositeDevice, {PartA, PartB}));
    addStub(main, FeatureId::FwUpdate);
    addStub(main, FeatureId::Keyboard);
    CompositeTandemProtocol composite(main);
    auto bootloader = part(PartABootloader, Status::Bootloader, true);
    addStub(bootloader, FeatureId::Keyboard);
    addStub(bootloader, FeatureId::Battery);
    composite.attach(bootloader);
    auto b = part(PartB, Status::Ok);
    addStub(b, FeatureId::Mouse);
    composite.attach(b);

    QVERIFY(std::dynamic_pointer_cast<StubCompositeFwUpdate>(composite.feature(FeatureId::FwUpdate)));
    QVERIFY(composite.hasFeature(FeatureId::FwUpdate));
    QCOMPARE(composite.feature(FeatureId::Keyboard), main->feature(FeatureId::Keyboard)); // the main answers first
    QCOMPARE(composite.feature(FeatureId::Battery), bootloader->feature(FeatureId::Battery));
    QCOMPARE(composite.feature(FeatureId::Mouse), b->feature(FeatureId::Mouse));
    QVERIFY(!composite.hasFeature(FeatureId::OnDeviceLightings));
    QVERIFY(!std::as_const(composite).feature(FeatureId::OnDeviceLightings));
}

void CompositeWirelessTest::wirelessOverEmulatedParts()
{
    // The mouse by cable, the dongle by cable and the mouse as its node.
    auto mouseTransport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::mouse());
    auto usb = std::make_shared<TandemHidProtocol>(mouseTransport, wirelessMouse(), QUuid::createUuid());
    auto hubTransport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::hub(),
                                                                           &Tandem::EmulatedDevices::hubNodes());
    auto dongle = std::make_shared<TandemHidProtocol>(hubTransport, dongleManifest(), QUuid::createUuid());
    QVERIFY(settle(usb->init()));
    QVERIFY(settle(dongle->init()));
    Tandem::HubFeature *hub = dongle->facade()->hubFeature();
    auto link = std::make_shared<Tandem::HubTransportAdapter>(hub, 2, hub->maxNodeFrameOut(), hub->maxNodeFrameIn());
    auto node = std::make_shared<TandemNodeProtocol>(std::make_unique<Tandem::TandemFacade>(link), wirelessMouse(),
                                                     QUuid::createUuid(), dongle);
    QVERIFY(settle(node->init()));
    addStub(usb, FeatureId::Mouse);
    addStub(node, FeatureId::Mouse);

    auto wireless = std::make_shared<WirelessTandemProtocol>(usb);
    QCOMPARE(wireless->id(), usb->id());
    QCOMPARE(wireless->serialNumber(), QStringLiteral("MS00000000000001"));
    QCOMPARE(wireless->status(), Status::ReadyToAttachFeatures);
    QVERIFY(wireless->isEmulated());
    QCOMPARE(wireless->feature(FeatureId::Mouse), usb->feature(FeatureId::Mouse));
    const QString name = wireless->debugName();

    QSignalSpy aboutToChange(wireless.get(), &WirelessTandemProtocol::activeProtocolAboutToBeChanged);
    QSignalSpy changed(wireless.get(), &WirelessTandemProtocol::activeProtocolChanged);
    wireless->attach(node);
    QCOMPARE(aboutToChange.size(), 0);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(wireless->protocol(Kind::Wireless), DeviceProtocol::IProtocolPtr(node));
    const auto fwUpdate = std::dynamic_pointer_cast<StubWirelessFwUpdate>(wireless->feature(FeatureId::FwUpdate));
    QVERIFY(fwUpdate);
    QVERIFY(fwUpdate->held.contains(node));

    node->setStatus(Status::Ok);
    Status statusWhenChanged = Status::Uninitialized;
    connect(wireless.get(), &WirelessTandemProtocol::activeProtocolChanged, this,
            [&] { statusWhenChanged = wireless->status(); });
    wireless->detach(usb);
    QCOMPARE(aboutToChange.size(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(statusWhenChanged, Status::Ok);
    QCOMPARE(wireless->feature(FeatureId::Mouse), node->feature(FeatureId::Mouse));
    QVERIFY(!fwUpdate->held.contains(usb));
    QCOMPARE(wireless->id(), usb->id());
    QCOMPARE(wireless->debugName(), name);
    QVERIFY(wireless->hasFeature(FeatureId::FwUpdate));
}

void CompositeWirelessTest::replug_data()
{
    QTest::addColumn<bool>("newBeforeOld"); // the new protocol is announced before the old one is removed
    QTest::newRow("removed, then added") << false;
    QTest::newRow("added, then removed") << true;
}

void CompositeWirelessTest::replug()
{
    QFETCH(bool, newBeforeOld);

    auto first = wirelessPart(Status::Ok);
    auto wireless = std::make_shared<WirelessTandemProtocol>(first);
    auto second = wirelessPart(Status::Ok);
    QSignalSpy changed(wireless.get(), &WirelessTandemProtocol::activeProtocolChanged);
    if (newBeforeOld) {
        wireless->attach(second);
        QCOMPARE(wireless->protocol(Kind::Usb), DeviceProtocol::IProtocolPtr(first));
        wireless->detach(first);
        QCOMPARE(changed.size(), 1); // straight from the old to the new one
    } else {
        wireless->detach(first);
        QVERIFY(!wireless->hasActiveProtocol());
        QCOMPARE(wireless->status(), Status::Uninitialized);
        wireless->attach(second);
        QCOMPARE(changed.size(), 2);
    }
    QVERIFY(wireless->hasActiveProtocol());
    QCOMPARE(wireless->protocol(Kind::Usb), DeviceProtocol::IProtocolPtr(second));
    QCOMPARE(wireless->status(), Status::Ok);
    second->setStatus(Status::Busy);
    QCOMPARE(wireless->status(), Status::Busy); // follows the new part
    first->setStatus(Status::ReplugRequired);
    QCOMPARE(wireless->status(), Status::Busy); // not the old one

    // A protocol that is neither held nor waiting changes nothing.
    wireless->detach(first);
    QCOMPARE(wireless->protocol(Kind::Usb), DeviceProtocol::IProtocolPtr(second));
}

void CompositeWirelessTest::dongleRules()
{
    auto usb = wirelessPart(Status::Ok);
    auto wireless = std::make_shared<WirelessTandemProtocol>(usb);
    auto dongle = std::make_shared<StubTandemProtocol>(dongleManifest());
    dongle->setStatus(Status::FwVersionTooOld);
    QSignalSpy statusChanged(wireless.get(), &DeviceProtocol::IProtocol::statusChanged);

    QVERIFY(!wireless->isAttached(dongle));
    wireless->attach(dongle);
    QVERIFY(wireless->isAttached(dongle));
    QCOMPARE(wireless->status(), Status::FwVersionTooOld); // even while the active part is Ok
    QCOMPARE(wireless->protocol(Kind::Usb), DeviceProtocol::IProtocolPtr(usb));
    wireless->detach(dongle);
    QCOMPARE(wireless->status(), Status::Ok);
    QCOMPARE(statusChanged.size(), 2);

    // Only the dongle left: no active part.
    wireless->attach(dongle);
    dongle->setStatus(Status::Ok);
    wireless->detach(usb);
    QVERIFY(!wireless->hasActiveProtocol());
    QVERIFY(wireless->isDummy());
    QVERIFY(!wireless->isEmulated());
    QCOMPARE(wireless->status(), Status::Uninitialized);
    QVERIFY(wireless->hasFeature(FeatureId::FwUpdate));
    QVERIFY(!wireless->hasFeature(FeatureId::DeviceInfo));
    QCOMPARE(wireless->protocol(Kind::Dongle), DeviceProtocol::IProtocolPtr(dongle));

    // An attach that leaves the status as it is emits nothing.
    statusChanged.clear();
    auto node = wirelessPart(Status::Uninitialized, dongle);
    wireless->attach(node);
    QCOMPARE(statusChanged.size(), 0);
    QCOMPARE(wireless->protocol(Kind::Wireless), DeviceProtocol::IProtocolPtr(node));
}

void CompositeWirelessTest::dummyAlone()
{
    auto dongle = std::make_shared<StubTandemProtocol>(dongleManifest());
    auto dummy = std::make_shared<TandemDummyNodeProtocol>(wirelessMouse(), QStringLiteral("MS1"), QUuid::createUuid(),
                                                           dongle);
    auto wireless = std::make_shared<WirelessTandemProtocol>(dummy);
    QCOMPARE(wireless->protocol(Kind::Dummy), DeviceProtocol::IProtocolPtr(dummy));
    QVERIFY(wireless->hasActiveProtocol());
    QVERIFY(wireless->isDummy());
    QCOMPARE(wireless->serialNumber(), QStringLiteral("MS1"));
    for (int id = int(FeatureId::Enumeration); id <= int(FeatureId::Hub); ++id)
        QCOMPARE(wireless->hasFeature(FeatureId(id)), FeatureId(id) == FeatureId::FwUpdate);

    // The node outranks the dummy.
    auto node = wirelessPart(Status::Ok, dongle);
    wireless->attach(node);
    QVERIFY(!wireless->isDummy());
    QCOMPARE(wireless->status(), Status::Ok);
}

void CompositeWirelessTest::brokenInvariants_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::addColumn<QString>("expression");
    QTest::newRow("composite without parts") << "compositeWithoutParts" << "!enumConfig->attachedProtocols.isEmpty()";
    QTest::newRow("part taken") << "attachTaken" << "canAttach(protocol)";
    QTest::newRow("wireless without its flag") << "wirelessWithoutFlag" << "enumConfig";
}

void CompositeWirelessTest::brokenInvariants()
{
    QFETCH(QString, deathCase);
    QFETCH(QString, expression);
    QString output;
    QVERIFY2(DeathTest::dies(deathCase, QStringLiteral("NV_ASSERT %1 failed").arg(expression), &output),
             qPrintable(output));
}

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(CompositeWirelessTest, deathCases)

#include "tst_compositewireless.moc"
