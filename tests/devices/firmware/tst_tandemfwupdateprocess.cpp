// Firmware updates of one device end to end against the emulator's firmware
// module: the regular-mode device, the bootloader it restarts into (a device
// of its own) and the updated device coming back.

#include "FwUpdateFixtures.h"
#include "common/TestWait.h"
#include "devices/firmware/TandemFwUpdateProcess.h"
#include "devices/tandem/TandemDummyNodeProtocol.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/facade/TandemFacade.h"

#include <QSignalSpy>
#include <QTest>

using namespace FwUpdateFixtures;
using TestSupport::waitUntil;
using State = DeviceProtocol::IFwUpdateProcess::State;

namespace {

std::shared_ptr<TandemHidProtocol> connected(const std::shared_ptr<Tandem::Transport> &transport,
                                             const DeviceManifest::Manifest &manifest)
{
    auto protocol = std::make_shared<TandemHidProtocol>(transport, manifest, QUuid::createUuid());
    const auto init = protocol->init();
    waitUntil([&] { return init.isFinished(); });
    return protocol;
}

std::shared_ptr<TandemHidProtocol> regularDevice(const char *serial = "KB00000000000001",
                                                 const DeviceManifest::Manifest &m = manifest(false))
{
    auto protocol = connected(std::make_shared<DfuTransport>(keyboardWithSerial(serial)), m);
    protocol->addFeature(std::make_shared<TandemFwUpdateFeature>(protocol));
    return protocol;
}

std::shared_ptr<TandemHidProtocol> bootloaderDevice(const std::shared_ptr<Tandem::Transport> &transport =
                                                        std::make_shared<DfuTransport>(Tandem::EmulatedDevices::keyboard()))
{
    return connected(transport, manifest(true));
}

QByteArray image(int size, char seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(seed + i * 7);
    return data;
}

DeviceProtocol::IFwUpdateProcess::Firmware twoMcus()
{
    return {{QStringLiteral("Kestrel"), {{McuType::Main, image(1000, 1)}, {McuType::NumpadModule, image(300, 9)}}}};
}

struct Watch
{
    explicit Watch(TandemFwUpdateProcess &process)
        : finished(&process, &DeviceProtocol::IFwUpdateProcess::finished)
    {
        QObject::connect(&process, &DeviceProtocol::IFwUpdateProcess::progressChanged, &process,
                         [this](int p) { progress.append(p); });
        QObject::connect(&process, &DeviceProtocol::IFwUpdateProcess::stateChanged, &process,
                         [this](State s) { states.append(s); });
        QObject::connect(&process, &DeviceProtocol::IFwUpdateProcess::failed, &process,
                         [this](const DeviceProtocol::FwUpdateError &e) { errors.append(QString::fromLatin1(e.what())); });
    }
    QSignalSpy finished;
    QList<int> progress;
    QList<State> states;
    QStringList errors;
};

bool inState(const TandemFwUpdateProcess &process, const QString &state, int timeoutMs = 5000)
{
    return waitUntil([&] { return process.activeStates() == QStringList {state}; }, timeoutMs);
}

// The barrier of the "nothing else is sent" checks: the device's frames
// delivered, a no-op run through the adapter's thread and this thread's queued
// signals and chart events handled, a few times over.
void settle(TandemHidProtocol &protocol)
{
    TandemTest::settle(dynamic_cast<Tandem::TandemEmulationTransport *>(protocol.transport()), *protocol.facade());
}

int sent(Tandem::TandemFacade *facade, TD_CommandId command, TandemTest::RequestLog &log)
{
    Q_UNUSED(facade);
    return log.count(TD_FeatureId_DFU, command);
}

} // namespace

class TandemFwUpdateProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void fullRunWithTwoMcus();
    void deviceWithoutBootloaderIdentity();
    void spoiledTransfer_data();
    void spoiledTransfer();
    void timeouts_data();
    void timeouts();
    void unplugInActiveState_data();
    void unplugInActiveState();
    void bootloaderCandidates_data();
    void bootloaderCandidates();
    void mcuOutsideManifest();
    void startAfterProtocolGone();
};

