// The firmware update model and its update run on the real packages,
// processes and notifications managers, the firmware server of the firmware
// tests and fake devices whose update processes the test scripts: the state
// a device's versions give, the checks' toasts, what a run downloads and
// hands over, how it ends, and a run that keeps to its device.

#include "../../services/firmware/FirmwareTestSupport.h"
#include "common/LogCapture.h"
#include "services/firmware/FwNotificationsManager.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateConfig.h"
#include "services/firmware/FwUpdateProcessesManager.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/fwupdate/FwUpdateModel.h"
#include "ui/fwupdate/FwUpdatePopupModel.h"
#include "ui/fwupdate/FwVersionsModel.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace FirmwareTest;
using Ui::FwUpdate::FwUpdateModel;
using Ui::FwUpdate::FwUpdatePopupModel;
using Firmware = DeviceProtocol::IFwUpdateProcess::Firmware;
using ProcessState = DeviceProtocol::IFwUpdateProcess::State;

namespace {

// What the scripted processes of a device do when started, and what they got.
struct Script
{
    enum Behaviour { Finish, Hold, FailUnplug, FailUnplugMidway, Fail };
    Behaviour behaviour = Finish;
    QList<Firmware> started;
    int created = 0;
    QPointer<DeviceProtocol::IFwUpdateProcess> running;
};

class ScriptedProcess : public DeviceProtocol::IFwUpdateProcess
{
public:
    explicit ScriptedProcess(Script &script)
        : m_script(script)
    {
    }
    State state() const override { return m_state; }
    int minProgress() const override { return 0; }
    int maxProgress() const override { return 100; }
    int progress() const override { return m_progress; }
    void start(const Firmware &firmware) override
    {
        m_script.started.append(firmware);
        m_script.running = this;
        switch (m_script.behaviour) {
        case Script::Finish:
            step(State::Updating, 50);
            step(State::DeviceRestart, 100);
            emit finished();
            break;
        case Script::Hold: step(State::Updating, 37); break;
        case Script::FailUnplug: emit failed(DeviceProtocol::UnexpectedDeviceUnplugError()); break;
        case Script::FailUnplugMidway:
            // Chunks written faster than Qt passes progress on, as an
            // emulated keyboard takes them, until it is unplugged.
            for (int progress = 11; progress <= 47; progress += 4)
                step(State::Updating, progress);
            emit failed(DeviceProtocol::UnexpectedDeviceUnplugError());
            break;
        case Script::Fail: emit failed(DeviceProtocol::FwUpdateError(QStringLiteral("Broken"))); break;
        }
    }
    void onProtocolAdded(const DeviceProtocol::IProtocolPtr &) override {}
    void onProtocolRemoved(const DeviceProtocol::IProtocolPtr &) override {}

    void step(State state, int progress)
    {
        m_progress = progress;
        emit stateChanged(m_state = state);
    }
    void finish() { emit finished(); }
    void fail() { emit failed(DeviceProtocol::FwUpdateError(QStringLiteral("Broken"))); }

private:
    Script &m_script;
    State m_state = State::Idle;
    int m_progress = 0;
};

class ScriptedFwUpdate : public Fakes::FakeFwUpdate
{
public:
    using FakeFwUpdate::FakeFwUpdate;
    McuOrder mcuOrders() const override { return orders; }
    bool isUsbConnectionRequired(const QString &product) const override { return usbProducts.contains(product); }
    DeviceProtocol::IFwUpdateProcess *createUpdateProcess(const QStringList &) override
    {
        ++script.created;
        return new ScriptedProcess(script);
    }

    McuOrder orders;
    QStringList usbProducts;
    Script script;
};

struct Device
{
    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<ScriptedFwUpdate> fwUpdate;
    DeviceControllerPtr controller;
};

// The managers as the program builds them, the model last.
struct Bench
{
    Server server;
    Devices devices;
    std::shared_ptr<Notifications::NotificationsManager> notifications =
        std::make_shared<Notifications::NotificationsManager>();
    std::shared_ptr<FwUpdateUtils::FwPackagesManager> packages =
        std::make_shared<FwUpdateUtils::FwPackagesManager>(&devices.list());
    std::shared_ptr<FwUpdateUtils::FwNotificationsManager> fwNotifications =
        std::make_shared<FwUpdateUtils::FwNotificationsManager>(notifications, packages, &devices.list());
    std::shared_ptr<FwUpdateUtils::FwUpdateProcessesManager> processes =
        std::make_shared<FwUpdateUtils::FwUpdateProcessesManager>(devices.collection.get());
    std::shared_ptr<ToastNotifications::ToastNotificationsManager> toasts =
        std::make_shared<ToastNotifications::ToastNotificationsManager>();
    FwUpdateModel model {processes, packages, fwNotifications, toasts};

