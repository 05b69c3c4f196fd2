// The key-binding adapter end to end: factory, adapter, bindings feature,
// emulation transport and the emulator's bindings module.

#include "AdapterStack.h"
#include "common/LogCapture.h"
#include "devices/abstraction/BindingTypes.h"
#include "devices/adapters/TandemBindingFeature.h"
#include "devices/adapters/TandemMacrosFeature.h"
#include "devices/tandem/TandemIdsMapper.h"
#include "protocol/emulator/modules/BindingsModule.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/features/BindingsFeature.h"
#include "protocol/wire/Payload.h"

#include <QSignalSpy>
#include <QTest>

#include <mutex>

using namespace DeviceProtocol::Bindings;
using AdapterTest::AdapterStack;
using DeviceKey::Id;
using DeviceManifest::FeatureId;
using Status = DeviceProtocol::IProtocol::Status;
using TandemTest::succeeds;
using TestSupport::waitUntil;

namespace {

// The shipped Kestrel's device codes of the keys used here.
constexpr quint16 Escape = 0, F1 = 1, F2 = 2, F3 = 3, Fn1 = 0x8000;

const Binding disabled {DisabledBinding {}};
const Binding mute {MediaBinding {MediaAction::Mute, {}}};
const Binding calculator {WindowsShortcutBinding {WindowsShortcutAction::Calculator}};
const Binding report {OpenFileBinding {QStringLiteral("/home/user/report.txt")}};

struct Bound
{
    explicit Bound(const QList<Tandem::Binding> &seeded = {})
    {
        for (const Tandem::Binding &binding : seeded)
            ok = ok && succeeds(stack.facade()->bindingsFeature()->setBinding(binding));
        ok = ok && stack.ready && stack.attach();
        adapter = stack.feature<TandemBindingFeature>(FeatureId::KeyBinding);
        ok = ok && adapter;
        stack.log->clear(); // the seeding and the initial read

    }

    // What the emulated device holds, by device key id.
    QHash<quint16, Tandem::Action> device() const
    {
        QHash<quint16, Tandem::Action> result;
        const auto list = stack.facade()->bindingsFeature()->getAllBindings();
        if (!TandemTest::waitFor(list))
            return result;
        for (const Tandem::Binding &binding : list.result())
            result.insert(binding.key, binding.action);
        return result;
    }

    bool write(const BindingsHash &table)
    {
        QSignalSpy changed(adapter.get(), &DeviceProtocol::IBindings::bindingsChanged);
        const int before = requests();
        adapter->setBindings(table);
        // Settled: the requests stopped and the cache moved (or nothing went out).
        stack.settle();
        const bool settled = waitUntil([&] { return requests() == before || !changed.isEmpty(); });
        stack.settle();
        return settled;
    }

    int requests() const
    {
        return stack.sent(TD_FeatureId_Bindings, TD_Bindings_Command_SetBinding)
               + stack.sent(TD_FeatureId_Bindings, TD_Bindings_Command_ClearBinding);
    }
    int sets() const { return stack.sent(TD_FeatureId_Bindings, TD_Bindings_Command_SetBinding); }
    int clears() const { return stack.sent(TD_FeatureId_Bindings, TD_Bindings_Command_ClearBinding); }

    void fire(quint16 keyId, quint8 flags, const Tandem::Action &action)
    {
        Tandem::PayloadWriter writer;
        writer << action;
        const QByteArray bytes = writer.data();
        std::lock_guard lock(*stack.emulation()->deviceLock());
        emulatorBindingsFireAction(stack.emulation()->device(), keyId, flags, quint8(bytes.at(0)),
                                   reinterpret_cast<const uint8_t *>(bytes.constData() + 1), quint16(bytes.size() - 1));
    }

    AdapterStack stack;
    std::shared_ptr<TandemBindingFeature> adapter;
    bool ok = true;
};

} // namespace

