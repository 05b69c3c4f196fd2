#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/core/CoreTestSupport.h"
#include "ui/core/DeviceSubscreensModel.h"
#include "ui/core/DevicesListModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTest>

using namespace Ui;
using CoreTest::Status;
using Charging = DeviceProtocol::Battery::ChargingState;
using Roles = DevicesListModel::Roles;
using Toasts = ToastNotifications::ToastNotificationsManager;
using DevType = CoreTest::DeviceType;

namespace {

QStringList namesOf(const DevicesListModel &model)
{
    QStringList names;
    for (const QVariant &name : CoreTest::column(model, Roles::DeviceNameRole))
        names.append(name.toString());
    return names;
}

// The model over the emulated devices, with the program's toast manager.
struct EmulatedBench
{
    explicit EmulatedBench(const QStringList &setups)
        : devices(setups)
        , model(&devices.list(), toasts)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }
    ~EmulatedBench() { devices.unplug(); }

    // Rows that have settled: every listed device initialised.
    bool settlesAt(int rows)
    {
        return QTest::qWaitFor([&] {
            return model.count() == rows && devices.list().devices(DevicesList::NotInitialized).isEmpty()
                && !devices.list().devices(DevicesList::Initialized).isEmpty();
        }, 15000);
    }

    std::shared_ptr<Toasts> toasts = std::make_shared<Toasts>();
    ProfileTest::EmulatedDeviceProfiles devices;
    DevicesListModel model;
    QAbstractItemModelTester tester;
};

class DummyProtocol : public Fakes::FakeProtocol
{
public:
    using FakeProtocol::FakeProtocol;
    bool isDummy() const override { return true; }
};

struct FakeBench
{
    FakeBench()
        : model(&devices.list(), toasts)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }

    std::shared_ptr<Toasts> toasts = std::make_shared<Toasts>();
    CoreTest::FakeDevices devices;
    DevicesListModel model;
    QAbstractItemModelTester tester;
};

} // namespace

class tst_DevicesListModel : public QObject
{
    Q_OBJECT

private slots:
    void rolesAreNumberedInTableOrder()
    {
        FakeBench bench;
        const QHash<int, QByteArray> roles{
            {257, "deviceId"},
            {258, "deviceType"},
            {259, "deviceTypeName"},
            {260, "deviceName"},
            {261, "deviceStatus"},
            {262, "deviceSupportsBattery"},
            {263, "deviceBatteryLevel"},
            {264, "deviceBatteryChargingState"},
            {265, "homeScreenImageSource"},
            {266, "deviceSelectorImageSource"},
            {267, "supportLink"},
            {268, "subscreensModel"},
            {269, "isDummyDevice"},
            {270, "isReadyToStartDFU"},
        };
        QCOMPARE(bench.model.roleNames(), roles);
    }

    // Names are given once: a newcomer takes the first free one, the plain
    // name again once its holder has gone.
    void sameModelNames()
    {
        EmulatedBench bench({});
        QSignalSpy counts(&bench.model, &DevicesListModel::countChanged);
        auto &first = bench.devices.plugLater({QStringLiteral("kestrel")});
        QVERIFY(bench.settlesAt(1));
        bench.devices.plugLater({QStringLiteral("kestrel")});
        QVERIFY(bench.settlesAt(2));
        bench.devices.plugLater({QStringLiteral("kestrel")});
        QVERIFY(bench.settlesAt(3));
        QCOMPARE(namesOf(bench.model), (QStringList{"Kestrel", "Kestrel (2)", "Kestrel (3)"}));
        const QVariantList ids = CoreTest::column(bench.model, Roles::DeviceIdRole);
        QCOMPARE(bench.model.deviceName(ids.at(1).toUuid()), QStringLiteral("Kestrel (2)"));
        QCOMPARE(bench.model.deviceName(QUuid::createUuid()), QString());
        QCOMPARE(counts.size(), 3);
        QCOMPARE(counts.last().at(0).toInt(), 3);

        bench.devices.unplugLater(first);
        QCOMPARE(namesOf(bench.model), (QStringList{"Kestrel (2)", "Kestrel (3)"}));
        bench.devices.plugLater({QStringLiteral("kestrel")});
        QVERIFY(bench.settlesAt(3));
        QCOMPARE(namesOf(bench.model), (QStringList{"Kestrel (2)", "Kestrel (3)", "Kestrel"}));
    }

