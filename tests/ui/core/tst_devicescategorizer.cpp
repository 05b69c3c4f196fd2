#include "ui/core/CoreTestSupport.h"
#include "ui/core/DevicesCategorizer.h"
#include "ui/core/DeviceTypesModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTest>

using namespace Ui;

namespace {

constexpr int TypeRole = Qt::UserRole + 7;
constexpr int NameRole = Qt::UserRole + 8;

// A devices model with the role "deviceType" holding plain ints, as the
// devices list model gives them.
class Devices : public QStandardItemModel
{
public:
    Devices() { setItemRoleNames({{TypeRole, "deviceType"}, {NameRole, "deviceName"}}); }
    void add(DeviceTypeEnum type, const QString &name)
    {
        auto *item = new QStandardItem;
        item->setData(int(type), TypeRole);
        item->setData(name, NameRole);
        appendRow(item);
    }
};

// The menu: "<type>[+]" per visible type, "+" with more than one device.
QStringList menuOf(const DevicesCategorizer &categorizer)
{
    QStringList menu;
    const QAbstractItemModel &model = *categorizer.filteredMenuDeviceItemModel();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        menu.append(model.data(index, DeviceTypesModel::DeviceTypeNameRole).toString()
                    + (model.data(index, DeviceTypesModel::HasMultipleDevicesRole).toBool() ? "+" : ""));
    }
    return menu;
}

QStringList namesOf(const QAbstractItemModel &model)
{
    QStringList names;
    for (const QVariant &name : CoreTest::column(model, NameRole))
        names.append(name.toString());
    return names;
}

} // namespace