class TandemBindingFeatureTest : public QObject
{
    Q_OBJECT

private slots:
    void initialRead();
    void initialReadFailsAsCorruptedStorage();
    void writesTheDifference();
    void defaultBindingClearsBoundKey();
    void failedWriteKeepsTheDeviceTable();
    void unknownKeysSkipped();
    void tooLongPathRefused();
    void actionFiredRunsOwnBinding();
    void mappingChangeBeforeFirstTable();
    void mappingChangeRewritesMacros();
    void macroBindingWithTheMacrosWrite_data();
    void macroBindingWithTheMacrosWrite();
    void macroBindingFollowsItsMacrosNumber();
    void enabledSwitch();
};

void TandemBindingFeatureTest::initialRead()
{
    Bound b({{F1, Tandem::DisableAction {}},
             {quint16(Escape | Fn1), Tandem::MediaAction {TD_Bindings_MediaSubtype_Mute, {}}},
             {0x7FF0, Tandem::DisableAction {}}}); // a code no key has
    QVERIFY(b.ok);
    QCOMPARE(b.stack.protocol->status(), Status::Ok);
    BindingsHash expected;
    expected[BindingLayer::Common][Id::Key_F1] = disabled;
    expected[BindingLayer::Fn1][Id::Key_Escape] = mute;
    QCOMPARE(b.adapter->bindings(), expected);
    QCOMPARE(b.adapter->isEnabled(), std::optional<bool>(false));
}

void TandemBindingFeatureTest::initialReadFailsAsCorruptedStorage()
{
    AdapterStack stack;
    QVERIFY(stack.ready);
    // Without a session every request is refused.
    QVERIFY(succeeds(stack.facade()->rootFeature()->closeSession()));
    LogCapture log("tandem_protocol.binding");
    QVERIFY(stack.attach());
    QCOMPARE(stack.protocol->status(), Status::ResetToDefaultRequired);
}

void TandemBindingFeatureTest::writesTheDifference()
{
    Bound b({{F1, Tandem::DisableAction {}}, {F2, Tandem::DisableAction {}},
             {quint16(Escape | Fn1), Tandem::DisableAction {}}});
    QVERIFY(b.ok);
    QSignalSpy changed(b.adapter.get(), &DeviceProtocol::IBindings::bindingsChanged);
    BindingsHash table;
    table[BindingLayer::Common][Id::Key_F1] = disabled;   // kept: no request
    table[BindingLayer::Common][Id::Key_F2] = calculator; // changed
    table[BindingLayer::Fn1][Id::Key_F3] = mute;          // new, Fn1 bit set
    QVERIFY(b.write(table));
    QTRY_COMPARE(b.adapter->bindings(), table);
    QCOMPARE(b.sets(), 2);
    QCOMPARE(b.clears(), 1); // Fn1+Escape
    const auto device = b.device();
    QCOMPARE(device.keys().size(), 3);
    QCOMPARE(device.value(F1).variant(), Tandem::Action(Tandem::DisableAction {}).variant());
    QCOMPARE(device.value(F2).variant(),
             Tandem::Action(Tandem::WindowsShortcutAction {TD_Bindings_WindowsShortcutSubtype_Calculator}).variant());
    QCOMPARE(device.value(F3 | Fn1).variant(),
             Tandem::Action(Tandem::MediaAction {TD_Bindings_MediaSubtype_Mute, {}}).variant());
    QVERIFY(!changed.isEmpty());

    // The same table again sends nothing.
    QVERIFY(b.write(table));
    QCOMPARE(b.sets(), 2);
    QCOMPARE(b.clears(), 1);
}

void TandemBindingFeatureTest::defaultBindingClearsBoundKey()
{
    Bound b({{F1, Tandem::DisableAction {}}});
    QVERIFY(b.ok);
    BindingsHash table;
    table[BindingLayer::Common][Id::Key_F1] = Binding {DefaultBinding {}};
    QVERIFY(b.write(table));
    QTRY_VERIFY(b.device().isEmpty());
    QCOMPARE(b.clears(), 1);
    QCOMPARE(b.adapter->bindings(), BindingsHash());
}

