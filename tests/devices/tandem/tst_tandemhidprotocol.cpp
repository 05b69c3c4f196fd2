// The HID protocol's start-up against emulated devices (a second host on the
// same emulated device holds the session where a case needs one), and what
// the emulator cannot produce through the scripted device.

#include "TandemFixtures.h"
#include "TandemStubs.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/facade/TandemFacade.h"

#include <QTest>
#include <QThread>

using TandemTest::Request;
using TandemTest::ScriptedDevice;

using Status = DeviceProtocol::IProtocol::Status;
using namespace TandemFixtures;
using TestSupport::waitUntil;

namespace {

enum class Holder { None, Dunmore, Web };

// Finished one way or another; the outcome is read from the status.
bool settle(QFuture<std::true_type> future)
{
    return waitUntil([&] { return future.isFinished(); });
}

int sent(TandemTest::RequestLog &log, TD_FeatureId feature, TD_CommandId command)
{
    return log.count(feature, command);
}

} // namespace

class TandemHidProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    void startUp_data();
    void startUp();
    void readsDeviceState();
    void bootloaderOpensSessionOnly();
    void keepAliveAndClose();
    void scriptedFirmwareLists_data();
    void scriptedFirmwareLists();
    void failedStepNeedsReplug();
    void placeholderSerialNumber();
    void keepAliveInterval_data();
    void keepAliveInterval();
    void unpluggedAtEachStep_data();
    void unpluggedAtEachStep();
};

void TandemHidProtocolTest::startUp_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<quint32>("firmware");
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<int>("holder");
    QTest::addColumn<int>("adapterInit");
    QTest::addColumn<Status>("afterInit");
    // After the factory, as the enumerator drives it: once after init, and
    // again when the status turns ready once the other host closed its session.
    QTest::addColumn<Status>("final");
    QTest::addColumn<int>("openSessions");

    const int none = int(Holder::None), dunmore = int(Holder::Dunmore), web = int(Holder::Web);
    const int fine = int(StubInit::Succeed);
    // Emulated firmware 1.2.3; the manifests ask for at least 1.0.0.
    QTest::newRow("normal keyboard") << "Kestrel" << 0x01020003u << false << none << fine
                                     << Status::ReadyToAttachFeatures << Status::Ok << 1;
    QTest::newRow("busy, becomes active") << "Kestrel" << 0x01020003u << false << web << fine << Status::Busy
                                          << Status::Ok << 1;
    QTest::newRow("held by another of ours") << "Kestrel" << 0x01020003u << false << dunmore << fine
                                             << Status::ReplugRequired << Status::ReplugRequired << 1;
    QTest::newRow("Merlin reopens, still held") << "Merlin" << 0x01020003u << false << dunmore << fine
                                                << Status::ReplugRequired << Status::ReplugRequired << 2;
    QTest::newRow("firmware too old") << "Kestrel" << 0x00090000u << false << none << fine
                                      << Status::FwVersionTooOld << Status::FwVersionTooOld << 1;
    QTest::newRow("undecodable firmware") << "Kestrel" << 0x010A0000u << false << none << fine
                                          << Status::FwVersionTooOld << Status::FwVersionTooOld << 1;
    QTest::newRow("Kestrel's binary minor") << "Kestrel" << 0x010B0000u << false << none << fine
                                            << Status::ReadyToAttachFeatures << Status::Ok << 1;
    QTest::newRow("bootloader") << "Kestrel" << 0x01020003u << true << none << fine << Status::Bootloader
                                << Status::Bootloader << 1;
    QTest::newRow("asks for a reset") << "Kestrel" << 0x01020003u << false << none << int(StubInit::Corrupted)
                                      << Status::ReadyToAttachFeatures << Status::ResetToDefaultRequired << 1;
    // Neither may become ready when the session turns active: they keep
    // their status instead of showing as busy, and never get the full set.
    QTest::newRow("too old and busy") << "Kestrel" << 0x00090000u << false << web << fine
                                      << Status::FwVersionTooOld << Status::FwVersionTooOld << 1;
    QTest::newRow("bootloader and busy") << "Kestrel" << 0x01020003u << true << web << fine << Status::Bootloader
                                         << Status::Bootloader << 1;
}

