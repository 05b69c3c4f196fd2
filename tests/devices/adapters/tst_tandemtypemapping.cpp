// The conversions between the program's bindings and states and the device's
// values, both ways.

#include "common/LogCapture.h"
#include "devices/abstraction/BindingTypes.h"
#include "devices/adapters/TandemBindingHelpers.h"
#include "devices/adapters/TandemFeatureWorkarounds.h"
#include "devices/adapters/TandemMacrosHelpers.h"
#include "devices/adapters/TandemStateHelpers.h"
#include "devices/tandem/TandemIdsMapper.h"

#include <QTest>

using namespace DeviceProtocol::Bindings;
using TandemBindingHelpers::fromTandemAction;
using TandemBindingHelpers::toTandemAction;

namespace {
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
    void macroEventsRoundTrip_data();
    void macroEventsRoundTrip();
    void deviceMouseMasks();
    void macroConfigs_data();
    void macroConfigs();
    void unwritableMacros_data();
    void unwritableMacros();
    void macroNameCutAtCharacter();
    void workarounds_data();
    void workarounds();
};

// Bindings whose action converts back to the same binding.
void TandemTypeMappingTest::roundTrip_data()
{
    QTest::addColumn<Binding>("binding");
    QTest::addColumn<Tandem::Action>("action");

    QTest::newRow("disabled") << Binding {DisabledBinding {}} << Tandem::Action(Tandem::DisableAction {});
    QTest::newRow("LeftControl+RightShift+A")
        << Binding {StandardKeyBinding {DeviceKey::Id::Key_A, Modifiers(ModifiersFlag::LeftControl) | ModifiersFlag::RightShift}}
        << Tandem::Action(Tandem::StandardKeyAction {0x21, 0x04});
    // A key is its place, whatever the legends: the German caps' Z is the US
    // Y and sends Y's usage, as its own key does and a macro of it.
    QTest::newRow("Y") << Binding {StandardKeyBinding {DeviceKey::Id::Key_Y, {}}}
                       << Tandem::Action(Tandem::StandardKeyAction {0, 0x1C});
    QTest::newRow("Z") << Binding {StandardKeyBinding {DeviceKey::Id::Key_Z, {}}}
                       << Tandem::Action(Tandem::StandardKeyAction {0, 0x1D});
    QTest::newRow("Q") << Binding {StandardKeyBinding {DeviceKey::Id::Key_Q, {}}}
                       << Tandem::Action(Tandem::StandardKeyAction {0, 0x14});
    QTest::newRow("euro sign") << Binding {SpecialKeyBinding {QChar(0x20AC)}}
                               << Tandem::Action(Tandem::AltCodeAction {Tandem::AltCodeAction::Hexadecimal {0x20AC}});
    QTest::newRow("specific sound") << Binding {MediaBinding {MediaAction::SpecificSound, "out-7"}}
                                    << Tandem::Action(Tandem::MediaAction {TD_Bindings_MediaSubtype_SpecificSoundOutput, "out-7"});
    QTest::newRow("previous track") << Binding {MediaBinding {MediaAction::PrevTrack, {}}}
                                    << Tandem::Action(Tandem::MediaAction {TD_Bindings_MediaSubtype_PreviousTrack, {}});
    // The hold flag reads back as it was written.
    QTest::newRow("backward, held, double, 10 cps")
        << Binding {MouseButtonBinding {MouseButtonAction::Backward, true, true, 10}}
        << Tandem::Action(Tandem::MouseAction {Tandem::MouseAction::Button {0xC4, 10}});
    QTest::newRow("left button") << Binding {MouseButtonBinding {MouseButtonAction::LeftBtn, false, false, 0}}
                                 << Tandem::Action(Tandem::MouseAction {Tandem::MouseAction::Button {0x00, 0}});
    QTest::newRow("scroll right") << Binding {MouseScrollBinding {MouseScrollAction::ScrollRight}}
                                  << Tandem::Action(Tandem::MouseAction {Tandem::MouseAction::Scroll {TD_Bindings_MouseScrollDirection_Right}});
    QTest::newRow("open file") << Binding {OpenFileBinding {QStringLiteral("/home/u/a.txt")}}
                               << Tandem::Action(Tandem::OpenFileAction {QStringLiteral("/home/u/a.txt")});
    QTest::newRow("open folder") << Binding {OpenFolderBinding {QStringLiteral("/home/u")}}
                                 << Tandem::Action(Tandem::OpenFolderAction {QStringLiteral("/home/u")});
    QTest::newRow("open url") << Binding {OpenBrowserBinding {QStringLiteral("https://example.org")}}
                              << Tandem::Action(Tandem::OpenUrlAction {QStringLiteral("https://example.org")});
    QTest::newRow("game bar") << Binding {WindowsShortcutBinding {WindowsShortcutAction::XboxGameBar}}
                              << Tandem::Action(Tandem::WindowsShortcutAction {TD_Bindings_WindowsShortcutSubtype_XboxGameCenter});
    QTest::newRow("email") << Binding {WindowsShortcutBinding {WindowsShortcutAction::EmailReader}}
                           << Tandem::Action(Tandem::WindowsShortcutAction {TD_Bindings_WindowsShortcutSubtype_EmailReader});
    QTest::newRow("next profile") << Binding {ProfileBinding {ProfileAction::SelectNext, {}}}
                                  << Tandem::Action(Tandem::ProfileAction {TD_Bindings_ProfileSubtype_NextProfile, {}});
    QTest::newRow("specific profile") << Binding {ProfileBinding {ProfileAction::SelectSpecific, macroUuid}}
                                      << Tandem::Action(Tandem::ProfileAction {TD_Bindings_ProfileSubtype_SelectProfile, macroUuid});
    QTest::newRow("select matrix") << Binding {BacklightBinding {BacklightAction::SelectEffect, BacklightEffect::Matrix}}
                                   << Tandem::Action(Tandem::LightingAction {TD_Bindings_LightingSubtype_SelectEffect, TD_Bindings_LightingEffect_Matrix});
    QTest::newRow("brighter, static") << Binding {BacklightBinding {BacklightAction::IncreaseBrightness, BacklightEffect::Static}}
                                      << Tandem::Action(Tandem::LightingAction {TD_Bindings_LightingSubtype_IncreaseBrightness, TD_Bindings_LightingEffect_Static});
}

