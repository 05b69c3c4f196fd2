// Equality and text of the device value types, and their registration with
// the type system (names, and values carried by queued signals across threads).

#include "common/Fakes.h"

#include "devices/abstraction/IFwUpdate.h"
#include "devices/abstraction/ProtocolCollection.h"

#include <QThread>
#include <QtTest>

#include <functional>

using namespace DeviceProtocol;
using DeviceKey::Id;

namespace {

template <typename T>
QString printed(const T &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

Lightings::LightingLayer layer(Lightings::LayerColor color, QString name = {})
{
    Lightings::LightingLayer result;
    result.id = QUuid(QStringLiteral("{00000000-0000-4000-8000-000000000001}"));
    result.effect = Lightings::LightingEffect::Static;
    result.color = std::move(color);
    result.direction = Lightings::LightingDirection::Up;
    result.speed = 50;
    result.brightness = 80;
    result.name = std::move(name);
    return result;
}

Bindings::Binding binding(auto alternative)
{
    return Bindings::Binding{alternative};
}

Macros::Event macroEvent(auto alternative, uint64_t delay)
{
    return Macros::Event{alternative, delay};
}

const QUuid someId(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));
const QUuid otherId(QStringLiteral("{99999999-2222-4333-8444-555555555555}"));

} // namespace

using Equality = std::function<bool()>;
Q_DECLARE_METATYPE(Equality)

// Carries every registered record and container through queued connections.
class Carrier : public QObject
{
    Q_OBJECT
signals:
    void binding(DeviceProtocol::Bindings::Binding value);
    void bindings(QHash<DeviceKey::Id, DeviceProtocol::Bindings::Binding> value);
    void events(QList<DeviceProtocol::Macros::Event> value);
    void mouseConfig(DeviceProtocol::Mouse::MouseConfig value);
    void dpiConfig(QList<DeviceProtocol::Mouse::DpiLevel> value);
    void dockConfig(DeviceProtocol::MediaDockModule::Config value);
    void frame(QHash<DeviceKey::Id, QColor> value);
    void keys(QList<DeviceKey::Id> value);
    void moduleImages(QHash<DeviceProtocol::DeviceLayout::ModuleLanguage, QString> value);
    void protocol(DeviceProtocol::IProtocolPtr value);
    void error(DeviceProtocol::FwUpdateError value);
    void status(DeviceProtocol::IProtocol::Status value);
    void layer(DeviceProtocol::Lightings::LightingLayer value);
    void gameMode(DeviceProtocol::Keyboard::GameModeFlag value);
};

class TestValueTypes : public QObject
{
    Q_OBJECT

private slots:
    void equality_data();
    void equality();
    void lightingTexts_data();
    void lightingTexts();
    void bindingTexts_data();
    void bindingTexts();
    void bindingsHashText();
    void bindingFunctions();
    void macroTexts();
    void eventQueries_data();
    void eventQueries();
    void fwUpdateErrors();
    void productFwVersionsText();
    void defaults();

    void metaTypeNames_data();
    void metaTypeNames();
    void queuedAcrossThreads();
};