void TandemHidProtocolTest::startUp()
{
    QFETCH(QString, model);
    QFETCH(quint32, firmware);
    QFETCH(bool, bootloader);
    QFETCH(int, holder);
    QFETCH(int, adapterInit);
    QFETCH(Status, afterInit);
    QFETCH(Status, final);
    QFETCH(int, openSessions);

    // 0x010A0000 is BCD-invalid for every model but Kestrel: test that edge
    // under another name.
    const QString manifestModel = (firmware == 0x010A0000u) ? QStringLiteral("Kestrel Pro") : model;
    auto transport = std::make_shared<Tandem::TandemEmulationTransport>(keyboardWithFirmware(firmware));
    std::unique_ptr<Tandem::TandemFacade> other;
    if (Holder(holder) != Holder::None) {
        other = std::make_unique<Tandem::TandemFacade>(transport);
        const auto type = Holder(holder) == Holder::Web ? TD_Root_ClientType_Web : TD_Root_ClientType_Dunmore;
        QVERIFY(TandemTest::succeeds(other->rootFeature()->openSession(0x0C0FFEE1, type)));
    }
    DeviceManifest::Manifest manifest = TandemFixtures::manifest(manifestModel);
    manifest.setConfig<DeviceManifest::FeatureId::FactoryReset>({});
    if (bootloader)
        manifest = bootloaderManifest(manifest);
    auto protocol = std::make_shared<TandemHidProtocol>(transport, manifest, QUuid::createUuid());
    TandemTest::RequestLog log(protocol->facade());
    TandemDeviceFactory factory(nullptr);
    factory.setAdapterMaker(TandemDeviceFactory::Adapter::FactoryReset,
                            [adapterInit](const std::shared_ptr<ITandemProtocol> &protocol) {
                                return std::make_shared<StubFeature>(protocol, DeviceManifest::FeatureId::FactoryReset,
                                                                     QStringLiteral("FactoryReset"),
                                                                     StubInit(adapterInit));
                            });

    QVERIFY(protocol->isEmulated());
    QVERIFY(!protocol->isDummy());
    const auto future = protocol->init();
    QVERIFY(settle(future));
    QVERIFY(!future.isCanceled());
    QCOMPARE(protocol->status(), afterInit);
    QCOMPARE(sent(log, TD_FeatureId_Root, TD_Root_Command_OpenSession), openSessions);
    QCOMPARE(sent(log, TD_FeatureId_Root, TD_Root_Command_CloseSession), openSessions - 1);

    QVERIFY(settle(factory.attachFeatures(protocol)));
    if (other) {
        QVERIFY(TandemTest::succeeds(other->rootFeature()->closeSession()));
        // The state notification, if any, reaches the protocol: the device's
        // frames delivered, then the adapter's thread and this one drained.
        TandemTest::settle(transport.get(), *protocol->facade());
    }
    if (protocol->status() == Status::ReadyToAttachFeatures)
        QVERIFY(settle(factory.attachFeatures(protocol)));
    QCOMPARE(protocol->status(), final);
    QCOMPARE(protocol->hasFeature(DeviceManifest::FeatureId::FactoryReset),
             final == Status::Ok || final == Status::ResetToDefaultRequired);
}

void TandemHidProtocolTest::readsDeviceState()
{
    LogCapture logs("tandem_protocol");
    auto transport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::keyboard());
    auto protocol = std::make_shared<TandemHidProtocol>(transport, manifest(), QUuid::createUuid());
    QVERIFY(settle(protocol->init()));

    QCOMPARE(protocol->status(), Status::ReadyToAttachFeatures);
    QCOMPARE(protocol->mainMcuFwVersion(), QVersionNumber(1, 2, 3));
    QCOMPARE(protocol->serialNumber(), QStringLiteral("KB00000000000001"));
    QCOMPARE(protocol->physicalLayout(), DeviceProtocol::DeviceLayout::PhysicalLayout::ISO);
    QCOMPARE(protocol->visualLayout(), DeviceProtocol::DeviceLayout::VisualLayout::DE);
    QCOMPARE(protocol->facade()->options(), 0u);
    const QString initialized = protocol->debugName()
        + QStringLiteral(" protocol initialized. Main MCU v1.2.3; SN \"KB00000000000001\"; DE(ISO)");
    QVERIFY2(logs.messages().contains(initialized), qPrintable(logs.messages().join('\n')));
}

void TandemHidProtocolTest::bootloaderOpensSessionOnly()
{
    auto transport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::keyboard());
    auto protocol = std::make_shared<TandemHidProtocol>(transport, bootloaderManifest(manifest()), QUuid::createUuid());
    QCOMPARE(protocol->status(), Status::Bootloader);
    TandemTest::RequestLog log(protocol->facade());
    QVERIFY(settle(protocol->init()));
    QCOMPARE(protocol->status(), Status::Bootloader);
    QCOMPARE(sent(log, TD_FeatureId_DeviceInfo, 1), 0);
    QCOMPARE(sent(log, TD_FeatureId_Root, TD_Root_Command_GetTandemVersion), 0);
    QVERIFY(protocol->serialNumber().isNull());
    QVERIFY(protocol->mainMcuFwVersion().isNull());
}

