// The processes manager with a process the test drives: one installation at
// a time, its future's progress, text and outcome, and the protocols passed
// on while a device restarts.

#include "FirmwareTestSupport.h"
#include "services/firmware/FwUpdateProcessesManager.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using FwUpdateUtils::FwUpdateProcessesManager;
using State = DeviceProtocol::IFwUpdateProcess::State;
using FirmwareTest::McuType;

namespace {

class ScriptedProcess : public DeviceProtocol::IFwUpdateProcess
{
public:
    State state() const override { return m_state; }
    int minProgress() const override { return 0; }
    int maxProgress() const override { return 100; }
    int progress() const override { return m_progress; }
    void start(const Firmware &firmware) override
    {
        started.append(firmware);
        if (failInStart)
            emit failed(DeviceProtocol::UnexpectedDeviceUnplugError());
    }
    void onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol) override { seen.append("+" + protocol->id().toString()); }
    void onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol) override { seen.append("-" + protocol->id().toString()); }

    void move(State state, int progress)
    {
        m_progress = progress;
        if (state != m_state)
            emit stateChanged(m_state = state);
        emit progressChanged(progress);
    }

    bool failInStart = false;
    QList<Firmware> started;
    QStringList seen;

private:
    State m_state = State::Idle;
    int m_progress = 0;
};

class ScriptedFwUpdate : public Fakes::FakeFwUpdate
{
public:
    using FakeFwUpdate::FakeFwUpdate;
    DeviceProtocol::IFwUpdateProcess *createUpdateProcess(const QStringList &productNames) override
    {
        asked.append(productNames);
        auto *process = new ScriptedProcess;
        process->failInStart = failInStart;
        processes.append(process);
        return process;
    }
    QList<QStringList> asked;
    QList<QPointer<ScriptedProcess>> processes;
    bool failInStart = false;
};

struct Bench
{
    Bench()
        : manager(&collection)
        , stateChanged(&manager, &FwUpdateProcessesManager::stateChanged)
    {
        protocol = Fakes::FakeProtocol::create();
        feature = std::make_shared<ScriptedFwUpdate>(protocol);
        protocol->addFeature(feature);
        collection.addEnumerator(&source);
    }
    ~Bench() { source.cleanup(); }

    ScriptedProcess &process(int i = 0) { return *feature->processes.at(i); }
    void announce(bool added)
    {
        auto other = Fakes::FakeProtocol::create();
        if (added)
            source.add(other);
        else
            source.remove(source.protocols().isEmpty() ? other : source.protocols().constLast());
    }

    DeviceProtocol::ProtocolCollection collection;
    Fakes::FakeEnumerator source;
    FwUpdateProcessesManager manager;
    QSignalSpy stateChanged;
    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<ScriptedFwUpdate> feature;
};

const DeviceProtocol::IFwUpdateProcess::Firmware Images {{"Kestrel", {{McuType::Main, "main"}, {McuType::NumpadModule, "pad"}}}};

QString errorOf(QFuture<void> future)
{
    try {
        future.waitForFinished();
    } catch (const DeviceProtocol::FwUpdateError &error) {
        return QString::fromLatin1(error.what());
    }
    return QString();
}

} // namespace

class TestFwUpdateProcessesManager : public QObject
{
    Q_OBJECT

private slots:
    void stageTexts_data();
    void stageTexts();
    void runsToFinished();
    void failure();
    void failureFromInsideStart();
    void secondStartWhileRunning();
    void deviceWithoutFirmwareUpdate();
};

void TestFwUpdateProcessesManager::stageTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("Idle") << int(State::Idle) << "";
    QTest::newRow("PrepareToUpdate") << int(State::PrepareToUpdate) << "Preparation for Installation";
    QTest::newRow("Updating") << int(State::Updating) << "Firmware Installation";
    QTest::newRow("DeviceRestart") << int(State::DeviceRestart) << "Device Restart";
    QTest::newRow("another value") << 9 << "";
}

void TestFwUpdateProcessesManager::stageTexts()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    QCOMPARE(FwUpdateProcessesManager::stageText(State(state)), text);
}