void TestValueTypes::equality_data()
{
    QTest::addColumn<Equality>("equal");
    QTest::addColumn<bool>("expected");
    using namespace Bindings;
    using L = Lightings::LightingLayer;
    const auto row = [](const char *name, Equality equal, bool expected) {
        QTest::newRow(name) << equal << expected;
    };

    row("layers: same", [] { return layer(QColor(Qt::red)) == layer(QColor(Qt::red)); }, true);
    row("layers: only the name differs", [] { return layer(QColor(Qt::red), "a") == layer(QColor(Qt::red), "b"); },
        false);
    row("layers: other assignments", [] {
        L a = layer(QColor(Qt::red));
        L b = a;
        b.assignments = {Id::Key_A};
        return a == b;
    }, false);
    row("colours: single against dual", [] {
        return Lightings::LayerColor(QColor(Qt::red)) == Lightings::LayerColor(Lightings::Dual{Qt::red, Qt::red});
    }, false);
    row("colours: dual in other order", [] {
        return Lightings::LayerColor(Lightings::Dual{Qt::red, Qt::blue})
               == Lightings::LayerColor(Lightings::Dual{Qt::blue, Qt::red});
    }, false);
    row("gradients: same stops", [] {
        return Lightings::LayerColor(Lightings::Gradient{{Qt::red, 0}, {Qt::blue, 1}})
               == Lightings::LayerColor(Lightings::Gradient{{Qt::red, 0}, {Qt::blue, 1}});
    }, true);
    row("gradients: one position differs slightly", [] {
        return Lightings::LayerColor(Lightings::Gradient{{Qt::red, 0}, {Qt::blue, 1}})
               == Lightings::LayerColor(Lightings::Gradient{{Qt::red, 0}, {Qt::blue, 0.999999}});
    }, false);
    row("gradients: another stop count", [] {
        return Lightings::LayerColor(Lightings::Gradient{{Qt::red, 0}})
               == Lightings::LayerColor(Lightings::Gradient{{Qt::red, 0}, {Qt::red, 0}});
    }, false);

    row("bindings: default", [] { return binding(DefaultBinding{}) == binding(DefaultBinding{}); }, true);
    row("bindings: default against disabled", [] { return binding(DefaultBinding{}) == binding(DisabledBinding{}); },
        false);
    row("bindings: standard key, other modifiers", [] {
        return binding(StandardKeyBinding{Id::Key_A, ModifiersFlag::LeftShift})
               == binding(StandardKeyBinding{Id::Key_A, ModifiersFlag::RightShift});
    }, false);
    row("bindings: mute ignores the audio device", [] {
        return binding(MediaBinding{MediaAction::Mute, "speakers"}) == binding(MediaBinding{MediaAction::Mute, {}});
    }, true);
    row("bindings: specific sound compares the audio device", [] {
        return binding(MediaBinding{MediaAction::SpecificSound, "a"})
               == binding(MediaBinding{MediaAction::SpecificSound, "b"});
    }, false);
    row("bindings: mouse button flags", [] {
        return binding(MouseButtonBinding{MouseButtonAction::LeftBtn, true, false, 0})
               == binding(MouseButtonBinding{MouseButtonAction::LeftBtn, false, false, 0});
    }, false);
    row("bindings: same url", [] {
        return binding(OpenFileBinding{"C:/a.txt"}) == binding(OpenFileBinding{"C:/a.txt"});
    }, true);
    row("bindings: same url, other alternative", [] {
        return binding(OpenFileBinding{"C:/a"}) == binding(OpenFolderBinding{"C:/a"});
    }, false);
    row("bindings: next profile ignores the id", [] {
        return binding(ProfileBinding{ProfileAction::SelectNext, someId})
               == binding(ProfileBinding{ProfileAction::SelectNext, otherId});
    }, true);
    row("bindings: specific profile compares the id", [] {
        return binding(ProfileBinding{ProfileAction::SelectSpecific, someId})
               == binding(ProfileBinding{ProfileAction::SelectSpecific, otherId});
    }, false);
    row("bindings: next effect ignores the effect", [] {
        return binding(BacklightBinding{BacklightAction::NextEffect, BacklightEffect::Matrix})
               == binding(BacklightBinding{BacklightAction::NextEffect, BacklightEffect::Static});
    }, true);
    row("bindings: selected effect compares the effect", [] {
        return binding(BacklightBinding{BacklightAction::SelectEffect, BacklightEffect::Matrix})
               == binding(BacklightBinding{BacklightAction::SelectEffect, BacklightEffect::Static});
    }, false);
    row("bindings: macro ids", [] { return binding(MacroBinding{someId}) == binding(MacroBinding{otherId}); }, false);
    row("bindings hashes: meaningless fields ignored", [] {
        const BindingsHash a{{BindingLayer::Common, {{Id::Key_A, binding(MediaBinding{MediaAction::Mute, "x"})}}}};
        const BindingsHash b{{BindingLayer::Common, {{Id::Key_A, binding(MediaBinding{MediaAction::Mute, {}})}}}};
        return a == b;
    }, true);

    using namespace Macros;
    row("events: same key, keyboard against mouse press", [] {
        return macroEvent(KeyboardKeyPressEvent{Id::Key_MouseLeftButton}, 0) == macroEvent(MouseButtonPressEvent{Id::Key_MouseLeftButton}, 0);
    }, false);
    row("macros: one delay differs", [] {
        const Macro a{someId, "m", {PlaybackMode::Once}, {macroEvent(KeyboardKeyPressEvent{Id::Key_A}, 20)}};
        Macro b = a;
        b.events[0].delay = 21;
        return a == b;
    }, false);
    row("macros: same", [] {
        const Macro a{someId, "m", {PlaybackMode::Repeat}, {macroEvent(KeyboardKeyReleaseEvent{Id::Key_A}, 20)}};
        return a == Macro(a);
    }, true);

    row("mouse configs: one field differs", [] {
        Mouse::MouseConfig a;
        Mouse::MouseConfig b;
        b.deepSleepInterval = std::chrono::seconds(1);
        return a == b;
    }, false);
    row("dpi configs: same levels, other order", [] {
        const Mouse::DpiConfig a{{800, Mouse::DpiFlag::DpiEnabled}, {1600, Mouse::DpiFlag::DpiSelected}};
        const Mouse::DpiConfig b{{1600, Mouse::DpiFlag::DpiSelected}, {800, Mouse::DpiFlag::DpiEnabled}};
        return a == b;
    }, false);
    row("media dock configs: accent colour", [] {
        MediaDockModule::Config a;
        MediaDockModule::Config b;
        b.accentColor = QColor(255, 40, 1);
        return a == b;
    }, false);
}