    // A keyboard of `model` with these products, plugged in; each product's
    // MCU order is the MCUs of its versions in type order unless given.
    Device plug(const QString &modelName, const QList<ProductFwVersions> &products,
                DeviceProtocol::IProtocol::Status status = DeviceProtocol::IProtocol::Status::Ok)
    {
        DeviceManifest::Manifest manifest = FirmwareTest::manifest(modelName);
        DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::FwUpdate> section;
        section.productName = modelName;
        manifest.setConfig<DeviceManifest::FeatureId::FwUpdate>(section);
        Device device;
        device.protocol = std::make_shared<Fakes::FakeProtocol>(manifest);
        device.protocol->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(device.protocol));
        device.protocol->setStatus(status);
        device.fwUpdate = std::make_shared<ScriptedFwUpdate>(device.protocol);
        for (const ProductFwVersions &product : products) {
            QList<McuType> order = product.versions.keys();
            std::sort(order.begin(), order.end());
            device.fwUpdate->orders.append({product.productName, order});
        }
        device.fwUpdate->report(products, true);
        device.protocol->addFeature(device.fwUpdate);
        device.controller = devices.plug(Devices::Device {device.protocol, nullptr});
        return device;
    }
    // Active, once the server's information is held and its versions have
    // been applied.
    bool activate(const Device &device)
    {
        QStringList products;
        for (const ProductFwVersions &record : device.fwUpdate->fwVersions())
            products.append(record.productName);
        if (!products.isEmpty() && !finishes(packages->loadFwPackagesInfo(products)))
            return false;
        QSignalSpy applied(model.versionsModel(), &QAbstractItemModel::modelReset);
        model.setDevice(device.controller);
        return TestSupport::waitUntil([&] { return applied.count() > 0; }, 15000);
    }

    QStringList toastTexts() const
    {
        QStringList texts;
        for (int row = toasts->toastsCount() - 1; row >= 0; --row)
            texts.append(toasts->toast(row).message);
        return texts;
    }
    QStringList notificationTitles() const
    {
        QStringList titles;
        for (int i = 0; i < notifications->notificationsCount(); ++i)
            titles.append(notifications->notification(i)->title());
        return titles;
    }
    FwUpdatePopupModel &popup() { return *model.popupModel(); }
};

QByteArray image(char fill)
{
    return QByteArray(64, fill);
}

// The file of an MCU: named after the product and MCU, filled with its letter.
const char *mcuName(McuType mcu)
{
    switch (mcu) {
    case McuType::Main: return "main";
    case McuType::MediaModule: return "media";
    case McuType::NumpadModule: return "numpad";
    }
    return "";
}
QString fileName(const QString &product, McuType mcu)
{
    return product.toLower() + QLatin1Char('-') + QLatin1String(mcuName(mcu)) + QStringLiteral(".bin");
}
char fill(McuType mcu)
{
    return "MDN"[int(mcu)];
}

// Offers `available` for the product's MCUs, their files served.
void offer(Server &server, const QString &product, const QHash<McuType, QString> &available)
{
    QList<File> files;
    for (auto it = available.cbegin(); it != available.cend(); ++it) {
        files.append(file(it.key(), it.value(), fileName(product, it.key()), image(fill(it.key()))));
        server.serve(product, fileName(product, it.key()), HttpsTestServer::ok(image(fill(it.key()))));
    }
    server.offer(product, index(files), notes(QStringLiteral("1.13.0")));
}

using McuVersions = QHash<McuType, QString>;

const QString restartText = QStringLiteral("Update failed. Please restart the update.");

} // namespace

class TestFwUpdateModel : public QObject
{
    Q_OBJECT

private slots:
    void stateFromVersions_data();
    void stateFromVersions();
    void setDeviceKeepsAndDrops();
    void deviceWithoutFirmwareUpdate();
    void checks_data();
    void checks();
    void watcherProgressReachesThePopup();
    void runTargetsAndOrder_data();
    void runTargetsAndOrder();
    void runOutcomes_data();
    void runOutcomes();
    void retryShowsOnlyItsOwnRun_data();
    void retryShowsOnlyItsOwnRun();
    void deviceGoneWhileDownloading();
    void switchMidRunSendsNothing();
    void runTargetsTheActiveDeviceOnly();
    void refusedStarts();
    void oneRunAtATime();
};

void TestFwUpdateModel::stateFromVersions_data()
{
    QTest::addColumn<QList<ProductFwVersions>>("products");
    QTest::addColumn<QStringList>("usbProducts");
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<FwUpdateModel::CheckFwState>("state");
    QTest::addColumn<int>("toasts");

    const auto kestrel = [](QHash<McuType, QVersionNumber> mcus) { return versions("Kestrel", std::move(mcus)); };
    QTest::newRow("empty") << QList<ProductFwVersions> {} << QStringList() << false << FwUpdateModel::ReadyToCheck << 0;
    QTest::newRow("current") << QList {kestrel({{McuType::Main, QVersionNumber(1, 13, 0)}})} << QStringList() << false
                             << FwUpdateModel::ReadyToCheck << 0;
    QTest::newRow("newer") << QList {kestrel({{McuType::Main, QVersionNumber(1, 12, 0)}})} << QStringList() << false
                           << FwUpdateModel::ReadyToInstallNewVersion << 0;
    QTest::newRow("exactly the mark") << QList {kestrel({{McuType::Main, QVersionNumber(99, 99, 9999)}})}
                                      << QStringList() << false << FwUpdateModel::ReadyToCheck << 0;
    QTest::newRow("two modules not answering")
        << QList {kestrel({{McuType::Main, QVersionNumber(1, 13, 0)}, {McuType::NumpadModule, QVersionNumber(99, 99, 10000)},
                           {McuType::MediaModule, QVersionNumber(100, 0, 0)}})}
        << QStringList() << false << FwUpdateModel::ReadyToStartMandatoryFwUpdate << 2;
    QTest::newRow("not answering in the bootloader")
        << QList {kestrel({{McuType::Main, QVersionNumber(1, 13, 0)}, {McuType::NumpadModule, QVersionNumber(100, 0, 0)}})}
        << QStringList() << true << FwUpdateModel::ReadyToCheck << 0;
    QTest::newRow("usb before not answering")
        << QList {kestrel({{McuType::Main, QVersionNumber(1, 12, 0)}, {McuType::NumpadModule, QVersionNumber(100, 0, 0)}})}
        << QStringList {"Kestrel"} << false << FwUpdateModel::RequiredUsbConnection << 1;
}

