#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "ui/core/CoreTestSupport.h"
#include "ui/core/DeviceSubscreensModel.h"
#include "ui/qmlenums/EnumHelpers.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTest>

using namespace Ui;
using CoreTest::DeviceSettingMenuItem;
using Roles = DeviceSubscreensModel::Roles;

namespace {

const QList<DeviceSettingMenuItem> kestrelMenu{DeviceSettingMenuItem::Illumination, DeviceSettingMenuItem::KeyBindings,
                                               DeviceSettingMenuItem::MediaDock, DeviceSettingMenuItem::Settings,
                                               DeviceSettingMenuItem::ProductSettings};

} // namespace

class tst_DeviceSubscreensModel : public QObject
{
    Q_OBJECT

private slots:
    void rolesAreNumberedFromUserRole()
    {
        CoreTest::FakeDevices devices;
        const DeviceControllerPtr dev = devices.plug(devices.make(CoreTest::manifest("Kestrel")));
        DeviceSubscreensModel model(dev);
        const QHash<int, QByteArray> expected{
            {257, "subscreen"}, {258, "name"}, {259, "iconSource"}, {260, "isVisible"}};
        QCOMPARE(model.roleNames(), expected);
    }

    // The manifest's "Settings" item has no screen and is left out; a
    // detached dock hides its row from the start.
    void rowsInManifestOrderWithDetachedDock()
    {
        CoreTest::FakeDevices devices;
        const auto protocol = devices.make(CoreTest::manifest("Kestrel", CoreTest::DeviceType::Keyboard, kestrelMenu));
        devices.add<Fakes::FakeMediaDock>(protocol);
        const DeviceControllerPtr dev = devices.plug(protocol);

        DeviceSubscreensModel model(dev);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(CoreTest::column(model, Roles::SubscreenRole),
                 (QVariantList{int(DeviceSubscreen::Illumination), int(DeviceSubscreen::KeyBindings),
                               int(DeviceSubscreen::MediaDock), int(DeviceSubscreen::ProductSettings)}));
        QCOMPARE(CoreTest::column(model, Roles::IsVisibleRole), (QVariantList{true, true, false, true}));
        QCOMPARE(model.firstVisibleSubscreen(), DeviceSubscreen::Illumination);

        // Icons as text, names at each read.
        const QVariant icon = model.data(model.index(2), Roles::IconSourceRole);
        QCOMPARE(icon.typeId(), QMetaType::QString);
        QCOMPARE(icon.toString(), QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/device_settings/media-dock.svg"));
        QCOMPARE(model.data(model.index(1), Roles::NameRole).toString(), QStringLiteral("Key binding"));
    }

    void dockingShowsAndHidesTheDockRow()
    {
        CoreTest::FakeDevices devices;
        const auto protocol = devices.make(CoreTest::manifest("Kestrel", CoreTest::DeviceType::Keyboard, kestrelMenu));
        const auto dock = devices.add<Fakes::FakeMediaDock>(protocol);
        DeviceSubscreensModel model(devices.plug(protocol));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy visibility(&model, &DeviceSubscreensModel::isVisibleChanged);
        // The table change comes before the announcement.
        connect(&model, &DeviceSubscreensModel::isVisibleChanged, this, [&] { QCOMPARE(changes.size(), visibility.size()); });
        dock->attach(DeviceProtocol::MediaDockModule::Position::Right);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), 2);
        QCOMPARE(changes.at(0).at(1).value<QModelIndex>().row(), 2);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{Roles::IsVisibleRole});
        QCOMPARE(visibility.size(), 1);
        QCOMPARE(visibility.at(0).at(0).value<DeviceSubscreenEnum>(), DeviceSubscreen::MediaDock);
        QCOMPARE(visibility.at(0).at(1).toBool(), true);

        // The same report again changes nothing.
        emit dock->isConnectedChanged(true);
        QCOMPARE(changes.size(), 1);
        dock->attach(DeviceProtocol::MediaDockModule::Position::None);
        QCOMPARE(visibility.size(), 2);
        QCOMPARE(visibility.at(1).at(1).toBool(), false);
    }

    void withoutDockFeatureEveryRowStays()
    {
        CoreTest::FakeDevices devices;
        DeviceSubscreensModel model(
                devices.plug(devices.make(CoreTest::manifest("Kestrel", CoreTest::DeviceType::Keyboard, kestrelMenu))));
        QCOMPARE(CoreTest::column(model, Roles::IsVisibleRole), (QVariantList{true, true, true, true}));
    }

    // A dock the manifest does not list is warned about, nothing ends.
    void dockWithoutManifestRowWarns()
    {
        CoreTest::FakeDevices devices;
        const auto protocol = devices.make(CoreTest::manifest("Kestrel"));
        const auto dock = devices.add<Fakes::FakeMediaDock>(protocol);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has a media dock but its manifest lists no MediaDock"));
        DeviceSubscreensModel model(devices.plug(protocol));
        dock->attach(DeviceProtocol::MediaDockModule::Position::Left);
        QCOMPARE(CoreTest::column(model, Roles::IsVisibleRole), QVariantList{true});
    }

    void languageChangeReportsNamesOnly()
    {
        CoreTest::FakeDevices devices;
        DeviceSubscreensModel model(
                devices.plug(devices.make(CoreTest::manifest("Kestrel", CoreTest::DeviceType::Keyboard, kestrelMenu))));
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(changes.at(0).at(1).value<QModelIndex>().row(), 3);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{Roles::NameRole});
    }

    // The shipped keyboard without its modules, as the program runs it.
    void emulatedBareKeyboard()
    {
        ProfileTest::EmulatedDeviceProfiles bench(QStringLiteral("kestrel-bare"));
        QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
        DeviceSubscreensModel model(bench.device);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(CoreTest::column(model, Roles::SubscreenRole),
                 (QVariantList{int(DeviceSubscreen::Illumination), int(DeviceSubscreen::KeyBindings),
                               int(DeviceSubscreen::MediaDock), int(DeviceSubscreen::ProductSettings)}));
        QCOMPARE(CoreTest::column(model, Roles::IsVisibleRole), (QVariantList{true, true, false, true}));
        QCOMPARE(model.firstVisibleSubscreen(), DeviceSubscreen::Illumination);

        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy visibility(&model, &DeviceSubscreensModel::isVisibleChanged);
        bench.emulation()->emulateMediaDockStateChange(1, 2);
        QVERIFY(visibility.wait(5000));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{Roles::IsVisibleRole});
        QCOMPARE(visibility.size(), 1);
        QCOMPARE(visibility.at(0).at(1).toBool(), true);
        QCOMPARE(model.data(model.index(2), Roles::IsVisibleRole).toBool(), true);
    }
};

QTEST_GUILESS_MAIN(tst_DeviceSubscreensModel)
#include "tst_devicesubscreensmodel.moc"