void TestValueTypes::equality()
{
    QFETCH(Equality, equal);
    QFETCH(bool, expected);
    QCOMPARE(equal(), expected);
}

void TestValueTypes::lightingTexts_data()
{
    QTest::addColumn<Lightings::LightingLayer>("layer");
    QTest::addColumn<QString>("text");
    QTest::newRow("static red") << layer(QColor(255, 0, 0))
                                << "LightingLayer{Static; #ff0000; direction:Up; speed:50; brightness:80%; {}}";
    auto dual = layer(Lightings::Dual{QColor(0, 0, 255), QColor(0, 255, 0)});
    dual.effect = Lightings::LightingEffect::Breathing;
    dual.assignments = {Id::Key_A, Id::Key_Escape};
    QTest::newRow("dual with keys")
        << dual << "LightingLayer{Breathing; Dual[#0000ff;#00ff00]; direction:Up; speed:50; brightness:80%; "
                   "{Key_A; Key_Escape}}";
    QTest::newRow("gradient") << layer(Lightings::Gradient{{QColor(255, 0, 0), 0}, {QColor(0, 0, 255), 0.5}})
                              << "LightingLayer{Static; Gradient[{t:0 #ff0000}; {t:0.5 #0000ff}]; direction:Up; "
                                 "speed:50; brightness:80%; {}}";
}

void TestValueTypes::lightingTexts()
{
    QFETCH(Lightings::LightingLayer, layer);
    QFETCH(QString, text);
    QCOMPARE(Lightings::layerText(layer), text);
    QCOMPARE(printed(layer), text);
}