void TestFwUpdateModel::stateFromVersions()
{
    QFETCH(QList<ProductFwVersions>, products);
    QFETCH(QStringList, usbProducts);
    QFETCH(bool, bootloader);
    QFETCH(FwUpdateModel::CheckFwState, state);
    QFETCH(int, toasts);

    Bench bench;
    offer(bench.server, "Kestrel",
          {{McuType::Main, "1.13.0"}, {McuType::NumpadModule, "1.0.0"}, {McuType::MediaModule, "1.0.0"}});
    Device device = bench.plug("Kestrel", products,
                               bootloader ? DeviceProtocol::IProtocol::Status::Bootloader : DeviceProtocol::IProtocol::Status::Ok);
    device.fwUpdate->usbProducts = usbProducts;
    QVERIFY(bench.activate(device));
    QCOMPARE(bench.model.state(), state);
    const QStringList texts = bench.toastTexts();
    QCOMPARE(texts.size(), toasts);
    for (const QString &text : texts)
        QCOMPARE(text, QStringLiteral("A connected module is not responding. Please go to the product settings and "
                                      "update the firmware to fix the problem."));
    QCOMPARE(bench.model.versionsModel()->rowCount(), int(products.isEmpty() ? 0 : products.first().versions.size()));
}

// The same device again changes nothing; none empties the versions and
// leaves the state; the former device's changes no longer arrive.
void TestFwUpdateModel::setDeviceKeepsAndDrops()
{
    Bench bench;
    offer(bench.server, "Kestrel", {{McuType::Main, "1.13.0"}});
    Device device = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    QVERIFY(bench.activate(device));
    QCOMPARE(bench.model.state(), FwUpdateModel::ReadyToInstallNewVersion);

    QSignalSpy resets(bench.model.versionsModel(), &QAbstractItemModel::modelReset);
    QSignalSpy states(&bench.model, &FwUpdateModel::stateChanged);
    bench.model.setDevice(device.controller);
    QCOMPARE(resets.count(), 0);

    bench.model.setDevice(nullptr);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(bench.model.versionsModel()->rowCount(), 0);
    QCOMPARE(bench.model.state(), FwUpdateModel::ReadyToInstallNewVersion);
    device.fwUpdate->report({versions("Kestrel", {{McuType::Main, QVersionNumber(1, 11, 0)}})}, true);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(states.count(), 0);
    // The statuses went with the versions: nothing to install any more.
    LogCapture log;
    bench.model.startFwUpdate();
    QCOMPARE(bench.popup().state(), FwUpdatePopupModel::InstallationFailed);
    QCOMPARE(bench.model.state(), FwUpdateModel::UpdateFailed);
}

// No versions, nothing to check, nothing listened to.
void TestFwUpdateModel::deviceWithoutFirmwareUpdate()
{
    Bench bench;
    offer(bench.server, "Kestrel", {{McuType::Main, "1.13.0"}});
    Device device = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    QVERIFY(bench.activate(device));
    QCOMPARE(bench.model.state(), FwUpdateModel::ReadyToInstallNewVersion);

    const int requests = int(bench.server.https.requests().size());
    Devices::Device plain = bench.devices.make("Merlin", std::nullopt);
    const DeviceControllerPtr merlin = bench.devices.plug(plain);
    bench.model.setDevice(merlin);
    QCOMPARE(bench.model.versionsModel()->rowCount(), 0);
    QCOMPARE(bench.model.state(), FwUpdateModel::ReadyToCheck);
    bench.model.forceFwCheck();
    bench.model.forceFwCheckAndUpdate();
    QCOMPARE(bench.toastTexts(),
             (QStringList {"Update check failed. Please try again.", "Update failed. Please try again."}));
    QCOMPARE(bench.model.state(), FwUpdateModel::ReadyToCheck);
    QCOMPARE(bench.server.https.requests().size(), requests);
}

