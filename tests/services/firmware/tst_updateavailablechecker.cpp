// The update-available checker over the real software and firmware package
// managers, the processes manager and the devices list, against the HTTPS
// test server: the full check and what it reports, the reports of its own on
// a ready device and on changed firmware information, and when it stays
// silent.

#include "FirmwareTestSupport.h"
#include "common/LogCapture.h"
#include "common/SilentServer.h"
#include "common/TransferTimeout.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateProcessesManager.h"
#include "services/firmware/UpdateAvailableChecker.h"
#include "services/software/SwPackagesManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace FirmwareTest;
using namespace std::chrono_literals;
using FwUpdateUtils::FwPackagesManager;
using FwUpdateUtils::FwUpdateProcessesManager;
using Result = UpdateAvailableChecker::Result;

namespace {

QByteArray swIndex(const QString &version)
{
    return QJsonDocument(QJsonObject {{"version", version},
                                      {"releaseDate", "2026-04-01T12:30:00.000Z"},
                                      {"integrity", "AAAA"},
                                      {"source", "Tavrin.deb"},
                                      {"releaseNotes", "Faster start."}})
        .toJson(QJsonDocument::Compact);
}

QByteArray kestrelIndex(const QString &version)
{
    return index({file(McuType::Main, version, "main.bin", "main image")});
}

// Counts the reads of the firmware versions, and runs installations that end
// when the test says so.
class TestFwUpdate : public Fakes::FakeFwUpdate
{
public:
    class Process : public DeviceProtocol::IFwUpdateProcess
    {
    public:
        State state() const override { return State::Updating; }
        int minProgress() const override { return 0; }
        int maxProgress() const override { return 100; }
        int progress() const override { return 0; }
        void start(const Firmware &) override {}
        void onProtocolAdded(const DeviceProtocol::IProtocolPtr &) override {}
        void onProtocolRemoved(const DeviceProtocol::IProtocolPtr &) override {}
        void end() { emit finished(); }
    };

    using FakeFwUpdate::FakeFwUpdate;
    QList<ProductFwVersions> fwVersions() const override
    {
        ++reads;
        return FakeFwUpdate::fwVersions();
    }
    DeviceProtocol::IFwUpdateProcess *createUpdateProcess(const QStringList &) override
    {
        auto *created = new Process;
        process = created;
        return created;
    }

    mutable int reads = 0;
    QPointer<Process> process;
};

struct Bench
{
    Bench()
    {
        CommonUtils::writeSetting("SwUpdate/serverUrl", server.https.url(QStringLiteral("/sw")).toString());
        CommonUtils::writeSetting("autocheckFlag", false);
        offerSoftware("1.1.2");
        server.offer("Kestrel", kestrelIndex("1.13.0"), notes("1"));
        list = std::shared_ptr<DevicesList>(&devices.list(), [](DevicesList *) {});
        fwPackages = std::make_shared<FwPackagesManager>(list.get());
        fwProcesses = std::make_shared<FwUpdateProcessesManager>(devices.collection.get());
        swPackages = std::make_shared<SwUpdateUtils::SwPackagesManager>();
        checker = std::make_unique<UpdateAvailableChecker>(swPackages, fwPackages, fwProcesses, list);
        spy.emplace(checker.get(), &UpdateAvailableChecker::showNotificationRequested);
    }
    ~Bench()
    {
        CommonUtils::writeSetting("SwUpdate/serverUrl", QVariant());
        CommonUtils::writeSetting("autocheckFlag", QVariant());
    }

