// The firmware notifications through the real notifications list and packages
// manager, over the HTTPS test server: when an update-available notice comes
// and goes, when a device-updated notice is shown, and their texts.

#include "FirmwareTestSupport.h"
#include "common/LogCapture.h"
#include "services/firmware/FwNotificationsManager.h"
#include "services/firmware/FwPackagesManager.h"
#include "services/firmware/FwUpdateNotifications.h"
#include "services/notifications/NotificationsManager.h"

#include <QSignalSpy>
#include <QTest>

using namespace FirmwareTest;
using FwUpdateUtils::FwNotificationsManager;
using FwUpdateUtils::FwPackagesManager;

namespace {

const QString Available = QStringLiteral("Firmware Updates Available | The newest Firmware version is available for "
                                         "Kestrel. Please Go to Settings in order to install it.");

QByteArray offering(const QString &mainVersion)
{
    return index({file(McuType::Main, mainVersion, "main.bin", "image")});
}

QList<ProductFwVersions> runs(const QString &product, const QString &mainVersion = "1.12.0")
{
    return {versions(product, {{McuType::Main, QVersionNumber::fromString(mainVersion)}})};
}

} // namespace

class TestFwNotificationsManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void updateAvailableTexts();
    void mandatoryInBootloader();
    void deviceUpdatedTexts();
    void dongleAndDeviceWithoutFeature();
    void noticeFollowsNewInformation();
    void informationOfAnotherProduct();
    void deviceUpdatedWaitsForTheDevice();
    void twoPendingProducts();
    void removalWithdrawsOnlyUpdateAvailable();
    void answerForADeviceThatLeft();

private:
    // "title | description" of every listed notification, oldest first.
    QStringList listed() const
    {
        QStringList result;
        for (int i = 0; i < m_notifications->notificationsCount(); ++i) {
            const auto n = m_notifications->notification(i);
            result.append(n->title() + QStringLiteral(" | ") + n->description());
        }
        return result;
    }
    bool listedBecomes(const QStringList &expected)
    {
        return TestSupport::waitUntil([&] { return listed() == expected; }, 15000);
    }
    void makeManagers()
    {
        m_packages = std::make_shared<FwPackagesManager>(&m_devices->list());
        m_manager = std::make_unique<FwNotificationsManager>(m_notifications, m_packages, &m_devices->list());
    }
    // A new load of the product that differs in its notes only: infoChanged.
    void announceAgain(const QString &product, const QByteArray &indexBytes)
    {
        static int round = 0;
        m_server->offer(product, indexBytes, notes(QString::number(++round)));
        QSignalSpy changed(m_packages.get(), &FwPackagesManager::infoChanged);
        const auto load = m_packages->loadFwPackageInfo(product);
        QVERIFY(finishes(load));
        QCOMPARE(changed.count(), 1);
    }

    std::optional<Server> m_server;
    std::optional<Devices> m_devices;
    std::shared_ptr<Notifications::NotificationsManager> m_notifications;
    std::shared_ptr<FwPackagesManager> m_packages;
    std::unique_ptr<FwNotificationsManager> m_manager;
};

void TestFwNotificationsManager::init()
{
    m_server.emplace();
    m_devices.emplace();
    m_notifications = std::make_shared<Notifications::NotificationsManager>();
    makeManagers();
    m_server->offer("Kestrel", offering("1.13.0"), notes("0"));
}

void TestFwNotificationsManager::cleanup()
{
    m_manager.reset();
    m_packages.reset();
    m_devices.reset();
    m_notifications.reset();
    m_server.reset();
}

void TestFwNotificationsManager::updateAvailableTexts()
{
    QSignalSpy newVersion(m_manager.get(), &FwNotificationsManager::newVersionAvailable);
    QSignalSpy openSettings(m_manager.get(), &FwNotificationsManager::openProductSettingsRequested);
    const DeviceControllerPtr device = m_devices->plug(m_devices->make("Kestrel", runs("Kestrel")));
    QVERIFY(listedBecomes({Available}));
    QCOMPARE(newVersion.count(), 1);
    QCOMPARE(newVersion.at(0).at(0).value<DeviceControllerPtr>(), device);

    const auto notification = m_notifications->notification(0);
    QVERIFY(qobject_cast<Ui::FwUpdate::FwUpdateAvailableNotification *>(notification.get()));
    Notifications::INotificationModel *model = notification->model();
    QCOMPARE(model->componentUrl(), QUrl("qrc:/qt/qml/Nv/FwUpdate/qml/FwUpdateAvailableNotificationDelegate.qml"));
    QCOMPARE(model->property("deviceId").toUuid(), device->id());
    QVERIFY(QMetaObject::invokeMethod(model, "openProductSettings"));
    QCOMPARE(openSettings.count(), 1);
    QCOMPARE(openSettings.at(0).at(0).value<Global::DeviceId>(), device->id());
}

