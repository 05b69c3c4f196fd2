// Node protocols behind an emulated hub, each with a session of its own, and
// the dummy that stands in for a paired device that is away.

#include "TandemFixtures.h"
#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "devices/tandem/TandemDummyNodeProtocol.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "devices/tandem/TandemNodeProtocol.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/HubFeature.h"
#include "protocol/features/HubTransportAdapter.h"

#include <QTest>

using Status = DeviceProtocol::IProtocol::Status;
using DeviceManifest::FeatureId;
using namespace TandemFixtures;
using TestSupport::waitUntil;

namespace {

bool settle(QFuture<std::true_type> future)
{
    return waitUntil([&] { return future.isFinished(); });
}

// The emulated hub as a started HID protocol.
struct EmulatedHub
{
    EmulatedHub()
    {
        transport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::hub(),
                                                                       &Tandem::EmulatedDevices::hubNodes());
        protocol = std::make_shared<TandemHidProtocol>(
            transport, manifest(QStringLiteral("Eyrie Hub"), QVersionNumber(1), DeviceProtocol::DeviceInfo::DeviceType::Dongle),
            QUuid::createUuid());
        started = settle(protocol->init()) && protocol->status() == Status::ReadyToAttachFeatures;
    }

    std::unique_ptr<Tandem::TandemFacade> nodeFacade(TD_Hub_NodeId nodeId) const
    {
        Tandem::HubFeature *hub = protocol->facade()->hubFeature();
        auto link = std::make_shared<Tandem::HubTransportAdapter>(hub, nodeId, hub->maxNodeFrameOut(),
                                                                  hub->maxNodeFrameIn());
        return std::make_unique<Tandem::TandemFacade>(link);
    }

    std::shared_ptr<TandemNodeProtocol> node(TD_Hub_NodeId nodeId, const DeviceManifest::Manifest &manifest) const
    {
        return std::make_shared<TandemNodeProtocol>(nodeFacade(nodeId), manifest, QUuid::createUuid(), protocol);
    }

    std::shared_ptr<Tandem::TandemEmulationTransport> transport;
    std::shared_ptr<TandemHidProtocol> protocol;
    bool started = false;
};

} // namespace

class TandemNodeProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    void nodesHaveTheirOwnSessions();
    void sessionOpenedBeforeInit();
    void firmwareBelowMinimum();
    void dummyNode();
    void takenAwayAtEachStep_data();
    void takenAwayAtEachStep();
};

void TandemNodeProtocolTest::nodesHaveTheirOwnSessions()
{
    EmulatedHub hub;
    QVERIFY(hub.started);
    DeviceManifest::Manifest keyboardManifest = manifest(QStringLiteral("Kestrel"));
    keyboardManifest.setConfig<FeatureId::Keyboard>({});
    auto keyboard = hub.node(1, keyboardManifest);
    auto mouse = hub.node(2, manifest(QStringLiteral("Falcon Arc"), QVersionNumber(1),
                                      DeviceProtocol::DeviceInfo::DeviceType::Mouse, {0x1F6B, 0x2001}));
    TandemTest::RequestLog keyboardLog(keyboard->facade());
    TandemTest::RequestLog mouseLog(mouse->facade());

    QVERIFY(keyboard->isEmulated());
    QVERIFY(!keyboard->isDummy());
    QCOMPARE(keyboard->parentProtocol(), DeviceProtocol::IProtocolPtr(hub.protocol));
    QVERIFY(settle(keyboard->init()));
    QVERIFY(settle(mouse->init()));

    QCOMPARE(keyboard->status(), Status::ReadyToAttachFeatures);
    QCOMPARE(mouse->status(), Status::ReadyToAttachFeatures);
    QCOMPARE(keyboard->serialNumber(), QStringLiteral("KB00000000000001"));
    QCOMPARE(mouse->serialNumber(), QStringLiteral("MS00000000000001"));
    QCOMPARE(keyboard->mainMcuFwVersion(), QVersionNumber(1, 2, 3));
    QVERIFY(keyboard->facade()->rootFeature()->sessionId() != 0);
    QVERIFY(mouse->facade()->rootFeature()->sessionId() != 0);
    // A keyboard's layouts are read through the hub as well (the emulated
    // keyboard is ISO with German legends); a mouse has none.
    QCOMPARE(keyboard->physicalLayout(), DeviceProtocol::DeviceLayout::PhysicalLayout::ISO);
    QCOMPARE(keyboard->visualLayout(), DeviceProtocol::DeviceLayout::VisualLayout::DE);
    QCOMPARE(mouseLog.count(TD_FeatureId_Keyboard, TD_Keyboard_Command_GetLayout), 0);
    QCOMPARE(mouse->physicalLayout(), DeviceProtocol::DeviceLayout::PhysicalLayout::Unspecified);

    QVERIFY(TandemTest::succeeds(keyboard->deinit()));
    QVERIFY(TandemTest::succeeds(mouse->deinit()));
    QCOMPARE(keyboardLog.count(TD_FeatureId_Root, TD_Root_Command_CloseSession), 1);
    QCOMPARE(mouseLog.count(TD_FeatureId_Root, TD_Root_Command_CloseSession), 1);
    QCOMPARE(keyboardLog.count(TD_FeatureId_Root, TD_Root_Command_GetSupportedFeatures), 0);
}