void TandemHidProtocolTest::keepAliveAndClose()
{
    // A session that turned active after a busy start-up is closed at quit.
    auto transport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::keyboard());
    auto other = std::make_unique<Tandem::TandemFacade>(transport);
    QVERIFY(TandemTest::succeeds(other->rootFeature()->openSession(0x0C0FFEE1, TD_Root_ClientType_Web)));
    auto protocol = std::make_shared<TandemHidProtocol>(transport, manifest(), QUuid::createUuid());
    TandemTest::RequestLog log(protocol->facade());
    QVERIFY(settle(protocol->init()));
    QCOMPARE(protocol->status(), Status::Busy);
    QVERIFY(TandemTest::succeeds(other->rootFeature()->closeSession()));
    QVERIFY(waitUntil([&] { return protocol->status() == Status::ReadyToAttachFeatures; }));

    QVERIFY(TandemTest::succeeds(protocol->deinit()));
    QCOMPARE(sent(log, TD_FeatureId_Root, TD_Root_Command_CloseSession), 1);

    // One whose session never became active closes nothing.
    auto holder = std::make_unique<Tandem::TandemFacade>(transport);
    QVERIFY(TandemTest::succeeds(holder->rootFeature()->openSession(0x0C0FFEE2, TD_Root_ClientType_Web)));
    auto busy = std::make_shared<TandemHidProtocol>(transport, manifest(), QUuid::createUuid());
    TandemTest::RequestLog busyLog(busy->facade());
    QVERIFY(settle(busy->init()));
    QCOMPARE(busy->status(), Status::Busy);
    const auto closed = busy->deinit();
    QVERIFY(closed.isFinished());
    QCOMPARE(sent(busyLog, TD_FeatureId_Root, TD_Root_Command_CloseSession), 0);
}

// A device that answers OpenSession (active, no time-out) and what the table
// gives; any other request gets no answer.
struct ScriptedHid
{
    using Answer = std::pair<TD_Status, QByteArray>;

    explicit ScriptedHid(QHash<QPair<int, int>, Answer> table, bool answerOpenSession = true, quint8 timeout = 0)
        : answers(std::move(table))
    {
        device->setHandler([this, answerOpenSession, timeout](ScriptedDevice &scripted, const Request &request) {
            if (request.is(TD_FeatureId_Root, TD_Root_Command_OpenSession)) {
                if (answerOpenSession)
                    scripted.reply(request, TD_Status_Success,
                                   ScriptedDevice::openSessionReply(request, 5, 1, timeout));
                return;
            }
            const auto found = answers.constFind(qMakePair(int(request.featureId), int(request.commandId)));
            if (found != answers.cend())
                scripted.reply(request, found->first, found->second);
        });
    }

    const QHash<QPair<int, int>, Answer> answers; // fixed before the device runs
    std::shared_ptr<ScriptedDevice> device = std::make_shared<ScriptedDevice>();
};

void TandemHidProtocolTest::scriptedFirmwareLists_data()
{
    QTest::addColumn<TD_Status>("replyStatus");
    QTest::addColumn<QByteArray>("deviceInfo"); // model id, revision, count, versions (little endian)
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QVersionNumber>("mainVersion");

    QTest::newRow("empty list") << TD_Status_Success << TandemTest::hex("0110" "01" "00")
                                << "Invalid main MCU version: (none)" << QVersionNumber();
    QTest::newRow("second MCU undecodable")
        << TD_Status_Success << TandemTest::hex("0110" "01" "02" "03000201" "0000000a")
        << "MCU 1 has invalid FW version: \"Invalid{0x0a000000}\"" << QVersionNumber(1, 2, 3);
    QTest::newRow("request fails") << TD_Status_InvalidState << QByteArray() << "Get Main MCU FW version failed:"
                                   << QVersionNumber();
}

