// The macros and layout adapters end to end: factory, adapters, macros and
// device-info features, emulation transport and the emulator's modules.

#include "AdapterStack.h"
#include "common/LogCapture.h"
#include "devices/adapters/TandemLayoutFeature.h"
#include "devices/adapters/TandemMacrosFeature.h"
#include "devices/tandem/TandemIdsMapper.h"
#include "protocol/features/MacrosFeature.h"

#include <QSignalSpy>
#include <QTest>

#include <mutex>

using namespace DeviceProtocol::Macros;
using AdapterTest::AdapterStack;
using DeviceKey::Id;
using DeviceManifest::FeatureId;
using Status = DeviceProtocol::IProtocol::Status;
using TandemTest::succeeds;
using VisualLayout = DeviceProtocol::DeviceLayout::VisualLayout;

namespace {

Macro macro(const QString &name, PlaybackMode mode, const QList<Event> &events)
{
    return Macro {QUuid::createUuid(), name, MacroConfig {mode}, events};
}

const QList<Event> typeA {Event {KeyboardKeyPressEvent {Id::Key_A}, 20}, Event {KeyboardKeyReleaseEvent {Id::Key_A}, 0}};
const QList<Event> click {Event {MouseButtonPressEvent {Id::Key_MouseLeftButton}, 5},
                          Event {MouseButtonReleaseEvent {Id::Key_MouseLeftButton}, 0}};

struct Attached
{
    // Seeds the device through its own macros feature before the factory runs.
    explicit Attached(const std::function<bool(Tandem::MacrosFeature *)> &seed = {})
    {
        ok = stack.ready && (!seed || seed(stack.facade()->macrosFeature())) && stack.attach();
        macros = stack.feature<TandemMacrosFeature>(FeatureId::Macros);
        layout = stack.feature<TandemLayoutFeature>(FeatureId::DeviceLayout);
        ok = ok && macros && layout;
        stack.log->clear();
    }

    AdapterStack stack;
    std::shared_ptr<TandemMacrosFeature> macros;
    std::shared_ptr<TandemLayoutFeature> layout;
    bool ok = false;
};

bool seedMacro(Tandem::MacrosFeature *feature, TD_Macros_MacroId id, TD_Macros_DelayMode delayMode, const QString &name)
{
    return succeeds(feature->setMacroConfig(id, Tandem::MacroConfig {TD_Macros_PlaybackMode_Repeat, delayMode, 0}))
           && succeeds(feature->setMacroName(id, name))
           && succeeds(feature->setAllMacroEvents(id, {{Tandem::MacroEvent::StandardKeyPress {4}, 20},
                                                       {Tandem::MacroEvent::StandardKeyRelease {4}, 0}}, 60));
}

} // namespace

class TandemMacrosFeatureTest : public QObject
{
    Q_OBJECT

private slots:
    void initialRead();
    void writeReplacesTheList();
    void newerListWhileWriting();
    void unwritableListRefused();
    void keyReportsReachTheLayoutFeature();
    void layoutsAndSwitchReport();
};

void TandemMacrosFeatureTest::initialRead()
{
    LogCapture log("tandem_protocol.macros");
    Attached a([](Tandem::MacrosFeature *feature) {
        return succeeds(feature->setAllMacros({1, 2, 3}, 120)) && seedMacro(feature, 1, TD_Macros_DelayMode_Variable, "one")
               && seedMacro(feature, 2, TD_Macros_DelayMode_Fixed, "fixed") // no program form
               && seedMacro(feature, 3, TD_Macros_DelayMode_Variable, "three");
    });
    QVERIFY(a.ok);
    QCOMPARE(a.stack.protocol->status(), Status::Ok);
    const QList<Macro> read = a.macros->macros();
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].name, QStringLiteral("one"));
    QCOMPARE(read[1].name, QStringLiteral("three"));
    QCOMPARE(read[0].config.playbackMode, PlaybackMode::Repeat);
    QCOMPARE(read[0].events, typeA);
    QVERIFY(!read[0].id.isNull());
    const auto mapping = a.stack.protocol->idsMapper()->macroIdsMapping();
    QCOMPARE(mapping, (QHash<quint16, QUuid> {{1, read[0].id}, {3, read[1].id}}));
}

void TandemMacrosFeatureTest::writeReplacesTheList()
{
    Attached a([](Tandem::MacrosFeature *feature) {
        return succeeds(feature->setAllMacros({1}, 120)) && seedMacro(feature, 1, TD_Macros_DelayMode_Variable, "old");
    });
    QVERIFY(a.ok);
    // A name beyond 255 UTF-8 bytes is cut between characters.
    const QString longName = QString(127, QChar(0x00E9)) + QStringLiteral("xyz");
    const QList<Macro> list {macro("A", PlaybackMode::Once, typeA), macro(longName, PlaybackMode::Hold, click)};
    QSignalSpy changed(a.macros.get(), &DeviceProtocol::IMacros::macrosChanged);
    a.macros->setMacros(list);
    QTRY_COMPARE(a.macros->macros(), list);
    // Told once, when the device holds the list.
    a.stack.settle();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(a.stack.protocol->idsMapper()->macroIdsMapping(),
             (QHash<quint16, QUuid> {{1, list[0].id}, {2, list[1].id}}));

    Tandem::MacrosFeature *feature = a.stack.facade()->macrosFeature();
    QCOMPARE(TandemTest::resultOf(feature->getAllMacros()), (QList<TD_Macros_MacroId> {1, 2}));
    QCOMPARE(TandemTest::resultOf(feature->getMacroName(2)), QString(127, QChar(0x00E9)) + QStringLiteral("x"));
    QCOMPARE(TandemTest::resultOf(feature->getMacroConfig(2)),
             (Tandem::MacroConfig {TD_Macros_PlaybackMode_Hold, TD_Macros_DelayMode_Variable, 0}));
    const auto events = TandemTest::resultOf(feature->getAllMacroEvents(2));
    QCOMPARE(events.size(), 2);
    QCOMPARE(events[0].event.variant(), Tandem::MacroEvent::Event(Tandem::MacroEvent::ButtonsStateChange {0x01}).variant());
    QCOMPARE(events[1].event.variant(), Tandem::MacroEvent::Event(Tandem::MacroEvent::ButtonsStateChange {0x00}).variant());
}