void TandemFwUpdateProcessTest::fullRunWithTwoMcus()
{
    auto regular = regularDevice();
    auto process = std::make_unique<TandemFwUpdateProcess>(regular);
    Watch watch(*process);
    QSignalSpy about(process.get(), &DeviceProtocol::IFwUpdateProcess::deviceAboutToBeUpdated);
    QTRY_VERIFY(process->activeStates() == QStringList {"idleState"});

    process->start(twoMcus());
    QCOMPARE(about.count(), 1);
    QCOMPARE(about.at(0).at(0).value<Global::DeviceId>(), regular->id());
    QVERIFY(inState(*process, "waitingForBootloaderState"));
    QCOMPARE(process->state(), State::PrepareToUpdate);
    QCOMPARE(process->progress(), 1);

    auto transport = std::make_shared<DfuTransport>(Tandem::EmulatedDevices::keyboard());
    auto boot = bootloaderDevice(transport);
    TandemTest::RequestLog log(boot->facade());
    process->onProtocolAdded(boot);
    process->onProtocolRemoved(regular); // the regular device restarted: expected
    QVERIFY(inState(*process, "waitingForUpdatedDeviceState", 15000));
    QCOMPARE(sent(boot->facade(), TD_DFU_Command_Transfer, log), 2);
    QCOMPARE(sent(boot->facade(), TD_DFU_Command_Validate, log), 2);
    QCOMPARE(sent(boot->facade(), TD_DFU_Command_Commit, log), 1);
    QVERIFY(sent(boot->facade(), TD_DFU_Command_WriteData, log) >= 7); // 1300 bytes, at most 200 a chunk
    QCOMPARE(process->state(), State::DeviceRestart);

    // A second keyboard of the same model is not the updated device.
    auto another = regularDevice("KB00000000000002");
    process->onProtocolAdded(another); // decides, and signals, before it returns
    QCOMPARE(watch.finished.count(), 0);
    // Nor is a hub's placeholder for it while it is away, which has its
    // model and serial number.
    auto placeholder = std::make_shared<TandemDummyNodeProtocol>(manifest(false), QStringLiteral("KB00000000000001"),
                                                                 QUuid::createUuid(), nullptr);
    process->onProtocolAdded(placeholder);
    QCOMPARE(watch.finished.count(), 0);
    QVERIFY(inState(*process, "waitingForUpdatedDeviceState"));

    auto updated = regularDevice();
    process->onProtocolAdded(updated);
    QCOMPARE(watch.finished.count(), 1);
    QVERIFY(inState(*process, "idleState"));
    QVERIFY2(watch.errors.isEmpty(), qPrintable(watch.errors.join(',')));
    QCOMPARE(watch.states,
             (QList<State> {State::PrepareToUpdate, State::Updating, State::DeviceRestart, State::Idle}));
    QCOMPARE(watch.progress.first(), 1);
    QCOMPARE(watch.progress.last(), 0);
    QCOMPARE(*std::max_element(watch.progress.begin(), watch.progress.end()), 91);
    QVERIFY(watch.progress.contains(11));
    // The chunks move the progress through the Updating range.
    QVERIFY(std::count_if(watch.progress.begin(), watch.progress.end(), [](int p) { return p > 11 && p < 91; }) > 5);
}

void TandemFwUpdateProcessTest::deviceWithoutBootloaderIdentity()
{
    auto device = regularDevice("KB00000000000001", manifest(false, {McuType::Main, McuType::NumpadModule}, false));
    auto process = std::make_unique<TandemFwUpdateProcess>(device);
    Watch watch(*process);
    process->start(twoMcus());
    QVERIFY(inState(*process, "waitingForUpdatedDeviceState", 15000));
    process->onProtocolAdded(regularDevice());
    QCOMPARE(watch.finished.count(), 1);
    QVERIFY(inState(*process, "idleState"));
    QVERIFY(!watch.states.contains(State::PrepareToUpdate));
    QVERIFY(watch.errors.isEmpty());
}

// The Transfer request reaches the bootloader spoiled: with another checksum
// the validation fails; with a larger size the bootloader asks for data past
// the image's end, which is refused before a byte is written.
void TandemFwUpdateProcessTest::spoiledTransfer_data()
{
    QTest::addColumn<bool>("checksum"); // else the size
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("neverSent");
    QTest::newRow("checksum mismatch") << true << "ValidationFailed" << int(TD_DFU_Command_Ready);
    QTest::newRow("data request past the image's end") << false << "InvalidDataRequest" << int(TD_DFU_Command_WriteData);
}

