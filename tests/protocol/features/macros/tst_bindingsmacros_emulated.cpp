// Bindings and macros end to end: the host features over the emulation
// transport into the emulated device's bindings and macros modules.

#include "protocol/common/FeatureStacks.h"
#include "protocol/emulator/modules/BindingsModule.h"
#include "protocol/features/BindingsFeature.h"
#include "protocol/features/MacrosFeature.h"

#include <QSignalSpy>
#include <QTest>

using namespace Tandem;
using namespace TandemTest;

namespace {

MacroEvent step(MacroEvent::Event event, uint32_t delay)
{
    MacroEvent result;
    result.event = event;
    result.delay = delay;
    return result;
}

struct StoredMacro
{
    TD_Macros_MacroId id;
    MacroConfig config;
    QString name;
    QList<MacroEvent> events;
};

} // namespace

class TestBindingsMacrosEmulated : public QObject
{
    Q_OBJECT
private slots:
    void bindingsSetReadListedAndCleared()
    {
        EmulatedBench bench(48);
        QVERIFY(bench.session != 0);
        BindingsFeature *bindings = bench.facade->bindingsFeature();
        QSignalSpy changed(bindings, &BindingsFeature::bindingsChanged);
        QSignalSpy config(bindings, &BindingsFeature::configChanged);

        QCOMPARE(resultOf(bindings->getAllBindings()), QList<Binding>());
        QCOMPARE(resultOf(bindings->getConfig()).state, TD_Bindings_State_Disabled);
        QVERIFY(succeeds(bindings->setConfig({TD_Bindings_State_Enabled})));
        QTRY_COMPARE(config.size(), 1);
        QCOMPARE(config.at(0).at(0).value<TD_SessionId>(), bench.session);
        QCOMPARE(resultOf(bindings->getConfig()).state, TD_Bindings_State_Enabled);

        const QList<Binding> table = {
            {4, StandardKeyAction{0x05, 0x04}},
            {0x8004, MediaAction{TD_Bindings_MediaSubtype_SpecificSoundOutput, QByteArray("speakers-left")}},
            {5, MouseAction{MouseAction::Button{0xC1, 12}}},
            {6, OpenUrlAction{QStringLiteral("https://example.invalid/very/long/path")}},
            {7, WindowsShortcutAction{TD_Bindings_WindowsShortcutSubtype_AirplaneMode}},
            {8, ProfileAction{TD_Bindings_ProfileSubtype_SelectProfile,
                              QUuid(QStringLiteral("{12345678-9abc-def0-1234-56789abcdef0}"))}},
            {9, MacrosAction{0x0102}},
            {0x800A, AltCodeAction{AltCodeAction::Hexadecimal{0x20AC}}},
            {11, DisableAction{}},
        };
        for (const Binding &binding : table)
            QVERIFY2(succeeds(bindings->setBinding(binding)), qPrintable(binding.toString()));
        QTRY_COMPARE(changed.size(), table.size());
        for (int index = 0; index < table.size(); ++index) {
            QCOMPARE(changed.at(index).at(0).value<TD_SessionId>(), bench.session);
            QCOMPARE(changed.at(index).at(1).value<TD_Bindings_KeyId>(), table.at(index).key);
            QCOMPARE(changed.at(index).at(2).value<TD_Bindings_ChangeType>(), TD_Bindings_ChangeType_Added);
        }

        for (const Binding &binding : table)
            QCOMPARE(resultOf(bindings->getBinding(binding.key)), binding);
        const int pagesBefore = bench.sentCount(TD_FeatureId_Bindings, 1);
        QCOMPARE(resultOf(bindings->getAllBindings()), table);
        QVERIFY(bench.sentCount(TD_FeatureId_Bindings, 1) - pagesBefore > 2); // the table came in pages

        // Replacing keeps the key's place; clearing removes it.
        changed.clear();
        const Binding replaced{5, MouseAction{MouseAction::Scroll{TD_Bindings_MouseScrollDirection_Down}}};
        QVERIFY(succeeds(bindings->setBinding(replaced)));
        QVERIFY(succeeds(bindings->clearBinding(0x8004)));
        QTRY_COMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(2).value<TD_Bindings_ChangeType>(), TD_Bindings_ChangeType_Changed);
        QCOMPARE(changed.at(1).at(1).value<TD_Bindings_KeyId>(), TD_Bindings_KeyId(0x8004));
        QCOMPARE(changed.at(1).at(2).value<TD_Bindings_ChangeType>(), TD_Bindings_ChangeType_Cleared);