void TandemTypeMappingTest::roundTrip()
{
    QFETCH(Binding, binding);
    QFETCH(Tandem::Action, action);
    TandemIdsMapper mapper;

    const auto written = toTandemAction(binding, mapper);
    QVERIFY(written);
    QCOMPARE(written->variant(), action.variant());
    const auto read = fromTandemAction(action, mapper);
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

    const auto written = toTandemAction(binding, mapper);
    QCOMPARE(written.has_value(), hasAction);
    if (hasAction)
        QCOMPARE(written->variant(), action.variant());
}

void TandemTypeMappingTest::unmatchedDeviceValues_data()
{
    QTest::addColumn<Tandem::Action>("action");
    QTest::addColumn<QString>("warning"); // empty: no line

    QTest::newRow("no action") << Tandem::Action() << QString();
    QTest::newRow("button 5") << Tandem::Action(Tandem::MouseAction {Tandem::MouseAction::Button {0x05, 0}})
                              << "Cannot match MouseButtonAction for 5";
    QTest::newRow("cycle profile") << Tandem::Action(Tandem::ProfileAction {TD_Bindings_ProfileSubtype_CycleProfile, {}})
                                   << "Cannot match ProfileAction for 2";
    QTest::newRow("media 0") << Tandem::Action(Tandem::MediaAction {TD_Bindings_MediaSubtype(0), {}})
                             << "Cannot match MediaAction for 0";
    QTest::newRow("shortcut 22") << Tandem::Action(Tandem::WindowsShortcutAction {TD_Bindings_WindowsShortcutSubtype(22)})
                                 << "Cannot match WindowsShortcutAction for 22";
    QTest::newRow("effect 9") << Tandem::Action(Tandem::LightingAction {TD_Bindings_LightingSubtype_SelectEffect, TD_Bindings_LightingEffect(9)})
                              << "Cannot match BacklightMode for 9";
    QTest::newRow("lighting subtype 0") << Tandem::Action(Tandem::LightingAction {TD_Bindings_LightingSubtype(0), TD_Bindings_LightingEffect(9)})
                                        << "Cannot match BacklightAction for 0";
    QTest::newRow("usage without key") << Tandem::Action(Tandem::StandardKeyAction {0, 0xA5})
                                       << "Cannot match DeviceKey for 165";
    QTest::newRow("OEM alt code") << Tandem::Action(Tandem::AltCodeAction {Tandem::AltCodeAction::Oem {0x41}})
                                  << QString();
    QTest::newRow("ANSI alt code") << Tandem::Action(Tandem::AltCodeAction {Tandem::AltCodeAction::Ansi {0x41}})
                                   << QString();
}