    void offerSoftware(const QString &version)
    {
        server.https.route("/sw/index.json", HttpsTestServer::ok(swIndex(version)));
        server.https.route("/sw/desktopapp-patch-notes.json", HttpsTestServer::ok("{}"));
    }
    // A device of Kestrel's product with Main 1.12.0, its feature kept.
    Devices::Device make(const QString &model, std::shared_ptr<TestFwUpdate> *feature = nullptr,
                         DeviceType type = DeviceType::Keyboard)
    {
        Devices::Device device = devices.make(model, std::nullopt, type);
        auto fwUpdate = std::make_shared<TestFwUpdate>(device.protocol);
        fwUpdate->report({versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}}, type)}, true);
        device.protocol->addFeature(fwUpdate);
        if (feature)
            *feature = fwUpdate;
        return device;
    }
    // Plugs it and waits for the loads of products it brings first.
    DeviceControllerPtr plug(const Devices::Device &device, int loads = 0)
    {
        QSignalSpy changed(fwPackages.get(), &FwPackagesManager::infoChanged);
        const DeviceControllerPtr controller = devices.plug(device);
        if (!TestSupport::waitUntil([&] { return changed.count() >= loads; }, 15000))
            qWarning("the loads did not end");
        return controller;
    }
    // Offers the version and waits until the information changed.
    bool changeFirmware(const QString &version)
    {
        server.offer("Kestrel", kestrelIndex(version), notes("1"));
        return finishes(fwPackages->loadFwPackageInfo("Kestrel"));
    }
    QList<Result> results() const
    {
        QList<Result> all;
        for (const QList<QVariant> &signal : *spy)
            all.append(signal.at(0).value<Result>());
        return all;
    }
    // Runs a full check to its report.
    bool check()
    {
        const qsizetype before = spy->size();
        checker->checkForUpdates();
        return TestSupport::waitUntil([&] { return spy->size() > before; }, 15000);
    }

    Server server;
    Devices devices;
    std::shared_ptr<DevicesList> list;
    std::shared_ptr<FwPackagesManager> fwPackages;
    std::shared_ptr<FwUpdateProcessesManager> fwProcesses;
    std::shared_ptr<SwUpdateUtils::SwPackagesManager> swPackages;
    std::unique_ptr<UpdateAvailableChecker> checker;
    std::optional<QSignalSpy> spy;
};

} // namespace

class TestUpdateAvailableChecker : public QObject
{
    Q_OBJECT

private slots:
    void newerSoftwareLooksAtNoDevice();
    void nothingToUpdate();
    void donglesAreSkipped();
    void deviceReadyDuringCheckIsSilent();
    void silentDuringInstallation();
    void twoDevices();
    void deviceBeforeItsInformation();
    void failures_data();
    void failures();
};

void TestUpdateAvailableChecker::newerSoftwareLooksAtNoDevice()
{
    Bench bench;
    std::shared_ptr<TestFwUpdate> feature;
    bench.plug(bench.make("Kestrel", &feature), 1);
    bench.spy->clear();
    feature->reads = 0;
    bench.offerSoftware("1.2.0");
    QVERIFY(bench.check());
    QCOMPARE(bench.results(), QList<Result> {Result::UpdatesAvailable});
    QCOMPARE(feature->reads, 0);
}

void TestUpdateAvailableChecker::nothingToUpdate()
{
    Bench bench;
    QVERIFY(bench.check());
    QCOMPARE(bench.results(), QList<Result> {Result::NoUpdates});

    // The firmware only as new as the device's: nothing either.
    bench.server.offer("Kestrel", kestrelIndex("1.12.0"), notes("1"));
    bench.plug(bench.make("Kestrel"), 1);
    QVERIFY(bench.check());
    QCOMPARE(bench.results(), (QList<Result> {Result::NoUpdates, Result::NoUpdates}));
}

void TestUpdateAvailableChecker::donglesAreSkipped()
{
    Bench bench;
    bench.plug(bench.make("Dongle", nullptr, DeviceType::Dongle), 1);
    QVERIFY(bench.results().isEmpty());
    QVERIFY(bench.changeFirmware("1.14.0"));
    QVERIFY(bench.results().isEmpty());
    QVERIFY(bench.check());
    QCOMPARE(bench.results(), QList<Result> {Result::NoUpdates});
}

void TestUpdateAvailableChecker::deviceReadyDuringCheckIsSilent()
{
    Bench bench;
    bench.plug(bench.make("Kestrel"), 1);
    bench.spy->clear();
    bench.server.https.route("/sw/index.json", HttpsTestServer::held(HttpsTestServer::ok(swIndex("1.1.2"))));
    LogCapture log("fw_upd.checker");
    bench.checker->checkForUpdates();
    QVERIFY(TestSupport::waitUntil([&] { return bench.server.https.isHeld("/sw/index.json"); }, 15000));
    // Its product's information is known already, so it has an update.
    bench.plug(bench.make("Kestrel 2"));
    QVERIFY(bench.results().isEmpty());
    bench.server.https.release("/sw/index.json");
    QVERIFY(TestSupport::waitUntil([&] { return !bench.results().isEmpty(); }, 15000));
    // Once the check's own report has come: a ready device reports again.
    bench.plug(bench.make("Kestrel 3"));
    QCOMPARE(bench.results(), (QList<Result> {Result::UpdatesAvailable, Result::UpdatesAvailable}));
    QCOMPARE(log.count("Show UpdatesAvailable for inserted "), 1);
}