        QList<Binding> expected = table;
        expected[2] = replaced;
        expected.removeAt(1);
        QCOMPARE(resultOf(bindings->getAllBindings()), expected);
        auto cleared = bindings->getBinding(0x8004);
        QVERIFY(waitFor(cleared));
        QCOMPARE(TandemTest::failureText(cleared), QStringLiteral("InvalidStatusException{InvalidParameter}"));
    }

    void refusedBindingsFail()
    {
        EmulatedBench bench;
        BindingsFeature *bindings = bench.facade->bindingsFeature();
        auto missing = bindings->getBinding(3);
        QVERIFY(waitFor(missing));
        QCOMPARE(TandemTest::failureText(missing), QStringLiteral("InvalidStatusException{InvalidState}"));
        QVERIFY(succeeds(bindings->setBinding({1, DisableAction{}})));
        auto unbound = bindings->clearBinding(3);
        QVERIFY(waitFor(unbound));
        QCOMPARE(TandemTest::failureText(unbound), QStringLiteral("InvalidStatusException{InvalidParameter}"));
    }

    void firedActionReachesAQueuedReceiver()
    {
        EmulatedBench bench;
        BindingsFeature *bindings = bench.facade->bindingsFeature();
        QList<QPair<TD_Bindings_KeyId, QString>> received;
        QObject receiver;
        connect(bindings, &BindingsFeature::actionFired, &receiver,
                [&](TD_Bindings_KeyId key, TD_Bindings_ActionFiredFlag flags, const Action &action) {
                    received.append({key, QStringLiteral("%1 %2").arg(int(flags)).arg(action.toString())});
                }, Qt::QueuedConnection);

        TandemEmulationFacade *device = bench.transport->emulationFacade();
        {
            std::lock_guard lock(*device->deviceLock());
            const uint8_t shortcut[] = {11};
            emulatorBindingsFireAction(device->device(), 0x8003, 1, 7, shortcut, 1);
        }
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).first, TD_Bindings_KeyId(0x8003));
        QCOMPARE(received.at(0).second, QStringLiteral("1 WindowsShortcut{AirplaneMode}"));
    }

    void macrosWrittenAndReadBackIdentically()
    {
        EmulatedBench bench(200); // at most 49 steps of four bytes per answer
        QVERIFY(bench.session != 0);
        MacrosFeature *macros = bench.facade->macrosFeature();
        QSignalSpy listChanged(macros, &MacrosFeature::macrosChanged);
        QSignalSpy eventsChanged(macros, &MacrosFeature::macroEventsChanged);
        QSignalSpy nameChanged(macros, &MacrosFeature::macroNameChanged);
        QSignalSpy configChanged(macros, &MacrosFeature::macroConfigChanged);

        QList<MacroEvent> typing;
        for (int index = 0; index < 130; ++index) {
            const uint8_t key = uint8_t(4 + index % 26);
            typing.append(step(index % 2 ? MacroEvent::Event(StandardKeyReleaseEvent{key})
                                         : MacroEvent::Event(StandardKeyPressEvent{key}),
                               uint32_t(index * 125))); // up to 16125 ms: exact
        }
        const QList<MacroEvent> everything = {
            step(ModifiersStateChangeEvent{0x83}, 0),
            step(StandardKeyPressEvent{0xE0}, 16380),
            step(PowerKeyPressEvent{0x81}, 16390),
            step(PowerKeyReleaseEvent{0x81}, 20000),
            step(ConsumerKeyPressEvent{0x00E9}, 163800),
            step(ConsumerKeyReleaseEvent{0x00E9}, 163900),
            step(PhysicalKeyPressEvent{0x8005}, 1638000),
            step(PhysicalKeyReleaseEvent{0x8005}, 1639000),
            step(ButtonsStateChangeEvent{0x09}, 16383000),
            step(VerticalScrollEvent{-1}, 7),
            step(HorizontalScrollEvent{127}, 8),
            step(PointerMovementEvent{-5, 300}, 9),
            step(PointerMovementEvent{-32768, 32767}, 10),
        };
        const QList<StoredMacro> stored = {
            {0x0102, {TD_Macros_PlaybackMode_Once, TD_Macros_DelayMode_Variable, 0}, QStringLiteral("Typing"), typing},
            {7, {TD_Macros_PlaybackMode_Repeat, TD_Macros_DelayMode_Fixed, 60000}, QString::fromUtf8("Tout é"), everything},
            {300, {TD_Macros_PlaybackMode_Hold, TD_Macros_DelayMode_None, 16383000}, QString(), {}},
        };

        QList<TD_Macros_MacroId> ids;
        for (const StoredMacro &macro : stored)
            ids.append(macro.id);
        QVERIFY(succeeds(macros->setAllMacros(ids, 2))); // two SetMacros pages
        for (const StoredMacro &macro : stored) {
            QVERIFY(succeeds(macros->setMacroConfig(macro.id, macro.config)));
            QVERIFY(succeeds(macros->setMacroName(macro.id, macro.name)));
            QVERIFY(succeeds(macros->setAllMacroEvents(macro.id, macro.events, 60)));
        }
        QCOMPARE(bench.sentCount(TD_FeatureId_Macros, 2), 2);
        QCOMPARE(bench.sentCount(TD_FeatureId_Macros, 6), 3 + 1 + 1);
        QTRY_COMPARE(eventsChanged.size(), 3);
        QCOMPARE(listChanged.size(), 1);
        QCOMPARE(nameChanged.size(), 3);
        QCOMPARE(configChanged.size(), 3);
        QCOMPARE(eventsChanged.at(0).at(1).value<TD_Macros_MacroId>(), TD_Macros_MacroId(0x0102));

        QCOMPARE(resultOf(macros->getAllMacros()), ids);
        const int pagesBefore = bench.sentCount(TD_FeatureId_Macros, 5);
        for (const StoredMacro &macro : stored) {
            QCOMPARE(resultOf(macros->getMacroConfig(macro.id)), macro.config);
            QCOMPARE(resultOf(macros->getMacroName(macro.id)), macro.name);
            QCOMPARE(resultOf(macros->getAllMacroEvents(macro.id)), macro.events);
        }
        QVERIFY(bench.sentCount(TD_FeatureId_Macros, 5) - pagesBefore >= 3 + 1 + 1);

        // Writing a shorter list drops the macro left out and keeps the others whole.
        QVERIFY(succeeds(macros->setAllMacros({300, 7}, 120)));
        QCOMPARE(resultOf(macros->getAllMacros()), QList<TD_Macros_MacroId>({7, 300}));
        QCOMPARE(resultOf(macros->getAllMacroEvents(7)), everything);
        auto gone = macros->getMacroName(0x0102);
        QVERIFY(waitFor(gone));
        QCOMPARE(TandemTest::failureText(gone), QStringLiteral("InvalidStatusException{InvalidParameter}"));
    }

    void recordingReportsPostedKeys()
    {
        EmulatedBench bench;
        MacrosFeature *macros = bench.facade->macrosFeature();
        QList<MacroEvent::Event> recorded;
        QObject receiver;
        connect(macros, &MacrosFeature::inputEvent, &receiver,
                [&](const MacroEvent::Event &event) { recorded.append(event); }, Qt::QueuedConnection);

        QVERIFY(succeeds(macros->startRecording({TD_Macros_InputEventType_PhysicalKeyPress,
                                                 TD_Macros_InputEventType_PhysicalKeyRelease,
                                                 TD_Macros_InputEventType_VerticalScroll})));
        TandemEmulationFacade *device = bench.transport->emulationFacade();
        device->emulateKeyPress(0x0102);
        device->emulateKeyRelease(0x0102);
        device->emulateKeyPress(0x8007);
        QTRY_COMPARE(recorded.size(), 3);
        QCOMPARE(recorded.at(0), MacroEvent::Event(PhysicalKeyPressEvent{0x0102}));
        QCOMPARE(recorded.at(1), MacroEvent::Event(PhysicalKeyReleaseEvent{0x0102}));
        QCOMPARE(recorded.at(2).toString(), QStringLiteral("PhysicalKeyPress{32775}"));
        QVERIFY(succeeds(macros->stopRecording()));
        QVERIFY(succeeds(macros->abortPlayback()));

        // An empty list is refused by the device.
        auto empty = macros->startRecording({});
        QVERIFY(waitFor(empty));
        QCOMPARE(TandemTest::failureText(empty), QStringLiteral("InvalidStatusException{InvalidParameter}"));
    }
};

QTEST_MAIN(TestBindingsMacrosEmulated)
#include "tst_bindingsmacros_emulated.moc"