class tst_DevicesCategorizer : public QObject
{
    Q_OBJECT

private slots:
    void typesModelRolesAndOrder()
    {
        DeviceTypesModel types;
        QAbstractItemModelTester tester(&types, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QHash<int, QByteArray> roles{{257, "deviceType"},
                                           {258, "deviceTypeName"},
                                           {259, "iconSource"},
                                           {260, "isVisible"},
                                           {261, "hasMultipleDevices"}};
        QCOMPARE(types.roleNames(), roles);
        QCOMPARE(CoreTest::column(types, DeviceTypesModel::DeviceTypeRole),
                 (QVariantList{1, 2, 5, 6, 7, 4, 3, 8}));
        QCOMPARE(types.data(types.index(5), DeviceTypesModel::IconSourceRole).toString(),
                 QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/devices/psu.svg"));
        QCOMPARE(types.data(types.index(3), DeviceTypesModel::DeviceTypeNameRole).toString(),
                 QStringLiteral("Air cooler"));
    }

    void nothingBeforeAModel()
    {
        DevicesCategorizer categorizer;
        QCOMPARE(categorizer.filteredMenuDeviceItemModel()->rowCount(), 0);
        QCOMPARE(categorizer.categorizedModel()->rowCount(), 0);
        QCOMPARE(categorizer.model(), nullptr);
    }

    void menuFollowsTheDevices_data()
    {
        QTest::addColumn<QList<DeviceTypeEnum>>("types");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("two keyboards and a mouse")
            << QList<DeviceTypeEnum>{DeviceType::Keyboard, DeviceType::Mouse, DeviceType::Keyboard}
            << QStringList{"Keyboard+", "Mouse"};
        QTest::newRow("pump before keyboard in the source")
            << QList<DeviceTypeEnum>{DeviceType::Pump, DeviceType::Keyboard} << QStringList{"Keyboard", "Pump"};
        QTest::newRow("case and power supply") << QList<DeviceTypeEnum>{DeviceType::Case, DeviceType::Psu}
                                               << QStringList{"PSU", "Case"};
        QTest::newRow("a dongle") << QList<DeviceTypeEnum>{DeviceType::Dongle} << QStringList{"Dongle"};
        QTest::newRow("none") << QList<DeviceTypeEnum>{} << QStringList{};
    }

    // The type role name set first, as the application menu does.
    void menuFollowsTheDevices()
    {
        QFETCH(QList<DeviceTypeEnum>, types);
        QFETCH(QStringList, menu);
        Devices devices;
        for (const DeviceTypeEnum type : types)
            devices.add(type, QStringLiteral("device"));
        DevicesCategorizer categorizer;
        categorizer.setTypeRoleName(QStringLiteral("deviceType"));
        QSignalSpy modelSet(&categorizer, &DevicesCategorizer::modelChanged);
        QSignalSpy categorizedSet(&categorizer, &DevicesCategorizer::categorizedModelChanged);
        categorizer.setModel(&devices);
        QCOMPARE(modelSet.size(), 1);
        QCOMPARE(categorizedSet.size(), 1);
        QAbstractItemModelTester menuTester(categorizer.filteredMenuDeviceItemModel(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(menuOf(categorizer), menu);

        categorizer.setModel(&devices);
        QCOMPARE(modelSet.size(), 1);
    }

    void removingAndAddingRefreshes()
    {
        Devices devices;
        devices.add(DeviceType::Keyboard, "K1");
        devices.add(DeviceType::Keyboard, "K2");
        devices.add(DeviceType::Mouse, "M1");
        DevicesCategorizer categorizer;
        categorizer.setTypeRoleName(QStringLiteral("deviceType"));
        categorizer.setModel(&devices);
        devices.removeRow(0);
        QCOMPARE(menuOf(categorizer), (QStringList{"Keyboard", "Mouse"}));
        devices.removeRow(0);
        QCOMPARE(menuOf(categorizer), QStringList{"Mouse"});
        devices.add(DeviceType::Fan, "F1");
        QCOMPARE(menuOf(categorizer), (QStringList{"Mouse", "Fan"}));
        devices.clear();
        QCOMPARE(menuOf(categorizer), QStringList());
    }

    void categorizedHoldsTheSelectedType()
    {
        Devices devices;
        devices.add(DeviceType::Mouse, "M1");
        devices.add(DeviceType::Keyboard, "K1");
        devices.add(DeviceType::Mouse, "M2");
        DevicesCategorizer categorizer;
        categorizer.setTypeRoleName(QStringLiteral("deviceType"));
        categorizer.setModel(&devices);
        QAbstractItemModelTester tester(categorizer.categorizedModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy typeSet(&categorizer, &DevicesCategorizer::deviceTypeChanged);

        // None first: nothing changes, nothing shows.
        categorizer.setDeviceType(DeviceType::None);
        QCOMPARE(typeSet.size(), 0);
        QCOMPARE(categorizer.categorizedModel()->rowCount(), 0);

        categorizer.setDeviceType(DeviceType::Mouse);
        QCOMPARE(namesOf(*categorizer.categorizedModel()), (QStringList{"M1", "M2"}));
        categorizer.setDeviceType(DeviceType::Keyboard);
        QCOMPARE(namesOf(*categorizer.categorizedModel()), QStringList{"K1"});
        categorizer.setDeviceType(DeviceType::Keyboard);
        QCOMPARE(typeSet.size(), 2);
        devices.add(DeviceType::Keyboard, "K2");
        QCOMPARE(namesOf(*categorizer.categorizedModel()), (QStringList{"K1", "K2"}));
        categorizer.setDeviceType(DeviceType::None);
        QCOMPARE(categorizer.categorizedModel()->rowCount(), 0);
    }

    // Set the other way round: the model first, the role name after it.
    void roleNameAfterTheModel()
    {
        Devices devices;
        devices.add(DeviceType::Mouse, "M1");
        DevicesCategorizer categorizer;
        categorizer.setModel(&devices);
        categorizer.setDeviceType(DeviceType::Mouse);
        QCOMPARE(menuOf(categorizer), QStringList());
        QSignalSpy nameSet(&categorizer, &DevicesCategorizer::typeRoleNameChanged);
        categorizer.setTypeRoleName(QStringLiteral("deviceType"));
        QCOMPARE(nameSet.size(), 1);
        QCOMPARE(namesOf(*categorizer.categorizedModel()), QStringList{"M1"});
        // The menu follows at the next change of the source.
        devices.add(DeviceType::Keyboard, "K1");
        QCOMPARE(menuOf(categorizer), (QStringList{"Keyboard", "Mouse"}));
    }

    void anotherModelDropsTheOld()
    {
        Devices first;
        first.add(DeviceType::Mouse, "M1");
        Devices second;
        second.add(DeviceType::Pump, "P1");
        DevicesCategorizer categorizer;
        categorizer.setTypeRoleName(QStringLiteral("deviceType"));
        categorizer.setModel(&first);
        categorizer.setModel(&second);
        QCOMPARE(menuOf(categorizer), QStringList{"Pump"});
        first.add(DeviceType::Keyboard, "K1");
        QCOMPARE(menuOf(categorizer), QStringList{"Pump"});
        categorizer.setModel(nullptr);
        QCOMPARE(menuOf(categorizer), QStringList());
    }

    void languageChangeReportsTheNames()
    {
        DeviceTypesModel types;
        QSignalSpy changes(&types, &QAbstractItemModel::dataChanged);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(1).value<QModelIndex>().row(), 7);
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{DeviceTypesModel::DeviceTypeNameRole});
    }
};

QTEST_GUILESS_MAIN(tst_DevicesCategorizer)
#include "tst_devicescategorizer.moc"