void TestUpdateAvailableChecker::silentDuringInstallation()
{
    Bench bench;
    std::shared_ptr<TestFwUpdate> feature;
    const Devices::Device kestrel = bench.make("Kestrel", &feature);
    bench.plug(kestrel, 1);
    bench.spy->clear();
    const QFuture<void> install =
        bench.fwProcesses->startUpdate(kestrel.protocol, {{"Kestrel", {{McuType::Main, "image"}}}});
    QVERIFY(bench.fwProcesses->isUpdateRunning());
    QVERIFY(bench.changeFirmware("1.14.0"));
    bench.plug(bench.make("Kestrel 2"));
    QVERIFY(bench.results().isEmpty());

    feature->process->end();
    QVERIFY(!bench.fwProcesses->isUpdateRunning());
    QVERIFY(bench.changeFirmware("1.15.0"));
    QCOMPARE(bench.results(), (QList<Result> {Result::UpdatesAvailable, Result::UpdatesAvailable}));
}

void TestUpdateAvailableChecker::twoDevices()
{
    Bench bench;
    bench.plug(bench.make("Kestrel"), 1);
    bench.plug(bench.make("Kestrel 2"));
    bench.spy->clear();
    LogCapture log("fw_upd.checker");
    QVERIFY(bench.changeFirmware("1.14.0"));
    QCOMPARE(bench.results(), (QList<Result> {Result::UpdatesAvailable, Result::UpdatesAvailable}));
    QCOMPARE(log.count("Show UpdatesAvailable on FW info change for "), 2);
    bench.spy->clear();
    QVERIFY(bench.check());
    QCOMPARE(bench.results(), QList<Result> {Result::UpdatesAvailable});
}

void TestUpdateAvailableChecker::deviceBeforeItsInformation()
{
    Bench bench;
    bench.server.serve("Kestrel", "index.json", HttpsTestServer::held(HttpsTestServer::ok(kestrelIndex("1.13.0"))));
    QSignalSpy changed(bench.fwPackages.get(), &FwPackagesManager::infoChanged);
    bench.plug(bench.make("Kestrel"));
    QVERIFY(TestSupport::waitUntil([&] { return bench.server.https.isHeld(Server::path("Kestrel", "index.json")); }, 15000));
    QVERIFY(bench.results().isEmpty());
    bench.server.https.release(Server::path("Kestrel", "index.json"));
    QVERIFY(changed.wait(15000));
    QCOMPARE(bench.results(), QList<Result> {Result::UpdatesAvailable});
}