    // A keyboard's pictures show the modules it reports, not all its model
    // can have, and follow them as they come and go.
    void picturesFollowTheModules()
    {
        EmulatedBench bench({QStringLiteral("kestrel-bare")});
        QVERIFY(bench.devices.plugIn(QStringLiteral("Kestrel")));
        QVERIFY(bench.settlesAt(1));
        const auto pictures = [&] {
            const QModelIndex row = bench.model.index(0);
            return bench.model.data(row, Roles::HomeScreenImageSourceRole).toUrl().fileName() + QLatin1Char(' ')
                   + bench.model.data(row, Roles::DeviceSelectorImageSourceRole).toUrl().fileName();
        };
        QCOMPARE(pictures(), QStringLiteral("home_bare.svg selector_bare.svg"));
        QSignalSpy changes(&bench.model, &QAbstractItemModel::dataChanged);
        bench.devices.emulation()->emulateMediaDockStateChange(1, 2);
        QTRY_COMPARE(pictures(), QStringLiteral("home_media.svg selector_media.svg"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(),
                 (QList<int>{Roles::HomeScreenImageSourceRole, Roles::DeviceSelectorImageSourceRole}));
        bench.devices.emulation()->emulateNumpadStateChange(1, 2);
        QTRY_COMPARE(pictures(), QStringLiteral("home.svg selector.svg"));
        bench.devices.emulation()->emulateMediaDockStateChange(0, 0);
        QTRY_COMPARE(pictures(), QStringLiteral("home_numpad.svg selector_numpad.svg"));
    }

    void whichDevicesGetRows_data()
    {
        QTest::addColumn<QStringList>("setups");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QVariantList>("types");
        QTest::newRow("hub: its nodes, not the hub")
            << QStringList{"eyrie-hub"} << QStringList{"Kestrel", "Merlin", "Falcon Even"}
            << QVariantList{int(DeviceType::Keyboard), int(DeviceType::Keyboard), int(DeviceType::Mouse)};
        QTest::newRow("mouse through its dongle: the mouse") << QStringList{"falcon-arc-dongle"}
                                                             << QStringList{"Falcon Arc"}
                                                             << QVariantList{int(DeviceType::Mouse)};
        QTest::newRow("mouse by cable and dongle: one row")
            << QStringList{"falcon-arc", "falcon-arc-dongle"} << QStringList{"Falcon Arc"}
            << QVariantList{int(DeviceType::Mouse)};
    }

    void whichDevicesGetRows()
    {
        QFETCH(QStringList, setups);
        QFETCH(QStringList, names);
        QFETCH(QVariantList, types);
        EmulatedBench bench(setups);
        bench.devices.emulated.start();
        QVERIFY(bench.settlesAt(int(names.size())));
        QVERIFY(QTest::qWaitFor([&] {
            return CoreTest::column(bench.model, Roles::DeviceStatusRole)
                == QVariantList(names.size(), int(DeviceStatus::Ok));
        }, 15000));
        QHash<QString, int> expectedTypes;
        for (int i = 0; i < names.size(); ++i)
            expectedTypes.insert(names.at(i), types.at(i).toInt());
        QStringList listed = namesOf(bench.model);
        listed.sort();
        names.sort();
        QCOMPARE(listed, names);
        for (int row = 0; row < bench.model.rowCount(); ++row) {
            const QModelIndex index = bench.model.index(row);
            QCOMPARE(bench.model.data(index, Roles::DeviceTypeRole).toInt(),
                     expectedTypes.value(bench.model.data(index, Roles::DeviceNameRole).toString()));
            QVERIFY(bench.model.data(index, Roles::SubscreensModelRole).value<DeviceSubscreensModel *>());
            QCOMPARE(bench.model.data(index, Roles::SupportLinkRole).toString(),
                     QStringLiteral("https://www.norvane.com/contact"));
        }
    }

    // The mouse by cable: 10 % raises the toast, 11 % takes it back, 5 %
    // fully charged raises none; unplugging takes it back.
    void lowBatteryToast()
    {
        EmulatedBench bench({QStringLiteral("falcon-arc")});
        QVERIFY(bench.devices.plugIn(QStringLiteral("Falcon Arc")));
        QVERIFY(bench.settlesAt(1));
        const QModelIndex row = bench.model.index(0);
        QVERIFY(bench.model.data(row, Roles::DeviceSupportsBatteryRole).toBool());
        const auto report = [&](int level, Charging state) {
            bench.devices.emulation()->emulateBatteryStatusChange(quint8(level), quint8(state));
            return QTest::qWaitFor([&] {
                return bench.model.data(row, Roles::DeviceBatteryLevelRole).toInt() == level
                    && bench.model.data(row, Roles::DeviceBatteryChargingStateRole).toInt() == int(state);
            }, 5000);
        };

        QVERIFY(report(10, Charging::NotCharging));
        QCOMPARE(bench.toasts->toastsCount(), 1);
        const ToastNotifications::Toast toast = bench.toasts->toast(0);
        QCOMPARE(toast.type, ToastNotifications::ToastType::Warning);
        QCOMPARE(toast.expiration, ToastNotifications::ExpirationPolicy::Long);
        QVERIFY(toast.closable);
        QCOMPARE(toast.message, QStringLiteral("Falcon Arc battery running low. Please plug the cable to recharge."));

        QVERIFY(report(11, Charging::NotCharging));
        QCOMPARE(bench.toasts->toastsCount(), 0);
        QVERIFY(report(5, Charging::FullyCharged));
        QCOMPARE(bench.toasts->toastsCount(), 0);
        QVERIFY(report(4, Charging::ChargingError));
        QCOMPARE(bench.toasts->toastsCount(), 0);

        QVERIFY(report(9, Charging::NotCharging));
        QCOMPARE(bench.toasts->toastsCount(), 1);
        bench.devices.unplug();
        QCOMPARE(bench.model.count(), 0);
        QCOMPARE(bench.toasts->toastsCount(), 0);
    }

    // A report that changes nothing still replaces the toast.
    void repeatedLowReportReplacesTheToast()
    {
        FakeBench bench;
        const auto protocol = bench.devices.make(CoreTest::manifest("Falcon Arc", DevType::Mouse));
        const auto battery = bench.devices.add<Fakes::FakeBattery>(protocol);
        battery->report(Charging::NotCharging, 8);
        bench.devices.plug(protocol);
        QCOMPARE(bench.toasts->toastsCount(), 1);
        const ToastNotifications::ToastId first = bench.toasts->toastId(0);
        QSignalSpy changes(&bench.model, &QAbstractItemModel::dataChanged);
        emit battery->batteryLevelChanged(8);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(bench.toasts->toastsCount(), 1);
        QVERIFY(bench.toasts->toastId(0) != first);
    }

    void batteryChangesInOneNotice()
    {
        FakeBench bench;
        const auto protocol = bench.devices.make(CoreTest::manifest("Falcon Arc", DevType::Mouse));
        const auto battery = bench.devices.add<Fakes::FakeBattery>(protocol);
        battery->report(Charging::NotCharging, 50);
        QSignalSpy changes(&bench.model, &QAbstractItemModel::dataChanged);
        bench.devices.plug(protocol);
        // Initialised Ok: subscreens, then the battery's values, then its support.
        QCOMPARE(changes.size(), 3);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{Roles::SubscreensModelRole});
        QCOMPARE(changes.at(1).at(2).value<QList<int>>(),
                 (QList<int>{Roles::DeviceBatteryChargingStateRole, Roles::DeviceBatteryLevelRole}));
        QCOMPARE(changes.at(2).at(2).value<QList<int>>(), QList<int>{Roles::DeviceSupportsBatteryRole});
        changes.clear();
        battery->report(Charging::Charging, 51);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{Roles::DeviceBatteryChargingStateRole});
        QCOMPARE(changes.at(1).at(2).value<QList<int>>(), QList<int>{Roles::DeviceBatteryLevelRole});
    }

    // Announced while its status was unknown, a dongle is a dongle and gets
    // no row; found to need new firmware, it gets one then.
    void dongleRows()
    {
        FakeBench bench;
        const auto manifest = CoreTest::manifest("Falcon Dongle", DevType::Dongle);
        const auto working = bench.devices.make(manifest);
        bench.devices.plug(working);
        QCOMPARE(bench.model.count(), 0);
        bench.devices.unplug(working);

        const auto outdated = bench.devices.make(manifest, Status::Uninitialized);
        bench.devices.source.add(outdated);
        QCOMPARE(bench.model.count(), 0);
        outdated->setStatus(Status::FwVersionTooOld);
        bench.devices.source.initialize(outdated);
        QCOMPARE(namesOf(bench.model), QStringList{"Falcon Dongle"});
        QCOMPARE(bench.model.data(bench.model.index(0), Roles::DeviceStatusRole).toInt(),
                 int(DeviceStatus::FwVersionTooOld));
        QCOMPARE(bench.model.data(bench.model.index(0), Roles::DeviceTypeRole).toInt(), int(DeviceType::Dongle));
        QVERIFY(!bench.model.data(bench.model.index(0), Roles::SubscreensModelRole).value<QObject *>());
        bench.devices.unplug(outdated);
        QCOMPARE(bench.model.count(), 0);

        // In its bootloader from the start.
        const auto bootloader = bench.devices.make(manifest, Status::Bootloader);
        bench.devices.plug(bootloader);
        QCOMPARE(bench.model.count(), 1);
    }

    // A dongle that has a row and then works again still loses it cleanly.
    void rowlessRemovalDoesNothing()
    {
        FakeBench bench;
        const auto dongle = bench.devices.make(CoreTest::manifest("Falcon Dongle", DevType::Dongle), Status::Uninitialized);
        bench.devices.source.add(dongle);
        dongle->setStatus(Status::ReplugRequired);
        QSignalSpy counts(&bench.model, &DevicesListModel::countChanged);
        bench.devices.unplug(dongle);
        QCOMPARE(counts.size(), 0);
    }

    void dummyAndNotOkDevices()
    {
        FakeBench bench;
        const auto dummy = std::make_shared<DummyProtocol>(CoreTest::manifest("Falcon Arc", DevType::Mouse));
        dummy->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(dummy));
        dummy->addFeature(std::make_shared<Fakes::FakeBattery>(dummy));
        dummy->setStatus(Status::Ok);
        bench.devices.plug(dummy);
        const auto reset = bench.devices.make(CoreTest::manifest("Kestrel"), Status::Uninitialized);
        bench.devices.source.add(reset);
        reset->setStatus(Status::ResetToDefaultRequired);
        bench.devices.source.initialize(reset);

        QCOMPARE(CoreTest::column(bench.model, Roles::IsDummyDeviceRole), (QVariantList{true, false}));
        QCOMPARE(CoreTest::column(bench.model, Roles::DeviceSupportsBatteryRole), (QVariantList{false, false}));
        QCOMPARE(CoreTest::column(bench.model, Roles::DeviceStatusRole),
                 (QVariantList{int(DeviceStatus::Ok), int(DeviceStatus::ResetToDefaultRequired)}));
        for (int row = 0; row < 2; ++row)
            QVERIFY(!bench.model.data(bench.model.index(row), Roles::SubscreensModelRole).value<QObject *>());
    }

    void readinessForFirmwareUpdateFollows()
    {
        FakeBench bench;
        const auto protocol = bench.devices.make(CoreTest::manifest("Kestrel"));
        const auto fwUpdate = bench.devices.add<Fakes::FakeFwUpdate>(protocol);
        fwUpdate->report({}, true);
        bench.devices.plug(protocol);
        const QModelIndex row = bench.model.index(0);
        QVERIFY(bench.model.data(row, Roles::IsReadyToStartDFURole).toBool());
        QSignalSpy changes(&bench.model, &QAbstractItemModel::dataChanged);
        fwUpdate->report({}, false);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{Roles::IsReadyToStartDFURole});
        QVERIFY(!bench.model.data(row, Roles::IsReadyToStartDFURole).toBool());
    }

    void factoryReset()
    {
        FakeBench bench;
        const auto protocol = bench.devices.make(CoreTest::manifest("Kestrel"), Status::ResetToDefaultRequired);
        const auto reset = bench.devices.add<Fakes::FakeFactoryReset>(protocol);
        const DeviceControllerPtr dev = bench.devices.plug(protocol);
        const DeviceControllerPtr plain = bench.devices.plug(bench.devices.make(CoreTest::manifest("Merlin")));

        bench.model.factoryReset(dev->id());
        QCOMPARE(reset->resets, 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Trying to factory reset a non-existent device: .*"));
        bench.model.factoryReset(QUuid::createUuid());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Factory reset feature is not available. .*"));
        bench.model.factoryReset(plain->id());
        QCOMPARE(reset->resets, 1);
        QCOMPARE(bench.model.device(dev->id()), dev);
        QCOMPARE(bench.model.device(QUuid()), nullptr);
    }

    void languageChangeNamesTheTypesAgain()
    {
        FakeBench bench;
        QSignalSpy changes(&bench.model, &QAbstractItemModel::dataChanged);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(changes.size(), 0);
        bench.devices.plug(bench.devices.make(CoreTest::manifest("Kestrel")));
        bench.devices.plug(bench.devices.make(CoreTest::manifest("Merlin")));
        changes.clear();
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(changes.at(0).at(1).value<QModelIndex>().row(), 1);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{Roles::DeviceTypeNameRole});
    }
};

QTEST_GUILESS_MAIN(tst_DevicesListModel)
#include "tst_deviceslistmodel.moc"