void TestFwUpdateProcessesManager::runsToFinished()
{
    Bench bench;
    QVERIFY(!bench.manager.isUpdateRunning());
    QFuture<void> future = bench.manager.startUpdate(bench.protocol, Images);
    QCOMPARE(bench.feature->asked, QList<QStringList> {QStringList {"Kestrel"}});
    QCOMPARE(bench.process().started, QList<DeviceProtocol::IFwUpdateProcess::Firmware> {Images});
    QCOMPARE(bench.stateChanged.count(), 1);
    QVERIFY(bench.manager.isUpdateRunning());
    QCOMPARE(future.progressMinimum(), 0);
    QCOMPARE(future.progressMaximum(), 100);

    bench.process().move(State::PrepareToUpdate, 5);
    QCOMPARE(future.progressValue(), 5);
    QCOMPARE(future.progressText(), QStringLiteral("Preparation for Installation"));
    bench.process().move(State::Updating, 40);
    QCOMPARE(future.progressText(), QStringLiteral("Firmware Installation"));
    // Not above the last value: neither value nor text is taken.
    bench.process().move(State::DeviceRestart, 40);
    QCOMPARE(future.progressText(), QStringLiteral("Firmware Installation"));
    bench.process().move(State::DeviceRestart, 90);
    QCOMPARE(future.progressText(), QStringLiteral("Device Restart"));
    QCOMPARE(bench.stateChanged.count(), 1); // never for progress

    bench.announce(true);
    const QSignalSpy failed(&bench.manager, &FwUpdateProcessesManager::failed);
    emit bench.process().finished();
    QCOMPARE(failed.count(), 0);
    QVERIFY(future.isFinished());
    QVERIFY(!future.isCanceled());
    QCOMPARE(errorOf(future), QString());
    QVERIFY(!bench.manager.isUpdateRunning());
    QCOMPARE(bench.stateChanged.count(), 2);
    // The finished process stays the current one.
    bench.announce(true);
    QCOMPARE(bench.process().seen.size(), 2);
}

void TestFwUpdateProcessesManager::failure()
{
    Bench bench;
    QFuture<void> future = bench.manager.startUpdate(bench.protocol, Images);
    // The failure named with its device, before the state's change.
    QStringList told;
    connect(&bench.manager, &FwUpdateProcessesManager::failed, &bench.manager,
            [&told](const QString &device) { told.append(QStringLiteral("failed ") + device); });
    connect(&bench.manager, &FwUpdateProcessesManager::stateChanged, &bench.manager,
            [&told] { told.append(QStringLiteral("state")); });
    emit bench.process().failed(DeviceProtocol::FwUpdateError("ValidationFailed"));
    QVERIFY(future.isFinished());
    QCOMPARE(errorOf(future), QStringLiteral("ValidationFailed"));
    QVERIFY(!bench.manager.isUpdateRunning());
    QCOMPARE(bench.stateChanged.count(), 2);
    QCOMPARE(told, (QStringList{QStringLiteral("failed ") + bench.protocol->modelName(), QStringLiteral("state")}));
    // Given up, and destroyed once its signal has returned.
    QTRY_VERIFY(bench.feature->processes.first().isNull());
    bench.announce(true);
    bench.announce(false);
}

void TestFwUpdateProcessesManager::failureFromInsideStart()
{
    Bench bench;
    bench.feature->failInStart = true;
    QFuture<void> future = bench.manager.startUpdate(bench.protocol, Images);
    QVERIFY(future.isFinished());
    QCOMPARE(errorOf(future), QStringLiteral("UnexpectedDeviceUnplug"));
    QVERIFY(!bench.manager.isUpdateRunning());
    QCOMPARE(bench.stateChanged.count(), 2); // the failure's, then the start's
    QTRY_VERIFY(bench.feature->processes.first().isNull());
}

void TestFwUpdateProcessesManager::secondStartWhileRunning()
{
    Bench bench;
    QFuture<void> first = bench.manager.startUpdate(bench.protocol, Images);
    QFuture<void> second = bench.manager.startUpdate(bench.protocol, Images);
    QVERIFY(first.isFinished() && first.isCanceled());
    QVERIFY(!second.isFinished());
    QVERIFY(bench.manager.isUpdateRunning());
    QCOMPARE(bench.stateChanged.count(), 2);
    QTRY_VERIFY(bench.feature->processes.first().isNull());
    // Only the second process hears of protocols now.
    bench.announce(true);
    QCOMPARE(bench.process(1).seen.size(), 1);
}

void TestFwUpdateProcessesManager::deviceWithoutFirmwareUpdate()
{
    DeviceProtocol::ProtocolCollection collection;
    FwUpdateProcessesManager manager(&collection);
    QSignalSpy stateChanged(&manager, &FwUpdateProcessesManager::stateChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^No firmware update for"));
    QFuture<void> future = manager.startUpdate(Fakes::FakeProtocol::create(), Images);
    QVERIFY(future.isFinished());
    QCOMPARE(errorOf(future), QStringLiteral("NoFwUpdate"));
    QVERIFY(!manager.isUpdateRunning());
    QCOMPARE(stateChanged.count(), 0);
}

QTEST_GUILESS_MAIN(TestFwUpdateProcessesManager)
#include "tst_fwupdateprocessesmanager.moc"