void TestValueTypes::bindingTexts_data()
{
    using namespace Bindings;
    QTest::addColumn<Binding>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << binding(DefaultBinding{}) << "DefaultBinding{}";
    QTest::newRow("disabled") << binding(DisabledBinding{}) << "DisabledBinding{}";
    QTest::newRow("standard key, no modifier") << binding(StandardKeyBinding{Id::Key_A, {}})
                                               << "StandardKeyBinding{Key_A,None}";
    QTest::newRow("standard key, 5") << binding(StandardKeyBinding{Id::Key_A, Modifiers::fromInt(5)})
                                     << "StandardKeyBinding{Key_A,LeftShift|LeftControl}";
    QTest::newRow("standard key, 129 and an unnamed bit")
        << binding(StandardKeyBinding{Id::Key_F1, Modifiers::fromInt(129 | 256)})
        << "StandardKeyBinding{Key_F1,LeftShift|RightGui}";
    QTest::newRow("special key") << binding(SpecialKeyBinding{QChar(0x20AC)}) << QString::fromUtf8("SpecialKeyBinding{€}");
    QTest::newRow("media") << binding(MediaBinding{MediaAction::PlayPause, "x"}) << "MediaBinding{PlayPause}";
    QTest::newRow("specific sound") << binding(MediaBinding{MediaAction::SpecificSound, "Speakers (Ä)"})
                                    << QString::fromUtf8("MediaBinding{SpecificSound:Speakers (Ä)}");
    QTest::newRow("auto-fire wins") << binding(MouseButtonBinding{MouseButtonAction::LeftBtn, true, true, 3})
                                    << "MouseButtonBinding{LeftBtn, Auto-fire 3}";
    QTest::newRow("while pressed") << binding(MouseButtonBinding{MouseButtonAction::RightBtn, true, true, 0})
                                   << "MouseButtonBinding{RightBtn, WhilePressed}";
    QTest::newRow("double click") << binding(MouseButtonBinding{MouseButtonAction::MiddleBtn, false, true, 0})
                                  << "MouseButtonBinding{MiddleBtn, DoubleClick}";
    QTest::newRow("single click") << binding(MouseButtonBinding{MouseButtonAction::Forward, false, false, 0})
                                  << "MouseButtonBinding{Forward, SingleClick}";
    QTest::newRow("scroll") << binding(MouseScrollBinding{MouseScrollAction::ScrollDown})
                            << "MouseScrollBinding{ScrollDown}";
    QTest::newRow("file") << binding(OpenFileBinding{"C:/a.txt"}) << "OpenFileBinding{C:/a.txt}";
    QTest::newRow("folder") << binding(OpenFolderBinding{"C:/d"}) << "OpenFolderBinding{C:/d}";
    QTest::newRow("browser") << binding(OpenBrowserBinding{"https://x.example"})
                             << "OpenBrowserBinding{https://x.example}";
    QTest::newRow("shortcut") << binding(WindowsShortcutBinding{WindowsShortcutAction::Calculator})
                              << "WindowsShortcutBinding{Calculator}";
    QTest::newRow("specific profile") << binding(ProfileBinding{ProfileAction::SelectSpecific, someId})
                                      << "ProfileBinding{{11111111-2222-4333-8444-555555555555}}";
    QTest::newRow("next profile") << binding(ProfileBinding{ProfileAction::SelectNext, someId})
                                  << "ProfileBinding{SelectNext}";
    QTest::newRow("selected effect") << binding(BacklightBinding{BacklightAction::SelectEffect, BacklightEffect::Tornado})
                                     << "BacklightBinding{Tornado}";
    QTest::newRow("brighter") << binding(BacklightBinding{BacklightAction::IncreaseBrightness, BacklightEffect::Tornado})
                              << "BacklightBinding{IncreaseBrightness}";
    QTest::newRow("macro") << binding(MacroBinding{someId}) << "MacroBinding{{11111111-2222-4333-8444-555555555555}}";
}

void TestValueTypes::bindingTexts()
{
    QFETCH(Bindings::Binding, value);
    QFETCH(QString, text);
    QCOMPARE(Bindings::bindingText(value), text);
    QCOMPARE(printed(value), text);
}

void TestValueTypes::bindingsHashText()
{
    using namespace Bindings;
    const BindingsHash bindings{{BindingLayer::Fn1, {{Id::Key_A, binding(DisabledBinding{})}}}};
    QCOMPARE(printed(bindings), QStringLiteral("\nFn1layer:\n    Key_A->DisabledBinding{}"));
}