void TandemTypeMappingTest::unmatchedDeviceValues()
{
    QFETCH(Tandem::Action, action);
    QFETCH(QString, warning);
    TandemIdsMapper mapper;
    LogCapture log("tandem_protocol.binding_helpers");

    QVERIFY(!fromTandemAction(action, mapper));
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
        const auto action = toTandemAction(binding, mapper);
        QCOMPARE(action.has_value(), written);
        if (written)
            QCOMPARE(fromTandemAction(*action, mapper).value(), binding);
    }
    QCOMPARE(log.warnings().size(), written ? 0 : 3);
}

void TandemTypeMappingTest::macroIds()
{
    TandemIdsMapper mapper;
    const QUuid other = QUuid::createUuid();
    {
        LogCapture log(QStringList {QStringLiteral("tandem_protocol.binding_helpers")}, true);
        QVERIFY(!toTandemAction(Binding {MacroBinding {macroUuid}}, mapper));
        QVERIFY(log.warnings().isEmpty());
        QCOMPARE(log.lines().size(), 1);
    }
    mapper.setMacroIdsMapping({{7, macroUuid}});
    QCOMPARE(toTandemAction(Binding {MacroBinding {macroUuid}}, mapper)->variant(),
             Tandem::Action(Tandem::MacrosAction {7}).variant());
    QCOMPARE(fromTandemAction(Tandem::MacrosAction {7}, mapper).value(), Binding {MacroBinding {macroUuid}});
    LogCapture log("tandem_protocol.binding_helpers");
    QVERIFY(!toTandemAction(Binding {MacroBinding {other}}, mapper));
    QVERIFY(!fromTandemAction(Tandem::MacrosAction {8}, mapper));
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

namespace {
namespace M = DeviceProtocol::Macros;
using Events = QList<M::Event>;
using DeviceEvents = QList<Tandem::MacroEvent>;
M::Event press(DeviceKey::Id key, uint64_t delay)
{
    return (key >= DeviceKey::Id::Key_MouseLeftButton && key <= DeviceKey::Id::Key_MouseBackward)
               ? M::Event {M::MouseButtonPressEvent {key}, delay}
               : M::Event {M::KeyboardKeyPressEvent {key}, delay};
}
M::Event release(DeviceKey::Id key, uint64_t delay)
{
    return (key >= DeviceKey::Id::Key_MouseLeftButton && key <= DeviceKey::Id::Key_MouseBackward)
               ? M::Event {M::MouseButtonReleaseEvent {key}, delay}
               : M::Event {M::KeyboardKeyReleaseEvent {key}, delay};
}
Tandem::MacroEvent mask(quint8 buttons, uint32_t delay)
{
    return Tandem::MacroEvent {Tandem::MacroEvent::ButtonsStateChange {buttons}, delay};
}
M::Macro macro(const QString &name, const Events &events = {})
{
    return M::Macro {QUuid::createUuid(), name, M::MacroConfig {M::PlaybackMode::Once}, events};
}
constexpr auto Left = DeviceKey::Id::Key_MouseLeftButton, Right = DeviceKey::Id::Key_MouseRightButton,
               Middle = DeviceKey::Id::Key_MouseMiddleButton;
} // namespace

void TandemTypeMappingTest::macroEventsRoundTrip_data()
{
    QTest::addColumn<Events>("events");
    QTest::addColumn<DeviceEvents>("device");

    QTest::newRow("key A") << Events {press(DeviceKey::Id::Key_A, 25), release(DeviceKey::Id::Key_A, 0)}
                           << DeviceEvents {{Tandem::MacroEvent::StandardKeyPress {4}, 25}, {Tandem::MacroEvent::StandardKeyRelease {4}, 0}};
    QTest::newRow("buttons as masks") << Events {press(Left, 10), press(Right, 20), release(Left, 30), release(Right, 40)}
                                      << DeviceEvents {mask(0x01, 10), mask(0x03, 20), mask(0x02, 30), mask(0x00, 40)};
    QTest::newRow("longest delay") << Events {press(DeviceKey::Id::Key_A, Tandem::MaxMacroDelay)}
                                   << DeviceEvents {{Tandem::MacroEvent::StandardKeyPress {4}, Tandem::MaxMacroDelay}};
    QTest::newRow("key pressed twice") << Events {press(DeviceKey::Id::Key_A, 1), press(DeviceKey::Id::Key_A, 2)}
                                       << DeviceEvents {{Tandem::MacroEvent::StandardKeyPress {4}, 1}, {Tandem::MacroEvent::StandardKeyPress {4}, 2}};
}

void TandemTypeMappingTest::macroEventsRoundTrip()
{
    QFETCH(Events, events);
    QFETCH(DeviceEvents, device);
    // Out with the one conversion to the device form, back with this one.
    QList<Tandem::MacroEvent> written;
    QSet<DeviceKey::Id> held;
    for (const M::Event &event : events)
        QVERIFY(toProtocolMacroEvent(event, held, written));
    QCOMPARE(written.size(), device.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        QCOMPARE(written[i].event.variant(), device[i].event.variant());
        QCOMPARE(written[i].delay, device[i].delay);
    }
    QCOMPARE(TandemMacrosHelpers::fromTandemEvents(device).value(), events);
}

void TandemTypeMappingTest::deviceMouseMasks()
{
    LogCapture log("tandem_protocol.macros_helpers");
    const DeviceEvents device {mask(0x01, 10), {Tandem::MacroEvent::VerticalScroll {}, 5}, mask(0x06, 30),
                               mask(0x26, 35), mask(0x00, 40)};
    const Events expected {press(Left, 10), release(Left, 30), press(Right, 30), press(Middle, 30),
                           release(Right, 40), release(Middle, 40)};
    QCOMPARE(TandemMacrosHelpers::fromTandemEvents(device).value(), expected);
    const QStringList warnings = log.warnings();
    QCOMPARE(warnings.size(), 3);
    QVERIFY(warnings[0].contains(QLatin1String("Unhandled event: ")));
    QVERIFY(warnings[1].endsWith(QLatin1String("Invalid mouse button: 32")));
    QVERIFY(warnings[2].endsWith(QLatin1String("Invalid mouse button: 32")));
}

void TandemTypeMappingTest::macroConfigs_data()
{
    QTest::addColumn<int>("playback");
    QTest::addColumn<int>("delayMode");
    QTest::addColumn<int>("expected"); // -1: none
    QTest::addColumn<QString>("warning");

    QTest::newRow("repeat, variable") << 2 << 2 << int(M::PlaybackMode::Repeat) << QString();
    QTest::newRow("hold, fixed") << 1 << 1 << -1 << "Unsupported delay mode 1";
    QTest::newRow("playback 7") << 7 << 2 << -1 << "Cannot match PlaybackMode for 7";
}

void TandemTypeMappingTest::macroConfigs()
{
    QFETCH(int, playback);
    QFETCH(int, delayMode);
    QFETCH(int, expected);
    QFETCH(QString, warning);
    LogCapture log("tandem_protocol.macros_helpers");
    const auto config = TandemMacrosHelpers::fromTandemConfig(
        Tandem::MacroConfig {TD_Macros_PlaybackMode(playback), TD_Macros_DelayMode(delayMode), 500});
    QCOMPARE(config ? int(config->playbackMode) : -1, expected);
    QCOMPARE(log.warnings(), warning.isEmpty() ? QStringList() : QStringList {"tandem_protocol.macros_helpers: " + warning});
    if (config)
        QCOMPARE(int(toProtocolPlaybackMode(config->playbackMode)), playback);
}

// Profile data the device cannot hold is refused before any conversion.
void TandemTypeMappingTest::unwritableMacros_data()
{
    QTest::addColumn<QList<M::Macro>>("macros");
    QTest::addColumn<bool>("writable");

    QList<M::Macro> many;
    for (int i = 0; i < 256; ++i)
        many.append(macro(QString::number(i)));
    QTest::newRow("256 macros") << many << false;
    many.removeLast();
    QTest::newRow("255 macros") << many << true;
    QTest::newRow("delay beyond range") << QList<M::Macro> {macro("d", {press(DeviceKey::Id::Key_A, Tandem::MaxMacroDelay + 1)})} << false;
    QTest::newRow("release before press") << QList<M::Macro> {macro("r", {release(Left, 0), press(Left, 0)})} << false;
    QTest::newRow("pressed twice") << QList<M::Macro> {macro("p", {press(Left, 0), press(Left, 0), release(Left, 0), release(Left, 0)})} << false;
    QTest::newRow("button without bit") << QList<M::Macro> {macro("b", {press(DeviceKey::Id::Key_MouseDPI, 0)})} << false;
    QTest::newRow("key without usage") << QList<M::Macro> {macro("k", {press(DeviceKey::Id::Key_Dial, 0)})} << false;
    QTest::newRow("paired buttons") << QList<M::Macro> {macro("ok", {press(Left, 0), press(Right, 0), release(Left, 0), release(Right, 0)})} << true;
}

void TandemTypeMappingTest::unwritableMacros()
{
    QFETCH(QList<M::Macro>, macros);
    QFETCH(bool, writable);
    QCOMPARE(!TandemMacrosHelpers::writeProblem(macros).has_value(), writable);
}

void TandemTypeMappingTest::macroNameCutAtCharacter()
{
    using TandemMacrosHelpers::truncateUtf8;
    // 127 two-byte characters and a four-byte one: 258 bytes.
    const QString name = QString(127, QChar(0x00E9)) + QString::fromUcs4(U"\U0001F600");
    QCOMPARE(truncateUtf8(name, 255), QString(127, QChar(0x00E9)));
    QCOMPARE(truncateUtf8(QString(300, u'n'), 255), QString(255, u'n'));
    QCOMPARE(truncateUtf8(QStringLiteral("short"), 255), QStringLiteral("short"));
}

void TandemTypeMappingTest::workarounds_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("harbor");
    QTest::addColumn<bool>("merlin");
    QTest::newRow("Kestrel") << "Kestrel" << true << false;
    QTest::newRow("lower case") << "kestrel" << false << false;
    QTest::newRow("trailing space") << "Kestrel " << false << false;
    QTest::newRow("Merlin") << "Merlin" << false << true;
    QTest::newRow("empty") << "" << false << false;
}