void TandemHidProtocolTest::scriptedFirmwareLists()
{
    QFETCH(TD_Status, replyStatus);
    QFETCH(QByteArray, deviceInfo);
    QFETCH(QString, warning);
    QFETCH(QVersionNumber, mainVersion);

    LogCapture logs("tandem_protocol");
    ScriptedHid scripted({{qMakePair(int(TD_FeatureId_DeviceInfo), int(TD_DeviceInfo_Command_GetDeviceInfo)),
                           {replyStatus, deviceInfo}}});
    auto protocol = std::make_shared<TandemHidProtocol>(scripted.device, manifest(), QUuid::createUuid());
    const auto future = protocol->init();
    QVERIFY(settle(future));
    QVERIFY(TandemTest::failureText(future).isEmpty());
    // Too old: the later reads are skipped, start-up still ends.
    QCOMPARE(protocol->status(), Status::FwVersionTooOld);
    QCOMPARE(protocol->mainMcuFwVersion(), mainVersion);
    QCOMPARE(scripted.device->requests(TD_FeatureId_Root, TD_Root_Command_GetTandemVersion).size(), 0);
    QCOMPARE(scripted.device->requests(TD_FeatureId_DeviceInfo, TD_DeviceInfo_Command_GetSerialNumber).size(), 0);
    bool warned = false;
    for (const QString &message : logs.messages())
        warned = warned || message.startsWith(warning);
    QVERIFY2(warned, qPrintable(logs.messages().join('\n')));
    QVERIFY(logs.messages().contains(protocol->debugName() + QStringLiteral(" has FW v")
                                     + mainVersion.toString()
                                     + QStringLiteral(" which is lower than the minimum supported v1.0.0")));
}

void TandemHidProtocolTest::failedStepNeedsReplug()
{
    ScriptedHid scripted({}, false); // OpenSession times out
    auto protocol = std::make_shared<TandemHidProtocol>(scripted.device, manifest(), QUuid::createUuid());
    QVERIFY(!protocol->isEmulated()); // a transport without an emulated device behind it
    const auto future = protocol->init();
    QVERIFY(settle(future));
    QVERIFY(!TandemTest::failureText(future).isEmpty());
    QCOMPARE(protocol->status(), Status::ReplugRequired);
    QVERIFY(protocol->deinit().isFinished());
}

void TandemHidProtocolTest::placeholderSerialNumber()
{
    static EmulatedDeviceDescription description = [] {
        EmulatedDeviceDescription d = Tandem::EmulatedDevices::keyboard();
        d.serialNumber = "0123456789012345";
        return d;
    }();
    LogCapture logs("tandem_protocol");
    auto transport = std::make_shared<Tandem::TandemEmulationTransport>(description);
    auto protocol = std::make_shared<TandemHidProtocol>(transport, manifest(), QUuid::createUuid());
    QVERIFY(settle(protocol->init()));
    QCOMPARE(protocol->status(), Status::ReadyToAttachFeatures);
    QVERIFY(protocol->serialNumber().isNull());
    QVERIFY(logs.messages().contains(protocol->debugName()
                                     + QStringLiteral(" returns invalid Serial number: 0123456789012345")));
    protocol->initSerialNumber(QStringLiteral("SN-FROM-HID"));
    QCOMPARE(protocol->serialNumber(), QStringLiteral("SN-FROM-HID"));
}

void TandemHidProtocolTest::keepAliveInterval_data()
{
    QTest::addColumn<int>("timeout"); // seconds, as the device gives it
    QTest::addColumn<bool>("pings");
    QTest::newRow("no time-out") << 0 << false;
    QTest::newRow("1 s: every 400 ms") << 1 << true;
    QTest::newRow("5 s: every 2000 ms") << 5 << false; // none within the second we wait
}

void TandemHidProtocolTest::keepAliveInterval()
{
    QFETCH(int, timeout);
    QFETCH(bool, pings);

    // A bootloader sends nothing after OpenSession, so only the pinger writes.
    ScriptedHid scripted({{qMakePair(int(TD_FeatureId_Root), int(TD_Root_Command_KeepAlive)), {TD_Status_Success, {}}}},
                         true, quint8(timeout));
    auto protocol = std::make_shared<TandemHidProtocol>(scripted.device, bootloaderManifest(manifest()),
                                                        QUuid::createUuid());
    QVERIFY(settle(protocol->init()));
    QTest::qWait(1000); // the time itself: the pings sent within one second are counted
    const auto keepAlives = scripted.device->requests(TD_FeatureId_Root, TD_Root_Command_KeepAlive).size();
    QCOMPARE(keepAlives > 0, pings);
    if (pings)
        QVERIFY2(keepAlives <= 3, qPrintable(QString::number(keepAlives)));
    (void)protocol->deinit();
}