void TestValueTypes::bindingFunctions()
{
    using namespace Bindings;
    QCOMPARE(bindingFunction(binding(SpecialKeyBinding{QChar('a')})), BindingFunction::StandardKey);
    QCOMPARE(bindingFunction(binding(MouseScrollBinding{})), BindingFunction::Mouse);
    QCOMPARE(bindingFunction(binding(DisabledBinding{})), BindingFunction::Disable);
    QVERIFY(isDefault(binding(DefaultBinding{})));
    QVERIFY(!isDefault(binding(DisabledBinding{})));
    QVERIFY(isDefault(Binding{}));
}

void TestValueTypes::macroTexts()
{
    using namespace Macros;
    QCOMPARE(eventText(macroEvent(KeyboardKeyPressEvent{Id::Key_A}, 20)), QStringLiteral("Event{Press Key_A; delay 20ms}"));
    QCOMPARE(printed(macroEvent(MouseButtonReleaseEvent{Id::Key_MouseLeftButton}, 0)),
             QStringLiteral("Event{Release Key_MouseLeftButton; delay 0ms}"));
    const QList<Macro> macros{{someId, "Greeting", {PlaybackMode::Hold},
                               {macroEvent(KeyboardKeyPressEvent{Id::Key_H}, 5), macroEvent(KeyboardKeyReleaseEvent{Id::Key_H}, 0)}}};
    QCOMPARE(printed(macros), QStringLiteral("\nMacro{\"Greeting\"; {11111111-2222-4333-8444-555555555555}; Hold}"
                                             "\n    Event{Press Key_H; delay 5ms}"
                                             "\n    Event{Release Key_H; delay 0ms}"));
}

void TestValueTypes::eventQueries_data()
{
    using namespace Macros;
    QTest::addColumn<Event>("value");
    QTest::addColumn<EventType>("type");
    QTest::addColumn<bool>("press");
    QTest::addColumn<RecordedDevice>("device");
    QTest::newRow("key press") << macroEvent(KeyboardKeyPressEvent{Id::Key_A}, 0) << EventType::KeyboardKeyPress << true
                               << RecordedDevice::Keyboard;
    QTest::newRow("key release") << macroEvent(KeyboardKeyReleaseEvent{Id::Key_A}, 0) << EventType::KeyboardKeyRelease
                                 << false << RecordedDevice::Keyboard;
    QTest::newRow("button press") << macroEvent(MouseButtonPressEvent{Id::Key_A}, 0) << EventType::MouseButtonPress
                                  << true << RecordedDevice::Mouse;
    QTest::newRow("button release") << macroEvent(MouseButtonReleaseEvent{Id::Key_A}, 0)
                                    << EventType::MouseButtonRelease << false << RecordedDevice::Mouse;
}

void TestValueTypes::eventQueries()
{
    using namespace Macros;
    QFETCH(Event, value);
    QFETCH(EventType, type);
    QFETCH(bool, press);
    QFETCH(RecordedDevice, device);
    QCOMPARE(value.eventType(), type);
    QCOMPARE(value.isPress(), press);
    QCOMPARE(value.recordedDevice(), device);
    QCOMPARE(value.key(), std::optional<Id>(Id::Key_A));
}

void TestValueTypes::fwUpdateErrors()
{
    const UnexpectedDeviceUnplugError unplug;
    QCOMPARE(QByteArray(unplug.what()), QByteArray("UnexpectedDeviceUnplug"));
    const QException &base = unplug;
    std::unique_ptr<QException> clone(base.clone());
    QVERIFY(dynamic_cast<UnexpectedDeviceUnplugError *>(clone.get()));
    try {
        base.raise();
        QFAIL("raise() returned");
    } catch (const UnexpectedDeviceUnplugError &) {
    }

    // Only Latin-1 survives.
    const FwUpdateError error(QString::fromUtf8("Zeit \u00fcber \u20ac"));
    QCOMPARE(QByteArray(error.what()), QByteArray("Zeit \xfc" "ber ?"));
    std::unique_ptr<FwUpdateError> copy(error.clone());
    QCOMPARE(QByteArray(copy->what()), QByteArray(error.what()));
}

