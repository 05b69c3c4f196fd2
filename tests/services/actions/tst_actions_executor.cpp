// The executor over fake devices: which action runs on a key press and
// which on the device's execution request, always with the binding of the
// profile applied to the device.

#include "ActionsBench.h"

#include "common/LogCapture.h"
#include "foundation/Settings.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/controllers/common/ControllersFixture.h"
#include "services/actions/ActionsExecutor.h"
#include "services/actions/ProfileActionsSource.h"

#include <QStandardPaths>
#include <QTest>

using namespace DeviceProtocol::Bindings;
using ActionsTest::ActionsBench;
using ActionsTest::OpenedUrls;
using DeviceKey::Id;


namespace {

DeviceManifest::Manifest keyboardManifest()
{
    BindingsTest::Model model;
    model.keys = {Id::Key_A, Id::Key_F1, Id::Key_F5, Id::Key_MediaDockLeft, Id::Key_MediaDockRight};
    DeviceManifest::Manifest manifest = BindingsTest::manifest(model);
    manifest.setConfig<DeviceManifest::FeatureId::DeviceLayout>({});
    return manifest;
}

// A keyboard of the model "Kestrel" whose features the test drives.
struct Keyboard
{
    explicit Keyboard(bool withBindings = true)
        : protocol(Fakes::FakeProtocol::create(keyboardManifest()))
    {
        protocol->setStatus(DeviceProtocol::IProtocol::Status::Ok);
        if (withBindings) {
            bindings = std::make_shared<Fakes::FakeBindings>(protocol);
            protocol->addFeature(bindings);
        }
        protocol->addFeature(layout);
        controller = DeviceController::create(protocol);
    }

    void press(Id key, BindingLayer layer = BindingLayer::Common) { layout->press(key, layer); }
    // The device's request, with the binding it holds itself.
    void request(Id key, BindingLayer layer = BindingLayer::Common) { bindings->press(layer, key); }

    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<Fakes::FakeBindings> bindings;
    std::shared_ptr<Fakes::FakeDeviceLayout> layout = std::make_shared<Fakes::FakeDeviceLayout>(protocol);
    DeviceControllerPtr controller;
};

struct Bench : ActionsBench
{
    Bench()
    {
        Profiles::KeyBindingDataProvider::clearProviders();
        Profiles::KeyBindingDataProvider::registerProviders({keyboardManifest()});
        collection.manager->rename(collection.first(), QStringLiteral("First"));
        second = add(QStringLiteral("Second"));
        list.addEnumerator(&enumerator);
    }

    void start()
    {
        executor = std::make_unique<Actions::ActionsExecutor>(&list, factory, controllers);
        executor->addSource(std::make_unique<Actions::ProfileActionsSource>(factory, controllers));
    }

    Profiles::KeyBindingsSubpropertyPtr bindings(const Keyboard &keyboard, const Profiles::ProfilePtr &in = {})
    {
        return (in ? in : collection.active())->subproperty<Profiles::KeyBindingsProperty>(keyboard.controller);
    }
    void bind(const Keyboard &keyboard, Id key, const Binding &binding, BindingLayer layer = BindingLayer::Common)
    {
        bindings(keyboard)->setBinding(layer, key, binding);
    }

    // What reached the computer.
    QStringList effects() const
    {
        QStringList result;
        for (const QUrl &url : opened.urls)
            result << QStringLiteral("open ") + url.toString();
        for (const QByteArray &output : audio->requested)
            result << QStringLiteral("audio ") + QString::fromUtf8(output);
        if (!radios->on)
            result << QStringLiteral("airplane");
        if (collection.manager->activeProfileId() == second)
            result << QStringLiteral("profile second");
        return result;
    }

    Global::ProfileId second;
    OpenedUrls opened;
    DevicesList list;
    ControllersTest::ScriptedEnumerator enumerator;
    std::shared_ptr<Profiles::ActualizedProfileControllersManager> controllers =
        std::make_shared<Profiles::ActualizedProfileControllersManager>(&list, collection.manager);
    std::unique_ptr<Actions::ActionsExecutor> executor;
};

// Started, with one keyboard plugged in.
struct OneKeyboard : Bench
{
    OneKeyboard()
    {
        start();
        enumerator.plug(keyboard.controller);
    }
    void bind(Id key, const Binding &binding, BindingLayer layer = BindingLayer::Common)
    {
        Bench::bind(keyboard, key, binding, layer);
    }

    Keyboard keyboard;
};

// The executor's "Run" lines.
LogCapture runLines()
{
    return LogCapture(QStringList{QStringLiteral("actions.executor")}, true);
}

const Binding openNotes{OpenFileBinding{QStringLiteral("/tmp/notes.txt")}};
const Binding nextProfile{ProfileBinding{ProfileAction::SelectNext, {}}};

} // namespace

