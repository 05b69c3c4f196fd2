#include "devices/abstraction/IBattery.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "ui/core/CoreTestSupport.h"
#include "ui/core/DeviceModel.h"

#include <QCoreApplication>
#include <QTest>

using namespace Ui;
using DevType = CoreTest::DeviceType;
using CoreTest::Status;
using Charging = DeviceProtocol::Battery::ChargingState;

namespace {

void sendLanguageChange()
{
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

// "type name level state battery"
QString valuesOf(const DeviceModel &model)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(int(model.deviceType()))
        .arg(model.deviceName())
        .arg(model.deviceBatteryLevel())
        .arg(int(model.deviceBatteryChargingState()))
        .arg(model.deviceSupportsBattery() ? "battery" : "-");
}

struct FakeMouse
{
    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<Fakes::FakeBattery> battery;
};

FakeMouse fakeMouse(CoreTest::FakeDevices &devices, const QString &model = QStringLiteral("Falcon Arc"))
{
    FakeMouse mouse;
    mouse.protocol = devices.make(CoreTest::manifest(model, DevType::Mouse));
    mouse.battery = devices.add<Fakes::FakeBattery>(mouse.protocol);
    return mouse;
}

} // namespace

class tst_DeviceModel : public QObject
{
    Q_OBJECT

private slots:
    void startsWithoutDevice()
    {
        DeviceModel model;
        QCOMPARE(model.deviceId(), QUuid());
        QCOMPARE(valuesOf(model), QStringLiteral("0  0 0 -"));
        QCOMPARE(model.deviceTypeName(), QStringLiteral("None"));
        QCOMPARE(model.deviceIconSource(), QUrl());
    }

    // The shipped mouse by cable: every field in its order, then only the
    // battery follows; another device cuts the old battery off.
    void emulatedFalconArc()
    {
        ProfileTest::EmulatedDeviceProfiles bench(QStringLiteral("falcon-arc"));
        QVERIFY(bench.plugIn(QStringLiteral("Falcon Arc")));
        const auto battery = bench.feature<DeviceProtocol::IBattery>(DeviceManifest::FeatureId::Battery);
        QVERIFY(battery);
        QSignalSpy reports(battery.get(), &DeviceProtocol::IBattery::batteryLevelChanged);
        bench.emulation()->emulateBatteryStatusChange(55, quint8(Charging::Charging));
        QVERIFY(QTest::qWaitFor([&] { return battery->batteryLevel() == 55; }, 5000));
        QCOMPARE(battery->chargingState(), Charging::Charging);

        DeviceModel model;
        CoreTest::SignalOrder order(&model);
        model.setDevice(bench.device);
        QCOMPARE(order.names,
                 (QStringList{"deviceIdChanged", "deviceTypeChanged", "deviceTypeNameChanged", "deviceNameChanged",
                              "deviceIconSourceChanged", "deviceBatteryChargingStateChanged",
                              "deviceBatteryLevelChanged", "deviceSupportsBatteryChanged"}));
        QCOMPARE(model.deviceId(), bench.device->id());
        QCOMPARE(valuesOf(model), QStringLiteral("2 Falcon Arc 55 1 battery"));
        QCOMPARE(model.deviceTypeName(), QStringLiteral("Mouse"));
        QCOMPARE(model.deviceIconSource(), QUrl(QStringLiteral("qrc:/manifests/falcon-arc/selector.svg")));

        order.names.clear();
        model.setDevice(bench.device);
        QCOMPARE(order.names, QStringList());

        bench.emulation()->emulateBatteryStatusChange(54, quint8(Charging::Charging));
        QVERIFY(QTest::qWaitFor([&] { return model.deviceBatteryLevel() == 54; }, 5000));
        QCOMPARE(order.names, QStringList{"deviceBatteryLevelChanged"});

        // Switched to a mouse of the same model: its id and battery only.
        CoreTest::FakeDevices devices;
        const FakeMouse other = fakeMouse(devices);
        other.battery->report(Charging::Charging, 80);
        order.names.clear();
        model.setDevice(devices.plug(other.protocol));
        QCOMPARE(order.names, (QStringList{"deviceIdChanged", "deviceIconSourceChanged", "deviceBatteryLevelChanged"}));

        order.names.clear();
        const int reported = int(reports.size());
        bench.emulation()->emulateBatteryStatusChange(20, quint8(Charging::NotCharging));
        QVERIFY(QTest::qWaitFor([&] { return reports.size() > reported; }, 5000));
        QCOMPARE(order.names, QStringList());
        QCOMPARE(model.deviceBatteryLevel(), 80);
    }