void TandemTypeMappingTest::workarounds()
{
    using namespace TandemWorkarounds;
    using HidKey::KeypadPageId;
    using Layout = DeviceProtocol::DeviceLayout::PhysicalLayout;
    QFETCH(QString, model);
    QFETCH(bool, harbor);
    QFETCH(bool, merlin);
    QVERIFY(!isBindingsFeatureDisabled(model));
    QVERIFY(!isMacrosFeatureDisabled(model));
    QCOMPARE(Harbor::isHarbor(model), harbor);
    QCOMPARE(supportsVisualLayoutSwitching(model), harbor);
    QCOMPARE(supportsCustomLightingLayers(model), harbor);
    QCOMPARE(useGeneralLayerFallback(model), merlin);
    QCOMPARE(alwaysSetLightingMode(model), merlin);
    const auto brightness = getBrightnessMapper(model);
    for (const auto &[in, out] : {std::pair {255, 100}, {254, 99}, {128, 50}, {1, 0}, {0, 0}})
        QCOMPARE(brightness(in), merlin ? out : in);
    // Every percent written reads back as itself.
    const auto toDevice = getBrightnessToDeviceMapper(model);
    QCOMPARE(toDevice(100), merlin ? 255 : 100);
    for (int percent = 0; percent <= 100; ++percent)
        QCOMPARE(brightness(toDevice(percent)), percent);

    const auto iso = Harbor::getHidKeyMapper(Layout::ISO);
    QCOMPARE(int(iso(KeypadPageId::Hid_Backslash)), int(KeypadPageId::Hid_NonUsTilde));
    QCOMPARE(int(iso(KeypadPageId::Hid_NonUsTilde)), int(KeypadPageId::Hid_NonUsTilde));
    for (const Layout layout : {Layout::ANSI, Layout::JIS, Layout::Unspecified})
        QCOMPARE(int(Harbor::getHidKeyMapper(layout)(KeypadPageId::Hid_Backslash)), int(KeypadPageId::Hid_Backslash));
}

QTEST_GUILESS_MAIN(TandemTypeMappingTest)
#include "tst_tandemtypemapping.moc"
