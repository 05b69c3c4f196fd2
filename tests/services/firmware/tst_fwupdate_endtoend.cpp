// A firmware update from end to end: an emulated Kestrel (firmware 1.12.0)
// plugged in through the emulation transport with the shipped manifests, a
// firmware server over HTTPS that offers 1.13.0 for its Main MCU, the
// update-available notification, the verified download and the installation
// through the emulator's firmware module. After the commit the emulated
// keyboard restarts by itself and comes back with the version its image
// names.

#include "FirmwareTestSupport.h"
#include "common/KestrelImage.h"
#include "common/LogCapture.h"
#include "devices/adapters/TandemAdapters.h"
#include "devices/emulated/EmulatedProtocolEnumerator.h"
#include "devices/firmware/TandemFwUpdateFeature.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "services/firmware/FwNotificationsManager.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateProcessesManager.h"
#include "services/notifications/NotificationsManager.h"

#include <QSignalSpy>
#include <QTest>

using namespace FirmwareTest;

class TestFwUpdateEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void kestrelToFinished();
};

void TestFwUpdateEndToEnd::kestrelToFinished()
{
    Server server;
    QVERIFY(server.https.isListening());
    const QByteArray image = kestrelMainImage113();
    server.offer("Kestrel", index({file(McuType::Main, "1.13.0", "kestrel-main-1.13.0.bin", image)}), notes("1.13.0"));
    server.serve("Kestrel", "kestrel-main-1.13.0.bin", HttpsTestServer::ok(image));

    const auto manifests = std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    const auto factory = std::make_shared<TandemDeviceFactory>(manifests);
    registerTandemAdapters(*factory);
    registerTandemFwUpdate(*factory);
    const auto collection = std::make_shared<DeviceProtocol::ProtocolCollection>();
    DeviceEnumerators devices(collection);
    EmulatedProtocolEnumerator emulated(factory, {QStringLiteral("kestrel")});
    collection->addEnumerator(&emulated);

    const auto notifications = std::make_shared<Notifications::NotificationsManager>();
    FwUpdateUtils::FwUpdateProcessesManager processes(collection.get());
    const auto packages = std::make_shared<FwUpdateUtils::FwPackagesManager>(&devices.list);
    FwUpdateUtils::FwNotificationsManager fwNotifications(notifications, packages, &devices.list);

    QSignalSpy initialized(&devices.list, &DevicesList::deviceInitialized);
    emulated.start();
    // On a loaded machine the emulator may answer each step of the start
    // before its continuation is attached, which then runs at once: the
    // keyboard is announced inside start(), and a spy's wait waits only for
    // a later signal.
    QVERIFY(initialized.count() > 0 || initialized.wait(20000));
    const DeviceControllerPtr kestrel = initialized.at(0).at(0).value<DeviceControllerPtr>();
    QCOMPARE(kestrel->modelName(), QStringLiteral("Kestrel"));
    QCOMPARE(kestrel->protocol()->status(), DeviceProtocol::IProtocol::Status::Ok);
    const auto fwUpdate = std::dynamic_pointer_cast<DeviceProtocol::IFwUpdate>(
        kestrel->protocol()->feature(DeviceManifest::FeatureId::FwUpdate));
    QVERIFY(fwUpdate);
    QCOMPARE(fwUpdate->fwVersions().first().versions.value(McuType::Main), QVersionNumber(1, 12, 0));

    // The notice, with the texts of the firmware notifications.
    QVERIFY(TestSupport::waitUntil([&] { return notifications->notificationsCount() == 1; }, 20000));
    const auto notice = notifications->notification(0);
    QCOMPARE(notice->title(), QStringLiteral("Firmware Updates Available"));
    QCOMPARE(notice->description(), QStringLiteral("The newest Firmware version is available for Kestrel. Please Go to "
                                                   "Settings in order to install it."));
    QCOMPARE(notice->model()->componentUrl(),
             QUrl("qrc:/qt/qml/Nv/FwUpdate/qml/FwUpdateAvailableNotificationDelegate.qml"));

    // What the update screen does: the MCUs with a newer version, their verified files.
    const auto updateInfo = packages->getMcuUpdateInfo(fwUpdate->fwVersions());
    QVERIFY(finishes(updateInfo));
    QHash<QString, QList<McuType>> wanted;
    for (const FwUpdateUtils::McuUpdateInfo &info : updateInfo.result()) {
        if (FwUpdateUtils::isNewVersionAvailable(info))
            wanted[info.productName].append(info.mcuType);
    }
    QCOMPARE(wanted, (QHash<QString, QList<McuType>> {{"Kestrel", {McuType::Main}}}));
    const auto files = packages->loadFwPackages(wanted);
    QVERIFY(finishes(files));
    QCOMPARE(files.result().value(FwUpdateUtils::PackageDescriptor {"Kestrel", McuType::Main}), image);
    DeviceProtocol::IFwUpdateProcess::Firmware firmware;
    for (auto it = files.result().cbegin(); it != files.result().cend(); ++it)
        firmware[it.key().productName].insert(it.key().mcu, it.value());

    QSignalSpy stateChanged(&processes, &FwUpdateUtils::FwUpdateProcessesManager::stateChanged);
    QFuture<void> update = processes.startUpdate(kestrel->protocol(), firmware);
    QVERIFY(processes.isUpdateRunning());
    QCOMPARE(update.progressMaximum(), 100);
    QStringList stages;
    const bool restarting = TestSupport::waitUntil(
        [&] {
            if (stages.isEmpty() || stages.last() != update.progressText())
                stages.append(update.progressText());
            return update.progressText() == u"Device Restart" || update.isFinished();
        },
        30000);
    QVERIFY2(restarting, qPrintable(stages.join(", ")));
    QVERIFY2(!update.isFinished(), qPrintable(stages.join(", ")));
    // The installation's own progress got it past half way. (The stage texts
    // above are samples for the failure message: a loaded machine can pass
    // over a whole stage between two looks; the texts are the manager's
    // test's.)
    QVERIFY(update.progressValue() > 50);

    // Committed: the keyboard restarts by itself.
    QSignalSpy back(&devices.list, &DevicesList::deviceInitialized);
    QVERIFY(finishes(update, 20000));
    QVERIFY(!update.isCanceled());
    update.waitForFinished(); // a failure would throw here
    QVERIFY(!processes.isUpdateRunning());
    QCOMPARE(stateChanged.count(), 2);
    // As the update screen does at once: the notice waits, if need be, for
    // the keyboard back and ready, and names what it holds then.
    fwNotifications.showDeviceUpdatedNotification("Kestrel");

    // The keyboard ready again, with its new version.
    QTRY_VERIFY_WITH_TIMEOUT(back.count() > 0, 20000);
    const DeviceControllerPtr restarted = back.last().at(0).value<DeviceControllerPtr>();
    QCOMPARE(restarted->serialNumber(), kestrel->serialNumber());
    const auto restartedFwUpdate = std::dynamic_pointer_cast<DeviceProtocol::IFwUpdate>(
        restarted->protocol()->feature(DeviceManifest::FeatureId::FwUpdate));
    QVERIFY(restartedFwUpdate);
    QCOMPARE(restartedFwUpdate->fwVersions().first().versions.value(McuType::Main), QVersionNumber(1, 13, 0));
    QVERIFY(TestSupport::waitUntil(
        [&] {
            for (int i = 0; i < notifications->notificationsCount(); ++i)
                if (notifications->notification(i)->title().endsWith(u"for Kestrel installed"))
                    return true;
            return false;
        },
        20000));
    QStringList titles;
    for (int i = 0; i < notifications->notificationsCount(); ++i)
        titles.append(notifications->notification(i)->title());
    QVERIFY2(titles.contains(u"Firmware update version 1.13.0 for Kestrel installed"), qPrintable(titles.join('|')));
    QVERIFY(finishes(emulated.cleanup()));
}

QTEST_GUILESS_MAIN(TestFwUpdateEndToEnd)
#include "tst_fwupdate_endtoend.moc"