void TestFwUpdateModel::checks_data()
{
    QTest::addColumn<bool>("andUpdate");
    QTest::addColumn<QString>("server"); // "latest", "newer", "500", "garbage", "no device"
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<FwUpdateModel::CheckFwState>("state");

    QTest::newRow("latest") << false << "latest" << QStringList {"You have the latest version. No updates available"}
                            << FwUpdateModel::ReadyToCheck;
    QTest::newRow("newer") << false << "newer" << QStringList() << FwUpdateModel::ReadyToInstallNewVersion;
    QTest::newRow("network")
        << false << "500" << QStringList {"Update check failed. Please verify your Internet connection and try again."}
        << FwUpdateModel::ReadyToCheck;
    QTest::newRow("garbage") << false << "garbage" << QStringList {"Update check failed. Please try again."}
                             << FwUpdateModel::ReadyToCheck;
    QTest::newRow("no device") << false << "no device" << QStringList {"Update check failed. Please try again."}
                               << FwUpdateModel::ReadyToCheck;
    QTest::newRow("and update, network")
        << true << "500" << QStringList {"Update failed. Please verify your Internet connection and try again."}
        << FwUpdateModel::ReadyToCheck;
    QTest::newRow("and update, garbage") << true << "garbage" << QStringList {"Update failed. Please try again."}
                                         << FwUpdateModel::ReadyToCheck;
    QTest::newRow("and update, no device") << true << "no device" << QStringList {"Update failed. Please try again."}
                                           << FwUpdateModel::ReadyToCheck;
}

void TestFwUpdateModel::checks()
{
    QFETCH(bool, andUpdate);
    QFETCH(QString, server);
    QFETCH(QStringList, toasts);
    QFETCH(FwUpdateModel::CheckFwState, state);

    Bench bench;
    offer(bench.server, "Kestrel", {{McuType::Main, "1.12.0"}});
    Device device = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    if (server != u"no device")
        QVERIFY(bench.activate(device));
    QCOMPARE(bench.model.state(), FwUpdateModel::ReadyToCheck);
    if (server == u"newer")
        offer(bench.server, "Kestrel", {{McuType::Main, "1.13.0"}});
    else if (server == u"500")
        bench.server.serve("Kestrel", "index.json", HttpsTestServer::status(500));
    else if (server == u"garbage")
        bench.server.serve("Kestrel", "index.json", HttpsTestServer::ok("{"));

    LogCapture log;
    QSignalSpy states(&bench.model, &FwUpdateModel::stateChanged);
    if (andUpdate)
        bench.model.forceFwCheckAndUpdate();
    else
        bench.model.forceFwCheck();
    if (server != u"no device")
        QCOMPARE(bench.model.state(), FwUpdateModel::Checking);
    QTRY_COMPARE_WITH_TIMEOUT(bench.toastTexts(), toasts, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), state, 15000);
    QCOMPARE(device.fwUpdate->script.created, 0);
    // The info toast goes by itself, an error toast stays.
    if (server == u"latest")
        QTRY_COMPARE_WITH_TIMEOUT(bench.toasts->toastsCount(), 0, 15000);
    else if (!toasts.isEmpty())
        QCOMPARE(bench.toasts->toast(0).expiration, ToastNotifications::ExpirationPolicy::Never);
}

// The update's stage and progress reach the popup through the watcher; its
// download's word comes before.
void TestFwUpdateModel::watcherProgressReachesThePopup()
{
    Bench bench;
    offer(bench.server, "Kestrel", {{McuType::Main, "1.13.0"}});
    Device device = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    device.fwUpdate->script.behaviour = Script::Hold;
    QVERIFY(bench.activate(device));
    QSignalSpy states(&bench.model, &FwUpdateModel::stateChanged);
    bench.model.startFwUpdate();
    QCOMPARE(bench.model.state(), FwUpdateModel::Updating);
    QCOMPARE(bench.popup().state(), FwUpdatePopupModel::Installation);
    QCOMPARE(bench.popup().message(), QStringLiteral("Firmware Downloading"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.popup().progress(), 0.37, 15000);
    QCOMPARE(bench.popup().message(), QStringLiteral("Firmware Installation"));
    // (Qt passes on at most 25 reports a second, the last one always.)
    static_cast<ScriptedProcess *>(device.fwUpdate->script.running.data())->step(ProcessState::DeviceRestart, 100);
    QTRY_COMPARE_WITH_TIMEOUT(bench.popup().message(), QStringLiteral("Device Restart"), 15000);
    QCOMPARE(bench.popup().progress(), 1.0);
    static_cast<ScriptedProcess *>(device.fwUpdate->script.running.data())->finish();
    QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), FwUpdateModel::ReadyToCheck, 15000);
    QCOMPARE(bench.popup().message(), QStringLiteral("Complete successfully"));
    QCOMPARE(bench.popup().progress(), 1.0);
}