// A half that fails is logged and the other half still runs: an update it
// finds is told; where none is found the check says which half failed, or
// that both did, never that there is none. A server that accepts and never answers fails its half
// once nothing has come for the time-out, one that drips a byte now and then
// once its index has taken the whole time a document may.
void TestUpdateAvailableChecker::failures_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<bool>("firmwareFails");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("warnings");

    const QString network = QStringLiteral("Check for updates failed: NetworkError");
    // The software: a version offered, "missing", "unreadable", "silent"
    // (a server that never answers) or "drips"; the firmware offered when
    // the Kestrel (1.12.0) is plugged, at the check missing with
    // `firmwareFails`, never answered where it is "silent", dripping where it
    // "drips".
    QTest::newRow("software missing, firmware newer")
        << "missing" << "1.13.0" << false << int(Result::UpdatesAvailable) << QStringList{network};
    QTest::newRow("software missing, firmware as the device's")
        << "missing" << "1.12.0" << false << int(Result::SoftwareCheckFailed) << QStringList{network};
    QTest::newRow("software unreadable")
        << "unreadable" << "1.12.0" << false << int(Result::SoftwareCheckFailed)
        << QStringList{"Check for updates failed: Wrong sw update manifest format"};
    QTest::newRow("firmware missing, software newer")
        << "1.2.0" << "1.12.0" << true << int(Result::UpdatesAvailable) << QStringList{network};
    QTest::newRow("firmware missing, software as the program's")
        << "1.1.2" << "1.12.0" << true << int(Result::FirmwareCheckFailed) << QStringList{network};
    QTest::newRow("firmware missing, its last load newer")
        << "1.1.2" << "1.13.0" << true << int(Result::UpdatesAvailable) << QStringList{network};
    QTest::newRow("both missing")
        << "missing" << "1.12.0" << true << int(Result::CheckFailed) << QStringList{network, network};
    QTest::newRow("software never answers, firmware newer")
        << "silent" << "1.13.0" << false << int(Result::UpdatesAvailable) << QStringList{network};
    QTest::newRow("software never answers, firmware as the device's")
        << "silent" << "1.12.0" << false << int(Result::SoftwareCheckFailed) << QStringList{network};
    QTest::newRow("firmware never answers, software newer")
        << "1.2.0" << "silent" << false << int(Result::UpdatesAvailable) << QStringList{network};
    QTest::newRow("firmware never answers, software as the program's")
        << "1.1.2" << "silent" << false << int(Result::FirmwareCheckFailed) << QStringList{network};
    QTest::newRow("software drips, firmware as the device's")
        << "drips" << "1.12.0" << false << int(Result::SoftwareCheckFailed) << QStringList{network};
    QTest::newRow("firmware drips, software newer")
        << "1.2.0" << "drips" << false << int(Result::UpdatesAvailable) << QStringList{network};
}

void TestUpdateAvailableChecker::failures()
{
    QFETCH(QString, software);
    QFETCH(QString, firmware);
    QFETCH(bool, firmwareFails);
    QFETCH(int, result);
    QFETCH(QStringList, warnings);
    const TransferTimeout shorter(2s);
    Bench bench;
    SilentServer silent;
    QVERIFY(silent.isListening());
    const bool firmwareSilent = firmware == QLatin1String("silent");
    const bool firmwareDrips = firmware == QLatin1String("drips");
    bench.server.offer("Kestrel", kestrelIndex(firmwareSilent || firmwareDrips ? "1.12.0" : firmware), notes("1"));
    bench.plug(bench.make("Kestrel"), 1);
    bench.spy->clear();
    const int firmwareAsked = bench.server.count("Kestrel", "index.json");
    // Never silent for the time-out, and whole only after the check's wait.
    const HttpsTestServer::Route dripping = HttpsTestServer::dripping(QByteArray(1000, ' '), 100ms);
    const DocumentTimeout whole(3s);
    if (software == QLatin1String("silent"))
        CommonUtils::writeSetting("SwUpdate/serverUrl", silent.url(QStringLiteral("/sw")).toString());
    else if (software == QLatin1String("missing"))
        bench.server.https.route("/sw/index.json", HttpsTestServer::status(404));
    else if (software == QLatin1String("drips"))
        bench.server.https.route("/sw/index.json", dripping);
    else if (software == QLatin1String("unreadable"))
        bench.server.https.route("/sw/index.json", HttpsTestServer::ok("{\"version\":\"2.0\"}"));
    else
        bench.offerSoftware(software);
    if (firmwareFails)
        bench.server.https.route(Server::path("Kestrel", "index.json"), HttpsTestServer::status(404));
    if (firmwareSilent)
        bench.server.https.route(Server::path("Kestrel", "index.json"), HttpsTestServer::held(HttpsTestServer::ok({})));
    if (firmwareDrips)
        bench.server.https.route(Server::path("Kestrel", "index.json"), dripping);
    LogCapture log({"fw_upd.checker", "common.network", "fw_upd.package_manager"});
    QVERIFY(bench.check());
    QCOMPARE(bench.results(), QList<Result>{Result(result)});
    QCOMPARE(bench.server.count("Kestrel", "index.json"), firmwareAsked + 1);
    QCOMPARE(silent.connections() > 0, software == QLatin1String("silent"));
    QStringList expected;
    for (const QString &warning : warnings)
        expected.append("fw_upd.checker: " + warning);
    QCOMPARE(log.warnings().filter("fw_upd.checker"), expected);
}

QTEST_GUILESS_MAIN(TestUpdateAvailableChecker)
#include "tst_updateavailablechecker.moc"