// A list asked for while another is being written: the macros count as
// being written until the newer one is on the device, and its device ids
// are the ones given, once.
void TandemMacrosFeatureTest::newerListWhileWriting()
{
    Attached a;
    QVERIFY(a.ok);
    TandemIdsMapper *mapper = a.stack.protocol->idsMapper();
    const QList<Macro> older {macro("one", PlaybackMode::Once, typeA), macro("two", PlaybackMode::Once, typeA)};
    const QList<Macro> newer {macro("new", PlaybackMode::Hold, click)};
    QSignalSpy ended(mapper, &TandemIdsMapper::macrosWriteEnded);
    LogCapture log;
    {
        // The device's answers are held until the newer list is asked for
        // (its lock would not stall a request written from this thread).
        const Tandem::TandemEmulationTransport::DeliveryHold stalled(*a.stack.transport);
        a.macros->setMacros(older);
        QTRY_COMPARE(a.stack.sent(TD_FeatureId_Macros, TD_Macros_Command_SetMacros), 1);
        a.macros->setMacros(newer);
        QVERIFY(mapper->isWritingMacros());
    }
    QTRY_COMPARE(a.macros->macros(), newer);
    a.stack.settle();
    QCOMPARE(ended.size(), 1);
    QVERIFY(!mapper->isWritingMacros());
    QCOMPARE(mapper->macroIdsMapping(), (QHash<quint16, QUuid> {{1, newer[0].id}}));
    QVERIFY2(log.warnings().isEmpty(), qPrintable(log.warnings().join(u'\n')));
    Tandem::MacrosFeature *feature = a.stack.facade()->macrosFeature();
    QCOMPARE(TandemTest::resultOf(feature->getAllMacros()), QList<TD_Macros_MacroId> {1});
    QCOMPARE(TandemTest::resultOf(feature->getMacroName(1)), QStringLiteral("new"));
    QCOMPARE(TandemTest::resultOf(feature->getAllMacroEvents(1)).size(), 2);
}

void TandemMacrosFeatureTest::unwritableListRefused()
{
    Attached a;
    QVERIFY(a.ok);
    const QList<Macro> before = a.macros->macros();
    QList<Macro> tooMany;
    for (int i = 0; i < 256; ++i)
        tooMany.append(macro(QString::number(i), PlaybackMode::Once, typeA));
    const QList<QList<Macro>> lists {
        tooMany,
        {macro("late", PlaybackMode::Once, {Event {KeyboardKeyPressEvent {Id::Key_A}, Tandem::MaxMacroDelay + 1}})},
        {macro("reordered", PlaybackMode::Once, {click[1], click[0]})},
    };
    for (const QList<Macro> &list : lists) {
        LogCapture log("tandem_protocol.macros");
        a.macros->setMacros(list);
        a.stack.settle();
        QCOMPARE(log.warnings().size(), 1);
    }
    QCOMPARE(a.stack.sent(TD_FeatureId_Macros, TD_Macros_Command_SetMacros), 0);
    QCOMPARE(a.macros->macros(), before);
}

void TandemMacrosFeatureTest::keyReportsReachTheLayoutFeature()
{
    Attached a;
    QVERIFY(a.ok);
    QSignalSpy pressed(a.layout.get(), &DeviceProtocol::IDeviceLayout::keyPressed);
    QSignalSpy released(a.layout.get(), &DeviceProtocol::IDeviceLayout::keyReleased);
    a.stack.emulation()->emulateKeyPress(1);            // F1 on this model
    a.stack.emulation()->emulateKeyRelease(1 | 0x8000); // on the Fn1 layer
    QTRY_COMPARE(pressed.size(), 1);
    QTRY_COMPARE(released.size(), 1);
    QCOMPARE(int(pressed.at(0).at(0).value<Id>()), int(Id::Key_F1));
    QCOMPARE(released.at(0).at(1).value<DeviceProtocol::Bindings::BindingLayer>(), DeviceProtocol::Bindings::BindingLayer::Fn1);
}

void TandemMacrosFeatureTest::layoutsAndSwitchReport()
{
    Attached a;
    QVERIFY(a.ok);
    // Emulated: the raw report has no way to the device.
    QVERIFY(!a.layout->supportsVisualLayoutSwitching());
    if (a.stack.protocol->visualLayout() != VisualLayout::Unspecified)
        QCOMPARE(a.layout->visualLayout(), a.stack.protocol->visualLayout());
    // The report fills a whole output report, zero-padded.
    const QByteArray report = TandemLayoutFeature::visualLayoutReport(VisualLayout::DE, 64);
    QCOMPARE(report.size(), 64);
    QCOMPARE(report.left(4), QByteArray::fromHex("fffe0001"));
    QCOMPARE(report.mid(4), QByteArray(60, '\0'));
}

QTEST_MAIN(TandemMacrosFeatureTest)
#include "tst_tandemmacrosfeature.moc"