void TestFwUpdateModel::runTargetsAndOrder_data()
{
    // "settings": the product settings' start in the state the versions give;
    // "notification": the patch notes' check-and-update.
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<McuVersions>("current");
    QTest::addColumn<McuVersions>("offered");
    QTest::addColumn<QList<McuType>>("order");
    QTest::addColumn<QList<McuType>>("installed");
    QTest::addColumn<bool>("bootloader");

    const QStringList both {"settings", "notification"};
    const QList<McuType> all {McuType::Main, McuType::MediaModule, McuType::NumpadModule};
    const McuVersions olderMainModules {
        {McuType::Main, "1.12.0"}, {McuType::MediaModule, "1.0.0"}, {McuType::NumpadModule, "1.0.0"}};
    const QList<McuType> mainAndNumpad {McuType::Main, McuType::NumpadModule};
    QTest::newRow("nothing newer: everything offered again")
        << QStringList {"notification"} << McuVersions {{McuType::Main, "1.13.0"}, {McuType::NumpadModule, "1.0.0"}}
        << McuVersions {{McuType::Main, "1.13.0"}, {McuType::NumpadModule, "1.0.0"}} << mainAndNumpad << mainAndNumpad
        << false;
    QTest::newRow("nothing newer: a module the index leaves out stays")
        << QStringList {"notification"} << McuVersions {{McuType::Main, "1.13.0"}, {McuType::MediaModule, "1.0.0"}}
        << McuVersions {{McuType::Main, "1.13.0"}} << all << QList<McuType> {McuType::Main} << false;
    QTest::newRow("modules the index leaves out")
        << both << olderMainModules << McuVersions {{McuType::Main, "1.13.0"}} << all << QList<McuType> {McuType::Main}
        << false;
    QTest::newRow("a module offered at its version")
        << both << McuVersions {{McuType::Main, "1.12.0"}, {McuType::NumpadModule, "1.0.0"}}
        << McuVersions {{McuType::Main, "1.13.0"}, {McuType::NumpadModule, "1.0.0"}} << all
        << QList<McuType> {McuType::Main} << false;
    QTest::newRow("a module brings Main")
        << both << McuVersions {{McuType::Main, "1.13.0"}, {McuType::MediaModule, "1.0.0"}}
        << McuVersions {{McuType::Main, "1.13.0"}, {McuType::MediaModule, "1.1.0"}} << all
        << QList<McuType> {McuType::Main, McuType::MediaModule} << false;
    QTest::newRow("a module without Main in the index")
        << both << McuVersions {{McuType::Main, "1.12.0"}, {McuType::MediaModule, "1.0.0"}}
        << McuVersions {{McuType::MediaModule, "1.1.0"}} << all << QList<McuType> {McuType::MediaModule} << false;
    QTest::newRow("a gap in the order")
        << both << olderMainModules << McuVersions {{McuType::Main, "1.13.0"}, {McuType::NumpadModule, "1.1.0"}} << all
        << mainAndNumpad << false;
    QTest::newRow("a module not answering")
        << both << McuVersions {{McuType::Main, "1.13.0"}, {McuType::MediaModule, "1.0.0"}, {McuType::NumpadModule, "100.0.0"}}
        << McuVersions {{McuType::Main, "1.13.0"}, {McuType::NumpadModule, "1.0.0"}} << all << mainAndNumpad << false;
    // The home screen's update of a device in its bootloader.
    QTest::newRow("in the bootloader: everything offered")
        << QStringList {"notification"} << olderMainModules
        << McuVersions {{McuType::Main, "1.13.0"}, {McuType::NumpadModule, "1.0.0"}} << all << mainAndNumpad << true;
}

// Both starts of a run install the same MCUs: only what the index offers.
void TestFwUpdateModel::runTargetsAndOrder()
{
    QFETCH(QStringList, routes);
    QFETCH(McuVersions, current);
    QFETCH(McuVersions, offered);
    QFETCH(QList<McuType>, order);
    QFETCH(QList<McuType>, installed);
    QFETCH(bool, bootloader);

    for (const QString &route : routes) {
        Bench bench;
        offer(bench.server, "Kestrel", offered);
        QHash<McuType, QVersionNumber> versionsNow;
        for (auto it = current.cbegin(); it != current.cend(); ++it)
            versionsNow.insert(it.key(), QVersionNumber::fromString(it.value()));
        Device device = bench.plug("Kestrel", {versions("Kestrel", versionsNow)},
                                   bootloader ? DeviceProtocol::IProtocol::Status::Bootloader
                                              : DeviceProtocol::IProtocol::Status::Ok);
        device.fwUpdate->orders = {{"Kestrel", order}};
        QVERIFY(bench.activate(device));
        LogCapture log;
        if (route == u"notification")
            bench.model.forceFwCheckAndUpdate();
        else
            bench.model.startFwUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), FwUpdateModel::ReadyToCheck, 15000);
        QCOMPARE(bench.popup().state(), FwUpdatePopupModel::SuccessfulCompletion);
        QCOMPARE(device.fwUpdate->script.started.size(), 1);
        const Firmware firmware = device.fwUpdate->script.started.first();
        QCOMPARE(firmware.keys(), QList<QString> {"Kestrel"});
        QList<McuType> got = firmware.value("Kestrel").keys();
        std::sort(got.begin(), got.end());
        QVERIFY2(got == installed, qPrintable(route));
        for (const McuType mcu : installed)
            QCOMPARE(firmware.value("Kestrel").value(mcu), image(fill(mcu)));
        // Only the installed MCUs' files were fetched.
        for (const McuType mcu : {McuType::Main, McuType::MediaModule, McuType::NumpadModule})
            QCOMPARE(bench.server.count("Kestrel", fileName("Kestrel", mcu)), installed.contains(mcu) ? 1 : 0);
        QCOMPARE(log.count("Cannot find"), 0);
    }
}

