#include "devices/types/Bindings.h"
#include "devices/types/DeviceInfo.h"
#include "devices/types/DeviceLayout.h"
#include "devices/types/Lightings.h"
#include "devices/types/Macros.h"
#include "devices/types/McuType.h"

#include <QMetaEnum>
#include <QtTest>

namespace {

struct Reflected
{
    QMetaEnum metaEnum;
    QByteArray metaTypeName;
};

template <typename E>
Reflected reflected()
{
    return {QMetaEnum::fromType<E>(), QMetaType::fromType<E>().name()};
}

using Enumerators = QList<std::pair<QByteArray, int>>;

} // namespace

Q_DECLARE_METATYPE(Reflected)

class TestDeviceTypes : public QObject
{
    Q_OBJECT

private slots:
    void enumerations_data();
    void enumerations();
};

// Manifests and profiles store these names; values must not move either.
void TestDeviceTypes::enumerations_data()
{
    QTest::addColumn<Reflected>("type");
    QTest::addColumn<QByteArray>("qualifiedName");
    QTest::addColumn<bool>("scoped");
    QTest::addColumn<Enumerators>("enumerators");

    using namespace DeviceProtocol;
    QTest::newRow("DeviceType")
        << reflected<DeviceInfo::DeviceType>() << QByteArray("DeviceProtocol::DeviceInfo::DeviceType") << true
        << Enumerators{{"Keyboard", 0}, {"Mouse", 1}, {"AirCooler", 2}, {"Case", 3},
                       {"Fan", 4}, {"PSU", 5}, {"Pump", 6}, {"Dongle", 7}};
    QTest::newRow("DeviceSettingMenuItem")
        << reflected<DeviceInfo::DeviceSettingMenuItem>()
        << QByteArray("DeviceProtocol::DeviceInfo::DeviceSettingMenuItem") << true
        << Enumerators{{"Illumination", 0}, {"KeyBindings", 1}, {"MediaDock", 2},
                       {"Settings", 3}, {"ProductSettings", 4}, {"DPI", 5}};
    QTest::newRow("PhysicalLayout")
        << reflected<DeviceLayout::PhysicalLayout>()
        << QByteArray("DeviceProtocol::DeviceLayout::PhysicalLayout") << true
        << Enumerators{{"Unspecified", -1}, {"ANSI", 0}, {"ISO", 1}, {"JIS", 2}};
    QTest::newRow("VisualLayout")
        << reflected<DeviceLayout::VisualLayout>() << QByteArray("DeviceProtocol::DeviceLayout::VisualLayout")
        << true
        << Enumerators{{"Unspecified", -1}, {"US", 0}, {"DE", 1}, {"UK", 2}, {"FR", 3}, {"NO", 4}};
    QTest::newRow("ModuleLanguage")
        << reflected<DeviceLayout::ModuleLanguage>()
        << QByteArray("DeviceProtocol::DeviceLayout::ModuleLanguage") << true
        << Enumerators{{"Default", 0}, {"De", 1}, {"Fr", 2}};
    QTest::newRow("ModuleId")
        << reflected<DeviceLayout::ModuleId>() << QByteArray("DeviceProtocol::DeviceLayout::ModuleId") << true
        << Enumerators{{"Numpad", 0}, {"Media", 1}, {"MediaWheelUtility", 2}};
    QTest::newRow("ModulePosition")
        << reflected<DeviceLayout::ModulePosition>()
        << QByteArray("DeviceProtocol::DeviceLayout::ModulePosition") << true
        << Enumerators{{"Left", 0}, {"Right", 1}};
    QTest::newRow("GeometryPurpose")
        << reflected<DeviceLayout::GeometryPurpose>()
        << QByteArray("DeviceProtocol::DeviceLayout::GeometryPurpose") << false
        << Enumerators{{"Default", 0}, {"CustomLightings", 1}, {"KeyBinding", 2}, {"MediaDock", 3}};
    QTest::newRow("GeometryItemType")
        << reflected<DeviceLayout::GeometryItemType>()
        << QByteArray("DeviceProtocol::DeviceLayout::GeometryItemType") << true
        << Enumerators{{"Rect", 0}, {"Circle", 1}, {"Ellipse", 2}, {"Line", 3},
                       {"Polygon", 4}, {"Polyline", 5}, {"Path", 6}};
    QTest::newRow("ViewType")
        << reflected<DeviceLayout::ViewType>() << QByteArray("DeviceProtocol::DeviceLayout::ViewType") << true
        << Enumerators{{"Default", 0}, {"Bottom", 1}};
    QTest::newRow("BindingLayer")
        << reflected<Bindings::BindingLayer>() << QByteArray("DeviceProtocol::Bindings::BindingLayer") << true
        << Enumerators{{"Common", 0}, {"Fn1", 1}};
    QTest::newRow("RecordedDevice")
        << reflected<Macros::RecordedDevice>() << QByteArray("DeviceProtocol::Macros::RecordedDevice") << true
        << Enumerators{{"Keyboard", 0}, {"Mouse", 1}};
    QTest::newRow("LightingEffect")
        << reflected<Lightings::LightingEffect>()
        << QByteArray("DeviceProtocol::Lightings::LightingEffect") << true
        << Enumerators{{"Unassigned", 0}, {"Static", 1}, {"ColorWave", 2}, {"Tornado", 3},
                       {"Breathing", 4}, {"Reactive", 5}, {"Matrix", 6}};
    QTest::newRow("McuType")
        << reflected<FwUpdateUtils::McuTypeNs::McuType>() << QByteArray("FwUpdateUtils::McuTypeNs::McuType")
        << true << Enumerators{{"Main", 0}, {"MediaModule", 1}, {"NumpadModule", 2}};
}

void TestDeviceTypes::enumerations()
{
    QFETCH(Reflected, type);
    QFETCH(QByteArray, qualifiedName);
    QFETCH(bool, scoped);
    QFETCH(Enumerators, enumerators);

    QCOMPARE(type.metaTypeName, qualifiedName);
    const QByteArray scope = qualifiedName.left(qualifiedName.lastIndexOf("::"));
    QCOMPARE(QByteArray(type.metaEnum.scope()), scope);
    QCOMPARE(QByteArray(type.metaEnum.enumName()), qualifiedName.mid(scope.size() + 2));
    QCOMPARE(type.metaEnum.isScoped(), scoped);
    QCOMPARE(type.metaEnum.keyCount(), int(enumerators.size()));
    for (int i = 0; i < enumerators.size(); ++i) {
        const auto &[name, value] = enumerators.at(i);
        QCOMPARE(QByteArray(type.metaEnum.key(i)), name);
        QCOMPARE(type.metaEnum.value(i), value);
        QCOMPARE(QByteArray(type.metaEnum.valueToKey(value)), name);
    }
}

QTEST_GUILESS_MAIN(TestDeviceTypes)
#include "tst_devicetypes.moc"