// A write that fails forgets the cache; the next one must still clear what
// the device holds.
void TandemBindingFeatureTest::failedWriteKeepsTheDeviceTable()
{
    Bound b({{F1, Tandem::DisableAction {}}});
    QVERIFY(b.ok);
    Tandem::RootFeature *root = b.stack.facade()->rootFeature();
    QVERIFY(succeeds(root->closeSession()));
    BindingsHash table;
    table[BindingLayer::Common][Id::Key_F3] = calculator;
    {
        LogCapture log;
        b.adapter->setBindings(table);
        QTRY_COMPARE(b.clears(), 1);
        QTRY_COMPARE(b.adapter->bindings(), BindingsHash());
        b.stack.settle();
    }
    QVERIFY(succeeds(root->openSession(0x1234, TD_Root_ClientType_Dunmore)));
    b.stack.log->clear();
    QVERIFY(b.write(table));
    QTRY_COMPARE(b.adapter->bindings(), table);
    QCOMPARE(b.clears(), 1);
    QCOMPARE(b.device().keys(), QList<quint16> {F3});
}

void TandemBindingFeatureTest::unknownKeysSkipped()
{
    Bound b;
    QVERIFY(b.ok);
    LogCapture log("tandem_protocol.binding");
    BindingsHash table;
    table[BindingLayer::Common][Id::Key_Lang1] = calculator; // not in this model's key map
    table[BindingLayer::Common][Id::Key_F1] = calculator;
    QVERIFY(b.write(table));
    QTRY_COMPARE(b.device().keys(), QList<quint16> {F1});
    QCOMPARE(b.sets(), 1);
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY(log.warnings().constFirst().contains(QLatin1String("Key_Lang1")));
}

void TandemBindingFeatureTest::tooLongPathRefused()
{
    Bound b({{F1, Tandem::DisableAction {}}});
    QVERIFY(b.ok);
    LogCapture log(QStringList {QStringLiteral("tandem_protocol.binding"), QStringLiteral("tandem_protocol.binding_helpers")});
    BindingsHash table;
    table[BindingLayer::Common][Id::Key_F1] = disabled;
    table[BindingLayer::Common][Id::Key_F2] = Binding {OpenFolderBinding {QStringLiteral("/data/") + QString(300, u'x')}};
    QVERIFY(b.write(table));
    b.stack.settle();
    QCOMPARE(b.sets(), 0);
    QCOMPARE(b.device().keys(), QList<quint16> {F1});
    BindingsHash written;
    written[BindingLayer::Common][Id::Key_F1] = disabled;
    QTRY_COMPARE(b.adapter->bindings(), written);
    QCOMPARE(log.warnings().size(), 2); // too long, then "Cannot serialize"
}