void TestValueTypes::productFwVersionsText()
{
    const ProductFwVersions versions{"Kestrel", DeviceInfo::DeviceType::Keyboard,
                                     {{FwUpdateUtils::McuTypeNs::McuType::Main, QVersionNumber(1, 10, 2)}}};
    const QString text = printed(versions);
    QVERIFY2(text.startsWith(QStringLiteral("ProductFwVersions{Kestrel: QHash(")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Main")) && text.contains(QStringLiteral("1.10.2")), qPrintable(text));
    QVERIFY(text.endsWith(QLatin1Char('}')));
}

void TestValueTypes::defaults()
{
    const MediaDockModule::Config dock;
    QCOMPARE(dock.accentColor, QColor(255, 40, 0));
    QCOMPARE(dock.clockMode, MediaDockModule::ClockMode::Clock12h);
    QCOMPARE(dock.screensaverMode, MediaDockModule::ScreensaverMode::Image);
    QCOMPARE(dock.activateAfter.count(), 0);
    QCOMPARE(dock.turnOffAfter.count(), 0);
    const Mouse::MouseConfig zero{0, 0, {}, Mouse::LiftOffDistance::LiftOffDistanceLow,
                                  std::chrono::milliseconds(0), std::chrono::seconds(0), std::chrono::seconds(0)};
    QVERIFY(Mouse::MouseConfig() == zero);
}

void TestValueTypes::metaTypeNames_data()
{
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");
    const auto row = [](const char *expected, QMetaType type) {
        QTest::newRow(expected) << QByteArray(type.name()) << QByteArray(expected);
    };
    row("DeviceProtocol::Bindings::Binding", QMetaType::fromType<Bindings::Binding>());
    row("QHash<DeviceKey::Id,DeviceProtocol::Bindings::Binding>",
        QMetaType::fromType<QHash<Id, Bindings::Binding>>());
    row("QList<DeviceProtocol::Macros::Event>", QMetaType::fromType<QList<Macros::Event>>());
    row("DeviceProtocol::Mouse::MouseConfig", QMetaType::fromType<Mouse::MouseConfig>());
    row("QList<DeviceProtocol::Mouse::DpiLevel>", QMetaType::fromType<Mouse::DpiConfig>());
    row("DeviceProtocol::MediaDockModule::Config", QMetaType::fromType<MediaDockModule::Config>());
    row("QHash<DeviceKey::Id,QColor>", QMetaType::fromType<QHash<Id, QColor>>());
    row("QList<DeviceKey::Id>", QMetaType::fromType<QList<Id>>());
    row("QHash<DeviceProtocol::DeviceLayout::ModuleLanguage,QString>",
        QMetaType::fromType<QHash<DeviceLayout::ModuleLanguage, QString>>());
    row("std::shared_ptr<DeviceProtocol::IProtocol>", QMetaType::fromType<IProtocolPtr>());
    row("DeviceProtocol::FwUpdateError", QMetaType::fromType<FwUpdateError>());
    row("DeviceProtocol::IProtocol::Status", QMetaType::fromType<IProtocol::Status>());
    row("DeviceProtocol::IFwUpdateProcess::State", QMetaType::fromType<IFwUpdateProcess::State>());
    row("DeviceProtocol::IProtocol*", QMetaType::fromType<IProtocol *>());
    row("DeviceProtocol::ProtocolCollection*", QMetaType::fromType<ProtocolCollection *>());
    row("DeviceProtocol::ILightings*", QMetaType::fromType<ILightings *>());
}

void TestValueTypes::metaTypeNames()
{
    QFETCH(QByteArray, actual);
    QFETCH(QByteArray, expected);
    QCOMPARE(actual, expected);
}

void TestValueTypes::queuedAcrossThreads()
{
    using namespace Bindings;
    Carrier carrier;
    QVariantList received;
    const auto receive = [&](auto signal) {
        connect(&carrier, signal, this, [&received](const auto &value) { received.append(QVariant::fromValue(value)); },
                Qt::QueuedConnection);
    };
    receive(&Carrier::binding);
    receive(&Carrier::bindings);
    receive(&Carrier::events);
    receive(&Carrier::mouseConfig);
    receive(&Carrier::dpiConfig);
    receive(&Carrier::dockConfig);
    receive(&Carrier::frame);
    receive(&Carrier::keys);
    receive(&Carrier::moduleImages);
    receive(&Carrier::protocol);
    receive(&Carrier::error);
    receive(&Carrier::status);
    receive(&Carrier::layer);
    receive(&Carrier::gameMode);

    const Binding key = binding(StandardKeyBinding{Id::Key_Q, ModifiersFlag::LeftAlt});
    const QHash<Id, Binding> keyBindings{{Id::Key_W, binding(MacroBinding{someId})}};
    const QList<Macros::Event> events{macroEvent(Macros::KeyboardKeyPressEvent{Id::Key_E}, 7)};
    Mouse::MouseConfig mouse;
    mouse.sensitivity = 42;
    mouse.options = Mouse::OptionsFlag::MotionSync;
    const Mouse::DpiConfig dpi{{3200, Mouse::DpiFlag::DpiSelected}};
    MediaDockModule::Config dock;
    dock.turnOffAfter = std::chrono::seconds(300);
    const QHash<Id, QColor> frame{{Id::Key_R, QColor(1, 2, 3)}};
    const QList<Id> keys{Id::Key_T, Id::Key_Y};
    const QHash<DeviceLayout::ModuleLanguage, QString> images{{DeviceLayout::ModuleLanguage::De, ":/de.svg"}};
    const IProtocolPtr protocol = Fakes::FakeProtocol::create();
    const auto lightingLayer = layer(Lightings::Gradient{{Qt::red, 0}});

    QThread *sender = QThread::create([&] {
        emit carrier.binding(key);
        emit carrier.bindings(keyBindings);
        emit carrier.events(events);
        emit carrier.mouseConfig(mouse);
        emit carrier.dpiConfig(dpi);
        emit carrier.dockConfig(dock);
        emit carrier.frame(frame);
        emit carrier.keys(keys);
        emit carrier.moduleImages(images);
        emit carrier.protocol(protocol);
        emit carrier.error(UnexpectedDeviceUnplugError());
        emit carrier.status(IProtocol::Status::Bootloader);
        emit carrier.layer(lightingLayer);
        emit carrier.gameMode(Keyboard::GameModeFlag::DisabledAltTab);
    });
    sender->start();
    QVERIFY(sender->wait(5000));
    delete sender;
    QTRY_COMPARE(received.size(), 14);

    QVERIFY(received.at(0).value<Binding>() == key);
    QVERIFY((received.at(1).value<QHash<Id, Binding>>() == keyBindings));
    QCOMPARE(received.at(2).value<QList<Macros::Event>>(), events);
    QVERIFY(received.at(3).value<Mouse::MouseConfig>() == mouse);
    QCOMPARE(received.at(4).value<Mouse::DpiConfig>(), dpi);
    QVERIFY(received.at(5).value<MediaDockModule::Config>() == dock);
    QCOMPARE((received.at(6).value<QHash<Id, QColor>>()), frame);
    QVERIFY(received.at(7).value<QList<Id>>() == keys); // QCOMPARE would print through the keys' own toString
    QCOMPARE((received.at(8).value<QHash<DeviceLayout::ModuleLanguage, QString>>()), images);
    QCOMPARE(received.at(9).value<IProtocolPtr>(), protocol);
    QCOMPARE(QByteArray(received.at(10).value<FwUpdateError>().what()), QByteArray("UnexpectedDeviceUnplug"));
    QCOMPARE(received.at(11).value<IProtocol::Status>(), IProtocol::Status::Bootloader);
    QVERIFY(received.at(12).value<Lightings::LightingLayer>() == lightingLayer);
    QCOMPARE(received.at(13).value<Keyboard::GameModeFlag>(), Keyboard::GameModeFlag::DisabledAltTab);
}

QTEST_GUILESS_MAIN(TestValueTypes)
#include "tst_valuetypes.moc"