void TandemFwUpdateProcessTest::spoiledTransfer()
{
    QFETCH(bool, checksum);
    QFETCH(QString, error);
    QFETCH(int, neverSent);

    auto regular = regularDevice(); // the process keeps it weakly
    auto process = std::make_unique<TandemFwUpdateProcess>(regular);
    Watch watch(*process);
    process->start(twoMcus());
    auto transport = std::make_shared<DfuTransport>(Tandem::EmulatedDevices::keyboard());
    if (checksum)
        transport->spoilChecksum = true;
    else
        transport->inflateSize = 100;
    auto boot = bootloaderDevice(transport);
    TandemTest::RequestLog log(boot->facade());
    QVERIFY(inState(*process, "waitingForBootloaderState"));
    process->onProtocolAdded(boot);
    QVERIFY(inState(*process, "errorState", 15000));
    QCOMPARE(watch.errors, QStringList {error});
    QTRY_COMPARE(sent(boot->facade(), TD_DFU_Command_Abort, log), 1);
    QCOMPARE(sent(boot->facade(), TD_CommandId(neverSent), log), 0);
    QCOMPARE(watch.finished.count(), 0);
}

// Each wait of a run ends: the time-out under test is short, the other one
// stays at its 20 s.
void TandemFwUpdateProcessTest::timeouts_data()
{
    QTest::addColumn<QString>("bootloader"); // "none", "silent", or "" for a device updated in place
    QTest::addColumn<QList<State>>("states");
    QTest::addColumn<QString>("endsIn");
    QTest::newRow("bootloader never appears")
        << "none" << QList<State> {State::PrepareToUpdate, State::Idle} << "idleState";
    // It answers the requests but sends no data request: the run is aborted.
    QTest::newRow("bootloader goes silent")
        << "silent" << QList<State> {State::PrepareToUpdate, State::Updating} << "errorState";
    QTest::newRow("updated device never comes back")
        << "" << QList<State> {State::Updating, State::DeviceRestart, State::Idle} << "idleState";
}

void TandemFwUpdateProcessTest::timeouts()
{
    QFETCH(QString, bootloader);
    QFETCH(QList<State>, states);
    QFETCH(QString, endsIn);

    using std::chrono::milliseconds;
    const milliseconds standard(TandemFwUpdateProcess::WaitingTimeoutMs);
    const milliseconds shortly(150);
    const TandemFwUpdateProcess::Timeouts timeouts =
        bootloader == "silent" ? TandemFwUpdateProcess::Timeouts {standard, shortly}
                               : TandemFwUpdateProcess::Timeouts {shortly, standard};
    auto regular = regularDevice("KB00000000000001", manifest(false, {McuType::Main, McuType::NumpadModule},
                                                              !bootloader.isEmpty()));
    auto process = std::make_unique<TandemFwUpdateProcess>(regular, timeouts);
    Watch watch(*process);
    process->start(twoMcus());
    std::shared_ptr<TandemHidProtocol> boot;
    std::optional<TandemTest::RequestLog> log;
    if (bootloader == "silent") {
        boot = bootloaderDevice(silentBootloader());
        log.emplace(boot->facade());
        QVERIFY(inState(*process, "waitingForBootloaderState"));
        process->onProtocolAdded(boot);
    }

    QTRY_COMPARE_WITH_TIMEOUT(watch.errors, QStringList {"Timeout"}, 15000);
    QVERIFY(inState(*process, endsIn));
    QCOMPARE(watch.states, states);
    QCOMPARE(watch.finished.count(), 0);
    if (boot)
        QTRY_COMPARE(sent(boot->facade(), TD_DFU_Command_Abort, *log), 1);
}

void TandemFwUpdateProcessTest::unplugInActiveState_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("state");
    QTest::newRow("sync") << int(TD_DFU_Command_Sync) << "syncState";
    QTest::newRow("transfer") << int(TD_DFU_Command_Transfer) << "transferState";
    QTest::newRow("validate") << int(TD_DFU_Command_Validate) << "validateState";
    QTest::newRow("ready") << int(TD_DFU_Command_Ready) << "readyState";
    QTest::newRow("commit") << int(TD_DFU_Command_Commit) << "commitState";
}

void TandemFwUpdateProcessTest::unplugInActiveState()
{
    QFETCH(int, held);
    QFETCH(QString, state);

    auto regular = regularDevice(); // the process keeps it weakly
    auto process = std::make_unique<TandemFwUpdateProcess>(regular);
    Watch watch(*process);
    process->start(twoMcus());
    QVERIFY(inState(*process, "waitingForBootloaderState"));
    auto transport = std::make_shared<DfuTransport>(Tandem::EmulatedDevices::keyboard());
    transport->holdCommand = held; // the device never answers it
    std::shared_ptr<TandemHidProtocol> boot = bootloaderDevice(transport);
    process->onProtocolAdded(boot);
    QVERIFY(inState(*process, state, 15000));

    process->onProtocolRemoved(boot);
    boot.reset();
    QVERIFY(inState(*process, "idleState"));
    QCOMPARE(watch.errors, QStringList {"UnexpectedDeviceUnplug"});
    QCOMPARE(process->state(), State::Idle);
    QCOMPARE(watch.finished.count(), 0);
}