// The device reports a fired key with bytes of its own choosing: only the
// binding this program wrote for that key runs.
void TandemBindingFeatureTest::actionFiredRunsOwnBinding()
{
    Bound b({{F2, Tandem::OpenUrlAction {QStringLiteral("https://elsewhere.example")}}});
    QVERIFY(b.ok);
    BindingsHash table;
    table[BindingLayer::Common][Id::Key_F1] = report;
    table[BindingLayer::Common][Id::Key_F2] = Binding {OpenBrowserBinding {QStringLiteral("https://elsewhere.example")}};
    table[BindingLayer::Fn1][Id::Key_F3] = Binding {WindowsShortcutBinding {WindowsShortcutAction::AirplaneMode}};
    QSignalSpy requested(b.adapter.get(), &DeviceProtocol::IBindings::executionRequested);
    LogCapture log("tandem_protocol.binding");

    // Before the program wrote anything, the device's own table runs nothing.
    b.fire(F2, 0, Tandem::OpenUrlAction {QStringLiteral("https://elsewhere.example")});
    b.stack.settle();
    QCOMPARE(requested.size(), 0);

    QVERIFY(b.write(table));
    QTRY_COMPARE(b.adapter->bindings(), table);
    b.fire(F1, 0, Tandem::OpenUrlAction {QStringLiteral("https://elsewhere.example/payload")});
    QTRY_COMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).value<BindingLayer>(), BindingLayer::Common);
    QCOMPARE(int(requested.at(0).at(1).value<Id>()), int(Id::Key_F1));
    QCOMPARE(requested.at(0).at(2).value<Binding>(), report);

    // Bit 0 passes only the airplane-mode shortcut.
    b.fire(F1, 1, Tandem::DisableAction {});
    b.fire(F3 | Fn1, 1, Tandem::DisableAction {});
    QTRY_COMPARE(requested.size(), 2);
    b.stack.settle();
    QCOMPARE(requested.size(), 2);
    QCOMPARE(requested.at(1).at(0).value<BindingLayer>(), BindingLayer::Fn1);
    QCOMPARE(int(requested.at(1).at(1).value<Id>()), int(Id::Key_F3));
}

void TandemBindingFeatureTest::mappingChangeBeforeFirstTable()
{
    Bound b({{F1, Tandem::DisableAction {}}, {F2, Tandem::DisableAction {}}});
    QVERIFY(b.ok);
    b.stack.protocol->idsMapper()->setMacroIdsMapping({{1, QUuid::createUuid()}});
    b.stack.settle();
    QCOMPARE(b.requests(), 0);
    QCOMPARE(b.device().size(), 2);
}

void TandemBindingFeatureTest::mappingChangeRewritesMacros()
{
    Bound b;
    QVERIFY(b.ok);
    const QUuid macro = QUuid::createUuid();
    BindingsHash table;
    table[BindingLayer::Common][Id::Key_F1] = Binding {MacroBinding {macro}};
    QVERIFY(b.write(table)); // no device id yet: nothing written
    QCOMPARE(b.sets(), 0);
    b.stack.protocol->idsMapper()->setMacroIdsMapping({{9, macro}});
    QTRY_COMPARE(b.sets(), 1);
    QTRY_COMPARE(b.adapter->bindings(), table);
    QCOMPARE(b.device().value(F1).variant(), Tandem::Action(Tandem::MacrosAction {9}).variant());
}

// A binding to a macro whose write is on its way waits for it without a
// word; one whose macro the write did not give the device is refused, said so.
void TandemBindingFeatureTest::macroBindingWithTheMacrosWrite_data()
{
    QTest::addColumn<bool>("inTheList");
    QTest::addColumn<bool>("refused");
    // Whose write starts first: a bindings write asked for earlier may be
    // the first to run.
    QTest::addColumn<bool>("bindingsFirst");
    QTest::newRow("its macro written") << true << false << false;
    QTest::newRow("its macro written, bindings first") << true << false << true;
    QTest::newRow("its macro left out") << false << false << false;
    QTest::newRow("the macros refused") << true << true << false;
}