void TestFwUpdateModel::runOutcomes_data()
{
    QTest::addColumn<QString>("fault"); // "", "download", "checksum", "unplug", "unplug midway", "process"
    QTest::addColumn<FwUpdatePopupModel::State>("popupState");
    QTest::addColumn<QString>("message");
    QTest::addColumn<FwUpdateModel::CheckFwState>("state");
    QTest::addColumn<double>("progress"); // where the bar stands at the end

    const QString unplugged =
        QStringLiteral("Update failed. Device was disconnected in process. Please replug your device and try again.");
    QTest::newRow("success") << "" << FwUpdatePopupModel::SuccessfulCompletion << "Complete successfully"
                             << FwUpdateModel::ReadyToCheck << 1.0;
    QTest::newRow("download") << "download" << FwUpdatePopupModel::DownloadFailed
                              << "Update failed. Please check Internet Connection and restart the update."
                              << FwUpdateModel::UpdateFailed << 0.0;
    // Over the bound, on a network that worked.
    QTest::newRow("too large") << "too large" << FwUpdatePopupModel::DownloadFailed
                               << "Update failed. The firmware file offered is larger than a firmware can be, so "
                                  "nothing was installed."
                               << FwUpdateModel::UpdateFailed << 0.0;
    QTest::newRow("checksum") << "checksum" << FwUpdatePopupModel::InstallationFailed << restartText
                              << FwUpdateModel::UpdateFailed << 0.0;
    QTest::newRow("unplug") << "unplug" << FwUpdatePopupModel::InstallationFailed << unplugged
                            << FwUpdateModel::UpdateFailed << 0.0;
    // The last reports came too fast to be passed on: the bar still shows
    // how far the installation got.
    QTest::newRow("unplug midway") << "unplug midway" << FwUpdatePopupModel::InstallationFailed << unplugged
                                   << FwUpdateModel::UpdateFailed << 0.47;
    QTest::newRow("process") << "process" << FwUpdatePopupModel::InstallationFailed << restartText
                             << FwUpdateModel::UpdateFailed << 0.0;
}

// A device with its receiver, only the device's firmware newer: both
// products are announced as updated after a success.
void TestFwUpdateModel::runOutcomes()
{
    QFETCH(QString, fault);
    QFETCH(FwUpdatePopupModel::State, popupState);
    QFETCH(QString, message);
    QFETCH(FwUpdateModel::CheckFwState, state);
    QFETCH(double, progress);

    Bench bench;
    offer(bench.server, "Falcon", {{McuType::Main, "2.1.0"}});
    offer(bench.server, "Receiver", {{McuType::Main, "3.0.0"}});
    Device device = bench.plug("Falcon", {versions("Falcon", {{McuType::Main, QVersionNumber(2, 0, 0)}}, DeviceType::Mouse),
                                          versions("Receiver", {{McuType::Main, QVersionNumber(3, 0, 0)}}, DeviceType::Dongle)});
    QVERIFY(bench.activate(device));
    QCOMPARE(bench.model.state(), FwUpdateModel::ReadyToInstallNewVersion);
    if (fault == u"download")
        bench.server.serve("Falcon", fileName("Falcon", McuType::Main), HttpsTestServer::status(500));
    else if (fault == u"too large")
        bench.server.serve("Falcon", fileName("Falcon", McuType::Main),
                           HttpsTestServer::ok(QByteArray(FwUpdateUtils::MaxFirmwareSize + 1, 'X')));
    else if (fault == u"checksum")
        bench.server.serve("Falcon", fileName("Falcon", McuType::Main), HttpsTestServer::ok(image('X')));
    else if (fault == u"unplug")
        device.fwUpdate->script.behaviour = Script::FailUnplug;
    else if (fault == u"unplug midway")
        device.fwUpdate->script.behaviour = Script::FailUnplugMidway;
    else if (fault == u"process")
        device.fwUpdate->script.behaviour = Script::Fail;
    const int notificationsBefore = bench.notifications->notificationsCount();

    LogCapture log;
    QSignalSpy states(&bench.model, &FwUpdateModel::stateChanged);
    bench.model.startFwUpdate();
    QCOMPARE(bench.model.state(), FwUpdateModel::Updating);
    QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), state, 15000);
    QCOMPARE(bench.popup().state(), popupState);
    QCOMPARE(bench.popup().message(), message);
    QCOMPARE(states.count(), 2);
    QCOMPARE(bench.toasts->toastsCount(), 0);
    QCOMPARE(bench.popup().progress(), progress);
    if (fault.isEmpty()) {
        QCOMPARE(device.fwUpdate->script.started.first().keys(), QList<QString> {"Falcon"});
        // One notification per product of the run.
        QTRY_COMPARE_WITH_TIMEOUT(bench.notifications->notificationsCount(), notificationsBefore + 2, 15000);
    } else {
        QCOMPARE(bench.notifications->notificationsCount(), notificationsBefore);
        if (fault == u"download" || fault == u"checksum")
            QCOMPARE(device.fwUpdate->script.created, 0);
    }
    // The popup closed: a failure gives way to the offer of the newer
    // firmware, still there; the popup keeps what it showed.
    bench.model.dismissFailure();
    QCOMPARE(bench.model.state(), fault.isEmpty() ? FwUpdateModel::ReadyToCheck : FwUpdateModel::ReadyToInstallNewVersion);
    QCOMPARE(bench.popup().state(), popupState);
}