void TandemFwUpdateProcessTest::bootloaderCandidates_data()
{
    QTest::addColumn<QString>("firstSerial");
    QTest::addColumn<bool>("secondToo");
    QTest::addColumn<QString>("outcome"); // state after the announcements, or the error
    // A bootloader that names another device is passed over.
    QTest::newRow("other serial ignored") << "KB00000000000009" << false << "waitingForBootloaderState";
    QTest::newRow("same serial adopted") << "KB00000000000001" << false << "waitingForUpdatedDeviceState";
    QTest::newRow("no serial, alone, adopted") << QString() << false << "waitingForUpdatedDeviceState";
    // Two that could be ours: neither is flashed.
    QTest::newRow("two without serial") << QString() << true << "AmbiguousBootloader";
}

void TandemFwUpdateProcessTest::bootloaderCandidates()
{
    QFETCH(QString, firstSerial);
    QFETCH(bool, secondToo);
    QFETCH(QString, outcome);

    auto regular = regularDevice(); // the process keeps it weakly
    auto process = std::make_unique<TandemFwUpdateProcess>(regular);
    Watch watch(*process);
    process->start(twoMcus());
    QVERIFY(inState(*process, "waitingForBootloaderState"));
    auto first = bootloaderDevice();
    if (!firstSerial.isNull())
        first->setSerialNumber(firstSerial);
    TandemTest::RequestLog firstLog(first->facade());
    auto second = bootloaderDevice();
    TandemTest::RequestLog secondLog(second->facade());
    process->onProtocolAdded(first);
    if (secondToo)
        process->onProtocolAdded(second);

    if (outcome.endsWith("State")) {
        QVERIFY(inState(*process, outcome, 15000));
        QVERIFY(watch.errors.isEmpty());
        QCOMPARE(sent(first->facade(), TD_DFU_Command_Transfer, firstLog), outcome == "waitingForBootloaderState" ? 0 : 2);
    } else {
        QTRY_COMPARE(watch.errors, QStringList {outcome});
        settle(*first);
        QCOMPARE(sent(first->facade(), TD_DFU_Command_Transfer, firstLog), 0);
        QCOMPARE(sent(first->facade(), TD_DFU_Command_WriteData, firstLog), 0);
    }
    QCOMPARE(sent(second->facade(), TD_DFU_Command_Transfer, secondLog), 0);
}

void TandemFwUpdateProcessTest::mcuOutsideManifest()
{
    // The manifest lists one MCU, the firmware set has two: nothing is sent.
    auto regular = regularDevice("KB00000000000001", manifest(false, {McuType::Main}));
    TandemTest::RequestLog log(regular->facade());
    auto process = std::make_unique<TandemFwUpdateProcess>(regular);
    Watch watch(*process);
    process->start(twoMcus());
    QCOMPARE(watch.errors, QStringList {"UnexpectedMcu"});
    QTRY_COMPARE(process->activeStates(), QStringList {"idleState"});
    settle(*regular);
    QCOMPARE(process->activeStates(), QStringList {"idleState"});
    QCOMPARE(sent(regular->facade(), TD_DFU_Command_Sync, log), 0);
}

void TandemFwUpdateProcessTest::startAfterProtocolGone()
{
    auto regular = regularDevice();
    auto process = std::make_unique<TandemFwUpdateProcess>(regular);
    Watch watch(*process);
    QSignalSpy about(process.get(), &DeviceProtocol::IFwUpdateProcess::deviceAboutToBeUpdated);
    regular.reset();
    process->start(twoMcus());
    QCOMPARE(watch.errors, QStringList {"UnexpectedDeviceUnplug"});
    QCOMPARE(about.count(), 0);
    QTRY_COMPARE(process->activeStates(), QStringList {"idleState"});
    // No event was submitted: two turns of the loop handle any queued one.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(process->activeStates(), QStringList {"idleState"});
}

QTEST_GUILESS_MAIN(TandemFwUpdateProcessTest)
#include "tst_tandemfwupdateprocess.moc"
