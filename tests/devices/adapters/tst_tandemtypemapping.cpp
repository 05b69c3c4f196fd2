// The conversions between the program's bindings and states and the device's
// values, both ways.

#include "common/LogCapture.h"
#include "devices/abstraction/BindingTypes.h"
#include "devices/adapters/TandemBindingHelpers.h"
#include "devices/adapters/TandemStateHelpers.h"
#include "devices/tandem/TandemIdsMapper.h"

#include <QTest>

using namespace DeviceProtocol::Bindings;
using TandemBindingHelpers::fromTandemAction;
using TandemBindingHelpers::toTandemAction;

namespace {
constexpr int US = 0, DE = 1, FR = 3, Unreported = -1;
const QUuid macroUuid = QUuid::fromString(QStringLiteral("{6b1a0d6e-2a55-4c0e-9a41-7f1c3f1e0b11}"));
} // namespace

class TandemTypeMappingTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void oneWay_data();
    void oneWay();
    void unmatchedDeviceValues_data();
    void unmatchedDeviceValues();
    void textLimit_data();
    void textLimit();
    void macroIds();
    void states();
};

// Bindings whose action converts back to the same binding.
void TandemTypeMappingTest::roundTrip_data()
{
    QTest::addColumn<Binding>("binding");
    QTest::addColumn<int>("layout");
    QTest::addColumn<Tandem::Action>("action");

    QTest::newRow("disabled") << Binding {DisabledBinding {}} << US << Tandem::Action(Tandem::DisableAction {});
    QTest::newRow("LeftControl+RightShift+A")
        << Binding {StandardKeyBinding {DeviceKey::Id::Key_A, Modifiers(ModifiersFlag::LeftControl) | ModifiersFlag::RightShift}}
        << US << Tandem::Action(Tandem::StandardKeyAction {0x21, 0x04});
    QTest::newRow("Z on DE") << Binding {StandardKeyBinding {DeviceKey::Id::Key_Z, {}}} << DE
                             << Tandem::Action(Tandem::StandardKeyAction {0, 0x1C});
    QTest::newRow("Z on FR") << Binding {StandardKeyBinding {DeviceKey::Id::Key_Z, {}}} << FR
                             << Tandem::Action(Tandem::StandardKeyAction {0, 0x1A});
    QTest::newRow("Z unreported") << Binding {StandardKeyBinding {DeviceKey::Id::Key_Z, {}}} << Unreported
                                  << Tandem::Action(Tandem::StandardKeyAction {0, 0x1D});
    QTest::newRow("euro sign") << Binding {SpecialKeyBinding {QChar(0x20AC)}} << US
                               << Tandem::Action(Tandem::AltCodeAction {Tandem::AltCodeAction::Hexadecimal {0x20AC}});
    QTest::newRow("specific sound") << Binding {MediaBinding {MediaAction::SpecificSound, "out-7"}} << US
                                    << Tandem::Action(Tandem::MediaAction {TD_Bindings_MediaSubtype_SpecificSoundOutput, "out-7"});
    QTest::newRow("previous track") << Binding {MediaBinding {MediaAction::PrevTrack, {}}} << US
                                    << Tandem::Action(Tandem::MediaAction {TD_Bindings_MediaSubtype_PreviousTrack, {}});
    // The hold flag reads back as it was written.
    QTest::newRow("backward, held, double, 10 cps")
        << Binding {MouseButtonBinding {MouseButtonAction::Backward, true, true, 10}} << US
        << Tandem::Action(Tandem::MouseAction {Tandem::MouseAction::Button {0xC4, 10}});
    QTest::newRow("left button") << Binding {MouseButtonBinding {MouseButtonAction::LeftBtn, false, false, 0}} << US
                                 << Tandem::Action(Tandem::MouseAction {Tandem::MouseAction::Button {0x00, 0}});
    QTest::newRow("scroll right") << Binding {MouseScrollBinding {MouseScrollAction::ScrollRight}} << US
                                  << Tandem::Action(Tandem::MouseAction {Tandem::MouseAction::Scroll {TD_Bindings_MouseScrollDirection_Right}});
    QTest::newRow("open file") << Binding {OpenFileBinding {QStringLiteral("/home/u/a.txt")}} << US
                               << Tandem::Action(Tandem::OpenFileAction {QStringLiteral("/home/u/a.txt")});
    QTest::newRow("open folder") << Binding {OpenFolderBinding {QStringLiteral("/home/u")}} << US
                                 << Tandem::Action(Tandem::OpenFolderAction {QStringLiteral("/home/u")});
    QTest::newRow("open url") << Binding {OpenBrowserBinding {QStringLiteral("https://example.org")}} << US
                              << Tandem::Action(Tandem::OpenUrlAction {QStringLiteral("https://example.org")});
    QTest::newRow("game bar") << Binding {WindowsShortcutBinding {WindowsShortcutAction::XboxGameBar}} << US
                              << Tandem::Action(Tandem::WindowsShortcutAction {TD_Bindings_WindowsShortcutSubtype_XboxGameCenter});
    QTest::newRow("email") << Binding {WindowsShortcutBinding {WindowsShortcutAction::EmailReader}} << US
                           << Tandem::Action(Tandem::WindowsShortcutAction {TD_Bindings_WindowsShortcutSubtype_EmailReader});
    QTest::newRow("next profile") << Binding {ProfileBinding {ProfileAction::SelectNext, {}}} << US
                                  << Tandem::Action(Tandem::ProfileAction {TD_Bindings_ProfileSubtype_NextProfile, {}});
    QTest::newRow("specific profile") << Binding {ProfileBinding {ProfileAction::SelectSpecific, macroUuid}} << US
                                      << Tandem::Action(Tandem::ProfileAction {TD_Bindings_ProfileSubtype_SelectProfile, macroUuid});
    QTest::newRow("select matrix") << Binding {BacklightBinding {BacklightAction::SelectEffect, BacklightEffect::Matrix}} << US
                                   << Tandem::Action(Tandem::LightingAction {TD_Bindings_LightingSubtype_SelectEffect, TD_Bindings_LightingEffect_Matrix});
    QTest::newRow("brighter, static") << Binding {BacklightBinding {BacklightAction::IncreaseBrightness, BacklightEffect::Static}} << US
                                      << Tandem::Action(Tandem::LightingAction {TD_Bindings_LightingSubtype_IncreaseBrightness, TD_Bindings_LightingEffect_Static});
}