void TandemHidProtocolTest::unpluggedAtEachStep_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("holder");
    // The step's request the cable is pulled at, and which one of its kind.
    QTest::addColumn<int>("feature");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("nth");

    const int none = int(Holder::None), dunmore = int(Holder::Dunmore);
    const auto row = [](const char *name, const char *model, int holder, int feature, int command, int nth = 1) {
        QTest::newRow(name) << QString::fromLatin1(model) << holder << feature << command << nth;
    };
    row("open session", "Kestrel", none, TD_FeatureId_Root, TD_Root_Command_OpenSession);
    row("main firmware version", "Kestrel", none, TD_FeatureId_DeviceInfo, TD_DeviceInfo_Command_GetDeviceInfo);
    row("Tandem version", "Kestrel", none, TD_FeatureId_Root, TD_Root_Command_GetTandemVersion);
    row("supported features", "Kestrel", none, TD_FeatureId_Root, TD_Root_Command_GetSupportedFeatures);
    row("serial number", "Kestrel", none, TD_FeatureId_DeviceInfo, TD_DeviceInfo_Command_GetSerialNumber);
    row("layouts", "Kestrel", none, TD_FeatureId_Keyboard, TD_Keyboard_Command_GetLayout);
    row("active client", "Kestrel", none, TD_FeatureId_Root, TD_Root_Command_GetActiveSessionInfo);
    row("reopen: its close", "Merlin", dunmore, TD_FeatureId_Root, TD_Root_Command_CloseSession);
    row("reopen: its open", "Merlin", dunmore, TD_FeatureId_Root, TD_Root_Command_OpenSession, 2);
}

void TandemHidProtocolTest::unpluggedAtEachStep()
{
    QFETCH(QString, model);
    QFETCH(int, holder);
    QFETCH(int, feature);
    QFETCH(int, command);
    QFETCH(int, nth);

    // The cable is pulled as the step's request goes out, so that the request
    // waits for an answer that never comes; then the device is taken away, as
    // the enumerator drops a device that went, and the facade's end fails it.
    auto transport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::keyboard());
    std::unique_ptr<Tandem::TandemFacade> other;
    if (Holder(holder) == Holder::Dunmore) {
        other = std::make_unique<Tandem::TandemFacade>(transport);
        QVERIFY(TandemTest::succeeds(other->rootFeature()->openSession(0x0C0FFEE1, TD_Root_ClientType_Dunmore)));
    }
    auto protocol = std::make_shared<TandemHidProtocol>(transport, TandemFixtures::manifest(model),
                                                        QUuid::createUuid());
    int seen = 0;
    bool pulled = false;
    bool pulledBeforeWrite = false;
    Tandem::TandemEmulationTransport *cable = transport.get();
    QObject::connect(protocol->facade(), &Tandem::TandemFacade::requestSended, protocol->facade(),
                     [&, cable](TD_FeatureId sentFeature, TD_CommandId sentCommand, const QByteArray &) {
                         if (pulled || int(sentFeature) != feature || int(sentCommand) != command || ++seen != nth)
                             return;
                         cable->cutOff();
                         pulled = true;
                         // Relayed at once only from this thread, before the write.
                         pulledBeforeWrite = QThread::currentThread() == QCoreApplication::instance()->thread();
                     },
                     Qt::DirectConnection);
    QObject watcher;
    int statusChanges = 0;
    QObject::connect(protocol.get(), &DeviceProtocol::IProtocol::statusChanged, &watcher,
                     [&statusChanges] { ++statusChanges; });

    const auto future = protocol->init();
    QVERIFY(waitUntil([&] { return pulled; }));
    QVERIFY(pulledBeforeWrite);
    QVERIFY(!future.isFinished());
    // Every step waits on the start's context, none on the protocol object:
    // what is bound to that object outlives the context into the teardown.
    // (A continuation bound to an object follows its destroyed signal; with
    // none, there is nothing to cut.)
    QVERIFY(!QObject::disconnect(protocol.get(), &QObject::destroyed, nullptr, nullptr));

    LogCapture logs({QStringLiteral("tandem_protocol"), QStringLiteral("future_utils.tasks_sequence")});
    protocol.reset();
    // No further step ran: nothing said, no status set, the start ended.
    QCOMPARE(statusChanges, 0);
    QVERIFY2(logs.lines().isEmpty(), qPrintable(logs.lines().join(u'\n')));
    QVERIFY(future.isFinished());
}

QTEST_GUILESS_MAIN(TandemHidProtocolTest)
#include "tst_tandemhidprotocol.moc"
