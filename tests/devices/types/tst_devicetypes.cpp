#include "devices/types/Battery.h"
#include "devices/types/Bindings.h"
#include "devices/types/DeviceInfo.h"
#include "devices/types/DeviceLayout.h"
#include "devices/types/Hub.h"
#include "devices/types/Keyboard.h"
#include "devices/types/Lightings.h"
#include "devices/types/Macros.h"
#include "devices/types/McuType.h"
#include "devices/types/MediaDockModule.h"
#include "devices/types/Mouse.h"
#include "devices/types/NumpadModule.h"

#include <QDataStream>

#include <QMetaEnum>
#include <QtTest>

namespace {

struct Reflected
{
    QMetaEnum metaEnum;
    QByteArray metaTypeName;
    qsizetype streamedSize = 0; // bytes one value takes in a data stream
};

template <typename E>
Reflected reflected()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << E{};
    return {QMetaEnum::fromType<E>(), QMetaType::fromType<E>().name(), bytes.size()};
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
    QTest::newRow("ChargingState")
        << reflected<Battery::ChargingState>() << QByteArray("DeviceProtocol::Battery::ChargingState") << true
        << Enumerators{{"NotCharging", 0}, {"Charging", 1}, {"FullyCharged", 2}, {"ChargingError", 3}};
    QTest::newRow("HubState")
        << reflected<Hub::HubState>() << QByteArray("DeviceProtocol::Hub::HubState") << true
        << Enumerators{{"Operational", 0}, {"Overflow", 1}};
    QTest::newRow("MediaDock Position")
        << reflected<MediaDockModule::Position>() << QByteArray("DeviceProtocol::MediaDockModule::Position")
        << true << Enumerators{{"None", 0}, {"Left", 1}, {"Right", 2}};
    QTest::newRow("ImageType")
        << reflected<MediaDockModule::ImageType>() << QByteArray("DeviceProtocol::MediaDockModule::ImageType")
        << true << Enumerators{{"Screensaver", 0}, {"Artwork", 1}};
    QTest::newRow("MediaDock ImageState")
        << reflected<MediaDockModule::ImageState>()
        << QByteArray("DeviceProtocol::MediaDockModule::ImageState") << true
        << Enumerators{{"Unknown", -1}, {"Uploading", 0}, {"Ready", 1}};
    QTest::newRow("ScreensaverMode")
        << reflected<MediaDockModule::ScreensaverMode>()
        << QByteArray("DeviceProtocol::MediaDockModule::ScreensaverMode") << true
        << Enumerators{{"Disabled", 0}, {"Clock", 1}, {"Image", 2}};
    QTest::newRow("ClockMode")
        << reflected<MediaDockModule::ClockMode>() << QByteArray("DeviceProtocol::MediaDockModule::ClockMode")
        << true << Enumerators{{"Clock12h", 0}, {"Clock24h", 1}};
    QTest::newRow("PlaybackState")
        << reflected<MediaDockModule::PlaybackState>()
        << QByteArray("DeviceProtocol::MediaDockModule::PlaybackState") << true
        << Enumerators{{"Stopped", 0}, {"Playing", 1}, {"Paused", 2}};
    QTest::newRow("Numpad Position")
        << reflected<NumpadModule::Position>() << QByteArray("DeviceProtocol::NumpadModule::Position") << true
        << Enumerators{{"None", 0}, {"Left", 1}, {"Right", 2}};
    QTest::newRow("Numpad ImageState")
        << reflected<NumpadModule::ImageState>() << QByteArray("DeviceProtocol::NumpadModule::ImageState")
        << true << Enumerators{{"Unknown", -1}, {"Uploading", 0}, {"Ready", 1}};
    QTest::newRow("GameModeFlag")
        << reflected<Keyboard::GameModeFlag>() << QByteArray("DeviceProtocol::Keyboard::GameModeFlag") << true
        << Enumerators{{"DisabledShiftTab", 1}, {"DisabledAltF4", 2}, {"DisabledWindowsKey", 4},
                       {"DisabledAltTab", 8}};
    QTest::newRow("GameModeState")
        << reflected<Keyboard::GameModeState>() << QByteArray("DeviceProtocol::Keyboard::GameModeState")
        << true << Enumerators{{"Off", 0}, {"On", 1}};
    QTest::newRow("OptionsFlag")
        << reflected<Mouse::OptionsFlag>() << QByteArray("DeviceProtocol::Mouse::OptionsFlag") << true
        << Enumerators{{"AngleSnapping", 1}, {"RippleControl", 2}, {"MotionSync", 4}, {"PowerSavingMode", 8}};
    QTest::newRow("LiftOffDistance")
        << reflected<Mouse::LiftOffDistance>() << QByteArray("DeviceProtocol::Mouse::LiftOffDistance") << true
        << Enumerators{{"LiftOffDistanceLow", 0}, {"LiftOffDistanceMedium", 1}, {"LiftOffDistanceHigh", 2}};
    QTest::newRow("DpiFlag")
        << reflected<Mouse::DpiFlag>() << QByteArray("DeviceProtocol::Mouse::DpiFlag") << true
        << Enumerators{{"DpiEnabled", 1}, {"DpiSelected", 2}};
    QTest::newRow("EventType")
        << reflected<Macros::EventType>() << QByteArray("DeviceProtocol::Macros::EventType") << true
        << Enumerators{{"KeyboardKeyPress", 0}, {"KeyboardKeyRelease", 1}, {"MouseButtonPress", 2},
                       {"MouseButtonRelease", 3}};
    QTest::newRow("PlaybackMode")
        << reflected<Macros::PlaybackMode>() << QByteArray("DeviceProtocol::Macros::PlaybackMode") << true
        << Enumerators{{"Once", 0}, {"Hold", 1}, {"Repeat", 2}};
    QTest::newRow("DelayMode")
        << reflected<Macros::DelayMode>() << QByteArray("DeviceProtocol::Macros::DelayMode") << true
        << Enumerators{{"None", 0}, {"Fixed", 1}, {"Variable", 2}};
    QTest::newRow("LightingMode")
        << reflected<Lightings::LightingMode>() << QByteArray("DeviceProtocol::Lightings::LightingMode") << true
        << Enumerators{{"Off", 0}, {"General", 1}, {"Custom", 2}, {"DynamicLighting", 3}};
    QTest::newRow("LightingDirection")
        << reflected<Lightings::LightingDirection>()
        << QByteArray("DeviceProtocol::Lightings::LightingDirection") << true
        << Enumerators{{"Unknown", 0}, {"Up", 1}, {"Down", 2}, {"Left", 3}, {"Right", 4},
                       {"Clockwise", 5}, {"Counterclockwise", 6}};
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
    bool found = true;
    type.metaEnum.keyToValue("NoSuchEnumerator", &found);
    QVERIFY(!found);
    // Game-mode flags travel as one byte, everything else as a 32-bit value.
    QCOMPARE(type.streamedSize, qualifiedName.endsWith("::GameModeFlag") ? 1 : 4);
}

QTEST_GUILESS_MAIN(TestDeviceTypes)
#include "tst_devicetypes.moc"