void TestFwUpdateModel::retryShowsOnlyItsOwnRun_data()
{
    QTest::addColumn<bool>("afterProgress"); // else the download fails
    QTest::newRow("after a failed download") << false;
    QTest::newRow("after a failure once the bar had moved") << true;
}

// A failed run (its download, or the installation once it had reported
// progress), then a new attempt: behind the failure the offer stays; from
// its start the new run's popup holds neither the failure's text nor its
// bar, only its download's word until the update reports; then it succeeds.
void TestFwUpdateModel::retryShowsOnlyItsOwnRun()
{
    QFETCH(bool, afterProgress);
    Bench bench;
    offer(bench.server, "Kestrel", {{McuType::Main, "1.13.0"}});
    const QByteArray file = Server::path("Kestrel", fileName("Kestrel", McuType::Main));
    if (!afterProgress)
        bench.server.https.route(file, HttpsTestServer::status(500));
    Device device = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    QVERIFY(bench.activate(device));
    device.fwUpdate->script.behaviour = Script::Hold;
    bench.model.startFwUpdate();
    if (afterProgress) {
        QTRY_COMPARE_WITH_TIMEOUT(bench.popup().progress(), 0.37, 15000);
        static_cast<ScriptedProcess *>(device.fwUpdate->script.running.data())->fail();
    }
    QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), FwUpdateModel::UpdateFailed, 15000);
    QCOMPARE(bench.popup().state(),
             afterProgress ? FwUpdatePopupModel::InstallationFailed : FwUpdatePopupModel::DownloadFailed);
    QVERIFY(!bench.popup().message().isEmpty());
    QCOMPARE(bench.popup().progress(), afterProgress ? 0.37 : 0.0);
    QCOMPARE(bench.model.offeredState(), FwUpdateModel::ReadyToInstallNewVersion);

    bench.server.https.route(file, HttpsTestServer::held(HttpsTestServer::ok(image(fill(McuType::Main)))));
    bench.model.dismissFailure();
    bench.model.startFwUpdate();
    QCOMPARE(bench.model.state(), FwUpdateModel::Updating);
    QCOMPARE(bench.popup().state(), FwUpdatePopupModel::Installation);
    QCOMPARE(bench.popup().message(), QStringLiteral("Firmware Downloading"));
    QCOMPARE(bench.popup().progress(), 0.0);
    QTRY_VERIFY_WITH_TIMEOUT(bench.server.https.isHeld(file), 15000);
    QCOMPARE(bench.popup().message(), QStringLiteral("Firmware Downloading"));
    QCOMPARE(bench.model.offeredState(), FwUpdateModel::ReadyToInstallNewVersion);

    bench.server.https.release(file);
    QTRY_VERIFY_WITH_TIMEOUT(device.fwUpdate->script.running, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(bench.popup().message(), QStringLiteral("Firmware Installation"), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(bench.popup().progress(), 0.37, 15000);
    static_cast<ScriptedProcess *>(device.fwUpdate->script.running.data())->finish();
    QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), FwUpdateModel::ReadyToCheck, 15000);
    QCOMPARE(bench.popup().state(), FwUpdatePopupModel::SuccessfulCompletion);
}

// The device leaves while its files download: the run ends without
// installing anything anywhere.
void TestFwUpdateModel::deviceGoneWhileDownloading()
{
    Bench bench;
    offer(bench.server, "Kestrel", {{McuType::Main, "1.13.0"}});
    const QByteArray file = Server::path("Kestrel", fileName("Kestrel", McuType::Main));
    bench.server.https.route(file, HttpsTestServer::held(HttpsTestServer::ok(image('M'))));
    Device device = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    QVERIFY(bench.activate(device));
    bench.model.startFwUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(bench.server.https.isHeld(file), 15000);

    const std::weak_ptr<ScriptedFwUpdate> feature = device.fwUpdate;
    bench.devices.unplug(Devices::Device {device.protocol, nullptr});
    bench.model.setDevice(nullptr);
    const Script script = device.fwUpdate->script;
    device = Device();
    bench.server.https.release(file);
    QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), FwUpdateModel::UpdateFailed, 15000);
    QCOMPARE(bench.popup().state(), FwUpdatePopupModel::InstallationFailed);
    QCOMPARE(bench.popup().message(), restartText);
    QVERIFY(feature.expired() || feature.lock()->script.created == 0);
    QVERIFY(!bench.processes->isUpdateRunning());
}