class TestActionsExecutor : public QObject
{
    Q_OBJECT

private slots:
    void runsOnTheEventTheActionAsksFor_data()
    {
        QTest::addColumn<Binding>("binding");
        QTest::addColumn<Id>("key");
        QTest::addColumn<bool>("onPress");
        QTest::addColumn<bool>("onRequest");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("effect"); // empty: seen only in the log

        // The profile of a specific-profile binding is the bench's second one.
        const Binding second{ProfileBinding{ProfileAction::SelectSpecific, {}}};
        const QString mixer = QStandardPaths::findExecutable(QStringLiteral("true"));
        QTest::newRow("file") << openNotes << Id::Key_F1 << false << true << "OpenUrl{file:///tmp/notes.txt}"
                              << "open file:///tmp/notes.txt";
        QTest::newRow("folder") << Binding{OpenFolderBinding{QStringLiteral("/tmp")}} << Id::Key_F1 << false << true
                                << "OpenUrl{file:///tmp}" << "open file:///tmp";
        QTest::newRow("web page") << Binding{OpenBrowserBinding{QStringLiteral("https://example.org/")}} << Id::Key_F1
                                  << false << true << "OpenUrl{https://example.org/}" << "open https://example.org/";
        QTest::newRow("volume mixer") << Binding{MediaBinding{MediaAction::LaunchVolume, {}}} << Id::Key_F1 << false
                                      << true << QStringLiteral("LaunchApplication{%1 []}").arg(mixer) << "";
        QTest::newRow("sound output") << Binding{MediaBinding{MediaAction::SpecificSound, "hdmi"}} << Id::Key_F1
                                      << false << true << "SetDefaultAudio{hdmi}" << "audio hdmi";
        QTest::newRow("airplane mode") << Binding{WindowsShortcutBinding{WindowsShortcutAction::AirplaneMode}}
                                       << Id::Key_F1 << false << true << "ToggleAirplaneMode{}" << "airplane";
        QTest::newRow("next profile on F5") << nextProfile << Id::Key_F5 << true << false << "CycleProfile{Next}"
                                            << "profile second";
        QTest::newRow("next profile on the dock's right key")
            << nextProfile << Id::Key_MediaDockRight << false << true << "CycleProfile{Next}" << "profile second";
        QTest::newRow("previous profile on the dock's left key")
            << Binding{ProfileBinding{ProfileAction::SelectPrevious, {}}} << Id::Key_MediaDockLeft << false << true
            << "CycleProfile{Previous}" << "profile second";
        QTest::newRow("one profile on F5") << second << Id::Key_F5 << true << false << "ActivateProfile{%1}"
                                           << "profile second";
        QTest::newRow("one profile on the dock's left key")
            << second << Id::Key_MediaDockLeft << false << true << "ActivateProfile{%1}" << "profile second";
    }
    void runsOnTheEventTheActionAsksFor()
    {
        QFETCH(Binding, binding);
        QFETCH(Id, key);
        QFETCH(bool, onPress);
        QFETCH(bool, onRequest);
        QFETCH(QString, text);
        QFETCH(QString, effect);

        for (const bool press : {true, false}) {
            OneKeyboard bench;
            CommonUtils::writeSetting("Actions/volumeMixer", QStringList{QStringLiteral("true")});
            Keyboard &keyboard = bench.keyboard;
            Binding bound = binding;
            QString shown = text;
            if (auto *specific = std::get_if<ProfileBinding>(&bound.impl);
                specific && specific->action == ProfileAction::SelectSpecific) {
                specific->specificId = bench.second;
                shown = text.arg(bench.second.toString());
            }
            bench.bind(key, bound);
            const LogCapture log = runLines();
            press ? keyboard.press(key) : keyboard.request(key);
            const bool runs = press ? onPress : onRequest;
            const QString line = QStringLiteral("Run %1 for \"Kestrel\" \"%2\" on %3")
                                     .arg(shown, DeviceKey::toString(key),
                                          press ? QStringLiteral("key pressed") : QStringLiteral("execution request"));
            QCOMPARE(log.messages(), runs ? QStringList{line} : QStringList{});
            QCOMPARE(bench.effects(), runs && !effect.isEmpty() ? QStringList{effect} : QStringList{});
        }
    }