void TandemTypeMappingTest::roundTrip()
{
    QFETCH(Binding, binding);
    QFETCH(int, layout);
    QFETCH(Tandem::Action, action);
    TandemIdsMapper mapper;

    const auto written = toTandemAction(binding, mapper, layout);
    QVERIFY(written);
    QCOMPARE(written->variant(), action.variant());
    const auto read = fromTandemAction(action, mapper, layout);
    QVERIFY(read);
    QVERIFY2(*read == binding, qPrintable(bindingText(*read)));
}

// Conversions that are not each other's inverse.
void TandemTypeMappingTest::oneWay_data()
{
    QTest::addColumn<Binding>("binding");
    QTest::addColumn<bool>("hasAction");
    QTest::addColumn<Tandem::Action>("action");

    QTest::newRow("default: nothing to write") << Binding {DefaultBinding {}} << false << Tandem::Action();
    QTest::newRow("media None") << Binding {MediaBinding {}} << false << Tandem::Action();
    QTest::newRow("shortcut None") << Binding {WindowsShortcutBinding {}} << false << Tandem::Action();
    QTest::newRow("key without usage") << Binding {StandardKeyBinding {DeviceKey::Id::Key_Dial, {}}} << false << Tandem::Action();
    QTest::newRow("next effect, no effect: byte 0")
        << Binding {BacklightBinding {BacklightAction::NextEffect, BacklightEffect::None}} << true
        << Tandem::Action(Tandem::LightingAction {TD_Bindings_LightingSubtype_NextEffect, TD_Bindings_LightingEffect_Static});
}

void TandemTypeMappingTest::oneWay()
{
    QFETCH(Binding, binding);
    QFETCH(bool, hasAction);
    QFETCH(Tandem::Action, action);
    TandemIdsMapper mapper;
    LogCapture log("tandem_protocol.binding_helpers");

    const auto written = toTandemAction(binding, mapper, US);
    QCOMPARE(written.has_value(), hasAction);
    if (hasAction)
        QCOMPARE(written->variant(), action.variant());
}

void TandemTypeMappingTest::unmatchedDeviceValues_data()
{
    QTest::addColumn<Tandem::Action>("action");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("warning"); // empty: no line

    QTest::newRow("no action") << Tandem::Action() << US << QString();
    QTest::newRow("button 5") << Tandem::Action(Tandem::MouseAction {Tandem::MouseAction::Button {0x05, 0}}) << US
                              << "Cannot match MouseButtonAction for 5";
    QTest::newRow("cycle profile") << Tandem::Action(Tandem::ProfileAction {TD_Bindings_ProfileSubtype_CycleProfile, {}})
                                   << US << "Cannot match ProfileAction for 2";
    QTest::newRow("media 0") << Tandem::Action(Tandem::MediaAction {TD_Bindings_MediaSubtype(0), {}}) << US
                             << "Cannot match MediaAction for 0";
    QTest::newRow("shortcut 22") << Tandem::Action(Tandem::WindowsShortcutAction {TD_Bindings_WindowsShortcutSubtype(22)})
                                 << US << "Cannot match WindowsShortcutAction for 22";
    QTest::newRow("effect 9") << Tandem::Action(Tandem::LightingAction {TD_Bindings_LightingSubtype_SelectEffect, TD_Bindings_LightingEffect(9)})
                              << US << "Cannot match BacklightMode for 9";
    QTest::newRow("lighting subtype 0") << Tandem::Action(Tandem::LightingAction {TD_Bindings_LightingSubtype(0), TD_Bindings_LightingEffect(9)})
                                        << US << "Cannot match BacklightAction for 0";
    // The byte as received, before the layout swap.
    QTest::newRow("usage without key on FR") << Tandem::Action(Tandem::StandardKeyAction {0, 0xA5}) << FR
                                             << "Cannot match DeviceKey for 165";
    QTest::newRow("OEM alt code") << Tandem::Action(Tandem::AltCodeAction {Tandem::AltCodeAction::Oem {0x41}}) << US << QString();
    QTest::newRow("ANSI alt code") << Tandem::Action(Tandem::AltCodeAction {Tandem::AltCodeAction::Ansi {0x41}}) << US << QString();
}