void TestFwNotificationsManager::mandatoryInBootloader()
{
    auto device = m_devices->make("Kestrel", runs("Kestrel"));
    device.protocol->setStatus(DeviceProtocol::IProtocol::Status::Bootloader);
    m_devices->plug(device);
    const QString mandatory = QStringLiteral("Firmware Updates Available | A crucial firmware update is necessary to be "
                                             "installed on your device. Please go to the device's settings page in order "
                                             "to install it.");
    QVERIFY(listedBecomes({mandatory}));
    QCOMPARE(m_notifications->notification(0)->model()->componentUrl(),
             QUrl("qrc:/qt/qml/Nv/FwUpdate/qml/FwUpdateRequiredNotificationDelegate.qml"));
    // Out of the bootloader later: the notice keeps its form.
    device.protocol->setStatus(DeviceProtocol::IProtocol::Status::Ok);
    QCOMPARE(listed(), QStringList {mandatory});
}

void TestFwNotificationsManager::deviceUpdatedTexts()
{
    m_server->offer("Kestrel", offering("1.4.0"), notes("0"));
    m_server->offer("Kestrel Dock", offering("2.0.0"), notes("0"));
    const QList<ProductFwVersions> parts {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 4, 0)},
                                                               {McuType::MediaModule, QVersionNumber(2, 7)},
                                                               {McuType::NumpadModule, QVersionNumber(3, 1)}}),
                                          versions("Kestrel Dock", {{McuType::Main, QVersionNumber(9, 9)}})};
    m_devices->plug(m_devices->make("Kestrel", parts));
    m_manager->showDeviceUpdatedNotification("Kestrel Dock");
    QCOMPARE(listed(), QStringList {"Firmware update version 1.4.0 for Kestrel installed | "});
    QCOMPARE(m_notifications->notification(0)->model()->componentUrl(),
             QUrl("qrc:/qt/qml/Nv/FwUpdate/qml/FwSuccessfulUpdateNotificationDelegate.qml"));

    // Without a Main version the words stay around an empty place.
    m_devices->plug(m_devices->make("Kestrel", QList<ProductFwVersions> {versions("Numpad", {{McuType::NumpadModule, QVersionNumber(1)}})}));
    m_manager->showDeviceUpdatedNotification("Numpad");
    QCOMPARE(listed().last(), QStringLiteral("Firmware update version  for Kestrel installed | "));
}

void TestFwNotificationsManager::dongleAndDeviceWithoutFeature()
{
    m_manager->showDeviceUpdatedNotification("Kestrel");
    m_devices->plug(m_devices->make("Dongle", runs("Kestrel"), DeviceType::Dongle));
    m_devices->plug(m_devices->make("Plain", std::nullopt));
    TestSupport::spin(300); // the loads of the dongle's subscription end
    QCOMPARE(listed(), QStringList());
    // The pending notice is still there for the real device. The dongle's
    // subscription has the information already: the newer version comes first.
    m_devices->plug(m_devices->make("Kestrel", runs("Kestrel")));
    QCOMPARE(listed(), (QStringList {Available, "Firmware update version 1.12.0 for Kestrel installed | "}));
}

