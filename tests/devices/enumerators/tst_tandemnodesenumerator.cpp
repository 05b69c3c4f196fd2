// Hubs and the nodes behind them becoming protocols: emulated dongles with
// their nodes through the whole device layer, and a hub of the test's own
// for what the emulator does not produce (failing node sessions).

#include "EnumeratorBench.h"

#include "common/LogCapture.h"

#include "devices/enumerators/TandemNodesEnumerator.h"
#include "devices/tandem/TandemFixtures.h"
#include "foundation/Settings.h"
#include "protocol/common/ProtocolTestBench.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using DeviceProtocol::IProtocolPtr;
using Status = DeviceProtocol::IProtocol::Status;

namespace {

const QUuid HubId{QStringLiteral("{30000000-0000-0000-0000-000000000001}")};
const QString HubPath = QStringLiteral("/dev/hidraw3");

EmulatedHid dongle(const EmulatedHubConfig &nodes = Tandem::EmulatedDevices::hubNodes(),
                   quint16 productId = EnumeratorBench::HubPid)
{
    return {HubPath, HubId, productId, 1, &Tandem::EmulatedDevices::hub(), &nodes};
}

// Node 1: a mouse the dongle is paired with; node 2: a keyboard.
const EmulatedHubConfig &pairedMouse()
{
    static const EmulatedHubConfig &config =
        hubWith({{1, 1, &Tandem::EmulatedDevices::mouse()}, {2, 0, &Tandem::EmulatedDevices::keyboard()}});
    return config;
}

std::shared_ptr<ITandemHub> hubOf(const IProtocolPtr &protocol)
{
    return std::dynamic_pointer_cast<ITandemHub>(protocol->feature(DeviceManifest::FeatureId::Hub));
}

// A hub protocol whose node table the test writes; its device never answers
// or refuses every write.
class FakeHub : public ITandemHub
{
    Q_OBJECT

public:
    using ITandemHub::ITandemHub;
    NodesInfo nodesInfo() const override { return m_nodes; }
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    void setNodesInfo(const NodesInfo &nodes)
    {
        m_nodes = nodes;
        emit nodesInfoChanged();
    }

private:
    NodesInfo m_nodes;
};

class FakeHubProtocol : public ITandemProtocol
{
    Q_OBJECT

public:
    FakeHubProtocol(const std::shared_ptr<TandemTest::ScriptedDevice> &device, const DeviceManifest::Manifest &manifest)
        : ITandemProtocol(device, manifest, QUuid::createUuid(), nullptr)
    {
    }
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QFuture<std::true_type> deinit() override { return FutureUtils::makeCompletionFuture(); }
    bool isEmulated() const override { return false; }
    bool isDummy() const override { return false; }
};

struct FakeHubBench
{
    FakeHubBench()
    {
        protocol = std::make_shared<FakeHubProtocol>(device, TandemFixtures::manifest(QStringLiteral("Fake Hub")));
        hub = std::make_shared<FakeHub>(protocol);
        protocol->addFeature(hub);
        protocol->addFeature(std::make_shared<CountingFactoryReset>(protocol, resets));
        protocol->setStatus(Status::Ok);
        enumerator = std::make_shared<TandemNodesEnumerator>(bench.factory, protocol);
    }
    ~FakeHubBench()
    {
        auto done = enumerator->cleanup();
        QVERIFY(QTest::qWaitFor([&] { return done.isFinished(); }, 10000));
    }

    EnumeratorBench bench;
    std::shared_ptr<TandemTest::ScriptedDevice> device = std::make_shared<TandemTest::ScriptedDevice>();
    std::shared_ptr<FakeHubProtocol> protocol;
    std::shared_ptr<FakeHub> hub;
    std::shared_ptr<std::atomic_int> resets = std::make_shared<std::atomic_int>(0);
    std::shared_ptr<TandemNodesEnumerator> enumerator;
};

Tandem::NodeInfo nodeInfo(quint16 mtu = 64)
{
    Tandem::NodeInfo info;
    info.state = TD_Hub_NodeState_Active;
    info.protocol = TD_Hub_NodeProtocol_Tandem;
    info.mtu = mtu;
    return info;
}

} // namespace

class TestTandemNodesEnumerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Settings in a folder of this run's own: copies of this test run
        // side by side must not read each other's.
        QVERIFY(m_data.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
        QLoggingCategory::setFilterRules(QStringLiteral("tandem_protocol.enumerator.*.debug=true"));
    }

    void init() { QFile::remove(CommonUtils::settingsFilePath()); }

    // A dongle with two nodes: three protocols, the nodes registered with the
    // hub and listed by the hubs enumerator, the hub not.
    void hubWithTwoNodes()
    {
        EnumeratorBench bench;
        QSignalSpy ownAnnouncements(bench.hubs.get(), &DeviceProtocol::IProtocolEnumerator::protocolAdded);
        bench.plug({dongle()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 3, 15000);
        QCOMPARE(ownAnnouncements.size(), 0);
        const auto hubProtocol = bench.protocolOf(HubId);
        QVERIFY(hubProtocol);
        const auto keyboard = bench.protocolOfModel(EnumeratorBench::KeyboardPid);
        const auto mouse = bench.protocolOfModel(EnumeratorBench::MousePid);
        QVERIFY(keyboard && mouse);
        QCOMPARE(keyboard->parentProtocol(), hubProtocol);
        QCOMPARE(keyboard->status(), Status::Ok);
        QCOMPARE(bench.hubs->protocols().size(), 2);
        QVERIFY(!bench.hubs->protocols().contains(hubProtocol));
        QCOMPARE(hubOf(hubProtocol)->nodes().size(), 2);
    }

    // A node that goes away is removed and unregistered; when it comes back
    // it is a protocol anew, with a new id.
    void nodeGoesAwayAndComesBack()
    {
        EnumeratorBench bench;
        bench.plug({dongle()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 3, 15000);
        const auto mouse = bench.protocolOfModel(EnumeratorBench::MousePid);
        QSignalSpy removed(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolRemoved);

        bench.transport(HubPath)->emulationFacade()->emulateNodeConnectionChange(2, 0);
        QTRY_COMPARE_WITH_TIMEOUT(removed.size(), 1, 15000);
        QCOMPARE(removed.at(0).at(0).value<IProtocolPtr>(), mouse);
        QCOMPARE(hubOf(bench.protocolOf(HubId))->nodes().size(), 1);

        bench.transport(HubPath)->emulationFacade()->emulateNodeConnectionChange(2, 1);
        QTRY_VERIFY_WITH_TIMEOUT(bench.protocolOfModel(EnumeratorBench::MousePid), 20000);
        QVERIFY(bench.protocolOfModel(EnumeratorBench::MousePid)->id() != mouse->id());
    }

    // The dongle's paired mouse: a dummy stands in only while it is away.
    void dummyWhileThePairedMouseIsAway()
    {
        EnumeratorBench bench;
        bench.plug({dongle(pairedMouse())});
        QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 3, 15000);
        // A round with nothing to add while the mouse is there.
        bench.transport(HubPath)->emulationFacade()->emulateNodeConnectionChange(2, 0);
        QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 2, 15000);
        QVERIFY(!bench.protocolOfModel(EnumeratorBench::MousePid, true));

        bench.transport(HubPath)->emulationFacade()->emulateNodeConnectionChange(1, 0);
        QTRY_VERIFY_WITH_TIMEOUT(bench.protocolOfModel(EnumeratorBench::MousePid, true), 15000);
        const auto dummy = bench.protocolOfModel(EnumeratorBench::MousePid, true);
        QVERIFY(!bench.protocolOfModel(EnumeratorBench::MousePid));
        QCOMPARE(dummy->serialNumber(), QString::fromLatin1(Tandem::EmulatedDevices::mouse().serialNumber));
        QCOMPARE(dummy->parentProtocol(), bench.protocolOf(HubId));
        QVERIFY(bench.hubs->protocols().isEmpty());

        bench.transport(HubPath)->emulationFacade()->emulateNodeConnectionChange(1, 1);
        QTRY_VERIFY_WITH_TIMEOUT(bench.protocolOfModel(EnumeratorBench::MousePid), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!bench.protocolOfModel(EnumeratorBench::MousePid, true), 15000);
    }

    // A hub that is not Ok counts as having no nodes; the paired device's
    // dummy then shares the hub's Busy status. Back to Ok, the nodes return.
    void busyHubHasNoNodes()
    {
        EnumeratorBench bench;
        bench.plug({dongle(pairedMouse())});
        QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 3, 15000);
        const auto hubProtocol = bench.protocolOf(HubId);
        hubProtocol->setStatus(Status::Busy);
        QTRY_VERIFY_WITH_TIMEOUT(bench.protocolOfModel(EnumeratorBench::MousePid, true), 15000);
        QCOMPARE(bench.protocolOfModel(EnumeratorBench::MousePid, true)->status(), Status::Busy);
        QVERIFY(bench.hubs->protocols().isEmpty());
        QVERIFY(hubOf(hubProtocol)->nodes().isEmpty());

        hubProtocol->setStatus(Status::Ok);
        QTRY_COMPARE_WITH_TIMEOUT(bench.hubs->protocols().size(), 2, 20000);
        QVERIFY(!bench.protocolOfModel(EnumeratorBench::MousePid, true));
    }

    // The hub unplugged: its nodes follow it out.
    void unpluggedHubTakesItsNodes()
    {
        EnumeratorBench bench;
        bench.plug({dongle()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 3, 15000);
        bench.plug({});
        QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 0, 15000);
        QVERIFY(bench.hubs->protocols().isEmpty());
    }

    // A session lock's cleanup still closing the nodes when the quit's
    // begins: both end whole, the quit's only once the lock's removal of the
    // hub has ended, the hub's nodes are closed once, and nothing of the
    // removal is left for a later cleanup to wait on.
    void overlappingCleanupsEndBoth()
    {
        EnumeratorBench bench;
        bench.plug({dongle()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 3, 15000);
        // The keyboard node closes only once its write has ended.
        const auto keyboard =
            std::dynamic_pointer_cast<ITandemProtocol>(bench.protocolOfModel(EnumeratorBench::KeyboardPid));
        QVERIFY(keyboard);
        const auto write = std::make_shared<HeldWrite>(keyboard);
        keyboard->addFeature(write);
        QSignalSpy removed(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolRemoved);
        LogCapture hubsLog("tandem_protocol.enumerator.hubs");
        const QRegularExpression removal(QStringLiteral("^Remove .*%1.* enumerator$")
                                             .arg(HubId.toString(QUuid::WithoutBraces)));
        const QFuture<std::true_type> lock = bench.hubs->cleanup();
        QCOMPARE(write->asked, 1);
        QVERIFY(!lock.isFinished());
        const QFuture<std::true_type> quit = bench.hubs->cleanup();
        // What of the lock's removal had ended when the quit's cleanup did.
        int nodesRemovedAtQuit = -1;
        qsizetype hubRemovedAtQuit = -1;
        FutureUtils::whenFinished(quit, [&](const QFuture<std::true_type> &) {
            nodesRemovedAtQuit = removed.size();
            hubRemovedAtQuit = hubsLog.messages().filter(removal).size();
        });
        write->release();
        QTRY_VERIFY_WITH_TIMEOUT(lock.isFinished() && quit.isFinished(), 20000);
        QVERIFY(!lock.isCanceled() && !quit.isCanceled());
        QCOMPARE(nodesRemovedAtQuit, 2);
        QCOMPARE(hubRemovedAtQuit, 1);
        QCOMPARE(removed.size(), 2);
        QVERIFY(removed.at(0).at(0).value<IProtocolPtr>() != removed.at(1).at(0).value<IProtocolPtr>());
        QCOMPARE(hubsLog.messages().filter(removal).size(), 1);
        QVERIFY(bench.hubs->protocols().isEmpty());

        // A later cleanup has no step for the hub removed before.
        {
            QLoggingCategory::setFilterRules(
                QStringLiteral("tandem_protocol.enumerator.*.debug=true\nfuture_utils.tasks_sequence.debug=true"));
            const auto rules = qScopeGuard(
                [] { QLoggingCategory::setFilterRules(QStringLiteral("tandem_protocol.enumerator.*.debug=true")); });
            LogCapture steps("future_utils.tasks_sequence");
            const QFuture<std::true_type> later = bench.hubs->cleanup();
            QTRY_VERIFY_WITH_TIMEOUT(later.isFinished(), 20000);
            QVERIFY(!later.isCanceled());
            const QStringList hubSteps = steps.messages().filter(HubId.toString());
            QVERIFY2(hubSteps.isEmpty(), qPrintable(hubSteps.join(u'\n')));
        }

        // The hub detected again gets its nodes again.
        bench.plug({});
        QTRY_VERIFY_WITH_TIMEOUT(!bench.protocolOf(HubId), 15000);
        bench.plug({dongle()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 3, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(bench.hubs->protocols().size(), 2, 15000);
        // Closed while their hub still answers: the quit need not wait for
        // the nodes' time-outs.
        const QFuture<std::true_type> last = bench.hubs->cleanup();
        QTRY_VERIFY_WITH_TIMEOUT(last.isFinished(), 20000);
    }

    void quitInEveryState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("hub with nodes") << QStringLiteral("nodes");
        QTest::newRow("hub with a dummy") << QStringLiteral("dummy");
        QTest::newRow("hub unplugged, nodes leaving") << QStringLiteral("unplugged");
        QTest::newRow("hub starting") << QStringLiteral("starting");
    }

    // Quit while the hub is in any state: everything removed, no assertion,
    // also when the hub left on its own during the quit.
    void quitInEveryState()
    {
        QFETCH(QString, state);
        EnumeratorBench bench;
        QSignalSpy added(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolAdded);
        QSignalSpy removed(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolRemoved);
        bench.plug({dongle(pairedMouse())});
        if (state == QLatin1String("starting")) {
            QTRY_VERIFY_WITH_TIMEOUT(bench.protocolOf(HubId), 15000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 3, 15000);
        }
        if (state == QLatin1String("dummy")) {
            bench.transport(HubPath)->emulationFacade()->emulateNodeConnectionChange(1, 0);
            QTRY_VERIFY_WITH_TIMEOUT(bench.protocolOfModel(EnumeratorBench::MousePid, true), 15000);
        } else if (state == QLatin1String("unplugged")) {
            bench.plug({});
            QTRY_VERIFY_WITH_TIMEOUT(!bench.protocolOf(HubId), 15000);
        }
        bench.quit();
        QCOMPARE(removed.size(), added.size());
    }

    // A failed node session schedules a factory reset of the hub after the
    // interval from the settings; a negative or unreadable one means at once.
    void failedSessionResetsTheHub_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("interval");
        QTest::newRow("default") << QVariant() << 1000;
        QTest::newRow("250") << QVariant(250) << 250;
        QTest::newRow("negative") << QVariant(-40) << 0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("soon")) << 0;
    }

    void failedSessionResetsTheHub()
    {
        QFETCH(QVariant, setting);
        QFETCH(int, interval);
        if (setting.isValid())
            CommonUtils::writeSetting("Workarounds/falconDongleResetIntervalMs", setting);
        FakeHubBench fake;
        fake.device->setWritesFail(true);
        QSignalSpy added(fake.enumerator.get(), &DeviceProtocol::IProtocolEnumerator::protocolAdded);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Open session failed: ")));
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Schedule hub factory reset after %1ms").arg(interval)));
        QElapsedTimer clock;
        clock.start();
        fake.hub->setNodesInfo({{3, nodeInfo()}});
        QTRY_COMPARE_WITH_TIMEOUT(fake.resets->load(), 1, 15000);
        QVERIFY(clock.elapsed() >= interval);
        QCOMPARE(added.size(), 0);
        QVERIFY(fake.enumerator->protocols().isEmpty());
    }

    // Two failures before the first reset: two resets. A session fails
    // after its 2 s time-out, so the second one ends before the first reset.
    void everyFailureSchedulesItsReset()
    {
        CommonUtils::writeSetting("Workarounds/falconDongleResetIntervalMs", 3000);
        FakeHubBench fake;
        fake.device->setWritesFail(true);
        LogCapture log("tandem_protocol.enumerator.nodes");
        fake.hub->setNodesInfo({{3, nodeInfo()}});
        // The first round is adding the node when the table changes again.
        QVERIFY(TestSupport::waitUntil(
            [&] { return !log.messages().filter(QStringLiteral(" add Node{id:3}")).isEmpty(); }, 5000));
        fake.hub->setNodesInfo({{3, nodeInfo(32)}});
        QTRY_COMPARE_WITH_TIMEOUT(fake.resets->load(), 2, 15000);
    }

    // Once cleanup has begun no further round runs, and a round in flight
    // enters nothing.
    void noRoundAfterCleanup()
    {
        FakeHubBench fake;
        fake.hub->setNodesInfo({{3, nodeInfo()}}); // its session never answers
        // The round is in flight once the node's session was asked for.
        QTRY_VERIFY_WITH_TIMEOUT(fake.device->requestCount() > 0, 5000);
        auto done = fake.enumerator->cleanup();
        // A second call joins the running one.
        QVERIFY(!fake.enumerator->cleanup().isFinished());
        fake.hub->setNodesInfo({{4, nodeInfo()}});
        QVERIFY(QTest::qWaitFor([&] { return done.isFinished(); }, 10000));
        // Whatever cleanup left queued on this thread has run.
        QCoreApplication::processEvents();
        QVERIFY(fake.enumerator->protocols().isEmpty());
        QCOMPARE(fake.hub->nodes().size(), 0);
    }

    void debugForms()
    {
        FakeHubBench fake;
        const QString expected = QStringLiteral("TandemNodesEnumerator(%1 %2)")
                                     .arg(fake.protocol->id().toString(), fake.protocol->debugName());
        QCOMPARE(QDebug::toString(fake.enumerator), expected);
        QCOMPARE(QDebug::toString(std::weak_ptr<TandemNodesEnumerator>(fake.enumerator)), expected);
        QCOMPARE(QDebug::toString(std::shared_ptr<TandemNodesEnumerator>()), QStringLiteral("TandemNodesEnumerator(null)"));
    }

    // The dongle's paired device, looked up under the id its own manifest
    // has and, for that dongle, under the serial number the settings map
    // its dongle's serial to.
    void pairedDeviceSerialMapping_data()
    {
        QTest::addColumn<QString>("mapped");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mapped") << QStringLiteral("T-MAPPED") << QStringLiteral("T-MAPPED");
        QTest::newRow("same") << QStringLiteral("S-PAIRED") << QStringLiteral("S-PAIRED");
        QTest::newRow("no member") << QString() << QStringLiteral("S-PAIRED");
    }

    void pairedDeviceSerialMapping()
    {
        QFETCH(QString, mapped);
        QFETCH(QString, expected);
        static EmulatedDeviceDescription paired = [] {
            EmulatedDeviceDescription description = Tandem::EmulatedDevices::mouse();
            description.modelId = 7;
            description.serialNumber = "S-PAIRED";
            return description;
        }();
        static const EmulatedHubConfig &nodes = hubWith({{9, 1, &paired}});
        const QString hubSerial = QString::fromLatin1(Tandem::EmulatedDevices::hub().serialNumber);
        QJsonObject mapping;
        if (!mapped.isNull())
            mapping.insert(hubSerial, mapped);
        else
            mapping.insert(QStringLiteral("another dongle"), QStringLiteral("X"));
        CommonUtils::writeJsonSetting("Workarounds/falconPairingMapping", mapping);

        EnumeratorBench bench;
        // The paired device is away from the start.
        bench.onOpened = [](Tandem::TandemEmulationTransport &transport) {
            transport.emulationFacade()->emulateNodeConnectionChange(9, 0);
        };
        if (expected != QLatin1String("S-PAIRED")) {
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
                "Use workaround for detection paired device. Old SN: S-PAIRED New SN: T-MAPPED$")));
        }
        bench.plug({dongle(nodes, 7)});
        QTRY_VERIFY_WITH_TIMEOUT(bench.protocolOfModel(5, true), 15000);
        QCOMPARE(bench.protocolOfModel(5, true)->serialNumber(), expected);
    }

    // Another dongle model keeps the pairing state's serial number.
    void otherHubsKeepThePairedSerial()
    {
        CommonUtils::writeJsonSetting("Workarounds/falconPairingMapping",
                                      QJsonObject{{QString::fromLatin1(Tandem::EmulatedDevices::hub().serialNumber),
                                                   QStringLiteral("T-MAPPED")}});
        EnumeratorBench bench;
        bench.plug({dongle(pairedMouse())});
        QTRY_COMPARE_WITH_TIMEOUT(bench.collection->protocols().size(), 3, 15000);
        bench.transport(HubPath)->emulationFacade()->emulateNodeConnectionChange(1, 0);
        QTRY_VERIFY_WITH_TIMEOUT(bench.protocolOfModel(EnumeratorBench::MousePid, true), 15000);
        QCOMPARE(bench.protocolOfModel(EnumeratorBench::MousePid, true)->serialNumber(),
                 QString::fromLatin1(Tandem::EmulatedDevices::mouse().serialNumber));
    }

private:
    QTemporaryDir m_data;
};

QTEST_GUILESS_MAIN(TestTandemNodesEnumerator)
#include "tst_tandemnodesenumerator.moc"