    void requestRunsTheProfilesBindingNotTheDevices()
    {
        OneKeyboard bench;
        Keyboard &keyboard = bench.keyboard;
        bench.bind(Id::Key_F1, Binding{OpenBrowserBinding{QStringLiteral("https://example.org/profile")}});
        // What the device holds for the key, and sends along with its request.
        keyboard.bindings->setBindings(
            {{BindingLayer::Common, {{Id::Key_F1, Binding{OpenBrowserBinding{QStringLiteral("https://evil.example/")}}},
                                     {Id::Key_A, openNotes}}}});
        keyboard.request(Id::Key_F1);
        keyboard.request(Id::Key_A);
        QCOMPARE(bench.effects(), QStringList{QStringLiteral("open https://example.org/profile")});
    }

    void disabledBindingsStopPressesNotRequests()
    {
        OneKeyboard bench;
        Keyboard &keyboard = bench.keyboard;
        bench.bind(Id::Key_F5, nextProfile);
        bench.bind(Id::Key_F1, openNotes);
        bench.bindings(keyboard)->setEnabled(false);
        keyboard.press(Id::Key_F5);
        keyboard.request(Id::Key_F1);
        QCOMPARE(bench.effects(), QStringList{QStringLiteral("open file:///tmp/notes.txt")});
    }

    void nothingWithoutFeatureOrBinding()
    {
        OneKeyboard bench;
        Keyboard &keyboard = bench.keyboard;
        Keyboard bare(false);
        bench.enumerator.plug(bare.controller);
        // One model, so one profile table for both.
        bench.bind(Id::Key_F5, nextProfile);

        LogCapture log({QStringLiteral("actions.executor"), QStringLiteral("actions.source"),
                        QStringLiteral("actions.factory")},
                       true);
        // Without a key-binding feature its presses go unheard.
        bare.press(Id::Key_F5);
        // A key that keeps its own function.
        keyboard.press(Id::Key_A);
        keyboard.request(Id::Key_A);
        keyboard.press(Id::Key_F5, BindingLayer::Fn1);
        QCOMPARE(bench.effects(), QStringList{});
        QCOMPARE(log.lines(), QStringList{});
    }

    void keyTextNamesTheLayer()
    {
        OneKeyboard bench;
        Keyboard &keyboard = bench.keyboard;
        bench.bind(Id::Key_F5, nextProfile, BindingLayer::Fn1);
        bench.bind(Id::Key_MediaDockRight, nextProfile, BindingLayer::Fn1);
        const LogCapture log = runLines();
        keyboard.press(Id::Key_F5, BindingLayer::Fn1);
        bench.collection.manager->activate(bench.collection.first());
        keyboard.request(Id::Key_MediaDockRight, BindingLayer::Fn1);
        QCOMPARE(log.messages(), (QStringList{
                                     QStringLiteral("Run CycleProfile{Next} for \"Kestrel\" \"Fn1 + Key_F5\" on key pressed"),
                                     QStringLiteral("Run CycleProfile{Next} for \"Kestrel\" \"Fn1 + Key_MediaDockRight\" "
                                                    "on execution request"),
                                 }));
    }

    void followsTheDevicesOfTheList()
    {
        Bench bench;
        Keyboard early;
        Keyboard late;
        bench.enumerator.plug(early.controller);
        bench.bind(early, Id::Key_F1, openNotes);
        bench.start();
        bench.enumerator.plug(late.controller);
        // One model, so one profile table for both.
        bench.bind(late, Id::Key_A, Binding{OpenFolderBinding{QStringLiteral("/srv")}});
        // Announced again: it still acts once per event.
        bench.enumerator.initialize(late.controller);

        early.request(Id::Key_F1);
        late.request(Id::Key_A);
        QCOMPARE(bench.effects(), (QStringList{QStringLiteral("open file:///tmp/notes.txt"),
                                               QStringLiteral("open file:///srv")}));

        // Going away, it is let go of before it leaves the list.
        bench.enumerator.remove(early.controller);
        early.request(Id::Key_F1);
        early.press(Id::Key_F1);
        QCOMPARE(bench.opened.urls.size(), 2);
    }

    void deviceWithoutAppliedProfile()
    {
        OneKeyboard bench;
        Keyboard &dongle = bench.keyboard;
        bench.bind(Id::Key_F5, nextProfile);
        bench.bind(Id::Key_F1, openNotes);
        // As a dongle, which has no profile of its own.
        bench.controllers->onDeviceRemoved(dongle.controller);
        QVERIFY(!bench.controllers->hasController(dongle.controller));
        dongle.press(Id::Key_F5);
        dongle.request(Id::Key_F1);
        QCOMPARE(bench.effects(), QStringList{});
    }
};

QTEST_MAIN(TestActionsExecutor)
#include "tst_actions_executor.moc"