void TandemTypeMappingTest::unmatchedDeviceValues()
{
    QFETCH(Tandem::Action, action);
    QFETCH(int, layout);
    QFETCH(QString, warning);
    TandemIdsMapper mapper;
    LogCapture log("tandem_protocol.binding_helpers");

    QVERIFY(!fromTandemAction(action, mapper, layout));
    const QStringList expected = warning.isEmpty() ? QStringList()
                                                   : QStringList {"tandem_protocol.binding_helpers: " + warning};
    QCOMPARE(log.warnings(), expected);
}

void TandemTypeMappingTest::textLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");

    QTest::newRow("255 bytes") << QString(255, u'a') << true;
    QTest::newRow("256 bytes") << QString(256, u'a') << false;
    QTest::newRow("128 two-byte characters") << QString(128, QChar(0x00E9)) << false;
    QTest::newRow("127 two-byte characters") << QString(127, QChar(0x00E9)) << true;
}

// A text too long for its length byte is refused, never cut: a cut path or
// address may name another target.
void TandemTypeMappingTest::textLimit()
{
    QFETCH(QString, text);
    QFETCH(bool, written);
    TandemIdsMapper mapper;
    LogCapture log("tandem_protocol.binding_helpers");

    for (const Binding &binding : {Binding {OpenFileBinding {text}}, Binding {OpenFolderBinding {text}},
                                   Binding {OpenBrowserBinding {text}}}) {
        const auto action = toTandemAction(binding, mapper, US);
        QCOMPARE(action.has_value(), written);
        if (written)
            QCOMPARE(fromTandemAction(*action, mapper, US).value(), binding);
    }
    QCOMPARE(log.warnings().size(), written ? 0 : 3);
}

void TandemTypeMappingTest::macroIds()
{
    TandemIdsMapper mapper;
    const QUuid other = QUuid::createUuid();
    {
        LogCapture log(QStringList {QStringLiteral("tandem_protocol.binding_helpers")}, true);
        QVERIFY(!toTandemAction(Binding {MacroBinding {macroUuid}}, mapper, US));
        QVERIFY(log.warnings().isEmpty());
        QCOMPARE(log.lines().size(), 1);
    }
    mapper.setMacroIdsMapping({{7, macroUuid}});
    QCOMPARE(toTandemAction(Binding {MacroBinding {macroUuid}}, mapper, US)->variant(),
             Tandem::Action(Tandem::MacrosAction {7}).variant());
    QCOMPARE(fromTandemAction(Tandem::MacrosAction {7}, mapper, US).value(), Binding {MacroBinding {macroUuid}});
    LogCapture log("tandem_protocol.binding_helpers");
    QVERIFY(!toTandemAction(Binding {MacroBinding {other}}, mapper, US));
    QVERIFY(!fromTandemAction(Tandem::MacrosAction {8}, mapper, US));
    QCOMPARE(log.warnings().size(), 3);
}

void TandemTypeMappingTest::states()
{
    using DeviceProtocol::Battery::ChargingState;
    using DeviceProtocol::Hub::HubState;
    for (const auto state : {ChargingState::NotCharging, ChargingState::Charging, ChargingState::FullyCharged,
                             ChargingState::ChargingError}) {
        QCOMPARE(int(TandemBatteryHelpers::toTandemChargingState(state)), int(state));
        QCOMPARE(TandemBatteryHelpers::fromTandemChargingState(TandemBatteryHelpers::toTandemChargingState(state)), state);
    }
    for (const auto state : {HubState::Operational, HubState::Overflow}) {
        QCOMPARE(int(TandemHubHelpers::toTandemHubState(state)), int(state));
        QCOMPARE(TandemHubHelpers::fromTandemHubState(TandemHubHelpers::toTandemHubState(state)), state);
    }
    LogCapture log("tandem_protocol.battery_helpers");
    QVERIFY(!TandemBatteryHelpers::fromTandemChargingState(TD_Battery_ChargingState(4)));
    QCOMPARE(log.warnings(), QStringList {"tandem_protocol.battery_helpers: Cannot match ChargingState for 4"});
    QVERIFY(!TandemHubHelpers::fromTandemHubState(TD_Hub_HubState(2)));
    QVERIFY(!TandemHubHelpers::fromTandemHubState(TD_Hub_HubState(255)));
}

QTEST_GUILESS_MAIN(TandemTypeMappingTest)
#include "tst_tandemtypemapping.moc"