void TandemNodeProtocolTest::sessionOpenedBeforeInit()
{
    EmulatedHub hub;
    QVERIFY(hub.started);
    auto facade = hub.nodeFacade(1);
    QVERIFY(TandemTest::succeeds(facade->rootFeature()->openSession(0x1234, TD_Root_ClientType_Dunmore)));
    auto node = std::make_shared<TandemNodeProtocol>(std::move(facade), manifest(), QUuid::createUuid(), hub.protocol);
    TandemTest::RequestLog log(node->facade());
    LogCapture logs("tandem_protocol.node");

    QVERIFY(settle(node->init()));
    QCOMPARE(node->status(), Status::ReadyToAttachFeatures);
    QCOMPARE(log.count(TD_FeatureId_Root, TD_Root_Command_OpenSession), 0);
    QVERIFY(logs.messages().contains(node->debugName() + QStringLiteral(" session already opened")));
    QVERIFY(TandemTest::succeeds(node->deinit()));
    QCOMPARE(log.count(TD_FeatureId_Root, TD_Root_Command_CloseSession), 1);
}

void TandemNodeProtocolTest::firmwareBelowMinimum()
{
    EmulatedHub hub;
    QVERIFY(hub.started);
    LogCapture logs("tandem_protocol.node");
    auto node = hub.node(1, manifest(QStringLiteral("Kestrel"), QVersionNumber(2, 0, 0)));
    QVERIFY(settle(node->init()));
    // The remaining steps still ran.
    QCOMPARE(node->status(), Status::FwVersionTooOld);
    QCOMPARE(node->serialNumber(), QStringLiteral("KB00000000000001"));
    QVERIFY(logs.messages().contains(node->debugName()
                                     + QStringLiteral(" has FW v1.2.3 which is lower than the minimum supported v2.0.0")));
}

void TandemNodeProtocolTest::dummyNode()
{
    EmulatedHub hub;
    for (const QString &serial : {QStringLiteral("KB00000000000001"), QStringLiteral("")}) {
        auto dummy = std::make_shared<TandemDummyNodeProtocol>(manifest(QStringLiteral("Kestrel")), serial,
                                                               QUuid::createUuid(), hub.protocol);
        QVERIFY(dummy->isDummy());
        QVERIFY(!dummy->isEmulated());
        QCOMPARE(dummy->serialNumber(), serial);
        QVERIFY(dummy->debugName().startsWith(QStringLiteral("Kestrel {")));
        QCOMPARE(dummy->status(), Status::Uninitialized);
        QCOMPARE(dummy->parentProtocol(), DeviceProtocol::IProtocolPtr(hub.protocol));
        for (int round = 0; round < 2; ++round) {
            QVERIFY(dummy->init().isFinished());
            QVERIFY(dummy->deinit().isFinished());
        }
        QCOMPARE(dummy->status(), Status::Uninitialized);
        for (int id = int(FeatureId::Enumeration); id <= int(FeatureId::Hub); ++id) {
            QVERIFY(!dummy->hasFeature(FeatureId(id)));
            QVERIFY(!dummy->feature(FeatureId(id)));
            QVERIFY(!std::as_const(*dummy).feature(FeatureId(id)));
        }
    }
}

void TandemNodeProtocolTest::takenAwayAtEachStep_data()
{
    // The step's request the node goes at.
    QTest::addColumn<int>("feature");
    QTest::addColumn<int>("command");

    QTest::newRow("open session") << int(TD_FeatureId_Root) << int(TD_Root_Command_OpenSession);
    QTest::newRow("device info") << int(TD_FeatureId_DeviceInfo) << int(TD_DeviceInfo_Command_GetDeviceInfo);
    QTest::newRow("Tandem version") << int(TD_FeatureId_Root) << int(TD_Root_Command_GetTandemVersion);
    QTest::newRow("serial number") << int(TD_FeatureId_DeviceInfo) << int(TD_DeviceInfo_Command_GetSerialNumber);
    QTest::newRow("layouts") << int(TD_FeatureId_Keyboard) << int(TD_Keyboard_Command_GetLayout);
}

// A node dropped while a step of its start waits for the hub's answer (the
// hub still there, as at a quit or a lock): the facade's end fails that
// request, and no further step runs on the node.
void TandemNodeProtocolTest::takenAwayAtEachStep()
{
    QFETCH(int, feature);
    QFETCH(int, command);

    EmulatedHub hub;
    QVERIFY(hub.started);
    DeviceManifest::Manifest keyboard = manifest(QStringLiteral("Kestrel"));
    keyboard.setConfig<FeatureId::Keyboard>({});
    auto node = hub.node(1, keyboard);
    std::unique_ptr<Tandem::TandemEmulationTransport::DeliveryHold> hold;
    QObject::connect(node->facade(), &Tandem::TandemFacade::requestSended, node->facade(),
                     [&](TD_FeatureId sentFeature, TD_CommandId sentCommand, const QByteArray &) {
                         if (!hold && int(sentFeature) == feature && int(sentCommand) == command)
                             hold = std::make_unique<Tandem::TandemEmulationTransport::DeliveryHold>(*hub.transport);
                     },
                     Qt::DirectConnection);
    QObject watcher;
    int statusChanges = 0;
    QObject::connect(node.get(), &DeviceProtocol::IProtocol::statusChanged, &watcher,
                     [&statusChanges] { ++statusChanges; });

    const auto future = node->init();
    QVERIFY(waitUntil([&] { return hold != nullptr; }));
    QVERIFY(!future.isFinished());
    // Bound to the start's context, none of the steps to the node itself.
    QVERIFY(!QObject::disconnect(node.get(), &QObject::destroyed, nullptr, nullptr));

    LogCapture logs({QStringLiteral("tandem_protocol.node"), QStringLiteral("future_utils.tasks_sequence")});
    node.reset();
    hold.reset();
    QCOMPARE(statusChanges, 0);
    QVERIFY2(logs.lines().isEmpty(), qPrintable(logs.lines().join(u'\n')));
    QVERIFY(future.isFinished());
}

QTEST_GUILESS_MAIN(TandemNodeProtocolTest)
#include "tst_tandemnodeprotocol.moc"