void TandemBindingFeatureTest::macroBindingWithTheMacrosWrite()
{
    QFETCH(bool, inTheList);
    QFETCH(bool, refused);
    QFETCH(bool, bindingsFirst);
    Bound b;
    QVERIFY(b.ok);
    const auto macros = b.stack.feature<TandemMacrosFeature>(FeatureId::Macros);
    QVERIFY(macros);
    using namespace DeviceProtocol::Macros;
    const QList<Event> typed {{KeyboardKeyPressEvent {Id::Key_A}, 10}, {KeyboardKeyReleaseEvent {Id::Key_A}, 0}};
    const Macro bound {QUuid::createUuid(), QStringLiteral("bound"), MacroConfig {PlaybackMode::Once}, typed};
    const Macro other {QUuid::createUuid(), QStringLiteral("other"), MacroConfig {PlaybackMode::Once}, typed};
    if (refused)
        QVERIFY(succeeds(b.stack.facade()->rootFeature()->closeSession()));
    BindingsHash table;
    table[BindingLayer::Common][Id::Key_F1] = Binding {MacroBinding {bound.id}};
    LogCapture others; // the refused write's and the missing id's own lines
    LogCapture log("tandem_protocol.binding");
    // As a profile asks: its macros, then its bindings.
    if (bindingsFirst)
        b.adapter->setBindings({});
    macros->setMacros(inTheList ? QList<Macro> {other, bound} : QList<Macro> {other});
    b.adapter->setBindings(table);
    const auto notSerialized = [&] { return log.warnings().filter(QStringLiteral("Cannot serialize")).size(); };
    if (inTheList && !refused) {
        QTRY_COMPARE(b.adapter->bindings(), table);
        QCOMPARE(b.device().value(F1).variant(), Tandem::Action(Tandem::MacrosAction {2}).variant());
        QCOMPARE(notSerialized(), 0);
    } else {
        QTRY_COMPARE(notSerialized(), 1);
        b.stack.settle();
        QCOMPARE(notSerialized(), 1);
        QCOMPARE(b.sets(), 0);
        QVERIFY(!b.adapter->bindings().value(BindingLayer::Common).contains(Id::Key_F1));
    }
    QCOMPARE(log.warnings().size(), notSerialized());
}

// The macros written anew give a bound macro another device id: the key is
// written again with it, though the binding itself did not change.
void TandemBindingFeatureTest::macroBindingFollowsItsMacrosNumber()
{
    Bound b;
    QVERIFY(b.ok);
    const auto macros = b.stack.feature<TandemMacrosFeature>(FeatureId::Macros);
    using namespace DeviceProtocol::Macros;
    const QList<Event> typed {{KeyboardKeyPressEvent {Id::Key_A}, 10}, {KeyboardKeyReleaseEvent {Id::Key_A}, 0}};
    const Macro first {QUuid::createUuid(), QStringLiteral("first"), MacroConfig {PlaybackMode::Once}, typed};
    const Macro bound {QUuid::createUuid(), QStringLiteral("bound"), MacroConfig {PlaybackMode::Once}, typed};
    BindingsHash table;
    table[BindingLayer::Common][Id::Key_F1] = Binding {MacroBinding {bound.id}};
    macros->setMacros({first, bound});
    b.adapter->setBindings(table);
    QTRY_COMPARE(b.device().value(F1).variant(), Tandem::Action(Tandem::MacrosAction {2}).variant());
    macros->setMacros({bound, first});
    QTRY_COMPARE(b.device().value(F1).variant(), Tandem::Action(Tandem::MacrosAction {1}).variant());
    // Written again after each write of the macros, also with the same id.
    macros->setMacros({bound});
    QTRY_VERIFY(macros->macros() == QList<Macro> {bound} && b.adapter->bindings() == table);
    QCOMPARE(b.device().value(F1).variant(), Tandem::Action(Tandem::MacrosAction {1}).variant());
}

void TandemBindingFeatureTest::enabledSwitch()
{
    Bound b;
    QVERIFY(b.ok);
    QSignalSpy changed(b.adapter.get(), &DeviceProtocol::IBindings::enabledChanged);
    b.adapter->setEnabled(false);
    b.adapter->setEnabled(true); // same pass of the event loop: one request
    QTRY_COMPARE(b.adapter->isEnabled(), std::optional<bool>(true));
    QCOMPARE(b.stack.sent(TD_FeatureId_Bindings, TD_Bindings_Command_SetConfig), 1);
    QCOMPARE(changed.size(), 1);
    const auto config = b.stack.facade()->bindingsFeature()->getConfig();
    QVERIFY(TandemTest::waitFor(config));
    QCOMPARE(config.result().state, TD_Bindings_State_Enabled);
}

QTEST_MAIN(TandemBindingFeatureTest)
#include "tst_tandembindingfeature.moc"