    void batteryReportsChangeOnlyWhatDiffers()
    {
        CoreTest::FakeDevices devices;
        const FakeMouse mouse = fakeMouse(devices);
        mouse.battery->report(Charging::NotCharging, 40);
        DeviceModel model;
        model.setDevice(devices.plug(mouse.protocol));
        CoreTest::SignalOrder order(&model);

        emit mouse.battery->batteryLevelChanged(40);
        QCOMPARE(order.names, QStringList());
        mouse.battery->report(Charging::FullyCharged, 100);
        QCOMPARE(order.names, (QStringList{"deviceBatteryChargingStateChanged", "deviceBatteryLevelChanged"}));
        QCOMPARE(valuesOf(model), QStringLiteral("2 Falcon Arc 100 2 battery"));
    }

    void withoutBatteryOrNotOk_data()
    {
        QTest::addColumn<bool>("hasBattery");
        QTest::addColumn<Status>("status");
        QTest::newRow("no battery feature") << false << Status::Ok;
        QTest::newRow("battery, firmware too old") << true << Status::FwVersionTooOld;
        QTest::newRow("battery, replug required") << true << Status::ReplugRequired;
    }

    void withoutBatteryOrNotOk()
    {
        QFETCH(bool, hasBattery);
        QFETCH(Status, status);
        CoreTest::FakeDevices devices;
        const auto protocol = devices.make(CoreTest::manifest("Kestrel"), status);
        std::shared_ptr<Fakes::FakeBattery> battery;
        if (hasBattery)
            battery = devices.add<Fakes::FakeBattery>(protocol);
        DeviceModel model;
        model.setDevice(devices.plug(protocol));
        QCOMPARE(valuesOf(model), QStringLiteral("1 Kestrel 0 0 -"));
        if (battery) {
            CoreTest::SignalOrder order(&model);
            battery->report(Charging::Charging, 30);
            QCOMPARE(order.names, QStringList());
        }
    }

    void clearingRestoresTheStartValues()
    {
        CoreTest::FakeDevices devices;
        const FakeMouse mouse = fakeMouse(devices);
        mouse.battery->report(Charging::NotCharging, 40);
        DeviceModel model;
        model.setDevice(devices.plug(mouse.protocol));
        CoreTest::SignalOrder order(&model);
        model.setDevice(nullptr);
        QCOMPARE(order.names, (QStringList{"deviceIdChanged", "deviceTypeChanged", "deviceTypeNameChanged",
                                           "deviceNameChanged", "deviceIconSourceChanged", "deviceBatteryLevelChanged",
                                           "deviceSupportsBatteryChanged"}));
        QCOMPARE(valuesOf(model), QStringLiteral("0  0 0 -"));
        order.names.clear();
        mouse.battery->report(Charging::Charging, 41);
        QCOMPARE(order.names, QStringList());
    }

    void languageChangeAnnouncesTheTypeName()
    {
        DeviceModel model;
        CoreTest::SignalOrder order(&model);
        sendLanguageChange();
        QCOMPARE(order.names, QStringList());

        CoreTest::FakeDevices devices;
        model.setDevice(devices.plug(devices.make(CoreTest::manifest("Kestrel"))));
        order.names.clear();
        sendLanguageChange();
        QCOMPARE(order.names, QStringList{"deviceTypeNameChanged"});
    }

    // The model never keeps its device: once the controller is gone the
    // values stay, and clearing finds nothing held.
    void goneDeviceKeepsItsValues()
    {
        DeviceModel model;
        QUuid id;
        {
            CoreTest::FakeDevices devices;
            const auto protocol = devices.make(CoreTest::manifest("Merlin"));
            DeviceControllerPtr dev = devices.plug(protocol);
            id = dev->id();
            model.setDevice(dev);
            dev.reset();
            devices.unplug(protocol);
        }
        CoreTest::SignalOrder order(&model);
        model.setDevice(nullptr);
        QCOMPARE(order.names, QStringList());
        QCOMPARE(model.deviceId(), id);
        QCOMPARE(valuesOf(model), QStringLiteral("1 Merlin 0 0 -"));
    }
};

QTEST_GUILESS_MAIN(tst_DeviceModel)
#include "tst_devicemodel.moc"