void TestFwNotificationsManager::noticeFollowsNewInformation()
{
    m_server->offer("Kestrel", offering("1.12.0"), notes("0"));
    QSignalSpy changed(m_packages.get(), &FwPackagesManager::infoChanged);
    m_devices->plug(m_devices->make("Kestrel", runs("Kestrel")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 15000);
    QCOMPARE(listed(), QStringList());

    // Now newer: exactly one notice.
    announceAgain("Kestrel", offering("1.13.0"));
    QCOMPARE(listed(), QStringList {Available});
    const auto first = m_notifications->notification(0);
    // Still newer: withdrawn and posted anew.
    announceAgain("Kestrel", offering("1.13.0"));
    QCOMPARE(listed(), QStringList {Available});
    QVERIFY(m_notifications->notification(0) != first);
    // No longer newer: withdrawn.
    announceAgain("Kestrel", offering("1.12.0"));
    QCOMPARE(listed(), QStringList());
}

void TestFwNotificationsManager::informationOfAnotherProduct()
{
    m_server->offer("Merlin", offering("1.0.0"), notes("0"));
    m_devices->plug(m_devices->make("Kestrel", runs("Kestrel")));
    QVERIFY(listedBecomes({Available}));
    QSignalSpy removed(m_notifications.get(), &Notifications::NotificationsManager::notificationRemoved);
    const auto load = m_packages->loadFwPackageInfo("Merlin");
    QVERIFY(finishes(load));
    QCOMPARE(removed.count(), 0);
}

void TestFwNotificationsManager::deviceUpdatedWaitsForTheDevice()
{
    auto device = m_devices->make("Kestrel", runs("Kestrel"));
    m_devices->plug(device);
    QVERIFY(listedBecomes({Available}));
    // The device restarts: gone while the installation ends.
    m_devices->unplug(device);
    QCOMPARE(listed(), QStringList());
    m_manager->showDeviceUpdatedNotification("Kestrel");
    m_manager->showDeviceUpdatedNotification("Kestrel");
    QCOMPARE(listed(), QStringList());

    // Back and its update information in (the product's first load still to
    // come, so nothing newer yet): the waiting notice, then the newer version.
    auto back = m_devices->make("Kestrel", runs("Kestrel"));
    m_devices->plug(back);
    QCOMPARE(listed(), QStringList {"Firmware update version 1.12.0 for Kestrel installed | "});
    QVERIFY(listedBecomes({"Firmware update version 1.12.0 for Kestrel installed | ", Available}));
    // The waiting notice has been used up.
    m_devices->unplug(back);
    m_devices->plug(m_devices->make("Kestrel", runs("Kestrel")));
    QVERIFY(listedBecomes({"Firmware update version 1.12.0 for Kestrel installed | ", Available}));
}

void TestFwNotificationsManager::twoPendingProducts()
{
    m_server->offer("Kestrel Dock", offering("1.0.0"), notes("0"));
    m_manager->showDeviceUpdatedNotification("Kestrel Dock");
    m_manager->showDeviceUpdatedNotification("Kestrel");
    m_devices->plug(m_devices->make("Kestrel", QList<ProductFwVersions> {versions("Kestrel", {{McuType::Main, QVersionNumber(1, 13, 0)}}),
                                                                        versions("Kestrel Dock", {{McuType::Main, QVersionNumber(1, 0, 0)}})}));
    // In the order of the device's products; both name its first product's Main version.
    QCOMPARE(listed(), (QStringList {"Firmware update version 1.13.0 for Kestrel installed | ",
                                     "Firmware update version 1.13.0 for Kestrel installed | "}));
}

void TestFwNotificationsManager::removalWithdrawsOnlyUpdateAvailable()
{
    auto device = m_devices->make("Kestrel", runs("Kestrel"));
    m_devices->plug(device);
    QVERIFY(listedBecomes({Available}));
    m_manager->showDeviceUpdatedNotification("Kestrel");
    m_devices->unplug(device);
    QCOMPARE(listed(), QStringList {"Firmware update version 1.12.0 for Kestrel installed | "});

    // Added, never initialised, removed: nothing changes.
    auto never = m_devices->make("Kestrel", runs("Kestrel"));
    QSignalSpy any(m_notifications.get(), &Notifications::NotificationsManager::notificationsCountChanged);
    m_devices->source.add(never.protocol);
    m_devices->unplug(never);
    QCOMPARE(any.count(), 0);
}

void TestFwNotificationsManager::answerForADeviceThatLeft()
{
    // The product has no subscription when the device is ready (the packages
    // manager came after the device was added), so its information is loaded.
    m_server->serve("Kestrel", "index.json", HttpsTestServer::held(HttpsTestServer::ok(offering("1.13.0"))));
    auto device = m_devices->make("Kestrel", runs("Kestrel"));
    m_manager.reset();
    m_packages.reset();
    m_devices->source.add(device.protocol);
    makeManagers();
    m_devices->source.initialize(device.protocol);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->https.isHeld(Server::path("Kestrel", "index.json")), 15000);
    // Someone else still holds the controller of the device that left.
    const DeviceControllerPtr held = m_devices->list().device(device.protocol->id());
    QVERIFY(held);
    m_devices->unplug(device);
    m_server->https.release(Server::path("Kestrel", "index.json"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->count("Kestrel", "patch-notes.json"), 1, 15000);
    TestSupport::spin(200);
    QCOMPARE(listed(), QStringList());
    // No entry was made: a finished installation waits for the device.
    m_manager->showDeviceUpdatedNotification("Kestrel");
    QCOMPARE(listed(), QStringList());
}

QTEST_GUILESS_MAIN(TestFwNotificationsManager)
#include "tst_fwnotificationsmanager.moc"