// Another device becomes active mid-run: nothing reaches it.
void TestFwUpdateModel::switchMidRunSendsNothing()
{
    Bench bench;
    offer(bench.server, "Kestrel", {{McuType::Main, "1.13.0"}});
    const QByteArray file = Server::path("Kestrel", fileName("Kestrel", McuType::Main));
    bench.server.https.route(file, HttpsTestServer::held(HttpsTestServer::ok(image('M'))));
    Device a = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    Device b = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    QVERIFY(bench.activate(a));
    bench.model.startFwUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(bench.server.https.isHeld(file), 15000);
    bench.model.setDevice(b.controller);
    bench.server.https.release(file);
    QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), FwUpdateModel::UpdateFailed, 15000);
    QCOMPARE(bench.popup().state(), FwUpdatePopupModel::InstallationFailed);
    QCOMPARE(bench.popup().message(), restartText);
    QCOMPARE(a.fwUpdate->script.created, 0);
    QCOMPARE(b.fwUpdate->script.created, 0);
}

// After a switch of device the run neither targets nor announces the former
// device's products.
void TestFwUpdateModel::runTargetsTheActiveDeviceOnly()
{
    Bench bench;
    offer(bench.server, "Kestrel", {{McuType::Main, "1.13.0"}});
    offer(bench.server, "Merlin", {{McuType::Main, "2.1.0"}});
    Device kestrel = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    Device merlin = bench.plug("Merlin", {versions("Merlin", {{McuType::Main, QVersionNumber(2, 0, 0)}})});
    QVERIFY(bench.activate(kestrel));
    QVERIFY(bench.activate(merlin));
    const int notificationsBefore = bench.notifications->notificationsCount();
    bench.model.startFwUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), FwUpdateModel::ReadyToCheck, 15000);
    QCOMPARE(merlin.fwUpdate->script.started.size(), 1);
    QCOMPARE(merlin.fwUpdate->script.started.first().keys(), QList<QString> {"Merlin"});
    QCOMPARE(kestrel.fwUpdate->script.created, 0);
    QCOMPARE(bench.server.count("Kestrel", fileName("Kestrel", McuType::Main)), 0);
    QTRY_COMPARE_WITH_TIMEOUT(bench.notifications->notificationsCount(), notificationsBefore + 1, 15000);
    QVERIFY(bench.notificationTitles().last().endsWith(u"for Merlin installed"));
}

// Outside the two start states nothing starts; with nothing to install the
// run fails before any download.
void TestFwUpdateModel::refusedStarts()
{
    Bench bench;
    offer(bench.server, "Kestrel", {{McuType::Main, "1.12.0"}});
    Device device = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    QVERIFY(bench.activate(device));
    QCOMPARE(bench.model.state(), FwUpdateModel::ReadyToCheck);
    {
        LogCapture log;
        bench.model.startFwUpdate();
        QCOMPARE(log.count("No firmware update in the state"), 1);
    }
    QCOMPARE(bench.model.state(), FwUpdateModel::ReadyToCheck);
    QCOMPARE(bench.popup().state(), FwUpdatePopupModel::WaitForUpdate);

    // A product without MCUs: the check succeeds, the run has no target.
    Device empty = bench.plug("Kestrel", {versions("Kestrel", {})});
    QVERIFY(bench.activate(empty));
    const int requests = int(bench.server.https.requests().size());
    LogCapture log;
    bench.model.forceFwCheckAndUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), FwUpdateModel::UpdateFailed, 15000);
    QCOMPARE(bench.popup().state(), FwUpdatePopupModel::InstallationFailed);
    QCOMPARE(bench.popup().message(), restartText);
    for (const QString &request : bench.server.https.requests().mid(requests))
        QVERIFY2(request.endsWith(u".json"), qPrintable(request));
    QCOMPARE(empty.fwUpdate->script.created, 0);
}

// While a flash runs, neither a start nor a check-and-update starts another,
// and a new actualization leaves Updating.
void TestFwUpdateModel::oneRunAtATime()
{
    Bench bench;
    offer(bench.server, "Kestrel", {{McuType::Main, "1.13.0"}});
    Device device = bench.plug("Kestrel", {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 12, 0)}})});
    device.fwUpdate->script.behaviour = Script::Hold;
    QVERIFY(bench.activate(device));
    bench.model.startFwUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(device.fwUpdate->script.running, 15000);

    LogCapture log;
    bench.model.startFwUpdate();
    bench.model.forceFwCheckAndUpdate();
    bench.model.forceFwCheck();
    QSignalSpy applied(bench.model.versionsModel(), &QAbstractItemModel::modelReset);
    device.fwUpdate->report({versions("Kestrel", {{McuType::Main, QVersionNumber(1, 11, 0)}})}, true);
    QTRY_VERIFY_WITH_TIMEOUT(applied.count() > 0, 15000);
    QCOMPARE(bench.model.versionsModel()->data(bench.model.versionsModel()->index(0), Qt::UserRole + 1).toString(),
             QStringLiteral("1.11.0"));
    QCOMPARE(bench.model.state(), FwUpdateModel::Updating);
    QCOMPARE(device.fwUpdate->script.created, 1);
    QVERIFY(bench.processes->isUpdateRunning());

    static_cast<ScriptedProcess *>(device.fwUpdate->script.running.data())->finish();
    QTRY_COMPARE_WITH_TIMEOUT(bench.model.state(), FwUpdateModel::ReadyToCheck, 15000);
    QCOMPARE(device.fwUpdate->script.created, 1);
}

QTEST_GUILESS_MAIN(TestFwUpdateModel)
#include "tst_fwupdatemodel.moc"
